#pragma once
// Where the DDC/EDID decoder keeps its settings in the host's _PLUGINCFG.
//   408, 412: the SCL and the SDA channel
//   word 0 (1688) option word: bits 0-3 range start, 4-7 range end, 9 "Ignore glitch",
//        10 8-bit addressing (the address shown with its R/W bit), 11 "Statistics Mode"
//   word 1 (1692) colour word: palette nibbles Start, Stop, ACK, NACK, Address, Data, Read/Write
//   word 2 (1696): bits 24-27 and 28-31 written by the defaults (8 and 15), not read

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ddc {

enum Colour { kStart, kStop, kAck, kNack, kAddress, kData, kReadWrite, kColourCount };

constexpr uint32_t kIgnoreGlitch = 1u << 9;
constexpr uint32_t kEightBit = 1u << 10;
constexpr uint32_t kStatistics = 1u << 11;

inline uint32_t &Options(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Colours(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Colours(cfg) >> (4 * which)) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ddc
