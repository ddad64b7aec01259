#pragma once
// Where the BT.656 decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   408..448: capture channels of the clock (slot 0) and Data 0 .. Data 9 (slots 1..10)
//   word 0 (1688): bits 0-3 range start, 4-7 range end, 8-11 data width (0: 8 bits, else 10),
//       12-15 lanes (0: one stream, else four interleaved lanes)
//   word 1 (1692): palette indexes, a nibble each: SAV, EAV, Blanking, CR, CB, Y
//   word 2 (1696): bit 0 "Save RAW Data"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Itu656 {

constexpr int kRangeWord = 0, kColourWord = 1, kRawWord = 2;
constexpr int kSlots = 11;
constexpr uint32_t kDefaultColours = 0x654321; // SAV 1, EAV 2, Blanking 3, CR 4, CB 5, Y 6
enum Colour { kColourSav, kColourEav, kColourBlanking, kColourCr, kColourCb, kColourY };

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return int((cfg->dwSettings[kColourWord] >> (4 * which)) & 0xF);
}
inline bool TenBits(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kRangeWord] & 0xF00) != 0; }
inline bool FourLanes(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kRangeWord] & 0xF000) != 0; }
inline bool SaveRawData(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kRawWord] & 1) != 0; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Itu656
