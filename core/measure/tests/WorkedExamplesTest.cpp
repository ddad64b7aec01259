// The measurements' own examples, as tables: each row a signal, a request and what comes back.
#include "core/measure/tests/MeasFixtures.h"

#include <gtest/gtest.h>

using namespace meastest;

namespace {

// Square wave codes: n samples, `high` of every `period` samples at the high voltage (code 1000),
// the others at code 3000; shift moves the wave later.
std::vector<int16_t> Square(int n, int period, int high, int shift)
{
    std::vector<int16_t> codes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int p = ((i - shift) % period + period) % period;
        codes[size_t(i)] = p < high ? 1000 : 3000;
    }
    return codes;
}

} // namespace

TEST(AnalogExamples, AbsoluteLevelOfOneVoltOnATenTimesProbeIsCode1948)
{
    Worker w;
    AnalogChannelData rec = AnalogRecord(std::vector<int16_t>(100, 2048));
    rec.probeFactor = 10;
    w.SetAnalog({rec});
    LA_RUNTIME_MEAS_VAR r = Request(kMeasAFrequency, A0, A0, 0, 90000);
    r.thresModeA = 2;
    r.thresA1 = r.thresA2 = 1000;
    double high = 0, low = 0, mid = 0, top = 0, base = 0;
    ASSERT_TRUE(w.thread.Engine().GetLowHighLevels(r, true, high, low, false));
    EXPECT_DOUBLE_EQ(high, 1948);
    EXPECT_DOUBLE_EQ(low, 1948);
    ASSERT_TRUE(w.thread.Engine().GetMidLevel(r, true, mid, top, base, false));
    EXPECT_DOUBLE_EQ(mid, 1948);
    EXPECT_DOUBLE_EQ(top, 1948);
    EXPECT_DOUBLE_EQ(base, 1948);
    // The code converts back to the level exactly.
    EXPECT_NEAR(w.thread.Engine().CodeToMicroVolts(1948, r, false, false), 1000000, 1e-6);
}

TEST(AnalogExamples, SquareWaveOfTenSamplesAPeriod)
{
    Worker w;
    w.SetAnalog({AnalogRecord(Square(200, 10, 3, 0))});
    struct Row
    {
        int32_t type;
        const char *avg, *max, *min;
        double value;
    } rows[] = {
        // Whole values are written without a point.
        {kMeasAPeriod, "10ns", "10ns", "10ns", 10000},
        {kMeasAFrequency, "100MHz", "100MHz", "100MHz", 1e8},
        {kMeasAHighPeriod, "3ns", "3ns", "3ns", 3000},
        {kMeasALowPeriod, "7ns", "7ns", "7ns", 7000},
        {kMeasAHighDuty, "30.000%", "30.000%", "30.000%", 0.3},
        {kMeasALowDuty, "70.000%", "70.000%", "70.000%", 0.7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(row.type, A0, A0, 0, 199000));
        ASSERT_EQ(r.valid, 1);
        EXPECT_EQ(r.textAvg, row.avg);
        EXPECT_EQ(r.textMax, row.max);
        EXPECT_EQ(r.textMin, row.min);
        EXPECT_NEAR(r.value, row.value, 1e-9 * row.value);
    }
}

TEST(AnalogExamples, ChannelToChannelRiseDelay)
{
    struct Row
    {
        const char *name;
        int period, shiftB, edgeA;
        double samples;
    } rows[] = {
        {"B 5 samples after A", 20, 5, 0, 5},
        {"B 2 samples before A, period 10", 10, -2, 0, 8},
        {"the first A edge dropped", 20, 5, 1, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Worker w;
        w.SetAnalog({AnalogRecord(Square(400, row.period, row.period / 2, 0)),
                     AnalogRecord(Square(400, row.period, row.period / 2, row.shiftB))});
        LA_RUNTIME_MEAS_VAR q = Request(kMeasARiseToRise, A0, A1, 0, 399000);
        q.edgeA = row.edgeA;
        const LA_RUNTIME_MEAS_VAR r = w.Compute(q);
        ASSERT_EQ(r.valid, 1);
        EXPECT_DOUBLE_EQ(r.value, row.samples * 1000);
        // The marks stand on A's edges (half a sample before the first high-voltage sample).
        EXPECT_EQ(r.markA % uint64_t(row.period * 1000), 0u);
    }
}

TEST(AnalogExamples, PhaseDelayOfAQuarterPeriod)
{
    // A's rising edge interpolates to 4.5 in each period of 10, B's lands on 7 (a sample at the
    // middle level): 2.5 samples, a quarter of the period.
    std::vector<int16_t> a(200), b(200);
    for (int i = 0; i < 200; ++i) {
        const int p = i % 10;
        a[size_t(i)] = p >= 5 ? 1000 : 3000;
        b[size_t(i)] = (p >= 8 || p <= 1) ? 1000 : p == 7 ? 2000 : 3000;
    }
    Worker w;
    w.SetAnalog({AnalogRecord(a), AnalogRecord(b)});
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(kMeasAPhaseDelay, A0, A1, 0, 199000));
    ASSERT_EQ(r.valid, 1);
    EXPECT_DOUBLE_EQ(r.value, 0.25);
    EXPECT_EQ(r.textAvg, "25%");
    EXPECT_EQ(r.textMax, "25.00%");
    EXPECT_EQ(r.textMin, "25.00%");
}

TEST(AnalogExamples, PreviousEdgeWithEdgeBOneTakesTheMiddleOfThree)
{
    std::vector<int16_t> a(200, 3000), b(200, 3000);
    for (int i = 100; i < 200; ++i)
        a[size_t(i)] = 1000;
    for (int start : {20, 50, 80})
        for (int i = start; i < start + 10; ++i)
            b[size_t(i)] = 1000;
    Worker w;
    w.SetAnalog({AnalogRecord(a), AnalogRecord(b)});
    LA_RUNTIME_MEAS_VAR q = Request(kChkRiseToPrevRise, A0, A1, 0, 199000);
    q.edgeB = 1;
    const LA_RUNTIME_MEAS_VAR r = w.Compute(q);
    ASSERT_EQ(r.valid, 1);
    EXPECT_DOUBLE_EQ(r.value, (49.9 - 99.9) * 1000);
    EXPECT_EQ(r.markB, 50000u);
    EXPECT_FALSE(r.textLevelA.isEmpty());
    // Next-edge asked with B's edges all before A: retried as the previous edge, nearest first.
    const LA_RUNTIME_MEAS_VAR next = w.Compute(Request(kChkRiseToNextRise, A0, A1, 0, 199000));
    ASSERT_EQ(next.valid, 1);
    EXPECT_EQ(next.type, kChkRiseToNextRise);
    EXPECT_NEAR(next.value, (79.9 - 99.9) * 1000, 1e-6);
}

TEST(AnalogExamples, RangesWithoutSamplesGiveNoLevels)
{
    Worker w;
    w.SetAnalog({AnalogRecord(Square(200, 10, 3, 0))});
    // Both ends before the data clamp to sample 0: an empty range.
    for (int32_t type : {kMeasAVMax, kMeasAVMin, kMeasAVRms, kMeasAVMean, kChkVMax}) {
        SCOPED_TRACE(type);
        LA_RUNTIME_MEAS_VAR q = Request(type, A0, A0, 0, 500);
        EXPECT_EQ(w.Compute(q).valid, 0);
    }
    const ANALOG_WAVE_STATS s = w.thread.Engine().GetWaveStats(Request(kMeasAVMax, A0, A0, 0, 500));
    EXPECT_EQ(s.valid, 1);
    EXPECT_EQ(s.minCode, 4096);
    EXPECT_EQ(s.maxCode, 0);
    // Digital channels never reach the engine's results.
    EXPECT_EQ(w.Compute(Request(kMeasAVMax, 3, 3, 0, 199000)).valid, 0);
    EXPECT_EQ(w.Compute(Request(kMeasAVMax, 5000, 5000, 0, 199000)).valid, 0);
}

// ---- Digital edge timing ------------------------------------------------------------------------

namespace {

constexpr uint64_t ns = 1000;
constexpr uint8_t kA = 0x01, kB = 0x02;

} // namespace

TEST(DigitalExamples, GlitchAgainstTheMinimumLevelTime)
{
    // B glitches high from 50 to 51 ns and rises for good at 200 ns; A rises at 100 ns.
    struct Row
    {
        int64_t minLevel;
        double value;
    } rows[] = {
        {10000, 100 * ns}, // 1 ns is shorter than 10 ns: not an edge
        {1000, 100 * ns},  // held exactly 1 ns is not longer than 1 ns
        {999, -50.0 * ns}, // longer than 999 ps: the glitch is the first B rise
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.minLevel);
        Worker w;
        w.SetDigital(DigitalCapture({{0, 0}, {50 * ns, kB}, {51 * ns, 0}, {100 * ns, kA}, {200 * ns, kA | kB}}));
        w.thread.SetMinLevelTime(row.minLevel);
        const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(kChkRiseToRise, 0, 1, 0, 1000 * ns));
        ASSERT_EQ(r.valid, 1);
        EXPECT_DOUBLE_EQ(r.value, row.value);
    }
}

TEST(DigitalExamples, PreviousEdgeTestsTheEdgeInForceAtA)
{
    // B rises at 100 and 300 ns and falls at 200 and 400 ns; A rises at 350 ns.
    Worker w;
    w.SetDigital(DigitalCapture({{0, 0}, {100 * ns, kB}, {200 * ns, 0}, {300 * ns, kB}, {350 * ns, kA | kB},
                                 {400 * ns, kA}}));
    w.thread.SetMinLevelTime(10000);
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(kChkRiseToPrevRise, 0, 1, 0, 1000 * ns));
    ASSERT_EQ(r.valid, 1);
    EXPECT_EQ(r.markB, 300 * ns);
    EXPECT_EQ(r.markA, 350 * ns);
    EXPECT_DOUBLE_EQ(r.value, -50.0 * ns);
    EXPECT_EQ(r.textMin, "-50ns");
}

TEST(DigitalExamples, NextEdgeWithoutALaterBEdgeIsRetriedAsPrevious)
{
    Worker w;
    w.SetDigital(DigitalCapture({{0, 0}, {100 * ns, kB}, {200 * ns, 0}, {300 * ns, kA}}));
    w.thread.SetMinLevelTime(10000);
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(kChkRiseToNextRise, 0, 1, 0, 1000 * ns));
    ASSERT_EQ(r.valid, 1);
    EXPECT_EQ(r.type, kChkRiseToNextRise);
    EXPECT_DOUBLE_EQ(r.value, -200.0 * ns);
    // With an ordinal for B there is no retry.
    LA_RUNTIME_MEAS_VAR q = Request(kChkRiseToNextRise, 0, 1, 0, 1000 * ns);
    q.edgeB = 1;
    EXPECT_EQ(w.Compute(q).valid, 0);
}

TEST(DigitalExamples, LevelAtAnyEventIsTheLevelAtTheWalkersStart)
{
    Worker w;
    w.SetDigital(DigitalCapture({{0, kA}, {100 * ns, 0}, {300 * ns, kB}}));
    const LA_RUNTIME_MEAS_VAR late = w.Compute(Request(kChkAtAny, 0, 1, 150 * ns, 1000 * ns));
    ASSERT_EQ(late.valid, 1);
    EXPECT_EQ(late.value, 0);
    EXPECT_EQ(late.textAvg, "0");
    EXPECT_EQ(late.markA, 100 * ns);
    const LA_RUNTIME_MEAS_VAR early = w.Compute(Request(kChkAtAny, 0, 1, 50 * ns, 1000 * ns));
    EXPECT_EQ(early.value, 1);
    EXPECT_EQ(early.textAvg, "1");
    // A at B's rising edge: low.
    const LA_RUNTIME_MEAS_VAR rising = w.Compute(Request(kChkAtRising, 0, 1, 0, 1000 * ns));
    ASSERT_EQ(rising.valid, 1);
    EXPECT_EQ(rising.markA, 300 * ns);
    EXPECT_EQ(rising.textAvg, "0");
}

TEST(DigitalExamples, HighTimeLeavesOutTheSegmentAfterTheLastChange)
{
    Worker w;
    w.SetDigital(DigitalCapture({{0, 0}, {100 * ns, kA}, {200 * ns, 0}, {300 * ns, kA}, {500 * ns, 0}}));
    const LA_RUNTIME_MEAS_VAR high = w.Compute(Request(kChkHighTime, 0, 0, 0, 400 * ns));
    ASSERT_EQ(high.valid, 1);
    EXPECT_DOUBLE_EQ(high.value, 100.0 * ns);
    EXPECT_EQ(high.textMin, "100ns");
    const LA_RUNTIME_MEAS_VAR low = w.Compute(Request(kChkLowTime, 0, 0, 0, 400 * ns));
    EXPECT_DOUBLE_EQ(low.value, 200.0 * ns);
}

TEST(DigitalExamples, ClockOfTenNanoseconds)
{
    std::vector<std::pair<uint64_t, uint8_t>> changes;
    for (int k = 0; k <= 20; ++k)
        changes.emplace_back(uint64_t(k) * 5 * ns, uint8_t(k % 2 ? 0 : kA));
    Worker w;
    w.SetDigital(DigitalCapture(changes));
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(kMeasPeriodTime, 0, 0, 1 * ns, 100 * ns));
    ASSERT_EQ(r.valid, 1);
    EXPECT_EQ(r.textAvg, "10ns");
    EXPECT_EQ(r.textMax, "10ns");
    EXPECT_EQ(r.textMin, "10ns");
    // An edge exactly at the range start counts; one exactly at the end too.
    const LA_RUNTIME_MEAS_VAR edges = w.Compute(Request(kMeasEdgeCount, 0, 0, 5 * ns, 20 * ns));
    EXPECT_EQ(edges.textTotal, "4");
    EXPECT_EQ(edges.value, 4);
    // A range holding a single edge has no period.
    const LA_RUNTIME_MEAS_VAR one = w.Compute(Request(kMeasPeriodTime, 0, 0, 1 * ns, 7 * ns));
    EXPECT_EQ(one.valid, 0);
}

TEST(DigitalExamples, PhaseDelayDividesBySpannedPeriods)
{
    // A rises every 100 ns (at 0, 100, ..., 400), B 25 ns after each: a quarter period.
    std::vector<std::pair<uint64_t, uint8_t>> changes = {{0, 0}};
    for (int k = 1; k <= 4; ++k) {
        const uint64_t t = uint64_t(k) * 100 * ns;
        changes.emplace_back(t, kA);
        changes.emplace_back(t + 25 * ns, kA | kB);
        changes.emplace_back(t + 50 * ns, 0);
    }
    Worker w;
    w.SetDigital(DigitalCapture(changes));
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(kMeasPhaseDelay, 0, 1, 0, 1000 * ns));
    ASSERT_EQ(r.valid, 1);
    EXPECT_EQ(r.textAvg, "25.000%");
    const LA_RUNTIME_MEAS_VAR d = w.Compute(Request(kMeasRiseToRise, 0, 1, 0, 1000 * ns));
    EXPECT_EQ(d.textAvg, "25ns");
}

TEST(AnalogExamples, EdgeCasesOfTheLevelBasedMeasurements)
{
    // A square wave of only 9 codes swing: levels need 10, extremes and RMS do not.
    std::vector<int16_t> small(200);
    for (int i = 0; i < 200; ++i)
        small[size_t(i)] = (i / 10) % 2 ? 2000 : 2009;
    std::vector<int16_t> oneEdge(200, 3000);
    for (int i = 100; i < 200; ++i)
        oneEdge[size_t(i)] = 1000;
    struct Row
    {
        const char *name;
        const std::vector<int16_t> *codes;
        int32_t type;
        bool valid;
        const char *avg;
    } rows[] = {
        {"9 codes: no frequency", &small, kMeasAFrequency, false, ""},
        {"9 codes: no duty", &small, kMeasAHighDuty, false, ""},
        {"9 codes: no edge count", &small, kMeasARisingEdgeCount, false, ""},
        {"9 codes: V Max. still", &small, kMeasAVMax, true, "48mV"},
        {"9 codes: V RMS. still", &small, kMeasAVRms, true, "44mV"},
        {"one crossing: no period", &oneEdge, kMeasAPeriod, false, ""},
        {"one pulse edge: no high period", &oneEdge, kMeasAHighPeriod, false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Worker w;
        w.SetAnalog({AnalogRecord(*row.codes)});
        const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(row.type, A0, A0, 0, 199000));
        EXPECT_EQ(r.valid, row.valid ? 1 : 0);
        EXPECT_EQ(r.textAvg, row.avg);
    }
    // A clean square wave's plateau is its own top: every overshoot is 0.
    Worker w;
    w.SetAnalog({AnalogRecord(Square(200, 20, 10, 0))});
    LA_RUNTIME_MEAS_VAR q = Request(kMeasAPosOvershoot, A0, A0, 0, 199000);
    q.thresModeA = q.thresModeB = 1;
    q.thresA1 = q.thresA2 = 0.9;
    q.thresB1 = q.thresB2 = 0.1;
    const LA_RUNTIME_MEAS_VAR r = w.Compute(q);
    ASSERT_EQ(r.valid, 1);
    EXPECT_EQ(r.textAvg, "0.00%");
}

TEST(DigitalExamples, ChannelDelayEdgeCases)
{
    // Both rise in one sample at 100 ns; later A rises twice (200, 300 ns) before B (350 ns).
    Worker w;
    w.SetDigital(DigitalCapture({{0, 0}, {100 * ns, kA | kB}, {150 * ns, 0}, {200 * ns, kA}, {250 * ns, 0},
                                 {300 * ns, kA}, {350 * ns, kA | kB}, {400 * ns, 0}}));
    const LA_RUNTIME_MEAS_VAR r = w.Compute(Request(kMeasRiseToRise, 0, 1, 0, 1000 * ns));
    ASSERT_EQ(r.valid, 1);
    EXPECT_EQ(r.textMin, "0ps");
    EXPECT_EQ(r.markA, 100 * ns);
    EXPECT_EQ(r.textMax, "50ns"); // from the second A rise
    EXPECT_EQ(r.textAvg, "25ns"); // two pairs: 0 and 50 ns
}
