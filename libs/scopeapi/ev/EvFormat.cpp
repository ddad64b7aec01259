// The value texts of the EV result tables (C locale: "%0.3lf" always writes a point).
#include "libs/scopeapi/ev/VirtualEV.h"

#include <cmath>
#include <cstdlib>

QString FormatScaledPercent(double value, int d)
{
    double p = 1.0;
    double base = 10.0;
    // Squares base at each bit of |d| and multiplies in the powers whose bit is set: d = 3 takes
    // 10 and 100, so p is 1000.
    for (unsigned e = unsigned(std::abs(d)); e; e >>= 1) {
        if (e & 1)
            p *= base;
        base *= base;
    }
    // With d = 1 a value of 455 becomes "45.5 %". A negative d multiplies instead and shows no
    // decimals: d = -2 turns 3 into "300 %".
    const double v = d >= 0 ? value / p : value * p;
    return QString::number(v, 'f', d >= 0 ? d : 0) + QLatin1String(" %");
}

QString FormatEVValue(int unitType, double value)
{
    static const char *const hz[] = {"Hz", "KHz", "MHz", "GHz"};
    static const double hzDiv[] = {1, 1e3, 1e6, 1e9};
    static const char *const ps[] = {"ps", "ns", "us", "ms", "s"};
    static const double psDiv[] = {1, 1e3, 1e6, 1e9, 1e12};
    static const char *const uv[] = {"uV", "mV", "V", "kV"};
    static const double uvDiv[] = {1, 1e3, 1e6, 1e9};
    // Unit type 3 has no case here and shows "<N/A>", as do unknown types.
    switch (unitType) {
    case 0: return FormatUnitScaled(value, hz, hzDiv, 4);
    case 1: return FormatUnitScaled(value, ps, psDiv, 5);
    case 2: return FormatUnitScaled(value, uv, uvDiv, 4);
    case 4: return FormatScaledPercent(value, 1);
    default: return QStringLiteral("<N/A>");
    }
}

bool IsShortTimeValue(uint64_t value, int unitType, bool wide)
{
    return unitType == 1 && value >= 1 && value <= (wide ? 3999u : 2499u);
}
