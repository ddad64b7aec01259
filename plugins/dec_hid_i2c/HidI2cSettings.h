#pragma once
// Where the HID over I2C plug-in keeps its settings in the layer's settings copy, and its
// defaults: the fields below (+1688 the range, +1692 the colours, +1696 the flags, +404).

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace hidi2c {

constexpr int32_t kInputs = 3;
enum Input : int32_t { kScl = 0, kSda = 1, kAttn = 2 };

// Colour slots.
enum Slot : int32_t { kSlotAddress = 0, kSlotWrite = 1, kSlotRead = 2, kSlotStart = 4, kSlotRestart = 5, kSlotStop = 6 };

constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
// The dialog's six colour lists set slots 0-5 and clear 6 and 7.
constexpr SettingsField kColourSlots[8] = {
    {"address colour", 1, 0, 4, 5}, {"write colour", 1, 4, 4, 1},   {"read colour", 1, 8, 4, 4},
    {"slot 3 colour", 1, 12, 4, 3}, {"start colour", 1, 16, 4, 13}, {"restart colour", 1, 20, 4, 14},
    {"stop colour", 1, 24, 4, 6, 0, 15, SettingsField::kDialogDerived},
    {"slot 7 colour", 1, 28, 4, 0, 0, 15, SettingsField::kDialogDerived}};
constexpr TypedField<bool> kAddress7Field{"7-bit address", 2, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
// The R/W bit is part of the address byte.
constexpr TypedField<bool> kAddress8Field{"8-bit address", 2, 1, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kAddress10Field{"10-bit address", 2, 2, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kIgnoreGlitchField{"ignore glitch", 2, 3, 1, 1};
// The command layouts of the parameter file.
constexpr TypedField<bool> kCustomFormatField{"custom format", 2, 4, 1, 0};
constexpr TypedField<uint32_t> kGlitchWidthField{"glitch width less 1", 2, 28, 4, 2, 1, 15};
// The settings were made; bit 3 is the host's clock-stretch mode.
constexpr TypedField<bool> kSetUpField{"settings made", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kClockStretchField{"the host's clock-stretch mode", kDecoderFlagsWord, 3, 1, 0, 0, 1,
                                              SettingsField::kNotDefaulted};
constexpr SettingsField kFields[] = {
    kRangeFrom,      kRangeTo,        kColourSlots[0], kColourSlots[1], kColourSlots[2],    kColourSlots[3],
    kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7], kAddress7Field,     kAddress8Field,
    kAddress10Field, kIgnoreGlitchField, kCustomFormatField, kGlitchWidthField, kSetUpField, kClockStretchField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

// +1696 flags.
enum Flag : uint32_t {
    kAddress7 = kAddress7Field.Mask(),
    kAddress8 = kAddress8Field.Mask(),
    kAddress10 = kAddress10Field.Mask(),
    kIgnoreGlitch = kIgnoreGlitchField.Mask(),
    kCustomFormat = kCustomFormatField.Mask(),
};
constexpr int32_t kGlitchShift = kGlitchWidthField.Shift();
constexpr uint32_t kDefaultFlags = DefaultWord(kFields, 2);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
static_assert(kDefaultFlags == 0x20000009 && kDefaultColours == 0x06ED3415);
constexpr uint16_t kSetUp = uint16_t(kSetUpField.Mask());
constexpr uint16_t kClockStretchMode = uint16_t(kClockStretchField.Mask());

enum class AddressMode { Bits7, Bits8, Bits10 };

inline uint32_t Flags(const PluginSettingsV2 &s) { return s.dwSettings[2]; }
inline bool Has(const PluginSettingsV2 &s, uint32_t flag) { return (Flags(s) & flag) != 0; }
// 8-bit wins over 10-bit when both are set, as the decoder reads them.
inline AddressMode AddressModeOf(const PluginSettingsV2 &s)
{
    return Has(s, kAddress8) ? AddressMode::Bits8 : Has(s, kAddress10) ? AddressMode::Bits10 : AddressMode::Bits7;
}
inline int32_t GlitchWidth(const PluginSettingsV2 &s) { return int32_t(kGlitchWidthField.get(&s)) + 1; }
inline int32_t SlotColour(const PluginSettingsV2 &s, int32_t slot)
{
    return slot >= 0 && slot < 8 ? int32_t(kColourSlots[slot].Get(&s)) : 0;
}
inline int32_t RangeFromIndex(const PluginSettingsV2 &s) { return int32_t(kRangeFrom.get(&s)); }
inline int32_t RangeToIndex(const PluginSettingsV2 &s) { return int32_t(kRangeTo.get(&s)); }

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace hidi2c
