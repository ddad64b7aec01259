#pragma once
// Where the I2C decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   404 flags: 0x01 stored by the dialog, 0x02 Show NACK, 0x08 clock stretching, 0x10 unwrap ASCII
//   408 / 412: SCL / SDA channel
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E),
//                  bit 8 copy of Show NACK, bit 30 8-bit addressing, bit 31 7-bit addressing
//   word 1 (1692): colour indexes: 0-3 address, 4-7 data write, 8-11 data read, 16-19 start,
//                  20-23 re-start, 24-27 stop
//   word 2 (1696): bit 0 ignore glitch, bits 8-11 report width (0: 8 data columns, 1: 16),
//                  bits 28-31 glitch setting g (glitch width g + 2 samples)
//   words 3-5 (1700-1708): timeout integer part (us), fraction, e (timeout = int + fraction / 10^e)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2c {

// The option word (wDecoderFlags) and the settings words (word index, first bit, width, default,
// range). The dialog writes words 0-2 and the option word whole.
constexpr TypedField<bool> kStoredField{"stored by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kDialogDerived};
constexpr TypedField<bool> kShowNackField{"show NACK", kDecoderFlagsWord, 1, 1, 0};
constexpr TypedField<bool> kClockStretchField{"clock stretching", kDecoderFlagsWord, 3, 1, 0};
constexpr TypedField<bool> kUnwrapAsciiField{"unwrap ASCII", kDecoderFlagsWord, 4, 1, 0};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
// A copy of the option word's Show NACK.
constexpr TypedField<bool> kShowNackCopy{"show NACK copy", 0, 8, 1, 0, 0, 1, SettingsField::kDialogDerived};
// The two addressing radio buttons: 7-bit wins when both are set.
constexpr TypedField<bool> kEightBitField{"8-bit addressing", 0, 30, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kSevenBitField{"7-bit addressing", 0, 31, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kIgnoreGlitchField{"ignore glitch", 2, 0, 1, 1};
// Any nonzero value reads as 16 data columns.
constexpr TypedField<uint32_t> kWideReportField{"report width (0: 8 columns, 1: 16)", 2, 8, 4, 0, 0, 1};
// Glitch width g + 2 samples.
constexpr TypedField<uint32_t> kGlitchField{"glitch setting", 2, 28, 4, 0, 0, 5};
// Clock-stretch timeout: int + fraction / 10^e microseconds, written from the timeout's text.
constexpr TypedField<uint32_t> kTimeoutInteger{"timeout integer part", 3, 0, 32, 0, 0, ~0u,
                                               SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kTimeoutFraction{"timeout fraction", 4, 0, 32, 0, 0, ~0u,
                                                SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kTimeoutExponent{"timeout fraction digits", 5, 0, 32, 0, 0, ~0u,
                                                SettingsField::kNotDefaulted | SettingsField::kDialogDerived};

// The colour indexes of word 1, by the nibble each starts at.
enum Colour { kColourAddress = 0, kColourDataWrite = 4, kColourDataRead = 8, kColourHidden1 = 12, kColourStart = 16,
              kColourRestart = 20, kColourStop = 24, kColourHidden2 = 28 };
constexpr SettingsField kColourAddressField{"address colour", 1, kColourAddress, 4, 5};
constexpr SettingsField kColourDataWriteField{"data write colour", 1, kColourDataWrite, 4, 4};
constexpr SettingsField kColourDataReadField{"data read colour", 1, kColourDataRead, 4, 6};
// Two colours the dialog keeps but shows no picker for.
constexpr SettingsField kColourHidden1Field{"unshown colour 1", 1, kColourHidden1, 4, 0, 0, 15,
                                            SettingsField::kDialogDerived};
constexpr SettingsField kColourStartField{"start colour", 1, kColourStart, 4, 12};
constexpr SettingsField kColourRestartField{"re-start colour", 1, kColourRestart, 4, 8};
constexpr SettingsField kColourStopField{"stop colour", 1, kColourStop, 4, 11};
constexpr SettingsField kColourHidden2Field{"unshown colour 2", 1, kColourHidden2, 4, 0, 0, 15,
                                            SettingsField::kDialogDerived};

constexpr SettingsField kFields[] = {
    kStoredField, kShowNackField, kClockStretchField, kUnwrapAsciiField, kRangeFrom, kRangeTo, kShowNackCopy,
    kEightBitField, kSevenBitField, kIgnoreGlitchField, kWideReportField, kGlitchField, kTimeoutInteger,
    kTimeoutFraction, kTimeoutExponent, kColourAddressField, kColourDataWriteField, kColourDataReadField,
    kColourHidden1Field, kColourStartField, kColourRestartField, kColourStopField, kColourHidden2Field};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kFlagStored = uint16_t(kStoredField.Mask());
constexpr uint16_t kFlagShowNack = uint16_t(kShowNackField.Mask());
constexpr uint16_t kFlagClockStretch = uint16_t(kClockStretchField.Mask());
constexpr uint16_t kFlagUnwrapAscii = uint16_t(kUnwrapAsciiField.Mask());

constexpr uint32_t kDefaultWord0 = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kFields, 2);
static_assert(kDefaultWord0 == 0x80000000 && kDefaultWord1 == 0x0B8C0645 && kDefaultWord2 == 1,
              "the defaults the dialog has always stored");

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool EightBit(const _PLUGINCFG *cfg) { return kEightBitField.get(cfg); }
inline bool WideReport(const _PLUGINCFG *cfg) { return kWideReportField.get(cfg) != 0; }
inline bool ClockStretch(const _PLUGINCFG *cfg) { return kClockStretchField.get(cfg); }
// Glitch width in samples, 0 when glitches are not ignored.
inline int GlitchWidth(const _PLUGINCFG *cfg)
{
    return kIgnoreGlitchField.get(cfg) ? int(kGlitchField.get(cfg)) + 2 : 0;
}
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which)
{
    return int(SettingsField("colour", 1, uint8_t(which), 4, 0).Get(cfg));
}

// The defaults: SCL 0, SDA 1, 7-bit addressing, whole buffer, glitch width 2, 8 data columns.
void WriteDefaults(_PLUGINCFG *cfg);
// Clock-stretch timeout in samples.
double TimeoutSamples(const _PLUGINCFG *cfg);
// "12.50 us"-style text of a duration of d samples.
std::string DurationText(uint64_t samples, uint64_t rate);
// Report column titles after "Clock" for the current settings.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace I2c
