#pragma once
// Where the SDQ decoder keeps its settings in the host's _PLUGINCFG.
//   404: bit 0 set when the dialog stored the settings with OK
//   408: capture channel of the line
//   word 0 (1688): bits 12-15 model (0 BQ2024, 1 BQ2025, 2 BQ2026), 16-19 range start, 20-23 range
//       end, bit 26 bit display (model 1)
//   word 2 (1696): colour indexes: command (bits 0-3; model 1: commands with bit 0 clear), data
//       (4-7; model 1: commands with bit 0 set), Reset, Presence, CRC, failed CRC (20-23)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sdq {

constexpr uint32_t kDefaultColours = 0xEB1052;
constexpr uint32_t kBitDisplay = 1u << 26;
constexpr int kModelShift = 12, kStartShift = 16, kEndShift = 20;
constexpr int kCommandColour = 0, kDataColour = 4, kResetColour = 8, kPresenceColour = 12, kCrcColour = 16,
              kCrcErrorColour = 20;

inline uint32_t Model(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> kModelShift) & 0xF; }
// Model 1 (BQ2025) frames bytes between idle gaps; the others between resets.
inline bool GapFramed(const _PLUGINCFG *cfg) { return Model(cfg) == 1; }
inline int ColourIndex(const _PLUGINCFG *cfg, int shift) { return int((cfg->dwSettings[2] >> shift) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The report column widths of the block's model into the plug-in's table, which keeps the entries
// the model does not write.
void WriteColumnWidths(const _PLUGINCFG *cfg);
const int32_t *ColumnWidthTable();

} // namespace Sdq
