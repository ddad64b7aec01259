#pragma once
// Where the MIPI RFFE plug-in keeps its settings in the layer's settings copy: SCLK and SDATA in
// the first channel pair, the decode range in decoder word 0, the eight colour nibbles in word 1,
// the options in the decoder flags halfword; and the defaults.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

namespace rffe {

constexpr int kColourGroups = 8;
enum ColourGroup : int { kGroupSsc = 0, kGroupSa, kGroupCommand, kGroupBc, kGroupAddress, kGroupData, kGroupParity,
                         kGroupBusPark };

// Option word bits.
constexpr uint16_t kOptionSet = 0x0001;       // settings made (defaults or dialog)
constexpr uint16_t kOptionPdt = 0x0002;       // write the data-generator file with every report
constexpr uint16_t kOptionUserIds = 0x0004;   // slave names from the user's table
constexpr uint16_t kOptionSRead = 0x0008;     // read data sampled at SCLK rising edges
constexpr uint16_t kOptionRawData = 0x0010;   // only the raw byte in the report's Data column

inline int SclkChannel(const PluginSettingsV2 &s) { return s.iChannelMap[0]; }
inline int SdataChannel(const PluginSettingsV2 &s) { return s.iChannelMap[1]; }
inline uint32_t RangeStartChoice(const PluginSettingsV2 &s) { return s.dwSettings[0] & 0xF; }
inline uint32_t RangeEndChoice(const PluginSettingsV2 &s) { return (s.dwSettings[0] >> 4) & 0xF; }
inline int ColourOf(const PluginSettingsV2 &s, int group) { return int((s.dwSettings[1] >> (4 * (group & 7))) & 0xF); }

// The decode range the two choices name, inside [0, capture end]: choice 0 is sample 0 as a
// start and the capture end as an end, choice k the host position k; the two in either order.
void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last);

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace rffe
