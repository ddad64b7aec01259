// The PWM module registered the real way: chart points from the edges of the capture words
// (the first word, repeated samples, duty, frequency and periods per second, directions,
// disabled channels), the chart binding on empty and restored containers, the row's empty
// filter slots, and the parameter, firmware and decoder set-up blocks read by Python.
#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/pwm/PWMModule.h"
#include "apps/mixscope/protocol/modules/pwm/cPAPWM_FWData.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMFilter.h"
#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/protocol/modules/pwm/tests/PWMLines.h"
#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"
#include "common/triggers/LaTrigRecord.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace B = PAParamBlock;
namespace P = PWMParamBlock;
using namespace pwmtest;

namespace pwmmodtest {

// 1 us in picoseconds, the unit of the points' x values: sample 1500 is at 1500 * kPs = 1.5 ms.
constexpr uint64_t kPs = 1000000; // one sample at the default 1 MHz

// Notes each position and value handed over. At most four bytes are copied into a zeroed word, so
// narrower values are extended with zeros and wider ones cut.
struct RecordingSink : PAWaveSink
{
    std::vector<std::pair<uint64_t, uint32_t>> samples;
    uint64_t Advance(uint64_t position, const void *value, int width) override
    {
        uint32_t v = 0;
        std::memcpy(&v, value, size_t(std::min(width, 4)));
        samples.push_back({position, v});
        return position;
    }
};

using Fixture = patest::ModuleSessionFixture<P::kProtocolId, &PWMModuleOps, cPWMParam, cPWMFilter, cPAPWM_FWData>;

// Starts each test with all channels off, so that a test sees just the channels it enables. The
// chart is a member of this derived fixture and is therefore destroyed before the base fixture's
// members.
struct PWMSession : Fixture
{
    void SetUp() override
    {
        Fixture::SetUp();
        KeepChannels(block(), 0);
    }
    // Called after the channels and display are set in the block, because attaching creates the
    // series, units and range from them.
    void attach() { ASSERT_TRUE(session.AttachChart(&chart)); }
    std::vector<Point> points(int series) { return PointsOf(param().Chart().Series(series)); }
    // Resets the decoder first, so a second decode in the same test starts without the levels and
    // edges of the one before, then passes all words in one call and closes with an empty one.
    template <typename Words>
    void decode(const Words &w)
    {
        session.ResetDecode();
        session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
    }

    JxGraphicContainer chart;
};

// ---- Points from edges ---------------------------------------------------------------------

struct EdgeCase
{
    const char *name;
    std::function<void(uint8_t *)> setup;
    std::vector<std::pair<uint64_t, uint32_t>> words; // sample, levels
    // The outer size is checked too: it is the number of series the chart must have.
    std::vector<std::vector<Point>> want;              // per series
};

void oneChannel(uint8_t *b) { UseChannel(b, 0, 0); }

// A point needs three edges in a row. Edges at 1000, 1250 and 2000 give a period of 1000 with 250
// high, so 25 percent, placed midway at 1500. The third edge also opens the next period, hence two
// points from five edges. The first edge may fall: 1000 down, 2000 up and 3000 down give 50
// percent at 2000. The first non-zero word sets the levels and is no edge itself.
const std::vector<EdgeCase> &edgeCases()
{
    // Bit 5 stays high where a case needs the pulse line low at a first word with a non-zero
    // sample; it belongs to no enabled channel.
    static const std::vector<EdgeCase> cases = {
        {"FirstWordOnlyTakesTheLevels", oneChannel, {{0, 1}, {1000, 0}, {2000, 1}, {3000, 0}}, {{{2000 * kPs, 50.0}}}},
        {"FirstSampleOfZeroIsSkipped", oneChannel, {{0, 0}, {1000, 1}, {1250, 0}, {2000, 1}, {2250, 0}},
         {{{1750 * kPs, 25.0}}}},
        {"QuarterDutyAtOneAndAHalfSeconds", oneChannel, {{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}},
         {{{1500 * kPs, 25.0}}}},
        {"FrequencyOfTheSameEdges",
         [](uint8_t *b) {
             // The period of 1000 samples at 1 us is 1 ms, so the expected value is 1.0 in KHz.
             UseChannel(b, 0, 0);
             SetDisplay(b, Display::Frequency);
         },
         {{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}},
         {{{1500 * kPs, 1.0}}}},
        {"TwoEdgesGiveNoPoint", oneChannel, {{0, 0x20}, {1000, 0x21}, {1250, 0x20}}, {{}}},
        {"FiveEdgesGiveTwoPoints", oneChannel,
         {{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}, {2500, 0x20}, {3000, 0x21}},
         {{{1500 * kPs, 25.0}, {2500 * kPs, 50.0}}}},
        {"RepeatedSamplesChangeNothing", oneChannel,
         {{0, 0x20}, {10, 0x20}, {1000, 0x21}, {1100, 0x21}, {1250, 0x20}, {1300, 0x20}, {2000, 0x21}},
         {{{1500 * kPs, 25.0}}}},
        {"DirectionLowWithPolarity0IsNegative", [](uint8_t *b) { UseChannel(b, 0, 0, 1, 0); },
         {{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}},
         {{{1500 * kPs, -25.0}}}},
        {"DirectionLowWithPolarity1IsPositive", [](uint8_t *b) { UseChannel(b, 0, 0, 1, 1); },
         {{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}},
         {{{1500 * kPs, 25.0}}}},
        {"DirectionHighWithPolarity1IsNegative", [](uint8_t *b) { UseChannel(b, 0, 0, 1, 1); },
         {{0, 0x22}, {1000, 0x23}, {1250, 0x22}, {2000, 0x23}},
         {{{1500 * kPs, -25.0}}}},
        {"DirectionSampledAtTheClosingWord", [](uint8_t *b) { UseChannel(b, 0, 0, 1, 0); },
         {{0, 0x20}, {1000, 0x23}, {1250, 0x22}, {2000, 0x21}},
         {{{1500 * kPs, -25.0}}}},
        {"DisabledChannelTogglingIsIgnored",
         [](uint8_t *b) {
             UseChannel(b, 0, 0);
             UseChannel(b, 1, 2);
             b[P::kEnabled + 1] = 0; // its lines stay mapped, the channel is off
         },
         {{0, 0x20}, {300, 0x24}, {600, 0x20}, {900, 0x24}, {1000, 0x25}, {1100, 0x21}, {1250, 0x20}, {1400, 0x24},
          {1700, 0x20}, {2000, 0x21}},
         {{{1500 * kPs, 25.0}}}},
        {"TwoChannelsTwoSeries",
         [](uint8_t *b) {
             UseChannel(b, 0, 0);
             UseChannel(b, 1, 3);
         },
         {{0, 0x20}, {1000, 0x29}, {1250, 0x28}, {1500, 0x20}, {2000, 0x29}, {3000, 0x21}},
         {{{1500 * kPs, 25.0}}, {{1500 * kPs, 50.0}}}},
    };
    return cases;
}

class PWMEdges : public PWMSession, public ::testing::WithParamInterface<EdgeCase>
{
};

// Sets up the block, attaches, decodes and compares. Counts are asserted before the points are
// indexed; x is an integer and must match exactly.
TEST_P(PWMEdges, PointsOfTheSeries)
{
    const EdgeCase &c = GetParam();
    c.setup(block());
    attach();
    decode(WordsAt(c.words));
    ASSERT_EQ(param().Chart().SeriesCount(), int(c.want.size()));
    for (size_t s = 0; s < c.want.size(); ++s) {
        const std::vector<Point> got = points(int(s));
        ASSERT_EQ(got.size(), c.want[s].size()) << "series " << s;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.want[s][i].x) << "series " << s << " point " << i;
            EXPECT_DOUBLE_EQ(got[i].y, c.want[s][i].y) << "series " << s << " point " << i;
        }
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, PWMEdges, ::testing::ValuesIn(edgeCases()),
                         [](const ::testing::TestParamInfo<EdgeCase> &i) { return std::string(i.param.name); });

TEST_F(PWMSession, RpmCountsAThousandPeriodsOfOneKilohertzPerSecond)
{
    UseChannel(block(), 0, 0);
    SetDisplay(block(), Display::RPM);
    attach();
    Lines l;
    l.High(5, 0, 1000); // a first word with the pulse line low
    // The 2001 periods pass the sum of one second twice and end before a third, so exactly two
    // points are due. In this display x is the edge that completes the second, not the middle of a
    // period.
    l.Pulse(0, 1000, 1000, {500}, 2001);
    decode(l.Words());
    const std::vector<Point> got = points(0);
    // Period n closes at sample 1000 + 1000 n; the sum reaches one second at n = 1000 and 2000.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].x, 1001000 * kPs);
    EXPECT_DOUBLE_EQ(got[0].y, 1000.0);
    EXPECT_EQ(got[1].x, 2001000 * kPs);
    EXPECT_DOUBLE_EQ(got[1].y, 1000.0);
}

// Periods of both channels add to one running sum, and the point goes to the series of the channel
// whose period completes the second.
TEST_F(PWMSession, RpmOfTwoChannelsSharesOneSum)
{
    UseChannel(block(), 0, 0);
    UseChannel(block(), 1, 1);
    SetDisplay(block(), Display::RPM);
    attach();
    Lines l;
    l.High(5, 0, 1000);
    // The channels close periods in turn, 300 samples apart, each adding 1 ms. Together they make
    // 1200 periods, so the sum passes one second once and the second point at 2000 periods is not
    // reached.
    l.Pulse(0, 1000, 1000, {500}, 600);
    l.Pulse(1, 1300, 1000, {500}, 600);
    decode(l.Words());
    // The 1000th period of the two is channel 2's 500th, closing at 1300 + 500 x 1000.
    EXPECT_TRUE(points(0).empty());
    const std::vector<Point> got = points(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].x, 501300 * kPs);
    EXPECT_DOUBLE_EQ(got[0].y, 1000.0);
}

TEST_F(PWMSession, OnlyChangedSamplesReachTheWaveformSink)
{
    UseChannel(block(), 0, 0);
    RecordingSink sink;
    // The sink is set before decode, whose ResetDecode must leave it in place.
    session.PrepareDecode(nullptr, nullptr, &sink, nullptr);
    decode(WordsAt({{0, 0}, {5, 0}, {10, 0x21}, {20, 0x21}, {30, 0x20}, {40, 0x20}}));
    // The zero samples at 0 and 5 come before the first non-zero word and are skipped; those at 20
    // and 40 repeat the levels before them. Positions arrive in picoseconds.
    const std::vector<std::pair<uint64_t, uint32_t>> want = {{10 * kPs, 0x21}, {30 * kPs, 0x20}};
    EXPECT_EQ(sink.samples, want);

    sink.samples.clear();
    block()[B::kLaSideCapture] = 0;
    decode(WordsAt({{0, 0x21}, {10, 0x20}}));
    EXPECT_TRUE(sink.samples.empty()) << "without the waveform flag the sink gets nothing";
}

// The edges at 1000, 1250 and 2000 complete one point, and with no chart attached it is counted as
// dropped rather than kept for later.
TEST_F(PWMSession, PointsWithoutAChartAreDropped)
{
    UseChannel(block(), 0, 0);
    decode(WordsAt({{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}}));
    EXPECT_EQ(param().Chart().Dropped(), 1u);
    EXPECT_EQ(param().Chart().SeriesCount(), 0);
}

TEST_F(PWMSession, AGapInTheStreamIsNoSample)
{
    // A long stretch without change arrives as gap words; they must not read as lines low.
    UseChannel(block(), 0, 0);
    attach();
    patest::CaptureStreamWriter w;
    w.AddWide(0, false, 0x20);
    w.AddWide(1000, false, 0x21);
    // The idle words carry part of the time: 1000 + 100 + 150 puts the fall at 1250, and 1250 +
    // 400 + 350 the next rise at 2000. A gap read as low lines would move the fall to an earlier
    // sample and change the 25 percent.
    w.IdleWide(100);
    w.AddWide(150, false, 0x20);
    w.IdleWide(400);
    w.AddWide(350, false, 0x21);
    decode(w);
    const std::vector<Point> got = points(0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].x, 1500 * kPs);
    EXPECT_DOUBLE_EQ(got[0].y, 25.0);
}

// ---- The chart binding ------------------------------------------------------------------------

TEST_F(PWMSession, AnEmptyContainerGetsADutyViewWithThreeSeries)
{
    for (int k = 0; k < 3; ++k)
        UseChannel(block(), k, 2 * k);
    attach();
    ASSERT_EQ(chart.ViewCount(), 1);
    JxGraphicView *v = chart.GetView(0);
    EXPECT_EQ(v->YUnit(), QStringLiteral("%"));
    EXPECT_EQ(v->XUnit(), QStringLiteral("ps"));
    // No channel has a direction, so duty cannot be negative and the fixed range starts at 0.
    EXPECT_TRUE(v->IsUserRange());
    EXPECT_EQ(v->UserYMin(), 0.0);
    EXPECT_EQ(v->UserYMax(), 100.0);
    EXPECT_EQ(v->ViewMode(), 1);
    EXPECT_EQ(v->PointCount(), 500u);
    ASSERT_EQ(chart.GetSeriesList(0).size(), 3);
    const QColor colours[3] = {QColor(155, 155, 155), QColor(237, 28, 36), QColor(255, 127, 39)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chart.GetSeriesList(0).at(i)->GetName(), QStringLiteral("PWM #%1").arg(i + 1));
        EXPECT_EQ(v->LineSetting(i).color, colours[i]);
        EXPECT_EQ(v->LineSetting(i).iWidth, 1);
        EXPECT_EQ(v->LineSetting(i).iFlag, 1);
    }
}

TEST_F(PWMSession, TheDisplayChoosesUnitsAndRange)
{
    struct Row
    {
        Display display;
        bool direction;
        QString y, x;
        double lo, hi;
    };
    // A direction line makes signed values possible, so each range with a direction is the plain
    // one mirrored below zero.
    const Row rows[] = {{Display::Duty, true, "%", "ps", -100, 100},
                        {Display::Frequency, false, "KHz", "ps", 0, 16},
                        {Display::Frequency, true, "KHz", "ps", -16, 16},
                        {Display::RPM, false, "", "s", 0, 1000},
                        {Display::RPM, true, "", "s", -1000, 1000}};
    for (const Row &r : rows) {
        // Clears the channel of the previous row, so that a direction from one row does not carry
        // over into the next.
        KeepChannels(block(), 0);
        UseChannel(block(), 0, 0, r.direction ? 1 : -1);
        SetDisplay(block(), r.display);
        // Each container dies at the end of its pass while still attached, and the next pass
        // attaches a new one over it.
        JxGraphicContainer c;
        ASSERT_TRUE(session.AttachChart(&c));
        JxGraphicView *v = c.GetView(0);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->YUnit(), r.y);
        EXPECT_EQ(v->XUnit(), r.x);
        EXPECT_EQ(v->UserYMin(), r.lo);
        EXPECT_EQ(v->UserYMax(), r.hi);
    }
    // Detaches from the last container, which went out of scope with the loop.
    session.AttachChart(nullptr);
}

TEST_F(PWMSession, ARestoredChartWithFewerSeriesGetsTheMissingOnes)
{
    // Stands for a chart loaded with one series while three channels are on.
    JxGraphicView *saved = chart.AddView(QStringLiteral("%"), QStringLiteral("ps"));
    ASSERT_TRUE(saved);
    GraphSeries *first = chart.AddSeries(0, QStringLiteral("PWM #1"));
    for (int k = 0; k < 3; ++k)
        UseChannel(block(), k, k);
    attach();
    ASSERT_EQ(chart.ViewCount(), 1);
    const QList<GraphSeries *> list = chart.GetSeriesList(0);
    ASSERT_EQ(list.size(), 3);
    // The same pointer shows that the existing series is kept and the two missing ones are added
    // after it.
    EXPECT_EQ(list.at(0), first);
    EXPECT_EQ(list.at(2)->GetName(), QStringLiteral("PWM #3"));
    EXPECT_EQ(param().Chart().View(), saved);
    decode(WordsAt({{0, 0x20}, {1000, 0x24}, {1250, 0x20}, {2000, 0x24}}));
    ASSERT_EQ(PointsOf(list.at(2)).size(), 1u);
    EXPECT_DOUBLE_EQ(PointsOf(list.at(2))[0].y, 25.0);
}

// A point made off the GUI thread is queued and enters the series once the event loop runs.
TEST_F(PWMSession, PointsFromTheDecodeThreadWaitForTheGuiThread)
{
    UseChannel(block(), 0, 0);
    attach();
    const patest::CaptureStreamWriter w = WordsAt({{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}});
    std::thread worker([&] { decode(w); });
    worker.join();
    // The worker has been joined and no events have run since, so the count is settled and the
    // point is still in the queue.
    EXPECT_EQ(param().Chart().PendingCount(), 1u);
    EXPECT_TRUE(points(0).empty()) << "the series is only written on the GUI thread";
    EXPECT_TRUE(WaitUntilDrained(param().Chart()));
    ASSERT_EQ(points(0).size(), 1u);
}

TEST_F(PWMSession, ADeletedContainerTakesNoPoints)
{
    UseChannel(block(), 0, 0);
    auto c = std::make_unique<JxGraphicContainer>();
    ASSERT_TRUE(session.AttachChart(c.get()));
    // Deletes the container while it is attached. The decode below then completes a point, which
    // must not be written to the deleted series.
    c.reset();
    decode(WordsAt({{0, 0x20}, {1000, 0x21}, {1250, 0x20}, {2000, 0x21}}));
    EXPECT_EQ(param().Chart().Series(0), nullptr);
}

// ---- The row's slots --------------------------------------------------------------------------

TEST_F(PWMSession, FilterSlotsHoldNothing)
{
    uint8_t buffer[64] = {};
    // Both tables must refuse in the same way, for real buffers as well as null.
    for (int table : {0, 1}) {
        EXPECT_EQ(session.GetFilterBlock(buffer, sizeof buffer, table), 0);
        EXPECT_FALSE(session.SetFilterBlock(buffer, table));
        EXPECT_FALSE(session.SetFilterBlock(nullptr, table));
        PAReportRecord r;
        EXPECT_FALSE(session.RecordPasses(&r, table));
        EXPECT_FALSE(session.RecordPasses(nullptr, table));
        EXPECT_EQ(session.GetStatData(table), nullptr);
    }
    EXPECT_TRUE(session.GetRecordTypeName(1).isEmpty());
    // The filter itself: a 40-byte block, reset by null, another size refused.
    uint8_t stored[40] = {};
    // The block starts with its own size as a 32-bit number, and the byte after it is the enable
    // flag.
    B::Put<int32_t>(stored, 0, 40);
    stored[4] = 1;
    EXPECT_TRUE(filter().LoadFilter(stored));
    EXPECT_TRUE(filter().IsEnabled());
    EXPECT_TRUE(filter().LoadFilter(nullptr));
    EXPECT_FALSE(filter().IsEnabled());
    B::Put<int32_t>(stored, 0, 44);
    EXPECT_FALSE(filter().LoadFilter(stored));
    // The refused block has left the filter's own one untouched, size included.
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), 0), 40);
}

TEST_F(PWMSession, HardwareBlockNeedsEightRecordsOfRoom)
{
    // Null loads the defaults, replacing the cleared channels that SetUp left.
    param().LoadParam(nullptr);
    std::vector<uint8_t> big(8192, 0xEE);
    char names[8 * 32] = {};
    // A result of 0 does not mean nothing was written: the name and the empty records are filled
    // in, as the next two checks show.
    EXPECT_EQ(session.GetHwConfig(big.data(), int(big.size()), names, 0), 0) << "the defaults have no lines in use";
    EXPECT_STREQ(names, "PWM");
    EXPECT_EQ(big[0], 0) << "the empty records are still copied";
    UseChannel(block(), 0, 0);
    // With a channel in use the short buffer is still refused as a whole: the result is 0 and the
    // first byte keeps its fill value. A null buffer gives 0 as well, whatever size is claimed.
    uint8_t shortBuffer[3119];
    std::memset(shortBuffer, 0xEE, sizeof shortBuffer);
    EXPECT_EQ(session.GetHwConfig(shortBuffer, sizeof shortBuffer, nullptr, 0), 0);
    EXPECT_EQ(shortBuffer[0], 0xEE);
    EXPECT_EQ(session.GetHwConfig(nullptr, 8192, nullptr, 0), 0);
}

// Writes each block to a file in a temporary folder and lets a Python script check the bytes. The
// files are closed as save returns, and the folder goes with dir at the end of the test, so the
// script runs inside it.
TEST_F(PWMSession, BlocksReadByPython)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A failed assertion in here leaves just the lambda, not the test.
    const auto save = [&](const char *name, const uint8_t *bytes, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(bytes), n);
    };
    param().LoadParam(nullptr);
    save("pwm_param.bin", block(), P::kSize);

    for (uint32_t mode : {0x12349878u, 0x12349876u, 0x12349877u}) {
        uint32_t word = mode;
        // The pointer works both ways: it goes in pointing at the mode word and comes back
        // pointing at a new 1180-byte array, which the caller must release with delete[].
        uint8_t *fw = reinterpret_cast<uint8_t *>(&word);
        ASSERT_EQ(session.GetFwConfig(&fw), 1180);
        ASSERT_NE(fw, reinterpret_cast<uint8_t *>(&word));
        save(QStringLiteral("pwm_fw_%1.bin").arg(mode, 0, 16).toLatin1().constData(), fw, 1180);
        delete[] fw;
    }
    jx::triggers::LaTrigRecord reset;
    // Filled with a pattern first, so that a byte the reset does not write shows up in the saved
    // file. The 0xEE and 0x11 fills below do the same for the hardware block and the texts.
    std::memset(&reset, 0x5A, sizeof reset);
    jx::triggers::ResetLaTrigRecordForType(reset, 0);
    save("la_reset.bin", reinterpret_cast<const uint8_t *>(&reset), sizeof reset);

    // Channels 1 and 2: channel 1 on input 0, channel 2 on input 4 with its direction on 9.
    UseChannel(block(), 0, 0);
    UseChannel(block(), 1, 4, 9);
    std::vector<uint8_t> hw(P::kHwSize, 0xEE);
    char names[8 * 32];
    char labels[8 * 32];
    std::memset(names, 0x11, sizeof names);
    std::memset(labels, 0x11, sizeof labels);
    // Two channels are in use, so 2 is returned, and the 64 bytes saved from each text buffer are
    // two entries of 32.
    EXPECT_EQ(param().GetHwConfig(hw.data(), int(hw.size()), names, labels), 2);
    save("pwm_hw.bin", hw.data(), int(hw.size()));
    save("pwm_names.bin", reinterpret_cast<const uint8_t *>(names), 64);
    save("pwm_labels.bin", reinterpret_cast<const uint8_t *>(labels), 64);

    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/pwm/tests/pwm_blocks.py"), {dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

} // namespace pwmmodtest
