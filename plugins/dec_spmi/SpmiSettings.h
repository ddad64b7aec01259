#pragma once
// Where the MIPI SPMI plug-in keeps its settings in the host's block: SCLK and SDATA in the first
// channel pair; decoder word 0 the decode range, protocol version, arbitration switch, colour
// scheme and report modes; words 1 and 2 the colours of the fourteen colour groups.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace spmi {

constexpr uint32_t kVersionV10 = 0, kVersionV20 = 1, kVersionCompatibility = 15;
constexpr uint32_t kArbitrationOff = 1u << 12;
constexpr uint32_t kSplitAddress = 1u << 20;
constexpr uint32_t kDetailedArbitration = 1u << 21;
constexpr uint32_t kDefaultWord0 = kVersionV20 << 8 | 1u << 16;
constexpr uint32_t kDefaultColours0 = 0x326591A0;
constexpr uint32_t kDefaultColours1 = 0x00ED8C74;
constexpr int kColourGroups = 14;

enum ColourGroup : int { kGroupStart = 0, kGroupC, kGroupA, kGroupSr, kGroupArbitration, kGroupSsc, kGroupCommand,
                         kGroupAddress, kGroupData, kGroupNoResponse, kGroupParity, kGroupBusPark, kGroupAck,
                         kGroupError };

inline uint32_t VersionOf(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> 8) & 0xF; }
inline bool ArbitrationOn(const _PLUGINCFG *cfg) { return !(cfg->dwSettings[0] & kArbitrationOff); }
inline uint32_t SchemeOf(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> 16) & 0xF; }
inline int GroupColour(const _PLUGINCFG *cfg, int group)
{
    const uint32_t word = group < 8 ? cfg->dwSettings[1] : cfg->dwSettings[2];
    return int((word >> (4 * (group & 7))) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace spmi
