#pragma once
// Where the LED controller decoder keeps its settings in the host's _PLUGINCFG.
//   408 (channel map 0): the data channel
//   word 0 (1688): bits 0-7 data channel, 8-11 range start choice, 12-15 range end choice,
//                  16-19 settings mark (1), 20-24 colour order, 25 per-cent display
//   word 1 (1692): bits 0-3 chip model, 4 colour mode, palette indexes 12-15 Data2, 16-19 Data,
//                  20-23 C2, 24-27 C1
//   word 2 (1696): bits 0-4 reset (us - 50) / 10, 5-6 polarity (0 "Reset High", else "Reset
//                  Low"), 7-11 T1 max, 12-16 T1 min (the bit threshold), 17-21 T0 max, 22-26 T0
//                  min, each (ns - 200) / 100; 28 48-bit units, 29 32-bit units, 30 written here

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LedCtrl {

enum class BitSize { k24, k32, k48 };

// The option word (wDecoderFlags) and the settings words (word index, first bit, width, default,
// range). The dialog writes words 0-2 and the option word whole; the timings are its own when the
// chip model is 0, else the model's.
constexpr uint8_t kDerivedKept = SettingsField::kDialogDerived | SettingsField::kNotDefaulted;
constexpr TypedField<bool> kStoredField{"stored by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1, kDerivedKept};
// Set: the channel map's slot 0 holds the data channel, else word 0's low byte.
constexpr TypedField<bool> kChannelMappedField{"channel in the channel map", kDecoderFlagsWord, 1, 1, 0, 0, 1,
                                               kDerivedKept};
constexpr TypedField<uint32_t> kChannelField{"data channel", 0, 0, 8, 0, 0, 255, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 12, 4, 0, 0, 6};
// Anything but 1: the block was not written by the dialog, which opens on its defaults.
constexpr TypedField<uint32_t> kMarkField{"settings mark", 0, 16, 4, 1, 0, 15, SettingsField::kDialogDerived};
// The order list holds 6 or 24 orders by the bit size.
constexpr TypedField<uint32_t> kOrderField{"colour order", 0, 20, 5, 0, 0, 5};
constexpr TypedField<bool> kPerCentField{"per-cent display", 0, 25, 1, 0};
constexpr TypedField<uint32_t> kModelField{"chip model", 1, 0, 4, 0, 0, 15, SettingsField::kDialogDerived};
constexpr TypedField<bool> kColourModeField{"colour mode", 1, 4, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kData2ColourField{"Data2 colour", 1, 12, 4, 9};
constexpr TypedField<uint32_t> kDataColourField{"Data colour", 1, 16, 4, 10};
constexpr TypedField<uint32_t> kC2ColourField{"C2 colour", 1, 20, 4, 5};
constexpr TypedField<uint32_t> kC1ColourField{"C1 colour", 1, 24, 4, 3};
// (us - 50) / 10
constexpr TypedField<uint32_t> kResetField{"reset", 2, 0, 5, 15, 0, 31, SettingsField::kDialogDerived};
// 0 "Reset High", else "Reset Low".
constexpr TypedField<uint32_t> kPolarityField{"polarity", 2, 5, 2, 1, 0, 3, SettingsField::kDialogDerived};
// Each (ns - 200) / 100; T1 min is the bit threshold.
constexpr TypedField<uint32_t> kT1MaxField{"T1 max", 2, 7, 5, 8, 0, 31, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kT1MinField{"T1 min", 2, 12, 5, 4, 0, 31, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kT0MaxField{"T0 max", 2, 17, 5, 2, 0, 31, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kT0MinField{"T0 min", 2, 22, 5, 1, 0, 31, SettingsField::kDialogDerived};
// 48-bit units win over 32-bit ones.
constexpr TypedField<bool> k48BitField{"48-bit units", 2, 28, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> k32BitField{"32-bit units", 2, 29, 1, 0, 0, 1, SettingsField::kDialogDerived};
// Clear: word 1's model and word 2 were never written and the dialog shows model 0's values.
constexpr TypedField<bool> kWrittenField{"written here", 2, 30, 1, 1, 0, 1, SettingsField::kDialogDerived};

constexpr SettingsField kFields[] = {
    kStoredField, kChannelMappedField, kChannelField, kRangeFrom, kRangeTo, kMarkField, kOrderField, kPerCentField,
    kModelField, kColourModeField, kData2ColourField, kDataColourField, kC2ColourField, kC1ColourField, kResetField,
    kPolarityField, kT1MaxField, kT1MinField, kT0MaxField, kT0MinField, k48BitField, k32BitField, kWrittenField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultWord0 = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kFields, 2);
static_assert(kDefaultWord0 == 0x10000 && kDefaultWord1 == 0x35a9000 && kDefaultWord2 == 0x4044442f,
              "the defaults always stored");

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

inline BitSize BitSizeOf(const _PLUGINCFG *cfg)
{
    return k48BitField.get(cfg) ? BitSize::k48 : k32BitField.get(cfg) ? BitSize::k32 : BitSize::k24;
}
inline bool ColourMode(const _PLUGINCFG *cfg) { return kColourModeField.get(cfg); }
inline bool PerCent(const _PLUGINCFG *cfg) { return kPerCentField.get(cfg); }
inline uint32_t OrderIndex(const _PLUGINCFG *cfg) { return kOrderField.get(cfg); }
inline bool ResetHigh(const _PLUGINCFG *cfg) { return kPolarityField.get(cfg) == 0; }
// A timing field in ns.
inline uint32_t TimingNs(uint32_t field) { return field * 100 + 200; }
// T1 min in ns, the bit threshold.
inline uint32_t T1MinNs(const _PLUGINCFG *cfg) { return TimingNs(kT1MinField.get(cfg)); }
// Palette indexes of the label colours.
inline int C1Colour(const _PLUGINCFG *cfg) { return int(kC1ColourField.get(cfg)); }
inline int C2Colour(const _PLUGINCFG *cfg) { return int(kC2ColourField.get(cfg)); }
inline int DataColour(const _PLUGINCFG *cfg) { return int(kDataColourField.get(cfg)); }
inline int Data2Colour(const _PLUGINCFG *cfg) { return int(kData2ColourField.get(cfg)); }

// The colour orders: permutations of R, G, B (6) or R, G, B, W (24) in lexicographic order with
// R < G < B < W; entry j of an order is the colour of the j-th byte received.
int OrderCount(bool fourColours);
// The letters of order `index` (an index past the list takes order 0).
std::string OrderLetters(bool fourColours, uint32_t index);
// The dialog's text of an order: its letters joined by "-".
std::string OrderText(bool fourColours, uint32_t index);
// The letters of the block's order for its bit size.
std::string BlockOrder(const _PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace LedCtrl
