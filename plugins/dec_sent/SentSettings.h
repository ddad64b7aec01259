#pragma once
// Where the SENT plug-in keeps its settings: the fields below, in the decoder template's option
// word (dwOptions, with the template's From and To) and colour word (dwColorsLow), and bit 0 of
// the option bits (settings written); the channel map's first word the input.

#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace sent {

enum Mode : uint32_t { kFastChannel = 0, kShortSerial = 1, kEnhancedSerial = 2 };
constexpr int kTicks = 27;
extern const double kTickMicroseconds[kTicks];
constexpr int kTolerances = 10;
constexpr int kColourSlots = 6;

// An index past its table reads as the default index.
constexpr TypedField<uint32_t> kTickField{"clock tick index", tmpl::kOptions, 8, 8, 0, 0, kTicks - 1};
constexpr TypedField<uint32_t> kToleranceField{"tolerance index", tmpl::kOptions, 16, 4, 3, 0, kTolerances - 1};
// Read through its low three bits.
constexpr TypedField<uint32_t> kNibblesField{"data nibbles minus one", tmpl::kOptions, 20, 4, 5, 0, 7};
// 1: Idle High.
constexpr TypedField<uint32_t> kPolarityField{"polarity", tmpl::kOptions, 24, 1, 1};
// 0 "2008", 1 "2010/2016".
constexpr TypedField<uint32_t> kVersionField{"version", tmpl::kOptions, 25, 1, 1};
constexpr TypedField<uint32_t> kPauseField{"pause pulse", tmpl::kOptions, 26, 1, 0};
// 1: Recommended.
constexpr TypedField<uint32_t> kCrcField{"CRC variant", tmpl::kOptions, 27, 1, 1};
constexpr TypedField<uint32_t> kModeField{"message mode", tmpl::kOptions, 28, 4, kFastChannel, 0, kEnhancedSerial};
constexpr SettingsField kColourFields[kColourSlots] = {
    {"Sync Width colour", tmpl::kColorsLow, 0, 4, 0}, {"S / C colour", tmpl::kColorsLow, 4, 4, 1},
    {"ID colour", tmpl::kColorsLow, 8, 4, 2},         {"CRC colour", tmpl::kColorsLow, 12, 4, 3},
    {"Data colour", tmpl::kColorsLow, 16, 4, 4},      {"Pause colour", tmpl::kColorsLow, 20, 4, 5}};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    tmpl::kFromField, tmpl::kToField,   kTickField,       kToleranceField,  kNibblesField,    kPolarityField,
    kVersionField,    kPauseField,      kCrcField,        kModeField,       kColourFields[0], kColourFields[1],
    kColourFields[2], kColourFields[3], kColourFields[4], kColourFields[5], kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

struct SentSettings {
    uint32_t from = 0, to = 0;
    uint32_t tick = 0;
    uint32_t tolerance = 3;
    uint32_t nibblesMinusOne = 5;
    uint32_t polarity = 1;
    uint32_t version = 1;
    uint32_t pause = 0;
    uint32_t crcVariant = 1;
    uint32_t mode = kFastChannel;
    uint32_t colours[kColourSlots] = {0, 1, 2, 3, 4, 5};

    // The tick in µs and the tolerance in per cent: an index past its table reads as the default
    // index (3 µs, 20 %).
    double TickMicroseconds() const { return kTickMicroseconds[tick < uint32_t(kTicks) ? tick : 0]; }
    int TolerancePercent() const { return 5 * (int(tolerance < uint32_t(kTolerances) ? tolerance : 3) + 1); }
    int DataNibbles() const { return int(nibblesMinusOne & 7) + 1; }
    bool Version2010() const { return version != 0; }
};

SentSettings DefaultSettings();
SentSettings ReadSettings(const uint32_t *words);
void WriteSettings(const SentSettings &s, uint32_t *words);
void ApplyDefaults(PluginSettingsV2 &s);

} // namespace sent
