#pragma once
// Where the UART decoder keeps its settings in the host's _PLUGINCFG, and the defaults: the
// fields below (words 0-3 of dwSettings and the decoder flags at 404), and
//   160 channels used: 1 (Tx only) or 2 (Tx and Rx)
//   408 / 412: channel 0 (the decoded line) / channel 1 (the other line)

#include "plugins/framework/engines/uart/UartFrameParams.h"
#include "plugins/framework/settings/SettingsField.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Uart {

// The settings words (word index into dwSettings, first bit, width, default, range).
// The dialog shows 0 as 9600, and a rate whose digits begin a listed rate as that rate (1 as 110).
constexpr TypedField<uint32_t> kBitRate{"bit rate", 0, 0, 30, 9600, 110};
constexpr TypedField<bool> kIdleLow{"idle low", 0, 30, 1, 0};
// The decoder also takes bit 31 for idle low; no dialog sets it.
constexpr TypedField<bool> kIdleLowToo{"idle low (bit 31)", 0, 31, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kStopBitsChoice{"stop bits (1 + 0.5 n)", 1, 5, 3, 0};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 1, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 1, 12, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kParity{"parity", 1, 16, 3, 0, 0, 4};
constexpr TypedField<uint32_t> kDataBitsLess4{"data bits - 4", 1, 19, 5, 4, 0, 12};
// Set by the defaults, cleared by the dialog, read by nobody.
constexpr TypedField<bool> kDefaultsMark{"defaults mark", 1, 24, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kStored1{"stored by the dialog (word 1)", 1, 25, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kWide{"report width 32", 1, 29, 1, 0};
constexpr TypedField<bool> kAsciiOnlyReport{"ASCII-only report", 1, 31, 1, 0};
constexpr TypedField<uint32_t> kPattern1{"first pattern", 2, 0, 8, 0x0A};
constexpr TypedField<uint32_t> kPattern2{"second pattern", 2, 8, 8, 0x0A};
constexpr TypedField<bool> kWrapAtIdleWord{"wrap at idle and break", 2, 16, 1, 1};
// Stored only with Rx on.
constexpr TypedField<bool> kDecodeRxLine{"\"Decode\" is Rx", 2, 28, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kStored2{"stored by the dialog (word 2)", 2, 29, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kShowStartStop{"show start/parity/stop bits", 2, 30, 1, 0};
constexpr TypedField<bool> kInvertData{"invert data bits", 2, 31, 1, 0};
constexpr TypedField<uint32_t> kTxColourIndex{"Tx colour", 3, 0, 4, 3, 0, 15, SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kRxColourIndex{"Rx colour", 3, 4, 4, 5, 0, 15, SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kPatternColourIndex{"pattern colour", 3, 8, 4, 2, 0, 15, SettingsField::kNotDefaulted};
// 1 once the dialog has stored the colours.
constexpr TypedField<uint32_t> kStored3{"colours stored", 3, 24, 8, 0, 1, 1,
                                   SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<bool> kMsbFirstFlag{"MSB first", kDecoderFlagsWord, 1, 1, 0};
constexpr TypedField<bool> kWrapAtIdleFlag{"wrap report lines at idle and break", kDecoderFlagsWord, 2, 1, 0, 0, 1,
                                      SettingsField::kDialogDerived};
constexpr TypedField<bool> kNoScaleFlag{"bit scale off", kDecoderFlagsWord, 3, 1, 0};
constexpr TypedField<bool> kRxFlag{"Rx on", kDecoderFlagsWord, 4, 1, 0};
constexpr TypedField<bool> kNoAutoDetectFlag{"auto detection off", kDecoderFlagsWord, 5, 1, 1};
constexpr TypedField<bool> kPattern1Flag{"line wrap on the first pattern", kDecoderFlagsWord, 6, 1, 0};
// Kept only with the line wrap on the first pattern.
constexpr TypedField<bool> kPattern2Flag{"second pattern", kDecoderFlagsWord, 7, 1, 0, 0, 1, SettingsField::kDialogDerived};

constexpr SettingsField kFields[] = {
    kBitRate, kIdleLow, kIdleLowToo, kStopBitsChoice, kRangeFrom, kRangeTo, kParity, kDataBitsLess4,
    kDefaultsMark, kStored1, kWide, kAsciiOnlyReport, kPattern1, kPattern2, kWrapAtIdleWord, kDecodeRxLine,
    kStored2, kShowStartStop, kInvertData, kTxColourIndex, kRxColourIndex, kPatternColourIndex, kStored3,
    kMsbFirstFlag, kWrapAtIdleFlag, kNoScaleFlag, kRxFlag, kNoAutoDetectFlag, kPattern1Flag, kPattern2Flag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
// Bits of word 2 the defaults set that no field names.
constexpr uint32_t kWord2UnnamedDefaults = 0x05320000;

constexpr uint16_t kFlagMsbFirst = uint16_t(kMsbFirstFlag.Mask());
constexpr uint16_t kFlagWrapAtIdle = uint16_t(kWrapAtIdleFlag.Mask());
constexpr uint16_t kFlagNoScale = uint16_t(kNoScaleFlag.Mask());
constexpr uint16_t kFlagRx = uint16_t(kRxFlag.Mask());
constexpr uint16_t kFlagNoAutoDetect = uint16_t(kNoAutoDetectFlag.Mask());
constexpr uint16_t kFlagPattern1 = uint16_t(kPattern1Flag.Mask());
constexpr uint16_t kFlagPattern2 = uint16_t(kPattern2Flag.Mask());

constexpr uint32_t kWord0RateMask = kBitRate.Mask();
constexpr uint32_t kWord0IdleLow = kIdleLow.Mask();
constexpr uint32_t kWord1Stored = kStored1.Mask();
constexpr uint32_t kWord1Wide = kWide.Mask();
constexpr uint32_t kWord1AsciiOnly = kAsciiOnlyReport.Mask();
constexpr uint32_t kWord2WrapAtIdle = kWrapAtIdleWord.Mask();
constexpr uint32_t kWord2DecodeRx = kDecodeRxLine.Mask();
constexpr uint32_t kWord2Stored = kStored2.Mask();
constexpr uint32_t kWord2ShowStartStop = kShowStartStop.Mask();
constexpr uint32_t kWord2Invert = kInvertData.Mask();
constexpr uint32_t kWord3Stored = kStored3.At(1);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool AsciiOnly(const _PLUGINCFG *cfg) { return Word(cfg, 1) & kWord1AsciiOnly; }
inline bool Wide(const _PLUGINCFG *cfg) { return Word(cfg, 1) & kWord1Wide; }
inline bool DecodeRx(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2DecodeRx; }
inline bool RxOn(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagRx; }
inline int TxColour(const _PLUGINCFG *cfg) { return int(kTxColourIndex.get(cfg)); }
inline int RxColour(const _PLUGINCFG *cfg) { return int(kRxColourIndex.get(cfg)); }
inline int PatternColour(const _PLUGINCFG *cfg) { return int(kPatternColourIndex.get(cfg)); }
// Values per report line: 16, 32, or 128 with the ASCII-only report.
inline int LineCapacity(const _PLUGINCFG *cfg) { return AsciiOnly(cfg) ? 128 : Wide(cfg) ? 32 : 16; }

// The defaults (word 3 is left as it is).
void WriteDefaults(_PLUGINCFG *cfg);
// The frame format the settings ask for.
UartFrameParams FrameParams(const _PLUGINCFG *cfg);
// Stop bits of choice 0..7: 1, 1.5 ... 4.5.
inline double StopBits(uint32_t choice) { return 1.0 + 0.5 * double(choice & 7); }
// Formatter width of n data bits: whole hexadecimal digits.
int DigitWidth(int dataBits);
// Report column titles after "Clock".
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The report's column widths, ended by 0.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Uart
