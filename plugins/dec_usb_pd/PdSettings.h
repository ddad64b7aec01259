#pragma once
// Where the USB PD decoder keeps its settings in the host's _PLUGINCFG.
//   channel map 0, 1: the capture channels of CC1 and CC2
//   the fields below: the flags at 404 and words 0 to 3

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PdSettings {

// Colour slots of the record kinds.
enum Slot { kPreamble, kOrderedSet, kHeader, kData, kCrc, kExtendedHeader, kPadding };

using F = SettingsField;
constexpr TypedField<bool> kInitialised{"initialised", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
// The dialog's colour set (else slot 5 shows colour 5), and its OK.
constexpr TypedField<bool> kExtendedColourSet{"extended colour set", kDecoderFlagsWord, 1, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kAccepted{"accepted", kDecoderFlagsWord, 2, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// The dialog's; the defaults leave them.
constexpr TypedField<bool> kVdmNames{"VDM descriptions", 0, 29, 1, 0, 0, 1, F::kNotDefaulted};
constexpr TypedField<bool> kDetailReport{"detail report", 0, 30, 1, 0, 0, 1, F::kNotDefaulted};
constexpr TypedField<bool> kSymbolView{"labels as 4b5b symbols", 0, 31, 1, 0, 0, 1, F::kNotDefaulted};
// Colour slots 0-7 in word 1, 8-15 in word 2; the defaults give slots 0-5 colours 0-5 and leave
// the others, which the dialog does not show.
constexpr SettingsField kSlotColours[16] = {
    {"slot 0 colour", 1, 0, 4, 0},   {"slot 1 colour", 1, 4, 4, 1},   {"slot 2 colour", 1, 8, 4, 2},
    {"slot 3 colour", 1, 12, 4, 3},  {"slot 4 colour", 1, 16, 4, 4},  {"slot 5 colour", 1, 20, 4, 5},
    {"slot 6 colour", 1, 24, 4, 0, 0, 15, F::kNotDefaulted},  {"slot 7 colour", 1, 28, 4, 0, 0, 15, F::kNotDefaulted},
    {"slot 8 colour", 2, 0, 4, 0, 0, 15, F::kNotDefaulted},   {"slot 9 colour", 2, 4, 4, 0, 0, 15, F::kNotDefaulted},
    {"slot 10 colour", 2, 8, 4, 0, 0, 15, F::kNotDefaulted},  {"slot 11 colour", 2, 12, 4, 0, 0, 15, F::kNotDefaulted},
    {"slot 12 colour", 2, 16, 4, 0, 0, 15, F::kNotDefaulted}, {"slot 13 colour", 2, 20, 4, 0, 0, 15, F::kNotDefaulted},
    {"slot 14 colour", 2, 24, 4, 0, 0, 15, F::kNotDefaulted}, {"slot 15 colour", 2, 28, 4, 0, 0, 15, F::kNotDefaulted}};
// Only the exact SOP/RST pattern; clear: the tolerant search. The defaults leave it.
constexpr TypedField<bool> kStrict{"strict", 3, 0, 1, 0, 0, 1, F::kNotDefaulted};
constexpr SettingsField kSettingsFields[] = {
    kInitialised,     kExtendedColourSet, kAccepted,        kRangeFrom,       kRangeTo,         kVdmNames,
    kDetailReport,    kSymbolView,        kSlotColours[0],  kSlotColours[1],  kSlotColours[2],  kSlotColours[3],
    kSlotColours[4],  kSlotColours[5],    kSlotColours[6],  kSlotColours[7],  kSlotColours[8],  kSlotColours[9],
    kSlotColours[10], kSlotColours[11],   kSlotColours[12], kSlotColours[13], kSlotColours[14], kSlotColours[15],
    kStrict};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

inline bool Strict(const _PLUGINCFG *cfg) { return kStrict.get(cfg); }
inline bool VdmNames(const _PLUGINCFG *cfg) { return kVdmNames.get(cfg); }
inline bool DetailReport(const _PLUGINCFG *cfg) { return kDetailReport.get(cfg); }
inline bool SymbolView(const _PLUGINCFG *cfg) { return kSymbolView.get(cfg); }
inline int ColourIndex(const _PLUGINCFG *cfg, int slot) { return int(kSlotColours[slot & 15].Get(cfg)); }

// The defaults: CC1 on channel 0, CC2 on 1, the whole capture, colour slots 0-5 = 0-5.
void Reset(_PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace PdSettings
