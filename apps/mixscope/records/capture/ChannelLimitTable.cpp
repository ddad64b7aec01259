/*
 * Answers from one table of rows how many logic channels a sample rate allows.
 * LimitChannelsForSampleRate compares channel counts and rewrites the mask of a configuration,
 * while ChannelLimitMask checks whether a requested mask fits. Both scan from the front and take
 * the first row that matches, so the order of the rows is part of the result.
 */
#include "apps/mixscope/records/capture/ChannelLimitTable.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"

namespace {

constexpr int64_t kLowestLimitedRate = 200000000;

uint32_t LowestChannelsMask(int32_t count) {
  if (count <= 0)
    return 0;
  // Shifting a 32-bit value by 32 is undefined, so full masks are handled apart; a count of 3
  // gives binary 111.
  return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
}

// Below 200 MHz the first row of a key answers, whatever its rate.
int32_t FirstCountForKey(int64_t rate, int32_t key) {
  for (const ChannelLimitRow &row : ChannelLimitTable)
    if (row.key == key && (row.sampleRate == rate || rate < kLowestLimitedRate))
      return row.channels;
  return 0;
}

// The trigger types whose hardware can use the wider channel counts.
bool WideTrigger(int trigType, int64_t rate) {
  if (trigType <= 7 || trigType == 17 || trigType == 21 || trigType == 39)
    return true;
  return trigType == 14 && rate <= 2000000000;
}

} // namespace

// For a given rate and storage kind the narrower row stands before the wider one.
const ChannelLimitRow ChannelLimitTable[kChannelLimitRows] = {
    {200000000, 16, 0},  {250000000, 16, 0},  {300000000, 16, 0},  {500000000, 16, 0},
    {500000000, 16, 2},  {1000000000, 8, 0},  {1000000000, 16, 2}, {2000000000, 4, 0},
    {2000000000, 8, 2},  {200000000, 16, 1},  {250000000, 16, 1},  {300000000, 16, 1},
    {500000000, 12, 1},  {500000000, 16, 3},  {1000000000, 6, 1},  {1000000000, 14, 3},
    {2000000000, 3, 1},  {2000000000, 7, 3},
};

LaCaptureConfig LimitChannelsForSampleRate(LaCaptureConfig config, int trigType) {
  if (config.iDsoSel != 0)
    return config;
  const int32_t t = config.transitional() ? 1 : 0;
  const int64_t rate = config.i64SampleRate;
  const bool wide = config.fExtChannel && WideTrigger(trigType, rate);
  const int32_t c = FirstCountForKey(rate, t);
  const int32_t d = FirstCountForKey(rate, t + 2);
  const int32_t e = CountBits(config.iLASel);
  if (e == c || (wide && e == d))
    return config;
  // At 1 GHz without transitional storage c is 8 and d is 16. With e = 12 a wide trigger gives
  // mask 0xFFFF, any other 0x00FF.
  const int32_t count = (wide && e > c && d != 0) ? d : c;
  config.iLASel = LowestChannelsMask(count);
  return config;
}

uint16_t ChannelLimitMask(uint64_t sampleRate, uint16_t requested, bool transitional, bool extended) {
  const uint64_t r = sampleRate < static_cast<uint64_t>(kLowestLimitedRate)
                         ? static_cast<uint64_t>(kLowestLimitedRate)
                         : sampleRate;
  for (const ChannelLimitRow &row : ChannelLimitTable) {
    if (static_cast<uint64_t>(row.sampleRate) != r)
      continue;
    const uint16_t m = static_cast<uint16_t>(LowestChannelsMask(row.channels));
    // A row too small for the request is passed over, so the wider row can still answer: 0x0FFF at
    // 1 GHz skips the 8-channel row and gets 0xFFFF if extended, else 0.
    if ((requested & ~m) != 0)
      continue;
    if ((row.key & 2) != 0 && !extended)
      continue;
    if (((row.key & 1) != 0) != transitional)
      continue;
    return m;
  }
  return 0;
}
