#pragma once
// Where the SSI decoder keeps its settings in the host's _PLUGINCFG.
//   160: 3 inputs; 408..416: SCK, FS and DATA
//   the fields below: the low 16 bits of 404 and words 0 to 2

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ssi {

enum Input : int { kSck = 0, kFs = 1, kData = 2 };
constexpr int kInputs = 3;
constexpr int kHighlights = 4;

using F = SettingsField;
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
// Else transmit.
constexpr TypedField<bool> kReceiveFlag{"receive side", kDecoderFlagsWord, 1, 1, 0};
// Else Normal.
constexpr TypedField<bool> kNetworkFlag{"Network", kDecoderFlagsWord, 2, 1, 0};
// Kept for the dialog only, and only for Network receive.
constexpr TypedField<bool> kMergeFlag{"Merge continuous unknown", kDecoderFlagsWord, 3, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// Highlights 1-2 in word 1 and 3-4 in word 2: each word colour a, colour b, value a, value b.
constexpr SettingsField kHighlightColours[kHighlights] = {{"highlight 1 colour", 1, 0, 4, 2},
                                                          {"highlight 2 colour", 1, 4, 4, 4},
                                                          {"highlight 3 colour", 2, 0, 4, 6},
                                                          {"highlight 4 colour", 2, 4, 4, 8}};
constexpr SettingsField kHighlightValues[kHighlights] = {{"highlight 1 value", 1, 8, 8, 0x11},
                                                         {"highlight 2 value", 1, 16, 8, 0x22},
                                                         {"highlight 3 value", 2, 8, 8, 0x33},
                                                         {"highlight 4 value", 2, 16, 8, 0x44}};
constexpr SettingsField kSettingsFields[] = {
    kWrittenFlag,         kReceiveFlag,         kNetworkFlag,         kMergeFlag,          kRangeFrom,
    kRangeTo,             kHighlightColours[0], kHighlightColours[1], kHighlightColours[2], kHighlightColours[3],
    kHighlightValues[0],  kHighlightValues[1],  kHighlightValues[2],  kHighlightValues[3]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

enum Option : uint16_t {
    kWritten = uint16_t(kWrittenFlag.Mask()),
    kReceive = uint16_t(kReceiveFlag.Mask()),
    kNetwork = uint16_t(kNetworkFlag.Mask()),
    kMerge = uint16_t(kMergeFlag.Mask())
};
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1); // 0x11 in colour 2, 0x22 in colour 4
constexpr uint32_t kDefaultWord2 = DefaultWord(kSettingsFields, 2); // 0x33 in colour 6, 0x44 in colour 8
static_assert(kDefaultWord1 == 0x00221142 && kDefaultWord2 == 0x00443386);

// Record codes.
constexpr uint32_t kFirstWord = 0x08000000u; // + the byte
constexpr uint32_t kLaterWord = 0x20000000u; // + the byte
constexpr uint32_t kIdle = 0x10000000u;
constexpr uint32_t kInvalid = 0x40000000u;
constexpr uint32_t kGap = 0x80000000u;

// The decoder mode: option bits 1 and 2 as they stand (0 Normal transmit, 2 Normal receive,
// 4 Network transmit, 6 Network receive).
inline int ModeOf(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & (kReceive | kNetwork); }

// Highlight value k (0..3) and its colour index.
inline uint32_t HighlightValue(const _PLUGINCFG *cfg, int k)
{
    return kHighlightValues[k & 3].Get(cfg);
}
inline int HighlightColour(const _PLUGINCFG *cfg, int k)
{
    return int(kHighlightColours[k & 3].Get(cfg));
}
// The first highlight (0..3) equal to the byte, -1 for none.
int HighlightOf(const _PLUGINCFG *cfg, uint32_t byte);

SampleRange Range(const _PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Ssi
