#pragma once
// Where the MIPI RFFE plug-in keeps its settings in the layer's settings copy: SCLK and SDATA in
// the first channel pair, the decode range in decoder word 0, the eight colour nibbles in word 1,
// the options in the decoder flags halfword; and the defaults.

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace rffe {

constexpr int kColourGroups = 8;
enum ColourGroup : int { kGroupSsc = 0, kGroupSa, kGroupCommand, kGroupBc, kGroupAddress, kGroupData, kGroupParity,
                         kGroupBusPark };

// The option word (written whole by the defaults and the dialog).
constexpr TypedField<bool> kSetFlag{"settings made", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
// Write the data-generator file with every report.
constexpr TypedField<bool> kPdtFlag{"data-generator file", kDecoderFlagsWord, 1, 1, 0};
// Slave names from the user's table.
constexpr TypedField<bool> kUserIdsFlag{"user slave names", kDecoderFlagsWord, 2, 1, 0};
// Read data sampled at SCLK rising edges.
constexpr TypedField<bool> kSReadFlag{"read data at rising edges", kDecoderFlagsWord, 3, 1, 0};
// Only the raw byte in the report's Data column.
constexpr TypedField<bool> kRawDataFlag{"raw data", kDecoderFlagsWord, 4, 1, 0};
// Choice 0 is sample 0 as a start and the capture end as an end, choice k the host position k.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// By ColourGroup; group k defaults to colour k.
constexpr SettingsField kColourSlots[kColourGroups] = {
    {"SSC colour", 1, 0, 4, 0},      {"SA colour", 1, 4, 4, 1},   {"command colour", 1, 8, 4, 2},
    {"BC colour", 1, 12, 4, 3},      {"address colour", 1, 16, 4, 4}, {"data colour", 1, 20, 4, 5},
    {"parity colour", 1, 24, 4, 6},  {"bus park colour", 1, 28, 4, 7}};
constexpr SettingsField kSettingsFields[] = {
    kSetFlag,        kPdtFlag,        kUserIdsFlag,    kSReadFlag,      kRawDataFlag,    kRangeFrom,     kRangeTo,
    kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5], kColourSlots[6],
    kColourSlots[7]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);
static_assert(DefaultWord(kSettingsFields, 1) == 0x76543210);

constexpr uint16_t kOptionSet = uint16_t(kSetFlag.Mask());
constexpr uint16_t kOptionPdt = uint16_t(kPdtFlag.Mask());
constexpr uint16_t kOptionUserIds = uint16_t(kUserIdsFlag.Mask());
constexpr uint16_t kOptionSRead = uint16_t(kSReadFlag.Mask());
constexpr uint16_t kOptionRawData = uint16_t(kRawDataFlag.Mask());

inline int SclkChannel(const PluginSettingsV2 &s) { return s.iChannelMap[0]; }
inline int SdataChannel(const PluginSettingsV2 &s) { return s.iChannelMap[1]; }
inline uint32_t RangeStartChoice(const PluginSettingsV2 &s) { return kRangeFrom.get(&s); }
inline uint32_t RangeEndChoice(const PluginSettingsV2 &s) { return kRangeTo.get(&s); }
inline int ColourOf(const PluginSettingsV2 &s, int group) { return int(kColourSlots[group & 7].Get(&s)); }

// The decode range the two choices name, inside [0, capture end]: choice 0 is sample 0 as a
// start and the capture end as an end, choice k the host position k; the two in either order.
void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last);

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace rffe
