// The spectrum windows by number, from their formulas with the caller's constants (a single-
// precision caller passes its rounded coefficients), and their power factors √(Σw² ÷ N).
#pragma once

#include <cstdint>
#include <vector>

namespace jxdsp {

struct WindowConstants
{
    double twoPi = 6.283185307179586;
    double blackman[3] = {0.42, 0.5, 0.08};
    double hann[2] = {0.5, 0.5};
    double hamming[2] = {0.54, 0.46};
    double blackmanHarris[4] = {0.35875, 0.48829, 0.14128, 0.01168};
    double gaussianWidth = 2.5;
    // Window 0 keeps the middle half; its power factor is given rather than summed.
    double middleHalfPower = 0.7071067811865476;
};

constexpr int32_t kWindowCount = 9;   // 0 middle half, 1 Blackman, 2 Hann, 3 Hamming,
                                      // 4 Blackman-Harris, 5 triangle, 6 cosine, 7 Lanczos, 8 Gaussian

// Fills w with N values of window `kind` (0-8) and returns its power factor; false for another
// kind (w left alone). A one-point window is 1 with power factor 1.
bool MakeWindow(int32_t kind, int32_t n, const WindowConstants &k, std::vector<double> &w, double &power);

} // namespace jxdsp
