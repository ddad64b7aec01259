#pragma once
// Where the BT.656 decoder keeps its settings in the host's _PLUGINCFG.
//   408..448: capture channels of the clock (slot 0) and Data 0 .. Data 9 (slots 1..10)
//   the fields below: words 0-2 and the flags at 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Itu656 {

constexpr int kRangeWord = 0, kColourWord = 1, kRawWord = 2;
constexpr int kSlots = 11;
enum Colour { kColourSav, kColourEav, kColourBlanking, kColourCr, kColourCb, kColourY };

constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 4, 4, 0, 0, 6};
// 0: 8 bits, else 10 (the dialog stores 0 or 1).
constexpr TypedField<uint32_t> kWidthField{"data width", kRangeWord, 8, 4, 0, 0, 1};
// 0: one stream, else four interleaved lanes (the dialog stores 0 or 1).
constexpr TypedField<uint32_t> kLanesField{"lanes", kRangeWord, 12, 4, 0, 0, 1};
constexpr SettingsField kColourSlots[6] = {{"SAV colour", kColourWord, 0, 4, 1},      {"EAV colour", kColourWord, 4, 4, 2},
                                           {"Blanking colour", kColourWord, 8, 4, 3}, {"CR colour", kColourWord, 12, 4, 4},
                                           {"CB colour", kColourWord, 16, 4, 5},      {"Y colour", kColourWord, 20, 4, 6}};
constexpr TypedField<bool> kSaveRawField{"\"Save RAW Data\"", kRawWord, 0, 1, 0};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 16, 1, 1, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,      kRangeTo,        kWidthField,     kLanesField,
                                     kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3],
                                     kColourSlots[4], kColourSlots[5], kSaveRawField,   kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, kColourWord); // SAV 1, EAV 2, Blanking 3, CR 4, CB 5, Y 6
static_assert(kDefaultColours == 0x654321);

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which <= kColourY ? int(kColourSlots[which].Get(cfg)) : 0;
}
inline bool TenBits(const _PLUGINCFG *cfg) { return kWidthField.get(cfg) != 0; }
inline bool FourLanes(const _PLUGINCFG *cfg) { return kLanesField.get(cfg) != 0; }
inline bool SaveRawData(const _PLUGINCFG *cfg) { return kSaveRawField.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Itu656
