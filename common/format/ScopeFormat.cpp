/*
 * Formats oscilloscope readings with a scaled unit and parses such texts back. The SI formatters
 * share siText, which climbs the prefix table in steps of 1000 and leaves the number to siNumber;
 * their callers only append the unit. Voltage, current, probe, hertz and byte texts use their own
 * unit tables with ScaleThroughUnits instead. ParseSIValue walks the same prefix table, so its
 * indexes must stay in step with the formatters.
 */
#include "common/format/ScopeFormat.h"

#include "common/tables/ScopeTables.h"
#include "common/text/NumberText.h"
#include "common/text/ValueParse.h"
#include "common/text/WholePart.h"

#include <cmath>
#include <cstdlib>

namespace dso {

namespace {

// Positions in the SI prefix table, one factor of 1000 apart. Times start at index 0 in
// picoseconds, so four steps up, at 4, stand whole seconds.
constexpr int kPlainIndex = 4;
constexpr int kLargestIndex = 8;

QString prefix(int index) { return SIPrefixTable().value(index); }

int64_t powerOfTen(int decimals)
{
    int64_t m = 1;
    // Stops at 18 because 10^19 no longer fits in int64_t.
    for (int i = 0; i < decimals && i < 18; ++i)
        m *= 10;
    return m;
}

// The number of the SI texts: whole part truncated; a fraction rounded to `decimals` digits,
// carrying into the whole part.
QString siNumber(double x, int decimals, bool trim)
{
    int64_t n = WholePart64(x);
    const double fraction = std::fabs(x - double(n));
    // With no decimals wanted the fraction is cut, not rounded: 2.9 gives "2". A whole number gets
    // no decimals even when trim is off.
    if (decimals <= 0 || fraction == 0.0)
        return QString::number(qlonglong(n));
    const int64_t m = powerOfTen(decimals);
    const double f = fraction * double(m);
    int64_t digits = WholePart64(f + 0.5);
    // 2.9996 at 3 decimals gives 999.6, which rounds to 1000 and doesn't fit in three digits; the
    // fraction becomes 0 and the whole part 3. Negative values carry away from zero.
    if (f + 0.5 >= double(m)) {
        digits = 0;
        n += x < 0 ? -1 : 1;
    }
    // The sign is written by hand: -0.5 has a whole part of 0.
    QString text = (x < 0 ? QStringLiteral("-") : QString()) + QString::number(qlonglong(std::llabs(n))) +
                   QLatin1Char('.') + QString::number(qlonglong(digits)).rightJustified(decimals, QLatin1Char('0'));
    return trim ? TrimFraction(text) : text;
}

// Scales upward only: a value below 1 keeps its starting prefix. A maxIndex of -1 never matches,
// leaving the table's end as the limit. Zero takes the plain unit, so 0 ps reads as seconds. The
// result ends in the prefix, ready for a unit to be appended.
QString siText(double x, int startIndex, int maxIndex, int decimals, bool trim)
{
    int a = startIndex;
    if (x == 0)
        a = kPlainIndex;
    else
        while (std::fabs(x) >= 1000 && a < kLargestIndex && a != maxIndex) {
            x /= 1000;
            ++a;
        }
    return siNumber(x, decimals, trim) + QLatin1Char(' ') + prefix(a);
}

QString rounded(double x, int64_t step, bool spaced, const char *const *units, bool zeroInBaseUnit)
{
    // Rounding comes before the unit is chosen, so a value that the step lifts to 1000 can still
    // move to the next unit.
    x = RoundToStep(x, step);
    int unit = ScaleThroughUnits(x, 4, 1000.0);
    if (zeroInBaseUnit && x == 0)
        unit = 2;
    return ThreeDecimalsTrimmed(x) + (spaced ? QStringLiteral(" ") : QString()) + QLatin1String(units[unit]);
}

} // namespace

QString FormatSIValue(double x, int startIndex, int decimals, bool trim, double minimum, double)
{
    // The limit is shown in place of the value and is trimmed whatever trim says: 4 Hz with a
    // minimum of 10 reads "< 10 Hz".
    if (x < minimum)
        return QStringLiteral("< ") + siText(minimum, startIndex, -1, decimals, true);
    return siText(x, startIndex, -1, decimals, trim);
}

QString FormatSIValueRanged(double x, int decimals, int startIndex, int maxIndex, bool trim, double minimum,
                            double maximum)
{
    if (x < minimum)
        return QStringLiteral("< ") + siText(minimum, startIndex, maxIndex, decimals, true);
    if (x > maximum)
        return QStringLiteral("> ") + siText(maximum, startIndex, maxIndex, decimals, true);
    return siText(x, startIndex, maxIndex, decimals, trim);
}

QString FormatFreqValue(double hz, int decimals, double minimum)
{
    return FormatSIValue(hz, kPlainIndex, decimals, true, minimum) + QStringLiteral("Hz");
}

QString FormatTimeValue(double ps, int decimals, bool trim)
{
    return FormatSIValue(ps, 0, decimals, trim) + QStringLiteral("s");
}

QString FormatRecordLength(double samples, int decimals, int startIndex, int maxIndex)
{
    return FormatSIValueRanged(samples, decimals, startIndex, maxIndex, true, 0) + QStringLiteral("S");
}

QString FormatSampleRate(double perSecond, int decimals, int startIndex, int maxIndex, double minimum)
{
    return FormatSIValueRanged(perSecond, decimals, startIndex, maxIndex, true, minimum) + QStringLiteral("S/s");
}

QString FormatVoltage(double microvolts, int64_t step, bool spaced)
{
    static const char *const units[] = {"uV", "mV", "V", "kV"};
    return rounded(microvolts, step, spaced, units, true);
}

QString FormatCurrent(double microamperes, int64_t step, bool spaced)
{
    static const char *const units[] = {"uA", "mA", "A", "kA"};
    return rounded(microamperes, step, spaced, units, false);
}

QString FormatProbeSensitivity(double x)
{
    // The input is in mV/A; smaller values drop to microvolts, so 0.5 reads "500uV/A".
    if (x < 1)
        return ThreeDecimalsTrimmed(x * 1000) + QStringLiteral("uV/A");
    static const char *const units[] = {"mV/A", "V/A", "kV/A"};
    const int unit = ScaleThroughUnits(x, 3, 1000.0);
    return ThreeDecimalsTrimmed(x) + QLatin1String(units[unit]);
}

QString FormatHertz(int64_t millihertz, int decimals)
{
    if (millihertz <= 0)
        return QStringLiteral("0Hz");
    static const char *const units[] = {"mHz", "Hz", "KHz", "MHz", "GHz"};
    double x = double(millihertz);
    const int unit = ScaleThroughUnits(x, 5, 1000.0, false);
    // printf takes a negative precision as if none were given and would print six decimals, hence
    // the clamp to 0.
    return TrimFraction(QString::asprintf("%.*f", decimals < 0 ? 0 : decimals, x)) + QLatin1String(units[unit]);
}

QString FormatByteSize(double bytes, int decimals)
{
    if (bytes < 1000)
        return QStringLiteral("< 1 KB");
    static const char *const units[] = {"KB", "MB", "GB", "TB"};
    double x = bytes / 1000;
    const int unit = ScaleThroughUnits(x, 4, 1000.0, false);
    const QString unitText = QLatin1Char(' ') + QLatin1String(units[unit]);
    const int64_t n = WholePart64(x);
    const double fraction = x - double(n);
    if (decimals <= 0 || fraction == 0)
        return QString::number(qlonglong(n)) + unitText;
    const int64_t m = powerOfTen(decimals);
    const double f = fraction * double(m);
    // A fraction that rounds up to a whole drops its decimals: 1999960 bytes at 2 decimals are
    // 1.99996 MB and read "2 MB". Otherwise zeros stay, as in "1.50 MB".
    if (f + 0.5 >= double(m))
        return QString::number(qlonglong(n + 1)) + unitText;
    return QString::number(qlonglong(n)) + QLatin1Char('.') +
           QString::number(qlonglong(WholePart64(f + 0.5))).rightJustified(decimals, QLatin1Char('0')) + unitText;
}

QString UnitText(int type)
{
    static const char *const texts[] = {"bps", "S/s", "Hz", "s", "pts", "s", "A"};
    // The type number is the position in the table, so the order of the texts is fixed; other
    // numbers give an empty text.
    return type >= 0 && type < 7 ? QLatin1String(texts[type]) : QString();
}

double ParseSIValue(const QString &text, int baseIndex)
{
    const double value = LeadingNumber(text);
    int index = baseIndex;
    for (int i = baseIndex; i <= kLargestIndex; ++i) {
        // The plain step is a fallback, not a match: it stands unless a larger prefix turns up
        // later. Smaller prefixes are tried first and the first hit ends the search.
        if (i == kPlainIndex) {
            index = kPlainIndex;
            continue;
        }
        if (text.contains(prefix(i), Qt::CaseInsensitive) ||
            (i == 2 && text.contains(SIMicroAlternative(), Qt::CaseInsensitive))) {
            index = i;
            break;
        }
    }
    // The result is in units of baseIndex: "2 s" read with base 0 settles on index 4 and gives 2 x
    // 1000^4 picoseconds.
    return value * std::pow(1000.0, index - baseIndex);
}

int64_t ParseBitRate(const QString &text) { return ParseBitQuantity(text); }

int FindFirstOf(const QString &text, const QByteArray &characters, int start)
{
    return FindAnyChar(text, characters, start);
}

} // namespace dso
