#pragma once
// Where the ISELED decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the data line (the level is always read there)
//   the fields below: words 0-2 and the flags at 404

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DigitalLed {

// The colours in the dialog's order; colour k in the nibble at bit 28 - 4k.
enum Colour { kDownstream, kUpstream, kFreqSync, kInstruction, kAddress, kData, kCrc, kEoc, kColourCount };

// The channel again (the dialog's list).
constexpr TypedField<uint32_t> kChannelEntry{"channel", 0, 0, 8, 0, 0, 15};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 12, 4, 0, 0, 6};
// 1 when the dialog wrote the words.
constexpr TypedField<uint32_t> kMarkerField{"marker", 0, 28, 4, 0, 1, 1, SettingsField::kDialogDerived};
constexpr SettingsField kColourSlots[kColourCount] = {
    {"Downstream colour", 1, 28, 4, 2}, {"Upstream colour", 1, 24, 4, 3},    {"Freq. sync colour", 1, 20, 4, 7},
    {"Instruction colour", 1, 16, 4, 0}, {"Address colour", 1, 12, 4, 1},   {"Data colour", 1, 8, 4, 5},
    {"CRC colour", 1, 4, 4, 4},          {"EOC colour", 1, 0, 4, 7}};
// Written once stored, read by nobody.
constexpr TypedField<uint32_t> kWord2Field{"stored", 2, 0, 32, 0, 0x40000000, 0x40000000,
                                           SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
// 0x2001 once the dialog stored the settings (bit 0: watch the channel at 408).
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2001, 0x2001, 0x2001,
                                           SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<bool> kWatchMapped{"watch the channel at 408", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kOtherReading};
constexpr SettingsField kFields[] = {kChannelEntry,   kRangeFrom,      kRangeTo,        kMarkerField,
                                     kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3],
                                     kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7],
                                     kWord2Field,     kOptionWord,     kWatchMapped};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kMarker = kMarkerField.At(1);
constexpr uint32_t kWord2 = kWord2Field.Highest();
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
static_assert(kDefaultColours == 0x23701547);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Marked(const _PLUGINCFG *cfg) { return kMarkerField.get(cfg) == 1; }
inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which < kColourCount ? int(kColourSlots[which].Get(cfg)) : 0;
}
// The channel the cursor watches: the channel map's once the dialog stored it, else word 0's.
inline int32_t WatchedChannel(const _PLUGINCFG *cfg)
{
    return kWatchMapped.get(cfg) ? cfg->iChannelMap[0] : int32_t(kChannelEntry.get(cfg));
}

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace DigitalLed
