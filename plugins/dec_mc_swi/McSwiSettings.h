#pragma once
// Where the SWI decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set by the dialog's OK
//   408: capture channel of the SWI line
//   word 0 (1688): bit 0 data-sheet choice (one device), bits 16-19 range start, 20-23 range end,
//       bit 27 the dialog's OK wrote the words
//   word 1 (1692): 0
//   word 2 (1696): colour index of bytes from the device (bits 0-3) and to it (bits 4-7)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace McSwi {

constexpr uint32_t kStoredByDialog = 0x08000000;
// Word 0 values the dialog's OK can have written.
constexpr uint32_t kStoredLow = 0x08000000, kStoredHigh = 0x0FFFFFFF;
constexpr uint32_t kDefaultColours = 0x52; // from the device 2, to it 5
constexpr int kFromDeviceColour = 0, kToDeviceColour = 1;

inline int DirectionColourIndex(const _PLUGINCFG *cfg, int which)
{
    return int((cfg->dwSettings[2] >> (4 * which)) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0 bits 16-19 and 20-23).
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace McSwi
