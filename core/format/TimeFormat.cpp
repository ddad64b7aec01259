#include "core/format/TimeFormat.h"

#include "common/text/WholePart.h"

#include <algorithm>

namespace {

const char *const kTimeUnits[] = {"ps", "ns", "us", "ms", "s"};
constexpr int kTimeUnitCount = 5;

QString formatTime(double x, int decimals, bool trim, int maxDecimals, const char *unitSeparator)
{
    const int d = std::clamp(decimals, 0, maxDecimals);

    int unit = 0;
    while ((x >= 1000.0 || x <= -1000.0) && unit + 1 < kTimeUnitCount) {
        x /= 1000.0;
        ++unit;
    }

    int64_t power = 1;
    for (int i = 0; i < d; ++i)
        power *= 10;

    int32_t whole = WholePart32(x);
    int64_t fraction = WholePart64(std::fabs(x - whole) * static_cast<double>(power) + 0.5);
    if (fraction >= power) {
        fraction = 0;
        // Away from zero; a saturated whole part stays at its limit.
        if (x > 0 && whole < INT32_MAX)
            ++whole;
        else if (x < 0 && whole > INT32_MIN)
            --whole;
    }

    // A value between minus one unit and zero has a whole part of 0, which carries no sign.
    const QString wholeText = (x < 0 && whole == 0) ? QStringLiteral("-0") : QString::number(whole);
    const QLatin1String unitText(kTimeUnits[unit]);
    if (x == static_cast<double>(whole))
        return wholeText + QLatin1String(unitSeparator) + unitText;

    QString fractionText = QString::number(fraction).rightJustified(d, QLatin1Char('0'));
    if (trim) {
        int keep = fractionText.size();
        while (keep > 1 && fractionText.at(keep - 1) == QLatin1Char('0'))
            --keep;
        fractionText.truncate(keep);
    }
    return wholeText + QLatin1Char('.') + fractionText + QLatin1String(unitSeparator) + unitText;
}

} // namespace

QString FormatTimeValue(double ps, int decimals, bool trim)
{
    return formatTime(ps, decimals, trim, 18, "");
}

QString FormatTimeValueSpaced(double ps, int decimals, bool trim)
{
    // The spaced form keeps its power of ten in 32 bits, hence at most 9 decimals.
    return formatTime(ps, decimals, trim, 9, " ");
}

QString FormatSecondsFromPs(int64_t ps, bool withUnit)
{
    const double seconds = static_cast<double>(ps) / 1e12;
    return withUnit ? QString::asprintf("%0.12lf S", seconds) : QString::asprintf("%0.12lf", seconds);
}

QString FormatPsText(int64_t ps, bool withUnit)
{
    QString text = QString::number(static_cast<qlonglong>(ps));
    if (withUnit)
        text += QLatin1String(" ps");
    return text;
}
