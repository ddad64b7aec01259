// The PSI5 decoder's timing and option words in the test process: the bit period at the ends
// of the sample rates, the edge window's limits, the setters' limits and the regions rule.
#include "plugins/dec_psi5/Psi5Decoder.h"

#include <gtest/gtest.h>

using namespace psi5;

TEST(Psi5Timing, BitPeriodsAndEdgeWindows)
{
    Options o;
    EXPECT_DOUBLE_EQ(BitPeriod(o, 100000000), 800.0);
    EXPECT_DOUBLE_EQ(BitPeriod(o, 1000000), 8.0);
    EXPECT_DOUBLE_EQ(BitPeriod(o, 100000), 2.0); // 0.8 raised to 2
    EXPECT_DOUBLE_EQ(BitPeriod(o, 0), 2.0);
    o.rate = k189;
    EXPECT_NEAR(BitPeriod(o, 100000000), 529.1005291, 1e-6);
    o.rate = kCustom;
    o.customNs = 0;
    EXPECT_DOUBLE_EQ(BitPeriod(o, 100000000), 800.0);
    o.customNs = 4000;
    EXPECT_DOUBLE_EQ(BitPeriod(o, 100000000), 400.0);
    EXPECT_DOUBLE_EQ(EdgeWindow(800.0, 3), 640.0);
    EXPECT_DOUBLE_EQ(EdgeWindow(100.0, 9), 55.0); // 50 %: 0.55 d, not 0.5 d
    EXPECT_DOUBLE_EQ(EdgeWindow(100.0, 0), 90.0); // 5 %: 0.9 d, not 0.95 d
    EXPECT_DOUBLE_EQ(EdgeWindow(100.0, 15), 55.0);
}

TEST(Psi5Options, DefaultsAndTheSettersLimits)
{
    uint32_t words[32] = {};
    WriteOptions(DefaultOptions(), words);
    EXPECT_EQ(words[0], 0x08302800u);
    EXPECT_EQ(words[1], 0x210u);
    EXPECT_EQ(words[3], 0u);
    EXPECT_EQ(words[4], 1u);
    Options o;
    o.messaging = 7;
    o.frameControl = 9;
    o.status = -3;
    o.regionB = 40;
    words[4] = 0xFFFFF800u;
    WriteOptions(o, words);
    EXPECT_EQ(words[4], 0xFFFFF800u | 1u | 2u | 4u << 2 | 0u << 5 | 12u << 7);
    EXPECT_EQ(ClampedDataBits(3), 8);
    EXPECT_EQ(ClampedDataBits(63), 28);
}

TEST(Psi5Options, RegionsRule)
{
    Options o;
    o.messaging = 2;
    Regions r = GetRegions(o, 10);
    EXPECT_TRUE(r.inUse);
    EXPECT_EQ(r.width[0], 2);
    EXPECT_EQ(r.width[4], 8);
    o.frameControl = 4;
    o.status = 2;
    o.regionB = 4;
    r = GetRegions(o, 10);
    EXPECT_FALSE(r.inUse);
    EXPECT_EQ(r.width[0], 0);
    EXPECT_EQ(r.width[4], 10);
    o = Options();
    r = GetRegions(o, 10); // split on, nothing but region A: no regions
    EXPECT_FALSE(r.inUse);
}
