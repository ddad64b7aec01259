#pragma once
// Where the DMX512 decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the DMX line
//   the fields below: words 0-2 and the flags at 404

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dmx512 {

constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// Only the dialog reads it.
constexpr TypedField<bool> kAutoDetectField{"\"Auto Detect\" ticked", 1, 4, 1, 1, 0, 1, SettingsField::kDialogDerived};
// 0 = measure the bit period on the line (the dialog stores 0 with "Auto Detect").
constexpr TypedField<uint32_t> kBaudField{"baud rate in bit/s", 2, 0, 32, 250000, 1, 999999, SettingsField::kDialogDerived};
// The whole flags word: 1 once written.
constexpr TypedField<uint32_t> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 16, 1, 1, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom, kRangeTo, kAutoDetectField, kBaudField, kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultBaud = kBaudField.Default();
constexpr uint32_t kAutoDetect = kAutoDetectField.Mask();

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end below the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Dmx512
