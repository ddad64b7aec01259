#pragma once
// Where the SWIM decoder keeps its settings in the host's _PLUGINCFG.
//   160: inputs in use (2)   248: dialog result
//   408 / 412: SWIM line / reset line channels
//   the fields below: bit 0 of 404 and words 0 to 2; the defaults leave them all as they are (the
//   dialog brings its own)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Swim {

// The colours (and report colour pairs 0-7) in the order of the colour word, top nibble first.
enum Colour { kResetColour, kPulse1kColour, kPulse2kColour, kHeaderColour, kCommandColour, kDataColour,
              kParityColour, kNackColour, kColourCount };

using F = SettingsField;
constexpr uint8_t kKept = F::kNotDefaulted;
constexpr TypedField<bool> kSetByOk{"set by OK", kDecoderFlagsWord, 0, 1, 1, 1, 1, kKept | F::kDialogDerived};
// 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6, kKept};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6, kKept};
// 1: written by the dialog.
constexpr TypedField<uint32_t> kMark{"written by the dialog", 0, 28, 4, 1, 1, 1, kKept | F::kDialogDerived};
constexpr SettingsField kColourSlots[kColourCount] = {
    {"Reset colour", 1, 28, 4, 0, 0, 15, kKept},         {"pulse (1Khz) colour", 1, 24, 4, 13, 0, 15, kKept},
    {"pulse (2Khz) colour", 1, 20, 4, 12, 0, 15, kKept}, {"Header colour", 1, 16, 4, 6, 0, 15, kKept},
    {"Command colour", 1, 12, 4, 2, 0, 15, kKept},       {"Data colour", 1, 8, 4, 4, 0, 15, kKept},
    {"Parity Error colour", 1, 4, 4, 14, 0, 15, kKept},  {"NACK colour", 1, 0, 4, 8, 0, 15, kKept}};
// Nothing reads it.
constexpr TypedField<uint32_t> kFormat{"display format", 2, 0, 1, 0, 0, 1, kKept};
constexpr TypedField<bool> kDetailBit{"Detail Report", 2, 1, 1, 1, 0, 1, kKept};
constexpr SettingsField kSettingsFields[] = {kSetByOk,        kRangeFrom,      kRangeTo,        kMark,
                                             kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3],
                                             kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7],
                                             kFormat,         kDetailBit};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDialogMark = kMark.At(1);
constexpr uint32_t kDetail = kDetailBit.Mask();

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which < kColourCount ? int(kColourSlots[which].Get(cfg)) : 0;
}
inline bool Detail(const _PLUGINCFG *cfg) { return kDetailBit.get(cfg); }

// DefaultSettings leaves the block as the host passed it: the dialog brings its own defaults.
void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Swim
