#pragma once
// Where the closed-caption decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the sliced caption line
//   the fields below: word 0, the sixteen palette nibbles of words 1 and 2 (0 run-in, 1 start,
//       2 data, 3 parity passed, 5 parity failed; the others are kept as they are), the flags

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Cc {

constexpr int kRangeWord = 0, kColourLow = 1, kColourHigh = 2;
enum Colour { kColourRunIn = 0, kColourStart = 1, kColourData = 2, kColourParity = 3, kColourParityFailed = 5 };

// 0: sample 1 / the capture end.
constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 4, 4, 0, 0, 6};
constexpr int kColourSlots = 16;
// The dialog sets the parity-failed colour to 14 on every store.
constexpr SettingsField kColourFields[kColourSlots] = {
    {"run-in colour", kColourLow, 0, 4, 0},        {"start colour", kColourLow, 4, 4, 1},
    {"data colour", kColourLow, 8, 4, 2},          {"parity passed colour", kColourLow, 12, 4, 3},
    {"colour 4", kColourLow, 16, 4, 4},            {"parity failed colour", kColourLow, 20, 4, 14, 0, 15, SettingsField::kDialogDerived},
    {"colour 6", kColourLow, 24, 4, 0},            {"colour 7", kColourLow, 28, 4, 0},
    {"colour 8", kColourHigh, 0, 4, 1},            {"colour 9", kColourHigh, 4, 4, 1},
    {"colour 10", kColourHigh, 8, 4, 1},           {"colour 11", kColourHigh, 12, 4, 3},
    {"colour 12", kColourHigh, 16, 4, 0},          {"colour 13", kColourHigh, 20, 4, 1},
    {"colour 14", kColourHigh, 24, 4, 12},         {"colour 15", kColourHigh, 28, 4, 1}};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kRangeFrom,        kRangeTo,          kColourFields[0],  kColourFields[1],  kColourFields[2],  kColourFields[3],
    kColourFields[4],  kColourFields[5],  kColourFields[6],  kColourFields[7],  kColourFields[8],  kColourFields[9],
    kColourFields[10], kColourFields[11], kColourFields[12], kColourFields[13], kColourFields[14], kColourFields[15],
    kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
constexpr uint32_t kDefaultColourLow = DefaultWord(kFields, kColourLow), kDefaultColourHigh = DefaultWord(kFields, kColourHigh);
static_assert(kDefaultColourLow == 0x00E43210 && kDefaultColourHigh == 0x1C103111);

inline int ColourIndex(const _PLUGINCFG *cfg, int nibble)
{
    return nibble >= 0 && nibble < kColourSlots ? int(kColourFields[nibble].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);


} // namespace Cc
