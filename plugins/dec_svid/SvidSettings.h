#pragma once
// Where the SVID plug-in keeps its settings in _PLUGINCFG, its defaults and the PWM-spec table.
//
// 160 channels in use (3 with Alert#, 2 without); 408/412/416 SClk, SData, Alert; the fields
// below: the option word (404) and words 0 to 6 (1688 ... 1712).

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Svid {

constexpr uint32_t kPwmMarker = 0xF3A7;
constexpr int kAddresses = 16;
constexpr int kPwmSpecs = 20;
constexpr int kColourRows = 10;

using F = SettingsField;
// The option word. Set on every store of the dialog.
constexpr TypedField<bool> kValidFlag{"settings valid", kDecoderFlagsWord, 0, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kNoAlertFlag{"no Alert#", kDecoderFlagsWord, 1, 1, 0};
// Stored only with Alert# in use; the choices of the general specs.
constexpr TypedField<uint32_t> kFastField{"fast slew-rate choice", kDecoderFlagsWord, 2, 4, 0, 0, 9};
// The older single PWM choices: VR12.5, VR12.6 (the dialog keeps them).
constexpr TypedField<bool> kLegacyVr125Flag{"older PWM choice VR12.5", kDecoderFlagsWord, 6, 1, 0};
constexpr TypedField<bool> kDropEndFlag{"drop end pattern", kDecoderFlagsWord, 7, 1, 0};
constexpr TypedField<bool> kCheckClockFlag{"check clock duty", kDecoderFlagsWord, 8, 1, 0};
constexpr TypedField<bool> kLegacyVr126Flag{"older PWM choice VR12.6", kDecoderFlagsWord, 9, 1, 0};
// Stored only with Alert# in use.
constexpr TypedField<uint32_t> kSlowField{"slow-rate divider choice", kDecoderFlagsWord, 10, 2, 0};
// Set on every store of the dialog.
constexpr TypedField<bool> kNewLayoutFlag{"new layout", kDecoderFlagsWord, 12, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kMultipleFlag{"multiple PWM specs", kDecoderFlagsWord, 13, 1, 0};
// The older per-address fields are four bits wide (else three).
constexpr TypedField<bool> kLegacyWideFlag{"older wide PWM fields", kDecoderFlagsWord, 14, 1, 0};
constexpr TypedField<bool> kCheckPreambleFlag{"check preamble", kDecoderFlagsWord, 15, 1, 0};
// Word 0: the range selectors (0 the capture's start / end, 1-6 cursors) and, from bit 8, the
// older per-address PWM fields of addresses 0-7 (read by the layout the option word names).
constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kOlderPwmLow{"older PWM fields of addresses 0-7", 0, 8, 24, 0};
// Colour rows 0-7 in word 1 from its low nibble up, rows 8 and 9 in the low byte of word 2.
constexpr SettingsField kColourFields[kColourRows] = {
    {"colour row 0", 1, 0, 4, 0},  {"colour row 1", 1, 4, 4, 1},  {"colour row 2", 1, 8, 4, 2},
    {"colour row 3", 1, 12, 4, 3}, {"colour row 4", 1, 16, 4, 4}, {"colour row 5", 1, 20, 4, 5},
    {"colour row 6", 1, 24, 4, 6}, {"colour row 7", 1, 28, 4, 7}, {"colour row 8", 2, 0, 4, 8},
    {"colour row 9", 2, 4, 4, 9}};
constexpr TypedField<uint32_t> kOlderPwmHigh{"older PWM fields of addresses 8-15", 2, 8, 24, 0};
// Word 3: kPwmMarker when the PWM specs below are valid; set on every store of the dialog.
constexpr TypedField<uint32_t> kPwmMarkerField{"PWM-spec marker", 3, 0, 32, 0, 0, ~0u, F::kDialogDerived};
// Words 4-6: the PWM spec of each address, five bits each, six to a word: address 6w+5 in bits
// 0-4 up to address 6w in bits 25-29. The dialog packs the words from zero and gives back the
// other addresses' specs only with multiple specs on.
constexpr SettingsField PwmSpecField(int address, uint8_t options)
{
    return SettingsField("PWM spec", uint8_t(4 + address / 6), uint8_t(5 * (5 - address % 6)), 5, 0, 0,
                         kPwmSpecs - 1, uint8_t(F::kNotDefaulted | options));
}
constexpr SettingsField kPwmSpecFields[kAddresses] = {
    PwmSpecField(0, 0),
    PwmSpecField(1, F::kDialogDerived),  PwmSpecField(2, F::kDialogDerived),  PwmSpecField(3, F::kDialogDerived),
    PwmSpecField(4, F::kDialogDerived),  PwmSpecField(5, F::kDialogDerived),  PwmSpecField(6, F::kDialogDerived),
    PwmSpecField(7, F::kDialogDerived),  PwmSpecField(8, F::kDialogDerived),  PwmSpecField(9, F::kDialogDerived),
    PwmSpecField(10, F::kDialogDerived), PwmSpecField(11, F::kDialogDerived), PwmSpecField(12, F::kDialogDerived),
    PwmSpecField(13, F::kDialogDerived), PwmSpecField(14, F::kDialogDerived), PwmSpecField(15, F::kDialogDerived)};
constexpr SettingsField kFields[] = {
    kValidFlag,         kNoAlertFlag,       kFastField,         kLegacyVr125Flag,   kDropEndFlag,
    kCheckClockFlag,    kLegacyVr126Flag,   kSlowField,         kNewLayoutFlag,     kMultipleFlag,
    kLegacyWideFlag,    kCheckPreambleFlag, kRangeFrom,         kRangeTo,           kOlderPwmLow,
    kColourFields[0],   kColourFields[1],   kColourFields[2],   kColourFields[3],   kColourFields[4],
    kColourFields[5],   kColourFields[6],   kColourFields[7],   kColourFields[8],   kColourFields[9],
    kOlderPwmHigh,      kPwmMarkerField,    kPwmSpecFields[0],  kPwmSpecFields[1],  kPwmSpecFields[2],
    kPwmSpecFields[3],  kPwmSpecFields[4],  kPwmSpecFields[5],  kPwmSpecFields[6],  kPwmSpecFields[7],
    kPwmSpecFields[8],  kPwmSpecFields[9],  kPwmSpecFields[10], kPwmSpecFields[11], kPwmSpecFields[12],
    kPwmSpecFields[13], kPwmSpecFields[14], kPwmSpecFields[15]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

// Option-word bits.
enum : uint16_t {
    kOptValid = uint16_t(kValidFlag.Mask()),
    kOptNoAlert = uint16_t(kNoAlertFlag.Mask()),
    kOptFastShift = kFastField.Shift(),
    kOptLegacyVr125 = uint16_t(kLegacyVr125Flag.Mask()),
    kOptDropEnd = uint16_t(kDropEndFlag.Mask()),
    kOptCheckClock = uint16_t(kCheckClockFlag.Mask()),
    kOptLegacyVr126 = uint16_t(kLegacyVr126Flag.Mask()),
    kOptSlowShift = kSlowField.Shift(),
    kOptNewLayout = uint16_t(kNewLayoutFlag.Mask()),
    kOptMultiple = uint16_t(kMultipleFlag.Mask()),
    kOptLegacyWide = uint16_t(kLegacyWideFlag.Mask()),
    kOptCheckPreamble = uint16_t(kCheckPreambleFlag.Mask()),
};
static_assert(kOptDropEnd == 0x0080 && kOptNewLayout == 0x1000 && kOptCheckPreamble == 0x8000 &&
              DefaultWord(kFields, kDecoderFlagsWord) == 0x1001 && DefaultWord(kFields, 1) == 0x76543210u &&
              DefaultWord(kFields, 2) == 0x98u);

inline int FastChoice(uint16_t options) { return int(kFastField.From(options)); }
inline int SlowChoice(uint16_t options) { return int(kSlowField.From(options)); }

// The PWM-spec texts of the dialog and the VID-table kind the voltage rules use.
extern const char *const kPwmSpecNames[kPwmSpecs];
int VidKindOf(int pwmSpec);

// The sixteen per-address PWM specs the block names, by the rules of its layout; *multiple
// receives option bit 13.
void LoadPwmSpecs(const _PLUGINCFG *cfg, int specs[kAddresses], bool *multiple);
// The three PWM-spec words with their marker.
void StorePwmSpecs(_PLUGINCFG *cfg, const int specs[kAddresses]);

// The colour index of colour slot n: slot 14 is the error colour, others nibble n of the two
// colour words.
int ColourSlot(const _PLUGINCFG *cfg, int slot);

// DefaultSettings: channels 0, 1, 2, channels in use 3, option word 0x1001, colour row n = n,
// range selectors 0, result word 1.
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Svid
