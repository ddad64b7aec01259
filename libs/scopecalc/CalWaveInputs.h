// What the math and FFT workers share in reading an acquisition: the gate a pass needs, the
// samples on screen, a channel's volts, and the 400 sin(x)/x points of the screen.
#pragma once

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"

#include <cstdint>
#include <vector>

namespace calwave {

constexpr int64_t kSinxBit = 0x1000;   // first channel's settings word: sin(x)/x display on
constexpr int kScreenPoints = 400;     // interpolation buffer positions 200 .. 599
constexpr int64_t kScreenWindowMax = 100; // at most this many samples on screen take the screen path

// Valid and carrying its per-channel lists.
bool Usable(const WAVE_DATA &w);
// Either roll bit of the mode flags.
bool RollMode(const CtrlPanelParam &s);
// Samples the screen spans: 10 x time per division over the whole-picosecond sample period.
// A rate without such a period counts as a full screen (the whole-record path).
int64_t ScreenSamples(const CtrlPanelParam &s, const WAVE_DATA &w);
// The screen-window path is taken for sin(x)/x display with at most 100 samples on screen.
bool ScreenWindowPath(const CtrlPanelParam &s, const WAVE_DATA &w);
// A channel that exists in the acquisition's calibration list.
bool KnownChannel(const WAVE_DATA &w, int channel);
WaveScaleRecord ScaleOf(const WAVE_DATA &w, int channel);
inline double Volts(const WaveScaleRecord &c, double raw)
{
    return c.probeFactor * ((raw - c.zeroCode) * c.voltsPerCode + c.offset);
}
// Interpolates the screen of `wave` and gives its 400 points as raw codes (buffer value / 1000)
// and the points per source sample.
void ScreenWindow(WaveBase &wave, const CtrlPanelParam &s, std::vector<double> &raw, int *pointsPerSample);

} // namespace calwave
