// The serial-bus EV frame: the analog channels become the decoders' change list at the bus's
// thresholds, a commit counts and evaluates (or, in a free run, only moves the decoder on), a
// decoder the host has taken is never deleted by the test, and the counts, clearing and
// trimming work on the records of all slots.
#include "SerialTestBus.h"

#include "libs/scopeapi/ev/EdgeList.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace serialtest;

// Takes a bench's bus test through prepare, analyse and commit, and checks the state left behind
// after each step. The preparation cases send short hand-made waves, whose codes count as volts,
// through Prepare and compare change points or one word per sample. The commit cases follow who
// owns a decoder by looking handlers up in destroyed, which is also asked after the test object
// has gone. The trimming, clearing and reset cases start mostly from FiveAcquisitions and compare
// what is dropped with what has to stay.
constexpr int kNoLine = -1;

// Sets the line sources (the rest without source).
void Lines(EV_SETTINGS &s, std::initializer_list<int> sources)
{
    // All lines are cleared first, so a list shorter than the line table leaves no earlier source
    // behind.
    for (auto &l : s.lines)
        l.sSource = int16_t(kNoLine);
    // Sources fill the lines in the order given; the list may not be longer than the line table,
    // as the index is not checked.
    int i = 0;
    for (int src : sources)
        s.lines[i++].sSource = int16_t(src);
}

// Two views of one change list. Both stay empty when the preparation gives no EdgeList.
struct Prepared
{
    // Time in picoseconds and the word that holds from there on; the last point closes the list at
    // the end of the wave.
    std::vector<std::pair<uint64_t, uint16_t>> points;
    // The word at each sample; the bit position is the channel number, not the line's index.
    std::vector<uint16_t> words;
};

// Runs the preparation and copies the points out before the input is freed on return, so the
// result outlives the change list. The const_cast is there because PrepareAnalysis takes a pointer
// to a non-const wave.
Prepared Prepare(TestBus &test, CtrlPanelParam &param, const WAVE_DATA &wave, size_t count)
{
    std::unique_ptr<EvAnalysisInput> in(test.PrepareAnalysis(const_cast<WAVE_DATA *>(&wave), &param));
    auto *list = dynamic_cast<EdgeList *>(in.get());
    EXPECT_NE(list, nullptr);
    Prepared p;
    if (!list)
        return p;
    EXPECT_EQ(list->u16SampleBits, 16);
    EXPECT_EQ(list->u16SampleBytes, 2);
    p.points = Points(*list);
    // The period is cut to whole picoseconds, at 3 GS/s from 333.33 to 333. The change list's
    // times use the same cut, and with another rounding the samples would drift away from the
    // points.
    const uint64_t P = uint64_t(1e12 / double(param.i64SampleRate));
    p.words = Words(p.points, P, count);
    return p;
}

// The bit has hysteresis: the first sample is judged against the middle threshold, later ones
// switch only on reaching the high or the low one, equality included. In 0, 6, 4, 6, 8, 6, 4, 2
// the bit stays 0 up to the 8, holds 1 through 6 and 4, and falls at the 2.
TEST(SerialFrame, PrepareAnalysisSwitchesAtTheExactThresholds)
{
    // Reference 10 V: low 3 V, middle 5 V, high 7 V; the codes are volts.
    const struct Case
    {
        const char *name;
        std::vector<int16_t> volts;
        // One expected bit for each entry of volts.
        std::vector<uint16_t> bits;
    } cases[] = {
        {"rises at the high threshold, falls at the low one", {0, 7, 7, 3, 0}, {0, 1, 1, 0, 0}},
        {"starts high, falls at the low threshold, rises at the high one", {10, 3, 4, 7}, {1, 0, 0, 1}},
        {"between the thresholds the bit holds", {0, 6, 4, 6, 8, 6, 4, 2}, {0, 0, 0, 0, 1, 1, 1, 0}},
        {"a first sample at the middle threshold starts high", {5, 4, 3}, {1, 1, 0}},
        {"a first sample below the middle starts low", {4, 6, 7}, {0, 0, 1}},
        {"a first sample at the high threshold starts high", {7, 4, 3, 6}, {1, 1, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.test->m_iRefLevel_mV = 10000;
        Lines(*b.test->settings(), {0});
        const auto wave = MakeWave({{0, c.volts}});
        const Prepared p = Prepare(*b.test, b.param, *wave, c.volts.size());
        // An ASSERT, because the loop below indexes words by the length of bits.
        ASSERT_EQ(p.words.size(), c.bits.size());
        for (size_t s = 0; s < c.bits.size(); ++s)
            EXPECT_EQ(p.words[s] & 1, c.bits[s]) << "sample " << s;
    }
}

// A list has a point at time 0, one at each change and one at the end, so a steady wave gives two.
// The truncated period is multiplied by the sample index: at 3 GS/s the end of 100 samples lies at
// 33300 ps, not at 33333.
TEST(SerialFrame, ASteadyChannelGivesTwoPointsAtTheTruncatedPeriod)
{
    const struct Case
    {
        int64_t rate;
        uint64_t period;
    } cases[] = {{4000000000LL, 250}, {3000000000LL, 333}, {1000000000LL, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        Bench b;
        b.test->m_iRefLevel_mV = 10000;
        b.param.i64SampleRate = c.rate;
        Lines(*b.test->settings(), {0});
        const auto wave = MakeWave({{0, std::vector<int16_t>(100, 10)}});
        const Prepared p = Prepare(*b.test, b.param, *wave, 100);
        const std::vector<std::pair<uint64_t, uint16_t>> expected = {{0, 1}, {100 * c.period, 1}};
        EXPECT_EQ(p.points, expected);

        // A change at sample 10 is a point at 10 periods.
        std::vector<int16_t> step(20, 0);
        std::fill(step.begin() + 10, step.end(), int16_t(10));
        const auto stepWave = MakeWave({{0, step}});
        const Prepared q = Prepare(*b.test, b.param, *stepWave, 20);
        // At 1 GS/s these are 0, 10000 and 20000 ps; the closing point repeats the last word,
        // although nothing changes there.
        const std::vector<std::pair<uint64_t, uint16_t>> changes = {{0, 0}, {10 * c.period, 1}, {20 * c.period, 1}};
        EXPECT_EQ(q.points, changes);
    }
}

TEST(SerialFrame, LinesSetTheBitsOfTheirChannelsAndALineWithoutSourceIsSkipped)
{
    Bench b;
    b.test->m_iRefLevel_mV = 10000;
    // Line 0 channel 0, line 1 none, line 2 channel 3, line 3 channel 1 beyond the channel count.
    Lines(*b.test->settings(), {0, kNoLine, 3, 1});
    b.param.iChannelCount = 3;
    const std::vector<int16_t> a = {0, 10, 10, 0, 0, 10};
    const std::vector<int16_t> d = {10, 10, 0, 0, 10, 10};
    const std::vector<int16_t> high(6, 10);
    const auto wave = MakeWave({{0, a}, {1, high}, {3, d}});
    const Prepared p = Prepare(*b.test, b.param, *wave, 6);
    ASSERT_EQ(p.words.size(), 6u);
    for (size_t s = 0; s < 6; ++s) {
        EXPECT_EQ((p.words[s] >> 0) & 1, a[s] ? 1 : 0) << s;
        EXPECT_EQ((p.words[s] >> 3) & 1, d[s] ? 1 : 0) << s;
        EXPECT_EQ(p.words[s] & ~0x9, 0) << s; // channel 1's line lies beyond the bound
    }
}

// A bus with its own thresholds (states at the high and low threshold, as the UART test has
// them) and the settings' line count as its line bound (as the SPMI test has it).
class OwnThresholdsBus : public TestBus
{
protected:
    // Fixed levels that do not depend on m_iRefLevel_mV, which is not set for this bus.
    void AnalysisThresholds(double *low, double *middle, double *high, double *highState, double *lowState) const override
    {
        *low = 1.0;
        *middle = 2.0;
        *high = 3.0;
        *highState = *high;
        *lowState = *low;
    }
    // Read from the settings at each preparation, so a changed iLineCount takes effect on the next
    // one; the panel is ignored.
    int AnalysisLineBound(CtrlPanelParam *) const override { return int(m_settings->iLineCount); }
};

// The same bus is prepared twice. With two lines both bits follow their channels, which a bound
// taken from the channel count of 1 would prevent; with one line bit 3 stays 0, although channel 3
// still carries its wave.
TEST(SerialFrame, ABusGivesItsOwnThresholdsAndLineBound)
{
    OwnThresholdsBus bus;
    Lines(*bus.settings(), {0, 3});
    CtrlPanelParam param;
    param.iChannelCount = 1; // not the bound of this bus
    param.i64SampleRate = 1000000000;
    const std::vector<int16_t> a = {2, 1, 2, 3, 2, 1}; // starts at the middle: high, falls at 1, rises at 3
    const std::vector<int16_t> d = {0, 3, 1, 1, 3, 3};
    const auto wave = MakeWave({{0, a}, {3, d}});
    const std::vector<uint16_t> bits0 = {1, 0, 0, 1, 1, 0}, bits3 = {0, 1, 0, 0, 1, 1};
    for (uint32_t lines : {2u, 1u}) {
        SCOPED_TRACE(lines);
        bus.settings()->iLineCount = lines;
        const Prepared p = Prepare(bus, param, *wave, 6);
        ASSERT_EQ(p.words.size(), 6u);
        for (size_t s = 0; s < 6; ++s) {
            EXPECT_EQ(p.words[s] & 1, bits0[s]) << s;
            EXPECT_EQ((p.words[s] >> 3) & 1, lines == 2 ? bits3[s] : 0) << s;
        }
    }
}

TEST(SerialFrame, ALineAbove15IsSkippedWithAWarning)
{
    Bench b;
    b.test->m_iRefLevel_mV = 10000;
    Lines(*b.test->settings(), {0, 16});
    Warnings w;
    const auto wave = MakeWave({{0, {0, 10}}});
    const Prepared p = Prepare(*b.test, b.param, *wave, 2);
    EXPECT_EQ(p.words, (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(Warnings::list().filter("does not fit the change list").size(), 1);
}

// Either null pointer makes the commit return false with the state untouched: the counter stays 0,
// nothing is evaluated, and the free-run flag keeps its starting value, true.
TEST(SerialFrame, CommitNeedsWaveAndSettingsRecord)
{
    Bench b;
    EXPECT_FALSE(b.test->CommitAcquisition(nullptr, &b.param, false));
    EXPECT_FALSE(b.test->CommitAcquisition(&b.wave, nullptr, false));
    EXPECT_EQ(b.test->acquisitionIdx(), 0);
    EXPECT_TRUE(b.test->lastFreeRun());
    EXPECT_EQ(b.test->evaluations, 0);
}

// A free run replaces the shown decoder but leaves the counter, the evaluations and the work files
// as the last counted commit left them.
TEST(SerialFrame, AFreeRunCommitMovesTheDecoderOnAndCountsNothing)
{
    Bench b;
    ASSERT_TRUE(b.Acquire());
    dso::LaDecodeHandler *first = b.test->shownDecoder();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(b.test->lastFreeRun());

    ASSERT_TRUE(b.Acquire(true));
    EXPECT_TRUE(b.test->lastFreeRun());
    EXPECT_EQ(b.test->acquisitionIdx(), 1);
    EXPECT_EQ(b.test->evaluations, 1);
    // The name a second counted commit would have used.
    EXPECT_FALSE(QFile::exists(b.test->WorkFilePath(2)));
    EXPECT_EQ(QDir(b.folder()).entryList(QDir::Files), QStringList{"EV_1.tmp"});
    EXPECT_TRUE(b.test->destroyed->count(first)) << "the previous shown decoder goes";
    dso::LaDecodeHandler *second = b.test->shownDecoder();
    // After a commit the shown and the active decoder are one handler, so cleaning up must free it
    // once and not through both pointers.
    EXPECT_EQ(second, b.test->activeDecoder());

    // A handed-out decoder survives the next free run.
    EXPECT_EQ(b.test->GetReportDecoders(), (QList<dso::LaDecodeHandler *>{second}));
    ASSERT_TRUE(b.Acquire(true));
    EXPECT_FALSE(b.test->destroyed->count(second));
    // The mark belongs to the shown decoder, so it is cleared as soon as a new one takes its
    // place.
    EXPECT_FALSE(b.test->decoderHandedOut());
    // The test frees the decoder it shows now; second left it at the commit above and would leak
    // without the delete below.
    b.test.reset();
    delete second; // the host's
}

// GetReportDecoders passes ownership to the caller. Of three acquisitions the first decoder is
// taken and the second is not, so the third acquisition frees the second decoder and leaves the
// first alone.
TEST(SerialFrame, AHandedOutDecoderIsNeverDeletedByTheTest)
{
    Bench b;
    // A copy of the pointer, because the record of freed decoders is still read after reset() has
    // destroyed the test.
    auto gone = b.test->destroyed;
    ASSERT_TRUE(b.Acquire());
    dso::LaDecodeHandler *taken = b.test->shownDecoder();
    EXPECT_EQ(b.test->GetReportList(), QStringList{"Bus 1"});
    EXPECT_EQ(b.test->GetReportDecoders(), (QList<dso::LaDecodeHandler *>{taken}));
    EXPECT_TRUE(b.test->decoderHandedOut());
    EXPECT_EQ(b.test->reportDecoders(), (QList<dso::LaDecodeHandler *>{taken}));

    ASSERT_TRUE(b.Acquire());
    dso::LaDecodeHandler *second = b.test->shownDecoder();
    // The taken decoder is still alive, so a new one cannot have been given the same address.
    EXPECT_NE(second, taken);
    EXPECT_FALSE(b.test->decoderHandedOut());
    ASSERT_TRUE(b.Acquire());
    dso::LaDecodeHandler *third = b.test->shownDecoder();
    EXPECT_EQ(gone->count(second), 1u) << "the second commit deletes the first one's decoder";
    EXPECT_EQ(gone->count(taken), 0u);
    // Asking for the names hands nothing out: third still belongs to the test and is freed by the
    // reset below.
    EXPECT_EQ(b.test->GetReportList(), QStringList{"Bus 3"});

    // Destroying the test frees its shown decoder once (the current one is the same handler)
    // and leaves the host's alone.
    b.test.reset();
    EXPECT_EQ(gone->count(third), 1u);
    EXPECT_EQ(gone->count(taken), 0u);
    delete taken;
    // Deletion by the host is recorded as well, which shows that the zero counts above were not a
    // gap in the record.
    EXPECT_EQ(gone->count(taken), 1u);
}

// Here a commit meets the decoder it already shows. If it cleared the handed-out mark, the next
// new decoder would cause the host's handler to be deleted.
TEST(SerialFrame, ACommitWithoutANewAnalysisKeepsTheHostsDecoderTheHosts)
{
    Bench b;
    auto gone = b.test->destroyed;
    ASSERT_TRUE(b.Acquire());
    // value(0) gives null for an empty list, which the ASSERT below then catches.
    dso::LaDecodeHandler *taken = b.test->GetReportDecoders().value(0);
    ASSERT_NE(taken, nullptr);
    // A replay without analysis commits the same decoder again.
    ASSERT_TRUE(b.Acquire(false, false));
    // The free-run commit has to keep the mark too.
    ASSERT_TRUE(b.Acquire(true, false));
    EXPECT_EQ(b.test->shownDecoder(), taken);
    EXPECT_TRUE(b.test->decoderHandedOut());
    // The next analysis makes a new decoder; the host's stays.
    ASSERT_TRUE(b.Acquire());
    EXPECT_EQ(gone->count(taken), 0u);
    b.test.reset();
    EXPECT_EQ(gone->count(taken), 0u);
    delete taken;
}

// A decoder that no commit has taken over still belongs to the test: the next Analyse frees it,
// and so does the destructor.
TEST(SerialFrame, AnAnalysisNeverCommittedLeavesNoDecoderBehind)
{
    Bench b;
    auto gone = b.test->destroyed;
    b.test->Analyse(nullptr, &b.param, b.root.path() + "/app/", nullptr, nullptr);
    dso::LaDecodeHandler *uncommitted = b.test->activeDecoder();
    b.test->Analyse(nullptr, &b.param, b.root.path() + "/app/", nullptr, nullptr);
    EXPECT_EQ(gone->count(uncommitted), 1u);
    // Before anything was committed the report list is one null handler.
    EXPECT_EQ(b.test->GetReportList(), QStringList());
    // The names are an empty list while the handlers hold one null entry, so a caller must not
    // pair the two by index and has to check for null.
    EXPECT_EQ(b.test->GetReportDecoders(), (QList<dso::LaDecodeHandler *>{nullptr}));
    // The query above handed out nothing, so this decoder is still the test's to free.
    dso::LaDecodeHandler *pending = b.test->activeDecoder();
    b.test.reset();
    EXPECT_EQ(gone->count(pending), 1u);
}

// The records reach acquisition 3 in three different groups. With the counter at 0 the records win
// and give 3; with the counter at 7 the counter wins.
TEST(SerialFrame, TestCountIsTheGreatestAcquisitionOfTheRecordsOrTheCounter)
{
    Bench b;
    for (int a = 1; a <= 3; ++a)
        b.test->m_aResults[size_t(b.test->slot(a - 1, 7))].append(Measured(a, 1.0));
    b.test->SetAcquisitionIdx(0);
    EXPECT_EQ(b.test->GetTestCount(), 3);
    b.test->SetAcquisitionIdx(7);
    EXPECT_EQ(b.test->GetTestCount(), 7);
    EXPECT_EQ(b.test->acquisitionIdx(), 7);
}

// Acquisitions are counted, not records: the five failed packets of acquisition 2 count once and
// acquisition 4 once. Acquisition 3 drops out by its packet index and acquisition 1 passes, which
// leaves 2.
TEST(SerialFrame, FailCountCountsAcquisitionsWithACountedFailedRecord)
{
    Bench b;
    auto &r0 = b.test->m_aResults[size_t(b.test->slot(1, 0))];
    auto &r1 = b.test->m_aResults[size_t(b.test->slot(2, 127))];
    for (int p = 0; p < 5; ++p)
        r0.append(Measured(2, 1.0, p, false));
    r1.append(Measured(4, 1.0, 0, false));
    r1.append(Measured(3, 1.0, -1, false)); // not counted: negative packet index
    r1.append(Measured(1, 1.0, 0, true));
    EXPECT_EQ(b.test->GetTestFailCount(), 2);
}

// Both limits are inclusive, and a side that is switched off is not looked at: 50 passes below a
// minimum of 100 when only the maximum is on.
TEST(SerialFrame, ValuesEqualToALimitPass)
{
    const struct Case
    {
        bool minOn, maxOn;
        double value;
        bool passes;
    } cases[] = {
        {true, true, 100, true},  {true, true, 200, true},   {true, true, 99.9, false}, {true, true, 200.1, false},
        {false, true, 50, true},  {true, false, 500, true},  {false, false, -1e30, true},
    };
    for (const Case &c : cases) {
        EV_LIMIT_RECORD l = Limit(1, 0, 100, 200);
        l.minEnabled = c.minOn;
        l.maxEnabled = c.maxOn;
        EXPECT_EQ(SerialBusEV::PassesLimit(l, c.value), c.passes) << c.minOn << c.maxOn << " " << c.value;
    }
}

// A key with two limits is checked twice but shown in one row. Rows keep the order of first
// appearance; the enabled keys keep one entry for each accepted limit, so four calls leave three.
TEST(SerialFrame, LimitsEnableTheirSlotWithOneRowAndAKeyPerCheck)
{
    Bench b;
    b.test->AddLimit(Limit(1, 5, 0, 1));
    b.test->AddLimit(Limit(0, 0, 0, 1));
    b.test->AddLimit(Limit(1, 5, 2, 3));
    b.test->AddLimit(Limit(3, 0, 2, 3)); // outside a 3-group grid: ignored
    EXPECT_EQ(b.test->limitList().size(), 3);
    EXPECT_EQ(b.test->limits(1, 5).size(), 2);
    EXPECT_EQ(b.test->limits(1, 5).last().minLimit, 2);
    EXPECT_EQ(b.test->paramRows(), (QList<EV_PARAM_KEY>{{1, 5}, {0, 0}}));
    EXPECT_EQ(b.test->enabledKeys(), (QList<EV_PARAM_KEY>{{1, 5}, {0, 0}, {1, 5}}));
    EXPECT_TRUE(b.test->enabled(1, 5));
    EXPECT_FALSE(b.test->enabled(1, 6));
}

// Five acquisitions of one record each in slot (1, 5), the caches and aggregates filled.
void FiveAcquisitions(Bench &b)
{
    // The limit switches slot (1, 5) on; commits keep no records for a slot that is off.
    b.test->AddLimit(Limit(1, 5, 0, 100));
    // The planned record is used again at each commit; its acquisition 0 gives way to the commit's
    // number, 1 to 5.
    b.test->plan.push_back({1, 5, Measured(0, 42.0)});
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    for (int a = 0; a < 5; ++a)
        ASSERT_TRUE(b.Acquire());
    const size_t k = size_t(b.test->slot(1, 5));
    // The caches and aggregates are set by hand to values unlike their reset state, such as 3
    // against -1 for the extreme index, so that a reset can be told from no change.
    b.test->m_aDetail[k] = b.test->m_aResults[k];
    b.test->m_aHistory[k] = b.test->m_aResults[k];
    b.test->m_i64Min[k] = 42;
    b.test->m_i64Max[k] = 42;
    b.test->m_i64Count[k] = 5;
    b.test->m_aValues[k] = {42, 42};
    b.test->m_aAcqSummary[k] = {EV_ACQ_SUMMARY{42, 42, 42}};
    b.test->m_iExtremeIdx[k][0] = {3, 3};
    b.test->m_iAcquisitionIdx_Detail = 4;
    b.test->m_lstOverviewRows = {{1, 5}};
}

// A negative count warns and changes nothing; a count of five or more changes nothing silently.
// Only 2 trims: records and both caches keep acquisitions 1 and 2, while the aggregates go back to
// their start because they also covered the dropped acquisitions.
TEST(SerialFrame, TrimmingDropsTheRecordsOfLaterAcquisitionsAndResetsTheAggregates)
{
    const struct Case
    {
        int visible;
        bool warns, trims;
    } cases[] = {{-1, true, false}, {5, false, false}, {7, false, false}, {2, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.visible);
        Bench b;
        FiveAcquisitions(b);
        Warnings w;
        b.test->TrimToAcqCount(c.visible);
        EXPECT_EQ(Warnings::list().contains("[TEST_EV::TrimToAcqCount] iVisibleCount < 0, skipping"), c.warns)
            << Warnings::list().join('\n').toStdString();
        const int kept = c.trims ? 2 : 5;
        EXPECT_EQ(b.test->acquisitionIdx(), kept);
        for (const QList<EV_MEAS_RECORD> *list : {&b.test->results(1, 5), &b.test->detail(1, 5), &b.test->history(1, 5)}) {
            ASSERT_EQ(list->size(), kept);
            for (int i = 0; i < kept; ++i)
                EXPECT_EQ((*list)[i].acquisition, i + 1);
        }
        EXPECT_EQ(b.test->min(1, 5), c.trims ? SerialBusEV::kMinReset : 42);
        EXPECT_EQ(b.test->max(1, 5), c.trims ? SerialBusEV::kMaxReset : 42);
        EXPECT_EQ(b.test->count(1, 5), c.trims ? 0 : 5);
        EXPECT_EQ(b.test->values(1, 5).isEmpty(), c.trims);
        EXPECT_EQ(b.test->acqSummary(1, 5).isEmpty(), c.trims);
        EXPECT_EQ(b.test->extremeIdx(1, 5)[0][0], c.trims ? -1 : 3);
        EXPECT_EQ(b.test->acquisitionIdxDetail(), c.trims ? 0 : 4);
        EXPECT_EQ(b.test->overviewRows().isEmpty(), c.trims);
        // The work files stay on disk.
        EXPECT_TRUE(QFile::exists(b.test->WorkFilePath(5)));
    }
}

// Clearing switches the slots off but keeps the limits, and a kept limit does not switch its slot
// on again. The next commit therefore evaluates and counts from 1, yet stores no record.
TEST(SerialFrame, ClearingEmptiesResultsAndFolderAndNothingIsEvaluatedUntilNewSettings)
{
    Bench b;
    FiveAcquisitions(b);
    b.test->ClearResult();
    EXPECT_EQ(b.test->acquisitionIdx(), 0);
    EXPECT_EQ(b.test->acquisitionMirror(), -1);
    EXPECT_TRUE(b.test->results(1, 5).isEmpty());
    EXPECT_TRUE(b.test->acqSummary(1, 5).isEmpty());
    EXPECT_TRUE(b.test->values(1, 5).isEmpty());
    EXPECT_EQ(b.test->min(1, 5), SerialBusEV::kMinReset);
    EXPECT_EQ(b.test->extremeIdx(1, 5)[0][0], -1);
    EXPECT_EQ(b.test->acquisitionIdxDetail(), 0);
    EXPECT_FALSE(b.test->enabled(1, 5));
    // Only the files go; the folder itself has to stay for later commits.
    EXPECT_TRUE(QDir(b.folder()).exists());
    EXPECT_TRUE(QDir(b.folder()).entryList(QDir::Files).isEmpty());
    // Limits, rows, the caches and the shown decoder stay.
    EXPECT_EQ(b.test->limits(1, 5).size(), 1);
    EXPECT_EQ(b.test->paramRows().size(), 1);
    EXPECT_EQ(b.test->detail(1, 5).size(), 5);
    EXPECT_EQ(b.test->history(1, 5).size(), 5);
    EXPECT_NE(b.test->shownDecoder(), nullptr);

    ASSERT_TRUE(b.Acquire());
    // Five evaluations before the clearing and one after it.
    EXPECT_EQ(b.test->evaluations, 6);
    EXPECT_EQ(b.test->acquisitionIdx(), 1);
    EXPECT_TRUE(b.test->results(1, 5).isEmpty());
}

TEST(SerialFrame, AClearingWhoseFolderStepFailsSaysSoAndClearsAllTheSame)
{
    Bench b;
    // Index 0 is the slot of key (0, 0), which is read back at the end.
    b.test->m_aResults[0].append(Measured(1, 1.0));
    // The file step fails on this folder. That costs only a warning, and the results are emptied
    // regardless.
    b.test->m_workFolder = b.root.path() + "/elsewhere/";
    Warnings w;
    b.test->ClearResult();
    EXPECT_TRUE(Warnings::list().contains("[EV] ClearTmpFiles failed in TEST_EV::ClearResult"))
        << Warnings::list().join('\n').toStdString();
    EXPECT_TRUE(b.test->results(0, 0).isEmpty());
}

// Sets back the same aggregates as trimming does, but leaves the records and the counter of 5
// alone.
TEST(SerialFrame, ResettingTheDerivedAggregatesKeepsTheRecords)
{
    Bench b;
    FiveAcquisitions(b);
    b.test->ResetDerivedAggregates();
    EXPECT_EQ(b.test->results(1, 5).size(), 5);
    EXPECT_EQ(b.test->acquisitionIdx(), 5);
    EXPECT_EQ(b.test->min(1, 5), SerialBusEV::kMinReset);
    EXPECT_EQ(b.test->max(1, 5), SerialBusEV::kMaxReset);
    EXPECT_TRUE(b.test->acqSummary(1, 5).isEmpty());
    EXPECT_TRUE(b.test->overviewRows().isEmpty());
    EXPECT_EQ(b.test->acquisitionIdxDetail(), 0);
    EXPECT_EQ(b.test->extremeIdx(1, 5)[0][0], -1);
}

// A usable path is refused just like an empty one, and no file is created.
TEST(SerialFrame, TheHtmlReportIsNeverWrittenByTheTest)
{
    Bench b;
    const QString path = b.root.path() + "/report.html";
    EXPECT_FALSE(b.test->SaveHtmlReport(path));
    EXPECT_FALSE(b.test->SaveHtmlReport(QString()));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(b.test->SpareA());
    EXPECT_FALSE(b.test->SpareB());
}

// A slot is its group times 128 plus its parameter, so (2, 5) is 2 * 128 + 5 = 261 for either grid
// size. Reading (groups - 1, 127) checks that the starting values reach the last slot.
TEST(SerialFrame, AFreshTestIsInItsInitialState)
{
    for (int groups : {3, 5}) {
        TestBus t(groups);
        EXPECT_EQ(t.slotCount(), groups * 128);
        EXPECT_EQ(t.slot(2, 5), 261);
        EXPECT_EQ(t.acquisitionIdx(), 0);
        EXPECT_EQ(t.acquisitionMirror(), -1);
        EXPECT_TRUE(t.lastFreeRun());
        EXPECT_EQ(t.shownDecoder(), nullptr);
        EXPECT_NE(t.edgeTrig(), nullptr);
        EXPECT_NE(t.rawTrig(), nullptr);
        EXPECT_EQ(t.min(groups - 1, 127), SerialBusEV::kMinReset);
        EXPECT_EQ(t.max(0, 0), SerialBusEV::kMaxReset);
        EXPECT_EQ(t.extremeIdx(groups - 1, 127)[2][1], -1);
        EXPECT_FALSE(t.enabled(0, 0));
    }
}

} // namespace
