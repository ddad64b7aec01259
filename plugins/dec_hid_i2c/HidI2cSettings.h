#pragma once
// Where the HID over I2C plug-in keeps its settings in the layer's settings copy, and its
// defaults.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

namespace hidi2c {

constexpr int32_t kInputs = 3;
enum Input : int32_t { kScl = 0, kSda = 1, kAttn = 2 };

// +1696 flags.
enum Flag : uint32_t {
    kAddress7 = 1u << 0,
    kAddress8 = 1u << 1, // the R/W bit is part of the address byte
    kAddress10 = 1u << 2,
    kIgnoreGlitch = 1u << 3,
    kCustomFormat = 1u << 4, // the command layouts of the parameter file
};
constexpr int32_t kGlitchShift = 28; // bits 28-31: glitch width less 1
constexpr uint32_t kDefaultFlags = 0x20000009;
constexpr uint32_t kDefaultColours = 0x06ED3415;
// +404: the settings were made; bit 3 is the host's clock-stretch mode.
constexpr uint16_t kSetUp = 1;
constexpr uint16_t kClockStretchMode = 1u << 3;

// Colour slots.
enum Slot : int32_t { kSlotAddress = 0, kSlotWrite = 1, kSlotRead = 2, kSlotStart = 4, kSlotRestart = 5, kSlotStop = 6 };

enum class AddressMode { Bits7, Bits8, Bits10 };

inline uint32_t Flags(const PluginSettingsV2 &s) { return s.dwSettings[2]; }
inline bool Has(const PluginSettingsV2 &s, uint32_t flag) { return (Flags(s) & flag) != 0; }
// 8-bit wins over 10-bit when both are set, as the decoder reads them.
inline AddressMode AddressModeOf(const PluginSettingsV2 &s)
{
    return Has(s, kAddress8) ? AddressMode::Bits8 : Has(s, kAddress10) ? AddressMode::Bits10 : AddressMode::Bits7;
}
inline int32_t GlitchWidth(const PluginSettingsV2 &s) { return int32_t(Flags(s) >> kGlitchShift) + 1; }
inline int32_t SlotColour(const PluginSettingsV2 &s, int32_t slot) { return int32_t((s.dwSettings[1] >> (4 * slot)) & 0xF); }
inline int32_t RangeFromIndex(const PluginSettingsV2 &s) { return int32_t(s.dwSettings[0] & 0xF); }
inline int32_t RangeToIndex(const PluginSettingsV2 &s) { return int32_t((s.dwSettings[0] >> 4) & 0xF); }

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace hidi2c
