// The channel limit: trimming a configuration for its rate and trigger type, and the mask a
// long recording may use.
#include "apps/mixscope/records/capture/ChannelLimitTable.h"

#include <gtest/gtest.h>

namespace {

// extChannel asks for the wider rows, but trigType decides whether they apply. At 1 GHz a
// 16-channel mask stays whole with trigger type 0, 14, 17, 21 or 39 and drops to 0x00FF with type
// 9.
struct LimitCase {
  const char *name;
  int64_t rate;
  uint32_t laSel;
  bool transitional;
  bool extChannel;
  int trigType;
  uint32_t expected;
};

// googletest prints a parameter through this operator, so a failing case shows its name instead of
// raw bytes.
std::ostream &operator<<(std::ostream &out, const LimitCase &c) { return out << c.name; }

class LimitChannels : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitChannels, TrimsToTheRowOfItsRateAndKey) {
  const LimitCase &c = GetParam();
  LaCaptureConfig config;
  config.i64SampleRate = c.rate;
  config.iLASel = c.laSel;
  config.ui32CaptureFlags = c.transitional ? kCaptureFlagTransitional : 0;
  config.fExtChannel = c.extChannel;
  config.iMemoryMB = 512; // other fields ride along untouched
  const LaCaptureConfig result = LimitChannelsForSampleRate(config, c.trigType);
  EXPECT_EQ(result.iLASel, c.expected);
  // The second check starts from the input and replaces only iLASel, so a change to another
  // compared field fails the case even when the mask is right.
  LaCaptureConfig expected = config;
  expected.iLASel = c.expected;
  EXPECT_TRUE(result == expected);
}

// The result is a row's mask rather than the request cut down: at 2 GHz with wide rows, six
// channels (0x003F) widen to 0x00FF and two (0x0003) to 0x000F. An exact match stays where it is,
// so 0x00F0 does not move to 0x000F. A rate without a row, such as 400 MHz, gives an empty mask.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitChannels,
    ::testing::Values(
        LimitCase{"OneGigaNarrow", 1000000000, 0xFFFF, false, false, 0, 0x00FF},
        LimitCase{"OneGigaWideKeeps16", 1000000000, 0xFFFF, false, true, 0, 0xFFFF},
        LimitCase{"I2cTriggerIsNotWide", 1000000000, 0xFFFF, false, true, 9, 0x00FF},
        LimitCase{"SpiTriggerIsWide", 2000000000, 0x00FF, false, true, 14, 0x00FF},
        LimitCase{"SpiTriggerWideTo16At1G", 1000000000, 0xFFFF, false, true, 14, 0xFFFF},
        LimitCase{"SdTriggerIsWide", 1000000000, 0xFFFF, false, true, 17, 0xFFFF},
        LimitCase{"FlashTriggerIsWide", 1000000000, 0xFFFF, false, true, 21, 0xFFFF},
        LimitCase{"MiiTriggerIsWide", 1000000000, 0xFFFF, false, true, 39, 0xFFFF},
        LimitCase{"Transitional500M", 500000000, 0xFFFF, true, false, 0, 0x0FFF},
        LimitCase{"SlowWidensFive", 100000000, 0x001F, false, false, 0, 0xFFFF},
        LimitCase{"SlowWidensEmpty", 100000000, 0x0000, false, false, 0, 0xFFFF},
        LimitCase{"UnnamedRateClears", 400000000, 0x00FF, false, false, 0, 0x0000},
        LimitCase{"UnnamedRateClearsWide", 400000000, 0x00FF, false, true, 0, 0x0000},
        LimitCase{"WideBetweenTakesWider", 2000000000, 0x003F, false, true, 0, 0x00FF},
        LimitCase{"WideBelowTakesNarrow", 2000000000, 0x0003, false, true, 0, 0x000F},
        LimitCase{"ExactNarrowStays", 2000000000, 0x00F0, false, false, 0, 0x00F0},
        LimitCase{"TransitionalTwoGiga", 2000000000, 0xFFFF, true, true, 0, 0x007F}));

// A non-zero iDsoSel switches the trimming off: all 16 logic channels survive at 2 GHz, where the
// logic-only cases above end with eight or fewer.
TEST(LimitChannelsAnalog, ConfigurationWithAnalogChannelsComesBackUnchanged) {
  LaCaptureConfig config;
  config.iDsoSel = 0x1;
  config.iLASel = 0xFFFF;
  config.i64SampleRate = 2000000000;
  EXPECT_TRUE(LimitChannelsForSampleRate(config, 0) == config);
}

struct MaskCase {
  const char *name;
  uint64_t rate;
  uint16_t requested;
  bool transitional;
  bool extended;
  uint16_t expected;
};

std::ostream &operator<<(std::ostream &out, const MaskCase &c) { return out << c.name; }

class LimitMask : public ::testing::TestWithParam<MaskCase> {};

// A row answers when the request fits it, and its whole mask comes back: 0x0007 at 2 GHz gives
// 0x000F. Zero means that no row answered.
TEST_P(LimitMask, FirstAnsweringRowGivesItsMask) {
  const MaskCase &c = GetParam();
  EXPECT_EQ(ChannelLimitMask(c.rate, c.requested, c.transitional, c.extended), c.expected);
}

// At 1 GHz transitional, six channels fit without the extended flag. Eight give 0 without it and
// 0x3FFF with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitMask,
    ::testing::Values(MaskCase{"SlowAnyMask", 100000000, 0xFFFF, true, false, 0xFFFF},
                      MaskCase{"OneGigaSixFits", 1000000000, 0x003F, true, false, 0x003F},
                      MaskCase{"OneGigaEightNeedsExtended", 1000000000, 0x00FF, true, false, 0x0000},
                      MaskCase{"OneGigaEightExtended", 1000000000, 0x00FF, true, true, 0x3FFF},
                      MaskCase{"TwoGigaThree", 2000000000, 0x0007, false, false, 0x000F},
                      MaskCase{"UnnamedRate", 400000000, 0x0001, false, false, 0x0000}));

} // namespace
