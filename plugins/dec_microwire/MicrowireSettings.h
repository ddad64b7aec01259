#pragma once
// Where the Microwire decoder keeps its settings in the host's _PLUGINCFG, the EEPROM part
// table, the defaults and the conversion of older layouts.
//   408 / 412 / 416 / 420: CS / CLK / DI / DO channels
//   the fields below: the option word at 404 and words 0 and 1

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Microwire {

struct EepromPart {
    int32_t number;     // the identifier the settings store
    const char *name;
    int dataBits;       // organisation: 8 or 16
    int dummyBit;       // 1: one don't-care bit in front of the address
    int addressBits;
};

// The ten supported parts, ended by a row with number -1.
extern const EepromPart kParts[11];
constexpr int kPartCount = 10;
// A part number outside 0..9 reads as part 0.
const EepromPart &Part(uint32_t number);

enum Colour { kColourEwen = 0, kColourWrite = 4, kColourRead = 8, kColourEwds = 12, kColourErase = 16,
              kColourEraseAll = 20, kColourWriteAll = 24 };

using F = SettingsField;
// The option word: the layout version (2 current) and the mark of a stored block; layout 0 kept
// the line options here (CS active low, DI on falling edges, DO on rising edges).
constexpr TypedField<uint32_t> kVersionField{"layout version", kDecoderFlagsWord, 0, 4, 2, 2, 2, F::kDialogDerived};
constexpr TypedField<bool> kOldCsLow{"CS active low (layout 0)", kDecoderFlagsWord, 4, 1, 0, 0, 1, F::kOtherReading};
constexpr TypedField<bool> kOldDiFalling{"DI on falling edges (layout 0)", kDecoderFlagsWord, 8, 1, 0, 0, 1,
                                         F::kOtherReading};
constexpr TypedField<bool> kOldDoRising{"DO on rising edges (layout 0)", kDecoderFlagsWord, 9, 1, 0, 0, 1,
                                        F::kOtherReading};
constexpr TypedField<bool> kStoredFlag{"settings stored", kDecoderFlagsWord, 12, 1, 1, 1, 1, F::kDialogDerived};
// 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// 0: 8 data columns, else 16.
constexpr TypedField<uint32_t> kLayout{"report layout", 0, 8, 4, 0, 0, 1};
constexpr TypedField<bool> kCsHigh{"CS active high", 0, 12, 1, 1};
constexpr TypedField<bool> kDiRisingBit{"DI on rising edges", 0, 13, 1, 1};
constexpr TypedField<bool> kDoRisingBit{"DO on rising edges", 0, 14, 1, 1};
constexpr TypedField<uint32_t> kPart{"part number", 0, 15, 8, 0, 0, 9};
// The part number as layouts 0 (bits 12-15) and 1 (bit 15 the low bit, bits 18-21 the rest) kept it.
constexpr TypedField<uint32_t> kOldPart{"part number (layout 0)", 0, 12, 4, 0, 0, 9, F::kOtherReading};
constexpr TypedField<uint32_t> kOldPartLow{"part number low bit (layout 1)", 0, 15, 1, 0, 0, 1, F::kOtherReading};
constexpr TypedField<uint32_t> kOldPartHigh{"part number / 2 (layout 1)", 0, 18, 4, 0, 0, 4, F::kOtherReading};
// Erase/Write Enable, Write, Read, Erase/Write Disable, Erase, Erase All, Write All.
constexpr SettingsField kColourSlots[7] = {
    {"Erase/Write Enable colour", 1, 0, 4, 4}, {"Write colour", 1, 4, 4, 6},      {"Read colour", 1, 8, 4, 3},
    {"Erase/Write Disable colour", 1, 12, 4, 5}, {"Erase colour", 1, 16, 4, 10}, {"Erase All colour", 1, 20, 4, 12},
    {"Write All colour", 1, 24, 4, 0}};
constexpr SettingsField kSettingsFields[] = {
    kVersionField,   kOldCsLow,       kOldDiFalling,   kOldDoRising,    kStoredFlag,     kRangeFrom,
    kRangeTo,        kLayout,         kCsHigh,         kDiRisingBit,    kDoRisingBit,    kPart,
    kOldPart,        kOldPartLow,     kOldPartHigh,    kColourSlots[0], kColourSlots[1], kColourSlots[2],
    kColourSlots[3], kColourSlots[4], kColourSlots[5], kColourSlots[6]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);
static_assert(DefaultWord(kSettingsFields, 1) == 0x0CA5364);

constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());
constexpr uint16_t kCurrentVersion = uint16_t(kVersionField.Default());

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
// Colour is the field's first bit in word 1.
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourSlots[which / 4].Get(cfg)); }
inline uint32_t PartNumber(const _PLUGINCFG *cfg) { return kPart.get(cfg); }
inline bool WideReport(const _PLUGINCFG *cfg) { return kLayout.get(cfg) != 0; }
inline int DataColumns(const _PLUGINCFG *cfg) { return WideReport(cfg) ? 16 : 8; }
inline bool CsActiveHigh(const _PLUGINCFG *cfg) { return kCsHigh.get(cfg); }
inline bool DiRising(const _PLUGINCFG *cfg) { return kDiRisingBit.get(cfg); }
inline bool DoRising(const _PLUGINCFG *cfg) { return kDoRisingBit.get(cfg); }
inline uint32_t Version(const _PLUGINCFG *cfg) { return kVersionField.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
// Converts a layout of version 0 or 1 into the current words and marks the block as current, so
// that a second pass does not convert it again.
void MigrateSettings(_PLUGINCFG *cfg);
// The decode range [first, last].
void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The 32 column widths of the current layout.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Microwire
