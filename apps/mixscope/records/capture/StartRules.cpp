/*
 * Turns capture settings into the numbers an instrument is programmed with, by arithmetic and case
 * tables alone. No state is shared, so the functions can be called in any order. ChWidthForRate
 * and CaptureDataWidth both depend on SamplesPerTriggerClock, so a change there moves both widths.
 * BuildStateModeBlock is the one function that writes through a pointer, into a block its caller
 * owns.
 */
#include "apps/mixscope/records/capture/StartRules.h"

#include "apps/mixscope/records/capture/CaptureArithmetic.h"
#include "common/triggers/RoundSampleRate.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// The quotient is truncated and held at 1 or more, so it can serve as a multiplier and a loop
// bound even when the rate is below its rounded clock.
int64_t SamplesPerTriggerClock(int64_t sampleRate) {
  return std::max<int64_t>(1, sampleRate / jx::triggers::RoundSampleRate(sampleRate));
}

void SetWord(uint8_t *block, int offset, int64_t value) { qToLittleEndian<qint64>(value, block + offset); }

} // namespace

// Ids below 65536 and ids from there on follow different offsets. Without analog channels 2730
// becomes 2230 and 2729 stays; with them the storage mode decides, so 65536 becomes 65552 in mode
// 1 and 65551 otherwise.
int32_t MappedModeId(int32_t uniqueId, bool analogChannels, int32_t laWorkMode) {
  const bool deviceRam = laWorkMode == 1;
  if (uniqueId < 65536) {
    if (!analogChannels)
      return uniqueId >= 2730 ? uniqueId - 500 : uniqueId;
    return deviceRam ? uniqueId + 1 : uniqueId;
  }
  if (!analogChannels)
    return uniqueId;
  return deviceRam ? uniqueId + 16 : uniqueId + 15;
}

bool IsWideDataMode(uint32_t dsoSel, int32_t clockMode, int32_t dataWidth) {
  return dsoSel == 0 && clockMode <= 2 && dataWidth > 32;
}

int32_t ChWidthForRate(int64_t sampleRate, int32_t width) {
  const int64_t k = SamplesPerTriggerClock(sampleRate);
  // Halves once per doubling needed to reach k, so k = 4 takes a width of 16 to 4, and k = 3 does
  // the same because p runs through 1 and 2.
  for (int64_t p = 1; p < k; p *= 2)
    width /= 2;
  return width;
}

int32_t CaptureDataWidth(uint32_t laSel, int64_t sampleRate, bool transitional) {
  int64_t d = static_cast<int64_t>(CountBits(laSel)) * SamplesPerTriggerClock(sampleRate);
  if (transitional) {
    // 16 channels at one sample per clock give 16 + 8 = 24, raised to 32; at two samples 32 + 8 =
    // 40, raised to 64. Exactly 32 stays 32.
    d += 8;
    if (d < 32)
      d = 32;
    else if (d > 32 && d < 64)
      d = 64;
  }
  return static_cast<int32_t>(d);
}

int32_t CaptureChannelWidth(uint32_t deviceCount, uint32_t laSel) {
  return (deviceCount > 1 || (laSel & 0xFF00u) != 0) ? 16 : 8;
}

// The block must have room for kStateModeBlockSize bytes: the last 8-byte word starts at 28 and
// ends at 36. Clearing comes before the switch, so modes without a case, 0 among them, leave an
// all-zero block. Modes 1 and 2 differ only in which pair of words gets -2, all ones except bit 0.
void BuildStateModeBlock(int32_t clockMode, uint8_t *block) {
  if (clockMode != 6)
    std::memset(block, 0, kStateModeBlockSize);
  switch (clockMode) {
  case 1: // record while CKI = 1
    block[2] = 1;
    SetWord(block, 12, -2);
    SetWord(block, 28, -2);
    SetWord(block, 4, -1);
    SetWord(block, 20, -1);
    break;
  case 2: // record while CKI = 0
    block[2] = 1;
    SetWord(block, 4, -2);
    SetWord(block, 20, -2);
    SetWord(block, 12, -1);
    SetWord(block, 28, -1);
    break;
  case 3:
  case 4:
  case 5: // latch on the rising, falling or either edge
    block[0] = (clockMode == 3 || clockMode == 5) ? 1 : 0;
    block[1] = (clockMode == 4 || clockMode == 5) ? 1 : 0;
    for (int offset : {4, 12, 20, 28})
      SetWord(block, offset, -1);
    break;
  default:
    break;
  }
}

// The two code sets overlap in value but not in meaning: 0 stands for types 41 and 43 in the
// series set, and for type 0 in the other.
int32_t TrigSourceCode(int32_t trigType, bool series) {
  if (series) {
    if (trigType == 0)
      return 0x10000;
    if (trigType == 7)
      return 0x20000;
    if (trigType == 41 || trigType == 43)
      return 0;
    return 2;
  }
  if (trigType == 0)
    return 0;
  if (trigType == 7)
    return 3;
  if (trigType == 41 || trigType == 43)
    return 1;
  return 16;
}
