#pragma once
// The hardware glitch filter of a capture: the channels it applies to and its width in samples.
// The capture engine keeps one, hands it to the hardware set-up and to the settings dialog.

#include <cstdint>

constexpr int kGlitchFilterChannels = 128;
constexpr int kGlitchFilterMaskBytes = kGlitchFilterChannels / 8;

struct GLITCH_FILTER_INFO
{
    uint8_t u8ChMask[kGlitchFilterMaskBytes]; // bit (i mod 8) of byte i / 8: channel i filtered
    uint8_t u8Width;                          // filter width in samples; 0 = off
    uint8_t u8Reserved[7];                    // kept as found

    // The filter acts when it has a width and at least one channel.
    bool IsEnabled() const
    {
        for (uint8_t b : u8ChMask)
            if (b != 0)
                return u8Width != 0;
        return false;
    }
};
static_assert(sizeof(GLITCH_FILTER_INFO) == 24, "the hardware set-up reads 24 bytes");

// The filter acts when it has a width and at least one channel.
bool GlitchFilterOn(const GLITCH_FILTER_INFO &info);
