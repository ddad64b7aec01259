#pragma once
// Where the SWI decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set by the dialog's OK
//   408: capture channel of the SWI line
//   the fields below: words 0 and 2; word 1 (1692) is 0

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace McSwi {

using F = SettingsField;
constexpr TypedField<bool> kDialogOk{"set by the dialog's OK", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                     F::kNotDefaulted | F::kDialogDerived};
// One device so far.
constexpr TypedField<uint32_t> kDataSheet{"data-sheet choice", 0, 0, 1, 0, 0, 0};
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 20, 4, 0, 0, 6};
// 1 once the dialog's OK wrote the words (only such words are read back).
constexpr TypedField<uint32_t> kStoredMark{"stored by the dialog", 0, 27, 5, 0, 1, 1, F::kDialogDerived};
constexpr int kFromDeviceColour = 0, kToDeviceColour = 1;
constexpr SettingsField kColourSlots[2] = {{"from the device colour", 2, 0, 4, 2}, {"to the device colour", 2, 4, 4, 5}};
constexpr SettingsField kSettingsFields[] = {kDialogOk,   kDataSheet,      kRangeFrom,     kRangeTo,
                                             kStoredMark, kColourSlots[0], kColourSlots[1]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kStoredByDialog = kStoredMark.At(1);
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 2); // from the device 2, to it 5
static_assert(kDefaultColours == 0x52);

inline int DirectionColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which == kFromDeviceColour || which == kToDeviceColour ? int(kColourSlots[which].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0 bits 16-19 and 20-23).
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace McSwi
