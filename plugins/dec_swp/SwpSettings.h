#pragma once
// Where the SWP decoder keeps its settings in the host's _PLUGINCFG.
//   160: 2 when S2 is used, else 1   248: dialog result
//   404: bit 0 saved by the plug-in, bit 1 the dialog stored bit 2, bit 2 "S2" checked
//   408 / 412: S1 / S2 channels
//   word 0 (1688): bits 0-3 range start, 4-7 range end, bit 8 MAC view (clear: LLC view)
//   word 1 (1692): colour nibbles: SOF/EOF, Payload, CRC16

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Swp {

constexpr uint16_t kSaved = 0x1, kS2Stored = 0x2, kS2Checked = 0x4;
constexpr uint32_t kMacView = 0x100;

enum Colour { kSofColour, kPayloadColour, kCrcColour, kColourCount };

inline int ColourIndex(const _PLUGINCFG *cfg, int which) { return int((cfg->dwSettings[1] >> (4 * which)) & 0xF); }
inline bool MacView(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & kMacView; }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Swp
