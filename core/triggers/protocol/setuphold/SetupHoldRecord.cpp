/*
 * Turns the stored setup/hold settings into the firmware block and gives access to the fields of
 * the record. Times are kept in picoseconds and become sample counts only here, through the period
 * of the record's sample rate.
 */
#include "core/triggers/protocol/setuphold/SetupHoldRecord.h"

#include "core/triggers/protocol/kit/RecordView.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers::setuphold {

// 200 MHz gives 5000 ps; fractions are cut, so 300 MHz gives 3333. The result is never 0, so
// callers may divide by it.
uint64_t SetupHoldPeriod(uint64_t sampleRate)
{
    constexpr uint64_t kPsPerSecond = 1000000000000ULL;
    if (sampleRate == 0 || sampleRate > kPsPerSecond)
        return 1;
    return kPsPerSecond / sampleRate;
}

// With a 5000 ps period, 25000 ps gives 5 samples and 0x85. 4999 ps gives 0, no window, and
// 1000000 ps is capped from 200 to 127, giving 0xFF.
uint8_t SetupHoldWindowByte(uint64_t ps, uint64_t period)
{
    const uint64_t n = ps / (period ? period : 1);
    if (n == 0)
        return 0;
    return uint8_t(0x80 | std::min<uint64_t>(n, kMaxSamples));
}

uint64_t ReadU64(const ClauseTrigRecord &record, int offset)
{
    uint64_t v = 0;
    // The time fields are not 8-byte aligned in the record, hence the copy.
    std::memcpy(&v, RecordBytes(record) + offset, sizeof v);
    return v;
}

void WriteU64(ClauseTrigRecord &record, int offset, uint64_t value)
{
    kit::RecordView(record).SetU64(offset, value);
}

bool MaskBit(const ClauseTrigRecord &record, int channel)
{
    if (channel < 0 || channel >= kMaskBytes * 8)
        return false;
    return (RecordBytes(record)[off::kMask + channel / 8] >> (channel % 8)) & 1;
}

void FillSetupHoldBlock(uint8_t *block, int size, const ClauseTrigRecord &record, int channelCount)
{
    // A buffer that is too small is left untouched.
    if (!block || size < kSetupHoldBlockSize)
        return;
    std::memset(block, 0, size_t(size));
    const uint8_t *bytes = RecordBytes(record);
    // A clock channel the 16-bit mask cannot hold leaves it clear (no shift past the width).
    const int clock = bytes[off::kClock];
    const uint16_t clockMask = clock < kClockChannels ? uint16_t(1u << clock) : 0;
    block[0] = uint8_t(clockMask & 0xFF);
    block[1] = uint8_t(clockMask >> 8);
    const uint64_t period = SetupHoldPeriod(record.sampleRate);
    block[48] = uint8_t((bytes[off::kFlags] & flag::kEdgeMask) >> flag::kEdgeShift);
    const uint8_t setup = SetupHoldWindowByte(ReadU64(record, off::kSetupPs), period);
    const uint8_t hold = SetupHoldWindowByte(ReadU64(record, off::kHoldPs), period);
    const int last = std::min(channelCount, kDataChannels);
    for (int i = 0; i < last; ++i)
        if (MaskBit(record, i)) {
            // Channel 3 uses bytes 58 and 59; channel 31 ends at byte 115, the last of the block.
            block[52 + 2 * i] = setup;
            block[53 + 2 * i] = hold;
        }
}

} // namespace jx::triggers::setuphold
