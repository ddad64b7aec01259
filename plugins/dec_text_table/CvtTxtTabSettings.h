#pragma once
// Where the bus text decoder keeps its settings in the host's _PLUGINCFG.
//   160 / 408: the chosen group's channel count and channels, written by each decode
//   the fields below: bit 0 of 404 and words 0 to 2, which the dialog writes whole

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace BusText {

using F = SettingsField;
constexpr TypedField<bool> kSetByDialog{"set by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        F::kNotDefaulted | F::kDialogDerived};
// Word 0. The group, 0-15: the file's groups 1-16 (the dialog offers the loaded file's).
constexpr TypedField<uint32_t> kGroupField{"group", 0, 0, 4, 0, 0, 15, F::kDialogDerived};
// 0 the capture's start / end, k = 1..6 the trigger cursor and cursors A to E.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 20, 4, 0, 0, 6};
// Choose other report column lists; this plug-in never sets them (the dialog clears them).
constexpr TypedField<bool> kColumnsB{"other column list (bit 25)", 0, 25, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kColumnsC{"other column list (bit 26)", 0, 26, 1, 0, 0, 1, F::kDialogDerived};
// 00001 when the dialog or the defaults wrote the words.
constexpr TypedField<uint32_t> kMarkField{"settings mark", 0, 27, 5, 1, 1, 1, F::kDialogDerived};
// Words 1 and 2: colour slots 0-7 and 8-15, slot k's palette index at bits 4k of its word.
constexpr SettingsField ColourSlotField(int slot, uint32_t defaultIndex)
{
    return SettingsField("colour slot", uint8_t(1 + slot / 8), uint8_t(4 * (slot % 8)), 4, defaultIndex);
}
constexpr SettingsField kColourFields[16] = {
    ColourSlotField(0, 7),   ColourSlotField(1, 0),   ColourSlotField(2, 1),   ColourSlotField(3, 2),
    ColourSlotField(4, 3),   ColourSlotField(5, 4),   ColourSlotField(6, 5),   ColourSlotField(7, 6),
    ColourSlotField(8, 8),   ColourSlotField(9, 9),   ColourSlotField(10, 10), ColourSlotField(11, 11),
    ColourSlotField(12, 12), ColourSlotField(13, 13), ColourSlotField(14, 14), ColourSlotField(15, 15)};
constexpr SettingsField kFields[] = {
    kSetByDialog,      kGroupField,       kRangeFrom,        kRangeTo,          kColumnsB,
    kColumnsC,         kMarkField,        kColourFields[0],  kColourFields[1],  kColourFields[2],
    kColourFields[3],  kColourFields[4],  kColourFields[5],  kColourFields[6],  kColourFields[7],
    kColourFields[8],  kColourFields[9],  kColourFields[10], kColourFields[11], kColourFields[12],
    kColourFields[13], kColourFields[14], kColourFields[15]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kMark = kMarkField.At(1);
constexpr uint32_t kDefaultWord1 = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kFields, 2);
static_assert(kMark == 0x08000000u && kDefaultWord1 == 0x65432107u && kDefaultWord2 == 0xFEDCBA98u &&
              DefaultWord(kFields, 0) == kMark);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int Group(const _PLUGINCFG *cfg) { return int(kGroupField.get(cfg)); }
inline uint32_t StartChoice(const _PLUGINCFG *cfg) { return kRangeFrom.get(cfg); }
inline uint32_t EndChoice(const _PLUGINCFG *cfg) { return kRangeTo.get(cfg); }
inline bool Marked(const _PLUGINCFG *cfg) { return kMarkField.get(cfg) == 1; }
// The palette index colour slot `slot` holds (a slot outside 0..15 is slot 0).
inline int SlotColour(const _PLUGINCFG *cfg, int32_t slot)
{
    return int(kColourFields[slot >= 0 && slot <= 15 ? slot : 0].Get(cfg));
}

void WriteDefaultWords(_PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace BusText
