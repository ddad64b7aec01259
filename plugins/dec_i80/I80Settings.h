#pragma once
// Where the i8080 decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written, bit 1 the D/C line is used
//   408..519: channel slots WR, RD, CS, D0 .. D23, D/C (slot 27); with D/C used the dialog also
//       copies the D/C channel into slot 3 + width
//   word 0 (1688): bits 0-3 range start, 4-7 range end
//   word 1 (1692): palette indexes, a nibble each: Command, Data, Read, Write
//   word 2 (1696): bits 0-3 bus width index, 4-7 bit order (0 LSB first), 8-11 report columns

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I80 {

constexpr int kRangeWord = 0, kColourWord = 1, kBusWord = 2;
constexpr int kSlotWr = 0, kSlotRd = 1, kSlotCs = 2, kSlotData = 3, kSlotDc = 27, kSlots = 28;
constexpr int kWidths = 8;
constexpr int kWidthTable[kWidths] = {4, 8, 9, 12, 16, 18, 20, 24};
enum Colour { kColourCommand, kColourData, kColourRead, kColourWrite, kColourCount };

// The option word (wDecoderFlags) and the settings words (word index, first bit, width, default,
// range). The dialog writes words 0-2 and the option word whole.
constexpr TypedField<bool> kWrittenField{"written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kDcUsedField{"D/C line used", kDecoderFlagsWord, 1, 1, 0};
constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 4, 4, 0, 0, 6};
constexpr SettingsField kColourField[kColourCount] = {{"Command colour", kColourWord, 0, 4, 0},
                                                      {"Data colour", kColourWord, 4, 4, 2},
                                                      {"Read colour", kColourWord, 8, 4, 3},
                                                      {"Write colour", kColourWord, 12, 4, 5}};
// An index past the table reads as the widest bus; the dialog offers only the widths that fit in
// the host's channels.
constexpr TypedField<uint32_t> kWidthIndexField{"bus width index", kBusWord, 0, 4, 1, 0, kWidths - 1,
                                                SettingsField::kDialogDerived};
// Any nonzero value reads as MSB first, and as the wide report.
constexpr TypedField<uint32_t> kMsbFirstField{"bit order (0 LSB first)", kBusWord, 4, 4, 0, 0, 1};
constexpr TypedField<uint32_t> kReportDataField{"report columns", kBusWord, 8, 4, 0, 0, 1};

constexpr SettingsField kFields[] = {kWrittenField,    kDcUsedField,   kRangeFrom,       kRangeTo,
                                     kColourField[0],  kColourField[1], kColourField[2], kColourField[3],
                                     kWidthIndexField, kMsbFirstField, kReportDataField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultColours = DefaultWord(kFields, kColourWord);
static_assert(kDefaultColours == 0x5320, "Command 0, Data 2, Read 3, Write 5");

inline int ColourIndex(const _PLUGINCFG *cfg, int which) { return int(kColourField[which].Get(cfg)); }
inline int WidthIndex(const _PLUGINCFG *cfg) { return int(kWidthIndexField.get(cfg)); }
// Bus width in bits; a width index past the table (a block from elsewhere) reads as the widest.
inline int BusWidth(const _PLUGINCFG *cfg)
{
    const int index = WidthIndex(cfg);
    return kWidthTable[index < kWidths ? index : kWidths - 1];
}
inline bool MsbFirst(const _PLUGINCFG *cfg) { return kMsbFirstField.get(cfg) != 0; }
inline bool DcUsed(const _PLUGINCFG *cfg) { return kDcUsedField.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace I80
