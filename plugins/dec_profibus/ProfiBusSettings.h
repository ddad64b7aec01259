#pragma once
// Where the PROFIBUS decoder keeps its settings in the host's _PLUGINCFG.
//   404: bit 0 automatic bit rate and polarity ("Auto Detect"), bit 1 "Show scale in the
//       waveform" (kept for the host), bit 15 set once the dialog's OK stored the settings
//   408: capture channel of the line
//   word 0 (1688): bits 0-3 range start choice, 4-7 range end choice, then the colour indexes
//       START (8-11), STOP (12-15), PARITY (16-19), SD (20-23), LE (24-27), DA (28-31)
//   word 1 (1692): colour indexes SA (0-3), FC (4-7), DSAP (8-11), SSAP (12-15), DU (16-19),
//       FCS (20-23), ED (24-27); bit 28 MSB first (bits 28-29 are read); bits 30-31 the
//       polarity without automatic bit rate: 0 "Start bit Low", 1 "Start bit High"
//   word 2 (1696): bit rate in bits per second without automatic bit rate
// START, STOP, PARITY, DSAP and SSAP are kept by the dialog and read by nothing else.

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace ProfiBus {

constexpr uint32_t kDefaultWord0 = 0x54321000;
constexpr uint32_t kDefaultWord1 = 0x0CBA9876;
constexpr uint32_t kDefaultBaud = 9600;
constexpr uint16_t kAutoDetect = 0x1;
constexpr uint16_t kShowScale = 0x2;
constexpr uint16_t kStoredByOk = 0x8000;

// The colour fields in the dialog's order of pickers: word and shift.
enum Colour { kSd, kLe, kDa, kSa, kFc, kDsap, kSsap, kDu, kFcs, kEd, kStart, kStop, kParity };
int ColourIndex(const _PLUGINCFG *cfg, Colour colour);
struct ColourField {
    int word;
    int shift;
};
ColourField FieldOf(Colour colour);

inline bool MsbFirst(const _PLUGINCFG *cfg) { return ((cfg->dwSettings[1] >> 28) & 3) != 0; }
inline int StoredPolarity(const _PLUGINCFG *cfg) { return ((cfg->dwSettings[1] >> 30) & 3) != 0 ? 1 : 0; }
inline bool AutoDetect(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kAutoDetect) != 0; }

// DefaultSettings: channel 0, the default words, automatic bit rate (the option word's other
// bits kept), result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// Choice 0 is sample 0 and one sample before the capture end; an end below the start swaps.
SampleRange Range(const _PLUGINCFG *cfg);

} // namespace ProfiBus
