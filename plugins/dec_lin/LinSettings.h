#pragma once
// Where the LIN decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   160 inputs in use: 1
//   404 flags: bits 0-1 LIN version (0 2.2/2.1, 1 2.0, 2 1.3), 0x08 or 0x10 no bit scale (0x10 is
//       "Show scale" unchecked), 0x80 settings written, 0x2000 enhanced checksum
//   408: the LIN line; 412: the line the format detection tries when the first shows no format
//   word 0 (1688): bits 0-3 range start choice, 4-7 range end choice
//   word 1 (1692): colour nibbles from bit 0: break, break delimiter, sync, identifier, data,
//                  checksum, wake-up
//   word 2 (1696): bits 0-7 bit-rate index (0 automatic), 20-27 the description file's line in
//                  the list file, bit 31 interpret signals with the description file

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lin {

constexpr uint16_t kVersionMask = 0x0003;
constexpr uint16_t kNoScaleA = 0x0008;
constexpr uint16_t kNoScale = 0x0010;
constexpr uint16_t kWritten = 0x0080;
constexpr uint16_t kEnhanced = 0x2000;
constexpr uint32_t kDescriptionOn = 0x80000000u;
constexpr uint32_t kDefaultColours = 0x06543210u;

enum Colour { kBreak, kDelimiter, kSync, kIdentifier, kData, kChecksum, kWakeUp, kColourCount };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t &RangeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &ColourWord(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &ModeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t ModeWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((cfg->dwSettings[1] >> (4 * which)) & 0xF); }
inline int RateIndex(const _PLUGINCFG *cfg) { return int(ModeWord(cfg) & 0xFF); }
inline bool DescriptionOn(const _PLUGINCFG *cfg) { return (ModeWord(cfg) & kDescriptionOn) != 0; }
inline int DescriptionLine(const _PLUGINCFG *cfg) { return int((ModeWord(cfg) >> 20) & 0xFF); }
inline bool Enhanced(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kEnhanced) != 0; }

// The bit rate of a rate index: 0 for automatic (0) and for an index the list does not hold.
double FixedRate(int index);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The list file's name in the data folder, and its path ("" when the host named no folder).
constexpr const char *kListFileName = "JxLin.txt";
std::string ListFilePath();

} // namespace Lin
