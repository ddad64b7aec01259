#pragma once
// Where the HDQ decoder keeps its settings in the host's _PLUGINCFG.
//   404: low half 1 when the dialog or DefaultSettings wrote the settings
//   408: capture channel of the line
//   word 0 (1688): bits 0-3 range start, 4-7 range end
//   word 1 (1692): bit 0 battery information, bits 1-4 gauge model, bit 12 inverted line
//   word 2 (1696): colour indexes of break (bits 0-3), break recovery, address, read, write and
//       data (bits 20-23)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Hdq {

constexpr uint16_t kStoredMark = 1;
constexpr uint32_t kDefaultColours = 0x653210;
constexpr uint32_t kBatteryInfo = 0x1;
constexpr uint32_t kInvertedLine = 0x1000;
constexpr int kModelCount = 6;
// Colour slots of word 2, by their shift.
constexpr int kBreakColour = 0, kRecoveryColour = 4, kAddressColour = 8, kReadColour = 12, kWriteColour = 16,
              kDataColour = 20;

inline int ColourIndex(const _PLUGINCFG *cfg, int shift) { return int((cfg->dwSettings[2] >> shift) & 0xF); }
inline uint32_t Model(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] >> 1) & 0xF; }
inline bool BatteryInfo(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] & kBatteryInfo) != 0; }
// The register layout: battery information for a model with a register formatter (0-3).
inline bool RegisterLayout(const _PLUGINCFG *cfg) { return BatteryInfo(cfg) && Model(cfg) < 4; }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0 bits 0-3 and 4-7; start 0 is sample 0, end 0 the capture
// end; swapped when the end lies before the start).
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Hdq
