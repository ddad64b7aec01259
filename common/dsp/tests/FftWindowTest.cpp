// The window module's edges: one point, unknown kinds, and the power factor of the middle half.
#include "common/dsp/FftWindow.h"
#include "common/dsp/Radix2Fft.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FftWindow, OnePointIsOneWithPowerOneForEveryKind)
{
    // Kind 0 is included: a single point returns before the given middle-half power is used, so it
    // reports 1 as well.
    for (int kind = 0; kind < jxdsp::kWindowCount; ++kind) {
        std::vector<double> w;
        double power = 0;
        ASSERT_TRUE(jxdsp::MakeWindow(kind, 1, jxdsp::WindowConstants(), w, power)) << kind;
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0], 1.0) << kind;
        EXPECT_EQ(power, 1.0) << kind;
    }
}

TEST(FftWindow, UnknownKindsAndSizesLeaveTheWindowAlone)
{
    // The starting values differ from anything a one-point window would produce, so a write on a
    // refused call shows up below.
    std::vector<double> w{5.0};
    double power = 3;
    // The nearest numbers on either side of the valid range 0 to 8.
    for (int kind : {-1, 9})
        EXPECT_FALSE(jxdsp::MakeWindow(kind, 8, jxdsp::WindowConstants(), w, power));
    EXPECT_FALSE(jxdsp::MakeWindow(2, 0, jxdsp::WindowConstants(), w, power));
    EXPECT_EQ(w, std::vector<double>{5.0});
    EXPECT_EQ(power, 3);
}

TEST(Radix2Fft, PowersOfTwo)
{
    struct Case
    {
        int64_t n, floor;
    };
    // Covers the values below 1, exact powers, and numbers just above a power, where the result
    // must round down.
    for (const Case &c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{3000, 2048},
                          Case{65536, 65536}, Case{65537, 65536}})
        EXPECT_EQ(jxdsp::FloorPowerOfTwo(c.n), c.floor) << c.n;
}

} // namespace
