#pragma once
// Where the SPI decoder keeps its settings in the host's _PLUGINCFG, the defaults and the
// upgrade of the older 3-wire layout.
//   404 option word: 0 current layout, 1 CS active low, 2 data (SDA/SDI) on the falling edge,
//       3 SDO on the falling edge, 4-5 mode, 6 MSB first, 7 external clock, 8 chip select used,
//       9 write/latency/read cycle, 10-11 lines in labels (0 SDI, 1 SDO, 2 both),
//       12-13 data valid 0..3 samples after the clock edge
//   408.. channels of the mode's inputs
//   word 0 (1688): 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E),
//       8-11 data colour, 12-15 SDO/read colour, 16-29 guard time, 30-31 its unit (ns us ms s)
//   word 1 (1692): 0-4 and 7 word size - 4, 5 idle rows, 6 16 columns (older layout), 8 reduced
//       report, 9 bits 10-13 hold the column count - 1, 16-31 latency in bits
//   word 2 (1696): 16-31 write length, 0-15 read length (bits)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Spi {

enum Option : uint16_t {
    kOptCurrent = 0x1,
    kOptCsActiveLow = 0x2,
    kOptDataFalling = 0x4,
    kOptSdoFalling = 0x8,
    kOptMsbFirst = 0x40,
    kOptExternalClock = 0x80,
    kOptChipSelect = 0x100,
    kOptCycle = 0x200,
};

enum Mode { kMode4Wire = 0, kMode3WireCs = 1, kMode3Wire = 2, kMode2Wire = 3 };

constexpr uint16_t kDefaultOptions = 0x0953;
constexpr uint32_t kDefaultWord0 = 0x5300;
constexpr uint32_t kDefaultWord1 = 0x20064;
constexpr uint32_t kDefaultWord2 = 0x80008;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint16_t Options(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }
inline int ModeOf(const _PLUGINCFG *cfg) { return (Options(cfg) >> 4) & 3; }
inline bool TwoLines(int mode) { return mode == kMode4Wire || mode == kMode3Wire; }
inline bool HasChipSelect(int mode) { return mode == kMode4Wire || mode == kMode3WireCs; }
inline int ShownLines(const _PLUGINCFG *cfg) { return (Options(cfg) >> 10) & 3; }
inline int DataValidDelay(const _PLUGINCFG *cfg) { return (Options(cfg) >> 12) & 3; }
inline bool Cycle(const _PLUGINCFG *cfg) { return Options(cfg) & kOptCycle; }
inline int DataColour(const _PLUGINCFG *cfg) { return int((Word(cfg, 0) >> 8) & 0xF); }
inline int ReadColour(const _PLUGINCFG *cfg) { return int((Word(cfg, 0) >> 12) & 0xF); }
inline bool IdleRows(const _PLUGINCFG *cfg) { return Word(cfg, 1) & 0x20; }
inline bool Reduced(const _PLUGINCFG *cfg) { return Word(cfg, 1) & 0x100; }
inline int Latency(const _PLUGINCFG *cfg) { return int(Word(cfg, 1) >> 16); }
inline int WriteLength(const _PLUGINCFG *cfg) { return int(Word(cfg, 2) >> 16); }
inline int ReadLength(const _PLUGINCFG *cfg) { return int(Word(cfg, 2) & 0xFFFF); }

// Bits of a word from word 1, ignoring the cycle (4..67; the dialog offers 4 to 40).
inline int StoredWordSize(uint32_t word1) { return int(((word1 >> 2) & 0x20) | (word1 & 0x1F)) + 4; }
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
