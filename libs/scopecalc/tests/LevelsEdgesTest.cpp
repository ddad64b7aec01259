// Levels, edges, cycles and crossings: hand-worked cases as tables, and the top and base of the
// noisy squares of every layout against the plateaus numpy finds in the same samples.
#include "libs/scopecalc/tests/MeasurementAccess.h"
#include "libs/scopecalc/tests/SignalCases.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using A = JxMeasurementTest;
using Samples = std::vector<int32_t>;

Samples Runs(std::initializer_list<std::pair<int, int>> runs) // (code, count) pairs
{
    Samples s;
    for (const auto &r : runs)
        s.insert(s.end(), size_t(r.second), r.first);
    return s;
}

// An engine with one measurement per given settings, a level job for each source, a pass record
// of the given sample width, and the histogram run over the whole of channel 0.
struct LevelRun
{
    std::unique_ptr<JxMeasurement> m = A::Make();
    QList<_OneMeasureData *> measures;

    LevelRun(const Samples &s, const QList<_OneMeasureSettings> &settings, int adcBits, bool withSamples = true)
    {
        auto *d = new DSDATA;
        d->adcBits = adcBits;
        A::SetDs(*m, d);
        for (int k = 0; k < settings.size(); ++k) {
            measures << A::AddMeasure(*m, settings[k]);
            for (int source : {settings[k].source1, settings[k].source2})
                if (source == 0)
                    A::Jobs(*m, 0).append(new MeasureLevelJob(k, settings[k].rangeStart, settings[k].rangeEnd));
        }
        EXPECT_TRUE(A::Histogram(*m, 0, withSamples ? s.data() : nullptr, 0, int64_t(s.size())));
    }
};

_OneMeasureSettings Source(int source1, int source2, int64_t start, int64_t end)
{
    _OneMeasureSettings e;
    e.source1 = source1;
    e.source2 = source2;
    e.rangeStart = start;
    e.rangeEnd = end;
    return e;
}

TEST(Levels, HandWorkedHistograms)
{
    // Fewer than 5 % of the samples on the lower plateau and more than five codes below the mean:
    // the first local peak from below; with 6 samples on code 16 (at least 5 %) the fullest code.
    const Samples sparse = Runs({{10, 2}, {11, 1}, {12, 3}, {13, 1}, {14, 1}, {15, 1}, {16, 4}, {200, 87}});
    const Samples dense = Runs({{10, 2}, {11, 1}, {12, 3}, {13, 1}, {14, 1}, {15, 1}, {16, 6}, {200, 85}});
    struct Row
    {
        const char *name;
        Samples samples;
        int adcBits;
        int top, base, amplitude, min, max, range;
        bool invalid;
    };
    const Row rows[] = {
        {"constant", Runs({{100, 50}}), 8, 100, 100, 0, 100, 100, 0, true},
        {"under 5 codes", Runs({{100, 20}, {103, 20}}), 8, 103, 100, 3, 100, 103, 3, true},
        {"levels 2 apart, range 20", Runs({{100, 30}, {102, 30}, {120, 1}}), 8, 120, 100, 20, 100, 120, 20, false},
        {"clean plateaus", Runs({{40, 100}, {200, 100}}), 8, 200, 40, 160, 40, 200, 160, false},
        {"plateau under 5 %: fallback", sparse, 8, 200, 10, 190, 10, 200, 190, false},
        {"plateau of 6 %", dense, 8, 200, 16, 184, 10, 200, 190, false},
        // An 8-bit pass whose codes reach 60000: the difference arrays follow the codes.
        {"codes past the resolution", Runs({{1000, 60}, {60000, 60}}), 8, 60000, 1000, 59000, 1000, 60000, 59000,
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LevelRun run(row.samples, {Source(0, -1, 0, int64_t(row.samples.size()))}, row.adcBits);
        const _OneMeasureData &d = *run.measures[0];
        const MeasureLevelData &l = *d.levelData1;
        EXPECT_TRUE(d.levelsTaken1);
        EXPECT_EQ(l.invalid != 0, row.invalid);
        EXPECT_EQ(l.top, row.top);
        EXPECT_EQ(l.base, row.base);
        EXPECT_EQ(l.amplitude, row.amplitude);
        EXPECT_EQ(l.min, row.min);
        EXPECT_EQ(l.max, row.max);
        EXPECT_EQ(l.range, row.range);
        EXPECT_EQ(l.count, int(row.samples.size()));
        for (uint8_t v : l.valid)
            EXPECT_EQ(v, 1);
    }
}

TEST(Levels, AFlatSecondSourceKeepsOnlyItsExtremesAndRange)
{
    const Samples s = Runs({{77, 40}});
    LevelRun run(s, {Source(3, 0, 0, 40)}, 8);
    const MeasureLevelData &l = *run.measures[0]->levelData2;
    EXPECT_TRUE(run.measures[0]->levelsTaken2);
    EXPECT_FALSE(run.measures[0]->levelsTaken1);
    EXPECT_EQ(l.max, 77);
    EXPECT_EQ(l.min, 77);
    const uint8_t expected[8] = {1, 1, 0, 0, 0, 0, 1, 0}; // max, min, top, base, middle, mean, range, amplitude
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(l.valid[k], expected[k]) << k;
}

TEST(Levels, ARangeOfItsOwnAndNoSamples)
{
    // A job counts only its measurement's range; the mean is the integer mean of that range.
    const Samples s = Runs({{10, 10}, {50, 10}, {90, 10}});
    LevelRun run(s, {Source(0, -1, 10, 30), Source(0, -1, 0, 10)}, 8);
    EXPECT_EQ(run.measures[0]->levelData1->min, 50);
    EXPECT_EQ(run.measures[0]->levelData1->max, 90);
    EXPECT_EQ(run.measures[0]->levelData1->mean, 70);
    EXPECT_EQ(run.measures[0]->levelData1->count, 20);
    EXPECT_TRUE(run.measures[1]->levelData1->invalid);

    LevelRun none(s, {Source(0, 0, 0, 30)}, 8, false);
    for (uint8_t v : none.measures[0]->levelData1->valid)
        EXPECT_EQ(v, 0);
    for (uint8_t v : none.measures[0]->levelData2->valid)
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(none.measures[0]->levelsTaken1);
}

TEST(Edges, HandWorkedEdgeLists)
{
    struct Row
    {
        const char *name;
        Samples samples;
        QList<QList<int>> edges; // end, begin, middle, slope
    };
    const Row rows[] = {
        {"threshold samples are high and low", {50, 100, 150, 100, 50}, {{2, 1, 1, 2}, {4, 3, 3, 1}}},
        {"band entry and turn-back", {20, 100, 120, 30, 20}, {}},
        {"one-step jump", {20, 20, 200, 200}, {{2, 1, 1, 2}}},
        {"start in the band", {100, 120, 200, 100, 20}, {{4, 3, 3, 1}}},
        {"slow rise", {20, 60, 80, 100, 149, 150}, {{5, 1, 3, 2}}},
    };
    auto m = A::Make();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QList<MeasureEdgeData> list;
        EXPECT_EQ(A::CollectAll(*m, &list, 50, 150, row.samples.data(), 0, int64_t(row.samples.size())),
                  row.edges.size());
        ASSERT_EQ(list.size(), row.edges.size());
        for (int k = 0; k < list.size(); ++k) {
            const MeasureEdgeData &e = list[k];
            EXPECT_EQ((QList<int>{e.end, e.begin, e.middle, e.slope}), row.edges[k]) << k;
        }
    }
    // The filtered list and the index of the first edge at or after a position.
    const Samples square = Runs({{20, 10}, {200, 10}, {20, 10}, {200, 10}, {20, 10}});
    QList<MeasureEdgeData> rising;
    int index = -1;
    EXPECT_EQ(A::CollectFiltered(*m, &rising, 50, 150, square.data(), 2, 0, 50, 15, &index), 2);
    EXPECT_EQ(rising[1].end, 30);
    EXPECT_EQ(index, 1);
    QList<MeasureEdgeData> all;
    EXPECT_EQ(A::CollectFiltered(*m, &all, 50, 150, square.data(), 0, 0, 50, 1000, &index), 4);
    EXPECT_EQ(index, 0); // none at or after the position
    EXPECT_EQ(A::CollectAll(*m, &all, 50, 150, square.data(), 20, 20), 4); // an empty range keeps the list
    EXPECT_EQ(A::CollectAll(*m, &all, 50, 150, nullptr, 0, 50), 0);
}

TEST(Edges, NearestEdgeNthEdgeAndCrossings)
{
    auto m = A::Make();
    int64_t out[3] = {-1, -1, -1};
    const Samples transition = {20, 20, 20, 80, 100, 120, 200, 200, 200};
    // Inside a transition the edge that spans the position.
    ASSERT_TRUE(A::CloseEdge(*m, 50, 150, transition.data(), out, 4, 0, 9, 1));
    EXPECT_EQ((std::vector<int64_t>(out, out + 3)), (std::vector<int64_t>{2, 4, 6}));
    EXPECT_FALSE(A::CloseEdge(*m, 50, 150, transition.data(), out, 4, 0, 9, 2)); // no falling edge
    EXPECT_FALSE(A::CloseEdge(*m, 50, 150, transition.data(), out, 4, 0, 9, 0)); // code 0 matches nothing

    // At equal distance the earlier edge wins; a backward edge is (earlier, mean, later).
    const Samples square = Runs({{20, 10}, {200, 10}, {20, 10}, {200, 10}});
    ASSERT_TRUE(A::CloseEdge(*m, 50, 150, square.data(), out, 20, 0, 40, 1));
    EXPECT_EQ((std::vector<int64_t>(out, out + 3)), (std::vector<int64_t>{29, 29, 30}));
    ASSERT_TRUE(A::CloseEdge(*m, 50, 150, square.data(), out, 25, 0, 40, 2));
    EXPECT_EQ((std::vector<int64_t>(out, out + 3)), (std::vector<int64_t>{19, 19, 20}));

    // The n-th edge forward and backward.
    ASSERT_TRUE(A::Edge(*m, 50, 150, square.data(), out, 0, 1, 0, 0, 40));
    EXPECT_EQ(out[2], 20);
    ASSERT_TRUE(A::Edge(*m, 50, 150, square.data(), out, 2, 1, 0, 0, 40));
    EXPECT_EQ(out[2], 30);
    EXPECT_FALSE(A::Edge(*m, 50, 150, square.data(), out, 2, 2, 0, 0, 40));
    ASSERT_TRUE(A::Edge(*m, 50, 150, square.data(), out, 1, 0, 1, 39, 0));
    EXPECT_EQ((std::vector<int64_t>(out, out + 3)), (std::vector<int64_t>{19, 19, 20}));
    EXPECT_FALSE(A::Edge(*m, 50, 150, square.data(), out, 0, 0, 0, 10, 10));
    EXPECT_FALSE(A::Edge(*m, 50, 150, square.data(), out, 0, 0, 2, 0, 40));

    struct Cross
    {
        Samples s;
        int64_t i;
        double level;
        bool falling;
        double x;
    };
    const Cross crossings[] = {
        {{100, 100, 200, 200}, 1, 150, false, 1.5},  // 100 to 200 crossed at 150: the lower index + 0.5
        {{100, 100, 200, 200}, 3, 150, false, 1.5},  // walking back from above
        {{100, 150, 200}, 1, 150, false, 1.0},       // on the level: the index itself
        {{200, 200, 100, 100}, 0, 125, true, 1.75},  // falling
        {{100, 100, 100}, 0, 150, false, -1.0},      // never crosses
    };
    for (const Cross &c : crossings)
        EXPECT_DOUBLE_EQ(A::Crossing(*m, c.s.data(), c.i, 0, int64_t(c.s.size()) - 1, c.level, c.falling), c.x);

    EXPECT_EQ(A::ClosestIndex(*m, {10, 30, 50, 30}, 31), 1);
    EXPECT_EQ(A::ClosestIndex(*m, {10, 20}, 15), 0); // the first of two equal distances
    EXPECT_EQ(A::ClosestIndex(*m, {}, 15), 0);
}

TEST(Cycles, HandWorkedCycleSearches)
{
    struct Row
    {
        const char *name;
        Samples samples;
        int edge; // settings coding
        bool found;
        int edgeCount;
        uint8_t foundA, foundB;
        QList<int64_t> a, b, c; // begin, middle, end
        int polarity;
    };
    const Samples square = Runs({{20, 10}, {200, 10}, {20, 10}, {200, 10}});
    const Row rows[] = {
        {"whole cycle", square, 2, true, 3, 1, 1, {9, 9, 10}, {19, 19, 20}, {29, 29, 30}, 1},
        {"one edge only", Runs({{20, 10}, {200, 10}}), 2, false, 1, 0, 0, {9, 9, 10}, {-1, -1, -1}, {-1, -1, -1}, -1},
        {"a high pulse", Runs({{20, 10}, {200, 10}, {20, 10}}), 2, false, 2, 1, 0, {9, 9, 10}, {19, 19, 20},
         {-1, -1, -1}, 0},
        {"edge setting both", square, 0, false, 0, 0, 0, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LevelRun run(row.samples, {Source(0, -1, 0, int64_t(row.samples.size()))}, 8);
        _OneMeasureData *d = run.measures[0];
        EXPECT_EQ(A::Cycle(*run.m, d, row.samples.data(), 50, 150, row.edge), row.found);
        const MeasureCycleData &cy = *d->cycle;
        EXPECT_EQ(d->cycleFound, row.found);
        EXPECT_EQ(cy.edgeCount, row.edgeCount);
        EXPECT_EQ(cy.foundA, row.foundA);
        EXPECT_EQ(cy.foundB, row.foundB);
        EXPECT_EQ(QList<int64_t>(cy.edge[0], cy.edge[0] + 3), row.a);
        EXPECT_EQ(QList<int64_t>(cy.edge[1], cy.edge[1] + 3), row.b);
        EXPECT_EQ(QList<int64_t>(cy.edge[2], cy.edge[2] + 3), row.c);
        EXPECT_EQ(cy.polarity, row.polarity);
        EXPECT_EQ(d->settings->position, int64_t(row.samples.size()) / 2);
    }
    // The Ex search names a low pulse where the plain one names a high pulse.
    const Samples pulse = Runs({{20, 10}, {200, 10}, {20, 10}});
    LevelRun run(pulse, {Source(0, -1, 0, 30)}, 8);
    A::Cycle(*run.m, run.measures[0], pulse.data(), 50, 150, 2, true);
    EXPECT_EQ(run.measures[0]->cycle->foundA, 0);
    EXPECT_EQ(run.measures[0]->cycle->foundB, 1);
    // Flat levels end the search before it looks.
    LevelRun flat(Runs({{20, 30}}), {Source(0, -1, 0, 30)}, 8);
    flat.measures[0]->cycle->edgeCount = 2;
    EXPECT_FALSE(A::Cycle(*flat.m, flat.measures[0], pulse.data(), 50, 150, 2));
    EXPECT_EQ(flat.measures[0]->cycle->edgeCount, 0);
}

TEST(Levels, TopAndBaseOfNoisySquaresMatchNumpysPlateaus)
{
    const std::vector<SignalCase> cases = LoadSignalCases();
    ASSERT_GE(cases.size(), 18u);
    for (const SignalCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto m = A::Make();
        A::Wave(*m) = c.wave;
        m->WaveBase2DSDATA(ScreenSettings(100000000)); // the whole record on screen
        DSDATA *d = A::Ds(*m);
        d->adcBits = A::AdcBits(*m);
        for (int ch = 0; ch < int(c.samples.size()); ++ch) {
            const int64_t n = A::PointCounts(*m)[ch];
            ASSERT_EQ(n, int64_t(c.samples[size_t(ch)].size()));
            A::AddMeasure(*m, Source(ch, -1, 0, n));
            A::Jobs(*m, ch).append(new MeasureLevelJob(ch, 0, n));
            ASSERT_TRUE(A::Histogram(*m, ch, d->Channel(ch), 0, n));
            const MeasureLevelData &l = *A::Measures(*m)[ch]->levelData1;
            const QJsonObject numpy = c.levels[ch].toObject();
            EXPECT_NEAR(l.top, numpy["top"].toInt(), 1) << "channel " << ch;
            EXPECT_NEAR(l.base, numpy["base"].toInt(), 1) << "channel " << ch;
            EXPECT_EQ(l.min, numpy["min"].toInt());
            EXPECT_EQ(l.max, numpy["max"].toInt());
            EXPECT_EQ(l.mean, numpy["mean"].toInt());
        }
    }
}

TEST(Levels, TheRealSampleRateFollowsTheInterpolatedPath)
{
    auto m = A::Make();
    EXPECT_EQ(A::RealRate(*m), 0);
    auto *d = new DSDATA;
    d->sampleRate = 1000000;
    d->rateMultiplier = 8;
    A::SetDs(*m, d);
    EXPECT_EQ(A::RealRate(*m), 1000000);
    d->flags = DSDATA::kInterpolated;
    EXPECT_EQ(A::RealRate(*m), 8000000);
}

} // namespace
