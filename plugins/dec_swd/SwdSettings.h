#pragma once
// Where the SWD decoder keeps its settings in the host's _PLUGINCFG.
//   408 SWCLK channel, 412 SWDIO channel
//   the fields below: the flags at 404, the options word (word 0), the colours (words 1 and 2) and
//   the register filter (bits 0-19 in word 2, bit 20 in word 0)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Swd {

constexpr int kInputs = 2;

enum ApKind : int { kMemAp = 0, kJtagAp = 1, kOtherAp = 2 };

// Colour slots: one per record kind up to the data parity.
enum Colour { kStart, kDpAp, kRnW, kAddr, kParity, kStop, kPark, kAck, kData, kTurn, kDataParity, kColourCount };

using F = SettingsField;
constexpr TypedField<bool> kStoredFlag{"stored", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kGlitchFlag{"glitch filter", kDecoderFlagsWord, 1, 1, 0};
// The options word.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kMsbFirstBit{"MSB first", 0, 8, 1, 0};
constexpr TypedField<bool> kStartCtrlSelBit{"start CTRLSEL", 0, 9, 1, 0};
constexpr TypedField<int> kStartBankField{"start bank", 0, 10, 4, 0};
constexpr TypedField<bool> kStartKnownBit{"start known", 0, 14, 1, 0};
constexpr TypedField<bool> kShowDpFieldsBit{"show DP fields", 0, 15, 1, 0};
// The AP kinds and what follows from them the dialog sets by its own rules.
constexpr TypedField<ApKind> kApKind{"AP kind", 0, 16, 2, kOtherAp, kMemAp, kOtherAp, F::kDialogDerived};
constexpr TypedField<bool> kLittleEndianListBit{"little-endian list", 0, 18, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kShowApFieldsBit{"show AP fields", 0, 19, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<int> kAutoIncrementField{"auto increment", 0, 20, 2, 0, 0, 2, F::kDialogDerived};
// 0 8 bits, 1 16 bits, 2 (and 3) 32 bits.
constexpr TypedField<int> kAccessSizeField{"access size", 0, 22, 2, 2, 0, 2, F::kDialogDerived};
constexpr TypedField<bool> kLaneDisplayBit{"lane display", 0, 24, 1, 0, 0, 1, F::kDialogDerived};
// The register filter: bit 20 here, bits 0-19 in word 2.
constexpr TypedField<uint32_t> kFilterHigh{"register filter bit 20", 0, 25, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kFilterLow{"register filter bits 0-19", 2, 12, 20, 0xFFFFF, 0, 0xFFFFF, F::kDialogDerived};
// The colours by Colour: slots 0..7 in word 1, 8..10 in word 2; slot k defaults to colour k. The
// dialog gives the data parity the parity's colour.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"Start colour", 1, 0, 4, 0},   {"DP/AP colour", 1, 4, 4, 1},  {"RnW colour", 1, 8, 4, 2},
    {"A[2:3] colour", 1, 12, 4, 3}, {"parity colour", 1, 16, 4, 4}, {"Stop colour", 1, 20, 4, 5},
    {"Park colour", 1, 24, 4, 6},   {"ACK colour", 1, 28, 4, 7},   {"data colour", 2, 0, 4, 8},
    {"turnaround colour", 2, 4, 4, 9}, {"data parity colour", 2, 8, 4, 10, 0, 15, F::kDialogDerived}};
constexpr SettingsField kSettingsFields[] = {
    kStoredFlag,       kGlitchFlag,       kRangeFrom,        kRangeTo,          kMsbFirstBit,      kStartCtrlSelBit,
    kStartBankField,   kStartKnownBit,    kShowDpFieldsBit,  kApKind,           kLittleEndianListBit, kShowApFieldsBit,
    kAutoIncrementField, kAccessSizeField, kLaneDisplayBit,  kFilterHigh,       kFilterLow,        kColourSlots[0],
    kColourSlots[1],   kColourSlots[2],   kColourSlots[3],   kColourSlots[4],   kColourSlots[5],   kColourSlots[6],
    kColourSlots[7],   kColourSlots[8],   kColourSlots[9],   kColourSlots[10]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());
constexpr uint16_t kGlitchFilter = uint16_t(kGlitchFlag.Mask());
constexpr uint32_t kFilterAll = 0x1FFFFF;
// A register filter value: the AP kind it was made for, then one bit a register of its list.
constexpr SettingsField kFilterKindPart{"filter AP kind", 0, 0, 2, 0};
constexpr SettingsField kFilterRegisterPart{"filter registers", 0, 2, 19, 0};

// The options word.
enum Option : uint32_t {
    kMsbFirst = kMsbFirstBit.Mask(),
    kStartCtrlSel = kStartCtrlSelBit.Mask(),
    kStartKnown = kStartKnownBit.Mask(),
    kShowDpFields = kShowDpFieldsBit.Mask(),
    kBigEndianList = 0u,
    kLittleEndianList = kLittleEndianListBit.Mask(),
    kShowApFields = kShowApFieldsBit.Mask(),
    kLaneDisplay = kLaneDisplayBit.Mask(),
    kFilterBit20 = kFilterHigh.Mask(),
};

inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline int StartBank(uint32_t o) { return kStartBankField.from(o); }
inline int ApKindOf(uint32_t o) { return int(kApKind.from(o)); }
inline int AutoIncrement(uint32_t o) { return kAutoIncrementField.from(o); }
inline int AccessSizeIndex(uint32_t o) { return kAccessSizeField.from(o); }
// Bits of an access as the decoder takes the list index: 32 for index 2 (and 3), else 8 or 16.
inline int AccessBits(uint32_t o) { return AccessSizeIndex(o) >= 2 ? 32 : 8 * AccessSizeIndex(o) + 8; }

int ColourIndex(const _PLUGINCFG *cfg, int slot);
void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour);
uint32_t FilterWord(const _PLUGINCFG *cfg);
void SetFilterWord(_PLUGINCFG *cfg, uint32_t filter);

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Swd
