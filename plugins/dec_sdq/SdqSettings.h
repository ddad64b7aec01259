#pragma once
// Where the SDQ decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the line
//   the fields below: bit 0 of 404 and words 0 and 2; word 1 (1692): 0

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sdq {

using F = SettingsField;
constexpr TypedField<bool> kSetByOk{"stored with OK", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kNotDefaulted | F::kDialogDerived};
// 0 BQ2024, 1 BQ2025, 2 BQ2026 (others read as the first).
constexpr TypedField<uint32_t> kModelField{"model", 0, 12, 4, 0, 0, 2};
// 0 the capture's start / end, 1-6 cursors; the dialog shows a choice past its list as the first.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 20, 4, 0, 0, 6};
// Model 1.
constexpr TypedField<bool> kBitDisplayField{"bit display", 0, 26, 1, 0};
// Command (model 1: commands with bit 0 clear), data (model 1: commands with bit 0 set), Reset,
// Presence, CRC, failed CRC. The dialog shows them only while the model is the stored one.
constexpr SettingsField kColourFields[6] = {{"command colour", 2, 0, 4, 2},  {"data colour", 2, 4, 4, 5},
                                            {"Reset colour", 2, 8, 4, 0},    {"Presence colour", 2, 12, 4, 1},
                                            {"CRC colour", 2, 16, 4, 0xB},   {"failed CRC colour", 2, 20, 4, 0xE}};
constexpr SettingsField kFields[] = {kSetByOk,         kModelField,      kRangeFrom,       kRangeTo,
                                     kBitDisplayField, kColourFields[0], kColourFields[1], kColourFields[2],
                                     kColourFields[3], kColourFields[4], kColourFields[5]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
static_assert(kDefaultColours == 0xEB1052 && DefaultWord(kFields, 0) == 0);
constexpr uint32_t kBitDisplay = kBitDisplayField.Mask();
// The colour slots, as the bit of their nibble in word 2.
constexpr int kCommandColour = 0, kDataColour = 4, kResetColour = 8, kPresenceColour = 12, kCrcColour = 16,
              kCrcErrorColour = 20;

inline uint32_t Model(const _PLUGINCFG *cfg) { return kModelField.get(cfg); }
// Model 1 (BQ2025) frames bytes between idle gaps; the others between resets.
inline bool GapFramed(const _PLUGINCFG *cfg) { return Model(cfg) == 1; }
inline int ColourIndex(const _PLUGINCFG *cfg, int shift)
{
    return shift >= 0 && shift < 24 ? int(kColourFields[shift / 4].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The report column widths of the block's model into the plug-in's table, which keeps the entries
// the model does not write.
void WriteColumnWidths(const _PLUGINCFG *cfg);
const int32_t *ColumnWidthTable();

} // namespace Sdq
