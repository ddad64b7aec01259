#pragma once
// Where the UNI/O decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 12-bit device addressing (a family byte first), bit 1 written by OK or
//       DefaultSettings
//   408: capture channel of SCIO
//   word 0 (1688): bits 0-3 range start, 4-7 range end, 8-11 report layout (0: eight data
//       columns, 1: sixteen)
//   word 1 (1692): colour nibbles: start header, MAK/NoMAK, SAK/NoSAK, unknown, device address
//   word 2 (1696): colour nibbles: command, word address, data, hold, standby pulse; bits 20-23
//       input edge tolerance index (3 %..15 %), 24-27 output edge tolerance index (20 %..30 %)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Unio {

constexpr uint16_t kTwelveBit = 0x01;
constexpr uint16_t kStored = 0x02;
constexpr uint32_t kDefaultWord1 = 0xA835C;
constexpr uint32_t kDefaultWord2 = 0x570D69B;

enum Colour { kHeaderColour, kMakColour, kSakColour, kUnknownColour, kAddressColour, kCommandColour,
              kWordAddressColour, kDataColour, kHoldColour, kStandbyColour, kColourCount };

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    const uint32_t word = cfg->dwSettings[which < 5 ? 1 : 2];
    return int((word >> (4 * (which % 5))) & 0xF);
}
inline int Layout(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[0] >> 8) & 0xF); }
inline double InputTolerance(const _PLUGINCFG *cfg) { return 0.03 + 0.01 * double((cfg->dwSettings[2] >> 20) & 0xF); }
inline double OutputTolerance(const _PLUGINCFG *cfg) { return 0.20 + 0.01 * double((cfg->dwSettings[2] >> 24) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Unio
