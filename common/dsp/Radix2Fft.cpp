/*
 * Computes a forward Fourier transform in place, using tables built beforehand for one size. The
 * tables must exist before the transform runs, which takes N from them and only reads them, so one
 * set serves repeated calls of that size.
 */
#include "common/dsp/Radix2Fft.h"

#include <cmath>
#include <utility>

namespace jxdsp {

bool IsPowerOfTwo(int64_t n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

int64_t FloorPowerOfTwo(int64_t n)
{
    if (n < 1)
        return 0;
    int64_t p = 1;
    // Comparing with n / 2 keeps p from overflowing: for 3000, 1024 <= 1500 doubles to 2048, then
    // the loop stops.
    while (p <= n / 2)
        p *= 2;
    return p;
}

void BuildRadix2Tables(Radix2Tables &t, int32_t n, double twoPi)
{
    t.size = n;
    t.reversed.assign(size_t(n), 0);
    t.cosine.resize(size_t(n));
    t.sine.resize(size_t(n));
    int bits = 0;
    while ((int32_t(1) << bits) < n)
        ++bits;
    for (int32_t i = 0; i < n; ++i) {
        int32_t r = 0;
        for (int b = 0; b < bits; ++b)
            if (i & (int32_t(1) << b))
                r |= int32_t(1) << (bits - 1 - b);
        t.reversed[size_t(i)] = r;
        const double angle = twoPi * double(i) / double(n);
        t.cosine[size_t(i)] = std::cos(angle);
        t.sine[size_t(i)] = std::sin(angle);
    }
}

void Radix2Forward(const Radix2Tables &t, double *re, double *im)
{
    const int32_t n = t.size;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t r = t.reversed[size_t(i)];
        // Each pair is met twice, so swapping only when r > i keeps it from being swapped back.
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    for (int32_t half = 1; half < n; half *= 2) {
        const int32_t stride = n / (2 * half);   // twiddle step for this stage
        for (int32_t start = 0; start < n; start += 2 * half) {
            for (int32_t k = 0; k < half; ++k) {
                const double c = t.cosine[size_t(k * stride)];
                const double s = t.sine[size_t(k * stride)];
                const int32_t a = start + k, b = a + half;
                // e^(-jθ) · x[b]
                const double br = re[b] * c + im[b] * s;
                const double bi = im[b] * c - re[b] * s;
                // b is written first because it needs the old value of a, which the next lines
                // overwrite.
                re[b] = re[a] - br;
                im[b] = im[a] - bi;
                re[a] += br;
                im[a] += bi;
            }
        }
    }
}

} // namespace jxdsp
