#pragma once
// The RT SWI decoding core: one channel's low pulses and high levels measured against the
// windows of the two speeds (a transaction's speed is chosen by its break pulse), bytes of eight
// bits most significant first in the write and the read phase, and one record code per field.
// The position store starts with position 0, so position i is where record i begins and a record
// lasts until the next one's position.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/export/paBuildReport.h"

#include <cstdint>

namespace RtSwi {

// Record codes.
constexpr uint32_t kByte = 0x80000000u;  // + index (bits 8-27) x 256 + value
constexpr uint32_t kIdle = 0x10000000u;  // + byte count (bits 0-7)
constexpr uint32_t kBreak = 0xF0000000u;
constexpr uint32_t kRecovery = 0xE0000000u;
constexpr uint32_t kStop = 0x70000000u;
inline uint32_t ByteIndexOf(uint32_t code) { return (code >> 8) & 0xFFFFF; }
inline uint32_t ByteCode(uint32_t index, uint32_t value)
{
    return kByte | (index & 0xFFFFF) << 8 | (value & 0xFF);
}

// One pass over the block's capture into stores (reset first): false when the host's data check
// refused it (stores untouched); a stopped pass keeps what it wrote.
bool DecodeRtSwi(_PLUGINCFG *cfg, paBuildReport &stores, void *decoderObject);

} // namespace RtSwi
