#pragma once
// Where the FlexRay decoder keeps its settings in the host's _PLUGINCFG.
//   408, 412: the data line (TxD, RxD or BP) and the enable line (TxEN, RxEN or BM)
//   the fields below: the option bits at 404, word 0, and the colour nibbles of words 1-2 (one
//       64-bit colour word, colour field k in nibble k)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FlexRay {

enum Source : int { kScopePair = 0, kTx = 1, kRx = 2 };
constexpr int kColourFields = 15;
constexpr int kErrorColour = 14;

// The dialog or DefaultSettings wrote the words.
constexpr TypedField<bool> kWrittenField{"written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
// 0 the oscilloscope pair BP/BM, 1 TxD/TxEN, 2 RxD/RxEN (the dialog offers 1 and 2).
constexpr TypedField<uint32_t> kSourceField{"signal source", kDecoderFlagsWord, 1, 2, kRx, kTx, kRx};
// RxEN watched (source 2); the dialog keeps it with source 2 only.
constexpr TypedField<bool> kUseRxEnField{"RxEN watched", kDecoderFlagsWord, 3, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kChannelBField{"FlexRay channel B", kDecoderFlagsWord, 4, 1, 0};
constexpr TypedField<bool> kAutoRateField{"data rate detected", kDecoderFlagsWord, 5, 1, 1};
// The dialog keeps the scale only where it offers it.
constexpr TypedField<bool> kScaleField{"bit scale shown", kDecoderFlagsWord, 6, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRateField{"data rate in 10 kbit/s", 0, 16, 12, 0, 100, 2000};
// Indicator bits, frame ID, payload length, header CRC, cycle count, data, CRC, TSS, FSS, BSS,
// FES, DTS, WUS, CAS/MTS, error; nibble 15 is kept as it is.
constexpr SettingsField kColourSlots[16] = {
    {"indicator bits colour", 1, 0, 4, 0}, {"frame ID colour", 1, 4, 4, 1},  {"payload length colour", 1, 8, 4, 2},
    {"header CRC colour", 1, 12, 4, 3},    {"cycle count colour", 1, 16, 4, 4}, {"data colour", 1, 20, 4, 5},
    {"CRC colour", 1, 24, 4, 6},           {"TSS colour", 1, 28, 4, 7},     {"FSS colour", 2, 0, 4, 8},
    {"BSS colour", 2, 4, 4, 9},            {"FES colour", 2, 8, 4, 10},     {"DTS colour", 2, 12, 4, 11},
    {"WUS colour", 2, 16, 4, 12},          {"CAS/MTS colour", 2, 20, 4, 13}, {"error colour", 2, 24, 4, 14},
    {"nibble 15", 2, 28, 4, 0, 0, 15, SettingsField::kNotDefaulted}};
constexpr SettingsField kFields[] = {
    kWrittenField,   kSourceField,    kUseRxEnField,   kChannelBField,  kAutoRateField,   kScaleField,
    kRangeFrom,      kRangeTo,        kRateField,      kColourSlots[0], kColourSlots[1],  kColourSlots[2],
    kColourSlots[3], kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7],  kColourSlots[8],
    kColourSlots[9], kColourSlots[10], kColourSlots[11], kColourSlots[12], kColourSlots[13], kColourSlots[14],
    kColourSlots[15]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
static_assert(DefaultWord(kFields, kDecoderFlagsWord) == 37);

enum Option : uint16_t {
    kWritten = uint16_t(kWrittenField.Mask()),
    kSourceMask = uint16_t(kSourceField.Mask()),
    kUseRxEn = uint16_t(kUseRxEnField.Mask()),
    kChannelB = uint16_t(kChannelBField.Mask()),
    kAutoRate = uint16_t(kAutoRateField.Mask()),
    kScale = uint16_t(kScaleField.Mask()),
};

inline int SourceOf(const _PLUGINCFG *cfg) { return int(kSourceField.get(cfg)); }
inline int ColourIndex(const _PLUGINCFG *cfg, int field)
{
    return field >= 0 && field < 16 ? int(kColourSlots[field].Get(cfg)) : 0;
}
// The stored data rate field in 10 kbit/s.
inline uint32_t RateField(const _PLUGINCFG *cfg) { return kRateField.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
// Start choice 0 is sample 1, end choice 0 the capture end, 1-6 the trigger and cursors A-E;
// choices 7-15 read as 0; cursors the other way round give the stretch between them.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace FlexRay
