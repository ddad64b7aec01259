#pragma once
// Where the SPI decoder keeps its settings in the host's _PLUGINCFG, the defaults and the
// upgrade of the older 3-wire layout.
//   408.. channels of the mode's inputs
//   the fields below: the option word at 404 and words 0 to 2

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Spi {

enum Mode { kMode4Wire = 0, kMode3WireCs = 1, kMode3Wire = 2, kMode2Wire = 3 };

using F = SettingsField;
// The option word. Bit 0 marks the current layout.
constexpr TypedField<bool> kCurrentFlag{"current layout", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kCsActiveLowFlag{"CS active low", kDecoderFlagsWord, 1, 1, 1};
constexpr TypedField<bool> kDataFallingFlag{"data on the falling edge", kDecoderFlagsWord, 2, 1, 0};
constexpr TypedField<bool> kSdoFallingFlag{"SDO on the falling edge", kDecoderFlagsWord, 3, 1, 0};
constexpr TypedField<int> kModeField{"mode", kDecoderFlagsWord, 4, 2, kMode3WireCs, 0, 1};
constexpr TypedField<bool> kMsbFirstFlag{"MSB first", kDecoderFlagsWord, 6, 1, 1};
// Offered only where the host has an external clock.
constexpr TypedField<bool> kExternalClockFlag{"external clock", kDecoderFlagsWord, 7, 1, 0, 0, 1, F::kDialogDerived};
// Set by the mode.
constexpr TypedField<bool> kChipSelectFlag{"chip select used", kDecoderFlagsWord, 8, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kCycleFlag{"write/latency/read cycle", kDecoderFlagsWord, 9, 1, 0, 0, 1, F::kDialogDerived};
// 0 SDI, 1 SDO, 2 both.
constexpr TypedField<int> kShownLinesField{"lines in labels", kDecoderFlagsWord, 10, 2, 2, 0, 2, F::kDialogDerived};
// 0..3 samples after the clock edge.
constexpr TypedField<int> kDataValidField{"data valid delay", kDecoderFlagsWord, 12, 2, 0};
// Word 0: 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<int> kDataColourIndex{"data colour", 0, 8, 4, 3};
constexpr TypedField<int> kReadColourIndex{"SDO/read colour", 0, 12, 4, 5};
// The guard time without chip select, in ns us ms s.
constexpr TypedField<uint32_t> kGuardTime{"guard time", 0, 16, 14, 0, 0, 0x3FFF, F::kDialogDerived};
constexpr TypedField<uint32_t> kGuardUnit{"guard time unit", 0, 30, 2, 0, 0, 3, F::kDialogDerived};
// Word 1: the word size - 4 in bits 0-4 and (its bit 5) 7.
constexpr TypedField<uint32_t> kWordSizeLow{"word size - 4, low bits", 1, 0, 5, 4, 0, 31, F::kDialogDerived};
constexpr TypedField<uint32_t> kWordSizeHigh{"word size - 4, bit 5", 1, 7, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kIdleRowsBit{"idle rows", 1, 5, 1, 1};
// The older layout's column choice, kept.
constexpr TypedField<bool> kSixteenColumns{"16 columns (older layout)", 1, 6, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kReducedBit{"reduced report", 1, 8, 1, 0};
// Set when bits 10-13 hold the column count - 1.
constexpr TypedField<bool> kColumnsSet{"column count set", 1, 9, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kColumnsField{"column count - 1", 1, 10, 4, 0, 0, 15};
constexpr TypedField<uint32_t> kLatency{"latency in bits", 1, 16, 16, 2, 0, 0xFFFF, F::kDialogDerived};
// Word 2: the cycle's write and read lengths in bits.
constexpr TypedField<uint32_t> kReadLengthField{"read length", 2, 0, 16, 8, 0, 0xFFFF, F::kDialogDerived};
constexpr TypedField<uint32_t> kWriteLengthField{"write length", 2, 16, 16, 8, 0, 0xFFFF, F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kCurrentFlag,     kCsActiveLowFlag, kDataFallingFlag,  kSdoFallingFlag, kModeField,      kMsbFirstFlag,
    kExternalClockFlag, kChipSelectFlag, kCycleFlag,       kShownLinesField, kDataValidField, kRangeFrom,
    kRangeTo,         kDataColourIndex, kReadColourIndex,  kGuardTime,      kGuardUnit,      kWordSizeLow,
    kWordSizeHigh,    kIdleRowsBit,     kSixteenColumns,   kReducedBit,     kColumnsSet,     kColumnsField,
    kLatency,         kReadLengthField, kWriteLengthField};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

enum Option : uint16_t {
    kOptCurrent = uint16_t(kCurrentFlag.Mask()),
    kOptCsActiveLow = uint16_t(kCsActiveLowFlag.Mask()),
    kOptDataFalling = uint16_t(kDataFallingFlag.Mask()),
    kOptSdoFalling = uint16_t(kSdoFallingFlag.Mask()),
    kOptMsbFirst = uint16_t(kMsbFirstFlag.Mask()),
    kOptExternalClock = uint16_t(kExternalClockFlag.Mask()),
    kOptChipSelect = uint16_t(kChipSelectFlag.Mask()),
    kOptCycle = uint16_t(kCycleFlag.Mask()),
};

constexpr uint16_t kDefaultOptions = uint16_t(DefaultWord(kSettingsFields, kDecoderFlagsWord));
constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kSettingsFields, 2);
static_assert(kDefaultOptions == 0x0953 && kDefaultWord0 == 0x5300 && kDefaultWord1 == 0x20064 &&
              kDefaultWord2 == 0x80008);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint16_t Options(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }
inline int ModeOf(const _PLUGINCFG *cfg) { return kModeField.get(cfg); }
inline bool TwoLines(int mode) { return mode == kMode4Wire || mode == kMode3Wire; }
inline bool HasChipSelect(int mode) { return mode == kMode4Wire || mode == kMode3WireCs; }
inline int ShownLines(const _PLUGINCFG *cfg) { return kShownLinesField.get(cfg); }
inline int DataValidDelay(const _PLUGINCFG *cfg) { return kDataValidField.get(cfg); }
inline bool Cycle(const _PLUGINCFG *cfg) { return Options(cfg) & kOptCycle; }
inline int DataColour(const _PLUGINCFG *cfg) { return kDataColourIndex.get(cfg); }
inline int ReadColour(const _PLUGINCFG *cfg) { return kReadColourIndex.get(cfg); }
inline bool IdleRows(const _PLUGINCFG *cfg) { return kIdleRowsBit.get(cfg); }
inline bool Reduced(const _PLUGINCFG *cfg) { return kReducedBit.get(cfg); }
inline int Latency(const _PLUGINCFG *cfg) { return int(kLatency.get(cfg)); }
inline int WriteLength(const _PLUGINCFG *cfg) { return int(kWriteLengthField.get(cfg)); }
inline int ReadLength(const _PLUGINCFG *cfg) { return int(kReadLengthField.get(cfg)); }

// Bits of a word from word 1, ignoring the cycle (4..67; the dialog offers 4 to 40).
inline int StoredWordSize(uint32_t word1)
{
    return int(kWordSizeHigh.From(word1) * 32 + kWordSizeLow.From(word1)) + 4;
}
// Word 1 with a word size (4..67) in its two fields.
inline uint32_t WithWordSize(uint32_t word1, int bits)
{
    const uint32_t size = uint32_t(bits - 4);
    return kWordSizeHigh.Into(kWordSizeLow.Into(word1, size), size >= 32 ? 1 : 0);
}
// Bits of a decoded word: 32 in the write/latency/read cycle.
inline int WordSize(const _PLUGINCFG *cfg) { return Cycle(cfg) ? 32 : StoredWordSize(Word(cfg, 1)); }
// Data columns of the report, 1 to 16.
int DataColumns(const _PLUGINCFG *cfg);

// Inputs of a mode and their names ("CS", "SDI", "SDO", "SCK" ...); null past the mode's count.
int InputCount(int mode);
const char *InputName(int mode, int input);
// Input index of the clock for a mode.
inline int ClockInput(int mode) { return InputCount(mode) - 1; }

// The defaults (mode 1, CS 0, SDA 2, SCK 1, 8-bit words, MSB first, whole buffer).
void WriteDefaults(_PLUGINCFG *cfg);
// Converts a block of the older 3-wire layout; false when it was current or unset.
bool UpgradeSpiSettings(_PLUGINCFG *cfg);

// "Clock,Status(8 bits data),D0,...,ASCII(D0-D15),Information".
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The report column widths after the clock, ended by 0 (32 entries).
// The widths of a report of `columns` data columns of `bits`-bit words: status, the data
// columns, ASCII and information; none for a column count outside 1..16.
std::vector<int32_t> ReportColumnWidths(int columns, int bits);

} // namespace Spi
