#pragma once
// Where the bus text decoder keeps its settings in the host's _PLUGINCFG.
//   word 0 (1688): bits 0-3 group (0-15: the file's groups 1-16), bits 16-19 range start, bits
//                  20-23 range end (0 the capture's start / end, k = 1..6 the trigger cursor and
//                  cursors A to E), bits 27-31 settings mark 00001
//   word 1 (1692): colour slots 0-7, slot k's palette index at bits 4k
//   word 2 (1696): colour slots 8-15 likewise
//   160 / 408: the chosen group's channel count and channels, written by each decode
//   404: the dialog ORs in 1

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace BusText {

constexpr uint32_t kMark = 0x08000000u;
constexpr uint32_t kDefaultWord1 = 0x65432107u;
constexpr uint32_t kDefaultWord2 = 0xFEDCBA98u;

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int Group(const _PLUGINCFG *cfg) { return int(Word(cfg, 0) & 0xF); }
inline uint32_t StartChoice(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 16) & 0xF; }
inline uint32_t EndChoice(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 20) & 0xF; }
inline bool Marked(const _PLUGINCFG *cfg) { return (Word(cfg, 0) & 0xF8000000u) == kMark; }
// The palette index colour slot `slot` holds (a slot outside 0..15 is slot 0).
inline int SlotColour(const _PLUGINCFG *cfg, int32_t slot)
{
    const uint32_t s = slot >= 0 && slot <= 15 ? uint32_t(slot) : 0u;
    return int((Word(cfg, 1 + int(s / 8)) >> (4 * (s % 8))) & 0xF);
}

void WriteDefaultWords(_PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace BusText
