// The SDK's spectrum of a caller's voltage samples: a windowed radix-2 FFT with the SDK's single-
// precision constants; the tables and the window are kept while the size and window stay.
#pragma once

#include "common/dsp/Radix2Fft.h"

#include <cstdint>
#include <vector>

class JxSDKFFT
{
public:
    explicit JxSDKFFT(int32_t capacity = 65536);

    // N = the largest power of two not above count, the first N samples (millivolts) windowed;
    // N ÷ 2 bins of |X| as kind 0 linear, 1 dBV or 2 dBm, each bin's value written twice into
    // out (16 bytes a bin). False when N is 0 or above the capacity.
    bool Compute(const double *samples, int64_t count, int32_t outputKind, int32_t window, double *out);

    int32_t size() const { return size_; }
    double power() const { return power_; }

private:
    int32_t capacity_;
    int32_t size_ = 2048;
    int32_t window_ = -1;
    std::vector<double> re_, im_, w_;
    double power_ = 1.0;
    jxdsp::Radix2Tables tables_;
};
