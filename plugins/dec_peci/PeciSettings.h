#pragma once
// Where the PECI plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// 160 channels in use (1); 408 the PECI line; the fields below: bit 0 of 404 and words 0 and 1;
// word 2 unused.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Peci {

enum Colour { kSyncColour, kAddressColour, kLengthColour, kFcsColour, kDataColour, kColourCount };

// The defaults set it and leave the other option bits.
constexpr TypedField<bool> kValid{"settings valid", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kAdvanceLayout{"Advance report layout", 0, 8, 1, 0};
constexpr TypedField<bool> kNoSyncFrame{"Do not detect SYNC frame", 0, 9, 1, 0};
constexpr TypedField<bool> kNoSyncCompareBit{"Do not compare SYNC packets", 0, 10, 1, 0};
// SYNC, address, lengths, FCS and data.
constexpr SettingsField kColourSlots[kColourCount] = {{"SYNC colour", 1, 0, 4, 8}, {"address colour", 1, 4, 4, 0},
                                                      {"lengths colour", 1, 8, 4, 2}, {"FCS colour", 1, 12, 4, 3},
                                                      {"data colour", 1, 16, 4, 4}};
constexpr SettingsField kSettingsFields[] = {kValid,          kRangeFrom,      kRangeTo,        kAdvanceLayout,
                                             kNoSyncFrame,    kNoSyncCompareBit, kColourSlots[0], kColourSlots[1],
                                             kColourSlots[2], kColourSlots[3], kColourSlots[4]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kAdvance = kAdvanceLayout.Mask(), kNoSync = kNoSyncFrame.Mask(),
                   kNoSyncCompare = kNoSyncCompareBit.Mask();
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultColours == 0x43208);

inline int ColourOf(const _PLUGINCFG *cfg, Colour c)
{
    return c >= 0 && c < kColourCount ? int(kColourSlots[c].Get(cfg)) : 0;
}
inline bool FieldLayout(const _PLUGINCFG *cfg) { return kAdvanceLayout.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Peci
