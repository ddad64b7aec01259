#pragma once
// Where the i8080 decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written, bit 1 the D/C line is used
//   408..519: channel slots WR, RD, CS, D0 .. D23, D/C (slot 27); with D/C used the dialog also
//       copies the D/C channel into slot 3 + width
//   word 0 (1688): bits 0-3 range start, 4-7 range end
//   word 1 (1692): palette indexes, a nibble each: Command, Data, Read, Write
//   word 2 (1696): bits 0-3 bus width index, 4-7 bit order (0 LSB first), 8-11 report columns

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I80 {

constexpr int kRangeWord = 0, kColourWord = 1, kBusWord = 2;
constexpr int kSlotWr = 0, kSlotRd = 1, kSlotCs = 2, kSlotData = 3, kSlotDc = 27, kSlots = 28;
constexpr int kWidths = 8;
constexpr int kWidthTable[kWidths] = {4, 8, 9, 12, 16, 18, 20, 24};
constexpr uint32_t kDefaultColours = 0x5320; // Command 0, Data 2, Read 3, Write 5
enum Colour { kColourCommand, kColourData, kColourRead, kColourWrite };

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return int((cfg->dwSettings[kColourWord] >> (4 * which)) & 0xF);
}
inline int WidthIndex(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[kBusWord] & 0xF); }
// Bus width in bits; a width index past the table (a block from elsewhere) reads as the widest.
inline int BusWidth(const _PLUGINCFG *cfg)
{
    const int index = WidthIndex(cfg);
    return kWidthTable[index < kWidths ? index : kWidths - 1];
}
inline bool MsbFirst(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kBusWord] & 0xF0) != 0; }
inline bool DcUsed(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & 2) != 0; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace I80
