// The mixed-signal slot layout: converter groups, slot lists and period sizes.
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"

#include <gtest/gtest.h>

namespace {

using Slots = std::vector<int32_t>;

struct LayoutCase {
  const char *name;
  uint32_t laMask;
  uint32_t dsoMask;
  int64_t laRate;
  int64_t dsoRate;
  Slots expected;
};

std::ostream &operator<<(std::ostream &out, const LayoutCase &c) { return out << c.name; }

class SlotListOf : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SlotListOf, MasksAndRates) {
  const LayoutCase &c = GetParam();
  EXPECT_EQ(BuildZuvSlotLayout(c.laMask, c.dsoMask, c.laRate, c.dsoRate).slotList, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotListOf,
    ::testing::Values(
        LayoutCase{"AnalogFirstAtEqualRates", 0x000F, 0x0001, 100000000, 100000000, {1, 0}},
        LayoutCase{"ThreeAnalogPadded", 0, 0x0007, 100000000, 100000000, {1, 2, 3, 1001}},
        LayoutCase{"BalancedGroups", 0, 0x0301, 100000000, 100000000, {1, 9, 1001, 10}},
        LayoutCase{"LogicOnly", 0xFFFF, 0, 100000000, 100000000, {0}},
        LayoutCase{"NoChannels", 0, 0, 100000000, 100000000, {}},
        // Logic at twice the analog rate: analog at 0 ns, logic at 0 and 5 ns.
        LayoutCase{"LogicTwiceAnalog", 0x00FF, 0x0001, 200000000, 100000000, {1, 0, 0}},
        // Both converters: each analog instant is listed once per group.
        LayoutCase{"TwoConverters", 0x0001, 0x0101, 100000000, 100000000, {1, 9, 0}},
        // Two slots per group: 0 and 5 ns, the logic word at 0 ns after the first.
        LayoutCase{"TwoSlotsOneGroup", 0x0001, 0x0003, 100000000, 100000000, {1, 0, 2}}));

TEST(SlotLayout, GroupsOfTheBalancedMask) {
  const ZuvSlotLayout layout = BuildZuvSlotLayout(0, 0x0301, 100000000, 100000000);
  EXPECT_EQ(layout.groupA, (Slots{0, kZuvPadEntry}));
  EXPECT_EQ(layout.groupB, (Slots{8, 9}));
  EXPECT_EQ(layout.analogList, (Slots{0, 8, kZuvPadEntry, 9}));
  EXPECT_EQ(layout.adcGroups, 2);
  EXPECT_EQ(layout.groupDepth, 2);
}

TEST(SlotLayout, GroupsEqualisedAfterPadding) {
  // Three in A pad to four; one in B is balanced to three first, then padded and equalised.
  const ZuvSlotLayout layout = BuildZuvSlotLayout(0x0003, 0x0107, 100000000, 100000000);
  EXPECT_EQ(layout.groupA.size(), 4u);
  EXPECT_EQ(layout.groupB.size(), 4u);
  EXPECT_EQ(layout.groupDepth, 3);
  EXPECT_EQ(layout.logicNibbles, 1);
  EXPECT_EQ(layout.logicList, (Slots{0, 1}));
}

TEST(FrameBits, PeriodSizes) {
  EXPECT_EQ(ZuvFrameBits(0, 0x0001, 100000000, 100000000), 12);
  EXPECT_EQ(ZuvFrameBits(0xFFFF, 0, 100000000, 100000000), 4);
  // One analog sample and one 8-channel logic word per period.
  EXPECT_EQ(ZuvFrameBits(0x00FF, 0x0001, 100000000, 100000000), 12 + 8);
  // Logic at twice the rate: two 4-bit logic words.
  EXPECT_EQ(ZuvFrameBits(0x000F, 0x0001, 200000000, 100000000), 12 + 8);
  // Both converters with one channel each.
  EXPECT_EQ(ZuvFrameBits(0x000F, 0x0101, 100000000, 100000000), 24 + 4);
}

TEST(CommonRateFactorTest, TwoAndFiveOnly) {
  EXPECT_EQ(CommonRateFactor(250000000, 100000000), 50000000);
  EXPECT_EQ(CommonRateFactor(3, 9), 1);
  EXPECT_EQ(CommonRateFactor(0, 100), 1);
  EXPECT_EQ(CommonRateFactor(200000000, 200000000), 200000000);
  EXPECT_EQ(CommonRateFactor(12, 36), 4);
}

} // namespace
