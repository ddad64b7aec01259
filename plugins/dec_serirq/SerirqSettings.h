#pragma once
// Where the serialized IRQ decoder keeps its settings in the host's _PLUGINCFG.
//   160 inputs in use: 2
//   408 CLOCK channel, 412 IRQSER channel
//   the fields below: the flags at 404 and words 0 and 1

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Serirq {

constexpr int kInputs = 2;
enum Colour { kStartColour, kStopColour, kAssertColour, kDessertColour, kColourCount };

constexpr TypedField<bool> kStoredFlag{"stored", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kAdvanceBit{"report format Advance", 0, 8, 1, 0};
// Offered only with the Normal report.
constexpr TypedField<bool> kShowRepeatBit{"Show Repeat Frame", 0, 9, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kHighActiveBit{"High Active", 0, 10, 1, 0};
// Start Frame, Stop Frame, Assert Frame, Dessert Frame.
constexpr SettingsField kColourSlots[kColourCount] = {{"Start Frame colour", 1, 0, 4, 0},
                                                      {"Stop Frame colour", 1, 4, 4, 1},
                                                      {"Assert Frame colour", 1, 8, 4, 2},
                                                      {"Dessert Frame colour", 1, 12, 4, 3}};
constexpr SettingsField kSettingsFields[] = {kStoredFlag,    kRangeFrom,      kRangeTo,        kAdvanceBit,
                                             kShowRepeatBit, kHighActiveBit,  kColourSlots[0], kColourSlots[1],
                                             kColourSlots[2], kColourSlots[3]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());
enum Option : uint32_t {
    kAdvance = kAdvanceBit.Mask(),
    kShowRepeat = kShowRepeatBit.Mask(),
    kHighActive = kHighActiveBit.Mask()
};

inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline int ColourIndex(const _PLUGINCFG *cfg, int slot)
{
    return slot >= 0 && slot < kColourCount ? int(kColourSlots[slot].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// Frame names by frame number 1..32 ("IRQ0" .. "Unassign31"); "" outside.
const char *FrameName(int frame);
// The Normal report's column title of frame index 0..32.
std::string FrameColumnTitle(int index);

} // namespace Serirq
