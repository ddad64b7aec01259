#pragma once
// Where the line decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set by the defaults
//   156 display flags: bit 0x8000 set while the records are drawn as a waveform (bit mode)
//   408: capture channel of the line
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0: the capture's ends, k: cursor word k)
//   word 1 (1692): bits 0-3 the line code (0..8; 9..15 decode nothing), bit 5 "Show Unknown"
//                  (kept, not read by the decoder), bit 6 "Show Bus" (bytes and a report),
//                  bit 7 the entered data rate rather than the measured unit
//   word 2 (1696): the entered data rate in bits per second (signed)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LineDecode {

constexpr int kRangeWord = 0, kOptionWord = 1, kRateWord = 2;
constexpr uint32_t kCodeMask = 0xF, kShowUnknown = 0x20, kShowBus = 0x40, kManualRate = 0x80;

enum Code {
    kNrziOne, kNrziZero, kManchesterThomas, kManchesterIeee, kDifferentialManchester, kBiphaseMark, kMiller,
    kModifiedMiller, kNrzSpace, kCodeCount
};

// The code names as the dialog lists them, in code order.
extern const char *const kCodeNames[kCodeCount];

inline uint32_t CodeOf(const _PLUGINCFG *cfg) { return cfg->dwSettings[kOptionWord] & kCodeMask; }
inline bool BusMode(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kOptionWord] & kShowBus) != 0; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace LineDecode
