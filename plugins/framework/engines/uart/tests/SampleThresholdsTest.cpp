// The thresholds the frame tests become agree with the double compares they replace, position by
// position around each point: small points, integral ones, and points where positions no longer
// convert exactly (near 2^53 and 2^63), as well as points before 0 or beyond every position; and
// the thresholds taken after a start edge against those found at each start.
#include "plugins/framework/engines/uart/SampleThresholds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace SampleThresholds;

// Positions around x (within [0, INT64_MAX]), in steps that reach past the rounding of x's
// magnitude and down to every position where positions convert exactly.
std::vector<int64_t> around(double x)
{
    const double ulp = std::isfinite(x) ? std::nextafter(std::fabs(x), INFINITY) - std::fabs(x) : 1.0;
    const int64_t step = std::max<int64_t>(1, int64_t(ulp / 256));
    const int64_t centre = !(x < 0x1p63) ? std::numeric_limits<int64_t>::max() : x < 0 ? 0 : int64_t(x);
    std::vector<int64_t> positions{0, std::numeric_limits<int64_t>::max()};
    for (int64_t i = -2100; i <= 2100; ++i) {
        const __int128 p = __int128(centre) + __int128(i) * step;
        if (p >= 0 && p <= std::numeric_limits<int64_t>::max())
            positions.push_back(int64_t(p));
    }
    return positions;
}

const double kPoints[] = {0.0, 0.25, 1.0, 1.5, 104.16, 1e6 + 0.5, 0x1p52 - 0.5, 0x1p53 - 1, 0x1p53, 0x1p53 + 2,
                          0x1p60 + 512, 0x1p62 * 1.75, 0x1p63 - 1024, 0x1p63, 1e19, -0.5, -3.0,
                          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};

TEST(UartFrameThresholdsTest, TheDoubleComparesHoldExactlyAboveTheirThresholds)
{
    for (const double x : kPoints) {
        const int64_t below = LastBelow(x), notAbove = LastNotAbove(x);
        for (const int64_t p : around(x)) {
            EXPECT_EQ(p > below, double(p) >= x) << "double(p) >= " << x << " at " << p;
            EXPECT_EQ(p > notAbove, x < double(p)) << x << " < double(p) at " << p;
        }
    }
}

TEST(UartFrameThresholdsTest, TheFrameLengthTestHoldsExactlyAboveItsThreshold)
{
    const int64_t starts[] = {0, 1000, (int64_t(1) << 52) - 100, int64_t(1) << 53, (int64_t(1) << 62) + 3};
    const double lengths[] = {0.0, 99.84, 1040.0, 4096.5};
    for (const int64_t from : starts) {
        for (const double length : lengths) {
            const int64_t within = LastWithin(from, length);
            for (const int64_t p : around(double(from) + length))
                EXPECT_EQ(p > within, double(p) - double(from) > length) << from << " + " << length << " at " << p;
        }
    }
}

// Bit lengths as the engine's rates give them (integral ones among them), and lengths made to put
// the points within a hair of an integer.
std::vector<double> bitLengths()
{
    std::vector<double> lengths{104.0, 2.0 + 0x1p-30, 1000.0 + 1e-9, 3.0 - 0x1p-40, 0.75, 7.0 / 3.0, 10.0 + 0x1p-12};
    for (const double sampleRate : {1e6, 1e7, 1.6e7, 2.4e7, 1e8, 1e9})
        for (const double bitRate : {300.0, 9600.0, 19200.0, 115200.0, 250000.0, 1e6, 9600.0 * 1.0123})
            lengths.push_back(sampleRate * 104 / 1000000.0 * 9600.0 / bitRate);
    return lengths;
}

TEST(UartFrameThresholdsTest, AThresholdAfterTheStartEdgeIsTheOneFoundAtEachStart)
{
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return seed >> 11;
    };
    for (const double g : bitLengths()) {
        const double frameLength = g * 20;
        for (int k = 0; k <= 17; ++k) {
            const double offset = (k + 1) * g;
            int64_t strictRel = 0, rel = 0;
            const bool strictOk = RelativeThreshold(g / 2, offset, true, &strictRel);
            const bool ok = RelativeThreshold(g / 2, offset, false, &rel);
            if (!strictOk && !ok) {
                // Near an integer: each start's threshold is one of two after it.
                bool strictAmbiguous = false, ambiguous = false;
                ASSERT_TRUE(RelativeThreshold(g / 2, offset, true, &strictRel, &strictAmbiguous));
                ASSERT_TRUE(RelativeThreshold(g / 2, offset, false, &rel, &ambiguous));
                EXPECT_TRUE(strictAmbiguous && ambiguous) << g << " bit " << k;
                for (int i = 0; i < 400; ++i) {
                    const int64_t start = int64_t(next() % uint64_t(kRelativeLimit - frameLength - 1));
                    const double point = (double(start) + g / 2) + offset;
                    EXPECT_GE(LastNotAbove(point) - start, strictRel) << g << " bit " << k << " from " << start;
                    EXPECT_LE(LastNotAbove(point) - start, strictRel + 1) << g << " bit " << k << " from " << start;
                    EXPECT_GE(LastBelow(point) - start, rel) << g << " bit " << k << " from " << start;
                    EXPECT_LE(LastBelow(point) - start, rel + 1) << g << " bit " << k << " from " << start;
                }
                continue;
            }
            for (int i = 0; i < 400; ++i) {
                const int64_t limit = int64_t(kRelativeLimit - frameLength) - 1;
                const int64_t start = i < 3 ? (i == 0 ? 0 : i == 1 ? 1 : limit) : int64_t(next() % uint64_t(limit));
                const double point = (double(start) + g / 2) + offset;
                if (strictOk) {
                    EXPECT_EQ(start + strictRel, LastNotAbove(point)) << g << " bit " << k << " from " << start;
                }
                if (ok) {
                    EXPECT_EQ(start + rel, LastBelow(point)) << g << " bit " << k << " from " << start;
                }
            }
        }
    }
}

} // namespace
