#pragma once
// Where the BT.1120 decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 OR-ed in by the dialog's OK
//   408..440: capture channels of CLK (slot 0) and Data 0 .. Data 7 (slots 1..8)
//   word 0 (1688): bits 16-19 range start, 20-23 range end, bit 26 "Quick Setting", bit 27 set by
//       the dialog (the word is the dialog's when bit 27 is set and bits 28-31 are clear)
//   word 1 (1692): bit 0 the stream: 0 luma (Y), 1 colour difference (Cb/Cr)
//   word 2 (1696): palette indexes, a nibble each: SAV, YA/CA, YD/CRD, CBD, YCR/CCR, EAV, LN

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Bt1120 {

constexpr int kRangeWord = 0, kStreamWord = 1, kColourWord = 2;
constexpr int kSlots = 9;
constexpr uint32_t kQuickSetting = 0x04000000, kDialogMark = 0x08000000;
constexpr uint32_t kDefaultRangeWord = 0x0C000000;
constexpr uint32_t kDefaultColours = 0x01BC6542; // SAV 2, YA/CA 4, YD/CRD 5, CBD 6, YCR/CCR 12, EAV 11, LN 1
enum Colour { kColourSav, kColourAncillary, kColourData, kColourCbd, kColourCrc, kColourEav, kColourLn };

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return int((cfg->dwSettings[kColourWord] >> (4 * which)) & 0xF);
}
inline bool ColourDifference(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kStreamWord] & 1) != 0; }
// Whether the range word is one the dialog's OK wrote.
inline bool RangeWordValid(uint32_t word) { return (word & kDialogMark) != 0 && (word >> 28) == 0; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Bt1120
