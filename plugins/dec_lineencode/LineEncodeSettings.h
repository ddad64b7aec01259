#pragma once
// Where the line encoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set by the defaults
//   156 display flags: 0x8000, the records drawn as a waveform
//   408: capture channel of the data bits
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0: the capture's ends, k: cursor word k)
//   word 1 (1692): bits 0-7 the line code (0..13; above 13 nothing is encoded), bit 8 the entered
//                  data rate rather than the measured unit, bits 16-23 the channel number the
//                  dialog read back from its channel label (kept, not read by the encoder)
//   word 2 (1696): the entered data rate in bits per second (signed)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LineEncode {

constexpr int kRangeWord = 0, kOptionWord = 1, kRateWord = 2;
constexpr uint32_t kCodeMask = 0xFF, kManualRate = 0x100;

enum Code {
    kNrziOne, kNrziZero, kManchesterThomas, kManchesterIeee, kDifferentialManchester, kAmi, kAmiB8zs, kAmiHdb3,
    kPseudoternary, kMlt3, kCmi, kBiphaseMark, kMiller, kModifiedMiller, kCodeCount
};

extern const char *const kCodeNames[kCodeCount];

inline uint32_t CodeOf(const _PLUGINCFG *cfg) { return cfg->dwSettings[kOptionWord] & kCodeMask; }
inline bool ThreeLevel(uint32_t code) { return code >= kAmi && code <= kMlt3; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace LineEncode
