#pragma once
// Where the MIPI SPMI plug-in keeps its settings in the host's block: SCLK and SDATA in the first
// channel pair; decoder word 0 the decode range, protocol version, arbitration switch, colour
// scheme and report modes; words 1 and 2 the colours of the fourteen colour groups.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace spmi {

constexpr uint32_t kVersionV10 = 0, kVersionV20 = 1, kVersionCompatibility = 15;
constexpr int kColourGroups = 14;

enum ColourGroup : int { kGroupStart = 0, kGroupC, kGroupA, kGroupSr, kGroupArbitration, kGroupSsc, kGroupCommand,
                         kGroupAddress, kGroupData, kGroupNoResponse, kGroupParity, kGroupBusPark, kGroupAck,
                         kGroupError };

using F = SettingsField;
constexpr TypedField<bool> kStored{"settings stored", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// V1.0, V2.0 or compatibility (any other value reads as compatibility in the dialog).
constexpr TypedField<uint32_t> kVersion{"protocol version", 0, 8, 4, kVersionV20, 0, 15, F::kDialogDerived};
constexpr TypedField<bool> kArbitrationOffBit{"arbitration off", 0, 12, 1, 0};
// The dialog writes scheme 1.
constexpr TypedField<uint32_t> kScheme{"colour scheme", 0, 16, 4, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kSplitAddressBit{"split address", 0, 20, 1, 0};
constexpr TypedField<bool> kDetailedArbitrationBit{"detailed arbitration", 0, 21, 1, 0};
// Groups 0-7 in word 1, 8-13 in word 2 (whose top byte the dialog keeps).
constexpr SettingsField kGroupColours[kColourGroups] = {
    {"Start colour", 1, 0, 4, 0},        {"C colour", 1, 4, 4, 10},       {"A colour", 1, 8, 4, 1},
    {"SR colour", 1, 12, 4, 9},          {"arbitration colour", 1, 16, 4, 5}, {"SSC colour", 1, 20, 4, 6},
    {"command colour", 1, 24, 4, 2},     {"address colour", 1, 28, 4, 3}, {"data colour", 2, 0, 4, 4},
    {"no response colour", 2, 4, 4, 7},  {"parity colour", 2, 8, 4, 12},  {"bus park colour", 2, 12, 4, 8},
    {"ACK colour", 2, 16, 4, 13},        {"error colour", 2, 20, 4, 14}};
constexpr SettingsField kSettingsFields[] = {
    kStored,          kRangeFrom,       kRangeTo,         kVersion,         kArbitrationOffBit, kScheme,
    kSplitAddressBit, kDetailedArbitrationBit, kGroupColours[0], kGroupColours[1], kGroupColours[2], kGroupColours[3],
    kGroupColours[4], kGroupColours[5], kGroupColours[6], kGroupColours[7], kGroupColours[8], kGroupColours[9],
    kGroupColours[10], kGroupColours[11], kGroupColours[12], kGroupColours[13]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kArbitrationOff = kArbitrationOffBit.Mask();
constexpr uint32_t kSplitAddress = kSplitAddressBit.Mask();
constexpr uint32_t kDetailedArbitration = kDetailedArbitrationBit.Mask();
constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultColours0 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultColours1 = DefaultWord(kSettingsFields, 2);
static_assert(kDefaultWord0 == (kVersionV20 << 8 | 1u << 16) && kDefaultColours0 == 0x326591A0 &&
              kDefaultColours1 == 0x00ED8C74);

inline uint32_t VersionOf(const _PLUGINCFG *cfg) { return kVersion.get(cfg); }
inline bool ArbitrationOn(const _PLUGINCFG *cfg) { return !kArbitrationOffBit.get(cfg); }
inline uint32_t SchemeOf(const _PLUGINCFG *cfg) { return kScheme.get(cfg); }
inline int GroupColour(const _PLUGINCFG *cfg, int group)
{
    return group >= 0 && group < kColourGroups ? int(kGroupColours[group].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace spmi
