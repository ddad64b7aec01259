// The 304-byte block of the trigger image for a logic pattern over up to 128 sources held for a
// duration: the selected sources, their levels and care bits, and the duration in clock ticks.
#pragma once

#include <cstdint>

namespace scopehw {

constexpr int kPatternDurationBlockBytes = 304;

// levels and mask: 128-bit sets, source n in bit n % 64 of word n / 64. duration in ns, rate in
// samples per second (1 to 10^9). False, block unchanged, for a rate outside that range or a
// count past 48 bits; false with the block cleared so far for more than 40 sources.
bool BuildPatternDurationBlock(uint8_t *block, const uint64_t levels[2], const uint64_t mask[2], uint64_t duration,
                               uint64_t rate, uint32_t option, bool keepSources);

} // namespace scopehw
