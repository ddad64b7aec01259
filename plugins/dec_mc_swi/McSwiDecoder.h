#pragma once
// The Microchip SWI decoding core: one channel's low pulses classified by the two timing sets
// into wake and bit tokens, bytes (least significant bit first) assembled into packets, and one
// record code with its sample position per field written into the decoder's stores.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/export/paBuildReport.h"

#include <cstdint>

namespace McSwi {

// Record codes.
constexpr uint32_t kFromDevice = 0x80000000u; // timing set 0
constexpr uint32_t kToDevice = 0x40000000u;   // timing set 1 (the wake carries it)
constexpr uint32_t kEndRecord = 0x0F000000u;  // end of the preceding field; first and last record
constexpr uint32_t kWake = 0x4E000000u;
constexpr uint32_t kWakeEnd = 0x4F000000u;
constexpr uint8_t kKindCount = 0x8, kKindOpcode = 0x7, kKindParam1 = 0x6, kKindParam2 = 0x5, kKindData = 0x4,
                  kKindChecksumGood = 0x3, kKindChecksumWrong = 0x2;
inline uint32_t KindOf(uint32_t code) { return (code >> 24) & 0xF; }
inline uint32_t RowOf(uint32_t code) { return (code >> 16) & 0xFF; }
inline uint32_t DataIndexOf(uint32_t code) { return (code >> 8) & 0xFF; }

// Where the decode range comes from: settings word 0 bits 16-19 (start) and 20-23 (end).
constexpr int kRangeStartShift = 16, kRangeEndShift = 20;

// One pass over the block's capture into stores (reset first): false when the host's data check
// refused it (stores untouched), or when the pass was stopped or found an empty range (what was
// written stays).
bool DecodeSwi(_PLUGINCFG *cfg, paBuildReport &stores, void *decoderObject);

} // namespace McSwi
