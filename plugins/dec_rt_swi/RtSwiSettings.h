#pragma once
// Where the RT SWI decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the line (also word 0 bits 0-7)
//   word 0 (1688): bits 0-7 channel, 8-11 range start, 12-15 range end, 28-31 = 1 when the dialog
//       or DefaultSettings wrote the words
//   word 1 (1692): colour indexes: data bytes (bits 0-3), command bytes (4-7), break recovery
//       (8-11), break and stop (12-15)
//   word 2 (1696): 0x40000000

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RtSwi {

constexpr uint32_t kStoredMark = 0x10000000;
constexpr uint32_t kStoredLow = 0x10000000, kStoredHigh = 0x1FFFFFFF;
constexpr uint32_t kDefaultColours = 0x35A9; // break 3, recovery 5, command 10, data 9
constexpr uint32_t kWord2 = 0x40000000;
constexpr int kRangeStartShift = 8, kRangeEndShift = 12;
// Colour slots of word 1, by their shift.
constexpr int kDataColour = 0, kCommandColour = 4, kRecoveryColour = 8, kBreakColour = 12;

inline int ColourIndex(const _PLUGINCFG *cfg, int shift) { return int((cfg->dwSettings[1] >> shift) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0 bits 8-11 and 12-15; start 0 is sample 0, end 0 the
// capture end; swapped when start >= end).
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace RtSwi
