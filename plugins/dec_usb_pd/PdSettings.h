#pragma once
// Where the USB PD decoder keeps its settings in the host's _PLUGINCFG.
//   channel map 0, 1: the capture channels of CC1 and CC2
//   word 0: bits 0-3 range start choice, 4-7 range end choice; 29 VDM descriptions, 30 detail
//           report, 31 labels as 4b5b symbols (the dialog's; the defaults leave them)
//   word 1: colour index nibbles of slots 0-7; word 2: slots 8-15
//   word 3: bit 0 only the exact SOP/RST pattern (strict); clear: the tolerant search

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PdSettings {

// Colour slots of the record kinds.
enum Slot { kPreamble, kOrderedSet, kHeader, kData, kCrc, kExtendedHeader, kPadding };

inline bool Strict(const _PLUGINCFG *cfg) { return cfg->dwSettings[3] & 1; }
inline bool VdmNames(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & 0x20000000u; }
inline bool DetailReport(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & 0x40000000u; }
inline bool SymbolView(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & 0x80000000u; }
inline int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    const uint32_t word = slot < 8 ? cfg->dwSettings[1] : cfg->dwSettings[2];
    return int((word >> (4 * (slot & 7))) & 0xF);
}

// The defaults: CC1 on channel 0, CC2 on 1, the whole capture, colour slots 0-5 = 0-5.
void Reset(_PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace PdSettings
