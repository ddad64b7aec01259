// The frame header's sizes, the trailer of a record the host holds, and the statistics registers,
// on the back end without an instrument (the refinement on the samples needs one: see the
// simulated scope's signal tests).
#include "libs/scopehw/core/ZD5T_HW.h"

#include "common/scope/wave/FrameHeaderFields.h"
#include "common/scope/wave/WaveRecords.h"
#include "sim/scope/SignalModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace scopehw {

// Gives the tests the register image that the back end keeps for itself. The class name and
// namespace have to match what ZD5T_HW grants access to. The reference is to the live image, so
// bits set through it are what the next header parse sees, without an instrument having been
// programmed.
class ZD5T_HWTest
{
public:
    static RegisterImage &sent(ZD5T_HW &hw) { return hw.sent_; }
};

} // namespace scopehw

namespace {

using scopehw::HardwareStatistics;
using scopehw::ZD5T_HW;
using scopehw::ZD5T_HWTest;

// Builds a record with one buffer, for device 0; a test for another stack position appends its
// own. Buffers and sizes are parallel lists and must grow together.
WAVE_DATA record(int64_t bytes)
{
    WAVE_DATA w;
    w.channelsPerDevice = 4;
    w.buffers = {MakeWaveBuffer(bytes)};
    w.bufferSizes = {bytes};
    return w;
}

TEST(FrameHeader, SamplesPerChannelFollowDepthChannelsAndResolution)
{
    // The 8192 bytes are shared by the enabled channels, and a resolution of 1 or the logic
    // channels halve the result again: mask 0xF gives 2048. The length is then halved from 10,000
    // until it fits: 5000 for 8192 samples, 2500 for 4096, 1250 for 2048. With no channel on, both
    // are 0 and nothing is divided by zero.
    struct Case
    {
        uint32_t mask;
        int resolution;
        bool logic;
        int64_t samples;
        int64_t length;   // the applied 10,000 halved until it fits
    };
    const Case cases[] = {{0x1, 0, false, 8192, 5000}, {0x3, 0, false, 4096, 2500}, {0x1, 1, false, 4096, 2500},
                          {0x1, 0, true, 4096, 2500},  {0xF, 0, false, 2048, 1250}, {0x0, 0, false, 0, 0}};
    for (const Case &c : cases) {
        ZD5T_HW hw(nullptr, 0, QString());
        scopehw::RegisterImage &img = ZD5T_HWTest::sent(hw);
        img.setBits(0, 28, 4, c.mask);
        // The same in each case, so that mask, resolution and logic alone make the difference.
        img.setBits(0, 16, 5, 16);
        img.setBits(0, 21, 3, uint32_t(c.resolution));
        img.setBit(0, 13, c.logic);
        WAVE_DATA w = record(8192);
        hw.ParseFrameHeader(&w, 0, false);
        EXPECT_EQ(w.i64Item4, c.samples) << c.mask << " " << c.resolution << " " << c.logic;
        EXPECT_EQ(w.recordLength, c.length) << c.mask << " " << c.resolution << " " << c.logic;
    }
}

TEST(FrameHeader, TheMasterCarriesTheTriggerSettings)
{
    ZD5T_HW hw(nullptr, 0, QString());
    scopehw::RegisterImage &img = ZD5T_HWTest::sent(hw);
    img.setBits(0, 28, 4, 1);
    img.setBits(0, 16, 5, 16);
    // Four fields of three bits, one per slot, starting at bits 0, 3, 6 and 9. The values 2, 4, 1
    // and 3 differ from each other and from the slot numbers, so slots read in the wrong order are
    // noticed.
    img.setU32(scopehw::reg::TriggerMode, 2u | 4u << 3 | 1u << 6 | 3u << 9);
    for (int slot = 0; slot < 4; ++slot)
        img.setU16(scopehw::reg::LevelCodes + 2 * size_t(slot), uint16_t(0x7000 + slot));
    int64_t scale = 200000;
    // The time scale comes in as a parameter and not through the register image, and has to be set
    // before the header is parsed.
    hw.SetParam(1002, &scale);
    WAVE_DATA w = record(8192);
    hw.ParseFrameHeader(&w, 0, false);
    EXPECT_EQ(frame_header::TimeScale(w), 200000);
    const uint8_t sources[4] = {2, 4, 1, 3};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(frame_header::TriggerSource(w, slot), sources[slot]);
        EXPECT_EQ(frame_header::TriggerLevelCode(w, slot), 0x7000 + slot);
    }
    // Without a binding the trigger point is the hardware's: half the block, less the latency.
    EXPECT_EQ(frame_header::TriggerIndex(w, 0), 8192 / 2 - 20);
    // The trigger index of 4076 less half the record length of 5000 gives 1576.
    EXPECT_EQ(frame_header::TriggerOffset(w, 0), 8192 / 2 - 20 - 5000 / 2);
}

TEST(FrameHeader, AHostRecordsTrailerIsTakenOffAtTheStackPosition)
{
    // A missing marker and a short buffer both fail, but differently: without the marker the 16
    // bytes are still taken off (4096 becomes 4080), while a 12-byte buffer cannot hold a trailer
    // and keeps its size.
    struct Case
    {
        const char *what;
        int64_t bytes;
        bool marker;
        bool result;
        int64_t left;
    };
    const Case cases[] = {{"marker", 4096, true, true, 4080},
                          {"no marker: the header stays", 4096, false, false, 4080},
                          {"shorter than a trailer", 12, true, false, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZD5T_HW hw(nullptr, 0, QString());
        // Position 1 makes the instrument responsible for the second buffer, which is appended
        // below.
        hw.setStackPosition(1);
        ZD5T_HWTest::sent(hw).setBits(0, 28, 4, 1);
        ZD5T_HWTest::sent(hw).setBits(0, 16, 5, 16);
        WAVE_DATA w = record(8192);
        w.buffers.append(MakeWaveBuffer(c.bytes));
        w.bufferSizes.append(c.bytes);
        // A value the parse would not produce, so that an untouched header can be told from a
        // rewritten one.
        w.recordLength = 77;
        // The marker occupies the last four bytes of the buffer. The size check keeps the copy
        // inside it; at 12 bytes the marker fits although a whole trailer does not.
        if (c.marker && c.bytes >= 4) {
            const uint32_t marker = 0x55AA00FFu;
            std::memcpy(w.buffers[1]->data() + c.bytes - 4, &marker, 4);
        }
        // The record goes in as a pointer to const void, yet the call changes it: sizes and header
        // are updated in place.
        const void *arg = &w;
        EXPECT_EQ(hw.SetParam(0x62177040, arg), c.result);
        EXPECT_EQ(w.bufferSizes[0], 8192);   // device 0's entry is not this instrument's
        EXPECT_EQ(w.bufferSizes[1], c.left);
        EXPECT_EQ(w.recordLength, c.result ? 5000 : 77);
    }
}

// Packs the counters into the eight words as they lie in the registers: squares at byte 0, sum at
// 8, sample count at 16, time at 20, periods at 24, and the two 16-bit extremes at 28 and 30.
// Going through a byte array lets the 8-byte and 2-byte fields span or share words.
void putStatistics(uint32_t regs[8], uint64_t squares, int64_t sum, int32_t n, int32_t time, int32_t periods,
                   uint16_t hi, uint16_t lo)
{
    uint8_t b[32] = {};
    std::memcpy(b, &squares, 8);
    std::memcpy(b + 8, &sum, 8);
    std::memcpy(b + 16, &n, 4);
    std::memcpy(b + 20, &time, 4);
    std::memcpy(b + 24, &periods, 4);
    std::memcpy(b + 28, &hi, 2);
    std::memcpy(b + 30, &lo, 2);
    std::memcpy(regs, b, 32);
}

TEST(FrameHeader, StatisticsWithoutSamplesKeepTheirFrequency)
{
    ZD5T_HW hw(nullptr, 0, QString());
    uint32_t regs[8];
    putStatistics(regs, 0, 0, 0, 4000, 4, 0, 0);
    HardwareStatistics r;
    r.channel = 0;
    // Starts from non-zero values, so that the zeros expected below must have been written by the
    // call.
    r.mean = r.rms = r.acRms = 7;
    hw.ComputeHardwareStatistics(regs, r);
    EXPECT_EQ(r.levelsValid, 0);
    EXPECT_EQ(r.mean, 0);
    EXPECT_EQ(r.rms, 0);
    EXPECT_EQ(r.acRms, 0);
    EXPECT_EQ(r.frequencyValid, 1);
    // Time 4000 over 4 periods is 1000 units a period. At 1 MHz that is a microsecond, so one unit
    // is a nanosecond.
    EXPECT_DOUBLE_EQ(r.frequency, 1e6);
    // No periods: no frequency.
    putStatistics(regs, 0, 0, 0, 4000, 0, 0, 0);
    // r still carries the valid flag of the first call, so this also shows that the flag is
    // cleared again.
    hw.ComputeHardwareStatistics(regs, r);
    EXPECT_EQ(r.frequencyValid, 0);
}

} // namespace
