#pragma once
// Where the PS/2 decoder keeps its settings in the host's _PLUGINCFG.
//   404 version word: bit 0 the settings were confirmed in the dialog, top nibble the layout
//       (0xa this one, 8 layout 1, 0 layout 0)
//   408 Clock channel, 412 Data channel
//   word 0 (1688): bits 0-3 host colour, 4-7 device colour, 8-11 From, 12-15 To, bit 16 Keyboard,
//       17 Mouse, 18 Other (raw frames), 19 Export Matlab File, 20-21 scan code set (0-2 = sets
//       1-3), 22-23 mouse type (0 standard, 1 scroll wheel, 2 five buttons)
//   words 1 and 2 (1692, 1696): 0 in this layout; the older layouts kept settings there

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ps2 {

constexpr int kWord = 0, kOldWord1 = 1, kOldWord2 = 2;
constexpr uint32_t kKeyboard = 1u << 16, kMouse = 1u << 17, kOther = 1u << 18, kMatlab = 1u << 19;
constexpr uint32_t kDefaultWord = 0x240046;
constexpr uint16_t kCurrentLayout = 0xa000, kConfirmed = 1;

inline int HostColour(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[kWord] & 0xF); }
inline int DeviceColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kWord] >> 4) & 0xF); }
enum class Mode { kNone, kKeyboard, kMouse, kOther };
inline Mode ModeOf(const _PLUGINCFG *cfg)
{
    const uint32_t w = cfg->dwSettings[kWord];
    return w & kKeyboard ? Mode::kKeyboard : w & kMouse ? Mode::kMouse : w & kOther ? Mode::kOther : Mode::kNone;
}

// The layout of the block: 0, 1 (version nibble 8), 2 (nibble 0xa), -1 any other.
int SettingsVersion(const _PLUGINCFG *cfg);
// Converts a block of layout 0 or 1 (or an unknown one) to the current layout; stamps 0xa001.
void ConvertSettings(_PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ps2
