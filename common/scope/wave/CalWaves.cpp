/*
 * Serves computed channels: CalWaveSamples sets up the sample reading, MathWave adds the
 * acquisition's time axis and FFTWave a frequency axis. FFTWave derives its point spacing on each
 * call from half the sample rate and the point count, in whole hertz for the time conversions and
 * in millihertz for the pixel ones. A spacing of 0 makes its conversions return 0.
 */
#include "common/scope/wave/CalWaves.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/AnalogWaves.h"

#include <algorithm>
#include <cmath>

using jx::scope::TruncToI64;

CalWaveSamples::CalWaveSamples(const WAVE_DATA *wave, int channel) : WaveBase(wave, channel)
{
    if (wave->channelsPerDevice <= 0 || channel < 0)
        return;
    m_device = channel / wave->channelsPerDevice;
    if (m_device >= kWaveDevices)
        return;
    const int code = channel < wave->analogCodes.size() ? wave->analogCodes[channel] : 0;
    const AnalogSampleLayout layout = code >= 50 && code <= 67
        ? AnalogLayoutOf(code, LowerEnabledChannels(*wave, channel), channel % wave->channelsPerDevice)
        : AnalogSampleLayout{};
    m_samples = PackedChannel(*wave, m_device, layout);
    m_deviceOffset = uint32_t(uint64_t(wave->deviceOffset[m_device]));
    m_length = BoundedLength(wave->recordLength, m_samples.Held());
}

// The base constructor has already set m_device when m_timebase reads it; it stays 0 if the
// channel was rejected before the division.
MathWave::MathWave(const WAVE_DATA *wave, int channel)
    : CalWaveSamples(wave, channel), m_timebase(*wave, m_device)
{
}

double MathWave::TimeToIndex(int64_t time) const
{
    return m_timebase.Valid() ? ClampIndex(m_timebase.TimeToIndex(time), m_length) : 0.0;
}

double MathWave::PixelToIndex(const CtrlPanelParam &param, int x, int, int width) const
{
    if (!m_timebase.Valid() || width <= 0)
        return 0.0;
    return ClampIndex(m_timebase.PixelToIndex(param, x, width), m_length);
}

double MathWave::IndexToPixel(const CtrlPanelParam &param, double index, int, int width) const
{
    return m_timebase.IndexToPixel(param, index, width);
}

int64_t FFTWave::hertzPerPoint() const
{
    const int n = GetCount(m_current, true);
    // At 1 GS/s and 1000 points this is 500000 Hz. The division drops fractions, so more points
    // than half the rate gives 0.
    return n > 0 ? (m_wave->analogSampleRate / 2) / n : 0;
}

int64_t FFTWave::milliHertzPerPoint(int item) const
{
    const int n = GetCount(item, true);
    // Millihertz keep what whole hertz would lose: rate 1000 with 300 points gives 1666 here, but
    // 1 in hertzPerPoint.
    return n > 0 ? TruncToI64(double(m_wave->analogSampleRate) * 1000 * 0.5 / n) : 0;
}

double FFTWave::TimeToIndex(int64_t frequency) const
{
    const int64_t bw = hertzPerPoint();
    if (bw <= 0)
        return 0.0;
    const int n = GetCount(m_current, true);
    return double(std::clamp<int64_t>(frequency / bw, 0, n));
}

double FFTWave::IndexToTime(int64_t index) const
{
    return double(index) * double(hertzPerPoint());
}

double FFTWave::PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const
{
    const int64_t bw = milliHertzPerPoint(item);
    if (bw <= 0 || width <= 0 || item < 0 || item >= param.listFftItem.size())
        return 0.0;
    const CtrlPanelSubItem &fft = param.listFftItem[item];
    // Both ends snap to whole points: with 1666 per point a start of 5000 becomes 4998, which is
    // point 3.
    const int64_t start = bw * (fft.i64StartFreq / bw);
    const int64_t stop = bw * (fft.i64EndFreq / bw);
    int64_t frequency;
    if (width == 1)
        frequency = x != 0 ? start + bw : start;
    else
        frequency = TruncToI64(double(x) / width * double(stop - start) + double(start));
    frequency = std::min(frequency, stop);
    return ClampIndex(double(frequency / bw), m_length);
}

double FFTWave::IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const
{
    const int64_t bw = milliHertzPerPoint(item);
    if (bw <= 0 || item < 0 || item >= param.listFftItem.size())
        return 0.0;
    const CtrlPanelSubItem &fft = param.listFftItem[item];
    const int64_t first = fft.i64StartFreq / bw;
    int64_t last = fft.i64EndFreq / bw;
    if (last == 0)
        last = 1;
    if (last == first) // a span inside one point
        return 0.0;
    // Whole pixels per point: 1000 pixels over 300 points give 3, so the tenth point after the
    // first lands on x 30.
    const int64_t pixelsPerPoint = width / (last - first);
    return std::trunc((index - double(first)) * double(pixelsPerPoint));
}
