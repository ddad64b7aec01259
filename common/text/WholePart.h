#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero into a fixed-width integer. Values beyond the type saturate at its
// limits and NaN gives 0, so out-of-range inputs still give a defined text.
template <typename Int>
inline Int WholePart(double x)
{
    if (std::isnan(x))
        return 0;
    // Both limits as doubles: max() rounds up to 2^63 for 64 bits, hence ">=".
    if (x >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (x <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(x);
}

inline int32_t WholePart32(double x) { return WholePart<int32_t>(x); }
inline int64_t WholePart64(double x) { return WholePart<int64_t>(x); }
