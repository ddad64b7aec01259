#pragma once
// Where the ULPI decoder keeps its settings in the host's _PLUGINCFG.
//   408..452: capture channels of CLK, DIR, STP, NXT, D0..D7 (inputs 0..11)
//   the fields below: bit 0 of 404 and words 0 and 1; word 2 (1696): 0

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ulpi {

constexpr int kInputs = 12;
enum Input : int { kClk, kDir, kStp, kNxt, kD0 };
using F = SettingsField;
constexpr TypedField<bool> kSetByOk{"set by the dialog's OK", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                    F::kNotDefaulted | F::kDialogDerived};
// 0 the capture end / sample 0, 1-6 cursors T, A-E.
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 4, 4, 0, 0, 6};
// 0 ULPI, any other USB (the report knows 0 and 1).
constexpr TypedField<uint32_t> kMode{"decode mode", 0, 8, 4, 0, 0, 1};
// D1..D7 follow D0.
constexpr TypedField<bool> kQuickSettingBit{"Quick Setting", 0, 28, 1, 1};
// 1 whenever the dialog stored the word (bits 30 and 31 clear).
constexpr TypedField<uint32_t> kStoredMarkField{"stored mark", 0, 29, 3, 1, 1, 1, F::kDialogDerived};
// Items 0..4 from the top nibble down.
constexpr SettingsField kItemColours[5] = {{"item 0 colour", 1, 28, 4, 8}, {"item 1 colour", 1, 24, 4, 2},
                                           {"item 2 colour", 1, 20, 4, 1}, {"item 3 colour", 1, 16, 4, 5},
                                           {"item 4 colour", 1, 12, 4, 4}};
constexpr SettingsField kSettingsFields[] = {kSetByOk,        kRangeTo,        kRangeFrom,      kMode,
                                             kQuickSettingBit, kStoredMarkField, kItemColours[0], kItemColours[1],
                                             kItemColours[2], kItemColours[3], kItemColours[4]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultWord0 == 0x30000000 && kDefaultColours == 0x82154000);
constexpr uint32_t kQuickSetting = kQuickSettingBit.Mask(), kStoredMark = kStoredMarkField.At(1);
// Item colours a change of the decode mode selects (items 0..4).
constexpr int kUlpiColours[5] = {8, 2, 1, 5, 4};
constexpr int kUsbColours[5] = {6, 2, 1, 11, 6};

inline uint32_t Mode(uint32_t word0) { return kMode.From(word0); }
inline bool UsbMode(const _PLUGINCFG *cfg) { return Mode(cfg->dwSettings[0]) != 0; }
inline int ItemColour(uint32_t word1, int item) { return item >= 0 && item < 5 ? int(kItemColours[item].From(word1)) : 0; }
inline int ItemColour(const _PLUGINCFG *cfg, int item) { return ItemColour(cfg->dwSettings[1], item); }

// The role names of inputs 0..11 ("CLK" ... "D7").
extern const char *const kInputNames[kInputs];

void WriteDefaults(_PLUGINCFG *cfg);
// Start choice 0 is sample 0, end choice 0 the capture end; exchanged when the start is not below
// the end.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ulpi
