/*
 * Describes each setting once as a bit field of the host's block, and derives the masks, the
 * default words and the accessors from those descriptions. The flags share the decoder flags word,
 * the seven colours take a nibble each in word 0, and the range choices take two nibbles of word
 * 1. The decoder, report and dialog have to agree on this layout, since it is what the block
 * stores.
 */
#pragma once
// Where the NEC decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel
//   the fields below: the flags at 404 and words 0 and 1

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nec {

// The order is fixed three ways: it indexes kColourSlots and serves as the report's colour pair
// number, and a slot's shift is four times its value.
enum Colour { kLeader, kAddress, kInvAddress, kCommand, kInvCommand, kRepeat, kStop, kColourCount };

constexpr TypedField<bool> kStoredFlag{"stored", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
// 16-bit address and command, no inverted fields.
constexpr TypedField<bool> kExtendedFlag{"Extended Mode", kDecoderFlagsWord, 1, 1, 0};
constexpr TypedField<bool> kNoIdleFlag{"no Idle lines in the report", kDecoderFlagsWord, 2, 1, 1};
// The first bit received is the most significant.
constexpr TypedField<bool> kSwapBitsFlag{"Swap Bits", kDecoderFlagsWord, 3, 1, 0};
constexpr TypedField<bool> kIgnoreGlitchFlag{"Ignore glitch", kDecoderFlagsWord, 4, 1, 0};
// Palette indexes by Colour.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"Leader colour", 0, 0, 4, 1},    {"Address colour", 0, 4, 4, 2}, {"/Address colour", 0, 8, 4, 3},
    {"Command colour", 0, 12, 4, 4},  {"/Command colour", 0, 16, 4, 5}, {"Repeat colour", 0, 20, 4, 6},
    {"Stop colour", 0, 24, 4, 8}};
// 0 = buffer head / the capture end - 1, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 1, 0, 4, 0, 0, 6};
// Sits in the nibble above the start choice: a word of 0x41 means start at cursor T and end at
// cursor C.
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 1, 4, 4, 0, 0, 6};
// Every field must be listed here, or the defaults built from the table leave it out.
constexpr SettingsField kSettingsFields[] = {
    kStoredFlag,     kExtendedFlag,   kNoIdleFlag,     kSwapBitsFlag,   kIgnoreGlitchFlag, kColourSlots[0],
    kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5],   kColourSlots[6],
    kRangeFrom,      kRangeTo};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());
constexpr uint16_t kExtended = uint16_t(kExtendedFlag.Mask());
constexpr uint16_t kNoIdle = uint16_t(kNoIdleFlag.Mask());
constexpr uint16_t kSwapBits = uint16_t(kSwapBitsFlag.Mask());
constexpr uint16_t kIgnoreGlitch = uint16_t(kIgnoreGlitchFlag.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 0);
// Leader is the lowest nibble with 1, and Stop the highest used one with 8; the check catches a
// changed shift or default at compile time.
static_assert(kDefaultColours == 0x08654321);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Extended(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kExtended; }
inline int FieldBits(const _PLUGINCFG *cfg) { return Extended(cfg) ? 16 : 8; }
// A value outside the enum gives palette index 0 instead of reading past the slots.
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which)
{
    return which >= 0 && which < kColourCount ? int(kColourSlots[which].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Nec
