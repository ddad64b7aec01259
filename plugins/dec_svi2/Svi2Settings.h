#pragma once
// Where the SVI2 plug-in keeps its settings in _PLUGINCFG: 408/412/416 the channels of SVC, SVD,
// SVT; the fields below, in the option word (404) and words 0 to 2 (1688 ... 1696). The colour
// words have two layouts: the current one (flag 0x1000, which the dialog writes) and the older
// one the defaults are written in.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Svi2 {

// The colour rows of the dialog, the labels and the report's colour pairs.
enum Row { kStartRow, kVdd1Row, kVdd2Row, kAckRow, kPsiRow, kVidRow, kTfnRow, kLlRow, kOtRow, kSvtRow, kVc1Row, kVc2Row, kVddnbRow };
constexpr int kColourRows = 13;

using F = SettingsField;
// The option word, which the dialog writes from zero. The current colour layout and the dialog's
// mark are set on every store; the defaults leave the option word's other bits as they were.
constexpr TypedField<bool> kCurrentLayoutFlag{"current colour layout", kDecoderFlagsWord, 12, 1, 0, 0, 1,
                                              F::kNotDefaulted | F::kDialogDerived};
// Kept only in the SVI2 mode.
constexpr TypedField<bool> kShowSvtFlag{"display SVT", kDecoderFlagsWord, 14, 1, 1};
constexpr TypedField<bool> kDialogWrittenFlag{"written by the dialog", kDecoderFlagsWord, 15, 1, 0, 0, 1,
                                              F::kNotDefaulted | F::kDialogDerived};
// Word 0: the range selectors (0 the capture's start / end, 1-6 cursors) and the SVI1.x mode.
constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kSvi1Field{"SVI1.x", 0, 8, 1, 0};
// The current layout: rows 0-7 in word 1 from its low nibble up, rows 8-12 in word 2. Their
// defaults are the default words, which are read in the older layout.
constexpr SettingsField kColourFields[kColourRows] = {
    {"Start / Stop colour", 1, 0, 4, 0},  {"VDD1 colour", 1, 4, 4, 1},        {"VDD2 colour", 1, 8, 4, 2},
    {"ACK colour", 1, 12, 4, 3},          {"PSI colour", 1, 16, 4, 4},        {"VID colour", 1, 20, 4, 6},
    {"TFN colour", 1, 24, 4, 9},          {"Load Line colour", 1, 28, 4, 0xA}, {"Offset Trim colour", 2, 0, 4, 0xB},
    {"SVT colour", 2, 4, 4, 0xC},         {"VDD1 Current colour", 2, 8, 4, 5}, {"VDD2 Current colour", 2, 12, 4, 0xD},
    {"VDDNB colour", 2, 16, 4, 4}};
// Word 2 above the current layout's rows: nibbles of the older layout, which the dialog clears.
constexpr TypedField<uint32_t> kOlderHighNibbles{"older layout's high nibbles", 2, 20, 12, 0x545, 0, 0xFFF,
                                                 F::kDialogDerived};
// The older layout's readings of the rows it places elsewhere (rows 0-5 read as in the current
// one; VDDNB is 8).
constexpr SettingsField kOlderColour(const char *name, uint8_t word, uint8_t shift)
{
    return SettingsField(name, word, shift, 4, 0, 0, 0xF, F::kOtherReading);
}
constexpr SettingsField kOlderTfn = kOlderColour("older TFN colour", 1, 28);
constexpr SettingsField kOlderLl = kOlderColour("older Load Line colour", 2, 0);
constexpr SettingsField kOlderOt = kOlderColour("older Offset Trim colour", 2, 4);
constexpr SettingsField kOlderSvt = kOlderColour("older SVT colour", 2, 12);
constexpr SettingsField kOlderVc1 = kOlderColour("older VDD1 Current colour", 2, 16);
constexpr SettingsField kOlderVc2 = kOlderColour("older VDD2 Current colour", 2, 24);
constexpr int kOlderVddnbColour = 8;
constexpr SettingsField kFields[] = {
    kCurrentLayoutFlag, kShowSvtFlag,      kDialogWrittenFlag, kRangeFrom,        kRangeTo,
    kSvi1Field,         kColourFields[0],  kColourFields[1],   kColourFields[2],  kColourFields[3],
    kColourFields[4],   kColourFields[5],  kColourFields[6],   kColourFields[7],  kColourFields[8],
    kColourFields[9],   kColourFields[10], kColourFields[11],  kColourFields[12], kOlderHighNibbles,
    kOlderTfn,          kOlderLl,          kOlderOt,           kOlderSvt,         kOlderVc1,
    kOlderVc2};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kShowSvt = kShowSvtFlag.Mask(), kDialogWritten = kDialogWrittenFlag.Mask(),
                   kCurrentLayout = kCurrentLayoutFlag.Mask();
static_assert(kShowSvt == 0x4000 && kDialogWritten == 0x8000 && kCurrentLayout == 0x1000 &&
              DefaultWord(kFields, 1) == 0xA9643210u && DefaultWord(kFields, 2) == 0x5454D5CBu);

inline bool Svi1Mode(const _PLUGINCFG *cfg) { return kSvi1Field.get(cfg); }

} // namespace Svi2
