// The real and interpolated rate lists derived from the resolution modes.
#include "common/scope/CtrlPanelParam.h"

#include <gtest/gtest.h>

namespace {

// Puts four channels in one group and switches off those from channelsOn up, so the default leaves
// channel 0 on. UpdateRateTables reads these fields and has to run after they are set; a test that
// changes one of them later must call it again.
CtrlPanelParam WithMode(ResolutionInfo mode, int channelsOn = 1)
{
    CtrlPanelParam p;
    p.listResolution = {mode};
    p.iChannelCount = 4;
    p.iGroupCount = 1;
    for (int ch = channelsOn; ch < 4; ++ch)
        p.i64ChannelWord[ch] |= 0x100;
    p.UpdateRateTables();
    return p;
}

// The steps go 1, 2.5, 5 in each decade, starting at 10, and each divides 1000000 without
// remainder.
const QList<int64_t> kUpToOneMega = {10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000,
                                     100000, 250000, 500000, 1000000};

} // namespace

TEST(RateTables, OneMegaWithoutDoublingListsEachStepOnce)
{
    const CtrlPanelParam p = WithMode({1000000, 2000000000, 8, 4, 0, 0});
    EXPECT_EQ(p.listSampleRate, kUpToOneMega);
    // Interpolation continues from the real top rate by doubling, four times here: 1000000 becomes
    // 2, 4, 8 and then 16 million.
    QList<int64_t> ex = kUpToOneMega;
    ex << 2000000 << 4000000 << 8000000 << 16000000;
    EXPECT_EQ(p.listSampleRateEx, ex);
}

TEST(RateTables, DoubledTopRateAndTheInterpolationLimit)
{
    const CtrlPanelParam p = WithMode({2500000000, 4000000000, 8, 4, ResolutionInfo::kRateDouble, 0});
    ASSERT_GE(p.listSampleRate.size(), 4);
    // The doubled rate, 2 × 2500000000, is added as one more entry at the end; the steps below it
    // are still divisors of the undoubled 2500000000.
    EXPECT_EQ(p.listSampleRate.mid(p.listSampleRate.size() - 4),
              (QList<int64_t>{500000000, 1250000000, 2500000000, 5000000000}));
    EXPECT_EQ(p.listSampleRateEx.last(), 1250000000); // record limit 2,000,000,000
    EXPECT_FALSE(p.listSampleRate.contains(1000000000)); // does not divide 2.5 G
    const CtrlPanelParam quad = WithMode({1000000, 2000000000, 8, 4, ResolutionInfo::kRateQuadruple, 0});
    // Quadrupling works on the mode's rate in the same way: 4 × 1000000.
    EXPECT_EQ(quad.listSampleRate.last(), 4000000);
}

TEST(RateTables, NoModeForTheResolutionFallsBackTo200Mega)
{
    CtrlPanelParam p = WithMode({1000000, 2000000000, 8, 4, 0, 0});
    // The one mode in the list is for 8 bits, so asking for 14 finds no match.
    p.iAdcBits = 14;
    p.UpdateRateTables();
    EXPECT_EQ(p.listSampleRate, (QList<int64_t>{200000000}));
    EXPECT_TRUE(p.listSampleRateEx.isEmpty());
}

TEST(RateTables, RollModeRunsAtOneMegaWithoutInterpolation)
{
    CtrlPanelParam p = WithMode({2500000000, 4000000000, 8, 4, ResolutionInfo::kRateDouble, 0});
    // WithMode has already built the tables without the flag, hence the second update. Roll mode
    // overrides the mode's 2500000000 and its doubling, and both lists end at 1000000.
    p.uModeFlags |= ModeFlag::kRoll;
    p.UpdateRateTables();
    EXPECT_EQ(p.listSampleRate, kUpToOneMega);
    EXPECT_EQ(p.listSampleRateEx, kUpToOneMega);
}

TEST(RateTables, ModeChosenByChannelsOnPerGroup)
{
    CtrlPanelParam p = WithMode({5000000000, 5000000000, 8, 1, 0, 0}, 2);
    // With channels 0 and 1 on, the group needs a mode for at least two channels. The 5 GS/s mode
    // serves one, so the 2.5 GS/s mode for four is taken although it comes later in the list.
    p.listResolution.append({2500000000, 5000000000, 8, 4, 0, 0});
    p.UpdateRateTables();
    EXPECT_EQ(p.listSampleRate.last(), 2500000000);
    // One channel is left on, which the faster single-channel mode can serve.
    p.i64ChannelWord[1] |= 0x100;
    p.UpdateRateTables();
    EXPECT_EQ(p.listSampleRate.last(), 5000000000);
    // Without a mode of enough channels, the first one of the resolution.
    p.listResolution.removeLast();
    p.i64ChannelWord[1] &= ~0x100;
    p.UpdateRateTables();
    EXPECT_EQ(p.listSampleRate.last(), 5000000000);
}

TEST(RateTables, NoGroupsLeavesTheListsAndFewChannelsCountAsOnePerGroup)
{
    CtrlPanelParam p = WithMode({1000000, 2000000000, 8, 4, 0, 0});
    p.iGroupCount = 0;
    // 7 is a rate the tables would not produce, so finding it afterwards proves that the list was
    // left untouched.
    p.listSampleRate = {7};
    p.UpdateRateTables();
    EXPECT_EQ(p.listSampleRate, (QList<int64_t>{7}));
    // Two channels over four groups: no division by zero channels per group.
    p.iGroupCount = 4;
    // Integer division gives 2 / 4 = 0 channels per group, which is raised to 1.
    p.iChannelCount = 2;
    p.UpdateRateTables();
    EXPECT_EQ(p.listSampleRate, kUpToOneMega);
    EXPECT_EQ(p.MaxChannelsPerGroup(), 1);
}
