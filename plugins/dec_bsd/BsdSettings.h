#pragma once
// Where the BSD plug-in keeps its settings in the export layer's settings view: the packed option
// words of the decoder words (dwOptions: bits 0-3 From, 4-7 To, 8-11 bit rate; dwColorsLow: the
// colour of label kinds 0..5 in nibbles 0..5), the bus line's channel in channel-map word 0, and
// wDecoderOptions bit 0 (settings written) and bit 1 (colour nibbles 3..5 valid).

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

namespace Bsd {

constexpr uint16_t kWritten = 0x1, kColoursValid = 0x2;
constexpr int kKindDirection = 0, kKindAddress = 1, kKindData = 2, kKindReadWrite = 3, kKindSync = 4, kKindParity = 5;
constexpr int kColourKinds = 6;
constexpr int kDefaultColours[kColourKinds] = {0, 1, 2, 6, 4, 3};
constexpr uint32_t kDefaultColoursLow = 0x346210;

// The four packed words of the decoder words' first two pairs.
inline uint32_t &Options(PluginSettingsV2 &s) { return s.dwSettings[0]; }
inline uint32_t &ColoursLow(PluginSettingsV2 &s) { return s.dwSettings[1]; }
inline uint32_t Options(const PluginSettingsV2 &s) { return s.dwSettings[0]; }
inline uint32_t ColoursLow(const PluginSettingsV2 &s) { return s.dwSettings[1]; }

// A field of `width` bits at `shift`; the setter keeps the neighbours and drops the value's high bits.
inline uint32_t Field(uint32_t word, int shift, int width) { return (word >> shift) & ((1u << width) - 1); }
inline void SetField(uint32_t &word, int shift, int width, uint32_t value)
{
    const uint32_t mask = ((1u << width) - 1) << shift;
    word = (word & ~mask) | ((value << shift) & mask);
}

// Range choices 7-15 name no position: they read as the buffer's ends.
inline uint32_t From(const PluginSettingsV2 &s) { return Field(Options(s), 0, 4) <= 6 ? Field(Options(s), 0, 4) : 0; }
inline uint32_t To(const PluginSettingsV2 &s) { return Field(Options(s), 4, 4) <= 6 ? Field(Options(s), 4, 4) : 0; }
// 1 for 1200 bit/s; every other value is automatic.
inline bool Fixed1200(const PluginSettingsV2 &s) { return Field(Options(s), 8, 4) == 1; }

// The colour index of label kind k; settings older than the colour options show read/write,
// sync and parity in 6, 4 and 3.
int Colour(const PluginSettingsV2 &s, int kind);

void WriteDefaults(PluginSettingsV2 &s);

} // namespace Bsd
