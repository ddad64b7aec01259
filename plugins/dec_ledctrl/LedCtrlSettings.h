#pragma once
// Where the LED controller decoder keeps its settings in the host's _PLUGINCFG.
//   408 (channel map 0): the data channel
//   word 0 (1688): bits 0-7 data channel, 8-11 range start choice, 12-15 range end choice,
//                  16-19 settings mark (1), 20-24 colour order, 25 per-cent display
//   word 1 (1692): bits 0-3 chip model, 4 colour mode, palette indexes 12-15 Data2, 16-19 Data,
//                  20-23 C2, 24-27 C1
//   word 2 (1696): bits 0-4 reset (us - 50) / 10, 5-6 polarity (0 "Reset High", else "Reset
//                  Low"), 7-11 T1 max, 12-16 T1 min (the bit threshold), 17-21 T0 max, 22-26 T0
//                  min, each (ns - 200) / 100; 28 48-bit units, 29 32-bit units, 30 written here

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LedCtrl {

constexpr uint32_t kDefaultWord0 = 0x10000;
constexpr uint32_t kDefaultWord1 = 0x35a9000;
constexpr uint32_t kDefaultWord2 = 0x4044442f;

enum class BitSize { k24, k32, k48 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

inline BitSize BitSizeOf(const _PLUGINCFG *cfg)
{
    const uint32_t w = Word(cfg, 2);
    return (w & 0x10000000) ? BitSize::k48 : (w & 0x20000000) ? BitSize::k32 : BitSize::k24;
}
inline bool ColourMode(const _PLUGINCFG *cfg) { return (Word(cfg, 1) & 0x10) != 0; }
inline bool PerCent(const _PLUGINCFG *cfg) { return (Word(cfg, 0) & 0x02000000) != 0; }
inline uint32_t OrderIndex(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 20) & 0x1F; }
inline bool ResetHigh(const _PLUGINCFG *cfg) { return ((Word(cfg, 2) >> 5) & 3) == 0; }
// T1 min in ns, the bit threshold.
inline uint32_t T1MinNs(const _PLUGINCFG *cfg) { return ((Word(cfg, 2) >> 12) & 0x1F) * 100 + 200; }
// Palette indexes of the label colours.
inline int C1Colour(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 24) & 0xF); }
inline int C2Colour(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 20) & 0xF); }
inline int DataColour(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 16) & 0xF); }
inline int Data2Colour(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 12) & 0xF); }

// The colour orders: permutations of R, G, B (6) or R, G, B, W (24) in lexicographic order with
// R < G < B < W; entry j of an order is the colour of the j-th byte received.
int OrderCount(bool fourColours);
// The letters of order `index` (an index past the list takes order 0).
std::string OrderLetters(bool fourColours, uint32_t index);
// The dialog's text of an order: its letters joined by "-".
std::string OrderText(bool fourColours, uint32_t index);
// The letters of the block's order for its bit size.
std::string BlockOrder(const _PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace LedCtrl
