/*
 * Works out the order of logic words and analog samples in one period of the mixed stream, and the
 * number of bits such a period takes. BuildGroups sorts the analog channels into two converter
 * groups and interleaves them; BuildZuvSlotLayout and ZuvFrameBits both start from its result.
 * They also both reduce the two rates by CommonRateFactor, so the grouping and that factor must
 * stay common to them or the bit count no longer fits the slot list.
 */
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"

#include <algorithm>

namespace {

// Converter groups padded to the 1, 2, 4 or 8 layoutSlots the stream has room for.
void PadGroup(std::vector<int32_t> &group) {
  const size_t n = group.size();
  // Only sizes 3 and 5 to 7 grow. An empty group stays empty, which the count of adcGroups relies
  // on.
  const size_t target = n == 3 ? 4 : (n >= 5 && n <= 7 ? 8 : n);
  group.resize(target, kZuvPadEntry);
}

ZuvSlotLayout BuildGroups(uint32_t laMask, uint32_t dsoMask, bool equalise) {
  ZuvSlotLayout layout;
  const uint32_t u = BalanceAnalogGroups(dsoMask);
  for (int i = 0; i < 16; ++i) {
    if ((u & (1u << i)) == 0)
      continue;
    // A channel that balancing added but nobody selected becomes a padding entry: mask 0x0301 is
    // balanced to 0x0381, so group A holds channel 0 and a pad, group B channels 8 and 9.
    const int32_t entry = (dsoMask & (1u << i)) != 0 ? i : kZuvPadEntry;
    (i < 8 ? layout.groupA : layout.groupB).push_back(entry);
  }
  layout.groupDepth = static_cast<int32_t>(std::max<size_t>({layout.groupA.size(), layout.groupB.size(), 1}));
  PadGroup(layout.groupA);
  PadGroup(layout.groupB);
  if (equalise)
    while (!layout.groupA.empty() && !layout.groupB.empty() && layout.groupA.size() != layout.groupB.size())
      (layout.groupA.size() < layout.groupB.size() ? layout.groupA : layout.groupB).push_back(kZuvPadEntry);
  // Takes A's entry, then B's, at each position, so {0, pad} and {8, 9} give 0, 8, pad, 9. Padding
  // never takes a group past 8 entries, hence the bound.
  for (size_t k = 0; k < 8; ++k) {
    if (k < layout.groupA.size())
      layout.analogList.push_back(layout.groupA[k]);
    if (k < layout.groupB.size())
      layout.analogList.push_back(layout.groupB[k]);
  }
  for (int i = 0; i < 16; ++i)
    if ((laMask & (1u << i)) != 0)
      layout.logicList.push_back(i);
  // Rounds up to whole nibbles: 5 logic channels take 2, none take 0.
  layout.logicNibbles = (static_cast<int32_t>(layout.logicList.size()) + 3) / 4;
  layout.adcGroups = (layout.groupA.empty() ? 0 : 1) + (layout.groupB.empty() ? 0 : 1);
  return layout;
}

} // namespace

// Divides out shared factors of 2 and 5 until a pass finds neither. 200000000 and 125000000 give
// 25000000, leaving 8 and 5; 300 and 600 give 100, as the shared 3 is not looked for.
int64_t CommonRateFactor(int64_t a, int64_t b) {
  int64_t g = 1;
  for (;;) {
    if (a == 0 || b == 0)
      break;
    bool applied = false;
    if (a % 2 == 0 && b % 2 == 0) {
      a /= 2;
      b /= 2;
      g *= 2;
      applied = true;
    }
    if (a % 5 == 0 && b % 5 == 0 && a != 0 && b != 0) {
      a /= 5;
      b /= 5;
      g *= 5;
      applied = true;
    }
    if (!applied)
      break;
  }
  return g;
}

ZuvSlotLayout BuildZuvSlotLayout(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate) {
  ZuvSlotLayout layout = BuildGroups(laMask, dsoMask, true);
  std::vector<int32_t> &layoutSlots = layout.slotList;
  if (layout.logicList.empty()) {
    // The + 1 turns a padding entry of 1000 into kZuvEmptySlot, with no separate case.
    for (int32_t entry : layout.analogList)
      layoutSlots.push_back(entry + 1);
    return layout;
  }
  if (layout.analogList.empty() || laRate <= 0 || dsoRate <= 0) {
    layoutSlots.push_back(0);
    return layout;
  }
  // One period is the shortest span with whole numbers of both: nA analog rounds and nL logic
  // words. With analog mask 0x00FF, logic at 100 MHz and analog at 25 MHz, g is 25000000, nA is 1
  // and nL is 4.
  const int64_t g = CommonRateFactor(laRate, dsoRate);
  const int64_t nA = dsoRate / g;
  const int64_t nL = laRate / g;
  const int64_t pa = 1000000000 / dsoRate;
  const int64_t pl = 1000000000 / laRate;
  const int64_t perGroup = static_cast<int64_t>(layout.analogList.size()) / layout.adcGroups;
  std::vector<int64_t> analogTimes;
  // Samples of one round lie 5 ns apart within a converter, and each time is entered once per
  // converter in use because they sample together. The example gives 0, 5, up to 35.
  for (int64_t r = 0; r < nA; ++r)
    for (int64_t s = 0; s < perGroup; ++s)
      for (int copy = 0; copy < layout.adcGroups; ++copy)
        analogTimes.push_back(r * pa + 5 * s);
  size_t nextAnalog = 0;
  size_t analogEntry = 0;
  auto appendAnalog = [&]() {
    layoutSlots.push_back(layout.analogList[analogEntry] + 1);
    analogEntry = (analogEntry + 1) % layout.analogList.size();
    ++nextAnalog;
  };
  for (int64_t l = 0; l < nL;) {
    // Analog samples due at or before a logic word's time go ahead of it, and l moves on only when
    // a logic word is placed. With logic words at 0, 10, 20 and 30 ns the example's list becomes
    // 1, 0, 2, 3, 0, 4, 5, 0, 6, 7, 0, 8.
    if (nextAnalog < analogTimes.size() && analogTimes[nextAnalog] <= l * pl) {
      appendAnalog();
    } else {
      layoutSlots.push_back(0);
      ++l;
    }
  }
  // Samples later than the last logic word still belong to this period, such as the one at 35 ns
  // above.
  while (nextAnalog < analogTimes.size())
    appendAnalog();
  return layout;
}

int32_t ZuvFrameBits(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate) {
  const ZuvSlotLayout layout = BuildGroups(laMask, dsoMask, false);
  const int64_t n = static_cast<int64_t>(layout.logicList.size());
  if (n == 0)
    return 12;
  if (layout.analogList.empty() || laRate <= 0 || dsoRate <= 0)
    return 4;
  const int64_t g = CommonRateFactor(laRate, dsoRate);
  const int64_t perGroup = static_cast<int64_t>(layout.analogList.size()) / layout.adcGroups;
  // Each analog entry takes 12 bits and each logic word 4 per started group of four channels. Mask
  // 0x0101 at 100 MHz with 16 logic channels at 200 MHz gives 1 * 1 * 12 * 2 + 2 * 4 * 4 = 56.
  const int64_t bits = (dsoRate / g) * perGroup * 12 * layout.adcGroups + (laRate / g) * 4 * ((n + 3) / 4);
  return static_cast<int32_t>(bits);
}
