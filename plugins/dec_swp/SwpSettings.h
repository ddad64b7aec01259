#pragma once
// Where the SWP decoder keeps its settings in the host's _PLUGINCFG.
//   160: 2 when S2 is used, else 1   248: dialog result
//   408 / 412: S1 / S2 channels
//   the fields below: the flags at 404 and words 0 and 1

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Swp {

using F = SettingsField;
constexpr TypedField<bool> kSavedFlag{"saved by the plug-in", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
// Set when bit 2 holds the "S2" choice (else the input count does).
constexpr TypedField<bool> kS2StoredFlag{"S2 choice stored", kDecoderFlagsWord, 1, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kS2CheckedFlag{"S2 checked", kDecoderFlagsWord, 2, 1, 0};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// Clear: LLC view.
constexpr TypedField<bool> kMacViewBit{"MAC view", 0, 8, 1, 0};
// SOF/EOF, Payload, CRC16.
constexpr SettingsField kColourSlots[3] = {{"SOF/EOF colour", 1, 0, 4, 0}, {"Payload colour", 1, 4, 4, 1},
                                           {"CRC16 colour", 1, 8, 4, 2}};
constexpr SettingsField kSettingsFields[] = {kSavedFlag, kS2StoredFlag,   kS2CheckedFlag,  kRangeFrom,     kRangeTo,
                                             kMacViewBit, kColourSlots[0], kColourSlots[1], kColourSlots[2]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kSaved = uint16_t(kSavedFlag.Mask()), kS2Stored = uint16_t(kS2StoredFlag.Mask()),
                   kS2Checked = uint16_t(kS2CheckedFlag.Mask());
constexpr uint32_t kMacView = kMacViewBit.Mask();

enum Colour { kSofColour, kPayloadColour, kCrcColour, kColourCount };

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which < 3 ? int(kColourSlots[which].Get(cfg)) : 0;
}
inline bool MacView(const _PLUGINCFG *cfg) { return kMacViewBit.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Swp
