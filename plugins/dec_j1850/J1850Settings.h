#pragma once
// Where the J1850 decoder keeps its settings in the host's _PLUGINCFG.
//   404 (bit 0): the dialog or DefaultSettings wrote the words
//   408: capture channel of the J1850 line
//   word 0 (1688): eight colour indexes, 4 bits each from bit 0: SOF, Data, EOD, NB, IFR, EOF,
//       IFS, BRK
//   word 1 (1692): bits 0-3 range start ("From"), bits 4-7 range end ("To"), bit 8 LSB first,
//       bit 9 PWM (clear: VPW), bit 10 the waveform inverted
//   word 2 (1696): the manufacturer row (0 GM, 1 Chrysler), VPW only
//   words 3-11 (1700-1732): the timing values in nanoseconds, by method (TimingWord)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace J1850 {

constexpr uint32_t kDefaultColours = 0xF05943A6; // SOF 6, Data 10, EOD 3, NB 4, IFR 9, EOF 5, IFS 0, BRK 15
constexpr uint32_t kLsbFirst = 0x100, kPwm = 0x200, kInvert = 0x400;
constexpr int kColourWord = 0, kFlagsWord = 1, kManufacturerWord = 2, kFirstTimingWord = 3;
constexpr int kTimingWords = 9, kVpwTimingWords = 6, kPwmTimingWords = 9;

// The colour fields, in nibble order.
enum Colour : int { kSofColour, kDataColour, kEodColour, kNbColour, kIfrColour, kEofColour, kIfsColour, kBrkColour };

// The timing words' defaults in nanoseconds: VPW Short Pulse, Long Pulse, SOF/EOD, EOF, BRK, IFS;
// PWM Active Phase "1", Active Phase "0", Bit Time, SOF/EOD, EOF, IFS, Active SOF, Active BRK,
// BRK To IFS.
extern const int32_t kVpwDefaults[kVpwTimingWords];
extern const int32_t kPwmDefaults[kPwmTimingWords];

// The manufacturer table: the NB value that announces an in-frame response with a CRC byte.
struct Manufacturer {
    const char *strName;
    uint8_t bCrcNb;
};
constexpr int kManufacturers = 2;
extern const Manufacturer ManufacturerTable[kManufacturers];
// The row of a stored manufacturer word: a value that names no row reads as the first.
const Manufacturer &ManufacturerRow(int32_t row);

inline uint32_t Flags(const _PLUGINCFG *cfg) { return cfg->dwSettings[kFlagsWord]; }
inline bool Pwm(const _PLUGINCFG *cfg) { return (Flags(cfg) & kPwm) != 0; }
inline int ColourIndex(const _PLUGINCFG *cfg, int field) { return int((cfg->dwSettings[kColourWord] >> (4 * field)) & 0xF); }
inline int32_t ManufacturerIndex(const _PLUGINCFG *cfg) { return int32_t(cfg->dwSettings[kManufacturerWord]); }
inline int32_t TimingWord(const _PLUGINCFG *cfg, int k) { return int32_t(cfg->dwSettings[kFirstTimingWord + k]); }

void WriteDefaults(_PLUGINCFG *cfg);
// The range both passes walk: start choice 0 is sample 0, end choice 0 the capture's last
// sample, choices 1-6 the trigger and cursors A-E, choices 7-15 read as 0; exchanged when the
// start is not below the end.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace J1850
