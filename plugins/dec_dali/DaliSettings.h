#pragma once
// Where the DALI decoder keeps its settings in the host's _PLUGINCFG.
//   408 (channel map 0): capture channel of the DALI data line
//   word 0 (1688): bits 0-7 the channel's entry in the dialog's list, 8-11 range start choice,
//                  12-15 range end choice (0 = buffer head / tail, 1-6 = cursors T, A-E)
//   word 1 (1692): palette indexes, 4 bits each: Start, short address, group address, broadcast,
//                  special command, response, Stop; bit 28 set once the dialog wrote them
//   word 2 (1696): written as 0, not read

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dali {

constexpr uint32_t kDefaultColours = 0x18AD6538;
constexpr uint32_t kColoursWritten = 0x10000000;

enum ColourField : int { kStartColour, kShortColour, kGroupColour, kBroadcastColour, kSpecialColour,
                         kResponseColour, kStopColour, kColourFields };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int Colour(const _PLUGINCFG *cfg, int field) { return int((Word(cfg, 1) >> (4 * field)) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Dali
