#include "libs/scopecalc/fft/FftEngine.h"

#include "common/dsp/FftWindow.h"
#include "libs/scopecalc/fft/FftOpenCL.h"

#include <algorithm>
#include <cmath>

namespace {

// The processor path computes its constants in single precision: 2π rounded to a float for the
// twiddles, π as 4·atan(1) in floats for the windows, the coefficients rounded to floats.
constexpr double kTwiddleTwoPi = 6.2831854820251465;

const jxdsp::WindowConstants &ProcessorWindowConstants()
{
    static const jxdsp::WindowConstants k = [] {
        jxdsp::WindowConstants c;
        c.twoPi = double(8.0f * std::atan(1.0f));
        c.blackman[0] = double(0.42f);
        c.blackman[2] = double(0.08f);
        c.hamming[0] = double(0.54f);
        c.hamming[1] = double(0.46f);
        c.blackmanHarris[0] = double(0.35875f);
        c.blackmanHarris[1] = double(0.48829f);
        c.blackmanHarris[2] = double(0.14128f);
        c.blackmanHarris[3] = double(0.01168f);
        c.middleHalfPower = std::sqrt(0.5);
        return c;
    }();
    return k;
}

constexpr double kPi = 3.141592653589793;
constexpr double kZeroWindow = 1e-6; // above the single-precision constants' rounding

} // namespace

void FftEngine::MarkPeaks(const QList<double> &values, int count, WAVE_CAL_DATA &r)
{
    double a0 = 0, a1 = 0, a2 = 0;
    for (int k = 1; k < values.size(); ++k) {
        a0 = a1;
        a1 = a2;
        a2 = values[k];
        if (k < 3 || !(a1 > a0 && a2 > a1))
            continue;
        if (r.marks.size() < count) {
            r.markIndices.append(k);
            r.marks.append(a2);
            continue;
        }
        for (int p = 0; p < r.marks.size(); ++p) {
            if (r.marks[p] < a2) {
                r.marks[p] = a2;
                r.markIndices[p] = k;
                break;
            }
        }
    }
}

void FftEngine::buildWindow(int code, int n)
{
    if (code < 0 || code >= jxdsp::kWindowCount)
        return; // an unknown window keeps the table it had
    ++m_windowBuilds;
    // One point: every formula divides by N - 1; the window is 1 with factor 1.
    if (n == 1) {
        m_window.assign(1, 1.0);
        m_cf = 1.0;
        return;
    }
    if (m_device && m_device->Ready() && m_device->WindowOpenCL(code, n, m_window)) {
        if (code == 0) {
            m_cf = std::sqrt(double(n / 2) / double(n));
        } else {
            double sum = 0;
            for (double v : m_window)
                sum += v * v;
            m_cf = std::sqrt(sum / n);
        }
    } else {
        jxdsp::MakeWindow(code, n, ProcessorWindowConstants(), m_window, m_cf);
        // The middle half by this worker's own bounds: N/4 <= i < 3 * (N/4).
        if (code == 0)
            for (int32_t i = 0; i < n; ++i)
                m_window[size_t(i)] = i >= n / 4 && i < 3 * (n / 4) ? 1.0 : 0.0;
    }
    // A window that is zero but for rounding (every formula but the Gaussian at N = 2) has no
    // power: its bins are zero rather than rounding noise divided by rounding noise.
    double largest = 0;
    for (double v : m_window)
        largest = std::max(largest, std::fabs(v));
    if (largest < kZeroWindow) {
        std::fill(m_window.begin(), m_window.end(), 0.0);
        m_cf = 0;
    }
}

// Only bins 0 … N/2 are read below: the real-input transform gives exactly those.
void FftEngine::transformOnProcessor()
{
    m_fft.Forward(m_re.data(), m_n, m_re.data(), m_im.data());
}

bool FftEngine::Spectrum(const FFT_CH_SETTING &entry, const std::vector<double> &samples, WAVE_CAL_DATA &r)
{
    const int64_t count = int64_t(samples.size());
    if (count < 1)
        return false;
    const int64_t n64 = jxdsp::FloorPowerOfTwo(count);
    if (n64 > kMaxPoints)
        return false;
    const int32_t n = int32_t(n64);
    if (n != m_n || entry.iWindow != m_windowCode) {
        if (n != m_n) {
            jxdsp::BuildRadix2Tables(m_tables, n, kTwiddleTwoPi);
            ++m_tableBuilds;
        }
        m_n = n;
        m_windowCode = entry.iWindow;
        buildWindow(entry.iWindow, n);
    }
    if (int32_t(m_window.size()) != n) // no window was ever built for this N: plain samples
        m_window.assign(size_t(n), 1.0);

    m_re.resize(size_t(n));
    m_im.assign(size_t(n), 0.0);
    for (int32_t i = 0; i < n; ++i)
        m_re[size_t(i)] = samples[size_t(i)] * m_window[size_t(i)];

    m_lastOnDevice = false;
    if (m_device && m_device->Ready()) {
        m_packed.resize(2 * size_t(n));
        for (int32_t i = 0; i < n; ++i) {
            m_packed[2 * size_t(i)] = m_re[size_t(i)];
            m_packed[2 * size_t(i) + 1] = 0.0;
        }
        // A failed device transform is not a spectrum of zeros: the processor does this one.
        if (m_device->TransformOpenCL(m_packed, m_tables.reversed, m_bins)) {
            m_lastOnDevice = true;
            for (int32_t i = 0; i < n; ++i) {
                m_re[size_t(i)] = m_bins[2 * size_t(i)];
                m_im[size_t(i)] = m_bins[2 * size_t(i) + 1];
            }
        }
    }
    if (!m_lastOnDevice)
        transformOnProcessor();

    const int unit = entry.iVertUnit;
    if (unit < 0 || unit > 3)
        return true;
    const double half = double(n / 2);
    // A window without power (the triangle at N = 2) leaves its zero bins zero instead of 0/0.
    const double cf = m_cf > 0 ? m_cf : 1.0;
    r.values.reserve(n / 2 + 1);
    for (int32_t k = 0; k <= n / 2; ++k) {
        const double re = m_re[size_t(k)], im = m_im[size_t(k)];
        const double mag = std::sqrt(re * re + im * im);
        double v = 0;
        switch (unit) {
        case 0: v = mag / n * 2 / cf; break;
        case 1: v = 20 * std::log10(mag / half / cf); break;
        case 2: {
            const double rms = mag / half / cf;
            v = 10 * std::log10(rms * rms / 50) + 30;
            break;
        }
        case 3: v = std::atan2(im, re) * 180 / kPi; break;
        }
        r.values.append(v);
    }
    if (entry.bPeakOn && entry.iPeakCount > 0)
        MarkPeaks(r.values, entry.iPeakCount, r);
    return true;
}
