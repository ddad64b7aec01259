/*
 * Decides how an acquisition is read and extracts its on-screen points. ScreenWindowPath compares
 * the count from ScreenSamples with the limit; a rate or time base that cannot be counted gives
 * the largest integer, which rules the screen path out. ScreenWindow then fills the wave's
 * interpolation buffer and must do so before reading points from it.
 */
#include "libs/scopecalc/CalWaveInputs.h"

#include <algorithm>
#include <limits>

namespace calwave {

bool Usable(const WAVE_DATA &w)
{
    return w.dataPresent && !w.buffers.isEmpty() && !w.bufferSizes.isEmpty() && !w.scaleRecords.isEmpty() &&
           !w.analogCodes.isEmpty();
}

bool RollMode(const CtrlPanelParam &s) { return (s.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream)) != 0; }

int64_t ScreenSamples(const CtrlPanelParam &s, const WAVE_DATA &w)
{
    if (w.analogSampleRate <= 0 || w.analogSampleRate > CtrlPanelParam::kPs)
        return std::numeric_limits<int64_t>::max();
    const int64_t period = int64_t(1e12 / double(w.analogSampleRate));
    if (period <= 0 || s.i64TimeDiv > std::numeric_limits<int64_t>::max() / 10)
        return std::numeric_limits<int64_t>::max();
    return 10 * s.i64TimeDiv / period;
}

bool ScreenWindowPath(const CtrlPanelParam &s, const WAVE_DATA &w)
{
    // The first channel's word decides for the whole acquisition, whichever channel is being read.
    return (s.i64ChannelWord[0] & kSinxBit) != 0 && ScreenSamples(s, w) <= kScreenWindowMax;
}

bool KnownChannel(const WAVE_DATA &w, int channel)
{
    return channel >= 0 && channel < w.scaleRecords.size() && channel < CtrlPanelParam::kChannels;
}

WaveScaleRecord ScaleOf(const WAVE_DATA &w, int channel)
{
    return channel >= 0 && channel < w.scaleRecords.size() ? w.scaleRecords[channel] : WaveScaleRecord();
}

void ScreenWindow(WaveBase &wave, const CtrlPanelParam &s, std::vector<double> &raw, int *pointsPerSample)
{
    const int64_t length = wave.GetLength();
    const int64_t left = int64_t(wave.PixelToIndex(s, 0, 0, 1));
    const int64_t right = int64_t(wave.PixelToIndex(s, 1, 0, 1));
    const int64_t first = left >= 1 ? left - 1 : 0;
    const int64_t last = right < length - 1 ? right + 1 : right;
    // With 1000 samples and edges at 100 and 200, first is 99, last 201, count 100 and start 0.
    const int64_t count = std::max<int64_t>(last - first - 2, 50);
    const int64_t start = std::max<int64_t>(first - count, 0);
    wave.Interpolate(wave, int(start), int(count));
    raw.resize(kScreenPoints);
    for (int k = 0; k < kScreenPoints; ++k)
        raw[size_t(k)] = wave.GetInterpolated(200 + k) / 1000.0;
    // Here 400 / 100 gives 4; counts above 400 would give 0, so the result is raised to 1.
    if (pointsPerSample)
        *pointsPerSample = int(std::max<int64_t>(400 / count, 1));
}

} // namespace calwave
