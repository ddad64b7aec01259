// Views over one channel of an acquisition: raw sample codes read in place from the device's
// transfer buffer, and conversions between sample index, time and screen x. A view lives for
// one drawing step and points into the acquisition, which must outlive it unchanged.
#pragma once

#include "common/scope/wave/WaveRecords.h"

#include <QList>

#include <cstdint>
#include <memory>

class CtrlPanelParam;

// sin(x)/x interpolation of a view's samples into 900 screen points.
class SinX_Helper
{
public:
    static constexpr int kBufferEntries = 4096;
    static constexpr int kPoints = 900;

    // Fills the interpolation buffer from `3 * count` samples from `first`, at 400 / count
    // points a sample; entry 200 falls on sample first + count. Reads before the record give
    // its first sample, reads past it the last.
    void Interpolate(WaveBase &wave, int first, int count);
    // 1000 x the signal at entry k (0 .. 899); 0 before any interpolation.
    int GetInterpolated(int k) const;
    // The kernel of an interpolation factor (4 x factor doubles), computed once per process.
    static const double *GetCoeffTable(int factor);

private:
    std::unique_ptr<int32_t[]> m_buffer;
};

// The computed results a math or FFT view carries (copies, owned by the view).
class WaveCal
{
public:
    void AddResult(const WAVE_CAL_DATA &result) { m_results.append(result); }
    void AddResults(const QList<WAVE_CAL_DATA> &results) { m_results.append(results); }
    double GetValue(int result, int point) const;
    // False when there are no results or either index is out of range (nothing written then).
    bool GetPoint(int result, int point, int64_t *time, double *value) const;
    // Length of the result's value list (values) or X list; 0 for a result out of range.
    int GetCount(int result, bool values) const;

protected:
    QList<WAVE_CAL_DATA> m_results;
    int m_current = 0;
};

class WaveBase : public SinX_Helper, public WaveCal
{
public:
    WaveBase(const WAVE_DATA *wave, int channel) : m_wave(wave), m_channel(channel) {}
    virtual ~WaveBase() = default;
    WaveBase(const WaveBase &) = delete;
    WaveBase &operator=(const WaveBase &) = delete;

    // Raw code at index 0 .. GetLength() - 1 (0 = the record's first sample); 0 outside the
    // samples the buffer holds.
    virtual int GetSample(int index) const = 0;
    virtual int GetLength() const = 0;
    virtual int GetInvSample(int index) const { return 255 - GetSample(index); }
    virtual double TimeToIndex(int64_t time) const { (void)time; return 0.0; }
    virtual double IndexToTime(int64_t index) const { (void)index; return 0.0; }
    virtual double PixelToIndex(const CtrlPanelParam &param, int x, int item, int width) const;
    virtual double IndexToPixel(const CtrlPanelParam &param, double index, int item, int width) const;
    // Raw code at a buffer position, without the device's offset.
    virtual int GetRawSample(int index) const { (void)index; return 0; }

    int Channel() const { return m_channel; }

protected:
    const WAVE_DATA *m_wave;
    int m_channel;
};

// Negative -> 0.0, at or past the length -> length - 1 (so -1.0 on an empty view).
double ClampIndex(double index, int64_t length);
// A 32-bit little-endian word at p (p may be unaligned).
uint32_t LoadLe32(const uint8_t *p);
uint64_t LoadLe64(const uint8_t *p);
