#pragma once
// Where the I2C decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   404 flags: 0x01 stored by the dialog, 0x02 Show NACK, 0x08 clock stretching, 0x10 unwrap ASCII
//   408 / 412: SCL / SDA channel
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E),
//                  bit 8 copy of Show NACK, bit 30 8-bit addressing, bit 31 7-bit addressing
//   word 1 (1692): colour indexes: 0-3 address, 4-7 data write, 8-11 data read, 16-19 start,
//                  20-23 re-start, 24-27 stop
//   word 2 (1696): bit 0 ignore glitch, bits 8-11 report width (0: 8 data columns, 1: 16),
//                  bits 28-31 glitch setting g (glitch width g + 2 samples)
//   words 3-5 (1700-1708): timeout integer part (us), fraction, e (timeout = int + fraction / 10^e)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2c {

constexpr uint16_t kFlagStored = 0x01;
constexpr uint16_t kFlagShowNack = 0x02;
constexpr uint16_t kFlagClockStretch = 0x08;
constexpr uint16_t kFlagUnwrapAscii = 0x10;

constexpr uint32_t kWord0EightBit = 0x40000000;
constexpr uint32_t kWord0SevenBit = 0x80000000;
constexpr uint32_t kWord0ShowNack = 0x100;

constexpr uint32_t kDefaultWord0 = 0x80000000;
constexpr uint32_t kDefaultWord1 = 0x0B8C0645;
constexpr uint32_t kDefaultWord2 = 1;

enum Colour { kColourAddress = 0, kColourDataWrite = 4, kColourDataRead = 8, kColourStart = 16,
              kColourRestart = 20, kColourStop = 24 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 1) >> which) & 0xF); }
inline bool EightBit(const _PLUGINCFG *cfg) { return Word(cfg, 0) & kWord0EightBit; }
inline bool WideReport(const _PLUGINCFG *cfg) { return (Word(cfg, 2) >> 8) & 0xF; }
inline bool ClockStretch(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagClockStretch; }
// Glitch width in samples, 0 when glitches are not ignored.
inline int GlitchWidth(const _PLUGINCFG *cfg)
{
    const uint32_t w2 = Word(cfg, 2);
    return (w2 & 1) ? int(w2 >> 28) + 2 : 0;
}

// The defaults: SCL 0, SDA 1, 7-bit addressing, whole buffer, glitch width 2, 8 data columns.
void WriteDefaults(_PLUGINCFG *cfg);
// Clock-stretch timeout in samples.
double TimeoutSamples(const _PLUGINCFG *cfg);
// "12.50 us"-style text of a duration of d samples.
std::string DurationText(uint64_t samples, uint64_t rate);
// Report column titles after "Clock" for the current settings.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace I2c
