#pragma once
// Where the PWM decoder keeps its settings in the host's _PLUGINCFG.
//   404 InputFlags: 1 once the dialog has written the settings, 0 after the defaults
//   408.. ChannelMap[0..5]: the PWM (or Pulse1) input, then Direction1, Pulse2, Direction2,
//         Pulse3, Direction3
//   1688 word 0: bits 0-3 range start, 4-7 range end, 8-11 cycles per revolution - 1, 12 show
//        0 %/100 %, 13-14 period unit (s, ms, us), 15 draw the curve row, 16 draw the source,
//        17-18 source alignment, 19/20/21 duty/frequency/RPM curve, 24-27 curve colour, 28-31
//        source colour
//   1692 word 1: colour indexes of the duty deciles 0-9 % .. 70-79 % (nibbles 0..7)
//   1696 word 2: bits 0-3/4-7 colours of 80-89 % and 90-100 %, 8 "Draw 0 Hz", 9 speed-curve
//        mode, 10 encoder conversion, 13 set by the defaults
//   1700 word 3: the speed-curve word (VoPWM.h), 1704 word 4: encoder lines, 1708 word 5: bit 31
//        periods begin at rising edges, bit 30 duty of the high time

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pwm {

constexpr int kInputs = 6;
constexpr uint32_t kDefaultWords[6] = {0xBE080000u, 0x1A23D5C4u, 0x2090u, 0x000C0B1Au, 255u, 0xC0000000u};

// Word 0.
constexpr uint32_t kShowFull = 1u << 12;
constexpr uint32_t kDrawCurve = 1u << 15;
constexpr uint32_t kSource = 1u << 16;
constexpr uint32_t kDutyCurve = 1u << 19;
constexpr uint32_t kFreqCurve = 1u << 20;
constexpr uint32_t kRpmCurve = 1u << 21;
// Word 2.
constexpr uint32_t kDrawZeroHz = 1u << 8;
constexpr uint32_t kSpeedMode = 1u << 9;
constexpr uint32_t kEncoder = 1u << 10;
// Word 5.
constexpr uint32_t kStartHigh = 1u << 31;
constexpr uint32_t kDutyHigh = 1u << 30;
// Speed-curve word (word 3).
constexpr uint32_t kCurveOn[3] = {1u << 4, 1u << 12, 1u << 20};
constexpr uint32_t kCurvePolarity[3] = {1u << 5, 1u << 13, 1u << 21};
constexpr uint32_t kComposedOn = 1u << 24;
constexpr uint32_t kZeroLine = 1u << 25;

inline uint32_t Word(const _PLUGINCFG *cfg, int k) { return cfg->dwSettings[k]; }
inline uint32_t &Word(_PLUGINCFG *cfg, int k) { return cfg->dwSettings[k]; }
inline int CurveColour(uint32_t speedWord, int curve) { return int((speedWord >> (8 * curve)) & 0xF); }
inline int CyclesPerRevolution(const _PLUGINCFG *cfg) { return int((Word(cfg, 0) >> 8) & 0xF) + 1; }
inline bool SpeedMode(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kSpeedMode; }
// Colour index c[k] of duty decile k (k = 9: 90 % to 100 %).
int DecileColour(const _PLUGINCFG *cfg, int k);

// The input names of the PWM mode ("PWM" only) and the speed-curve mode.
const char *InputName(const _PLUGINCFG *cfg, int index);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Pwm
