#pragma once
// Where the closed-caption decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   408: capture channel of the sliced caption line
//   word 0 (1688): bits 0-3 range start (0: sample 1), bits 4-7 range end (0: the capture end)
//   words 1 and 2 (1692, 1696): one 64-bit colour word of sixteen palette nibbles: 0 run-in,
//       1 start, 2 data, 3 parity passed, 5 parity failed; the others are kept as they are

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Cc {

constexpr int kRangeWord = 0, kColourLow = 1, kColourHigh = 2;
constexpr uint32_t kDefaultColourLow = 0x00E43210, kDefaultColourHigh = 0x1C103111;
enum Colour { kColourRunIn = 0, kColourStart = 1, kColourData = 2, kColourParity = 3, kColourParityFailed = 5 };

inline uint64_t ColourWord(const _PLUGINCFG *cfg)
{
    return uint64_t(cfg->dwSettings[kColourLow]) | uint64_t(cfg->dwSettings[kColourHigh]) << 32;
}
inline int ColourIndex(const _PLUGINCFG *cfg, int nibble) { return int((ColourWord(cfg) >> (4 * nibble)) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);


} // namespace Cc
