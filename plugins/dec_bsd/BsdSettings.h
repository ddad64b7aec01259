#pragma once
// Where the BSD plug-in keeps its settings in the export layer's settings view: the decoder
// template's packed option words (dwOptions: bits 0-3 From, 4-7 To, 8-11 bit rate; dwColorsLow:
// the colour of label kinds 0..5 in nibbles 0..5), the bus line's channel in channel-map word 0,
// and wDecoderOptions bit 0 (settings written) and bit 1 (colour nibbles 3..5 valid).

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace Bsd {

constexpr uint16_t kWritten = 0x1, kColoursValid = 0x2;
constexpr int kKindDirection = 0, kKindAddress = 1, kKindData = 2, kKindReadWrite = 3, kKindSync = 4, kKindParity = 5;
constexpr int kColourKinds = 6;
constexpr int kDefaultColours[kColourKinds] = {0, 1, 2, 6, 4, 3};
constexpr uint32_t kDefaultColoursLow = 0x346210;

// The template's field getter and masking setter: the setter keeps the neighbours and drops the
// value's high bits.
using tmpl::GetField;
using tmpl::SetField;

constexpr int kRateShift = 8, kRateWidth = 4;

// Range choices 7-15 name no position: they read as the buffer's ends.
inline uint32_t From(const PluginSettingsV2 &s) { return tmpl::FromIndex(s) <= 6 ? tmpl::FromIndex(s) : 0; }
inline uint32_t To(const PluginSettingsV2 &s) { return tmpl::ToIndex(s) <= 6 ? tmpl::ToIndex(s) : 0; }
// 1 for 1200 bit/s; every other value is automatic.
inline bool Fixed1200(const PluginSettingsV2 &s)
{
    return GetField(tmpl::OptionWord(s, tmpl::kOptions), kRateShift, kRateWidth) == 1;
}

// The colour index of label kind k; settings older than the colour options show read/write,
// sync and parity in 6, 4 and 3.
int Colour(const PluginSettingsV2 &s, int kind);

void WriteDefaults(PluginSettingsV2 &s);

} // namespace Bsd
