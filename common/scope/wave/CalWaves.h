// Views of a computed channel: a math channel on the acquisition's time axis, an FFT on a
// frequency axis set by an FFT item of the settings. Their points are the appended results.
#pragma once

#include "common/scope/wave/AnalogTimebase.h"
#include "common/scope/wave/PackedChannel.h"
#include "common/scope/wave/WaveBase.h"

// The source samples under the channel's own code: codes 50 to 67 as the normal analog view
// lays them out, every other the 4-byte, 4-sample layout.
class CalWaveSamples : public WaveBase
{
public:
    CalWaveSamples(const WAVE_DATA *wave, int channel);

    int GetSample(int index) const override { return m_samples.Read(uint32_t(index) + m_deviceOffset); }
    int GetLength() const override { return m_length; }
    int GetRawSample(int index) const override { return m_samples.Read(uint32_t(index)); }

protected:
    int m_device = 0;
    uint32_t m_deviceOffset = 0;
    int m_length = 0;
    PackedChannel m_samples;
};

class MathWave : public CalWaveSamples
{
public:
    MathWave(const WAVE_DATA *wave, int channel);

    double TimeToIndex(int64_t time) const override;
    double IndexToTime(int64_t index) const override { return m_timebase.IndexToTime(index); }
    double PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const override;

private:
    AnalogTimebase m_timebase;
};

// "Time" is a frequency in hertz here; `item` selects the FFT item and the result.
class FFTWave : public CalWaveSamples
{
public:
    using CalWaveSamples::CalWaveSamples;

    double TimeToIndex(int64_t frequency) const override;
    double IndexToTime(int64_t index) const override;
    double PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const override;
    double IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const override;

private:
    int64_t hertzPerPoint() const;
    int64_t milliHertzPerPoint(int item) const;
};
