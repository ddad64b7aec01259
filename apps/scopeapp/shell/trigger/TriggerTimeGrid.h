#pragma once
// The instrument measures trigger times in whole steps of its time granularity (nanoseconds,
// set by the ADC mode). A time shown in ns, us, ms or s is moved onto that grid in exact integer
// picoseconds, so 0.007 us at a granularity of 2 ns gives 6 ns and not a binary near-miss.

#include "common/scope/TrigParamStandard.h"

#include <cmath>
#include <cstdint>

namespace trigger_grid {

// Nanoseconds per unit 0 ns, 1 us, 2 ms, 3 s (0 for any other unit).
inline int64_t NsPerUnit(int unit)
{
    static const int64_t table[4] = {1, 1000, 1000000, 1000000000};
    return unit >= 0 && unit < 4 ? table[unit] : 0;
}

inline const char *UnitName(int unit)
{
    static const char *names[4] = {"ns", "us", "ms", "s"};
    return unit >= 0 && unit < 4 ? names[unit] : "";
}

// The value in whole picoseconds (rounded to the nearest one; limited to about 106 days).
inline int64_t ToPs(double value, int unit)
{
    const double ps = value * double(NsPerUnit(unit)) * 1000.0;
    if (!(ps > -9.2e18 && ps < 9.2e18))
        return 0;
    return int64_t(std::llround(ps));
}

// A time whose whole nanoseconds are not a multiple of `granularity` becomes
// granularity x max(1, whole part of (ns / granularity)) in its own unit. True when it changed.
inline bool Snap(double &value, int unit, int granularity)
{
    const int64_t perUnit = NsPerUnit(unit);
    if (granularity <= 0 || perUnit == 0)
        return false;
    const int64_t ns = ToPs(value, unit) / 1000;
    if (ns % granularity == 0)
        return false;
    int64_t steps = ns / granularity;
    if (steps < 1)
        steps = 1;
    const int64_t snappedNs = steps * granularity;
    // Whole nanoseconds divided once by the unit: exact for ns, the nearest double otherwise.
    value = double(snappedNs) / double(perUnit);
    return true;
}

inline bool Snap(TrigTime &t, int granularity) { return Snap(t.dbTime, t.iUnit, granularity); }

} // namespace trigger_grid
