#pragma once
// Where the RT SWI decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the line (also word 0 bits 0-7)
//   the fields below: the option word (404) and words 0 to 2, which the dialog writes whole

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RtSwi {

using F = SettingsField;
// The option word the dialog writes (0x2001); the defaults leave it.
constexpr TypedField<bool> kSetByOk{"set by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<bool> kDialogFlag13{"option bit 13 of the dialog", kDecoderFlagsWord, 13, 1, 0, 0, 1,
                                         F::kNotDefaulted | F::kDialogDerived};
// Word 0: a copy of the channel, the range choices (0 sample 0 / the capture end, 1-6 cursors)
// and, in bits 28-31, 1 when the dialog or the defaults wrote the words.
constexpr TypedField<uint32_t> kChannelCopy{"channel", 0, 0, 8, 0, 0, 15};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 12, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kStoredMarkField{"stored mark", 0, 28, 4, 1, 1, 1, F::kDialogDerived};
// Word 1: data bytes, command bytes, break recovery, break and stop.
constexpr SettingsField kColourFields[4] = {{"data colour", 1, 0, 4, 9},
                                            {"command colour", 1, 4, 4, 10},
                                            {"break recovery colour", 1, 8, 4, 5},
                                            {"break and stop colour", 1, 12, 4, 3}};
// Word 2, written whole with the same value.
constexpr TypedField<uint32_t> kWord2Field{"word 2", 2, 0, 32, 0x40000000, 0, ~0u, F::kDialogDerived};
constexpr SettingsField kFields[] = {kSetByOk,         kDialogFlag13,    kChannelCopy,     kRangeFrom,
                                     kRangeTo,         kStoredMarkField, kColourFields[0], kColourFields[1],
                                     kColourFields[2], kColourFields[3], kWord2Field};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kStoredMark = kStoredMarkField.At(1);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1); // break 3, recovery 5, command 10, data 9
constexpr uint32_t kWord2 = kWord2Field.Default();
static_assert(kStoredMark == 0x10000000 && kDefaultColours == 0x35A9 && DefaultWord(kFields, 0) == kStoredMark);
// Colour slots of word 1.
constexpr int kDataColour = 0, kCommandColour = 1, kRecoveryColour = 2, kBreakColour = 3;

inline int ColourIndex(const _PLUGINCFG *cfg, int slot) { return slot >= 0 && slot < 4 ? int(kColourFields[slot].Get(cfg)) : 0; }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0 bits 8-11 and 12-15; start 0 is sample 0, end 0 the
// capture end; swapped when start >= end).
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace RtSwi
