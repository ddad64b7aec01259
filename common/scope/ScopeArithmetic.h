// Arithmetic of the settings rules: values from files and remote commands may be anything, so
// products saturate and a double becomes an integer by truncation, saturated, NaN as 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace jx::scope {

inline int64_t TruncToI64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

inline int64_t Saturate(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

inline int64_t SatMul(int64_t a, int64_t b) { return Saturate(__int128(a) * b); }
inline int64_t SatAdd(int64_t a, int64_t b) { return Saturate(__int128(a) + b); }
inline int64_t SatSub(int64_t a, int64_t b) { return Saturate(__int128(a) - b); }

} // namespace jx::scope
