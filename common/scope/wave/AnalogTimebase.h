// The time axis of an analog channel in a normal acquisition: sample period, the index of time
// 0 and the trigger's fine offset, with the conversions between index, time and screen x.
#pragma once

#include <cstdint>

class CtrlPanelParam;
struct WAVE_DATA;

class AnalogTimebase
{
public:
    AnalogTimebase(const WAVE_DATA &wave, int device);

    // False when the rate gives no sample period: every conversion is then 0.0.
    bool Valid() const { return m_period > 0; }
    // Unclamped results; the views clamp them against their own lengths.
    double TimeToIndex(int64_t time) const;
    double IndexToTime(int64_t index) const;
    double PixelToIndex(const CtrlPanelParam &param, int x, int width) const;
    double IndexToPixel(const CtrlPanelParam &param, double index, int width) const;

private:
    int64_t screenStart(const CtrlPanelParam &param) const;

    int64_t m_period = 0;        // ps, trunc(1e12 / rate)
    int64_t m_origin = 0;        // index of time 0
    int64_t m_halfRecord = 0;
    int64_t m_horzInSamples = 0;
    int64_t m_fineOffset = 0;    // added to times of device 0
    int64_t m_pixelCorrection = 0;
};
