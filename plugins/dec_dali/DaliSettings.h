#pragma once
// Where the DALI decoder keeps its settings in the host's _PLUGINCFG.
//   408 (channel map 0): capture channel of the DALI data line
//   the fields below: words 0 and 1 and the option word at 404; word 2 is written as 0, not read

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dali {

enum ColourField : int { kStartColour, kShortColour, kGroupColour, kBroadcastColour, kSpecialColour,
                         kResponseColour, kStopColour, kColourFields };

constexpr TypedField<uint32_t> kChannelEntry{"the channel's entry in the dialog's list", 0, 0, 8, 0, 0, 15};
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 12, 4, 0, 0, 6};
// The palette indexes by ColourField.
constexpr SettingsField kColourSlots[kColourFields] = {
    {"Start colour", 1, 0, 4, 8},           {"short address colour", 1, 4, 4, 3}, {"group address colour", 1, 8, 4, 5},
    {"broadcast colour", 1, 12, 4, 6},      {"special command colour", 1, 16, 4, 13},
    {"response colour", 1, 20, 4, 10},      {"Stop colour", 1, 24, 4, 8}};
// 1 once the dialog wrote the colours.
constexpr TypedField<uint32_t> kColourMark{"colours written", 1, 28, 4, 1, 1, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2001, 0x2001, 0x2001,
                                           SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {kChannelEntry,   kRangeFrom,      kRangeTo,        kColourSlots[0],
                                             kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4],
                                             kColourSlots[5], kColourSlots[6], kColourMark,     kOptionWord};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultColours == 0x18AD6538);
constexpr uint32_t kColoursWritten = kColourMark.At(1);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int Colour(const _PLUGINCFG *cfg, int field)
{
    return field >= 0 && field < kColourFields ? int(kColourSlots[field].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Dali
