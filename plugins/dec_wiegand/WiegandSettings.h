#pragma once
// Where the Wiegand decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   160: inputs in use, always 2
//   408, 412: capture channels of Data 0 and Data 1
//   word 0 (1688): bits 0-3 range start (0: sample 0), bits 4-7 range end (0: the capture end)
//   word 1 (1692): bits 0-3 colour index of data bytes, bits 4-7 of parity bits that passed
//   word 2 (1696): written 0, not read

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Wiegand {

constexpr int kRangeWord = 0, kColourWord = 1, kSpareWord = 2;
constexpr uint32_t kDefaultColours = 0x10; // data 0, parity 1

inline int DataColour(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[kColourWord] & 0xF); }
inline int ParityColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kColourWord] >> 4) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Wiegand
