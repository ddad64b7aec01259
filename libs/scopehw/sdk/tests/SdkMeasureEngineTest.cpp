// The engine's table walk on its own: which routine fills which slot, what each needs, the
// phase's delay of this run, the two sample widths alike, cancelling, the empty ranges, and
// the windowed statistics against numpy.
#include "libs/scopehw/sdk/JxSDKMeasurement.h"
#include "libs/scopehw/sdk/tests/SdkMeasureSignals.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using namespace sdkmeas;
using sim::Waveform;

// Two square waves at 100 kHz, 1000 samples a period and five periods in the record, with channel
// 1 lagging channel 0 by 37 degrees. The source holds raw pointers into the sample vectors, so a
// test that replaces a vector's buffer must set the pointer again.
struct Bench
{
    std::vector<int16_t> x[2];
    std::vector<int32_t> wide[2];   // the same codes in thousandths
    SdkMeasureSource source;
    JxSDKMeasurement engine{2};

    explicit Bench(int channels = 2, bool asWide = false)
    {
        x[0] = Codes(Signal(Waveform::Square, 1.0, 100e3, -70, 100e-9, 0.1));
        x[1] = Codes(Signal(Waveform::Square, 0.8, 100e3, -70 - 37, 100e-9, 0.1));
        source.sampleRate = int64_t(kRate);
        for (int c = 0; c < 2; ++c) {
            for (int16_t v : x[c])
                wide[c].push_back(int32_t(v) * 1000);
            source.channel[size_t(c)].gain = kLsb;
            source.channel[size_t(c)].samples = asWide ? static_cast<const void *>(wide[c].data()) : x[c].data();
        }
        source.flags = asWide ? 2 : 0;
        // Setting every bit but the lowest drops channel 1 and leaves channel 0 without a
        // reference.
        source.skipMask = channels == 2 ? 0 : ~1;
    }
    // Runs one measurement from a clean engine. The order is fixed: reset, add the types, set the
    // range, then start. The result is false when the run was cancelled.
    bool Run(std::initializer_list<int> ids, bool allCycles = false, const uint8_t *stop = nullptr, int channel = 0)
    {
        engine.Reset(false);
        for (int id : ids)
            engine.AddType(channel, id, true, false);
        engine.SetRange(-1, 0, kPoints);
        return engine.StartCal(source, 1, allCycles, stop);
    }
    bool done(int slot, int channel = 0) const { return engine.channel(channel).items[size_t(slot)].done != 0; }
    double raw(int slot) const { return engine.channel(0).items[size_t(slot)].raw; }
};

TEST(SdkMeasureTable, EntriesAreTheSlotsInOrderWithTheSameGapsInBothWidths)
{
    for (int k = 0; k <= 30; ++k) {
        // Public ids are the slot number plus 2500, so slot 9 is also 2509.
        EXPECT_EQ(JxSDKMeasurement::pMeasureCal[k].id, 2500 + k);
        EXPECT_EQ(JxSDKMeasurement::pMeasureCalEx[k].id, 2500 + k);
        EXPECT_EQ(JxSDKMeasurement::pMeasureCal[k].handler == nullptr,
                  JxSDKMeasurement::pMeasureCalEx[k].handler == nullptr) << k;
    }
    // Slot 31 ends the table with id 0 and no handler.
    EXPECT_EQ(JxSDKMeasurement::pMeasureCal[31].id, 0);
    EXPECT_EQ(JxSDKMeasurement::pMeasureCal[31].handler, nullptr);
    EXPECT_EQ(JxSDKMeasurement::pMeasureCalEx[31].handler, nullptr);
    // The base passes fill these; only slot 27's routine fills 28 and 29; nothing fills 30.
    for (int k : {2, 3, 4, 5, 6, 7, 9, 18, 20, 28, 29, 30})
        EXPECT_EQ(JxSDKMeasurement::pMeasureCal[k].handler, nullptr) << k;
}

// One request and what the walk should leave: the routines called, the slots filled and the slots
// left invalid.
struct WalkCase
{
    const char *name;
    std::initializer_list<int> ids;
    std::vector<int32_t> calls;        // channel 0's handler calls
    std::vector<int> done, notDone;
    bool allCycles;
};

TEST(SdkMeasureTable, TheWalkCallsEachRoutineOnceAndLeavesWhatNothingFills)
{
    // A routine can fill more slots than the one it is called for, so the first slot asked for
    // decides the recorded call: asking for 11, 12 and 13 records 11 alone yet fills 10 as well.
    // Slots 28 and 29 have no routine, so they stay empty unless 27 is asked for too.
    const WalkCase cases[] = {
        {"period alone fills the frequency", {1}, {1}, {0, 1}, {}, false},
        {"frequency and period: one call", {0, 1}, {0}, {0, 1}, {}, false},
        {"duty asked by its later slots", {11, 12, 13}, {11}, {10, 11, 12, 13}, {}, false},
        {"falling counts without the rising", {28, 29}, {}, {}, {27, 28, 29}, false},
        {"edge counts", {27, 28, 29}, {27}, {27, 28, 29}, {}, false},
        {"base passes need no routine", {2, 3, 4, 5, 6, 7, 9, 18, 20}, {}, {2, 3, 4, 5, 6, 7, 9, 18, 20}, {}, false},
        {"spread outside the all-cycles run", {30}, {}, {}, {30}, false},
        {"spread in the all-cycles run", {30}, {}, {30}, {}, true},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        ASSERT_TRUE(b.Run(c.ids, c.allCycles));
        EXPECT_EQ(b.engine.calls(), c.calls);
        for (int k : c.done)
            EXPECT_TRUE(b.done(k)) << k;
        for (int k : c.notDone)
            EXPECT_FALSE(b.done(k)) << k;
    }
}

TEST(SdkMeasureTable, TheDutyRoutineComputesOncePerChannel)
{
    Bench b;
    b.engine.Reset(false);
    for (int c = 0; c < 2; ++c)
        for (int id : {10, 11, 12, 13})
            b.engine.AddType(c, id, true, false);
    b.engine.SetRange(-1, 0, kPoints);
    ASSERT_TRUE(b.engine.StartCal(b.source, 1, false, nullptr));
    EXPECT_EQ(b.engine.dutyRuns(), 2);
    // A call is recorded as the slot plus 100 times the channel, so slot 10 on channel 1 reads
    // 110. Four slots asked on each channel still give one call each.
    EXPECT_EQ(b.engine.calls(), (std::vector<int32_t>{10, 110}));
    EXPECT_NEAR(b.raw(10), 50.0, 0.5);
}

// Slot 25 needs the period in slot 1, an edge in slot 14 or 15, and a second channel. The delay in
// slot 21 is worked out when it was not asked for.
TEST(SdkMeasureTable, PhaseNeedsThePeriodAnEdgeAndAReferenceAndTakesThisRunsDelay)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> ids;
        int channels;
        bool valid;
    };
    for (const Case &c : {Case{"without the period", {14, 25}, 2, false},
                          Case{"without an edge", {1, 25}, 2, false},
                          Case{"without a reference", {1, 14, 25}, 1, false},
                          Case{"period and rise", {1, 14, 25}, 2, true},
                          Case{"period and fall", {1, 15, 25}, 2, true}}) {
        SCOPED_TRACE(c.name);
        Bench b(c.channels);
        ASSERT_TRUE(b.Run(c.ids));
        EXPECT_EQ(b.done(25), c.valid);
    }
    // One bench asks for the delay and the other leaves it to the phase; both must give the
    // identical value.
    Bench asked, computed;
    ASSERT_TRUE(asked.Run({1, 14, 21, 25}));
    ASSERT_TRUE(computed.Run({1, 14, 25}));
    ASSERT_TRUE(asked.done(25) && computed.done(25));
    EXPECT_EQ(computed.raw(25), asked.raw(25));
    // The phases are -70 and -107 degrees, hence 37. One degree is about 2.8 samples at this rate.
    EXPECT_NEAR(asked.raw(25), 37.0, 1.0);
    // A later run without its delay does not reuse the earlier run's value.
    computed.x[1] = Codes(Signal(Waveform::Square, 0.8, 100e3, -70 - 90, 100e-9, 0.1));
    // The assignment gave the vector a new buffer, so the source must be pointed at it. A delay
    // left over from the first run would give 37 instead of 90.
    computed.source.channel[1].samples = computed.x[1].data();
    ASSERT_TRUE(computed.Run({1, 14, 25}));
    EXPECT_NEAR(computed.raw(25), 90.0, 1.0);
}

TEST(SdkMeasureTable, SixteenAndThirtyTwoBitRunsWalkTheSameEntriesAndAgree)
{
    // Slot 30 is left out because it is filled only in an all-cycles run.
    const std::initializer_list<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                            16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    Bench narrow(2, false), wide(2, true);
    ASSERT_TRUE(narrow.Run(all));
    ASSERT_TRUE(wide.Run(all));
    EXPECT_EQ(narrow.engine.calls(), wide.engine.calls());
    // Two empty call lists would also be equal, so this makes sure that routines ran.
    EXPECT_FALSE(narrow.engine.calls().empty());
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(narrow.done(k), wide.done(k));
        double a = 0, b = 0;
        if (narrow.engine.GetResult(0, k, 0, &a)) {
            ASSERT_TRUE(wide.engine.GetResult(0, k, 0, &b));
            // The tolerance is relative for large values and absolute below 1.
            EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, std::fabs(a)));
        }
    }
}

TEST(SdkMeasureTable, ACancelByteEndsTheRun)
{
    Bench b;
    // The byte is already set when the run starts, so no routine may be called. Slots 2 and 9 are
    // checked because the base passes would otherwise fill them unasked.
    const uint8_t stop = 1;
    EXPECT_FALSE(b.Run({0, 1, 8}, false, &stop));
    EXPECT_TRUE(b.engine.calls().empty());
    for (int k : {0, 2, 9})
        EXPECT_FALSE(b.done(k));
}

TEST(SdkMeasureTable, RangesShorterThanAStepLeaveRmsAndDutyInvalid)
{
    for (int step : {1, 3}) {
        SCOPED_TRACE(step);
        Bench b;
        b.engine.Reset(false);
        for (int id : {8, 10})
            b.engine.AddType(0, id, true, false);
        // The common range goes in first and the single slots are narrowed afterwards; the other
        // slots keep the whole record.
        b.engine.SetRange(-1, 0, kPoints);
        // The level passes see the whole record; the RMS and duty slots an empty or partial step.
        b.engine.channel(0).items[8].start = b.engine.channel(0).items[8].end = 100;
        // The size is unchanged, so the vector keeps its buffer and the source pointer stays
        // valid.
        b.x[0].assign(size_t(kPoints), 7);   // flat: no cycle, so the duty takes its own range
        b.engine.channel(0).items[10].start = 100;
        // With step 1 the range is 100 to 100, which is empty; with step 3 it is 100 to 102, two
        // samples and less than a step.
        b.engine.channel(0).items[10].end = 100 + step - 1;
        ASSERT_TRUE(b.engine.StartCal(b.source, step, false, nullptr));
        EXPECT_FALSE(b.done(8));
        EXPECT_FALSE(b.done(10));
        // Slot 9 was not asked for; the base pass fills it from the full range.
        EXPECT_TRUE(b.done(9));
    }
}

TEST(SdkMeasureTable, WindowedStatisticsEqualNumpysOverTheLastHundred)
{
    Bench b(1);
    // Reset happens once, before the loop, so that the statistics build up over the 150 runs.
    b.engine.Reset(true);
    b.engine.AddType(0, 9, true, true);
    // The range matches the 200 samples written in each run.
    b.engine.SetRange(-1, 0, 200);
    QStringList means;
    std::vector<double> seen;
    uint32_t seed = 12345;
    for (int run = 0; run < 150; ++run) {
        // Unsigned arithmetic wraps by definition, so the sequence of codes is the same on every
        // platform.
        seed = seed * 1103515245u + 12345u;
        const int16_t code = int16_t(int(seed >> 16) % 2000 - 1000);
        // A constant record makes slot 9 equal to code / 1000, which is what numpy is given.
        // Shrinking to 200 keeps the buffer, so the pointer holds.
        b.x[0].assign(200, code);
        ASSERT_TRUE(b.engine.StartCal(b.source, 1, false, nullptr));
        means << QString::number(code);
    }
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c", "import sys, numpy as np; v = np.array([float(a) for a in sys.argv[1].split()])[-100:] / 1000;"
               " print(repr(v.mean()), repr(v.std()))",
         means.join(' ')});
    ASSERT_TRUE(run.ok()) << run;
    ASSERT_EQ(run.out.split(' ').size(), 2) << run.out.constData();
    const double mean = run.out.split(' ')[0].toDouble(), deviation = run.out.split(' ')[1].trimmed().toDouble();
    double v = 0;
    // Selector 3 returns the mean, 4 the deviation and 7 the number of runs counted.
    ASSERT_TRUE(b.engine.GetResult(0, 9, 3, &v));
    EXPECT_NEAR(v, mean, 1e-9);
    // The full id 2509 reaches the same slot as 9. The deviation divides by the count, as numpy's
    // does by default.
    ASSERT_TRUE(b.engine.GetResult(0, 2509, 4, &v));
    EXPECT_NEAR(v, deviation, 1e-6);
    ASSERT_TRUE(b.engine.GetResult(0, 9, 7, &v));
    // The window holds 100 values, so the first 50 of the 150 runs have dropped out.
    EXPECT_EQ(v, 100);
}

} // namespace
