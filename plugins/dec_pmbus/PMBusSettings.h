#pragma once
// Where the PMBus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 2 (inputs in use); 248: the dialog's result word
//   408 SCK channel, 412 SDA channel
//   the fields below: the option byte at 404 and words 0 to 5

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PMBus {

// Colour fields (palette indexes) by their place in the two words.
enum Colour { kColStart, kColAddress, kColWrite, kColRead, kColCommand, kColData, kColPec, kColAck, kColStop,
              kColourCount };

using F = SettingsField;
// The option byte; the defaults clear it whole and the dialog keeps the high byte.
constexpr TypedField<bool> kDialogFlag{"written by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kPecFlag{"Decode With PEC", kDecoderFlagsWord, 1, 1, 0};
constexpr TypedField<bool> kEightBitFlag{"8-bit addressing", kDecoderFlagsWord, 2, 1, 0};
// Clock-low measurement instead of frames; kept only with Clock Stretching.
constexpr TypedField<bool> kTimeoutFlag{"Timeout Check", kDecoderFlagsWord, 3, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kClockStretchFlag{"Clock Stretching", kDecoderFlagsWord, 7, 1, 0};
// "From" and "To", which the defaults leave.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6, F::kNotDefaulted};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6, F::kNotDefaulted};
// By Colour.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"START colour", 1, 0, 4, 0},  {"address colour", 1, 4, 4, 1}, {"write colour", 1, 8, 4, 2},
    {"read colour", 1, 12, 4, 3},  {"command colour", 2, 0, 4, 5}, {"data colour", 2, 4, 4, 6},
    {"PEC colour", 2, 8, 4, 12},   {"ACK / repeated START colour", 2, 12, 4, 10}, {"STOP colour", 2, 16, 4, 11}};
constexpr TypedField<uint32_t> kIgnoreGlitch{"Ignore glitch", 1, 16, 4, 1, 0, 1};
// The dialog offers 2 to 7.
constexpr TypedField<uint32_t> kFilterWidth{"glitch filter width - 1", 2, 28, 4, 0, 1, 6};
// The Timeout Check threshold in us, from the dialog's text: integer part, fraction, and the
// power of ten the fraction is divided by; the defaults leave them.
constexpr TypedField<int32_t> kThresholdWhole{"threshold integer part", 3, 0, 32, 0, 0, ~0u,
                                              F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<int32_t> kThresholdFraction{"threshold fraction", 4, 0, 32, 0, 0, ~0u,
                                                 F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<int32_t> kThresholdDigits{"threshold fraction digits", 5, 0, 32, 0, 0, ~0u,
                                               F::kNotDefaulted | F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kDialogFlag,     kPecFlag,        kEightBitFlag,   kTimeoutFlag,    kClockStretchFlag, kRangeFrom,
    kRangeTo,        kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3],   kColourSlots[4],
    kColourSlots[5], kColourSlots[6], kColourSlots[7], kColourSlots[8], kIgnoreGlitch,     kFilterWidth,
    kThresholdWhole, kThresholdFraction, kThresholdDigits};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kOptDialog = uint16_t(kDialogFlag.Mask()), kOptPec = uint16_t(kPecFlag.Mask()),
                   kOptEightBit = uint16_t(kEightBitFlag.Mask()), kOptTimeout = uint16_t(kTimeoutFlag.Mask()),
                   kOptClockStretch = uint16_t(kClockStretchFlag.Mask());
// The option byte's bits as a whole.
constexpr uint16_t kOptionByte = 0x00FF;
constexpr uint32_t kDefaultColours1 = DefaultWord(kSettingsFields, 1); // START 0, address 1, write 2, read 3, glitch filter on
constexpr uint32_t kDefaultColours2 = DefaultWord(kSettingsFields, 2); // command 5, data 6, PEC 12, ACK 10, STOP 11
static_assert(kDefaultColours1 == 0x13210 && kDefaultColours2 == 0xBAC65);

int ColourIndex(const _PLUGINCFG *cfg, Colour c);

void WriteDefaults(_PLUGINCFG *cfg);
// From and To of word 0: start choice 0 is sample 0, end choice 0 the capture end; swapped when
// the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
// The glitch width in samples (0: no filter) and the Timeout Check threshold in samples.
int64_t GlitchWidth(const _PLUGINCFG *cfg);
double TimeoutSamples(const _PLUGINCFG *cfg);

inline bool WithPec(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kOptPec) != 0; }
inline bool EightBit(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kOptEightBit) != 0; }
inline bool TimeoutMode(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kOptTimeout) != 0; }

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace PMBus
