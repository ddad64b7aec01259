#pragma once
// Where the M-PESTI plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// 160 channels in use (1); 408 the line's channel; the fields below: the option word at 404 and
// words 0 and 1; word 2 (1696) written 0.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace MPesti {

enum Colour { kInitiatorRow, kTargetRow, kHeaderRow, kEndPointRow, kDstWireRow, kPaddingRow, kColourRows };

// Set once the dialog or the defaults wrote the block (the UART options stay 0).
constexpr TypedField<bool> kValid{"settings valid", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
// The palette indexes by Colour.
constexpr SettingsField kColourSlots[kColourRows] = {
    {"Initiator colour", 0, 0, 4, 4},  {"Target colour", 0, 4, 4, 6},    {"Header colour", 0, 8, 4, 5},
    {"End Point colour", 0, 12, 4, 2}, {"Dst. Wire colour", 0, 16, 4, 1}, {"Padding colour", 0, 20, 4, 3}};
constexpr TypedField<bool> kDetail{"Detail Report", 0, 24, 1, 1};
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 1, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 1, 12, 4, 0, 0, 6};
// The virtual-wire byte counts: "Initiator to Target" (input) and "Target to Initiator" (output).
constexpr TypedField<int> kInputBytes{"Initiator to Target bytes", 1, 16, 4, 1, 0, 14};
constexpr TypedField<int> kOutputBytes{"Target to Initiator bytes", 1, 20, 4, 1, 0, 14};
constexpr SettingsField kSettingsFields[] = {kValid,          kColourSlots[0], kColourSlots[1], kColourSlots[2],
                                             kColourSlots[3], kColourSlots[4], kColourSlots[5], kDetail,
                                             kRangeFrom,      kRangeTo,        kInputBytes,     kOutputBytes};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kSettingsValid = uint16_t(kValid.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 0); // rows 4, 6, 5, 2, 1, 3 and "Detail Report"
static_assert(kDefaultColours == 0x01312564);
constexpr uint32_t kDefaultRangeWord = DefaultWord(kSettingsFields, 1); // head to tail, one byte each way
static_assert(kDefaultRangeWord == 0x00110000);
constexpr uint32_t kDetailReport = kDetail.Mask();

inline int ColourRow(const _PLUGINCFG *cfg, Colour c)
{
    return c >= 0 && c < kColourRows ? int(kColourSlots[c].Get(cfg)) : 0;
}
inline bool DetailReport(const _PLUGINCFG *cfg) { return kDetail.get(cfg); }
inline int InputBytes(const _PLUGINCFG *cfg) { return kInputBytes.get(cfg); }
inline int OutputBytes(const _PLUGINCFG *cfg) { return kOutputBytes.get(cfg); }

// Fixed palette indexes of the labels and report lines.
constexpr int kDataIndex = 4, kPassIndex = 11, kUnknownIndex = 14, kLineIndex = 7;

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace MPesti
