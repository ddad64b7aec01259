#pragma once
// Where the Qi decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the demodulated Qi signal
//   the fields below: bit 0 of 404 and words 0 to 2

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qi {

enum Slot : int { kSlotPreamble, kSlotHeader, kSlotMessage, kSlotCheckSum, kSlotStart, kSlotParity, kSlotStop,
                  kSlots };
// Once the dialog or DefaultSettings wrote the words.
constexpr TypedField<bool> kWritten{"words written", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
// The colour index of each slot. No slot takes colour 4 by default: Start, Parity and Stop get 5, 6
// and 7.
constexpr SettingsField kSlotColours[kSlots] = {
    {"Preamble colour", 0, 0, 4, 0},  {"Header colour", 0, 4, 4, 1}, {"Message colour", 0, 8, 4, 2},
    {"Check Sum colour", 0, 12, 4, 3}, {"Start colour", 0, 16, 4, 5}, {"Parity colour", 0, 20, 4, 6},
    {"Stop colour", 0, 24, 4, 7}};
// 0 = sample 1 / the capture end, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 1, 4, 4, 0, 0, 6};
// Message fields in the report.
constexpr TypedField<bool> kAdvanced{"advanced decode", 2, 0, 1, 0};
constexpr SettingsField kSettingsFields[] = {kWritten,        kSlotColours[0], kSlotColours[1], kSlotColours[2],
                                             kSlotColours[3], kSlotColours[4], kSlotColours[5], kSlotColours[6],
                                             kRangeFrom,      kRangeTo,        kAdvanced};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 0);
static_assert(kDefaultColours == 0x7653210);
constexpr uint32_t kAdvancedDecode = kAdvanced.Mask();

inline int SlotColour(uint32_t colourWord, int slot) { return int(kSlotColours[slot % kSlots].From(colourWord)); }
inline int SlotColour(const _PLUGINCFG *cfg, int slot) { return SlotColour(cfg->dwSettings[0], slot); }
inline bool AdvancedDecode(const _PLUGINCFG *cfg) { return kAdvanced.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 1): start choice 0 is sample 1, end choice 0 the capture
// end; exchanged when the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Qi
