// ZD5T_HW's numbered parameters, value lists and register-image build on a demo object (no
// binding), against field values worked out by hand from the register map.
#include "libs/scopehw/core/ZD5T_HW.h"

#include <gtest/gtest.h>

using scopehw::RegisterImage;
using scopehw::ZD5T_HW;
namespace reg = scopehw::reg;

namespace {

// SetParam takes an untyped pointer, so T decides how many bytes lie behind it. It has to be the
// type the id is read as: int32_t for 3003, double for 3004, int64_t for 3005.
template <typename T> bool set(ZD5T_HW &hw, uint32_t id, T v)
{
    return hw.SetParam(id, &v);
}

// Packed records' fields are read by value before a check binds them.
template <typename T> T v(T x)
{
    return x;
}

int64_t get(ZD5T_HW &hw, uint32_t id)
{
    // The start value makes a result that was never written visible. As it is negative, its upper
    // half is all ones, so a getter that filled only 32 bits would also give a wrong number.
    int64_t v = -12345;
    EXPECT_TRUE(hw.GetParam(id, &v)) << id;
    return v;
}

// With a null binding there is no instrument: settings change the live image and can be read back
// from it, while whatever needs the scope fails.
struct Demo
{
    ZD5T_HW hw{nullptr, 0, QString()};
};

} // namespace

TEST(BackEndParams, DefaultImageWords)
{
    RegisterImage img;
    ZD5T_HW::SetDefaultRegisterImage(img);
    struct Word
    {
        size_t at;
        uint32_t value;
    };
    // Offsets are in bytes, so byte 4n is word n of a register write: byte 8 with 0x40004000 is
    // the words[2] that the bring-up test finds in the last write to the scope.
    const Word words[] = {{0, 0xF00E0000u}, {4, 0},          {8, 0x40004000u}, {12, 0x40004000u}, {32, 0x20000000u},
                          {44, 0x03000000u}, {48, 0x80008000u}, {52, 0x80008000u}, {56, 0x80008000u}, {60, 0x80008000u},
                          {64, 1},           {76, 10000000},   {108, 25000000},  {116, 15},         {120, 0x76543210u},
                          {124, 0xFEDCBA98u}, {128, 0x65006500u}, {132, 0},        {136, 0}};
    for (const Word &w : words)
        EXPECT_EQ(img.u32(w.at), w.value) << "byte " << w.at;
}

TEST(BackEndParams, RefusedAndAcceptedValues)
{
    Demo d;
    // A refused value leaves the image as it was: after 10 bits the resolution code is still 0,
    // and only the accepted 15 bits move it to 3.
    EXPECT_FALSE(set<int32_t>(d.hw, 1005, 10));
    EXPECT_EQ(d.hw.liveImage().resolutionCode(), 0);
    EXPECT_TRUE(set<int32_t>(d.hw, 1005, 15));
    EXPECT_EQ(d.hw.liveImage().resolutionCode(), 3);

    EXPECT_TRUE(set<double>(d.hw, 3006, 1.0));
    // Volt/div has to land on a row of the 1-2-5 table once divided by the probe factor. 3,000,000
    // uV at factor 1 is on none; on channel 1, 20,000,000 uV at factor 10 is 2,000,000 uV, the
    // third row. Each channel's ids lie 0x10000 above the previous channel's.
    EXPECT_FALSE(set<int32_t>(d.hw, 3003, 3000000));
    EXPECT_TRUE(set<double>(d.hw, 3006 + 0x10000, 10.0));
    EXPECT_TRUE(set<int32_t>(d.hw, 3003 + 0x10000, 20000000));
    EXPECT_EQ(d.hw.liveImage().frontEnd(1), (2u << 14) | 5u);   // row 2: 2 V/div
    // A probe factor of 0, or a volt/div that comes to 0 per division, is refused.
    EXPECT_TRUE(set<double>(d.hw, 3006 + 0x20000, 0.0));
    // The factor 0 itself was accepted above. It is the settings that divide by it, volt/div and
    // both forms of the offset, that return false.
    EXPECT_FALSE(set<int32_t>(d.hw, 3003 + 0x20000, 2000));
    EXPECT_FALSE(set<double>(d.hw, 3004 + 0x20000, 1.0));
    EXPECT_FALSE(set<int64_t>(d.hw, 3005 + 0x20000, 1000));
    EXPECT_TRUE(set<double>(d.hw, 3006 + 0x30000, 1000.0));   // channel 3's volt/div is 1 uV: 0 per division
    EXPECT_FALSE(set<int64_t>(d.hw, 3005 + 0x30000, 1000));

    EXPECT_FALSE(set<int64_t>(d.hw, 1000, 0));
    EXPECT_FALSE(set<int32_t>(d.hw, 3001, 3));
    EXPECT_FALSE(set<int32_t>(d.hw, 0x62171009, 1));
    EXPECT_FALSE(set<int32_t>(d.hw, 1234, 1));
    // A missing value is refused, except where none is taken.
    for (uint32_t id : {1000u, 1005u, 2003u, 3003u, 3004u, 4000u, 0x62170010u, 0x62177020u})
        EXPECT_FALSE(d.hw.SetParam(id, nullptr)) << id;
    EXPECT_TRUE(d.hw.SetParam(1003, nullptr));
    EXPECT_FALSE(d.hw.SetParam(0x62170004, nullptr));   // no instrument to read the factory records from
    EXPECT_FALSE(d.hw.SetParam(1499, nullptr));   // commits; its result is always false
}

TEST(BackEndParams, OffsetVoltageKeepsFractionsOfADivision)
{
    // 1.5 V at 1 V/div is 1.5 divisions, the same DAC code as an offset of 1.5 divisions.
    Demo d;
    ASSERT_TRUE(set<double>(d.hw, 3006, 1.0));
    ASSERT_TRUE(set<int32_t>(d.hw, 3003, 1000000));
    ASSERT_TRUE(set<double>(d.hw, 3004, 1.5));
    const uint16_t byDivisions = d.hw.liveImage().u16(reg::OffsetDac);
    // Going back to 0 first, and checking that the code moved, shows that the next match comes
    // from the voltage setting and is not left over from the one in divisions.
    ASSERT_TRUE(set<double>(d.hw, 3004, 0.0));
    ASSERT_NE(d.hw.liveImage().u16(reg::OffsetDac), byDivisions);
    ASSERT_TRUE(set<int64_t>(d.hw, 3005, 1500000));
    EXPECT_EQ(d.hw.liveImage().u16(reg::OffsetDac), byDivisions);
    // Parameter 3005 is in microvolts: -250,000 at 1,000,000 per division is -0.25 divisions. A
    // whole-number division would give 0 here and 1 for the 1.5 V above.
    ASSERT_TRUE(set<int64_t>(d.hw, 3005, -250000));
    ASSERT_TRUE(set<double>(d.hw, 3004, -0.25));
    const uint16_t quarterDown = d.hw.liveImage().u16(reg::OffsetDac);
    ASSERT_TRUE(set<int64_t>(d.hw, 3005, -250000));
    EXPECT_EQ(d.hw.liveImage().u16(reg::OffsetDac), quarterDown);
}

TEST(BackEndParams, SampleRateSetsDecimationAndRateBits)
{
    Demo d;
    // Decimation is the 250 MS/s base rate over the rate asked for, less one: 250 / 25 - 1 = 9.
    // Bit 26 is set along with it. Above the base rate the decimation is 0 and bits 11 and 12
    // carry the multiple instead, 2 for 500 MS/s.
    ASSERT_TRUE(set<int64_t>(d.hw, 1000, 25000000));
    EXPECT_EQ(d.hw.liveImage().u32(reg::Decimation), 9u);
    EXPECT_EQ(d.hw.liveImage().u32(reg::DecimationCopy), 9u);
    EXPECT_TRUE(d.hw.liveImage().bit(reg::Control, 26));
    ASSERT_TRUE(set<int64_t>(d.hw, 1000, 1000000000));
    EXPECT_EQ(d.hw.liveImage().u32(reg::Decimation), 0u);
    EXPECT_FALSE(d.hw.liveImage().bit(reg::Control, 26));
    EXPECT_EQ((d.hw.liveImage().control() >> 11) & 3u, 0u);   // 4 & 3
    ASSERT_TRUE(set<int64_t>(d.hw, 1000, 500000000));
    EXPECT_EQ((d.hw.liveImage().control() >> 11) & 3u, 2u);
}

TEST(BackEndParams, AcquisitionFlagsAndChannelPairing)
{
    Demo d;
    // 0x102 holds both flag 0x2 and flag 0x100, and 0x100 wins: bit 12 is set and the roll bits 30
    // and 31 stay clear. With 0x2 alone it is the other way round.
    set<int32_t>(d.hw, 1007, 0x102);
    EXPECT_TRUE(d.hw.liveImage().bit(reg::TriggerMode, 12));
    EXPECT_FALSE(d.hw.liveImage().bit(reg::TriggerMode, 30));
    EXPECT_FALSE(d.hw.liveImage().bit(reg::TriggerMode, 31));
    EXPECT_TRUE(d.hw.captureModeChanged());
    set<int32_t>(d.hw, 1007, 0x2);
    EXPECT_TRUE(d.hw.liveImage().roll());
    EXPECT_TRUE(d.hw.liveImage().bit(reg::TriggerMode, 31));
    EXPECT_FALSE(d.hw.liveImage().bit(reg::TriggerMode, 12));

    // All four channels start switched on, so turning off 0 to 2 leaves mask 8. Parameter 1009
    // then adds channels to that mask: 2 gives 9, channels 0 and 3, and 3 gives all four.
    for (int ch = 0; ch < 3; ++ch)
        set<int32_t>(d.hw, 3002 + 0x10000 * ch, 0);
    ASSERT_EQ(d.hw.liveImage().channelMask(), 8u);
    set<int32_t>(d.hw, 1009, 2);
    EXPECT_EQ(d.hw.liveImage().channelMask(), 9u);
    set<int32_t>(d.hw, 1009, 3);
    EXPECT_EQ(d.hw.liveImage().channelMask(), 0xFu);
}

TEST(BackEndParams, DigitalChannelsAndMemoryAfterCommit)
{
    Demo d;
    set<int32_t>(d.hw, 1500, 1);
    set<int64_t>(d.hw, 1501, 1000000000);   // two halvings to 250 MS/s
    // The values read below are those after a commit, so 1499 has to follow the settings; its own
    // result is false and is not looked at.
    set<int32_t>(d.hw, 1499, 0);
    EXPECT_EQ(get(d.hw, 4), 8);
    EXPECT_EQ(get(d.hw, 9), 0xFF);
    set<int32_t>(d.hw, 1007, 0x102);
    set<int32_t>(d.hw, 1499, 0);
    const int code = static_cast<int>((d.hw.sentImage().control() >> 16) & 0x1F);
    EXPECT_EQ(get(d.hw, 1), 0x200000);
    // The memory of 2^32 is halved once per step of the depth code and then divided by 8. With
    // code 13, for example, that is 524,288 / 8 = 65,536. The code is taken from the sent image,
    // which the second commit has just renewed.
    EXPECT_EQ(get(d.hw, 10), static_cast<int64_t>((uint64_t(1) << 32) >> code >> 3));
    EXPECT_EQ(get(d.hw, 4098), 4294967296LL);
    EXPECT_EQ(get(d.hw, 0x3060), 19);
    EXPECT_EQ(get(d.hw, 0x3070), 19);
    int64_t v;
    EXPECT_FALSE(d.hw.GetParam(12, &v));
}

TEST(BackEndParams, ValueListsAndResolutionRecords)
{
    Demo d;
    // Three entries to a decade over eleven decades, plus the last one, make 34, so entry 3 is ten
    // times entry 0. Entry 32 is 4 x 10^13: the last step of that decade is 4, not 5.
    const auto tb = d.hw.GetValueList(1);
    ASSERT_EQ(tb.size(), 34u);
    EXPECT_EQ(tb.front(), 1000);
    EXPECT_EQ(tb[3], 10000);
    EXPECT_EQ(tb[32], 40000000000000LL);
    EXPECT_EQ(tb.back(), 100000000000000LL);
    EXPECT_EQ(d.hw.GetValueList(2).size(), 12u);
    const auto rl = d.hw.GetValueList(3);
    ASSERT_EQ(rl.size(), 14u);
    EXPECT_EQ(rl[9], 32000000);
    // A flat list of 12 rows with four numbers each: volt/div, highest offset, lowest offset and
    // offset step, so row 5 starts at entry 20. The step is a tenth of the volt/div (200,000 gives
    // 20,000), and the lowest offset is the highest with its sign turned.
    const auto off = d.hw.GetValueList(4);
    ASSERT_EQ(off.size(), 48u);
    const std::vector<int64_t> first(off.begin(), off.begin() + 4);
    EXPECT_EQ(first, (std::vector<int64_t>{10000000, 150000000, -150000000, 1000000}));
    const std::vector<int64_t> row5(off.begin() + 20, off.begin() + 24);
    EXPECT_EQ(row5, (std::vector<int64_t>{200000, 15000000, -15000000, 20000}));
    const std::vector<int64_t> last(off.end() - 4, off.end());
    EXPECT_EQ(last, (std::vector<int64_t>{2000, 1500000, -1500000, 200}));
    EXPECT_TRUE(d.hw.GetValueList(5).empty());

    std::vector<scopehw::ResolutionRecord> list;
    ASSERT_TRUE(d.hw.GetData(4096, &list));
    ASSERT_EQ(list.size(), 3u);   // a demo device: the 8-bit rows
    EXPECT_EQ(v(list[0].channels), 1);
    EXPECT_EQ(v(list[0].multiplier), 3);
}

TEST(BackEndBuild, ChannelPairingAndRateLimits)
{
    struct Case
    {
        const char *what;
        int bits;
        int64_t rate;
        uint32_t mask;
        uint32_t expected;
    };
    // The mask that is built can be wider or narrower than the one asked for. At 8 bit and 500
    // MS/s, channel 2 alone (4) becomes channels 0 and 2 (5), and channel 0 alone (1) becomes 0
    // and 1 (3). Three channels always widen to four here, and 1 GS/s leaves only channel 0.
    const Case cases[] = {
        {"8-bit ch2 at 500 MS/s", 8, 500000000, 4, 5},
        {"8-bit ch2 at 250 MS/s", 8, 250000000, 4, 4},
        {"8-bit ch0 at 500 MS/s", 8, 500000000, 1, 3},
        {"8-bit three channels", 8, 100000000, 7, 0xF},
        {"12-bit ch1 at 300 MS/s: one channel only", 12, 300000000, 2, 2},
        {"12-bit ch1 at 200 MS/s", 12, 200000000, 2, 6},
        {"12-bit ch3 at 100 MS/s: all four", 12, 100000000, 8, 0xF},
        {"14-bit ch3 at 100 MS/s", 14, 100000000, 8, 0xF},
        {"8-bit all at 1 GS/s: channel 0", 8, 1000000000, 0xF, 1},
    };
    for (const Case &c : cases) {
        Demo d;
        set<int32_t>(d.hw, 1005, c.bits);
        set<int64_t>(d.hw, 1000, c.rate);
        // Every channel is written, the ones to be off as well, because a new object has all four
        // switched on.
        for (int ch = 0; ch < 4; ++ch)
            set<int32_t>(d.hw, 3002 + 0x10000 * ch, (c.mask >> ch) & 1);
        EXPECT_EQ(d.hw.BuildRegisterImage().channelMask(), c.expected) << c.what;
    }
    Demo d;
    set<int32_t>(d.hw, 1005, 12);
    // The first argument is the resolution code, 1 for 12 bit. Two channels still fit at 250 MS/s
    // but one at 300, which is why the 300 MS/s row above keeps mask 2 while the 200 MS/s row gets
    // a partner channel.
    EXPECT_EQ(d.hw.MaxChannelsAtRate(1, 300000000), 1);
    EXPECT_EQ(d.hw.MaxChannelsAtRate(1, 250000000), 2);
    EXPECT_EQ(d.hw.MaxChannelsAtRate(0, 2000000000), 1);   // none reaches: 1
}

TEST(BackEndBuild, CaptureTimeSaturatesAndDepthCode)
{
    Demo d;
    set<int64_t>(d.hw, 1000, 1000);
    set<int32_t>(d.hw, 1001, 512000000);
    d.hw.BuildRegisterImage();   // the applied depth follows the request
    // Ten times the depth, 5,120,000,000, is already more than 32 bits hold before the slow rate
    // stretches it further. The field has to stop at its highest value, as a wrapped one would be
    // a short capture time.
    EXPECT_EQ(d.hw.BuildRegisterImage().u32(reg::CaptureTime), 0xFFFFFFFFu);
    Demo e;
    set<int64_t>(e.hw, 1000, 250000000);
    set<int32_t>(e.hw, 1001, 10000);
    const RegisterImage img = e.hw.BuildRegisterImage();
    EXPECT_EQ(img.u32(reg::CaptureTime), 100000u);   // 10 x depth at the full rate
    // Four channels, 8 bit: x = 4 x (32 x 10064 / 4) = 322,048; 2^32 >> 13 = 524,288 is the last that holds it.
    EXPECT_EQ((img.control() >> 16) & 0x1Fu, 13u);
    // For 100 points the same sum is only a few thousand, which 2^32 >> 17 = 32,768 would still
    // hold, so the code stops at 16 rather than going on to the smallest size that fits.
    EXPECT_EQ(e.hw.MemoryDepthCode(img, 100, 250000000), 16);
}

TEST(BackEndBuild, LevelCodesHaveFloors)
{
    Demo d;
    // Levels far out of range show the limits. With a first argument of 1 the code stays within 6
    // to 65,530, with 0 within 1,536 to 64,000; both ranges lie evenly about the mid code 32,768.
    EXPECT_EQ(d.hw.LevelToDacCode(1, 0, 1000, -1000000000), 6);
    EXPECT_EQ(d.hw.LevelToDacCode(0, 0, 1000, -1000000000), 1536);
    EXPECT_EQ(d.hw.LevelToDacCode(1, 0, 1000, 1000000000), 65530);
    EXPECT_EQ(d.hw.LevelToDacCode(0, 0, 1000, 1000000000), 65536 - 1536);
    EXPECT_EQ(d.hw.LevelToDacCode(0, 0, 0, 5), 128 * 256);   // volt/div 0: the mid code
}

TEST(BackEndBuild, FrameLayoutAndSampleBits)
{
    struct Case
    {
        int a;
        bool logic, roll;
        uint32_t mask, rateField;
        int layout, bits;
    };
    // Roll changes the frame even for equal channels: three 8-bit channels take 24 bits when
    // rolling and 32 otherwise. At 14 bit it is 14 per channel, 14 to 56. Combinations without a
    // layout give -1 and fall back to 32 bits.
    const Case cases[] = {
        {0, true, false, 0, 2, 82, 32},   {0, true, false, 1, 1, 57, 24},  {0, true, false, 3, 0, 60, 32},
        {0, true, true, 7, 0, 92, 40},    {0, true, false, 7, 3, 67, 48},  {0, true, false, 0xF, 0, 64, 48},
        {1, true, false, 1, 0, 76, 64},   {1, true, true, 1, 2, 70, 28},   {1, true, true, 3, 0, 72, 40},
        {1, true, true, 7, 0, 93, 32},    {0, false, false, 1, 0, 50, 8},  {0, false, false, 3, 0, 51, 16},
        {0, false, true, 7, 0, 86, 24},   {0, false, false, 7, 0, 52, 32}, {1, false, false, 1, 0, 55, 48},
        {1, false, true, 1, 0, 53, 12},   {1, false, true, 7, 0, 55, 48},   {1, false, true, 3, 0, 54, 24},  {2, false, true, 1, 0, 88, 14},
        {2, false, true, 3, 0, 89, 28},   {2, false, true, 7, 0, 90, 42},  {2, false, true, 0xF, 0, 91, 56},
        {2, true, false, 1, 0, -1, 32},   {0, false, false, 0, 0, -1, 32},
    };
    Demo d;
    for (const Case &c : cases) {
        // The fields go straight into a default image rather than through SetParam, so the pairing
        // rules of the build cannot alter the mask a row asks for.
        RegisterImage img;
        ZD5T_HW::SetDefaultRegisterImage(img);
        img.setBits(reg::Control, 21, 3, static_cast<uint32_t>(c.a));
        img.setBit(reg::Control, 13, c.logic);
        img.setBit(reg::TriggerMode, 30, c.roll);
        img.setBits(reg::Control, 28, 4, c.mask);
        img.setBits(reg::Control, 11, 2, c.rateField);
        EXPECT_EQ(d.hw.FrameLayoutCode(img), c.layout) << c.a << c.logic << c.roll << " mask " << c.mask;
        EXPECT_EQ(d.hw.FrameSampleBits(img), c.bits) << "layout " << c.layout;
    }
}

TEST(BackEndBuild, StackDelayAndOffsetCodes)
{
    EXPECT_EQ(ZD5T_HW::StackDelayCorrection(4, 0), 0);
    // The first step down the stack costs 216,000 and each further one 13,400, so position 3 has
    // the latter twice. The first argument adds its own share, 1,250 for 1 and 4,000 for 2:
    // -244,050 and -246,800 in the lines below.
    EXPECT_EQ(ZD5T_HW::StackDelayCorrection(4, 1), -216000);
    EXPECT_EQ(ZD5T_HW::StackDelayCorrection(1, 3), 2 * -13400 - 216000 - 1250);
    EXPECT_EQ(ZD5T_HW::StackDelayCorrection(2, 3), 2 * -13400 - 216000 - 4000);
    Demo d;
    // Default calibration: centre 8192, 0.25 mV per code at 100 mV/div; one division up is 400 codes.
    set<double>(d.hw, 3006, 1.0);
    ASSERT_TRUE(set<int32_t>(d.hw, 3003, 100000));
    EXPECT_EQ(d.hw.OffsetToDacCode(0, 100000, 1.0), 8192 + 400);
}

TEST(BackEndParams, FieldsTheSettingsWrite)
{
    struct Case
    {
        const char *what;
        uint32_t id;
        int64_t value;   // read by the id as int32 or int64 (little-endian: the low half first)
        size_t at;
        uint32_t mask;
        uint32_t expected;
        // False does not mean refused in this table: 1510, 1006 and 1501 write their field and
        // still return false on an object without an instrument, so both the result and the field
        // are checked.
        bool result;
    };
    // The holdoff is given in picoseconds and stored in 4,000 ps steps of the base rate: 1,000,000
    // / 4,000 = 250. The logic rate shares bits 11 and 12 with the sample rate but codes it
    // differently: 500 MS/s is 1 here and 2 when set through parameter 1000.
    const Case cases[] = {
        {"peak detect", 1004, 1024, reg::TriggerMode, 0x0F000000u, 0x0F000000u, true},
        {"other acquire mode", 1004, 512, reg::TriggerMode, 0x0F000000u, 0, true},
        {"holdoff 1 us at 8 bit", 2002, 1000000, reg::Holdoff, 0xFFFFFFFFu, 250, true},
        {"coupling 1", 2004, 1, reg::TriggerCoupling, 0xC0000000u, 0x40000000u, true},
        {"coupling 2", 2004, 2, reg::TriggerCoupling, 0xC0000000u, 0x80000000u, true},
        {"coupling 3: hysteresis 1536", 2004, 3, reg::ZeroLevel, 0xFFFF0000u, 1536u << 16, true},
        {"coupling 0: hysteresis 768", 2004, 0, reg::ZeroLevel, 0xFFFF0000u, 768u << 16, true},
        {"DC coupling clears bit 4", 3000, 1, reg::FrontEnd, 0x10u, 0, true},
        {"AC coupling sets bit 4", 3000, 0, reg::FrontEnd, 0x10u, 0x10u, true},
        {"bandwidth 1", 3001, 1, reg::FrontEnd, 0x60u, 0x40u, true},
        {"bandwidth 2", 3001, 2, reg::FrontEnd, 0x60u, 0x20u, true},
        {"wait for a trigger", 2001, 2, reg::Control, 1u << 10, 1u << 10, true},
        {"no wait", 2001, 3, reg::Control, 1u << 10, 0, true},
        {"bit 28", 1510, 1, reg::TriggerMode, 1u << 28, 1u << 28, false},
        {"external sync", 1006, 1, reg::Control, 0x8010u, 0x8010u, false},
        {"logic rate 500 MS/s", 1501, 500000000, reg::Control, 0x1800u, 0x0800u, false},
        {"channel 3 off", 3002 + 0x30000, 0, reg::Control, 0xF0000000u, 0x70000000u, true},
    };
    for (const Case &c : cases) {
        Demo d;
        EXPECT_EQ(d.hw.SetParam(c.id, &c.value), c.result) << c.what;
        EXPECT_EQ(d.hw.liveImage().u32(c.at) & c.mask, c.expected) << c.what;
    }
}

TEST(BackEndParams, HorizontalPositionGivesTriggerPositionAndDelay)
{
    struct Case
    {
        int bits;
        int64_t x;
        int32_t position;
        uint64_t delay;
    };
    // 250 MS/s: 4,000 ps a sample, 10,000 samples. Frames: four channels at 8 bit; at 12 bit two
    // channels stay, doubled for the resolution.
    const Case cases[] = {{8, -30000000, -20000, 10000}, {8, 8000000, 8000, 0}, {12, -30000000, -20000, 5000},
                          {8, -20000000, -20000, 0}};
    for (const Case &c : cases) {
        Demo d;
        set<int32_t>(d.hw, 1005, c.bits);
        set<int64_t>(d.hw, 1000, 250000000);
        set<int32_t>(d.hw, 1001, 10000);
        EXPECT_TRUE(set<int64_t>(d.hw, 2003, c.x));
        EXPECT_EQ(static_cast<int32_t>(d.hw.liveImage().u32(reg::TriggerPosition)), c.position) << c.bits << " " << c.x;
        // The delay takes the low 36 bits of the 64-bit word; the bits above are masked off and
        // not compared.
        EXPECT_EQ(d.hw.liveImage().u64(reg::TriggerDelay) & ((uint64_t(1) << 36) - 1), c.delay) << c.bits << " " << c.x;
    }
    Demo d;
    set<int64_t>(d.hw, 1000, 250000000);
    set<int32_t>(d.hw, 1001, 10000);
    set<int64_t>(d.hw, 2003, int64_t(1) << 40);
    // To the right the position is held at half the record, 5,000 samples of 4,000 ps. To the left
    // the delay carries it much further, down to the limit of 50 s checked last.
    EXPECT_EQ(d.hw.triggerPosition(), 4000 * 5000);
    set<int64_t>(d.hw, 2003, -(int64_t(1) << 60));
    EXPECT_EQ(d.hw.triggerPosition(), -50000000000000LL);
}

TEST(BackEndBuild, HistoryModePairsEveryOtherMaskAtTheBaseRate)
{
    struct Case
    {
        bool history;
        uint32_t mask;
        int64_t rate;
        uint32_t expected;
    };
    // History fills masks 3 and 4 up to all four channels at 100 MS/s only. At 500 MS/s it changes
    // nothing: 4 gets its usual partner and becomes 5, and 3 stays 3.
    const Case cases[] = {{true, 3, 100000000, 0xF}, {false, 3, 100000000, 3}, {true, 4, 100000000, 0xF},
                          {false, 4, 100000000, 4},  {true, 4, 500000000, 5},  {true, 3, 500000000, 3}};
    for (const Case &c : cases) {
        Demo d;
        int32_t flags = c.history ? 0x400 : 0;
        d.hw.SetParam(1007, &flags);
        set<int64_t>(d.hw, 1000, c.rate);
        for (int ch = 0; ch < 4; ++ch)
            set<int32_t>(d.hw, 3002 + 0x10000 * ch, (c.mask >> ch) & 1);
        EXPECT_EQ(d.hw.BuildRegisterImage().channelMask(), c.expected) << c.history << " " << c.mask << " " << c.rate;
    }
}

TEST(BackEndParams, ChannelScaleRecords)
{
    Demo d;
    set<double>(d.hw, 3006, 10.0);
    ASSERT_TRUE(set<int32_t>(d.hw, 3003, 10000000));   // 1 V/div at the input, 10 V/div at the tip
    ASSERT_TRUE(set<double>(d.hw, 3004, 0.5));
    scopehw::ChannelScaleRecord r[4];
    ASSERT_TRUE(d.hw.GetData(4097, r));
    // The constant is widened from float on purpose: the double 0.0415 differs from it by more
    // than EXPECT_DOUBLE_EQ allows. The factor is 1 + 24 x 0.001 = 1.024, which makes about 0.0425
    // V per code at 1 V/div.
    const double g = double(0.0415f) * (1 + (49 - 25) * 0.001);   // four channels, 25 degrees
    EXPECT_DOUBLE_EQ(v(r[0].zeroCode), 128);
    EXPECT_DOUBLE_EQ(v(r[0].voltsPerCode), 10000000.0 * g / 10 / 1e6);
    // The offset has the opposite sign to the setting and is given at the input, not at the probe
    // tip: half of 10 V/div over a factor of 10 is -0.5 V.
    EXPECT_DOUBLE_EQ(v(r[0].offset), -10000000.0 * 0.5 / 10 / 1e6);
    EXPECT_DOUBLE_EQ(v(r[0].probe), 10);
    EXPECT_EQ(d.hw.ReadTemperature(), 0.0);   // no instrument: nothing read, nothing stored
    EXPECT_DOUBLE_EQ(d.hw.boardTemperature(), 25.0);
}
