#pragma once
// Where the A/D converter decoder keeps its settings in the host's _PLUGINCFG.
//   word 0 (1688): data width n, 4 to 32 bits
//   word 1 (1692): bit 0 clock used, bit 1 chip select used (mode = bits 0-1), bit 2 MSB first,
//                  bit 3 curve view, bits 4-7 label colour, bits 8-11 curve colour, bit 12 curve
//                  bounds from the data
//   word 2 (1696): bits 0-3 range start, bits 4-7 range end, bit 9 rising clock edge, bit 10 chip
//                  select active high, bit 11 signed values, bit 12 entered curve bounds, bits 13
//                  and 14 the dialog's "Active Low" and "Falling", bit 15 ramp curve
//   words 3, 4: entered curve top and bottom
//   404 flags: 0x1 settings written by the dialog, 0x10 step curves allowed
//   channel map: the clock, then the chip select, then the data bits (each when used)
//   156 flags: 0x8000 the curve view is on

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Adc {

constexpr int kWidthWord = 0, kModeWord = 1, kOptionWord = 2, kTopWord = 3, kBottomWord = 4;
constexpr uint32_t kIdleUnsigned = 0xFFFFFFFFu, kIdleSigned = 0x7FFFFFFFu;
constexpr uint16_t kSettingsWritten = 0x1, kStepsAllowed = 0x10;
constexpr uint32_t kCurveFlag = 0x8000;
constexpr uint32_t kDefaultMode = 3155, kDefaultOptions = 0xE000, kDialogDefaultOptions = 0x6000;

inline int Mode(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[kModeWord] & 3); }
inline bool Clocked(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & 1) != 0; }
inline bool MsbFirst(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & 4) != 0; }
inline int LabelColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kModeWord] >> 4) & 0xF); }
inline bool RisingEdge(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kOptionWord] & 0x200) != 0; }
inline bool SelectHigh(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kOptionWord] & 0x400) != 0; }
inline bool Signed(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kOptionWord] & 0x800) != 0; }
inline uint32_t IdleMarker(const _PLUGINCFG *cfg) { return Signed(cfg) ? kIdleSigned : kIdleUnsigned; }
// The data width as the decoder reads it: a word outside 4..32 is held to the nearest width.
inline int Width(const _PLUGINCFG *cfg)
{
    const uint32_t n = cfg->dwSettings[kWidthWord];
    return n < 4 ? 4 : n > 32 ? 32 : int(n);
}
// The input of the first data bit: after the clock and the chip select that are used.
inline int FirstDataInput(const _PLUGINCFG *cfg)
{
    switch (Mode(cfg)) {
    case 1: return 1;
    case 3: return 2;
    default: return 0;
    }
}

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The input names: "CLK", "CS(OE)", then "DB<k>" with "(MSB)"/"(LSB)" at the ends.
std::vector<std::string> ChannelNames(const _PLUGINCFG *cfg);
// A display format the labels and the report cannot show (4, above 5) is replaced by 0.
void MendDisplayFormat(_PLUGINCFG *cfg);
// A value's text: "%d" in signed mode, else the n-bit value in the host's format.
std::string ValueText(const _PLUGINCFG *cfg, uint32_t value);

} // namespace Adc
