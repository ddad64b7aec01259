// The activity bytes of the devices as the label dots read them.
#include "apps/mixscope/logicanalyser/window/ChannelActivity.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ChannelActivity, TwoDevicesOf64ChannelsFillTheLowWordFromTheFirstAndTheHighFromTheSecond)
{
    uint8_t first[kActivityBytes], second[kActivityBytes];
    std::memset(first, 0xAA, sizeof first);  // every channel seen high only
    std::memset(second, 0x55, sizeof second); // every channel seen low only
    ChannelActivityMasks m;
    AddChannelActivity(m, first, 0, 64);
    AddChannelActivity(m, second, 1, 64);
    EXPECT_EQ(m.oneL, ~0ull);
    EXPECT_EQ(m.zeroL, 0ull);
    EXPECT_EQ(m.zeroH, ~0ull);
    // The first device's channels 64 to 127 share numbers with the second device's 0 to 63.
    EXPECT_EQ(m.oneH, ~0ull);
}

TEST(ChannelActivity, EachChannelTakesItsOwnTwoBits)
{
    uint8_t a[kActivityBytes] = {};
    a[0] = 0x3 << 2 | 0x1 << 6; // channel 1 both, channel 3 low
    a[2] = 0x2;                 // channel 8 high
    ChannelActivityMasks m;
    AddChannelActivity(m, a, 0, 16);
    EXPECT_EQ(m.oneL, (1ull << 1) | (1ull << 8));
    EXPECT_EQ(m.zeroL, (1ull << 1) | (1ull << 3));
    EXPECT_EQ(m.oneH | m.zeroH, 0ull);
}
