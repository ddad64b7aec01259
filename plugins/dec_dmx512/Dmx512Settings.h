#pragma once
// Where the DMX512 decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the DMX line
//   word 0 (1688): bits 0-3 range start choice, 4-7 range end choice
//   word 1 (1692): bit 4 set when the dialog's "Auto Detect" box was ticked (only the dialog reads it)
//   word 2 (1696): baud rate in bit/s; 0 = measure the bit period on the line

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dmx512 {

constexpr uint32_t kDefaultBaud = 250000;
constexpr uint32_t kAutoDetect = 0x10;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end below the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Dmx512
