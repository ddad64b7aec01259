#pragma once
// The slot layout of the mixed-signal stream: for one period, in which order logic words and
// 12-bit analog samples follow each other.

#include <cstdint>
#include <vector>

// Slot-list entries: 0 a logic word, c + 1 an analog sample of channel c, this an empty slot.
constexpr int32_t kZuvEmptySlot = 1001;
// Group entries: a padding converter slot that samples no channel.
constexpr int32_t kZuvPadEntry = 1000;

struct ZuvSlotLayout {
  std::vector<int32_t> groupA;     // converter of analog channels 0 to 7
  std::vector<int32_t> groupB;     // converter of analog channels 8 to 15
  std::vector<int32_t> analogList; // the groups interleaved
  std::vector<int32_t> logicList;  // logic channels, ascending
  int32_t groupDepth = 1;          // larger group before padding, at least 1
  int32_t logicNibbles = 1;
  int32_t adcGroups = 0;
  std::vector<int32_t> slotList;
};

// The largest 2^i × 5^j dividing both rates; 1 when either is 0.
int64_t CommonRateFactor(int64_t a, int64_t b);

ZuvSlotLayout BuildZuvSlotLayout(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate);

// Bits of one slot-list period.
int32_t ZuvFrameBits(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate);
