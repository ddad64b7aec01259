#pragma once
// Where the eSPI decoder keeps its settings in the host's _PLUGINCFG.
//   160 decoder channels shown: 6, +1 with Alert, +1 with Reset#
//   404 the filter word, 1688 settings word A, 1692 settings word B, 1696 the colour word: the
//       fields below
//   408..436 channels of the slots CS#, SCK, I/O 0-3, Alert#, Reset# (Reset# in slot 6 when
//       Alert is off)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Espi {

constexpr int kSlots = 8;
enum Slot : int { kSlotCs = 0, kSlotSck, kSlotIo0, kSlotIo1, kSlotIo2, kSlotIo3, kSlotAlert, kSlotReset, kSlotCount };

// Settings word A (word 0).
constexpr TypedField<bool> kAlertField{"Alert captured", 0, 0, 1, 0};
constexpr TypedField<bool> kReducedReportField{"reduced report", 0, 1, 1, 0};
constexpr TypedField<bool> kShowStatusBitsField{"show status bits", 0, 2, 1, 0};
constexpr TypedField<bool> kShowConfigDetailField{"show configuration detail", 0, 3, 1, 0};
// 0 single, 1 dual, 2 quad, 3 detected.
constexpr TypedField<uint32_t> kIoModeField{"I/O mode", 0, 4, 2, 0};
constexpr TypedField<bool> kAlertFromPinField{"Alert from its pin", 0, 6, 1, 0};
constexpr TypedField<bool> kGlitchFilterField{"glitch filter", 0, 7, 1, 0};
// Four 6-bit quick-filter items; the dialog shows an item past its list (34 items) as the last.
constexpr SettingsField kQuickItemFields[4] = {{"quick-filter item 1", 0, 8, 6, 0, 0, 33},
                                               {"quick-filter item 2", 0, 14, 6, 0, 0, 33},
                                               {"quick-filter item 3", 0, 20, 6, 0, 0, 33},
                                               {"quick-filter item 4", 0, 26, 6, 0, 0, 33}};
// Settings word B (word 1).
constexpr TypedField<uint32_t> kRangeFrom{"range start", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 1, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kRawBytesField{"raw bytes", 1, 8, 1, 0};
constexpr TypedField<bool> kAutoTimingField{"automatic timing", 1, 9, 1, 0};
constexpr TypedField<bool> kShowVWireDetailField{"show virtual-wire detail", 1, 10, 1, 0};
constexpr TypedField<bool> kCsActiveHighField{"CS# active high", 1, 11, 1, 0};
constexpr TypedField<bool> kResponseOnRisingField{"response on rising edges", 1, 12, 1, 0};
constexpr TypedField<bool> kResetPinField{"Reset# captured", 1, 13, 1, 0};
constexpr TypedField<bool> kShowEcKbcField{"show EC/KBC", 1, 14, 1, 0};
constexpr TypedField<bool> kShowOobDetailField{"show OOB detail", 1, 15, 1, 0};
constexpr TypedField<uint32_t> kDeselectField{"deselect time in ns", 1, 16, 8, 50};
constexpr TypedField<uint32_t> kOutputValidField{"output valid time in ns", 1, 24, 8, 15};
// The colour word (word 2): eight nibbles.
constexpr SettingsField kColourFields[8] = {
    {"colour 0", 2, 0, 4, 0},  {"colour 1", 2, 4, 4, 1},  {"colour 2", 2, 8, 4, 2},  {"colour 3", 2, 12, 4, 3},
    {"colour 4", 2, 16, 4, 4}, {"colour 5", 2, 20, 4, 5}, {"colour 6", 2, 24, 4, 6}, {"colour 7", 2, 28, 4, 7}};
// The filter word (404).
constexpr TypedField<bool> kFilterStoredField{"stored by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                              SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kFilterModeField{"filter mode", kDecoderFlagsWord, 1, 3, 0, 0, 7,
                                                SettingsField::kNotDefaulted};
constexpr TypedField<bool> kCrcPopupOffField{"CRC pop-up off", kDecoderFlagsWord, 4, 1, 0, 0, 1,
                                             SettingsField::kNotDefaulted};
constexpr TypedField<bool> kShowRpmcDetailField{"RPMC details", kDecoderFlagsWord, 5, 1, 0, 0, 1,
                                                SettingsField::kNotDefaulted};
constexpr SettingsField kFields[] = {
    kAlertField,        kReducedReportField, kShowStatusBitsField, kShowConfigDetailField, kIoModeField,
    kAlertFromPinField, kGlitchFilterField,  kQuickItemFields[0],  kQuickItemFields[1],    kQuickItemFields[2],
    kQuickItemFields[3], kRangeFrom,         kRangeTo,             kRawBytesField,         kAutoTimingField,
    kShowVWireDetailField, kCsActiveHighField, kResponseOnRisingField, kResetPinField,    kShowEcKbcField,
    kShowOobDetailField, kDeselectField,     kOutputValidField,    kColourFields[0],       kColourFields[1],
    kColourFields[2],   kColourFields[3],    kColourFields[4],     kColourFields[5],       kColourFields[6],
    kColourFields[7],   kFilterStoredField,  kFilterModeField,     kCrcPopupOffField,      kShowRpmcDetailField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

// The bits of words A and B and of the filter word, as the dialog's table of check boxes names them.
enum OptionA : uint32_t {
    kAlert = kAlertField.Mask(),
    kReducedReport = kReducedReportField.Mask(),
    kShowStatusBits = kShowStatusBitsField.Mask(),
    kShowConfigDetail = kShowConfigDetailField.Mask(),
    kAlertFromPin = kAlertFromPinField.Mask(),
    kGlitchFilter = kGlitchFilterField.Mask(),
};
enum OptionB : uint32_t {
    kRawBytes = kRawBytesField.Mask(),
    kAutoTiming = kAutoTimingField.Mask(),
    kShowVWireDetail = kShowVWireDetailField.Mask(),
    kCsActiveHigh = kCsActiveHighField.Mask(),
    kResponseOnRising = kResponseOnRisingField.Mask(),
    kResetPin = kResetPinField.Mask(),
    kShowEcKbc = kShowEcKbcField.Mask(),
    kShowOobDetail = kShowOobDetailField.Mask(),
};
enum FilterBit : uint16_t {
    kFilterStored = uint16_t(kFilterStoredField.Mask()),
    kFilterModeShift = kFilterModeField.Shift(),
    kCrcPopupOff = uint16_t(kCrcPopupOffField.Mask()),
    kShowRpmcDetail = uint16_t(kShowRpmcDetailField.Mask()),
};

constexpr int kIoModeDetect = 3;
constexpr uint32_t kDefaultWordB = DefaultWord(kFields, 1);   // deselect 50 ns, output valid 15 ns
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
static_assert(kDefaultWordB == 0x0F320000 && kDefaultColours == 0x76543210);

inline uint32_t WordA(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t WordB(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int IoMode(uint32_t a) { return int(kIoModeField.From(a)); }
inline int FilterMode(uint16_t f) { return int(kFilterModeField.From(f)); }
// The channel slot of the reset pin: slot 6 holds it when the Alert pin is not captured.
inline int ResetSlot(uint32_t a) { return (a & kAlert) ? kSlotReset : kSlotAlert; }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Espi
