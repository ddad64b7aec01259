#pragma once
// Where the SMI decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   160: input channels (2)   248: dialog result   404 bit 0: configured by this plug-in
//   408 / 412: Clk / Data channels
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E)
//   word 1 (1692): colour nibbles: Attn, Sel/Desel, R/W, Address, Data, Attn desel
//   word 2 (1696): written as 0 by the defaults, not read

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Smi {

constexpr uint16_t kConfigured = 0x1;
constexpr uint32_t kDefaultColours = 0x00067320;

enum Colour { kAttnColour, kSelColour, kRwColour, kAddressColour, kDataColour, kAttnDeselColour, kColourCount };

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return int((cfg->dwSettings[1] >> (4 * which)) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Smi
