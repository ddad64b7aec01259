#pragma once
// Where the BT.1120 decoder keeps its settings in the host's _PLUGINCFG: the fields below (words
// 0-2 and the flags at 404), and
//   408..440: capture channels of CLK (slot 0) and Data 0 .. Data 7 (slots 1..8)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Bt1120 {

constexpr int kRangeWord = 0, kStreamWord = 1, kColourWord = 2;
constexpr int kSlots = 9;
enum Colour { kColourSav, kColourAncillary, kColourData, kColourCbd, kColourCrc, kColourEav, kColourLn };

constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 20, 4, 0, 0, 6};
constexpr TypedField<bool> kQuickField{"\"Quick Setting\"", kRangeWord, 26, 1, 1, 0, 1, SettingsField::kDialogDerived};
// The range word is the dialog's when this bit is set and the top nibble is clear.
constexpr TypedField<bool> kDialogMarkField{"set by the dialog", kRangeWord, 27, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeTop{"clear in the dialog's word", kRangeWord, 28, 4, 0, 0, 0,
                                         SettingsField::kDialogDerived};
// 0 luma (Y), 1 colour difference (Cb/Cr).
constexpr TypedField<bool> kStreamField{"stream", kStreamWord, 0, 1, 0};
// The palette indexes by Colour, a nibble each.
constexpr SettingsField kColourFields[] = {
    {"SAV colour", kColourWord, 0, 4, 2},      {"YA/CA colour", kColourWord, 4, 4, 4},
    {"YD/CRD colour", kColourWord, 8, 4, 5},   {"CBD colour", kColourWord, 12, 4, 6},
    {"YCR/CCR colour", kColourWord, 16, 4, 12}, {"EAV colour", kColourWord, 20, 4, 11},
    {"LN colour", kColourWord, 24, 4, 1}};
constexpr TypedField<bool> kStoredFlag{"OK-ed by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                       SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,       kRangeTo,         kQuickField,      kDialogMarkField,
                                     kRangeTop,        kStreamField,     kColourFields[0], kColourFields[1],
                                     kColourFields[2], kColourFields[3], kColourFields[4], kColourFields[5],
                                     kColourFields[6], kStoredFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kQuickSetting = kQuickField.Mask(), kDialogMark = kDialogMarkField.Mask();
constexpr uint32_t kDefaultRangeWord = DefaultWord(kFields, kRangeWord);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, kColourWord);
static_assert(kDefaultRangeWord == 0x0C000000 && kDefaultColours == 0x01BC6542);

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which <= kColourLn ? int(kColourFields[which].Get(cfg)) : 0;
}
inline bool ColourDifference(const _PLUGINCFG *cfg) { return kStreamField.get(cfg); }
// Whether the range word is one the dialog's OK wrote.
inline bool RangeWordValid(uint32_t word) { return kDialogMarkField.from(word) && kRangeTop.From(word) == 0; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Bt1120
