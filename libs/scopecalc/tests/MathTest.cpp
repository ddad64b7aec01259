// The math worker: the eleven operations against numpy on the same samples, the screen window,
// the entry list and the pass's gates.
#include "libs/scopecalc/tests/CalWaveReference.h"
#include "libs/scopecalc/tests/FacadeHost.h"

#include "common/scope/wave/WaveBase.h"

#include <QJsonArray>

#include <memory>

namespace {

// Checks JxMath against values worked out elsewhere, mostly by calling Compute directly on
// simulated acquisitions. TwoChannels supplies the record, Entry the math entry, and Codes and
// ScaleJson hand the same raw codes and scale to the numpy reference, so both sides start from
// identical input. Two tables of cases cover which sources allow a result and when the screen
// window replaces the full record. The screen cases also drive the worker through its own loop,
// with callbacks that read static state which is reset for each case.
MathItem Entry(int op, int s1 = 0, int s2 = 1, bool on = true) { return MathEntry(op, s1, s2, on); }

// The values travel as a bare array, so the reader can tell them apart by position alone; a
// changed order here must be matched there.
QJsonArray ScaleJson(const WaveScaleRecord &s)
{
    return {s.zeroCode, s.offset, s.voltsPerCode, s.reserved, s.probeFactor};
}

std::vector<int32_t> Codes(const WAVE_DATA &w, int channel)
{
    // CreateWave hands over a new object, so the unique_ptr must own it or each call would leak
    // one.
    std::unique_ptr<WaveBase> wave(w.CreateWave(channel));
    std::vector<int32_t> codes(size_t(wave->GetLength()));
    for (int i = 0; i < wave->GetLength(); ++i)
        codes[size_t(i)] = wave->GetSample(i);
    return codes;
}

// Two channels at 1 GSa/s: a sine with an offset (its low part below 0 V) and one through 0 V.
WAVE_DATA TwoChannels(int64_t samples)
{
    sim::SignalModel model;
    // Amplitude 0.3 V around 0.2 V spans about -0.1 V to 0.5 V, which gives the logarithm and
    // square root both positive and negative input.
    model[0] = sim::Wave(sim::Waveform::Sine, 0.3, 3e6, 0.2);
    model[1] = sim::Wave(sim::Waveform::Sine, 0.25, 5e6);
    model[1].noise = 0.01;
    return FacadeAcquisition(model, samples);
}

TEST(MathOperations, AgreeWithNumpyOnTheSameSamples)
{
    const WAVE_DATA w = TwoChannels(1000);
    const CtrlPanelParam s = FacadeSettings(100000);
    CalWaveReference ref;
    const std::vector<int32_t> c0 = Codes(w, 0), c1 = Codes(w, 1);
    // Write takes a size in bytes, hence four for each int32_t code.
    ref.Write("c0", c0.data(), qint64(c0.size() * 4));
    ref.Write("c1", c1.data(), qint64(c1.size() * 4));
    QList<WAVE_CAL_DATA> ours;
    for (int op = 0; op < JxMath::kOperationCount; ++op) {
        QJsonObject c{{"kind", "math"}, {"op", op}, {"codes1", "c0"}, {"scale1", ScaleJson(w.scaleRecords[0])},
                      {"dt", 1.0 / double(w.analogSampleRate)}, {"out", QString("m%1").arg(op)}};
        // Operations up to kXY read two sources; the later ones get no second set of codes in the
        // reference case.
        if (op <= JxMath::kXY) {
            c["codes2"] = "c1";
            c["scale2"] = ScaleJson(w.scaleRecords[1]);
        }
        ref.Add(c);
        ours << JxMath::Compute(Entry(op), s, w, false);
    }
    // The reference runs once for the whole batch, after every case is queued, and has to succeed
    // before Result is read below.
    ASSERT_TRUE(ref.Run());
    for (int op = 0; op < JxMath::kOperationCount; ++op) {
        SCOPED_TRACE(op);
        const WAVE_CAL_DATA &r = ours[op];
        EXPECT_TRUE(r.valid);
        EXPECT_FALSE(r.interpolate);
        EXPECT_EQ(r.channel, 0);
        EXPECT_EQ(r.source2, 1);
        std::vector<double> theirs = ref.Result(QString("m%1").arg(op));
        QList<double> values = r.values;
        // An XY result keeps one axis in times and the other in values. The reference returns both
        // in one list, so the two are joined, times first, giving 2000 numbers for 1000 samples.
        if (op == JxMath::kXY) {
            EXPECT_EQ(r.times.size(), r.values.size());
            values = r.times + r.values;
        } else {
            EXPECT_TRUE(r.times.isEmpty());
        }
        EXPECT_EQ(r.values.size(), 1000);
        // The tolerance scales with the largest finite reference value but never drops below
        // 1e-12: a peak of 0.5 still allows 1e-12, a peak of 2000 allows 2e-9. Infinite values are
        // skipped because they would make the tolerance infinite and let any result pass.
        double peak = 1;
        for (double v : theirs)
            if (std::isfinite(v))
                peak = std::max(peak, std::fabs(v));
        EXPECT_EQ(FirstDifference(values, theirs, 1e-12 * peak), -1);
    }
    // The Part's edge values: roots of negative volts are 0, the quotient by 0 V is infinite.
    bool negative = false;
    // A NaN is the one value that differs from itself, so this picks samples with a nonzero
    // voltage whose logarithm is undefined, which are the negative ones.
    for (int i = 0; i < 1000; ++i)
        if (ours[JxMath::kAbsolute].values[i] > 0 && ours[JxMath::kLn].values[i] != ours[JxMath::kLn].values[i]) {
            negative = true;
            EXPECT_EQ(ours[JxMath::kSquareRoot].values[i], 0.0);
        }
    // Without this the loop could pass without having met a single negative sample.
    EXPECT_TRUE(negative);
}

TEST(MathOperations, DivideByZeroVoltsIsStillComputed)
{
    // With scale and offset both zero, any code of source 2 converts to 0 V, so each quotient is
    // infinite, or NaN where source 1 is also 0 V. The entry must still count as valid.
    WAVE_DATA w = TwoChannels(64);
    w.scaleRecords[1].voltsPerCode = 0; // every sample of source 2 reads as its offset
    w.scaleRecords[1].offset = 0;
    const WAVE_CAL_DATA r = JxMath::Compute(Entry(JxMath::kDivide), FacadeSettings(100000), w, false);
    ASSERT_TRUE(r.valid);
    for (double v : r.values)
        EXPECT_FALSE(std::isfinite(v));
}

struct SourceCase
{
    // Becomes part of the gtest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    int op, s1, s2;
    // Bit n stands for channel n: 0x1 switches off the first source of the cases below, 0x2 the
    // second.
    uint64_t offMask;      // channels switched off
    bool computed;
};

class MathSources : public ::testing::TestWithParam<SourceCase>
{
};

TEST_P(MathSources, DecideWhetherTheEntryIsComputed)
{
    const SourceCase &c = GetParam();
    const WAVE_DATA w = TwoChannels(100);
    CtrlPanelParam s = FacadeSettings(100000);
    for (int ch = 0; ch < 4; ++ch)
        if ((c.offMask >> ch) & 1)
            s.i64ChannelWord[ch] |= CtrlPanelParam::kChannelOff;
    // A refused entry must come back both invalid and empty, so no stale or partial values can be
    // drawn from it.
    const WAVE_CAL_DATA r = JxMath::Compute(Entry(c.op, c.s1, c.s2), s, w, false);
    EXPECT_EQ(r.valid, c.computed);
    EXPECT_EQ(r.values.isEmpty(), !c.computed);
}

// The second and third rows use the same mask, 0x2, and differ only in the operation, which shows
// that a one-source operation does not look at source 2.
const SourceCase kSourceCases[] = {
    {"TwoSourcesOn", JxMath::kAdd, 0, 1, 0, true},
    {"SecondSourceOffStopsATwoSourceOperation", JxMath::kMultiply, 0, 1, 0x2, false},
    {"SecondSourceOffIsIgnoredByAOneSourceOperation", JxMath::kAbsolute, 0, 1, 0x2, true},
    {"FirstSourceOff", JxMath::kAbsolute, 0, 1, 0x1, false},
    {"SourceNotAChannelOfTheAcquisition", JxMath::kAbsolute, 7, 1, 0, false},
    {"SecondSourceNotAChannel", JxMath::kXY, 0, -1, 0, false},
    {"OperationOutsideTheList", 11, 0, 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MathSources, ::testing::ValuesIn(kSourceCases),
                         [](const ::testing::TestParamInfo<SourceCase> &i) { return std::string(i.param.name); });

TEST(MathOperations, AShorterSecondSourceEndsTheResult)
{
    // Two devices of one channel each, the second with fewer samples.
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Sine, 0.2, 1e6);
    WAVE_DATA shorter;
    sim::WaveFill fill;
    fill.samples = 600;
    sim::FillWaveData(shorter, model, fill);
    WAVE_DATA two;
    sim::WaveFill one;
    one.samples = 1000;
    sim::FillWaveData(two, model, one);
    // With one channel per device, channel 1 lies in the second buffer. The four lists below are
    // indexed alike and must be replaced together, or codes of one device would be read with the
    // scale of the other.
    two.channelsPerDevice = 1;
    two.buffers = {two.buffers[0], shorter.buffers[0]};
    two.bufferSizes = {two.bufferSizes[0], shorter.bufferSizes[0]};
    two.scaleRecords = {two.scaleRecords[0], shorter.scaleRecords[0]};
    two.analogCodes = {two.analogCodes[0], shorter.analogCodes[0]};
    std::unique_ptr<WaveBase> second(two.CreateWave(1));
    // Confirms that the hand-built layout really gives channel 1 the short record; otherwise the
    // 600 expected below would prove nothing.
    ASSERT_EQ(second->GetLength(), 600);
    const WAVE_CAL_DATA r = JxMath::Compute(Entry(JxMath::kSubtract), FacadeSettings(100000), two, false);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.values.size(), 600);
}

struct ScreenCase
{
    const char *name;
    bool sinx;
    int64_t timeDiv;   // ps; 1 GSa/s gives timeDiv / 100 samples on screen
    // 400 when the result covers the screen window, 1000 when it covers the full record.
    int values;
    bool screenWindow;
};

class MathScreen : public ::testing::TestWithParam<ScreenCase>
{
};

TEST_P(MathScreen, TakesTheScreenWindowAtHundredSamplesOrFewer)
{
    const ScreenCase &c = GetParam();
    const WAVE_DATA w = TwoChannels(1000);
    CtrlPanelParam s = FacadeSettings(c.timeDiv);
    // Only channel 0, the first source, gets the bit; source 2 of the sum stays without it.
    if (c.sinx)
        s.i64ChannelWord[0] |= 0x1000;
    // The middle entry is switched off. It must still take its place in the results, so that
    // result n belongs to entry n.
    s.listMathItem = {Entry(JxMath::kAdd), Entry(JxMath::kLn, 0, 1, false), Entry(JxMath::kIntegral)};

    // Through the worker's own pass, on its loop.
    static CtrlPanelParam g_s;
    static WAVE_DATA g_w;
    static std::atomic<int> g_updates, g_reports;
    g_s = s;
    g_w = w;
    g_updates = g_reports = 0;
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    ScopecalcSetClock(&clock);
    // Must be in place before Start, which launches the worker's thread.
    VirtualAnalysisTh::SetLauncher(facadehost::LaunchOnThread);
    {
        // Only reports of kind 1 are counted; any other kind gets 0 back.
        JxMath math([] { return g_s; }, [](int kind) { return kind == 1 ? ++g_reports : 0; }, [] { return g_w; },
                    nullptr, nullptr, nullptr, [] { ++g_updates; });
        ASSERT_TRUE(math.Start());
        OnePass(math);
        const QList<WAVE_CAL_DATA> r = math.GetResults();
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(r[0].values.size(), c.values);
        EXPECT_EQ(r[0].interpolate, c.screenWindow);
        EXPECT_EQ(r[2].values.size(), c.values);
        EXPECT_FALSE(r[1].valid);
        EXPECT_FALSE(r[1].interpolate);
        EXPECT_TRUE(r[1].values.isEmpty());
        // One update and one report for the whole pass, not one for each entry.
        EXPECT_EQ(g_updates, 1);
        EXPECT_EQ(g_reports, 1);

        // Roll mode: no result, no report, the last results kept.
        g_s.uModeFlags = ModeFlag::kRoll;
        OnePass(math);
        EXPECT_EQ(g_reports, 1);
        EXPECT_EQ(math.GetResults().size(), 3);
        EXPECT_FALSE(math.IsBusy());
        // An acquisition that is not valid: the same, and busy is cleared with idle.
        g_s.uModeFlags = 0;
        // Roll mode was cleared first, so the missing data alone is what stops this pass.
        g_w.dataPresent = false;
        OnePass(math);
        EXPECT_EQ(g_reports, 1);
        EXPECT_EQ(math.GetResults().size(), 3);
        EXPECT_FALSE(math.IsBusy());
        math.Stop(true);
    }
    // Threads are joined before the launcher and clock are reset. The clock lives on this stack
    // frame, so a thread still running could otherwise use it after it is gone.
    facadehost::JoinThreads();
    VirtualAnalysisTh::SetLauncher(nullptr);
    ScopecalcSetClock(nullptr);
}

// The limit is inclusive: 10000 / 100 = 100 samples gives 400 points, while 10100 / 100 = 101
// falls back to the full 1000. The last row shows that a short window is not enough without the
// channel's bit.
const ScreenCase kScreenCases[] = {
    {"EightySamplesWithSinx", true, 8000, 400, true},
    {"HundredSamplesWithSinx", true, 10000, 400, true},
    {"HundredAndOneSamplesWithSinx", true, 10100, 1000, false},
    {"EightySamplesWithoutSinx", false, 8000, 1000, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MathScreen, ::testing::ValuesIn(kScreenCases),
                         [](const ::testing::TestParamInfo<ScreenCase> &i) { return std::string(i.param.name); });

TEST(MathOperations, TheScreenWindowIntegratesOverItsOwnPointSpacing)
{
    // A constant 0.5 V: the running integral rises by 0.5 V x the time between two screen points.
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Dc, 0, 0, 0.5);
    const WAVE_DATA w = FacadeAcquisition(model, 1000);
    CtrlPanelParam s = FacadeSettings(5000); // 50 samples on screen: 8 points a sample
    s.i64ChannelWord[0] |= 0x1000;
    // The second source is -1, which is accepted because the integral reads only the first.
    const WAVE_CAL_DATA r = JxMath::Compute(Entry(JxMath::kIntegral, 0, -1), s, w, true);
    ASSERT_EQ(r.values.size(), 400);
    std::unique_ptr<WaveBase> wave(w.CreateWave(0));
    const WaveScaleRecord &c = w.scaleRecords[0];
    // The expected voltage is rebuilt from the stored code rather than taken as 0.5 V, so rounding
    // to a code does not count as an error.
    const double v = c.probeFactor * ((wave->GetSample(0) - c.zeroCode) * c.voltsPerCode + c.offset);
    // At 1 ns a sample and 8 points a sample, a step is about 0.5 x 1e-9 / 8 = 6.25e-11 V s. Using
    // the sample spacing by mistake would give eight times that, far outside the 1 % allowed.
    EXPECT_NEAR(r.values[399] - r.values[398], v * 1e-9 / 8, std::fabs(v) * 1e-9 / 8 * 1e-2);
    // The first point already holds one full step; the sum does not start at 0.
    EXPECT_NEAR(r.values[0], v * 1e-9 / 8, std::fabs(v) * 1e-9 / 8 * 1e-2);
}

} // namespace
