/*
 * States each setting once as a bit field and builds the rest from that: the field table, the flag
 * masks, the default words and the inline readers. WriteDefaults fills a block from the same
 * table. A compile-time check pins the default words that result.
 */
#pragma once
// Where the UNI/O decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of SCIO
//   the fields below: the flags at 404 and words 0 to 2

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Unio {

// The order is the index into kColourSlots, so a new colour goes before kColourCount and needs a
// slot at the same place.
enum Colour { kHeaderColour, kMakColour, kSakColour, kUnknownColour, kAddressColour, kCommandColour,
              kWordAddressColour, kDataColour, kHoldColour, kStandbyColour, kColourCount };

// A family byte first.
constexpr TypedField<bool> kTwelveBitFlag{"12-bit device addressing", kDecoderFlagsWord, 0, 1, 0};
constexpr TypedField<bool> kStoredFlag{"written by OK or the defaults", kDecoderFlagsWord, 1, 1, 1, 1, 1,
                                       SettingsField::kDialogDerived};
// Start and end share the low byte: start 4 with end 5 is stored as 0x54.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// 0: eight data columns, 1: sixteen.
constexpr TypedField<int> kLayout{"report layout", 0, 8, 4, 0, 0, 1};
// By Colour: five in word 1, five in word 2.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"start header colour", 1, 0, 4, 12}, {"MAK/NoMAK colour", 1, 4, 4, 5},    {"SAK/NoSAK colour", 1, 8, 4, 3},
    {"unknown colour", 1, 12, 4, 8},      {"device address colour", 1, 16, 4, 10}, {"command colour", 2, 0, 4, 11},
    {"word address colour", 2, 4, 4, 9},  {"data colour", 2, 8, 4, 6},         {"hold colour", 2, 12, 4, 13},
    {"standby pulse colour", 2, 16, 4, 0}};
// 3 %..15 % and 20 %..30 %, a percent a step.
constexpr TypedField<int> kInputTolerance{"input edge tolerance", 2, 20, 4, 7, 0, 12};
constexpr TypedField<int> kOutputTolerance{"output edge tolerance", 2, 24, 4, 5, 0, 10};
// A field left out here is missing from the default words and from WriteDefaults.
constexpr SettingsField kSettingsFields[] = {
    kTwelveBitFlag,  kStoredFlag,     kRangeFrom,      kRangeTo,        kLayout,         kColourSlots[0],
    kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5], kColourSlots[6],
    kColourSlots[7], kColourSlots[8], kColourSlots[9], kInputTolerance, kOutputTolerance};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kTwelveBit = uint16_t(kTwelveBitFlag.Mask());
constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kSettingsFields, 2);
// Each hex digit is one field, lowest first: 12, 5, 3, 8, 10 make 0xA835C; 11, 9, 6, 13, 0, then
// tolerance steps 7 and 5, make 0x570D69B. A changed default has to be changed here too.
static_assert(kDefaultWord1 == 0xA835C && kDefaultWord2 == 0x570D69B);

// An index outside the enum gives 0 instead of reading past the slots.
inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which < kColourCount ? int(kColourSlots[which].Get(cfg)) : 0;
}
inline int Layout(const _PLUGINCFG *cfg) { return kLayout.get(cfg); }
// The default step 7 gives 0.10, the last step 12 gives 0.15.
inline double InputTolerance(const _PLUGINCFG *cfg) { return 0.03 + 0.01 * double(kInputTolerance.get(cfg)); }
inline double OutputTolerance(const _PLUGINCFG *cfg) { return 0.20 + 0.01 * double(kOutputTolerance.get(cfg)); }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Unio
