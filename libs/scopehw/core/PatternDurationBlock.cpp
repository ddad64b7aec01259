/*
 * Packs the selected sources into consecutive slots and writes the duration count behind them.
 * Source numbers start at byte 8, packed levels at 54, the slot mask at 59 and forty 6-byte counts
 * at 64, ending at byte 304.
 */
#include "libs/scopehw/core/PatternDurationBlock.h"

#include <cstring>

namespace scopehw {

namespace {
void putLE(uint8_t *p, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
} // namespace

bool BuildPatternDurationBlock(uint8_t *block, const uint64_t levels[2], const uint64_t mask[2], uint64_t duration,
                               uint64_t rate, uint32_t option, bool keepSources)
{
    // Past 10^9 the period truncates to 0 and the count would divide by it.
    if (!block || rate == 0 || rate > 1000000000u)
        return false;
    // The period is in whole nanoseconds: 250000000 gives 4, so a duration of 1000 becomes 250
    // ticks.
    const uint64_t period = static_cast<uint64_t>(1e9 / double(rate));
    const uint64_t count = duration / period;
    if (count > 0xFFFFFFFFFFFFull)
        return false;
    if (!keepSources) {
        std::memset(block, 0, kPatternDurationBlockBytes);
        uint64_t levelBits = 0, maskBits = 0;
        int taken = 0;
        // Slots fill in ascending source order: sources 3 and 70 take slots 0 and 1, and maskBits
        // becomes 3.
        for (int n = 0; n < 128; ++n) {
            if (!((mask[n / 64] >> (n % 64)) & 1u))
                continue;
            if (taken == 40)
                return false;
            block[8 + taken] = static_cast<uint8_t>(n);
            levelBits |= ((levels[n / 64] >> (n % 64)) & 1u) << taken;
            maskBits |= uint64_t(1) << taken;
            ++taken;
        }
        block[48] |= 1u;
        putLE(block + 54, levelBits, 5);
        putLE(block + 59, maskBits, 5);
    }
    // The counts are rewritten even when the sources are kept, so a duration change needs no new
    // pattern.
    for (int slot = 0; slot < 40; ++slot)
        putLE(block + 64 + 6 * slot, count, 6);
    // Bit 1 follows the low bit of option; bit 0, set with the sources, survives.
    block[48] = static_cast<uint8_t>((block[48] & ~2u) | (option & 1u) << 1);
    return true;
}

} // namespace scopehw
