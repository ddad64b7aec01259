// The pass's sample record from acquisitions packed in the instrument's layouts: the plain path
// copies the screen's codes (one sample beyond each edge), the interpolated path keeps the
// views' sin(x)/x points of the screen.
#include "common/scope/wave/WaveBase.h"
#include "libs/scopecalc/tests/MeasurementAccess.h"
#include "libs/scopecalc/tests/SignalCases.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using A = JxMeasurementTest;

// Each test takes a SignalCase from the list the suite loads once, puts its wave into a new
// JxMeasurement, and calls WaveBase2DSDATA with screen settings. It then reads the resulting
// DSDATA through the access class and compares it with the case's stored samples or with points
// taken straight from the channel's view. The expected index ranges are worked out in the tests
// from the record's centre, the time per division and the sample period. The cases are shared
// between tests, so one that needs a changed wave must work on a copy.
constexpr int64_t kPeriod = 10000; // ps at 100 MS/s

class Conversion : public ::testing::Test
{
protected:
    // Loaded once for the suite rather than per test. Layout and the loops below hold references
    // into this vector, so it must not grow or be replaced while tests run.
    static void SetUpTestSuite() { cases = new std::vector<SignalCase>(LoadSignalCases()); }
    static void TearDownTestSuite() { delete cases; }

    // Returns the first case with this code whose name starts with "layout"; the prefix keeps out
    // special cases such as "36 channels" that may share a code. ADD_FAILURE doesn't leave the
    // function, so a reference must still be returned, and front() needs a list that isn't empty.
    const SignalCase &Layout(int code) const
    {
        for (const SignalCase &c : *cases)
            if (c.code == code && c.name.startsWith("layout"))
                return c;
        ADD_FAILURE() << "no layout " << code;
        return cases->front();
    }
    // Prepares the wave and the sin(x)/x switch but converts nothing. The test calls
    // WaveBase2DSDATA itself, after which A::Ds has a record to look at.
    std::unique_ptr<JxMeasurement> Engine(const SignalCase &c, bool sinx)
    {
        auto m = A::Make();
        A::Wave(*m) = c.wave;
        A::SinxOn(*m) = sinx;
        return m;
    }

    static std::vector<SignalCase> *cases;
};
std::vector<SignalCase> *Conversion::cases = nullptr;

// The sin(x)/x points of the screen as the channel's own view interpolates them.
std::vector<int32_t> ViewPoints(const WAVE_DATA &w, int channel, int first, int count, int maxCode)
{
    std::unique_ptr<WaveBase> view(w.CreateWave(channel));
    view->Interpolate(*view, first, count);
    std::vector<int32_t> out;
    // At most 400 points come out, which is the 400 in the expected interpFactor.
    for (int p = 200; p < 600; ++p) {
        // The division truncates toward zero, so an interpolated value of -999 to -1 becomes code
        // 0 and is kept, while -1000 becomes -1 and is dropped.
        const int v = view->GetInterpolated(p) / 1000;
        // Points outside the code range are left out, not clamped, so the result can be shorter
        // than 400. The tests therefore compare against points.size() and not a fixed count.
        if (v >= 0 && v < maxCode)
            out.push_back(v);
    }
    return out;
}

TEST_F(Conversion, OneHundredSamplesOnScreenInterpolateAndOneHundredAndOneDoNot)
{
    const SignalCase &c = Layout(50);
    const int64_t half = c.wave.recordLength / 2;
    struct Row
    {
        int64_t timePerDiv;
        bool sinx;
        bool interpolated;
    };
    // Ten divisions of 100000 ps are 1000000 ps, or 100 samples of 10000 ps; 101000 ps per
    // division gives 101. The first two rows thus sit on either side of the limit, and the last
    // two show that a short screen stays plain when the switch is off.
    for (const Row row : {Row{100000, true, true}, Row{101000, true, false}, Row{100000, false, false},
                          Row{20000, false, false}}) {
        SCOPED_TRACE(row.timePerDiv);
        auto m = Engine(c, row.sinx);
        m->WaveBase2DSDATA(ScreenSettings(row.timePerDiv));
        const DSDATA &d = *A::Ds(*m);
        EXPECT_EQ(d.flags, row.interpolated ? DSDATA::kInterpolated : 0u);
        // The factor is an integer division over the gaps between the samples: 100 samples have 99
        // gaps, and 400 / 99 gives 4.
        if (row.interpolated) {
            // Screen 1150 .. 1250, one beyond each edge: k = 100, from 100 samples before.
            EXPECT_EQ(d.interpFactor, 400 / 99);
            const std::vector<int32_t> points = ViewPoints(c.wave, 0, 1049, 100, 255);
            // The stored count is one less than the number of points, yet the loop below also
            // compares that last point, so the sample array must hold it.
            ASSERT_EQ(A::PointCounts(*m)[0], int64_t(points.size()) - 1);
            EXPECT_EQ(A::DefaultEnd(*m), int64_t(points.size()) - 1);
            for (size_t i = 0; i < points.size(); ++i)
                ASSERT_EQ(d.samples[0][i], points[i]) << i;
        } else {
            EXPECT_EQ(d.interpFactor, 0);
            const int64_t edge = 5 * row.timePerDiv / kPeriod; // whole samples from the centre
            // The left edge rounds up and the right edge rounds down, each then moving one sample
            // outwards. At 100000 ps this gives half - 51 to half + 51, 103 samples; at 101000 ps
            // the half screen is 50.5 samples, giving half - 52 to half + 51, 104 samples.
            const int64_t first = half - (5 * row.timePerDiv + kPeriod - 1) / kPeriod - 1;
            const int64_t last = half + edge + 1;
            ASSERT_EQ(A::PointCounts(*m)[0], last - first + 1);
            EXPECT_EQ(A::DefaultStart(*m), 0);
            // The default end equals the point count, so it lies one past the last sample.
            EXPECT_EQ(A::DefaultEnd(*m), last - first + 1);
            for (int64_t i = 0; i <= last - first; ++i)
                ASSERT_EQ(d.samples[0][i], c.samples[0][size_t(first + i)]) << i;
        }
    }
}

TEST_F(Conversion, ScreensAtTheRecordsStartAndEndStayInsideIt)
{
    const SignalCase &c = Layout(53);
    const int64_t n = c.wave.recordLength;
    const int64_t half = n / 2;
    struct Row
    {
        const char *where;
        int64_t horzPos;
        int64_t first, last;
    };
    // The screen is 100 samples wide; at the start it shows -50 .. 50, at the end n - 50 .. n + 50.
    for (const Row row : {Row{"start", half * kPeriod, 0, 51}, Row{"end", -half * kPeriod, n - 51, n - 1}}) {
        SCOPED_TRACE(row.where);
        auto m = Engine(c, false);
        m->WaveBase2DSDATA(ScreenSettings(100000, row.horzPos));
        const DSDATA &d = *A::Ds(*m);
        ASSERT_EQ(A::PointCounts(*m)[0], row.last - row.first + 1);
        for (int64_t i = 0; i <= row.last - row.first; ++i)
            ASSERT_EQ(d.samples[0][i], c.samples[0][size_t(row.first + i)]) << i;
    }
}

TEST_F(Conversion, AShortScreenStillInterpolatesFiftySamplesFromTheRecordsStart)
{
    const SignalCase &c = Layout(68);
    const int64_t half = c.wave.recordLength / 2;
    struct Row
    {
        const char *where;
        int64_t horzPos;
        int first; // the interpolator's first sample
    };
    // 20 samples on screen: k = 50; at the centre s = first - 50, at the start there is nothing before.
    for (const Row row : {Row{"centre", 0, int(half - 10 - 1 - 50)}, Row{"start", half * kPeriod, 0}}) {
        SCOPED_TRACE(row.where);
        auto m = Engine(c, true);
        m->WaveBase2DSDATA(ScreenSettings(20000, row.horzPos));
        const DSDATA &d = *A::Ds(*m);
        ASSERT_EQ(d.flags, DSDATA::kInterpolated);
        // Fifty samples have 49 gaps, and 400 / 49 gives 8.
        EXPECT_EQ(d.interpFactor, 400 / 49);
        EXPECT_EQ(A::AdcBits(*m), 16);
        const std::vector<int32_t> points = ViewPoints(c.wave, 0, row.first, 50, 65535);
        ASSERT_EQ(A::PointCounts(*m)[0], int64_t(points.size()) - 1);
        for (size_t i = 0; i < points.size(); ++i)
            ASSERT_EQ(d.samples[0][i], points[i]) << i;
    }
}

TEST_F(Conversion, EveryLayoutGivesItsSampleWidthAndItsOwnCodesWithItsCalibration)
{
    for (const SignalCase &c : *cases) {
        if (!c.name.startsWith("layout"))
            continue;
        SCOPED_TRACE(c.name.toStdString());
        auto m = Engine(c, false);
        CtrlPanelParam p = ScreenSettings(1000000); // 1000 samples on screen
        // Set on channel 1 alone, so the unit code check below also shows that the probe type
        // isn't spread to the other channels.
        p.iProbeType[1] = 1;
        m->WaveBase2DSDATA(p);
        const DSDATA &d = *A::Ds(*m);
        EXPECT_EQ(A::AdcBits(*m), c.width);
        // States the width by layout code independently of the case's own width field, so a wrong
        // width in the loaded data can't agree with itself.
        EXPECT_EQ(A::AdcBits(*m), (c.code <= 52 || (c.code >= 56 && c.code <= 67)) ? 8 : 16);
        const int channels = int(c.samples.size());
        ASSERT_EQ(A::PointCounts(*m).size(), channels);
        for (int ch = 0; ch < channels; ++ch) {
            const WaveScaleRecord &cal = c.wave.scaleRecords[ch];
            EXPECT_EQ(d.centre[ch], cal.zeroCode);
            EXPECT_EQ(d.offset[ch], cal.offset);
            EXPECT_EQ(d.scale[ch], cal.voltsPerCode);
            EXPECT_EQ(d.probe[ch], cal.probeFactor);
            EXPECT_EQ(d.unitCode[ch], ch == 1 ? 1 : 0);
            const int64_t first = c.wave.recordLength / 2 - 500 - 1;
            // 500 samples on either side of the centre, the centre itself and one beyond each edge
            // make 1003.
            ASSERT_EQ(A::PointCounts(*m)[ch], 1003);
            for (int64_t i = 0; i < 1003; ++i)
                ASSERT_EQ(d.samples[ch][i], c.samples[size_t(ch)][size_t(first + i)]) << ch << " " << i;
        }
    }
}

TEST_F(Conversion, ChannelThirtyTwoSharesChannelZerosMaskBitButNotItsSamples)
{
    const SignalCase *c = nullptr;
    // The 36 channels matter because the mask has one bit per channel modulo 32: channel 32 falls
    // on bit 0, channel 5 on bit 5.
    for (const SignalCase &s : *cases)
        if (s.name == "36 channels")
            c = &s;
    ASSERT_TRUE(c);
    auto m = Engine(*c, false);
    CtrlPanelParam p = ScreenSettings(100000);
    p.i64ChannelWord[0] = CtrlPanelParam::kChannelOff;
    // The extra low bits check that the off flag is tested as a bit and not by comparing the whole
    // word.
    p.i64ChannelWord[5] = CtrlPanelParam::kChannelOff | 0x3;
    m->WaveBase2DSDATA(p);
    const DSDATA &d = *A::Ds(*m);
    ASSERT_EQ(A::PointCounts(*m).size(), 36);
    EXPECT_EQ(A::PointCounts(*m)[0], 0);
    EXPECT_EQ(A::PointCounts(*m)[5], 0);
    EXPECT_TRUE(d.channelMask & 1u);   // channel 32's bit
    EXPECT_FALSE(d.channelMask & 32u); // channel 5 is off and no channel 37 exists
    EXPECT_EQ(d.Channel(0), nullptr);
    EXPECT_EQ(d.Channel(5), nullptr);
    ASSERT_NE(d.Channel(32), nullptr);
    // With 100 samples on screen the first one copied is 50 + 1 before the centre.
    EXPECT_EQ(d.Channel(32)[0], c->samples[32][c->wave.recordLength / 2 - 51]);
    EXPECT_EQ(d.Channel(256), nullptr);
    EXPECT_EQ(d.Channel(-1), nullptr);
}

TEST_F(Conversion, ARateWithoutAWholePicosecondPeriodTakesThePlainPath)
{
    // A period is 10^12 ps divided by the rate: zero has no quotient, and 2 * 10^12 gives half a
    // picosecond, which is 0 as a whole number.
    for (int64_t rate : {int64_t(0), int64_t(2000000000000)}) {
        SCOPED_TRACE(rate);
        // A copy, since the rate is changed and the shared case must keep its own.
        SignalCase c = Layout(50);
        c.wave.analogSampleRate = rate;
        auto m = Engine(c, true);
        m->WaveBase2DSDATA(ScreenSettings(100000));
        const DSDATA &d = *A::Ds(*m);
        EXPECT_EQ(d.flags, 0u);
        // The channel keeps its entry in the counts, with zero points, instead of vanishing from
        // the list.
        ASSERT_EQ(A::PointCounts(*m).size(), 1);
        // Without a period the channel's view holds no samples: nothing to convert, nothing read.
        EXPECT_EQ(A::PointCounts(*m)[0], 0);
        EXPECT_EQ(A::DefaultEnd(*m), 0);
    }
}

TEST_F(Conversion, AnAcquisitionWithoutChannelsGivesAnEmptyRecord)
{
    auto m = A::Make();
    // An arbitrary mark, which must reach the engine even though there are no samples to convert.
    A::Wave(*m).i64Item31 = 42;
    m->WaveBase2DSDATA(ScreenSettings(100000));
    ASSERT_NE(A::Ds(*m), nullptr);
    EXPECT_EQ(A::Ds(*m)->channelMask, 0u);
    EXPECT_TRUE(A::PointCounts(*m).isEmpty());
    EXPECT_EQ(A::Ds(*m)->Channel(0), nullptr);
    EXPECT_EQ(A::AcqMark(*m), 42);
}

} // namespace
