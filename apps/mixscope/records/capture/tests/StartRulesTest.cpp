// What the start sequence derives: mode ids, widths, the clock-mode block and trigger sources.
#include "apps/mixscope/records/capture/StartRules.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <array>

namespace {

// Only some ids depend on the analog flag and work mode. With analog channels 70000 becomes 70016
// in work mode 1 and 70015 in modes 0 and 2; without them it stays.
TEST(StartRules, MappedModeIds) {
  struct Case {
    int32_t id;
    bool analog;
    int32_t workMode;
    int32_t expected;
  };
  const Case cases[] = {
      {2730, false, 0, 2230}, {2729, false, 0, 2729}, {2731, true, 1, 2732}, {2731, true, 0, 2731},
      {70000, false, 1, 70000}, {70000, true, 1, 70016}, {70000, true, 0, 70015}, {70000, true, 2, 70015},
  };
  // The streamed values name the failing row, since the loop goes on after a failed EXPECT.
  for (const Case &c : cases)
    EXPECT_EQ(MappedModeId(c.id, c.analog, c.workMode), c.expected) << c.id << " " << c.analog << " " << c.workMode;
}

// The width is divided by the samples taken per trigger clock: 16 channels at 1 GHz take 4
// samples, so 16 / 4 = 4. A rate of 0 must return the width undivided.
TEST(StartRules, ChannelWidthHalvesPerRateDoubling) {
  EXPECT_EQ(ChWidthForRate(200000000, 16), 16);
  EXPECT_EQ(ChWidthForRate(500000000, 16), 8);  // 2 samples per trigger clock
  EXPECT_EQ(ChWidthForRate(1000000000, 16), 4); // 4
  EXPECT_EQ(ChWidthForRate(2000000000, 32), 4); // 8
  EXPECT_EQ(ChWidthForRate(400000000, 16), 16); // 333 MHz clock: 1
  EXPECT_EQ(ChWidthForRate(0, 8), 8);
}

// The width is channels times samples per clock, and transitional capture adds 8 bits before
// rounding up to 32 or 64. Eight channels at 500 MHz give 8 * 2 + 8 = 24, stored as 32; at 2 GHz 8
// * 8 + 8 = 72 is kept.
TEST(StartRules, DataWidthWithTransitionalWords) {
  EXPECT_EQ(CaptureDataWidth(0xFFFF, 200000000, false), 16);
  EXPECT_EQ(CaptureDataWidth(0xFFFF, 1000000000, false), 64);
  EXPECT_EQ(CaptureDataWidth(0x00FF, 200000000, true), 32);  // 16 -> 32
  EXPECT_EQ(CaptureDataWidth(0xFFFF, 500000000, true), 64);  // 40 -> 64
  EXPECT_EQ(CaptureDataWidth(0x00FF, 500000000, true), 32);  // 24 -> 32
  EXPECT_EQ(CaptureDataWidth(0x00FF, 2000000000, true), 72); // above 64 stays
  EXPECT_TRUE(IsWideDataMode(0, 2, 64));
  EXPECT_FALSE(IsWideDataMode(0, 3, 64));
  EXPECT_FALSE(IsWideDataMode(1, 0, 64));
  EXPECT_FALSE(IsWideDataMode(0, 0, 32));
  // With a first argument of 1 the highest selected channel counts: bit 8 alone already needs 16.
  // With 2 the width is 16 even for channel 0 alone.
  EXPECT_EQ(CaptureChannelWidth(1, 0x00FF), 8);
  EXPECT_EQ(CaptureChannelWidth(1, 0x0100), 16);
  EXPECT_EQ(CaptureChannelWidth(2, 0x0001), 16);
}

using Block = std::array<uint8_t, kStateModeBlockSize>;

// The numbers in the field names are byte offsets in the block: three single bytes, then four
// little-endian 64-bit words.
struct StateCase {
  int32_t mode;
  uint8_t b0, b1, b2;
  int64_t w4, w12, w20, w28;
};

class StateMode : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateMode, BytesAndWordsByClockMode) {
  const StateCase &c = GetParam();
  Block block;
  // The non-zero fill exposes a byte the builder leaves unwritten, which matters most for mode 0,
  // where zeros are expected.
  block.fill(0x5A);
  BuildStateModeBlock(c.mode, block.data());
  EXPECT_EQ(block[0], c.b0);
  EXPECT_EQ(block[1], c.b1);
  EXPECT_EQ(block[2], c.b2);
  EXPECT_EQ(qFromLittleEndian<qint64>(block.data() + 4), c.w4);
  EXPECT_EQ(qFromLittleEndian<qint64>(block.data() + 12), c.w12);
  EXPECT_EQ(qFromLittleEndian<qint64>(block.data() + 20), c.w20);
  EXPECT_EQ(qFromLittleEndian<qint64>(block.data() + 28), c.w28);
  EXPECT_EQ(block[3], 0);
}

// Modes 1 and 2 swap the -1 and -2 words. Modes 3 to 5 differ only in bytes 0 and 1.
INSTANTIATE_TEST_SUITE_P(Modes, StateMode,
                         ::testing::Values(StateCase{0, 0, 0, 0, 0, 0, 0, 0}, StateCase{1, 0, 0, 1, -1, -2, -1, -2},
                                           StateCase{2, 0, 0, 1, -2, -1, -2, -1}, StateCase{3, 1, 0, 0, -1, -1, -1, -1},
                                           StateCase{4, 0, 1, 0, -1, -1, -1, -1},
                                           StateCase{5, 1, 1, 0, -1, -1, -1, -1}));

TEST(StateModeKeep, ModeSixKeepsTheBlock) {
  Block block;
  block.fill(0x5A);
  const Block before = block;
  BuildStateModeBlock(6, block.data());
  EXPECT_EQ(block, before);
}

// The flag selects between two code sets for the same trigger type: type 9 gives 2 with it and 16
// without.
TEST(StartRules, TrigSourceCodes) {
  EXPECT_EQ(TrigSourceCode(0, true), 0x10000);
  EXPECT_EQ(TrigSourceCode(7, true), 0x20000);
  EXPECT_EQ(TrigSourceCode(41, true), 0);
  EXPECT_EQ(TrigSourceCode(43, true), 0);
  EXPECT_EQ(TrigSourceCode(9, true), 2);
  EXPECT_EQ(TrigSourceCode(0, false), 0);
  EXPECT_EQ(TrigSourceCode(7, false), 3);
  EXPECT_EQ(TrigSourceCode(41, false), 1);
  EXPECT_EQ(TrigSourceCode(9, false), 16);
}

} // namespace
