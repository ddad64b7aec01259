#pragma once
// Where the MDDI decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   408, 412: capture channels of MDDI STB and MDDI D0
//   word 0 (1688): bits 0-3 range start (0 buffer head = sample 1, 1 trigger, 2-6 cursors A-E),
//       bits 4-7 range end (0 buffer tail), bit 8 D0 probed on its - wire (data inverted)
//   word 1 (1692): palette indexes: bits 0-3 Packet Length, 4-7 Packet Header, 8-11 Packet Data
//   word 2 (1696): written 0 by the dialog

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Mddi {

constexpr int kRangeWord = 0, kColourWord = 1, kSpareWord = 2;
constexpr uint32_t kD0Inverted = 0x100;
constexpr uint32_t kDefaultColours = 0x432; // length 2, header 3, data 4
constexpr int kLengthColour = 0, kHeaderColour = 1, kDataColour = 2;
// Fixed palette entries: a matching CRC, a failed one, everything else.
constexpr int kCrcGoodColour = 11, kCrcErrorColour = 14, kPlainColour = 15;

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return int((cfg->dwSettings[kColourWord] >> (4 * which)) & 0xF);
}
inline bool D0Inverted(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kRangeWord] & kD0Inverted) != 0; }

void WriteDefaults(_PLUGINCFG *cfg);
// The samples the decoder walks: the start marker (sample 1 for the buffer head) to the end marker.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Mddi
