#pragma once
// Where the PROFIBUS decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the line
//   the fields below: the option word at 404 and words 0 to 2
// START, STOP, PARITY, DSAP and SSAP are kept by the dialog and read by nothing else.

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace ProfiBus {

// The colour fields in the dialog's order of pickers.
enum Colour { kSd, kLe, kDa, kSa, kFc, kDsap, kSsap, kDu, kFcs, kEd, kStart, kStop, kParity, kColourCount };

using F = SettingsField;
// Automatic bit rate and polarity; the defaults set it and keep the other bits.
constexpr TypedField<bool> kAutoDetectFlag{"Auto Detect", kDecoderFlagsWord, 0, 1, 1};
// Kept for the host.
constexpr TypedField<bool> kShowScaleFlag{"Show scale in the waveform", kDecoderFlagsWord, 1, 1, 0, 0, 1, F::kNotDefaulted};
constexpr TypedField<bool> kStoredFlag{"stored by OK", kDecoderFlagsWord, 15, 1, 0, 0, 1,
                                       F::kNotDefaulted | F::kDialogDerived};
// 0 = buffer head / one sample before the capture end, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// By Colour.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"SD colour", 0, 20, 4, 3},    {"LE colour", 0, 24, 4, 4},    {"DA colour", 0, 28, 4, 5},
    {"SA colour", 1, 0, 4, 6},     {"FC colour", 1, 4, 4, 7},     {"DSAP colour", 1, 8, 4, 8},
    {"SSAP colour", 1, 12, 4, 9},  {"DU colour", 1, 16, 4, 10},   {"FCS colour", 1, 20, 4, 11},
    {"ED colour", 1, 24, 4, 12},   {"START colour", 0, 8, 4, 0},  {"STOP colour", 0, 12, 4, 1},
    {"PARITY colour", 0, 16, 4, 2}};
// Either bit set reads as MSB first; the dialog writes 1.
constexpr TypedField<uint32_t> kMsbFirstBits{"MSB first", 1, 28, 2, 0, 0, 1};
// Without automatic bit rate: 0 "Start bit Low", 1 "Start bit High" (any other nonzero reads as 1).
constexpr TypedField<uint32_t> kPolarity{"polarity", 1, 30, 2, 0, 0, 1};
// In bits per second, without automatic bit rate.
constexpr TypedField<uint32_t> kBaud{"bit rate", 2, 0, 32, 9600, 1, 99999999};
constexpr SettingsField kSettingsFields[] = {
    kAutoDetectFlag, kShowScaleFlag,   kStoredFlag,      kRangeFrom,       kRangeTo,         kColourSlots[0],
    kColourSlots[1], kColourSlots[2],  kColourSlots[3],  kColourSlots[4],  kColourSlots[5],  kColourSlots[6],
    kColourSlots[7], kColourSlots[8],  kColourSlots[9],  kColourSlots[10], kColourSlots[11], kColourSlots[12],
    kMsbFirstBits,   kPolarity,        kBaud};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultBaud = kBaud.Default();
static_assert(kDefaultWord0 == 0x54321000 && kDefaultWord1 == 0x0CBA9876);
constexpr uint16_t kAutoDetect = uint16_t(kAutoDetectFlag.Mask());
constexpr uint16_t kShowScale = uint16_t(kShowScaleFlag.Mask());
constexpr uint16_t kStoredByOk = uint16_t(kStoredFlag.Mask());

int ColourIndex(const _PLUGINCFG *cfg, Colour colour);

inline bool MsbFirst(const _PLUGINCFG *cfg) { return kMsbFirstBits.get(cfg) != 0; }
inline int StoredPolarity(const _PLUGINCFG *cfg) { return kPolarity.get(cfg) != 0 ? 1 : 0; }
inline bool AutoDetect(const _PLUGINCFG *cfg) { return kAutoDetectFlag.get(cfg); }

// DefaultSettings: channel 0, the default words, automatic bit rate (the option word's other
// bits kept), result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// Choice 0 is sample 0 and one sample before the capture end; an end below the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);

} // namespace ProfiBus
