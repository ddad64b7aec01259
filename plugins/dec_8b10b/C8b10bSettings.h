#pragma once
// Where the 8b/10b decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   160: inputs in use, always 1
//   408: capture channel of the serial data
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0: the capture's ends, k: cursor word k),
//                  bit 8 "LSB" (the first bit received is bit 0 of the symbol), bit 9 "Invert"
//                  (kept, not read by the decoder), bit 10 automatic bit rate
//   word 1 (1692): bits 24-27 colour index of data symbols, bits 28-31 of control symbols
//   word 2 (1696): bits 1-12 the control symbols the decoder hunts for, in table order
//   word 3 (1700): the entered bit rate in bits per second (10,000 .. 800,000,000)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace C8b10b {

constexpr int kOptionWord = 0, kColourWord = 1, kSyncWord = 2, kRateWord = 3;
constexpr uint32_t kLsb = 0x100, kInvert = 0x200, kAutoRate = 0x400;
constexpr uint32_t kDefaultOptions = kAutoRate, kDefaultColours = 0x24000000u, kDefaultSync = 8191;
constexpr uint32_t kDefaultRate = 400000000, kMinRate = 10000, kMaxRate = 800000000;

inline int DataColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kColourWord] >> 24) & 0xF); }
inline int ControlColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kColourWord] >> 28) & 0xF); }
// Whether control symbol k (0..11) is one the decoder hunts for.
inline bool SyncEnabled(const _PLUGINCFG *cfg, int k) { return (cfg->dwSettings[kSyncWord] >> (k + 1)) & 1; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace C8b10b
