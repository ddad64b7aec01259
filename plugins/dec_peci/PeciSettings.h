#pragma once
// Where the PECI plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// 160 channels in use (1); 404 bit 0 settings valid; 408 the PECI line; decoder word 0 (1688)
// bits 0-3 From, 4-7 To, bit 8 "Advance" report layout, bit 9 "Do not detect SYNC frame", bit 10
// "Do not compare SYNC packets"; word 1 (1692) the colours of SYNC, address, lengths, FCS and data
// (a nibble each from bit 0); word 2 unused.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Peci {

constexpr uint32_t kAdvance = 0x100, kNoSync = 0x200, kNoSyncCompare = 0x400;
constexpr uint32_t kDefaultColours = 0x43208;

enum Colour { kSyncColour, kAddressColour, kLengthColour, kFcsColour, kDataColour };
inline int ColourOf(const _PLUGINCFG *cfg, Colour c) { return int((cfg->dwSettings[1] >> (4 * c)) & 0xF); }
inline bool FieldLayout(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kAdvance) != 0; }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Peci
