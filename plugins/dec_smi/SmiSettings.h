#pragma once
// Where the SMI decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   160: input channels (2)   248: dialog result
//   408 / 412: Clk / Data channels
//   the fields below: bit 0 of 404 and words 0 and 1; word 2 (1696) written as 0 by the
//   defaults, not read

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Smi {

enum Colour { kAttnColour, kSelColour, kRwColour, kAddressColour, kDataColour, kAttnDeselColour, kColourCount };

constexpr TypedField<bool> kConfiguredFlag{"configured by this plug-in", kDecoderFlagsWord, 0, 1, 1, 1, 1,
                                           SettingsField::kDialogDerived};
// 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// Attn, Sel/Desel, R/W, Address, Data, Attn desel.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"Attn colour", 1, 0, 4, 0},     {"Sel/Desel colour", 1, 4, 4, 2}, {"R/W colour", 1, 8, 4, 3},
    {"Address colour", 1, 12, 4, 7}, {"Data colour", 1, 16, 4, 6},     {"Attn desel colour", 1, 20, 4, 0}};
constexpr SettingsField kSettingsFields[] = {kConfiguredFlag, kRangeFrom,      kRangeTo,        kColourSlots[0],
                                             kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4],
                                             kColourSlots[5]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);
constexpr uint16_t kConfigured = uint16_t(kConfiguredFlag.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultColours == 0x00067320);

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which < kColourCount ? int(kColourSlots[which].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Smi
