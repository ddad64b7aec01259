// Index, time and pixel conversions of the views at the edges the screen reaches.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/CalWaves.h"
#include "common/scope/wave/LogicWaves.h"
#include "common/scope/wave/RollWaves.h"
#include "common/scope/wave/tests/WaveFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Code 50, one channel per device, 3000 samples at 100 MS/s (10,000 ps a sample), time 0 at
// sample 1500; a screen of 10 x 1 µs.
WAVE_DATA analogRecord(int devices = 1, int64_t fineOffset = 0)
{
    WAVE_DATA w;
    w.analogSampleRate = 100000000;
    w.recordLength = 3000;
    w.trigFineOffset = fineOffset;
    for (int d = 0; d < devices; ++d) {
        // One code and one buffer per device, so that channel d lies on device d.
        w.analogCodes.append(50);
        AddDeviceBuffer(w, QByteArray(3000, '\x10'));
    }
    return w;
}

CtrlPanelParam screen(int64_t timePerDiv = 1000000)
{
    CtrlPanelParam p;
    // In picoseconds: 1,000,000 is 1 µs, so ten divisions span 10 µs, or 1000 samples of 10,000
    // ps.
    p.i64TimeDiv = timePerDiv;
    p.i64HorzPos = 0;
    return p;
}

TEST(AnalogConversions, TimesAndPixelsOfTheRecord)
{
    const WAVE_DATA w = analogRecord();
    std::unique_ptr<WaveBase> v(w.CreateWave(0));
    const CtrlPanelParam p = screen();
    struct Case { const char *what; double got, want; };
    // The left edge is 5 µs before time 0, so 5,000,000 / 10,000 = 500 samples before index 1500,
    // which is 1000. At a width of 1000 one pixel is one sample, so pixel 500 is index 1500. Index
    // 1600 is 100 samples after time 0, or 1,000,000 ps.
    const Case cases[] = {
        {"time 0", v->TimeToIndex(0), 1500.0},
        {"before the record", v->TimeToIndex(-1000000000), 0.0},
        {"after the record", v->TimeToIndex(1000000000), 2999.0},
        {"index to time", v->IndexToTime(1600), 1000000.0},
        {"left edge", v->PixelToIndex(p, 0, 0, 1000), 1000.0},
        {"screen centre", v->PixelToIndex(p, 500, 0, 1000), 1500.0},
        {"width 1, x 0: left edge", v->PixelToIndex(p, 0, 0, 1), 1000.0},
        {"width 1, any other x: right edge", v->PixelToIndex(p, 7, 0, 1), 2000.0},
        {"index at the centre", v->IndexToPixel(p, 1500, 0, 1000), 500.0},
        {"index at the left edge", v->IndexToPixel(p, 1000, 0, 1000), 0.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
}

TEST(AnalogConversions, FineTriggerOffsetOnDeviceZeroOnly)
{
    const CtrlPanelParam p = screen();
    {
        // Positive: times move by it, the screen by it less one sample period.
        const WAVE_DATA w = analogRecord(2, 2500);
        // With one channel per device, channel 1 is on the second device, which the offset must
        // not move.
        std::unique_ptr<WaveBase> first(w.CreateWave(0)), second(w.CreateWave(1));
        EXPECT_DOUBLE_EQ(first->IndexToTime(1500), 2500.0);
        // The screen moves by 2500 - 10,000 = -7500 ps, which is -0.75 of a sample.
        EXPECT_DOUBLE_EQ(first->PixelToIndex(p, 0, 0, 1000), 1000.0 - 0.75);
        EXPECT_DOUBLE_EQ(second->IndexToTime(1500), 0.0);
        EXPECT_DOUBLE_EQ(second->PixelToIndex(p, 0, 0, 1000), 1000.0);
    }
    {
        // Negative: times still move, the screen does not.
        const WAVE_DATA w = analogRecord(1, -2500);
        // Here the period is not subtracted: the offset shows in the time of index 1500 but leaves
        // the left edge at 1000.
        std::unique_ptr<WaveBase> v(w.CreateWave(0));
        EXPECT_DOUBLE_EQ(v->IndexToTime(1500), -2500.0);
        EXPECT_DOUBLE_EQ(v->PixelToIndex(p, 0, 0, 1000), 1000.0);
    }
}

TEST(AnalogConversions, DegenerateRecordsGiveEmptyViews)
{
    const CtrlPanelParam p = screen();
    {
        // A device that delivered nothing: any index that is not negative clamps to -1.
        WAVE_DATA w = analogRecord();
        // The buffer keeps its 3000 bytes; the stated size alone makes the view empty.
        w.bufferSizes[0] = 0;
        std::unique_ptr<WaveBase> v(w.CreateWave(0));
        EXPECT_EQ(v->GetLength(), 0);
        EXPECT_DOUBLE_EQ(v->TimeToIndex(0), -1.0);
        EXPECT_DOUBLE_EQ(v->PixelToIndex(p, 500, 0, 1000), -1.0);
        // A time far before the record gives a negative index, which becomes 0 and not the -1 of
        // the empty record's last index.
        EXPECT_DOUBLE_EQ(v->TimeToIndex(-1000000000), 0.0);
    }
    {
        WAVE_DATA w = analogRecord();
        // Without a rate there is no sample period to divide by, so the view is empty and the
        // conversions answer 0 instead of -1.
        w.analogSampleRate = 0;
        std::unique_ptr<WaveBase> v(w.CreateWave(0));
        EXPECT_EQ(v->GetLength(), 0);
        EXPECT_DOUBLE_EQ(v->TimeToIndex(0), 0.0);
        EXPECT_DOUBLE_EQ(v->PixelToIndex(p, 500, 0, 1000), 0.0);
    }
    {
        WAVE_DATA w = analogRecord();
        // With no channels per device a channel cannot be assigned to one; the factory must still
        // give a view, and its samples read 0.
        w.channelsPerDevice = 0;
        std::unique_ptr<WaveBase> v(w.CreateWave(0));
        EXPECT_EQ(v->GetLength(), 0);
        EXPECT_EQ(v->GetSample(0), 0);
    }
    {
        const WAVE_DATA w = analogRecord();
        std::unique_ptr<WaveBase> v(w.CreateWave(0));
        // A time of 0 per division and a width of 0 pixels would both be divisors; the expected
        // answer to each is 0.
        EXPECT_DOUBLE_EQ(v->IndexToPixel(screen(0), 1500, 0, 1000), 0.0);
        EXPECT_DOUBLE_EQ(v->PixelToIndex(p, 5, 0, 0), 0.0);
    }
    {
        // A stated length beyond the buffer: the view holds what the buffer holds, and a device
        // offset that points before or past the buffer reads 0.
        WAVE_DATA w = analogRecord();
        w.recordLength = 5000;
        // Sample 5 falls on byte -5 and reads 0, while sample 10 falls on byte 0. The stated 5000
        // samples are cut to the 3000 bytes held.
        w.deviceOffset[0] = -10;
        std::unique_ptr<WaveBase> v(w.CreateWave(0));
        EXPECT_EQ(v->GetLength(), 3000);
        EXPECT_EQ(v->GetSample(5), 0);
        EXPECT_EQ(v->GetSample(10), 0x10);
        w.deviceOffset[0] = 10; // now past its end
        // A new view for the changed offset: sample 2985 falls on byte 2995, still inside the
        // buffer, and sample 2995 on byte 3005, past it. The length does not shrink with the
        // offset.
        std::unique_ptr<WaveBase> later(w.CreateWave(0));
        EXPECT_EQ(later->GetSample(2985), 0x10);
        EXPECT_EQ(later->GetSample(2995), 0);
    }
}

TEST(ViewFactory, CodesChooseTheirViews)
{
    WAVE_DATA w = analogRecord();
    struct Case { int code; bool roll; int length; };
    // The lengths come from the same 3000 bytes: code 1 yields half as many samples as bytes,
    // codes 50 and 84 to 86 one per byte. The codes with length 0 must still give a view, not a
    // null pointer.
    const Case cases[] = {{0, false, 0}, {1, false, 1500}, {50, false, 3000}, {86, false, 3000}, {80, false, 0},
                          {84, false, 3000}, {85, false, 3000}, {50, true, 3000}, {92, true, 0}};
    for (const Case &c : cases) {
        w.analogCodes[0] = c.code;
        w.flags = c.roll ? kWaveRollFlag : 0;
        std::unique_ptr<WaveBase> v(w.CreateWave(0));
        ASSERT_TRUE(v) << c.code;
        EXPECT_EQ(v->GetLength(), c.length) << "code " << c.code << (c.roll ? " roll" : "");
    }
    w.flags = 0;
    // A channel without a code gets an empty view from CreateWave, but a null pointer from
    // CreateCalWave, so callers of the latter have to check.
    w.analogCodes.clear();
    EXPECT_EQ(std::unique_ptr<WaveBase>(w.CreateWave(0))->GetLength(), 0);
    EXPECT_EQ(w.CreateCalWave(0, 50), nullptr);
}

TEST(FftConversions, PointsOfAnFftItem)
{
    WAVE_DATA w = analogRecord();
    // Half the rate over 1000 points gives 10,000,000 / 2 / 1000 = 5000 Hz a point, the step
    // behind the numbers below.
    w.analogSampleRate = 10000000;
    FFTWave v(&w, 0);
    WAVE_CAL_DATA result;
    for (int i = 0; i < 1000; ++i)
        result.values.append(i);
    EXPECT_DOUBLE_EQ(v.TimeToIndex(20000), 0.0); // no result yet
    v.AddResult(result);
    CtrlPanelParam p = screen();
    CtrlPanelSubItem item;
    item.i64StartFreq = 0;
    item.i64EndFreq = 500000000; // mHz: 5,000,000 mHz a point, 100 points
    p.listFftItem = {item};
    // 500,000,000 mHz at 5,000,000 mHz a point is 100 points, so each takes 10 of the 1000 pixels
    // and point 50 lies at 500.
    EXPECT_DOUBLE_EQ(v.IndexToPixel(p, 50, 0, 1000), (1000 / 100) * 50);
    EXPECT_DOUBLE_EQ(v.PixelToIndex(p, 500, 0, 1000), 50.0);
    // For this view the "time" is a frequency in Hz: 25,000 / 5000 is point 5.
    EXPECT_DOUBLE_EQ(v.TimeToIndex(25000), 5.0);       // 5000 Hz a point
    EXPECT_DOUBLE_EQ(v.TimeToIndex(1000000000), 1000.0); // above the last point: n
    EXPECT_DOUBLE_EQ(v.IndexToTime(3), 15000.0);
    p.listFftItem[0].i64StartFreq = 5000000;
    // The span of 4,000,000 mHz is less than one point of 5,000,000, so there are no points to
    // spread over the width and the pixel is 0.
    p.listFftItem[0].i64EndFreq = 9000000; // inside one point
    EXPECT_DOUBLE_EQ(v.IndexToPixel(p, 1, 0, 1000), 0.0);
    EXPECT_DOUBLE_EQ(v.IndexToPixel(p, 1, 3, 1000), 0.0); // no such item
}

TEST(RollConversions, NewestSampleAtTheRightEdge)
{
    WAVE_DATA w;
    w.flags = kWaveRollFlag;
    w.analogSampleRate = w.digitalSampleRate = 100000000;
    // A position other than 0 shows that it enters the conversion: the newest sample, index 99 of
    // 100, lies at minus this value.
    w.acqHorzPosition = 123456;
    w.analogCodes = {50};
    w.digitalCodes = {56};
    AddDeviceBuffer(w, QByteArray(100, '\x01'));
    std::unique_ptr<WaveBase> analog(w.CreateWave(0));
    EXPECT_EQ(analog->GetLength(), 100);
    EXPECT_DOUBLE_EQ(analog->TimeToIndex(-123456), 99.0);
    // Back to 0, so that the right edge of the screen falls on the newest logic sample.
    w.acqHorzPosition = 0;
    std::unique_ptr<LaWaveBase> logic(w.CreateLaChWave(0)); // 24-bit frames: 33 in 100 bytes
    EXPECT_EQ(logic->GetLength(), 33);
    EXPECT_DOUBLE_EQ(logic->IndexToPixel(screen(), 33, 0, 800), 800.0);
    // Index 33, one past the last, maps to pixel 800, but the way back is limited to the last
    // index, 32.
    EXPECT_DOUBLE_EQ(logic->PixelToIndex(screen(), 800, 0, 800), 32.0);
}

TEST(LogicViews, ChannelsAndCodesWithoutData)
{
    WAVE_DATA w;
    w.analogSampleRate = w.digitalSampleRate = 100000000;
    w.recordLength = 100;
    // More channels than the 32 bits of a sub-sample, so that channel 40 has a code but no bit to
    // read.
    for (int i = 0; i < 41; ++i)
        w.digitalCodes.append(56);
    w.digitalCodes[1] = 80;
    AddDeviceBuffer(w, QByteArray(800, '\xFF'));
    EXPECT_EQ(std::unique_ptr<LaWaveBase>(w.CreateLaChWave(0))->GetLength(), 100);
    EXPECT_EQ(std::unique_ptr<LaWaveBase>(w.CreateLaChWave(1))->GetLength(), 0);  // code 80: no layout
    EXPECT_EQ(std::unique_ptr<LaWaveBase>(w.CreateLaChWave(40))->GetLength(), 0); // past a sub-sample's 32 bits
    // Channel 99 has no code at all and must still give an empty view.
    EXPECT_EQ(std::unique_ptr<LaWaveBase>(w.CreateLaChWave(99))->GetLength(), 0);
    w.digitalSampleRate = 50000000; // half the analog rate: half the samples
    EXPECT_EQ(std::unique_ptr<LaWaveBase>(w.CreateLaChWave(0))->GetLength(), 50);
    w.digitalSampleRate = 0;
    std::unique_ptr<LaWaveBase> none(w.CreateLaChWave(0));
    EXPECT_EQ(none->GetLength(), 0);
    EXPECT_DOUBLE_EQ(none->IndexToTime(5), 0.0);
}

// Views over buffers far shorter than the record read nothing outside them (the sanitizer
// passes run this too).
TEST(ShortBuffers, EveryViewStaysInsideItsBuffer)
{
    for (int bytes : {0, 1, 3, 7}) {
        for (int code : {1, 50, 53, 57, 68, 76, 85, 88}) {
            for (bool roll : {false, true}) {
                WAVE_DATA w;
                w.flags = roll ? kWaveRollFlag : 0;
                w.analogSampleRate = w.digitalSampleRate = 250000000;
                w.recordLength = 64;
                w.analogCodes = {code};
                // Two codes, because the logic view reads channel 1 and the bus both channels.
                w.digitalCodes = {code, code};
                AddDeviceBuffer(w, QByteArray(bytes, '\x7F'));
                std::unique_ptr<WaveBase> a(w.CreateWave(0));
                std::unique_ptr<LaWaveBase> l(w.CreateLaChWave(1));
                std::unique_ptr<LaBusWaveBase> b(w.CreateLaBusWave({0, 1}));
                int64_t sum = 0;
                // Runs from before the first sample to past the record's 64, well beyond what at
                // most 7 bytes can hold.
                for (int i = -4; i < 70; ++i)
                    sum += a->GetSample(i) + a->GetRawSample(i) + l->GetBit(i) + b->GetValue(i);
                // No code here may yield more samples than bytes; max allows a length of 1 for the
                // empty buffer.
                EXPECT_LE(a->GetLength(), std::max(bytes, 1)) << code;
                (void)sum;
            }
        }
    }
}

} // namespace
