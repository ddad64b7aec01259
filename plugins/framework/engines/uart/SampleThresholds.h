#pragma once
// The frame tests of the UART engine compare a sample position p, as a double, with a point in
// samples (`double(p) >= x`, `x < double(p)`). Each such test only grows with p, so it holds
// exactly for the positions above one integer: the last position where it fails. Found once at a
// start edge, the tests of the frame are integer compares at every change, with the very results
// of the double compares, also where positions no longer convert exactly (beyond 2^53).
//
// Positions are never negative: -1 stands for "from position 0 on", INT64_MAX for "never".

#include <cmath>
#include <cstdint>

namespace SampleThresholds {

// The last p in [-1, INT64_MAX] where `holds`, a test that only grows with p, fails, stepping
// from an estimate (within a unit in the last place of the point, so a few steps at most).
template <class Holds>
int64_t LastFailing(double estimate, Holds holds)
{
    int64_t p = !(estimate < 0x1p63) ? INT64_MAX : estimate < 0 ? -1 : int64_t(estimate);
    while (p >= 0 && holds(p))
        --p;
    while (p < INT64_MAX && !holds(p + 1))
        ++p;
    return p;
}

// For 0 <= x < 2^53, where every position up to x converts exactly and every one beyond
// converts to 2^53 or more: the last p with p < x, and the last p with p <= x.
inline int64_t LastBelowSmall(double x)
{
    const int64_t t = int64_t(x);
    return double(t) == x ? t - 1 : t;
}
inline int64_t LastNotAboveSmall(double x) { return int64_t(x); }

// `double(p) >= x` holds for p above this.
inline int64_t LastBelow(double x)
{
    if (x >= 0 && x < 0x1p53)
        return LastBelowSmall(x);
    return LastFailing(x, [x](int64_t p) { return double(p) >= x; });
}

// `x < double(p)` holds for p above this.
inline int64_t LastNotAbove(double x)
{
    if (x >= 0 && x < 0x1p53)
        return LastNotAboveSmall(x);
    return LastFailing(x, [x](int64_t p) { return x < double(p); });
}

// `double(p) - double(from) > length` (length >= 0) holds for p above this.
inline int64_t LastWithin(int64_t from, double length)
{
    const double start = double(from);
    if (from >= 0 && start + length < 0x1p52)
        return from + int64_t(length);
    return LastFailing(start + length, [start, length](int64_t p) { return double(p) - start > length; });
}

// Frames that start below this position may take their thresholds as start + a constant.
constexpr double kRelativeLimit = 0x1p40;

// For a point made as start + a + b (start integral, in [0, kRelativeLimit - a - b)), the
// threshold of its test (`x < double(p)` when strict, else `double(p) >= x`) as start + *rel,
// whatever the start: where a + b lies far from an integer, the additions' rounding (below
// 2^-13 there) cannot carry the point across one; where a and b have few fraction bits, the
// additions are exact. False when neither holds (the threshold is then found frame by frame),
// unless `ambiguous` is given: the point then lies within 2^-9 of an integer, on either side
// depending on the start, so the threshold is start + *rel or start + *rel + 1, and *ambiguous
// says so (it is left alone otherwise).
inline bool RelativeThreshold(double a, double b, bool strict, int64_t *rel, bool *ambiguous = nullptr)
{
    const double t = a + b;
    if (!(a >= 0 && b >= 0 && t < 0x1p30))
        return false;
    const double whole = std::floor(t);
    const double fraction = t - whole;
    if (fraction >= 0x1p-9 && fraction <= 1 - 0x1p-9) {
        // The point is never integral: both tests hold above its floor.
        *rel = int64_t(whole);
        return true;
    }
    if (std::floor(a * 1024) == a * 1024 && std::floor(b * 1024) == b * 1024) {
        *rel = strict || fraction != 0 ? int64_t(whole) : int64_t(whole) - 1;
        return true;
    }
    if (!ambiguous)
        return false;
    // The nearest integer, less one: either test fails up to it.
    *rel = int64_t(fraction < 0.5 ? whole : whole + 1) - 1;
    *ambiguous = true;
    return true;
}

} // namespace SampleThresholds
