/*
 * Tabulates one of nine numbered window shapes and the root mean square of its values. The request
 * is checked first, so a refused one changes neither output. The shapes are sampled over N - 1
 * intervals, and the power comes from a sum of squares except for window 0.
 */
#include "common/dsp/FftWindow.h"

#include <cmath>

namespace jxdsp {

bool MakeWindow(int32_t kind, int32_t n, const WindowConstants &k, std::vector<double> &w, double &power)
{
    if (kind < 0 || kind >= kWindowCount || n < 1)
        return false;
    w.assign(size_t(n), 1.0);
    if (n == 1) {   // every formula divides by N - 1
        power = 1.0;
        return true;
    }
    const double pi = k.twoPi / 2;
    const double span = double(n - 1);
    const int32_t half = n / 2;
    for (int32_t i = 0; i < n; ++i) {
        const double x = k.twoPi * double(i) / span;
        double v = 1.0;
        switch (kind) {
        // With N = 8 this zeroes samples 0, 1, 6 and 7 and keeps 2 to 5.
        case 0: v = (i < n / 4 || i >= 3 * n / 4) ? 0.0 : 1.0; break;
        case 1: v = k.blackman[0] - k.blackman[1] * std::cos(x) + k.blackman[2] * std::cos(2 * x); break;
        case 2: v = k.hann[0] - k.hann[1] * std::cos(x); break;
        case 3: v = k.hamming[0] - k.hamming[1] * std::cos(x); break;
        case 4:
            v = k.blackmanHarris[0] - k.blackmanHarris[1] * std::cos(x) + k.blackmanHarris[2] * std::cos(2 * x) -
                k.blackmanHarris[3] * std::cos(3 * x);
            break;
        case 5: v = 2.0 * i <= span ? 2.0 * i / span : 2.0 - 2.0 * i / span; break;
        case 6: v = std::sin(pi * i / span); break;
        case 7: {
            const double u = pi * (2.0 * i / span - 1.0);
            // The middle sample of an odd N gives u = 0 and would divide 0 by 0; the limit there
            // is 1.
            v = u == 0 ? 1.0 : std::sin(u) / u;
            break;
        }
        case 8: {
            // Centred on sample N / 2: for N = 8, i = 0 gives -2.5 and i = 7 gives 1.875.
            const double g = (double(i) - half) * k.gaussianWidth / half;
            v = std::exp(-0.5 * g * g);
            break;
        }
        }
        w[size_t(i)] = v;
    }
    if (kind == 0) {
        power = k.middleHalfPower;
    } else {
        double sum = 0;
        for (double v : w)
            sum += v * v;
        power = std::sqrt(sum / n);
    }
    return true;
}

} // namespace jxdsp
