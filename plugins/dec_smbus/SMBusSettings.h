#pragma once
// Where the SMBus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 2 (inputs in use); 248: the dialog's result word
//   408 SMBCLK channel, 412 SMBDATA channel
//   the fields below: the option word (404) and words 0 to 5; bits of words 0 to 2 and of the
//   option word that no field holds are cleared by the dialog

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace SMBus {

using F = SettingsField;
// The option word, which the dialog writes whole.
constexpr TypedField<bool> kDialogFlag{"written by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kDialogDerived};
// Kept only while Clock Stretching is on.
constexpr TypedField<bool> kTimeoutCheckFlag{"Timeout Check", kDecoderFlagsWord, 1, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kPecFlag{"PEC checking", kDecoderFlagsWord, 2, 1, 0};
// Not offered by the dialog, which clears it.
constexpr TypedField<bool> kClockLowFlag{"clock-low measurement", kDecoderFlagsWord, 3, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kMctpFlag{"MCTP", kDecoderFlagsWord, 4, 1, 0};
constexpr TypedField<bool> kSbsFlag{"Smart Battery", kDecoderFlagsWord, 5, 1, 0};
constexpr TypedField<bool> kSpdFlag{"SPD", kDecoderFlagsWord, 6, 1, 0};
constexpr TypedField<bool> kClockStretchFlag{"Clock Stretching", kDecoderFlagsWord, 7, 1, 0};
constexpr TypedField<uint32_t> kSpdMemoryField{"SPD memory type", kDecoderFlagsWord, 8, 4, 0, 0, 5};
// Set on every store of the dialog.
constexpr TypedField<bool> kChannelsSetFlag{"channels set by the dialog", kDecoderFlagsWord, 12, 1, 0, 0, 1,
                                            F::kDialogDerived};
constexpr TypedField<bool> kStoredFlag{"stored by the dialog", kDecoderFlagsWord, 13, 1, 0, 0, 1, F::kDialogDerived};
// Word 0. The range markers: 0 the capture's start / end, 1-6 cursors.
constexpr TypedField<uint32_t> kRangeFrom{"range start marker", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end marker", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kEightBitField{"8-bit addressing", 0, 12, 1, 0};
// Older blocks' display-mode choices, read as any nonzero value and stored as 1.
constexpr TypedField<uint32_t> kShowSbsField{"show Smart Battery", 0, 16, 4, 0, 0, 1};
constexpr TypedField<uint32_t> kSpdFilterField{"SPD filter", 0, 20, 4, 0, 0, 1};
// Word 1: colours of Command, Address, Write/Read.
constexpr SettingsField kColours1[3] = {
    {"Command colour", 1, 0, 4, 5}, {"Address colour", 1, 4, 4, 0xA}, {"Write/Read colour", 1, 8, 4, 0xB}};
// Read as any nonzero value, stored as 1.
constexpr TypedField<uint32_t> kIgnoreGlitchField{"Ignore glitch", 1, 12, 4, 1, 0, 1};
constexpr TypedField<uint32_t> kShowSpdField{"show SPD", 1, 16, 4, 0, 0, 1};
constexpr TypedField<uint32_t> kSmbusModeField{"SMBus", 1, 20, 4, 1, 0, 1};
// Word 2: colours of Start/Stop/Sr, ACK/NACK, PEC/Word/Byte Count, Data, Word Address.
constexpr SettingsField kColours2[5] = {{"Start/Stop/Sr colour", 2, 0, 4, 0xC},
                                        {"ACK/NACK colour", 2, 4, 4, 0xD},
                                        {"PEC/Word/Byte Count colour", 2, 8, 4, 3},
                                        {"Data colour", 2, 12, 4, 4},
                                        {"Word Address colour", 2, 16, 4, 6}};
// Bits 1-4 the older memory-type buttons; bit 4 clear: the highest of bits 1-3 chooses the type.
constexpr TypedField<uint32_t> kMemoryButtonsField{"memory-type buttons", 2, 20, 5, 0};
// The SPD memory type older buttons choose for the report: bit 4 type 0, else the highest of
// bits 3-1 (types 4, 3, 2), else type 1.
constexpr int OlderMemoryType(uint32_t buttons)
{
    return (buttons & 0x10) ? 0 : (buttons & 8) ? 4 : (buttons & 4) ? 3 : (buttons & 2) ? 2 : 1;
}
// The glitch width minus one: the dialog offers 2 to 7 and shows 0 as 2.
constexpr TypedField<uint32_t> kGlitchWidthField{"glitch width - 1", 2, 28, 4, 0, 1, 6};
// Words 3-5: the Timeout Check threshold in us, integer part, fraction times 10 to the power of
// word 5, that power; the dialog writes them only with Timeout Check on.
constexpr TypedField<int32_t> kThresholdWhole{"threshold integer part", 3, 0, 32, 0, 0, 0x7FFFFFFF, F::kNotDefaulted};
constexpr TypedField<int32_t> kThresholdFraction{"threshold fraction", 4, 0, 32, 0, 0, 0x7FFFFFFF, F::kNotDefaulted};
constexpr TypedField<int32_t> kThresholdPower{"threshold fraction power", 5, 0, 32, 0, 0, 9, F::kNotDefaulted};
constexpr SettingsField kFields[] = {
    kDialogFlag,      kTimeoutCheckFlag, kPecFlag,          kClockLowFlag,      kMctpFlag,
    kSbsFlag,         kSpdFlag,          kClockStretchFlag, kSpdMemoryField,    kChannelsSetFlag,
    kStoredFlag,      kRangeFrom,        kRangeTo,          kEightBitField,     kShowSbsField,
    kSpdFilterField,  kColours1[0],      kColours1[1],      kColours1[2],       kIgnoreGlitchField,
    kShowSpdField,    kSmbusModeField,   kColours2[0],      kColours2[1],       kColours2[2],
    kColours2[3],     kColours2[4],      kMemoryButtonsField, kGlitchWidthField, kThresholdWhole,
    kThresholdFraction, kThresholdPower};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kOptDialog = uint16_t(kDialogFlag.Mask()), kOptTimeoutCheck = uint16_t(kTimeoutCheckFlag.Mask()),
                   kOptPec = uint16_t(kPecFlag.Mask()), kOptClockLow = uint16_t(kClockLowFlag.Mask()),
                   kOptMctp = uint16_t(kMctpFlag.Mask()), kOptSbs = uint16_t(kSbsFlag.Mask()),
                   kOptSpd = uint16_t(kSpdFlag.Mask()), kOptClockStretch = uint16_t(kClockStretchFlag.Mask());
constexpr uint32_t kEightBitAddressing = kEightBitField.Mask();
constexpr uint32_t kDefaultColours1 = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultColours2 = DefaultWord(kFields, 2);
static_assert(kOptDialog == 0x0001 && kOptClockStretch == 0x0080 && kEightBitAddressing == 1u << 12 &&
              kDefaultColours1 == 0x101BA5 && kDefaultColours2 == 0x643DC);

void WriteDefaults(_PLUGINCFG *cfg);

// The option word a report reads: the hidden show-Smart-Battery and show-SPD choices of older
// settings ask for their interpreters as the check boxes do.
inline uint16_t ReportOptions(const _PLUGINCFG *cfg)
{
    uint16_t options = cfg->wDecoderFlags;
    if (kShowSbsField.get(cfg))
        options |= kOptSbs;
    if (kShowSpdField.get(cfg))
        options |= kOptSpd;
    return options;
}

// The Smart Battery report of its own: Smart Battery is the only interpreter asked for (and the
// byte-level report of Timeout Check is not).
inline bool SbsReportOnly(const _PLUGINCFG *cfg)
{
    const uint16_t options = ReportOptions(cfg);
    return !(options & kOptTimeoutCheck) && (options & (kOptSbs | kOptSpd | kOptMctp)) == kOptSbs;
}

// Timeout Check asks for the clock-low measurement as bit 0x0008 does.
inline bool MeasuresClockLow(uint16_t options) { return (options & (kOptClockLow | kOptTimeoutCheck)) != 0; }

} // namespace SMBus
