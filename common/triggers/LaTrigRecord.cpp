/*
 * Resets a logic trigger record and reads or writes a channel's condition in it. SetLevelCondition
 * and GetLevelCondition check the level, then go through SetMaskBit and MaskBit, which check the
 * channel. CollectTrigChannels reads the same masks back through MaskBit. Nothing is kept between
 * calls: the caller owns the record and should reset it before setting conditions.
 */
#include "common/triggers/LaTrigRecord.h"

#include <cstring>

namespace jx::triggers {

void ResetLaTrigRecord(LaTrigRecord &record)
{
    std::memset(&record, 0, sizeof record);
    // Has to follow the memset. 4 << 61 sets bit 63 alone, so both time counts stay 0.
    record.timingWord1 = kTimingModeNone << kTimingModeShift;
    std::memset(record.reservedOnes, 0xFF, sizeof record.reservedOnes);
}

void ResetLaTrigRecordForType(LaTrigRecord &record, int32_t trigType)
{
    ResetLaTrigRecord(record);
    for (int i = 0; i < kTrigLevelCount; ++i)
        record.levelIdMask[i] = uint16_t(1u << i);
    record.startLevels = 1;
    record.finalLevels = trigType == 0 ? 0xFFFF : 0;
}

void SetMaskBit(ChannelMask128 &mask, int channel, int bit)
{
    if (channel < 0 || channel >= kTrigChannelCount)
        return;
    // The words sit unaligned in the packed records: read and written by value, never by reference.
    const uint64_t b = uint64_t(1) << (channel % 64);
    // Only the low bit of `bit` counts, so 2 clears. Channel 70 lands in bit 6 of the high word.
    const auto with = [&](uint64_t word) { return (bit & 1) ? word | b : word & ~b; };
    if (channel < 64)
        mask.low = with(mask.low);
    else
        mask.high = with(mask.high);
}

bool MaskBit(const ChannelMask128 &mask, int channel)
{
    if (channel < 0 || channel >= kTrigChannelCount)
        return false;
    return (((channel < 64 ? mask.low : mask.high) >> (channel % 64)) & 1) != 0;
}

void SetLevelCondition(LaTrigRecord &record, int level, int channel, int32_t condition)
{
    if (level < 0 || level >= kTrigLevelCount)
        return;
    // All four masks are rewritten on every call, so no trace of the previous condition survives:
    // going from rising to high clears rise and sets value and care. kLevelAny, or an unknown
    // code, clears all four.
    SetMaskBit(record.levelValue[level], channel, condition == kLevelHigh);
    SetMaskBit(record.levelCare[level], channel, condition == kLevelLow || condition == kLevelHigh);
    SetMaskBit(record.levelRise[level], channel, condition == kLevelRising || condition == kLevelEither);
    SetMaskBit(record.levelFall[level], channel, condition == kLevelFalling || condition == kLevelEither);
}

int32_t GetLevelCondition(const LaTrigRecord &record, int level, int channel)
{
    if (level < 0 || level >= kTrigLevelCount)
        return kLevelAny;
    // Care is tested first because a value bit means nothing without it. A channel out of range
    // fails every test and reads as kLevelAny.
    if (MaskBit(record.levelCare[level], channel))
        return MaskBit(record.levelValue[level], channel) ? kLevelHigh : kLevelLow;
    if (MaskBit(record.levelRise[level], channel))
        return MaskBit(record.levelFall[level], channel) ? kLevelEither : kLevelRising;
    if (MaskBit(record.levelFall[level], channel))
        return kLevelFalling;
    return kLevelAny;
}

std::vector<int32_t> CollectTrigChannels(const LaTrigRecord &record)
{
    std::vector<int32_t> channels;
    for (int c = 0; c < kTrigChannelCount; ++c) {
        for (int n = 0; n < kTrigLevelCount; ++n) {
            if (MaskBit(record.levelCare[n], c) || MaskBit(record.levelRise[n], c) ||
                MaskBit(record.levelFall[n], c)) {
                channels.push_back(c);
                // One hit is enough; going on would list a channel once per level that uses it.
                break;
            }
        }
    }
    return channels;
}

} // namespace jx::triggers
