#pragma once
// Where the SGPIO decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   160: inputs in use, 4 with both data lines, else 3
//   408 SClock, 412 SLoad, 416 SDataOut (or the only data line), 420 SDataIn (with both lines)
//   word 0 (1688): bits 0-3 range start, 4-7 range end, bit 8 SDataOut enabled, bit 9 SDataIn
//       enabled, bit 12 drive bits shown most significant first
//   word 1 (1692): colour indices, bits 0-3 Load/Start, 4-7 SDataOut, 8-11 SDataIn
//   word 2 (1696): low byte the word length (8 or 16), bit 8 SDataIn displayed, bit 9 "User
//       Defined Data", bit 10 packets start at SLoad low, bits 11-13 SLoad, SDataOut and SDataIn
//       latched on the falling clock edge

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sgpio {

constexpr int kRangeWord = 0, kColourWord = 1, kModeWord = 2;
constexpr uint32_t kOutEnabled = 0x100, kInEnabled = 0x200, kMsbFirst = 0x1000;
constexpr uint32_t kDisplayIn = 0x100, kUserData = 0x200, kStartLow = 0x400, kLoadFalling = 0x800,
                   kOutFalling = 0x1000, kInFalling = 0x2000;
constexpr uint32_t kDefaultColours = 0x413, kDefaultMode = 0x1410;

inline bool UserMode(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & kUserData) != 0; }
inline bool DisplayIn(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & kDisplayIn) != 0; }
inline int WordBits(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[kModeWord] & 0xFF); }
// 1 SDataOut only, 2 SDataIn only, 3 both (also when neither bit is set).
inline int DataLines(const _PLUGINCFG *cfg)
{
    const int m = int((cfg->dwSettings[kRangeWord] >> 8) & 3);
    return m == 0 ? 3 : m;
}
inline int LoadColour(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[kColourWord] & 0xF); }
inline int OutColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kColourWord] >> 4) & 0xF); }
inline int InColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kColourWord] >> 8) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
// The report's columns after "Clock" for the mode and data lines in use.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The value in upper-case hexadecimal with at least ceil(bits / 4) digits; ...H appends "h".
std::string FormatHexDigits(int bits, uint32_t value);
std::string FormatHexDigitsH(int bits, uint32_t value);

} // namespace Sgpio
