#pragma once
// Where the JTAG decoder keeps its settings in the layer's settings copy, and its defaults.

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace jtag {

// The option word (+404) and the settings words (word index, first bit, width, default, range).
// Bit 6 of the option word and bits 8-15 of word 0 are left as they are.
constexpr TypedField<bool> kSetUpField{"set up once (OK or defaults)", kDecoderFlagsWord, 0, 1, 1, 0, 1,
                                       SettingsField::kDialogDerived};
constexpr TypedField<bool> kTdoStreamField{"the single data stream is TDO", kDecoderFlagsWord, 1, 1, 1};
constexpr TypedField<bool> kMsbFirstField{"first shifted bit is the most significant", kDecoderFlagsWord, 2, 1, 0};
constexpr TypedField<bool> kDeviceListField{"the instruction file's device list", kDecoderFlagsWord, 3, 1, 0};
constexpr TypedField<bool> kTrstField{"input 4 resets the TAP", kDecoderFlagsWord, 4, 1, 1};
constexpr TypedField<bool> kBothStreamsField{"both data streams", kDecoderFlagsWord, 5, 1, 0};
constexpr TypedField<bool> kCJtagField{"two-wire OScan1", kDecoderFlagsWord, 7, 1, 0};
// The device of the instruction file; the dialog takes it from the file's list.
constexpr TypedField<uint32_t> kDeviceField{"device", kDecoderFlagsWord, 8, 8, 0, 0, 255,
                                            SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
// TAP state s is reported when bit 16 + s is set.
constexpr int kStates = 16;
constexpr SettingsField kReportedField[kStates] = {
    {"report state 0", 0, 16, 1, 1},  {"report state 1", 0, 17, 1, 1},  {"report state 2", 0, 18, 1, 1},
    {"report state 3", 0, 19, 1, 1},  {"report state 4", 0, 20, 1, 1},  {"report state 5", 0, 21, 1, 1},
    {"report state 6", 0, 22, 1, 1},  {"report state 7", 0, 23, 1, 1},  {"report state 8", 0, 24, 1, 1},
    {"report state 9", 0, 25, 1, 1},  {"report state 10", 0, 26, 1, 1}, {"report state 11", 0, 27, 1, 1},
    {"report state 12", 0, 28, 1, 1}, {"report state 13", 0, 29, 1, 1}, {"report state 14", 0, 30, 1, 1},
    {"report state 15", 0, 31, 1, 1}};
// Colour slots 0..7 in the nibbles of word 1, 8..15 in word 2; the dialog shows 0..13.
constexpr int kColourSlots = 16;
constexpr SettingsField kSlotField[kColourSlots] = {
    {"colour slot 0", 1, 0, 4, 7},   {"colour slot 1", 1, 4, 4, 15},  {"colour slot 2", 1, 8, 4, 2},
    {"colour slot 3", 1, 12, 4, 3},  {"colour slot 4", 1, 16, 4, 4},  {"colour slot 5", 1, 20, 4, 5},
    {"colour slot 6", 1, 24, 4, 1},  {"colour slot 7", 1, 28, 4, 6},  {"colour slot 8", 2, 0, 4, 8},
    {"colour slot 9", 2, 4, 4, 9},   {"colour slot 10", 2, 8, 4, 10}, {"colour slot 11", 2, 12, 4, 11},
    {"colour slot 12", 2, 16, 4, 12}, {"colour slot 13", 2, 20, 4, 0}, {"colour slot 14", 2, 24, 4, 14},
    {"colour slot 15", 2, 28, 4, 15}};

constexpr SettingsField kFields[] = {
    kSetUpField, kTdoStreamField, kMsbFirstField, kDeviceListField, kTrstField, kBothStreamsField, kCJtagField,
    kDeviceField, kRangeFrom, kRangeTo, kReportedField[0], kReportedField[1], kReportedField[2], kReportedField[3],
    kReportedField[4], kReportedField[5], kReportedField[6], kReportedField[7], kReportedField[8],
    kReportedField[9], kReportedField[10], kReportedField[11], kReportedField[12], kReportedField[13],
    kReportedField[14], kReportedField[15], kSlotField[0], kSlotField[1], kSlotField[2], kSlotField[3],
    kSlotField[4], kSlotField[5], kSlotField[6], kSlotField[7], kSlotField[8], kSlotField[9], kSlotField[10],
    kSlotField[11], kSlotField[12], kSlotField[13], kSlotField[14], kSlotField[15]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

// The option word's flags as masks.
enum Flag : uint32_t {
    kSetUp = kSetUpField.Mask(),
    kTdoStream = kTdoStreamField.Mask(),
    kMsbFirst = kMsbFirstField.Mask(),
    kDeviceList = kDeviceListField.Mask(),
    kTrst = kTrstField.Mask(),
    kBothStreams = kBothStreamsField.Mask(),
    kCJtag = kCJtagField.Mask(),
};
constexpr uint32_t kDefaultFlags = DefaultWord(kFields, kDecoderFlagsWord);
static_assert(kDefaultFlags == 0x0013, "set up, TDO stream, TRST");
constexpr int kInputs = 5;

enum Input : int { kTck = 0, kTms = 1, kTdi = 2, kTdo = 3, kTrstInput = 4 };

inline uint32_t Flags(const PluginSettingsV2 &s) { return s.wDecoderFlags; }
inline bool Has(const PluginSettingsV2 &s, uint32_t flag) { return (s.wDecoderFlags & flag) != 0; }

// +1688: range selectors and the report mask.
inline int RangeStart(const PluginSettingsV2 &s) { return int(kRangeFrom.get(&s)); }
inline int RangeEnd(const PluginSettingsV2 &s) { return int(kRangeTo.get(&s)); }
inline bool Reported(const PluginSettingsV2 &s, uint32_t state) { return kReportedField[state & 15].Get(&s) != 0; }

// Colour slot of a TAP state: Shift-DR/IR share 6, Update-DR/IR share 13.
inline int ColourSlot(uint32_t state) { return state <= 6 ? int(state) : state <= 14 ? int(state) - 1 : 13; }
// Colour index (0..15) held in a slot (+1692 slots 0..7, +1696 slots 8..15).
inline int SlotColour(const PluginSettingsV2 &s, int slot) { return int(kSlotField[slot & 15].Get(&s)); }
inline void SetSlotColour(PluginSettingsV2 &s, int slot, int colour)
{
    kSlotField[slot & 15].Set(&s, uint32_t(colour));
}

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace jtag
