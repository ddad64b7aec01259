#pragma once
// Where the Wiegand decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   160: inputs in use, always 2
//   408, 412: capture channels of Data 0 and Data 1
//   the fields below: bit 0 of 404 and words 0 and 1; word 2 (1696) written 0, not read

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Wiegand {

constexpr int kRangeWord = 0, kColourWord = 1, kSpareWord = 2;
constexpr TypedField<bool> kWritten{"settings written", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
// 0: sample 0 / the capture end.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", kRangeWord, 4, 4, 0, 0, 6};
constexpr TypedField<int> kDataColour{"data bytes colour", kColourWord, 0, 4, 0};
// Of the parity bits that passed.
constexpr TypedField<int> kParityColour{"parity colour", kColourWord, 4, 4, 1};
constexpr SettingsField kSettingsFields[] = {kWritten, kRangeFrom, kRangeTo, kDataColour, kParityColour};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, kColourWord); // data 0, parity 1
static_assert(kDefaultColours == 0x10);

inline int DataColour(const _PLUGINCFG *cfg) { return kDataColour.get(cfg); }
inline int ParityColour(const _PLUGINCFG *cfg) { return kParityColour.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Wiegand
