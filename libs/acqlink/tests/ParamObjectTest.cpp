// The parameter objects' bit maps: thresholds, glitch tables, deskew and calibration records.
#include "libs/acqlink/param/cKX7QParam.h"
#include "libs/acqlink/param/cRQTParam.h"
#include "libs/acqlink/param/cWZKParam.h"
#include "libs/acqlink/param/cZUVParam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace acqlink;

namespace {
// Sets values on the parameter objects directly, with no library loaded and no instrument
// simulated, then reads them back through getters or from the raw bytes of their blocks. The
// expected numbers show how an input is encoded, limited or ignored. This helper reads four bytes
// in host order with memcpy, so the offset need not be aligned.
uint32_t u32(const uint8_t *b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b + at, 4);
    return v;
}
} // namespace

TEST(ParamObject, GroupThresholdCodes)
{
    cKX7QParam kx;
    kx.SetGroupThreshold(0, 3300);
    EXPECT_EQ(kx.GetGroupThreshold(0), 195);
    // 100000 is taken off and the rest stored as it is, whereas 3300 above is converted to 195.
    kx.SetGroupThreshold(1, 100050);   // raw
    EXPECT_EQ(kx.GetGroupThreshold(1), 50);

    cZUVParam stacked(true), plain(false);
    stacked.SetGroupThreshold(0, 1600);
    plain.SetGroupThreshold(0, 1600);
    EXPECT_EQ(stacked.GetGroupThreshold(0), 28713);
    EXPECT_EQ(plain.GetGroupThreshold(0), 8712);
    EXPECT_EQ(u32(stacked.SecondaryBlock(), 36), 28713u);

    cRQTParam rq;
    // Setting group 1 also fills groups 5, 9 and 13; setting 13 afterwards leaves group 9 as it
    // was.
    rq.SetGroupThreshold(1, 1500);
    for (int g = 0; g < 16; ++g)
        EXPECT_EQ(rq.GetGroupThreshold(g), g % 4 == 1 ? 1500 : 0) << g;
    rq.SetGroupThreshold(13, 900);
    EXPECT_EQ(rq.GetGroupThreshold(13), 900);
    EXPECT_EQ(rq.GetGroupThreshold(9), 1500);
}

TEST(ParamObject, GlitchTables)
{
    const uint8_t all[2] = {0xFF, 0xFF};
    cKX7QParam kx;
    // Sixteen channels at four bits each fill bytes 88 to 95, so byte 96 must stay untouched.
    kx.SetGlitch(all, 2, 5);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kx.Block()[88 + i], 0x55) << i;
    EXPECT_EQ(kx.Block()[96], 0);

    const uint8_t first[1] = {0x01};
    cWZKParam wz;
    wz.SetGlitch(first, 1, 7);
    EXPECT_EQ(wz.Block()[60], 0x70);   // channel 0 in the high nibble of byte 60
    // Bit 7 of the third byte is channel 23. The table starts one nibble late, so this channel
    // falls on nibble 24, the low half of byte 72.
    const uint8_t last[3] = {0, 0, 0x80};
    wz.SetGlitch(last, 3, 7);
    EXPECT_EQ(wz.Block()[72], 0);      // channel 23 would overwrite the threshold code
}

TEST(ParamObject, DeskewStaysInsideTheCallersArray)
{
    cKX7QParam kx;
    std::vector<int32_t> eight(8, 15);
    // A field holds 16 minus the deskew: 15 gives 1 at byte 64. The two six-bit fields at byte 56
    // stay at 16.
    kx.SetDeskew(eight.data(), 8);
    EXPECT_EQ(u32(kx.Block(), 56) & 0xFFF, 16u | 16u << 6);
    EXPECT_EQ(kx.Block()[64] & 0x3F, 1);
    // 20 values: the extras would come from p[128], far past the array; they stay 16.
    std::vector<int32_t> twenty(20, 14);
    kx.SetDeskew(twenty.data(), 20);
    EXPECT_EQ(u32(kx.Block(), 56) & 0xFFF, 16u | 16u << 6);

    cRQTParam rq;
    std::vector<int32_t> wide(136, 10);
    // Differs from the other values so that the result shows its source: 16 - 3 is 13, while a 10
    // would give 6.
    wide[128] = 3;
    rq.SetDeskew(wide.data(), 136);
    EXPECT_EQ(rq.Block()[68] & 0x3F, 13);
    rq.SetTuneValue(24, 0xFFFFFFFF);   // past the 96-byte table: ignored
    EXPECT_EQ(rq.Block()[188], 0);
}

TEST(ParamObject, SmallFields)
{
    cKX7QParam kx;
    kx.SetTrigDelay(0);
    EXPECT_EQ(u32(kx.Block(), 52), 0xFFFFFFFFu);
    kx.SetPassCount(0xFFFFFFFFu);
    EXPECT_EQ(u32(kx.Block(), 112), 0x00FFFFFFu);
    kx.SetDdrCapture(true);
    EXPECT_TRUE(kx.GetDdrCapture());

    uint8_t record[64] = {};
    // Byte 32 decides whether the gain at byte 16 is used: with 0x55 the object keeps its own
    // default, with 0xAA it takes 9.0. cZUVParam accepts 0xAB.
    record[32] = 0x55;
    float gain = 9.0f;
    std::memcpy(record + 16, &gain, 4);
    kx.SetCalRecord(0, record);
    EXPECT_FLOAT_EQ(kx.gain(0), 0.053657144f);
    record[32] = 0xAA;
    kx.SetCalRecord(0, record);
    EXPECT_FLOAT_EQ(kx.gain(0), 9.0f);
    record[32] = 0xAB;
    cZUVParam zu;
    zu.SetCalRecord(0, record);
    EXPECT_FLOAT_EQ(zu.gain(0), 9.0f);
}
