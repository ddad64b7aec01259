#pragma once
// Where the Mini/Micro LED decoder keeps its settings in the host's _PLUGINCFG.
//   408, 412, 416 (channel map 0-2): DCLK, LE and Data
//   word 0 (1688): bits 0-3 range start choice, 4-7 range end choice, 8-15 GCLK multiplier index
//                  (x1, x2, x4, x8), 16 DDR, 17 data edge (1 falling), 18 command mode, 19 MSB
//                  first, 20-24 word size - 8, 28-31 settings mark (1)
//   word 1 (1692): bits 0-7 driver family (0 User Defined, 1 ICND, 2 MBI), 8-11 chip, 12-19 LED
//                  array, palette indexes 20-23 CMD, 24-27 Data line 2, 28-31 Data line 1
//   word 2 (1696): bits 0-3 delay unit (ns, us, ms, s), 4-17 delay magnitude, 19 negative delay,
//                  20-27 DCLK edges skipped after a command, 28 skip data bits after a command

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace MiniLed {

constexpr uint32_t kDefaultWord0 = 0x10000000, kDefaultWord1 = 0x25000000, kDefaultWord2 = 0x10000000;
enum Family : uint32_t { kUserDefined = 0, kIcnd = 1, kMbi = 2 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool CommandMode(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 18) & 1; }
inline bool MsbFirst(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 19) & 1; }
inline int WordSize(const _PLUGINCFG *cfg) { return 8 + int(std::min<uint32_t>((Word(cfg, 0) >> 20) & 0x1F, 8)); }
inline uint32_t FamilyOf(const _PLUGINCFG *cfg) { return Word(cfg, 1) & 0xFF; }
inline int CmdColour(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 20) & 0xF); }
inline int Line2Colour(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 24) & 0xF); }
inline int Line1Colour(const _PLUGINCFG *cfg) { return int((Word(cfg, 1) >> 28) & 0xF); }

// The command name of a count in a family's table; "Reserved" where the table has no row.
const char *IcndName(uint32_t count);
const char *MbiName(uint32_t count);
// The bits a data word is shown with: its size rounded up to whole hexadecimal digits.
int ShownWidth(int wordSize);
// A data word as shown: as assembled with MSB first, else its low byte reversed.
uint32_t ShownWord(const _PLUGINCFG *cfg, uint32_t word);

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; a start not below the end swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace MiniLed
