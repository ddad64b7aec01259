#pragma once
// Where the JVC decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: 0x2001 once the dialog stored the settings
//   408: capture channel of the receiver output
//   word 0 (1688): bits 0-7 the channel again (the dialog's list), 8-11 range start choice,
//                  12-15 range end choice, 28-31 marker (1 when the dialog wrote the words)
//   word 1 (1692): palette indexes: bits 12-15 Start, 8-11 Address, 4-7 Command, 0-3 Stop
//   word 2 (1696): 0x40000000 once stored, read by nobody

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Jvc {

constexpr uint16_t kStoredFlags = 0x2001;
constexpr uint32_t kMarker = 0x10000000;
constexpr uint32_t kWord2 = 0x40000000;
// The colours a block gets before the dialog ever stored them: Start 8, Address 3, Command 5,
// Stop 6 (the dialog's Default button offers others).
constexpr uint32_t kFallbackColours = 0x8356;

enum Colour { kStop = 0, kCommand = 4, kAddress = 8, kStart = 12 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Marked(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 28) == 1; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 1) >> which) & 0xF); }

// DefaultSettings leaves the block as it is: an unstored block decodes with the fallback colours.
void WriteDefaults(_PLUGINCFG *cfg);
// The decoded range: choice 0 is sample 0 and the capture end, an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Jvc
