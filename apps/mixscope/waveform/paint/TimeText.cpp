/*
 * Supplies the time/div steps from a table filled once at start-up and turns picosecond counts
 * into short text. One formatter works in double and can round; the other stays in integers and
 * adds decimals until neighbouring ruler labels differ. Both pick the unit by thousands and stop
 * at seconds.
 */
#include "apps/mixscope/waveform/paint/TimeText.h"

namespace jx::waveform {

namespace {

struct TimeDivSteps {
    uint64_t ps[kTimeDivCount];
    TimeDivSteps()
    {
        uint64_t decade = 1;
        for (int i = 0; i < kTimeDivCount; ++i) {
            static const uint64_t kMantissa[3] = {1, 2, 5};
            // i = 25 has remainder 1 and eight full decades behind it: 2 * 10^8 ps. The last step,
            // 5 * 10^16 ps, still fits in 64 bits.
            ps[i] = kMantissa[i % 3] * decade;
            if (i % 3 == 2)
                decade *= 10;
        }
    }
};

const TimeDivSteps kSteps;

} // namespace

uint64_t TimeDivPs(int i)
{
    return kSteps.ps[i < 0 ? 0 : (i >= kTimeDivCount ? kTimeDivCount - 1 : i)];
}

QString FormatTimePs(uint64_t ps, bool fNoSecond, bool fTruncate, bool fNoUnit)
{
    const double c = double(ps);
    QString unit;
    if (!fNoUnit) {
        unit = c >= 1e12 ? QStringLiteral(" ") : c >= 1e9 ? QStringLiteral(" m") : c >= 1e6 ? QStringLiteral(" u")
             : c >= 1e3 ? QStringLiteral(" n") : QStringLiteral(" p");
        if (!fNoSecond)
            unit += QLatin1Char('s');
    }
    double d = c;
    // Without this case the loop would divide a fifth time and show 1000 s as 1 s.
    if (c >= 1e15)
        d = c / 1e12;
    else
        while (d >= 1000.0)
            d /= 1000.0;
    uint64_t f = uint64_t(d);
    auto e = uint64_t((d - double(f)) * 100.0 + (fTruncate ? 0.0 : 0.5));
    // Rounding can reach a full unit: 999996 ps gives f = 999 and e = 100, hence "1000 ns", as the
    // unit is already chosen.
    if (e >= 100) {
        ++f;
        e = 0;
    }
    const QString whole = QString::number(f);
    if (c >= 1e15 || e == 0)
        return whole + unit;
    if (e < 10)
        return whole + QStringLiteral(".0") + QString::number(e) + unit;
    if (e % 10 != 0)
        return whole + QLatin1Char('.') + QString::number(e) + unit;
    return whole + QLatin1Char('.') + QString::number(e / 10) + unit;
}

QString FormatRulerTimePs(uint64_t ps, uint64_t stepPs)
{
    // FormatTimePs's unit in picoseconds and the decimals it shows at most; counted in whole
    // picoseconds, so that 1.37 ms is not truncated to 1.36 ms through its binary fraction.
    uint64_t unit = 1;
    int decimals = 2;
    if (ps >= 1000000000000000ULL) {
        unit = 1000000000000ULL;
        decimals = 0;
    } else {
        while (unit < 1000000000000ULL && ps >= unit * 1000)
            unit *= 1000;
    }
    uint64_t resolution = unit;
    for (int d = 0; d < decimals && resolution > 1; ++d)
        resolution /= 10;
    const bool more = stepPs != 0 && resolution > stepPs && resolution > 1;
    // A step of 5000 ps near 2 ms lowers the resolution from 10^7 to 1000 ps and raises decimals
    // to 6, so 2000005000 ps reads "2.000005 ms". A step of 0 adds no decimals.
    while (resolution > stepPs && resolution > 1 && stepPs != 0) {
        resolution /= 10;
        ++decimals;
    }
    static const char *const kUnits[] = {" ps", " ns", " us", " ms", " s"};
    int u = 0;
    for (uint64_t v = unit; v > 1; v /= 1000)
        ++u;
    const QString whole = QString::number(ps / unit), suffix = QLatin1String(kUnits[u]);
    // Zero ends here as "0 ps", since its unit stays 1.
    if (unit == 1 || decimals == 0)
        return whole + suffix;
    const uint64_t digits = (ps % unit) / resolution;
    if (more)
        return whole + QLatin1Char('.') + QStringLiteral("%1").arg(digits, decimals, 10, QLatin1Char('0')) + suffix;
    // Two decimals at most, the last zero left out, as FormatTimePs writes them.
    if (digits == 0)
        return whole + suffix;
    if (digits % 10 == 0)
        return whole + QLatin1Char('.') + QString::number(digits / 10) + suffix;
    // The padding keeps the leading zero: 1050 ps has digits = 5 and reads "1.05 ns".
    return whole + QLatin1Char('.') + QStringLiteral("%1").arg(digits, 2, 10, QLatin1Char('0')) + suffix;
}

} // namespace jx::waveform
