#pragma once
// Where the A/D converter decoder keeps its settings in the host's _PLUGINCFG: the fields below
// (words 0-4 and the flags at 404), and
//   channel map: the clock, then the chip select, then the data bits (each when used)
//   156 flags: 0x8000 the curve view is on

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Adc {

constexpr int kWidthWord = 0, kModeWord = 1, kOptionWord = 2, kTopWord = 3, kBottomWord = 4;
constexpr uint32_t kIdleUnsigned = 0xFFFFFFFFu, kIdleSigned = 0x7FFFFFFFu;
constexpr uint32_t kCurveFlag = 0x8000;

// The dialog offers widths 4..32; the decoder holds a width outside to the nearest.
constexpr TypedField<uint32_t> kWidthField{"data width", kWidthWord, 0, 32, 8, 4, 32};
// The chip select is used only with the clock.
constexpr TypedField<bool> kClockUsed{"clock used", kModeWord, 0, 1, 1};
constexpr TypedField<bool> kSelectUsed{"chip select used", kModeWord, 1, 1, 1, 0, 1, SettingsField::kDialogDerived};
// Bits 0-1 read together: 0 data only, 1 with the clock, 3 with the clock and the chip select.
constexpr TypedField<uint32_t> kModeBits{"mode", kModeWord, 0, 2, 3, 0, 3, SettingsField::kOtherReading};
constexpr TypedField<bool> kMsbFirstField{"MSB first", kModeWord, 2, 1, 0};
constexpr TypedField<bool> kCurveView{"curve view", kModeWord, 3, 1, 0};
constexpr TypedField<uint32_t> kLabelColour{"label colour", kModeWord, 4, 4, 5};
constexpr TypedField<uint32_t> kCurveColour{"curve colour", kModeWord, 8, 4, 12};
constexpr TypedField<bool> kDataBounds{"curve bounds from the data", kModeWord, 12, 1, 0};
constexpr TypedField<uint32_t> kRangeFrom{"range start", kOptionWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kOptionWord, 4, 4, 0, 0, 6};
// The edge and the chip-select level are kept only with the clock and the chip select used.
constexpr TypedField<bool> kRisingField{"rising clock edge", kOptionWord, 9, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kSelectHighField{"chip select active high", kOptionWord, 10, 1, 0, 0, 1,
                                            SettingsField::kDialogDerived};
constexpr TypedField<bool> kSignedField{"signed values", kOptionWord, 11, 1, 0};
constexpr TypedField<bool> kEnteredBounds{"entered curve bounds", kOptionWord, 12, 1, 0};
constexpr TypedField<bool> kActiveLowBox{"the dialog's \"Active Low\"", kOptionWord, 13, 1, 1, 0, 1,
                                         SettingsField::kDialogDerived};
constexpr TypedField<bool> kFallingBox{"the dialog's \"Falling\"", kOptionWord, 14, 1, 1, 0, 1,
                                       SettingsField::kDialogDerived};
// Step curves are offered only with the curve view on.
constexpr TypedField<bool> kRampCurve{"ramp curve", kOptionWord, 15, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kTopField{"entered curve top", kTopWord, 0, 32, 255, 0, 255,
                                         SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kBottomField{"entered curve bottom", kBottomWord, 0, 32, 0, 0, 255,
                                            SettingsField::kDialogDerived};
constexpr TypedField<bool> kWrittenFlag{"settings written by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<bool> kStepsFlag{"step curves allowed", kDecoderFlagsWord, 4, 1, 0, 0, 1,
                                      SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kWidthField,  kClockUsed,   kSelectUsed,   kModeBits,       kMsbFirstField, kCurveView,     kLabelColour,
    kCurveColour, kDataBounds,  kRangeFrom,    kRangeTo,        kRisingField,   kSelectHighField, kSignedField,
    kEnteredBounds, kActiveLowBox, kFallingBox, kRampCurve,     kTopField,      kBottomField,   kWrittenFlag,
    kStepsFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kSettingsWritten = uint16_t(kWrittenFlag.Mask()), kStepsAllowed = uint16_t(kStepsFlag.Mask());
constexpr uint32_t kDefaultMode = DefaultWord(kFields, kModeWord), kDefaultOptions = DefaultWord(kFields, kOptionWord);
// The dialog's "Default" shows step curves.
constexpr uint32_t kDialogDefaultOptions = kRampCurve.Into(kDefaultOptions, 0);
static_assert(kDefaultMode == 3155 && kDefaultOptions == 0xE000 && kDialogDefaultOptions == 0x6000);

inline int Mode(const _PLUGINCFG *cfg) { return int(kModeBits.get(cfg)); }
inline bool Clocked(const _PLUGINCFG *cfg) { return kClockUsed.get(cfg); }
inline bool MsbFirst(const _PLUGINCFG *cfg) { return kMsbFirstField.get(cfg); }
inline int LabelColour(const _PLUGINCFG *cfg) { return int(kLabelColour.get(cfg)); }
inline bool RisingEdge(const _PLUGINCFG *cfg) { return kRisingField.get(cfg); }
inline bool SelectHigh(const _PLUGINCFG *cfg) { return kSelectHighField.get(cfg); }
inline bool Signed(const _PLUGINCFG *cfg) { return kSignedField.get(cfg); }
inline uint32_t IdleMarker(const _PLUGINCFG *cfg) { return Signed(cfg) ? kIdleSigned : kIdleUnsigned; }
// The data width as the decoder reads it: a word outside 4..32 is held to the nearest width.
inline int Width(const _PLUGINCFG *cfg)
{
    const uint32_t n = kWidthField.get(cfg);
    return n < 4 ? 4 : n > 32 ? 32 : int(n);
}
// The input of the first data bit: after the clock and the chip select that are used.
inline int FirstDataInput(const _PLUGINCFG *cfg)
{
    switch (Mode(cfg)) {
    case 1: return 1;
    case 3: return 2;
    default: return 0;
    }
}

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The input names: "CLK", "CS(OE)", then "DB<k>" with "(MSB)"/"(LSB)" at the ends.
std::vector<std::string> ChannelNames(const _PLUGINCFG *cfg);
// A display format the labels and the report cannot show (4, above 5) is replaced by 0.
void MendDisplayFormat(_PLUGINCFG *cfg);
// A value's text: "%d" in signed mode, else the n-bit value in the host's format.
std::string ValueText(const _PLUGINCFG *cfg, uint32_t value);

} // namespace Adc
