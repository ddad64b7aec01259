#pragma once
// Where the JVC decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the receiver output
//   the fields below: words 0-2 and the flags at 404; DefaultSettings writes none of them

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Jvc {

enum Colour { kStop, kCommand, kAddress, kStart };

constexpr uint8_t kUnwritten = SettingsField::kNotDefaulted;
// The channel again (the dialog's list).
constexpr TypedField<uint32_t> kChannelEntry{"channel", 0, 0, 8, 0, 0, 15, kUnwritten};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 8, 4, 0, 0, 6, kUnwritten};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 12, 4, 0, 0, 6, kUnwritten};
// 1 when the dialog wrote the words.
constexpr TypedField<uint32_t> kMarkerField{"marker", 0, 28, 4, 1, 1, 1, kUnwritten | SettingsField::kDialogDerived};
// By Colour; the defaults are the colours a block gets before the dialog ever stored them (the
// dialog's Default button offers others).
constexpr SettingsField kColourSlots[4] = {{"Stop colour", 1, 0, 4, 6, 0, 15, kUnwritten},
                                           {"Command colour", 1, 4, 4, 5, 0, 15, kUnwritten},
                                           {"Address colour", 1, 8, 4, 3, 0, 15, kUnwritten},
                                           {"Start colour", 1, 12, 4, 8, 0, 15, kUnwritten}};
// Written once stored, read by nobody.
constexpr TypedField<uint32_t> kWord2Field{"stored", 2, 0, 32, 0x40000000, 0x40000000, 0x40000000,
                                           kUnwritten | SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2001, 0x2001, 0x2001,
                                           kUnwritten | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kChannelEntry,   kRangeFrom,      kRangeTo,        kMarkerField,
                                     kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3],
                                     kWord2Field,     kOptionWord};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kStoredFlags = uint16_t(kOptionWord.Default());
constexpr uint32_t kMarker = kMarkerField.At(1);
constexpr uint32_t kWord2 = kWord2Field.Default();
constexpr uint32_t kFallbackColours = DefaultWord(kFields, 1);
static_assert(kFallbackColours == 0x8356);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Marked(const _PLUGINCFG *cfg) { return kMarkerField.get(cfg) == 1; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourSlots[which].Get(cfg)); }

// DefaultSettings leaves the block as it is: an unstored block decodes with the fallback colours.
void WriteDefaults(_PLUGINCFG *cfg);
// The decoded range: choice 0 is sample 0 and the capture end, an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Jvc
