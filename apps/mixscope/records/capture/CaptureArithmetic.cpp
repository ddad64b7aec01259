/*
 * Turns channel masks and sample rates into the limits, rate lists and ratios a capture setup
 * needs. Analog masks are read in two ways: the plain functions split the low 16 bits into two
 * groups of eight, the Series ones split 32 bits into four per instrument. The nearest-rate
 * functions build the list for a mask and round within it. Nothing is kept between calls;
 * CompleteAnalogCabInfo alone writes to its caller's memory.
 */
#include "apps/mixscope/records/capture/CaptureArithmetic.h"

#include "apps/mixscope/records/capture/ZuvSlotLayout.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

const std::vector<uint64_t> kLaSampleRateTable = {
    2000000000, 1000000000, 500000000, 250000000, 200000000, 100000000, 50000000, 20000000,
    10000000,   5000000,    2000000,   1000000,   500000,    200000,    100000};

namespace {

const std::vector<uint64_t> kSeriesRateTable = {250000000, 125000000, 50000000, 25000000, 10000000,
                                                5000000,   2500000,   1000000,  500000,   250000,
                                                100000,    50000,     25000};

// Keeps a listed rate, otherwise rounds up to the smallest larger entry: 30 MHz against the series
// table gives 50 MHz. A rate above every entry falls back to the front, so lists must start with
// their highest rate.
uint64_t NearestInList(uint64_t rate, const std::vector<uint64_t> &list) {
  if (list.empty())
    return rate;
  if (std::find(list.begin(), list.end(), rate) != list.end())
    return rate;
  uint64_t best = 0;
  bool found = false;
  for (uint64_t entry : list)
    if (entry > rate && (!found || entry < best)) {
      best = entry;
      found = true;
    }
  return found ? best : list.front();
}

int LargerGroupCount(uint32_t mask) {
  return std::max(CountBits(mask & 0xFFu), CountBits(mask & 0xFF00u));
}

} // namespace

uint64_t LaRateCap(uint32_t, uint32_t dsoMask) {
  return (dsoMask & 0xFFFFu) != 0 ? 200000000u : 2000000000u;
}

// With analog channels on, 200 MHz becomes 250 MHz, so the result can exceed the requested rate;
// 200 MHz is not in the series table.
int64_t SeriesLaRateCap(uint32_t, uint32_t dsoMask, int64_t rate) {
  if ((dsoMask & 0xFFFFu) != 0 && rate == 200000000)
    return 250000000;
  return std::min<int64_t>(rate, 2000000000);
}

int32_t CountBits(uint32_t value) {
  int32_t n = 0;
  // Each pass clears the lowest set bit, so the loop runs once per set bit and not at all for
  // zero.
  for (; value != 0; value &= value - 1)
    ++n;
  return n;
}

uint32_t BalanceAnalogGroups(uint32_t dsoMask) {
  const int lo = CountBits(dsoMask & 0xFFu);
  const int hi = CountBits(dsoMask & 0xFF00u);
  // An empty group stays empty: only a capture that already uses both groups is balanced.
  if (lo == 0 || hi == 0 || lo == hi)
    return dsoMask;
  int c = lo < hi ? hi - lo : lo - hi;
  const int base = lo < hi ? 0 : 8;
  // Bits already set are skipped. For 0x0103 the upper group lacks one channel, bit 15 is free,
  // and the result is 0x8103.
  for (int n = 7; n >= 0 && c > 0; --n) {
    const uint32_t bit = 1u << (base + n);
    if ((dsoMask & bit) == 0) {
      dsoMask |= bit;
      --c;
    }
  }
  return dsoMask;
}

uint32_t SeriesAnalogSlots(uint32_t dsoMask, int instruments, int64_t dsoRate) {
  static const uint8_t kPairs[16] = {0, 3, 6, 3, 12, 5, 6, 6, 12, 9, 10, 3, 12, 5, 6, 3};
  if (dsoMask == 0)
    return 0;
  uint32_t result = 0;
  // The limit of eight keeps the shift inside the 32-bit mask.
  for (int i = 0; i < std::min(instruments, 8); ++i) {
    const uint32_t v = (dsoMask >> (4 * i)) & 0xFu;
    uint32_t nibble;
    // Up to 250 MHz all four inputs count, even on an instrument with none selected. With mask
    // 0x10 and two instruments this gives 0xFF, while 1 GHz gives 0x10.
    if (dsoRate <= 250000000)
      nibble = 0xF;
    else if (dsoRate <= 500000000)
      nibble = kPairs[v];
    else
      nibble = v & (~v + 1u); // lowest selected input alone
    result |= nibble << (4 * i);
  }
  return result;
}

std::vector<uint64_t> AnalogRateList(uint32_t dsoMask) {
  const int k = LargerGroupCount(dsoMask);
  std::vector<uint64_t> source;
  if (k <= 1)
    source = kLaSampleRateTable;
  else if (k == 2)
    source = {100000000, 50000000, 25000000, 20000000, 10000000, 5000000, 2500000, 2000000,
              1000000,   500000,   250000,   200000,   100000,   50000,   25000,   20000};
  else if (k <= 4)
    source = {50000000, 25000000, 10000000, 5000000, 2500000, 2000000, 1000000,
              500000,   250000,   200000,   100000,  50000,   25000,   20000};
  else
    source = {25000000, 5000000, 2500000, 1000000, 500000, 250000,
              200000,   100000,  50000,   25000,   20000};
  std::vector<uint64_t> list;
  // This trims only the list for at most one channel per group, which then starts at 200 MHz; the
  // others are already below the limit.
  for (uint64_t rate : source)
    if (rate <= 200000000u)
      list.push_back(rate);
  return list;
}

std::vector<uint64_t> SeriesAnalogRateList(uint32_t dsoMask) {
  int k = 0;
  // The busiest instrument decides for all. One input allows 1 GHz and two allow 500 MHz, matching
  // the steps in SeriesAnalogSlots; none, three or four start at 250 MHz.
  for (int i = 0; i < 8; ++i)
    k = std::max(k, CountBits((dsoMask >> (4 * i)) & 0xFu));
  std::vector<uint64_t> list;
  if (k == 1)
    list = {1000000000, 500000000};
  else if (k == 2)
    list = {500000000};
  list.insert(list.end(), kSeriesRateTable.begin(), kSeriesRateTable.end());
  return list;
}

std::vector<uint64_t> SeriesLaRateList(uint32_t flag) {
  if ((flag & 0xFFu) == 0)
    return kLaSampleRateTable;
  std::vector<uint64_t> list = {2000000000, 1000000000, 500000000};
  list.insert(list.end(), kSeriesRateTable.begin(), kSeriesRateTable.end());
  return list;
}

uint64_t NearestAnalogRate(uint64_t rate, uint32_t dsoMask) {
  return NearestInList(rate, AnalogRateList(dsoMask));
}

uint64_t NearestSeriesAnalogRate(uint64_t rate, uint32_t dsoMask) {
  return NearestInList(rate, SeriesAnalogRateList(dsoMask));
}

double CalcMemRatio(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate, int32_t workMode,
                    bool transitional) {
  if (workMode == 1 || dsoMask != 0)
    return 1.0;
  if (transitional)
    return 2.5;
  if (laRate == 0 || dsoRate == 0)
    return 1.0;
  // The analog mask is zero by this point, hence the literal 0.
  const std::vector<int32_t> layoutSlots = BuildZuvSlotLayout(laMask, 0, laRate, dsoRate).slotList;
  // An empty layout (no channel at all) would be 0 / 0: it occupies what it streams.
  if (layoutSlots.empty())
    return 1.0;
  double n = 0.0;
  double d = 0.0;
  // Sums both sides before dividing, so the entries are weighted: one entry of each kind gives (72
  // + 16) / (4 + 12) = 5.5.
  for (int32_t entry : layoutSlots) {
    n += entry <= 0 ? 72.0 : 16.0;
    d += entry <= 0 ? 4.0 : 12.0;
  }
  return n / d;
}

void CompleteAnalogCabInfo(uint8_t *record) {
  if (record[256] != 0xAA)
    return;
  // Each source block of 16 floats becomes a block scaled by 5 percent, packed unaligned.
  const int sources[2] = {0, 128};
  // The targets start right after the marker byte and end at offset 384. They overlap neither
  // source block, so a second run gives the same result.
  const int targets[2] = {257, 321};
  for (int b = 0; b < 2; ++b)
    for (int i = 0; i < 16; ++i) {
      const float x = qFromLittleEndian<float>(record + sources[b] + 4 * i);
      const float y = static_cast<float>(static_cast<double>(x) * 1.05);
      qToLittleEndian<float>(y, record + targets[b] + 4 * i);
    }
}
