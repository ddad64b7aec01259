#pragma once
// Where the quadrature encoder decoder keeps its settings in the host's _PLUGINCFG.
//   404 (written as 16 bits): bit 0 settings stored, 1 index mode (the index channel is used),
//       2 the index pulse is active low (0 degrees at its rising edge), 3 draw the speed and angle
//       plot (with display flag 0x8000 beside it)
//   160: 3 inputs in index mode, else 2; 408..416: A ("QEA"), B ("QEB"), index ("INDX")
//   word 0: bits 0-3 decode start, 4-7 decode end (choice 0: one sample before the capture end)
//   word 1: colour of the angle in bits 0-3, of the speed in bits 4-7; word 2: pulses per rotation
// Speeds and angles: a period of n samples is 60 / (n x P x 4 / rate) revolutions per minute, a
// count of n is 360 / (P x 4) x n degrees (P pulses per rotation, four counts a pulse).

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qei {

enum Option : uint16_t { kWritten = 1 << 0, kIndexMode = 1 << 1, kActiveLow = 1 << 2, kDrawCurve = 1 << 3 };
enum Input : int { kA = 0, kB = 1, kIndex = 2 };
constexpr uint16_t kDefaultOptions = kWritten | kIndexMode;
constexpr uint32_t kDefaultColours = 0x76543210; // nibble k = k: angle 0, speed 1
constexpr uint32_t kDefaultPulses = 400;

// Record codes (read as signed).
constexpr int32_t kLeading = -1;
constexpr int32_t kIndexPulse = 0;
constexpr uint32_t kCount = 0x80000000u; // + counts since the index pulse ended
constexpr uint32_t kMaxPeriod = 0x7FFFFFFFu;

inline bool IndexMode(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kIndexMode; }
inline uint32_t Pulses(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int AngleColour(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[1] & 0xF); }
inline int SpeedColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[1] >> 4) & 0xF); }
// A count record (not the leading record).
inline bool IsCount(uint32_t code) { return (code & kCount) && code != uint32_t(kLeading) && code != 0xFFFFFFFEu; }

// The speed of a period of `samples` (64-bit product with the pulses): false without pulses per
// rotation, a sample rate or a positive period.
bool SpeedOf(int64_t samples, uint32_t pulses, uint64_t rate, int64_t *rpm);
// The angle of a count: false without pulses per rotation.
bool AngleOf(uint32_t count, uint32_t pulses, double *degrees);
// The speed's decimal digits into out (room for 24), their count; 0 when there is no speed.
int SpeedDigits(int64_t samples, uint32_t pulses, uint64_t rate, char *out);
// "%d" of the speed, "%.3f" of the angle; empty when there is none.
std::string SpeedText(int64_t samples, const _PLUGINCFG *cfg);
std::string AngleText(uint32_t count, const _PLUGINCFG *cfg);

SampleRange Range(const _PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
const int32_t *ColumnWidthTable();

} // namespace Qei
