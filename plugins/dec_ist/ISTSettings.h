#pragma once
// Where the IST Manchester decoder keeps its settings in the host's _PLUGINCFG.
//   160: inputs in use, always 1
//   408: capture channel of the line ("OUTPUT")
//   the fields below: words 0 and 1 and the flags at 404; word 2 is cleared by the defaults, not read

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ist {

constexpr int kRangeWord = 0, kColourWord = 1, kSpareWord = 2;
enum Colour { kSyncColour, kRwColour, kAddressColour, kDummyColour, kDataColour, kCrcOkColour, kCrcErrColour };

// The dialog's channel choice.
constexpr TypedField<uint32_t> kChannelEntry{"channel choice", kRangeWord, 0, 8, 0, 0, 15};
// 0: the capture's ends, k: cursor word k.
constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 12, 4, 0, 0, 6};
// By Colour (CRC Err also marks framing errors).
constexpr SettingsField kColourSlots[7] = {
    {"SYNC colour", kColourWord, 0, 4, 8},  {"R/W colour", kColourWord, 4, 4, 3},   {"Address colour", kColourWord, 8, 4, 5},
    {"Dummy colour", kColourWord, 12, 4, 6}, {"Data colour", kColourWord, 16, 4, 13}, {"CRC OK colour", kColourWord, 20, 4, 10},
    {"CRC Err colour", kColourWord, 24, 4, 8}};
// 1: the defaults or the dialog wrote the block.
constexpr TypedField<uint32_t> kMarkField{"mark", kColourWord, 28, 4, 1, 1, 1, SettingsField::kDialogDerived};
// The dialog writes 0x2001 on OK; the defaults leave it.
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2001, 0x2001, 0x2001,
                                           SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kChannelEntry,   kRangeFrom,      kRangeTo,        kColourSlots[0],
                                     kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4],
                                     kColourSlots[5], kColourSlots[6], kMarkField,      kOptionWord};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, kColourWord);
static_assert(kDefaultColours == 0x18AD6538u);

inline int ColourOf(const _PLUGINCFG *cfg, Colour c) { return int(kColourSlots[c].Get(cfg)); }
// The dialog's mark: the colour word holds the seven colours it wrote.
inline bool Marked(const _PLUGINCFG *cfg) { return kMarkField.get(cfg) == 1; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ist
