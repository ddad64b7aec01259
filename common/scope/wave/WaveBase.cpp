/*
 * Supplies what the views share: default conversions, index clamping, little-endian loads,
 * sin(x)/x interpolation and checked access to computed results. Interpolate reads samples through
 * the view's virtual GetSample and GetLength, weights them with a kernel cached per factor, and
 * leaves scaled integers for GetInterpolated. It must therefore run before GetInterpolated has
 * anything but 0 to return.
 */
#include "common/scope/wave/WaveBase.h"
#include "common/scope/ScopeArithmetic.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

double WaveBase::PixelToIndex(const CtrlPanelParam &, int, int, int) const { return 0.0; }
double WaveBase::IndexToPixel(const CtrlPanelParam &, double, int, int) const { return 0.0; }

double ClampIndex(double index, int64_t length)
{
    // Written as a negation so that NaN also ends up at 0; testing index < 0.0 would let it
    // through.
    if (!(index >= 0.0))
        return 0.0;
    if (index >= double(length))
        return double(length - 1);
    return index;
}

uint32_t LoadLe32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    v = __builtin_bswap32(v);
#endif
    return v;
}

uint64_t LoadLe64(const uint8_t *p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    v = __builtin_bswap64(v);
#endif
    return v;
}

// ---- interpolation

const double *SinX_Helper::GetCoeffTable(int factor)
{
    if (factor < 1)
        return nullptr;
    // Views of several drawing threads interpolate at once; tables are never freed before exit,
    // so a pointer handed out stays valid.
    static QMutex lock;
    static std::map<int, std::vector<double>> tables;
    QMutexLocker locker(&lock);
    // A std::map keeps its elements in place when others are added, and each table is resized only
    // once, so the returned pointer holds after the lock is released.
    std::vector<double> &h = tables[factor];
    if (h.empty()) {
        const int c = factor;
        h.resize(size_t(4 * c));
        h[0] = 1.0;
        for (int m = 1; m < 4 * c; ++m) {
            // The right half of a symmetric kernel under a Hann window, which is 1 at m = 0 and
            // falls to 0 at m = 4 * c - 1. h[0] is set separately because sin(x) / x would divide
            // by zero there.
            const double window = (1.0 - std::cos((4 * c - 1 + m) * 6.28318530718 / (8 * c - 2))) * 0.5;
            const double x = m * 3.14159265359 / c;
            h[size_t(m)] = window * std::sin(x) / x;
        }
    }
    return h.data();
}

void SinX_Helper::Interpolate(WaveBase &wave, int first, int count)
{
    if (!m_buffer)
        m_buffer.reset(new int32_t[kBufferEntries]());
    // A count outside 1 to 400 leaves the previous contents, or zeros if there were none.
    if (count < 1 || count > 400)
        return;
    const int c = 400 / count;
    const double *h = GetCoeffTable(c);
    const int n = 3 * count;
    const int64_t length = wave.GetLength();
    auto s = [&](int64_t k) -> double {
        if (length <= 0)
            return 0.0;
        return wave.GetSample(int(std::clamp<int64_t>(k, 0, length - 1)));
    };
    std::vector<double> y(kBufferEntries, 0.0);
    for (int g = 0; g + 4 <= n; ++g) {
        const int64_t q = int64_t(first) + 3 + g;
        const double s0 = s(q - 3), s1 = s(q - 2), s2 = s(q - 1), s3 = s(q), s4 = s(q + 1), s5 = s(q + 2),
                     s6 = s(q + 3), s7 = s(q + 4);
        for (int i = 0; i < c; ++i) {
            // Sample first + k lands on entry k * c. With count 4, c is 100 and sample first + 4
            // lands on entry 400, which the final copy moves to 200.
            const size_t at = size_t(3 * c + g * c + i);
            if (at >= y.size())
                break;
            // Each sample is weighted by its distance from the point: i from s3, c - i from s4. At
            // i = 0 the result is practically s3 alone, so the curve passes through the samples.
            double v = s0 * h[3 * c + i] + s1 * h[2 * c + i] + s2 * h[c + i] + s3 * h[i] + s4 * h[c - i] +
                       s5 * h[2 * c - i] + s6 * h[3 * c - i];
            // At i = 0 the index would be 4 * c, one past the end of the table.
            if (i > 0)
                v += s7 * h[4 * c - i];
            y[at] = v;
        }
    }
    // Stored in thousandths, rounded: 127.3456 becomes 127346.
    for (int k = 0; k < kPoints; ++k)
        m_buffer[size_t(k)] = int32_t(std::trunc(1000.0 * y[size_t(200 + k)] + 0.5));
}

int SinX_Helper::GetInterpolated(int k) const
{
    if (!m_buffer || k < 0 || k >= kBufferEntries)
        return 0;
    return m_buffer[size_t(k)];
}

// ---- computed results

double WaveCal::GetValue(int result, int point) const
{
    if (result < 0 || result >= m_results.size())
        return 0.0;
    const QList<double> &values = m_results[result].values;
    if (point < 0 || point >= values.size())
        return 0.0;
    return values[point];
}

bool WaveCal::GetPoint(int result, int point, int64_t *time, double *value) const
{
    if (m_results.isEmpty() || result < 0 || result >= m_results.size())
        return false;
    const WAVE_CAL_DATA &r = m_results[result];
    // A point beyond the end of the X list still succeeds, with time 0.
    if (point < 0 || point >= r.values.size())
        return false;
    *value = r.values[point];
    *time = point < r.times.size() ? jx::scope::TruncToI64(r.times[point]) : 0;
    return true;
}

int WaveCal::GetCount(int result, bool values) const
{
    if (result < 0 || result >= m_results.size())
        return 0;
    return values ? m_results[result].values.size() : m_results[result].times.size();
}
