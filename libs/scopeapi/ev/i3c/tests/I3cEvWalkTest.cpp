// The I3C tests' evaluation of counted acquisitions: the EV bus kit's I3C traffic (an ENTDAA,
// private transfers, a direct CCC, HDR-DDR and HDR-TSP writes and a legacy I2C write) sampled at
// 1 GS/s and 500 MS/s with whole millivolts a sample, decoded by the shipped I3C decoder and
// walked. Every record's edges and value are checked by the kit's Python model, which works them
// out from the corners of the lines alone.
#include "libs/scopeapi/ev/i3c/tests/I3cEvKit.h"

#include "testing/python/RunPython.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>


#include <cmath>
#include <set>
#include <utility>

namespace {

using namespace i3ctest;

using Param = std::pair<int, int>;

std::set<Param> RecordedParams(const I3C_EV &ev)
{
    std::set<Param> out;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 128; ++k)
            if (!ev.results(c, k).isEmpty())
                out.insert({c, k});
    return out;
}

struct KitCase
{
    int64_t rate;
    bool mixed;
    bool ddr5;
};

class I3cEvKitWalk : public ::testing::TestWithParam<KitCase>
{
};

TEST_P(I3cEvKitWalk, EveryRecordIsTheClosedFormOfItsLatchedEdges)
{
    const KitCase c = GetParam();
    DecoderFolder folder;
    ASSERT_TRUE(folder.ok());
    const sim::I3cShape shape;
    const sim::I3cLines lines = sim::BenchI3cTraffic(c.mixed, shape);
    auto s = KitSettings(c.mixed);
    std::unique_ptr<I3C_EV> ev(c.ddr5 ? new DDR5I3C_EV : new I3C_EV);
    ev->SetSettings(s.get());
    auto wave = evbus::I3cWaveData(lines, c.rate);
    ASSERT_TRUE(AnalyseAndCommit(*ev, *wave, c.rate, folder.work()));
    ASSERT_FALSE(ev->packetStart().isEmpty());
    EXPECT_EQ(ev->acquisitionIdx(), 1);
    const QByteArray file = ev->SerializeWorkFile();

    const jxtest::PythonRun model = jxtest::RunPythonScriptOnFiles(
        "testing/evbus/evbus_i3c.py", {{"lines.json", evbus::I3cDescription(lines, shape.lowMv, shape.highMv)},
                                       {"EV_1.tmp", file},
                                       {"run", QByteArray::number(qlonglong(c.rate)) + " 1800"}});
    ASSERT_TRUE(model.ok()) << model;
    const auto fields = jxtest::NameValueLines<long long>(model.out);
    EXPECT_EQ(fields.at("mismatches"), 0) << model.err.constData();
    EXPECT_GT(fields.at("records"), 500);

    // Closed forms of the edges: 30 % to 70 % of a 4 ns ramp of 1760 mV, and from a fall through
    // 30 % to the next rise through 70 % the clock's low time (the high time the other way).
    const double ramp = (1260.0 - 540.0) / 1760.0 * 4000.0;
    // Every record of a parameter within 1e-6 ps (or Hz, µV) of one of the closed forms.
    const auto near = [&](int cls, int param, std::initializer_list<double> forms) {
        for (const EV_MEAS_RESULT &r : ev->results(cls, param)) {
            bool found = false;
            for (double f : forms)
                found = found || std::fabs(r.value - f) <= 1e-6;
            EXPECT_TRUE(found) << cls << "." << param << ": " << r.value;
        }
    };
    for (Param p : {Param{1, 38}, Param{1, 39}, Param{1, 8}, Param{1, 9}})
        near(p.first, p.second, {ramp});
    const double ppLow = 1000.0 * shape.pushPull.low, odLow = 1000.0 * shape.openDrain.low;
    // Without the drive pass DDR5's words keep the state decoder's drive: open-drain bits count
    // among the push-pull lows.
    if (c.ddr5)
        near(1, 32, {ppLow, odLow});
    else
        near(1, 32, {ppLow});
    near(1, 17, {odLow});
    int clocks = 0;
    for (const EV_MEAS_RESULT &r : ev->results(0, 1))
        clocks += std::fabs(r.value - 12500000.0) <= 1e-6;
    EXPECT_GT(clocks, 50);
    if (c.mixed) {
        near(1, 3, {1000.0 * shape.legacy.low});
        near(1, 5, {1000.0 * shape.legacy.high});
        near(0, 0, {1e12 / (1000.0 * (shape.legacy.low + shape.legacy.high))});
    }
    for (const EV_MEAS_RESULT &r : ev->results(2, 0))
        if (r.secondChannel == 0) {
            EXPECT_EQ(r.value, 1000.0 * shape.lowMv);
        }
    for (const EV_MEAS_RESULT &r : ev->results(2, 1))
        if (r.secondChannel == 0) {
            EXPECT_EQ(r.value, 1000.0 * shape.highMv);
        }

    const std::set<Param> recorded = RecordedParams(*ev);
    // What the traffic holds on either bus: the push-pull and open-drain clocks and timings,
    // their rise and fall times, the data set-up and hold times, the levels.
    std::set<Param> expected = {{0, 1},  {1, 16}, {1, 17}, {1, 18}, {1, 31}, {1, 32}, {1, 37}, {1, 38},
                                {1, 39}, {1, 40}, {1, 41}, {1, 42}, {2, 0},  {2, 1}};
    if (c.mixed) {
        // The legacy transfer's clock and timings, and the bus-free time before its START.
        for (Param p : std::set<Param>{{0, 0}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9},
                                       {1, 12}, {1, 14}, {1, 19}, {1, 20}, {1, 23}, {1, 24}, {1, 25}})
            expected.insert(p);
    } else {
        for (Param p : std::set<Param>{{1, 21}, {1, 22}, {1, 35}, {1, 36}})
            expected.insert(p);
    }
    for (Param p : expected)
        EXPECT_TRUE(recorded.count(p)) << p.first << "." << p.second;
    // What the gating never lets through: no rows; the pure bus's rows on a mixed bus and the
    // mixed bus's on a pure one.
    std::set<Param> never = {{1, 15}, {1, 45}, {1, 46}};
    if (c.mixed)
        never.insert({{1, 21}, {1, 22}, {1, 33}, {1, 34}, {1, 35}, {1, 36}});
    else
        never.insert({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 13}, {1, 14}, {1, 19}, {1, 20}});
    for (Param p : never)
        EXPECT_FALSE(recorded.count(p)) << p.first << "." << p.second;
}

INSTANTIATE_TEST_SUITE_P(Kit, I3cEvKitWalk,
                         ::testing::Values(KitCase{1000000000, true, false}, KitCase{500000000, true, false},
                                           KitCase{1000000000, false, false}, KitCase{500000000, false, true}),
                         [](const ::testing::TestParamInfo<KitCase> &info) {
                             return std::string(info.param.rate == 1000000000 ? "GSps" : "HalfGSps") +
                                    (info.param.mixed ? "Mixed" : "Pure") + (info.param.ddr5 ? "Ddr5" : "");
                         });

} // namespace

namespace {

using namespace i3ctest;


// Two lines of corners (ns, mV) at 1 GS/s, the packets and the state decoder's words as scripted
// records, one counted acquisition of them.
struct Scripted
{
    sim::I3cCorners scl, sda;
    int64_t endNs = 1000;
    std::vector<int64_t> packetPos;
    std::vector<uint32_t> packetCodes;
    std::vector<int64_t> wordPos{0, 0};
    std::vector<uint32_t> wordCodes{1, 0};

    // A mode record and, when `field` is not negative, its field record at the same sample.
    Scripted &packet(int64_t at, uint32_t mode, int field = -1)
    {
        packetPos.push_back(at);
        packetCodes.push_back(M(mode));
        if (field >= 0) {
            packetPos.push_back(at);
            packetCodes.push_back(F(uint32_t(field)));
        }
        return *this;
    }
    int64_t rate = 1000000000;

    bool commit(Probe &ev)
    {
        packetPos.push_back(endNs * rate / 1000000000);
        packetCodes.push_back(0);
        sim::I3cLines lines;
        lines.scl = scl;
        lines.sda = sda;
        lines.endNs = endNs;
        auto wave = evbus::I3cWaveData(lines, rate);
        CtrlPanelParam p = Panel(1);
        ev.ApplyToCtrlPanel(&p);
        p.i64SampleRate = rate;
        ev.BuildPacketAndWordLists(packetPos.data(), packetCodes.data(), int64_t(packetCodes.size()), wordPos.data(),
                                   wordCodes.data(), int64_t(wordCodes.size()));
        return ev.CommitAcquisition(wave.get(), &p, false);
    }
};

TEST(I3cEvWalkRules, AnSdaRiseBeforeATbitIsWithdrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Probe ev(dir.path());
    auto s = Settings();
    Enable(s->limitBlock, 1, 10); // t_rDA
    ev.SetSettings(s.get());
    // SCL stays low; SDA rises twice within a legacy transfer's data, the first time just
    // before a T-bit packet begins.
    Scripted t;
    t.scl = {{0, 20}};
    t.sda = {{0, 20}, {100, 20}, {104, 1780}, {300, 1780}, {304, 20}, {500, 20}, {504, 1780}};
    t.packet(0, 2).packet(10, 10, 0xA0).packet(50, 14, 0x5A).packet(200, 8, 1).packet(400, 14, 0xA5);
    ASSERT_TRUE(t.commit(ev));
    ASSERT_EQ(ev.results(1, 10).size(), 1);
    const EV_MEAS_RESULT &r = ev.results(1, 10).first();
    EXPECT_GT(r.firstPoint, 500.0);
    EXPECT_NEAR(r.value, (1260.0 - 540.0) / 1760.0 * 4000.0, 1e-6);
    EXPECT_EQ(r.packet, 0);
}

TEST(I3cEvWalkRules, BusIdleTimesNeedTheirCommandOrAHotJoinAhead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Probe ev(dir.path());
    auto s = Settings();
    Enable(s->limitBlock, 1, 27); // t_CRHPOverlap: STOP, IDLE, START
    Enable(s->limitBlock, 1, 29); // t_IDLE: with a hot-join address ahead
    Enable(s->limitBlock, 1, 30); // t_NEWCRLock: after a GETACCCR
    ev.SetSettings(s.get());
    // SCL high; SDA rises for two STOPs and falls for two STARTs.
    Scripted t;
    t.scl = {{0, 1780}};
    t.sda = {{0, 20}, {110, 20}, {114, 1780}, {300, 1780}, {304, 20}, {410, 20}, {414, 1780}, {600, 1780}, {604, 20}};
    // (The walk takes the command flag from packets it advances to: an IDLE comes first.)
    t.packet(0, 1).packet(10, 17, 0x91).packet(100, 4).packet(150, 1).packet(300, 2).packet(320, 13, 0xF0);
    t.packet(400, 4).packet(450, 1).packet(600, 2).packet(620, 11, 0x14);
    ASSERT_TRUE(t.commit(ev));
    EXPECT_EQ(ev.results(1, 27).size(), 2);
    // The command flag lasts for one measurement, the look-ahead finds the first START's
    // hot-join address only.
    ASSERT_EQ(ev.results(1, 30).size(), 1);
    ASSERT_EQ(ev.results(1, 29).size(), 1);
    EXPECT_LT(ev.results(1, 29).first().secondPoint, 400.0);
    EXPECT_LT(ev.results(1, 30).first().secondPoint, 400.0);
    // STOP's rise through 70 % to START's fall through 70 %.
    const double gap = (300.0 + (1780.0 - 1260.0) / 440.0) - (110.0 + (1260.0 - 20.0) / 440.0);
    EXPECT_NEAR(ev.results(1, 30).first().value, gap * 1000.0, 1e-6);
    // Each START begins a transfer.
    EXPECT_EQ(ev.results(1, 27)[0].packet, 0);
    EXPECT_EQ(ev.results(1, 27)[1].packet, 1);
}

TEST(I3cEvWalkRules, ASlowClocksPeriodOfMoreThan2To31PsGivesItsFrequency)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Probe ev(dir.path());
    auto s = Settings();
    Enable(s->limitBlock, 0, 0); // f_SCL
    ev.SetSettings(s.get());
    // A legacy address whose SCL falls 3 ms apart (333 Hz), sampled at 1 MS/s; the first fall
    // that reaches the frequency counter after the START only counts.
    Scripted t;
    t.rate = 1000000;
    t.endNs = 9000000;
    t.scl = {{0, 1780},       {1000000, 1780}, {1004000, 20},   {2000000, 20},  {2004000, 1780},
             {4000000, 1780}, {4004000, 20},   {5000000, 20},   {5004000, 1780}, {7000000, 1780},
             {7004000, 20}};
    t.sda = {{0, 20}};
    t.packet(0, 2).packet(10, 10, 0xA0);
    ASSERT_TRUE(t.commit(ev));
    ASSERT_EQ(ev.results(0, 0).size(), 1);
    EXPECT_NEAR(ev.results(0, 0).first().value, 1e12 / 3e9, 1e-9);
}

} // namespace
