#pragma once
// Where the JTAG decoder keeps its settings in the layer's settings copy, and its defaults.

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

namespace jtag {

// Flags word (+404).
enum Flag : uint32_t {
    kSetUp = 1u << 0,      // set up once (OK or defaults)
    kTdoStream = 1u << 1,  // the single data stream is TDO, else TDI
    kMsbFirst = 1u << 2,   // first shifted bit is the most significant
    kDeviceList = 1u << 3, // the instruction file's device list is in use
    kTrst = 1u << 4,       // input 4 resets the TAP
    kBothStreams = 1u << 5,
    kCJtag = 1u << 7,      // two-wire OScan1
};
constexpr uint32_t kDefaultFlags = 0x0013;
constexpr int kInputs = 5;

enum Input : int { kTck = 0, kTms = 1, kTdi = 2, kTdo = 3, kTrstInput = 4 };

inline uint32_t Flags(const PluginSettingsV2 &s) { return s.wDecoderFlags; }
inline bool Has(const PluginSettingsV2 &s, uint32_t flag) { return (s.wDecoderFlags & flag) != 0; }

// +1688: range selectors and the report mask.
inline int RangeStart(const PluginSettingsV2 &s) { return int(s.dwSettings[0] & 0xF); }
inline int RangeEnd(const PluginSettingsV2 &s) { return int((s.dwSettings[0] >> 4) & 0xF); }
inline bool Reported(const PluginSettingsV2 &s, uint32_t state) { return (s.dwSettings[0] >> (16 + state)) & 1; }

// Colour slot of a TAP state: Shift-DR/IR share 6, Update-DR/IR share 13.
inline int ColourSlot(uint32_t state) { return state <= 6 ? int(state) : state <= 14 ? int(state) - 1 : 13; }
// Colour index (0..15) held in a slot (+1692 slots 0..7, +1696 slots 8..15).
inline int SlotColour(const PluginSettingsV2 &s, int slot)
{
    return int((s.dwSettings[1 + (slot >> 3)] >> (4 * (slot & 7))) & 0xF);
}
void SetSlotColour(PluginSettingsV2 &s, int slot, int colour);
// Colour indexes of slots 0..15 as the defaults set them.
extern const int kDefaultSlotColours[16];

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace jtag
