/*
 * Converts between picosecond times, sample indices and screen x for an analog record. The
 * constructor derives the sample period, the index of time 0 and two offsets, and the conversions
 * only read them afterwards. A rate that gives no period makes them return 0.0. Both pixel
 * conversions build on screenStart, so they share one left edge.
 */
#include "common/scope/wave/AnalogTimebase.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ScopeArithmetic.h"
#include "common/scope/wave/WaveRecords.h"

#include <cmath>

using jx::scope::SatAdd;
using jx::scope::SatMul;
using jx::scope::TruncToI64;

AnalogTimebase::AnalogTimebase(const WAVE_DATA &wave, int device)
{
    if (wave.analogSampleRate <= 0)
        return;
    // Whole picoseconds: 3 GS/s gives 333, and a rate above 1e12 gives 0, which leaves the
    // timebase invalid.
    m_period = 1000000000000LL / wave.analogSampleRate;
    if (m_period <= 0)
        return;
    m_halfRecord = wave.recordLength / 2;
    m_horzInSamples = wave.acqHorzPosition / m_period;
    m_origin = SatAdd(m_horzInSamples, m_halfRecord);
    if (device == 0) {
        m_fineOffset = wave.trigFineOffset;
        // The screen follows the interpolated crossing only when it lies after the trigger sample.
        if (wave.trigFineOffset > 0)
            m_pixelCorrection = wave.trigFineOffset - m_period;
    }
}

double AnalogTimebase::TimeToIndex(int64_t time) const
{
    if (!Valid())
        return 0.0;
    return double(m_origin) + double(time) / double(m_period);
}

double AnalogTimebase::IndexToTime(int64_t index) const
{
    if (!Valid())
        return 0.0;
    const int64_t samples = index - m_halfRecord - m_horzInSamples;
    return double(SatAdd(SatMul(samples, m_period), m_fineOffset));
}

int64_t AnalogTimebase::screenStart(const CtrlPanelParam &param) const
{
    return SatAdd(jx::scope::SatSub(SatMul(-5, param.i64TimeDiv), param.i64HorzPos), m_pixelCorrection);
}

double AnalogTimebase::PixelToIndex(const CtrlPanelParam &param, int x, int width) const
{
    if (!Valid() || width <= 0)
        return 0.0;
    const int64_t start = screenStart(param);
    const int64_t span = SatMul(10, param.i64TimeDiv);
    int64_t time;
    // With one pixel, x of 0 means the left edge and any other x the right edge.
    if (width == 1)
        time = x != 0 ? SatAdd(start, span) : start;
    else
        time = TruncToI64(double(x) / double(width) * double(span) + double(start));
    return double(time) / double(m_period) + double(m_origin);
}

double AnalogTimebase::IndexToPixel(const CtrlPanelParam &param, double index, int width) const
{
    const int64_t span = SatMul(10, param.i64TimeDiv);
    if (!Valid() || span == 0)
        return 0.0;
    const int64_t t = TruncToI64((index - double(m_origin)) * double(m_period));
    const double start = double(screenStart(param));
    // The left edge is cut to a whole pixel. With 1000 ps per division, no offsets and width 1000
    // it is -500, so time 0 lands on x 500.
    return double(t) / double(span) * width - std::trunc(start / double(span) * width);
}
