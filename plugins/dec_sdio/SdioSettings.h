#pragma once
// Where the SD/SDIO decoder keeps its settings in the host's _PLUGINCFG.
//   160 input count: 2 Command (1 without a clock), 6 Data (3 in 3-pin mode), 4 SPI
//   408.. channels: CLK, CMD, DAT0-DAT3 (no clock: CMD first); SPI: CS, CLK, MOSI, MISO
//   448 the CLK choice kept while "No CLK mode" is ticked
//   the fields below: the mode word (404), the range word (word 0), the colour word (word 1) and
//       the option word (word 2); the dialog packs the three words from zero

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdio {

constexpr int kRangeWord = 0, kColourWord = 1, kOptionWord = 2;
constexpr int kInputs = 6;
constexpr int kClockWordSlot = 10; // +448: the CLK choice while the CMD line stands alone

using F = SettingsField;
// The mode word. Set on every store of the dialog, and by the defaults.
constexpr TypedField<bool> kMadeFlag{"settings made", kDecoderFlagsWord, 0, 1, 1, 0, 1, F::kDialogDerived};
// 1: 1-bit, 2: 4-bit data bus; stored only in Data analysis.
constexpr TypedField<uint32_t> kBusWidthField{"data bus width", kDecoderFlagsWord, 1, 2, 0, 0, 3, F::kDialogDerived};
// One bit of four: Command, Data (quiet), Data, SPI; the dialog stores the quiet Data as Data.
constexpr TypedField<uint32_t> kAnalysisField{"analysis", kDecoderFlagsWord, 3, 4, 0, 0, 15, F::kDialogDerived};
// Set on every store of the dialog; without it the dialog converts the older layout first.
constexpr TypedField<bool> kLayoutFlag{"dialog layout", kDecoderFlagsWord, 13, 1, 0, 0, 1, F::kDialogDerived};
// The older layout of the mode word: bit 0 as now, bit 2 a 1-bit bus, bit 4 Command, bits 5-6
// Data analysis.
constexpr TypedField<bool> kOlderWidth1{"older 1-bit bus", kDecoderFlagsWord, 2, 1, 0, 0, 1, F::kOtherReading};
constexpr TypedField<bool> kOlderCommand{"older Command analysis", kDecoderFlagsWord, 4, 1, 0, 0, 1, F::kOtherReading};
constexpr TypedField<uint32_t> kOlderData{"older Data analysis", kDecoderFlagsWord, 5, 2, 0, 0, 3, F::kOtherReading};
// The range word. Range choices: 0 the capture's start / end, 1-6 cursors.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", kRangeWord, 4, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kManualPointField{"manual sample point", kRangeWord, 8, 4, 0};
// Bits the defaults set that nobody reads (the dialog clears them).
constexpr TypedField<bool> kRangeBit17{"range word bit 17", kRangeWord, 17, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kRangeBits25{"range word bits 25-26", kRangeWord, 25, 2, 3, 0, 3, F::kDialogDerived};
// Kept only in Data analysis.
constexpr TypedField<bool> kThreePinField{"3-pin mode", kRangeWord, 20, 1, 0, 0, 1, F::kDialogDerived};
// Kept only in SPI analysis.
constexpr TypedField<bool> kSpiCrc7Field{"SPI CRC7 check from the start", kRangeWord, 28, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kAutoPhaseField{"automatic phase correction", kRangeWord, 30, 1, 1};
// Cleared, with the automatic phase set, when settings of version 1 are decoded; the dialog
// clears it too.
constexpr TypedField<bool> kRangeBit31{"range word bit 31", kRangeWord, 31, 1, 0, 0, 1, F::kDialogDerived};
// The option word; what the dialog keeps of it depends on the analysis.
constexpr TypedField<uint32_t> kDefaultOptionBits{"option bits 0-7 of the defaults", kOptionWord, 0, 8, 0x62, 0, 0xFF,
                                                  F::kDialogDerived};
constexpr TypedField<bool> kDdrField{"DDR", kOptionWord, 8, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kAdvReportField{"Adv. Report", kOptionWord, 9, 1, 0, 0, 1, F::kDialogDerived};
// Set by the conversion of the older layout, read by no one.
constexpr TypedField<bool> kOptionBit10{"option bit 10", kOptionWord, 10, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kNoClockField{"no clock line", kOptionWord, 11, 1, 0, 0, 1, F::kDialogDerived};
// Written as 4 on every store of the dialog.
constexpr TypedField<uint32_t> kVersionField{"settings version", kOptionWord, 20, 8, 0, 0, 0xFF, F::kDialogDerived};
constexpr TypedField<bool> kSpiChipSelectField{"SPI chip select used", kOptionWord, 28, 1, 0, 0, 1, F::kDialogDerived};
// The older layout of the option word, which the conversion reads: any bit of 8-11 DDR, of
// 12-15 Adv. Report, of 16-19 bit 10, bit 20 no clock line.
constexpr TypedField<uint32_t> kOlderDdr{"older DDR", kOptionWord, 8, 4, 0, 0, 15, F::kOtherReading};
constexpr TypedField<uint32_t> kOlderAdvReport{"older Adv. Report", kOptionWord, 12, 4, 0, 0, 15, F::kOtherReading};
constexpr TypedField<uint32_t> kOlderBit10{"older option bits 16-19", kOptionWord, 16, 4, 0, 0, 15, F::kOtherReading};
constexpr TypedField<bool> kOlderNoClock{"older no clock line", kOptionWord, 20, 1, 0, 0, 1, F::kOtherReading};
// The colour nibbles, in the dialog's picker order (Colour below).
constexpr SettingsField kColourFields[8] = {
    {"Command colour", kColourWord, 0, 4, 8},         {"Response colour", kColourWord, 4, 4, 3},
    {"Token colour", kColourWord, 8, 4, 5},           {"Data colour", kColourWord, 12, 4, 1},
    {"CRC Status colour", kColourWord, 16, 4, 9},     {"Busy colour", kColourWord, 20, 4, 0xB},
    {"Interrupt colour", kColourWord, 24, 4, 0xD},    {"Data Response colour", kColourWord, 28, 4, 9}};
constexpr SettingsField kFields[] = {
    kMadeFlag,        kBusWidthField,   kAnalysisField,   kLayoutFlag,      kOlderWidth1,     kOlderCommand,
    kOlderData,       kRangeFrom,       kRangeTo,         kManualPointField, kRangeBit17,     kRangeBits25,
    kThreePinField,   kSpiCrc7Field,    kAutoPhaseField,  kRangeBit31,      kDefaultOptionBits, kDdrField,
    kAdvReportField,  kOptionBit10,     kNoClockField,    kVersionField,    kSpiChipSelectField, kOlderDdr,
    kOlderAdvReport,  kOlderBit10,      kOlderNoClock,    kColourFields[0], kColourFields[1], kColourFields[2],
    kColourFields[3], kColourFields[4], kColourFields[5], kColourFields[6], kColourFields[7]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

namespace mode {
constexpr uint16_t kMade = uint16_t(kMadeFlag.Mask());
constexpr uint16_t kWidth1 = uint16_t(kBusWidthField.At(1)), kWidth4 = uint16_t(kBusWidthField.At(2));
constexpr uint16_t kAnalysisMask = uint16_t(kAnalysisField.Mask());
constexpr uint16_t kCommand = uint16_t(kAnalysisField.At(1)), kDataQuiet = uint16_t(kAnalysisField.At(2)),
                   kData = uint16_t(kAnalysisField.At(4)), kSpi = uint16_t(kAnalysisField.At(8));
constexpr uint16_t kLayout = uint16_t(kLayoutFlag.Mask());
} // namespace mode

namespace range {
constexpr uint32_t kThreePin = kThreePinField.Mask();
constexpr uint32_t kSpiCrc7 = kSpiCrc7Field.Mask();
constexpr uint32_t kAutoPhase = kAutoPhaseField.Mask();
} // namespace range

namespace opt {
constexpr uint32_t kDdr = kDdrField.Mask();
constexpr uint32_t kAdvReport = kAdvReportField.Mask();
constexpr uint32_t kOptionBit10Mask = kOptionBit10.Mask();
constexpr uint32_t kNoClock = kNoClockField.Mask();
constexpr uint32_t kVersion4 = kVersionField.At(4);
constexpr uint32_t kSpiChipSelect = kSpiChipSelectField.Mask();
} // namespace opt
static_assert(mode::kSpi == 0x0040 && mode::kLayout == 0x2000 && range::kAutoPhase == 1u << 30 &&
              opt::kNoClock == 1u << 11 && opt::kVersion4 == 1u << 22 && opt::kSpiChipSelect == 1u << 28);

// The colour nibbles of the colour word, in the dialog's picker order.
enum Colour { kCommandColour, kResponseColour, kTokenColour, kDataColour, kCrcStatusColour, kBusyColour,
              kInterruptColour, kDataResponseColour };

constexpr uint32_t kDefaultColours = DefaultWord(kFields, kColourWord);
constexpr uint32_t kDefaultOptions = DefaultWord(kFields, kOptionWord);
// Bits 17, 25, 26 and 30 of the range word.
constexpr uint32_t kDefaultRange = DefaultWord(kFields, kRangeWord);
static_assert(kDefaultColours == 0x9DB91538u && kDefaultOptions == 0x62u && kDefaultRange == 0x46020000u);
// The colours of settings older than version 4 (nibbles 2, 3, 0, 4, 1, 12, 13, 0).
constexpr uint32_t kLegacyColours = 0x0DC14032u;
// What missing settings are stored as before the Command decoder runs: Command analysis, so that
// the next decode of the same block is Command analysis too.
constexpr uint16_t kMissingSettingsMode = mode::kMade | mode::kCommand;

inline uint32_t &Word(_PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint16_t AnalysisMode(const _PLUGINCFG *cfg) { return uint16_t(cfg->wDecoderFlags & mode::kAnalysisMask); }
// The analysis field's values, as the decoder and the report read them.
enum Analysis : uint32_t { kCommandAnalysis = 1, kDataQuietAnalysis = 2, kDataAnalysis = 4, kSpiAnalysis = 8 };
static_assert(kAnalysisField.At(kSpiAnalysis) == mode::kSpi && kAnalysisField.At(kCommandAnalysis) == mode::kCommand &&
              kAnalysisField.At(kDataAnalysis) == mode::kData && kAnalysisField.At(kDataQuietAnalysis) == mode::kDataQuiet);
inline uint32_t AnalysisOf(const _PLUGINCFG *cfg) { return kAnalysisField.get(cfg); }
// The SPI bit alone decides the input names and the labels, whatever else the field holds.
inline bool SpiMode(const _PLUGINCFG *cfg) { return (AnalysisOf(cfg) & kSpiAnalysis) != 0; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[kOptionWord]; }
inline uint32_t Version(const _PLUGINCFG *cfg) { return kVersionField.get(cfg); }

int ColourIndex(const _PLUGINCFG *cfg, Colour c);

// The defaults of a fresh block (the dialog's LoadDefaults).
void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The name of input 0-5 under the block's mode.
const char *InputName(const _PLUGINCFG *cfg, int input);

} // namespace sdio
