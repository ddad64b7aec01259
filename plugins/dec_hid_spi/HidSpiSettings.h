#pragma once
// Where the HID over SPI plug-in keeps its settings in the layer's settings copy, and its
// defaults: the fields below (+1688 the range, +1692 the colours, +1696, +404).

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace hidspi {

constexpr int32_t kInputs = 4;
enum Input : int32_t { kCs = 0, kClk = 1, kMosi = 2, kMiso = 3 };
// Colour slots.
enum Slot : int32_t { kSlotInput = 0, kSlotOutput = 1, kSlotHidDesc = 2, kSlotReportDesc = 3 };

constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
constexpr SettingsField kColourSlots[4] = {{"input report colour", 1, 0, 4, 2},
                                           {"output report colour", 1, 4, 4, 3},
                                           {"HID descriptor colour", 1, 8, 4, 4},
                                           {"report descriptor colour", 1, 12, 4, 5}};
// Written by DefaultSettings, read by nothing; the dialog writes 0.
constexpr TypedField<uint32_t> kWord2Field{"word 2", 2, 0, 32, 0x20000009, 0, 0x20000009, SettingsField::kDialogDerived};
constexpr TypedField<bool> kSetUpField{"settings made", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,      kRangeTo,        kColourSlots[0], kColourSlots[1],
                                     kColourSlots[2], kColourSlots[3], kWord2Field,     kSetUpField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultFlags = kWord2Field.Default();
static_assert(kDefaultColours == 0x5432);
constexpr uint16_t kSetUp = uint16_t(kSetUpField.Mask());

inline int32_t SlotColour(const PluginSettingsV2 &s, int32_t slot)
{
    return slot >= 0 && slot < 4 ? int32_t(kColourSlots[slot].Get(&s)) : 0;
}
inline int32_t RangeFromIndex(const PluginSettingsV2 &s) { return int32_t(kRangeFrom.get(&s)); }
inline int32_t RangeToIndex(const PluginSettingsV2 &s) { return int32_t(kRangeTo.get(&s)); }

void ApplyDefaults(PluginSettingsV2 &s);

} // namespace hidspi
