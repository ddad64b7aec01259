#pragma once
// Where the I2C conversion-table decoder keeps its settings in the host's _PLUGINCFG.
//   408 / 412: SCL ("CLK") / SDA ("DATA") channel
//   word 0 (1688): bits 24-31 settings mark (1), bits 20-23 range start, bits 16-19 range end
//                  (0 the capture's start / end, k = 1..6 the trigger cursor and cursors A to E)
//   word 1 (1692): eight 4-bit colour indexes from bit 28 down: Address, Data Write, Data Read,
//                  Start, Re-Start, Stop, ACK, NACK
//   word 2 (1696): bit 31 conversion table in use, bits 20-27 its line in the table list,
//                  bit 0 glitch suppression, bits 28-31 suppression width - 1 (samples)
//   words 3-5 (1700-1708): clock-stretch threshold: whole microseconds, fraction, its exponent
//   404: the dialog writes 0x2080; bit 3 clock-stretch mode

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2cCvt {

constexpr uint32_t kMark = 0x1000000;
constexpr uint32_t kDefaultWord1 = 0x546C8ABE;
constexpr uint32_t kTableOn = 0x80000000u;
constexpr uint16_t kFlagClockStretch = 0x08;

// The colour fields, by their shift in word 1.
enum Colour { kAddress = 28, kDataWrite = 24, kDataRead = 20, kStart = 16, kRestart = 12, kStop = 8, kAck = 4,
              kNack = 0 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 1) >> which) & 0xF); }
inline bool Marked(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 24) == 1; }
inline uint32_t StartChoice(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 20) & 0xF; }
inline uint32_t EndChoice(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 16) & 0xF; }
inline bool TableOn(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kTableOn; }
inline int TableIndex(const _PLUGINCFG *cfg) { return int((Word(cfg, 2) >> 20) & 0xFF); }
inline bool ClockStretch(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagClockStretch; }
// Glitch width in samples, 0 when suppression is off.
inline int64_t GlitchWidth(const _PLUGINCFG *cfg)
{
    const uint32_t w2 = Word(cfg, 2);
    return (w2 & 1) ? int64_t(w2 >> 28) + 1 : 0;
}

// The channels, range, colours and table words of the defaults (no dialog result).
void WriteDefaultWords(_PLUGINCFG *cfg);
// DefaultSettings: the words above, the input count and the dialog result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// The clock-stretch threshold in samples.
double StretchThreshold(const _PLUGINCFG *cfg);
// The report's columns after "Clock".
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace I2cCvt
