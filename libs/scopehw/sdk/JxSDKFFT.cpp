#include "libs/scopehw/sdk/JxSDKFFT.h"

#include "common/dsp/FftWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// The SDK computes in single precision: 2π as 8·atan(1) and the coefficients rounded to float.
const jxdsp::WindowConstants &SdkWindowConstants()
{
    static const jxdsp::WindowConstants k = [] {
        jxdsp::WindowConstants c;
        c.twoPi = double(8.0f * std::atan(1.0f));
        c.blackman[0] = double(0.42f);
        c.blackman[1] = 0.5;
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

constexpr double kDbmReference = double(0.2236f);   // volts RMS of 1 mW into 50 Ω, as the SDK rounds it

} // namespace

JxSDKFFT::JxSDKFFT(int32_t capacity) : capacity_(capacity) {}

bool JxSDKFFT::Compute(const double *samples, int64_t count, int32_t outputKind, int32_t window, double *out)
{
    const int64_t n64 = jxdsp::FloorPowerOfTwo(count);
    if (n64 < 1 || n64 > capacity_)
        return false;
    const int32_t n = int32_t(n64);
    const jxdsp::WindowConstants &k = SdkWindowConstants();
    bool rebuildWindow = false;
    if (n != tables_.size) {
        size_ = n;
        jxdsp::BuildRadix2Tables(tables_, n, k.twoPi);
        rebuildWindow = true;
    }
    // A window outside 0-8 leaves the previous one in place.
    if (window >= 0 && window < jxdsp::kWindowCount && window != window_) {
        window_ = window;
        rebuildWindow = true;
    }
    if (rebuildWindow) {
        if (window_ < 0) {
            w_.assign(size_t(n), 1.0);
            power_ = 1.0;
        } else {
            jxdsp::MakeWindow(window_, n, k, w_, power_);
        }
    }
    re_.resize(size_t(n));
    im_.assign(size_t(n), 0.0);
    for (int32_t i = 0; i < n; ++i)
        re_[size_t(i)] = samples[i] * w_[size_t(i)];
    jxdsp::Radix2Forward(tables_, re_.data(), im_.data());
    // An all-zero window (the triangle at N = 2) has no power: its zero bins stay zero, not 0/0.
    const double scale = 2.0 / n / (power_ > 0 ? power_ : 1.0);
    const int32_t bins = std::max<int32_t>(n / 2, 0);
    for (int32_t b = 0; b < bins; ++b) {
        const double mag = std::sqrt(re_[size_t(b)] * re_[size_t(b)] + im_[size_t(b)] * im_[size_t(b)]);
        double v = mag * scale;
        if (outputKind == 1)
            v = 20.0 * std::log10(mag / 1000.0 * scale);
        else if (outputKind == 2)
            v = 20.0 * std::log10(mag / 1000.0 / kDbmReference * scale);
        out[2 * b] = v;
        out[2 * b + 1] = v;
    }
    return true;
}
