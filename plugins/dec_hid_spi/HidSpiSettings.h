#pragma once
// Where the HID over SPI plug-in keeps its settings in the layer's settings copy, and its
// defaults.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

namespace hidspi {

constexpr int32_t kInputs = 4;
enum Input : int32_t { kCs = 0, kClk = 1, kMosi = 2, kMiso = 3 };
constexpr uint32_t kDefaultColours = 0x5432;
constexpr uint32_t kDefaultFlags = 0x20000009; // written by DefaultSettings, read by nothing
constexpr uint16_t kSetUp = 1;

// Colour slots.
enum Slot : int32_t { kSlotInput = 0, kSlotOutput = 1, kSlotHidDesc = 2, kSlotReportDesc = 3 };

inline int32_t SlotColour(const PluginSettingsV2 &s, int32_t slot) { return int32_t((s.dwSettings[1] >> (4 * slot)) & 0xF); }
inline int32_t RangeFromIndex(const PluginSettingsV2 &s) { return int32_t(s.dwSettings[0] & 0xF); }
inline int32_t RangeToIndex(const PluginSettingsV2 &s) { return int32_t((s.dwSettings[0] >> 4) & 0xF); }

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace hidspi
