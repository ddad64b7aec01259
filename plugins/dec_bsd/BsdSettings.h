#pragma once
// Where the BSD plug-in keeps its settings in the export layer's settings view: the fields below
// (the decoder template's option and colour words, and the option bits of wDecoderOptions), and
// the bus line's channel in channel-map word 0.

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace Bsd {

constexpr int kKindDirection = 0, kKindAddress = 1, kKindData = 2, kKindReadWrite = 3, kKindSync = 4, kKindParity = 5;
constexpr int kColourKinds = 6;

// The template's From, To and kind colours (the defaults 0, 1, 2, 6, 4, 3), the bit rate, and the
// option bits.
constexpr SettingsField kColourFields[kColourKinds] = {
    {"direction colour", tmpl::kColorsLow, 0, 4, 0}, {"address colour", tmpl::kColorsLow, 4, 4, 1},
    {"data colour", tmpl::kColorsLow, 8, 4, 2},      {"read/write colour", tmpl::kColorsLow, 12, 4, 6},
    {"sync colour", tmpl::kColorsLow, 16, 4, 4},     {"parity colour", tmpl::kColorsLow, 20, 4, 3}};
// 1 for 1200 bit/s; every other value is automatic.
constexpr TypedField<uint32_t> kRateField{"bit rate", tmpl::kOptions, 8, 4, 0, 0, 1};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1,
                                        SettingsField::kDialogDerived};
constexpr TypedField<bool> kColoursValidFlag{"colour nibbles 3..5 valid", kDecoderFlagsWord, 1, 1, 1, 0, 1,
                                             SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {tmpl::kFromField, tmpl::kToField,    kColourFields[0], kColourFields[1],
                                     kColourFields[2], kColourFields[3],  kColourFields[4], kColourFields[5],
                                     kRateField,       kWrittenFlag,      kColoursValidFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr int kDefaultColours[kColourKinds] = {int(kColourFields[0].Default()), int(kColourFields[1].Default()),
                                              int(kColourFields[2].Default()), int(kColourFields[3].Default()),
                                              int(kColourFields[4].Default()), int(kColourFields[5].Default())};
// The template's field getter and masking setter: the setter keeps the neighbours and drops the
// value's high bits.
using tmpl::GetField;
using tmpl::SetField;

constexpr uint16_t kWritten = uint16_t(kWrittenFlag.Mask()), kColoursValid = uint16_t(kColoursValidFlag.Mask());
constexpr uint32_t kDefaultColoursLow = DefaultWord(kFields, tmpl::kColorsLow);
static_assert(kDefaultColoursLow == 0x346210);

// Range choices 7-15 name no position: they read as the buffer's ends.
inline uint32_t From(const PluginSettingsV2 &s) { return tmpl::FromIndex(s) <= 6 ? tmpl::FromIndex(s) : 0; }
inline uint32_t To(const PluginSettingsV2 &s) { return tmpl::ToIndex(s) <= 6 ? tmpl::ToIndex(s) : 0; }
inline bool Fixed1200(const PluginSettingsV2 &s) { return kRateField.get(&s) == 1; }

// The colour index of label kind k; settings older than the colour options show read/write,
// sync and parity in 6, 4 and 3.
int Colour(const PluginSettingsV2 &s, int kind);

void WriteDefaults(PluginSettingsV2 &s);

} // namespace Bsd
