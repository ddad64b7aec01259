#pragma once
// Where the LCD1602 plug-in keeps its settings in _PLUGINCFG, its record kinds and its defaults.
//
// 160 channels in use (11, or 7 for the 4-line interface); 408.. slots RS, RW, E, DB0 .. DB7; and
// the fields below (404, words 0-2).

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Lcd1602 {

constexpr int kSlots = 11;
constexpr int kSlotRs = 0, kSlotRw = 1, kSlotE = 2, kSlotData = 3;

// The defaults leave the flags as they are.
constexpr TypedField<bool> kValidField{"settings valid", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                       SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<bool> kMergedField{"merged report", kDecoderFlagsWord, 1, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kFourBitField{"4-line interface", kDecoderFlagsWord, 2, 1, 0, 0, 1, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kByDialogField{"set by the dialog", kDecoderFlagsWord, 3, 1, 0, 0, 1,
                                          SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
// The palette index of kinds 0..7 in word 1, of kinds 8..10 in word 2.
constexpr SettingsField kColourSlots[11] = {
    {"kind 0 colour", 1, 0, 4, 2},   {"kind 1 colour", 1, 4, 4, 4},   {"kind 2 colour", 1, 8, 4, 6},
    {"kind 3 colour", 1, 12, 4, 8},  {"kind 4 colour", 1, 16, 4, 10}, {"kind 5 colour", 1, 20, 4, 12},
    {"kind 6 colour", 1, 24, 4, 14}, {"kind 7 colour", 1, 28, 4, 1},  {"kind 8 colour", 2, 0, 4, 3},
    {"kind 9 colour", 2, 4, 4, 5},   {"kind 10 colour", 2, 8, 4, 9}};
constexpr TypedField<uint32_t> kWord2Rest{"word 2 past the colours", 2, 12, 20, 0, 0, 0, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kValidField,     kMergedField,    kFourBitField,   kByDialogField,  kRangeFrom,      kRangeTo,
    kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5],
    kColourSlots[6], kColourSlots[7], kColourSlots[8], kColourSlots[9], kColourSlots[10], kWord2Rest};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kValid = uint16_t(kValidField.Mask()), kMerged = uint16_t(kMergedField.Mask()),
                   kFourBit = uint16_t(kFourBitField.Mask()), kByDialog = uint16_t(kByDialogField.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1), kDefaultColours2 = DefaultWord(kFields, 2);
static_assert(kDefaultColours == 0x1ECA8642 && kDefaultColours2 == 0x953);

// The record kinds in their index order (the index picks the name and the colour); bits 0-7
// hold the byte. kUnknown: a zero instruction byte, nibbles of different RS/RW, the closing record.
constexpr int kKinds = 11;
constexpr uint32_t kKindMasks[kKinds] = {0x40000000, 0x20000000, 0x10000000, 0x08000000, 0x04000000, 0x02000000,
                                         0x01000000, 0x00800000, 0x00400000, 0x00200000, 0x00100000};
constexpr uint32_t kUnknown = 0x80000000;
extern const char *const kKindNames[kKinds];

inline bool Merged(const _PLUGINCFG *cfg) { return kMergedField.get(cfg); }
inline bool FourBit(const _PLUGINCFG *cfg) { return kFourBitField.get(cfg); }
// The kind index of a code (-1 for an unknown one).
// Inline, as every record of the report asks it: the kinds' masks are bits 30 down to 20 in index
// order, so the first mask a code holds is its highest of those bits.
inline int KindOf(uint32_t code)
{
    const uint32_t kinds = code & 0x7FF00000u;
    if ((code & kUnknown) || kinds == 0)
        return -1;
    return __builtin_clz(kinds) - 1;
}
static_assert(kKindMasks[0] == 1u << 30 && kKindMasks[kKinds - 1] == 1u << 20, "KindOf reads the masks as bits");
// The palette index of kind k.
int ColourOf(const _PLUGINCFG *cfg, int kind);

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Lcd1602
