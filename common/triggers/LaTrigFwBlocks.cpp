/*
 * Turns channel-trigger settings into firmware blocks and recomputes their timing when the sample
 * rate changes. Times become counts of whole-nanosecond sample periods, written as 48-bit
 * little-endian numbers. Timeout blocks can be re-timed in place, while a width block is rebuilt
 * by encoding the record inside the trigger again and converting the result.
 */
#include "common/triggers/LaTrigFwBlocks.h"

#include "common/triggers/RoundSampleRate.h"
#include "common/triggers/WidthEncoders.h"

#include <cstring>

namespace jx::triggers {

namespace {

constexpr uint64_t kCount48Max = 0xFFFFFFFFFFFFull;

// Whole nanoseconds of one period of a clock, at least 1.
uint64_t PeriodNs(uint64_t clock)
{
    const uint64_t p = uint64_t(1e9 / double(clock));
    // Above 1 GHz the period truncates to 0, which the callers would then divide by.
    return p == 0 ? 1 : p;
}

// Stores the low six bytes in every entry; higher bits are lost, so callers check or clamp the
// count first.
void WriteCounts(LaTimeoutFwBlock &block, uint64_t count)
{
    for (auto &entry : block.counts)
        for (int b = 0; b < 6; ++b)
            entry[b] = uint8_t(count >> (8 * b));
}

void Write40Bits(uint8_t *out, uint64_t bits)
{
    for (int b = 0; b < 5; ++b)
        out[b] = uint8_t(bits >> (8 * b));
}

} // namespace

void BuildLaTrigFwBlock(const LaTrigRecord &record, int64_t /*sampleRate*/, LaTrigFwBlock &out)
{
    std::memcpy(out.head, &record, sizeof out.head);
    for (int n = 0; n < kTrigLevelCount; ++n) {
        out.levelValue[n] = uint32_t(record.levelValue[n].low);
        out.levelCare[n] = uint32_t(record.levelCare[n].low);
        out.levelRise[n] = uint32_t(record.levelRise[n].low);
        out.levelFall[n] = uint32_t(record.levelFall[n].low);
    }
}

bool BuildTimeoutFwBlock(LaTimeoutFwBlock &block, const ChannelMask128 &value, const ChannelMask128 &care,
                         uint64_t timeNs, int64_t sampleRate, bool anyValue, bool keepChannelList)
{
    // No rate counts as the trigger clock does; a rate above 1 GHz still has a period.
    const uint64_t rate = sampleRate == 0 ? uint64_t(RoundSampleRate(0)) : uint64_t(sampleRate);
    // At 100 MHz the period is 10 ns, so 1000 ns gives a count of 100. The range check comes
    // before the first write to the block.
    const uint64_t count = timeNs / PeriodNs(rate);
    if (count > kCount48Max)
        return false;

    if (!keepChannelList) {
        std::memset(&block, 0, sizeof block);
        uint64_t valueBits = 0, careBits = 0;
        int k = 0;
        for (int c = 0; c < kTrigChannelCount; ++c) {
            if (!MaskBit(care, c))
                continue;
            if (k == kTimeoutChannelRoom)
                return false;
            // The bits follow the position in the list, not the channel number: if channels 3 and
            // 17 are the watched ones, they use bits 0 and 1.
            block.channels[k] = uint8_t(c);
            if (MaskBit(value, c))
                valueBits |= uint64_t(1) << k;
            careBits |= uint64_t(1) << k;
            ++k;
        }
        block.flags |= 0x01;
        Write40Bits(block.valueBits, valueBits);
        Write40Bits(block.careBits, careBits);
    }
    WriteCounts(block, count);
    // The old any-value bit is cleared first, since a kept block may still carry it.
    block.flags = uint8_t((block.flags & ~0x02) | (anyValue ? 0x02 : 0));
    return true;
}

void RetimeTimeoutFwBlock(LaTimeoutFwBlock *block, int64_t sampleRate, const ClauseTrigRecord &trig)
{
    if (block == nullptr)
        return;
    TimeoutTrigSetting setting;
    std::memcpy(&setting, RecordBytes(trig) + kTypeSettingOffset, sizeof setting);
    const uint64_t count = setting.timeNs / PeriodNs(uint64_t(RoundSampleRate(sampleRate)));
    // There is no failure result here, so a count that is too large becomes the 48-bit maximum.
    WriteCounts(*block, count > kCount48Max ? kCount48Max : count);
}

bool RebuildWidthFwBlock(LaTrigFwBlock &block, int64_t sampleRate, ClauseTrigRecord &trig)
{
    WidthTrigSetting setting;
    std::memcpy(&setting, TypeSettingBlock(trig), sizeof setting);
    LaTrigRecord record;
    std::memcpy(&record, LaRecordOf(trig), sizeof record);
    // The pattern is the record's own (keep); only the timing is recomputed.
    const ChannelMask128 none{0, 0};
    const bool encoded =
        EncodeWidthTrigger(record, none, none, setting.t1Ns, setting.t2Ns, sampleRate, setting.condition, true);
    // The trigger's own record is updated as well, so it and the block built next from the same
    // copy agree.
    std::memcpy(LaRecordOf(trig), &record, sizeof record);
    BuildLaTrigFwBlock(record, sampleRate, block);
    return encoded;
}

} // namespace jx::triggers
