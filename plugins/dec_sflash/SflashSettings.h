#pragma once
// Where the serial-flash decoder keeps its settings in the host's _PLUGINCFG.
//   408: channel slots CS#, SCLK, SIO0-SIO7, DQS
//   the fields below: the option word (404) and words 0 to 3 (1688 ... 1700)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sflash {

using F = SettingsField;
// Fields the dialog keeps only while their control is enabled (the part and the other choices
// allow it), or derives from the part and the other controls, are marked kDialogDerived.
// The option word. Settings made: set by the defaults and on every store of the dialog.
constexpr TypedField<bool> kMadeFlag{"settings made", kDecoderFlagsWord, 0, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kQuadStartFlag{"start in QPI/quad command mode", kDecoderFlagsWord, 1, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kSiOnlyFlag{"decode SI only", kDecoderFlagsWord, 2, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kSingleOnlyFlag{"single lane only", kDecoderFlagsWord, 3, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kFourByteStartFlag{"start in four-byte addressing", kDecoderFlagsWord, 4, 1, 0, 0, 1,
                                              F::kDialogDerived};
constexpr TypedField<bool> kPemStartFlag{"start in continuous read (PEM)", kDecoderFlagsWord, 5, 1, 0, 0, 1,
                                         F::kDialogDerived};
// Data after an unknown command is read (SO).
constexpr TypedField<bool> kUnknownAsReadFlag{"unknown command data read", kDecoderFlagsWord, 6, 1, 0};
constexpr TypedField<bool> kDummyFlag{"dummy override", kDecoderFlagsWord, 7, 1, 0, 0, 1, F::kDialogDerived};
// Bits 0-1 of the dummy selection (bits 2 and 3 in word 0).
constexpr TypedField<uint32_t> kDummyLowField{"dummy selection bits 0-1", kDecoderFlagsWord, 8, 2, 0, 0, 3,
                                              F::kDialogDerived};
constexpr TypedField<bool> kWrapFlag{"wrap around", kDecoderFlagsWord, 10, 1, 0, 0, 1, F::kDialogDerived};
// 8, 16, 32, 64 B.
constexpr TypedField<uint32_t> kWrapIndexField{"wrap length index", kDecoderFlagsWord, 11, 2, 0};
constexpr TypedField<bool> kQeSetFlag{"QE bit set", kDecoderFlagsWord, 13, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kQePresentFlag{"the part has a QE bit", kDecoderFlagsWord, 14, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kReducedReportFlag{"reduced report", kDecoderFlagsWord, 15, 1, 0};
// Word 0. Range choices: 0 the capture's start / end, 1-6 cursors.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
// Positions + 1; 0 the part's.
constexpr TypedField<uint32_t> kTshslField{"tSHSL position + 1", 0, 16, 8, 0, 0, 0xFF, F::kDialogDerived};
constexpr TypedField<uint32_t> kTclqvField{"tCLQV position + 1", 0, 24, 4, 0, 0, 0xF, F::kDialogDerived};
constexpr TypedField<bool> kDummyBit2Field{"dummy selection bit 2", 0, 28, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kAlwaysPemField{"always in PEM mode", 0, 29, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kDummyBit3Field{"dummy selection bit 3", 0, 30, 1, 0, 0, 1, F::kDialogDerived};
// The words below were written by the dialog (set by the defaults too).
constexpr TypedField<bool> kWrittenField{"words written", 0, 31, 1, 1, 0, 1, F::kDialogDerived};
// Word 1.
constexpr TypedField<bool> kOctalStartField{"start in octal mode", 1, 0, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kOctalStrField{"octal single transfer", 1, 1, 1, 0};
constexpr TypedField<bool> kDqsField{"DQS", 1, 2, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kPemDtrField{"DTR for always-PEM", 1, 4, 1, 0};
constexpr TypedField<bool> kSecurityField{"security field", 1, 5, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kReducedStatusField{"reduced read status", 1, 6, 1, 0};
constexpr TypedField<bool> kRisingEdgeField{"read data on the rising edge", 1, 7, 1, 0};
constexpr TypedField<bool> kDtrStartField{"start in DTR", 1, 8, 1, 0};
constexpr TypedField<bool> kDualStartField{"start in dual mode", 1, 9, 1, 0, 0, 1, F::kDialogDerived};
// The strobe was copied behind the last data lane.
constexpr TypedField<bool> kStrobeCopiedField{"strobe copied", 1, 28, 1, 0, 0, 1, F::kDialogDerived};
// Word 2: the part id (JEDEC, manufacturer in bits 24-31), one of the dialog's parts.
constexpr TypedField<uint32_t> kPartIdField{"part id", 2, 0, 32, 0x1C103111, 0, ~0u, F::kDialogDerived};
// Word 3, which the latency dialog writes and the defaults leave.
constexpr TypedField<bool> kEhpField{"EHP", 3, 0, 1, 0, 0, 1, F::kNotDefaulted};
constexpr TypedField<uint32_t> kLatencyField{"latency code", 3, 1, 2, 0, 0, 3, F::kNotDefaulted};
constexpr SettingsField kFields[] = {
    kMadeFlag,          kQuadStartFlag,     kSiOnlyFlag,     kSingleOnlyFlag, kFourByteStartFlag, kPemStartFlag,
    kUnknownAsReadFlag, kDummyFlag,         kDummyLowField,  kWrapFlag,       kWrapIndexField,    kQeSetFlag,
    kQePresentFlag,     kReducedReportFlag, kRangeFrom,      kRangeTo,        kTshslField,        kTclqvField,
    kDummyBit2Field,    kAlwaysPemField,    kDummyBit3Field, kWrittenField,   kOctalStartField,   kOctalStrField,
    kDqsField,          kPemDtrField,       kSecurityField,  kReducedStatusField, kRisingEdgeField, kDtrStartField,
    kDualStartField,    kStrobeCopiedField, kPartIdField,    kEhpField,       kLatencyField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

namespace opt {
constexpr uint16_t kMade = uint16_t(kMadeFlag.Mask()), kQuadStart = uint16_t(kQuadStartFlag.Mask()),
                   kSiOnly = uint16_t(kSiOnlyFlag.Mask()), kSingleOnly = uint16_t(kSingleOnlyFlag.Mask()),
                   kFourByteStart = uint16_t(kFourByteStartFlag.Mask()), kPemStart = uint16_t(kPemStartFlag.Mask()),
                   kUnknownAsRead = uint16_t(kUnknownAsReadFlag.Mask()), kDummy = uint16_t(kDummyFlag.Mask()),
                   kWrap = uint16_t(kWrapFlag.Mask()), kQeSet = uint16_t(kQeSetFlag.Mask()),
                   kQePresent = uint16_t(kQePresentFlag.Mask()), kReducedReport = uint16_t(kReducedReportFlag.Mask());
constexpr int kDummyShift = kDummyLowField.Shift(), kWrapIndexShift = kWrapIndexField.Shift();
} // namespace opt

namespace w0 {
constexpr uint32_t kDummyBit2 = kDummyBit2Field.Mask(), kAlwaysPem = kAlwaysPemField.Mask(),
                   kDummyBit3 = kDummyBit3Field.Mask(), kWritten = kWrittenField.Mask();
} // namespace w0

namespace w1 {
constexpr uint32_t kOctalStart = kOctalStartField.Mask(), kOctalStr = kOctalStrField.Mask(), kDqs = kDqsField.Mask(),
                   kPemDtr = kPemDtrField.Mask(), kSecurity = kSecurityField.Mask(),
                   kReducedStatus = kReducedStatusField.Mask(), kRisingEdge = kRisingEdgeField.Mask(),
                   kDtrStart = kDtrStartField.Mask(), kDualStart = kDualStartField.Mask(),
                   kStrobeCopied = kStrobeCopiedField.Mask();
} // namespace w1
static_assert(opt::kReducedReport == 0x8000 && opt::kDummyShift == 8 && opt::kWrapIndexShift == 11 &&
              w0::kWritten == 1u << 31 && w1::kStrobeCopied == 1u << 28);

constexpr int kInputs = 6;
constexpr int kChannelSlots = 11;

inline uint16_t Options(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }
// The 4-bit dummy selection: option bits 8-9, word 0 bits 28 and 30.
int DummySelection(const _PLUGINCFG *cfg);
void SetDummySelection(_PLUGINCFG *cfg, int selection);

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
const char *SlotName(const _PLUGINCFG *cfg, int slot);

} // namespace sflash
