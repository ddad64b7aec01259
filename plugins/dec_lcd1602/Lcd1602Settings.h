#pragma once
// Where the LCD1602 plug-in keeps its settings in _PLUGINCFG, its record kinds and its defaults.
//
// 160 channels in use (11, or 7 for the 4-line interface); 404 bit 0 settings valid, bit 1 merged
// report, bit 2 4-line interface, bit 3 set by the dialog; 408.. slots RS, RW, E, DB0 .. DB7;
// decoder word 0 (1688) bits 0-3 From, 4-7 To; word 1 (1692) the palette index of kinds 0..7 in
// nibbles 0..7; word 2 (1696) those of kinds 8..10 in nibbles 0..2.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Lcd1602 {

constexpr int kSlots = 11;
constexpr int kSlotRs = 0, kSlotRw = 1, kSlotE = 2, kSlotData = 3;
constexpr uint16_t kValid = 0x1, kMerged = 0x2, kFourBit = 0x4, kByDialog = 0x8;
constexpr uint32_t kDefaultColours = 0x1ECA8642, kDefaultColours2 = 0x953;

// The record kinds in their index order (the index picks the name and the colour); bits 0-7
// hold the byte. kUnknown: a zero instruction byte, nibbles of different RS/RW, the closing record.
constexpr int kKinds = 11;
constexpr uint32_t kKindMasks[kKinds] = {0x40000000, 0x20000000, 0x10000000, 0x08000000, 0x04000000, 0x02000000,
                                         0x01000000, 0x00800000, 0x00400000, 0x00200000, 0x00100000};
constexpr uint32_t kUnknown = 0x80000000;
extern const char *const kKindNames[kKinds];

inline bool Merged(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kMerged) != 0; }
inline bool FourBit(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kFourBit) != 0; }
// The kind index of a code (-1 for an unknown one).
// Inline, as every record of the report asks it: the kinds' masks are bits 30 down to 20 in index
// order, so the first mask a code holds is its highest of those bits.
inline int KindOf(uint32_t code)
{
    const uint32_t kinds = code & 0x7FF00000u;
    if ((code & kUnknown) || kinds == 0)
        return -1;
    return __builtin_clz(kinds) - 1;
}
static_assert(kKindMasks[0] == 1u << 30 && kKindMasks[kKinds - 1] == 1u << 20, "KindOf reads the masks as bits");
// The palette index of kind k.
int ColourOf(const _PLUGINCFG *cfg, int kind);

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Lcd1602
