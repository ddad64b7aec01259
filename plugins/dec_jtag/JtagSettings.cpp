#include "plugins/dec_jtag/JtagSettings.h"

namespace jtag {

const int kDefaultSlotColours[16] = {7, 15, 2, 3, 4, 5, 1, 6, 8, 9, 10, 11, 12, 0, 14, 15};

void SetSlotColour(PluginSettingsV2 &s, int slot, int colour)
{
    uint32_t &word = s.dwSettings[1 + (slot >> 3)];
    const int shift = 4 * (slot & 7);
    word = (word & ~(0xFu << shift)) | (uint32_t(colour & 0xF) << shift);
}

void ApplyDefaults(PluginSettingsV2 &s)
{
    s.dwInputCount = 5;
    // Only the low half of the flags word belongs to these options.
    s.wDecoderFlags = uint16_t(kDefaultFlags);
    for (int i = 0; i < kInputs; ++i)
        s.iChannelMap[i] = i;
    s.dwSettings[0] = 0xFFFF0000u;
    for (int slot = 0; slot < 16; ++slot)
        SetSlotColour(s, slot, kDefaultSlotColours[slot]);
}

} // namespace jtag
