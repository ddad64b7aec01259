#pragma once
// Where the seven-segment decoder keeps its settings in the host's _PLUGINCFG: the fields below
// (words 0-2 and the flags at 404), and
//   160: inputs in use, 7 or 8 with the point
//   408 on: channel map words 0-6 segments A-G, word 7 the point

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SevenSeg {

constexpr int kTypeWord = 0, kRangeWord = 1, kColourWord = 2;
// 1 is common anode (lit low), any other value common cathode.
constexpr TypedField<uint32_t> kTypeField{"type", kTypeWord, 0, 4, 0, 0, 1};
// 0: sample 0 / the capture end.
constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 4, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kColourField{"colour of labels and report cells", kColourWord, 0, 4, 1};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1,
                                   SettingsField::kDialogDerived};
constexpr TypedField<bool> kPointField{"point (DP) decoded", kDecoderFlagsWord, 1, 1, 0};
constexpr SettingsField kFields[] = {kTypeField, kRangeFrom, kRangeTo, kColourField, kWrittenFlag, kPointField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kPointFlag = uint16_t(kPointField.Mask());
constexpr int kSegments = 7, kPointInput = 7;

inline bool PointDecoded(const _PLUGINCFG *cfg) { return kPointField.get(cfg); }
inline bool CommonAnode(const _PLUGINCFG *cfg) { return kTypeField.get(cfg) == 1; }
inline int ColourIndex(const _PLUGINCFG *cfg) { return int(kColourField.get(cfg)); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace SevenSeg
