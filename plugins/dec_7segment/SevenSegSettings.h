#pragma once
// Where the seven-segment decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written, bit 1 the point (DP) is decoded
//   160: inputs in use, 7 or 8 with the point
//   408 on: channel map words 0-6 segments A-G, word 7 the point
//   word 0 (1688): bits 0-3 1 = common anode (lit low), any other value common cathode
//   word 1 (1692): bits 0-3 range start (0: sample 0), bits 4-7 range end (0: the capture end)
//   word 2 (1696): bits 0-3 colour index of labels and report cells

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SevenSeg {

constexpr int kTypeWord = 0, kRangeWord = 1, kColourWord = 2;
constexpr uint16_t kPointFlag = 0x2;
constexpr int kSegments = 7, kPointInput = 7;

inline bool PointDecoded(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kPointFlag) != 0; }
inline bool CommonAnode(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kTypeWord] & 0xF) == 1; }
inline int ColourIndex(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[kColourWord] & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace SevenSeg
