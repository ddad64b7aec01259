/*
 * Turns numbers into short texts and back without the desktop's locale, and does the rounding and
 * unit scaling that come before formatting, with WholePart keeping oversized multiples within
 * their integer type.
 */
#include "common/text/NumberText.h"

#include "common/text/WholePart.h"

#include <cstdlib>
#include <locale.h>

QString TrimFraction(QString text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    int keep = text.size();
    // The decimal point found above stops this loop, so whole-number zeros survive: 100.00 ends as
    // 100.
    while (text.at(keep - 1) == QLatin1Char('0'))
        --keep;
    if (text.at(keep - 1) == QLatin1Char('.'))
        --keep;
    text.truncate(keep);
    return text;
}

QString ThreeDecimalsTrimmed(double x)
{
    // QString::asprintf formats without the C library's locale.
    return TrimFraction(QString::asprintf("%.3lf", x));
}

double RoundToStep(double x, int64_t step, bool wideMultiple)
{
    if (step <= 0)
        return x;
    const int64_t half = step / 2;
    // With an odd step the half is cut down: for step 5 it is 2, so 7.5 gives 9.5 / 5 = 1.9 and
    // rounds to 5.
    const double quotient = x >= 0 ? (x + double(half)) / double(step) : (x - double(half)) / double(step);
    const int64_t multiple = wideMultiple ? WholePart64(quotient) : WholePart32(quotient);
    return static_cast<double>(multiple) * double(step);
}

int ScaleThroughUnits(double &x, int units, double factor, bool signedValue)
{
    int unit = 0;
    while ((x >= factor || (signedValue && x <= -factor)) && unit + 1 < units) {
        x /= factor;
        ++unit;
    }
    return unit;
}

double LeadingNumber(const QString &text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const QByteArray latin1 = text.toLatin1();
    return strtod_l(latin1.constData(), nullptr, cLocale);
}
