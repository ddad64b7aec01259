#pragma once
// Where the ISELED decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: 0x2001 once the dialog stored the settings (bit 0: watch the channel at 408)
//   408: capture channel of the data line (the level is always read there)
//   word 0 (1688): bits 0-7 the channel again (the dialog's list), 8-11 range start choice,
//                  12-15 range end choice, 28-31 marker (1 when the dialog wrote the words)
//   word 1 (1692): palette indexes, a nibble each: 28-31 Downstream, 24-27 Upstream,
//                  20-23 Freq. sync, 16-19 Instruction, 12-15 Address, 8-11 Data, 4-7 CRC, 0-3 EOC
//   word 2 (1696): 0x40000000 once stored, read by nobody

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DigitalLed {

constexpr uint32_t kMarker = 0x10000000;
constexpr uint32_t kWord2 = 0x40000000;
constexpr uint32_t kDefaultColours = 0x23701547;

// The colours in the dialog's order; the nibble of colour k is bits 28 - 4k .. 31 - 4k.
enum Colour { kDownstream, kUpstream, kFreqSync, kInstruction, kAddress, kData, kCrc, kEoc, kColourCount };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Marked(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 28) == 1; }
inline int ColourShift(int which) { return 28 - 4 * which; }
inline int ColourIndex(const _PLUGINCFG *cfg, int which) { return int((Word(cfg, 1) >> ColourShift(which)) & 0xF); }
// The channel the cursor watches: the channel map's once the dialog stored it, else word 0's.
inline int32_t WatchedChannel(const _PLUGINCFG *cfg)
{
    return (cfg->wDecoderFlags & 1) ? cfg->iChannelMap[0] : int32_t(Word(cfg, 0) & 0xFF);
}

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; an end not above the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace DigitalLed
