#pragma once
// Where the IrDA decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 channels used: 1          404 flag word: 1 once the block holds these settings
//   408 the channel of the IrDA signal
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E)
//   word 1 (1692): colour indexes: 0-3 start, 4-7 data, 8-11 stop, 12-15 address, 16-19 frame
//                  check; bit 20 invert the waveform
//   word 2 (1696): mode: bit 0 SIR, bit 1 HDLC (MIR), bit 2 4PPM (FIR); the first set bit decides
//   word 3 (1700): data rate in bit/s, 0 taken as 4,000,000

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Irda {

enum Mode { kModeNone = 0, kModeSir = 1, kModeHdlc = 2, kModeFir = 3 };
enum Colour { kColourStart = 0, kColourData = 4, kColourStop = 8, kColourAddress = 12, kColourCheck = 16 };

constexpr uint32_t kWord1Invert = 0x100000;
constexpr uint32_t kDefaultColours = 0x43210;
constexpr uint32_t kFirRate = 4000000;
constexpr uint32_t kSirMin = 2400, kSirMax = 115200;
constexpr uint32_t kHdlcMin = 576000, kHdlcMax = 1152000;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 1) >> which) & 0xF); }
inline bool Inverted(const _PLUGINCFG *cfg) { return Word(cfg, 1) & kWord1Invert; }
inline Mode ModeOf(const _PLUGINCFG *cfg)
{
    const uint32_t m = Word(cfg, 2);
    return (m & 1) ? kModeSir : (m & 2) ? kModeHdlc : (m & 4) ? kModeFir : kModeNone;
}
inline uint32_t Rate(const _PLUGINCFG *cfg) { return Word(cfg, 3) ? Word(cfg, 3) : kFirRate; }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Irda
