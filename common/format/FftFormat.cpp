/*
 * Writes FFT levels and phases as short texts with their units. Voltages and decibels arrive as
 * integers in millionths and go through scaled, which picks the unit and trims the number; zero is
 * caught beforehand, since scaled would leave it in the smallest unit. Degrees have one unit and
 * keep both decimals.
 */
#include "common/format/FftFormat.h"

namespace dso {

namespace {

// The value scaled by 1000 while it lies outside (-1000, 1000) and a larger unit is left.
QString scaled(double value, const char *const *units, int unitCount, bool space, bool perDiv)
{
    int unit = 0;
    // The unit bound keeps the index inside the table, so the last unit takes any size: 1e12
    // microvolts read "1000kV".
    while ((value >= 1000.0 || value <= -1000.0) && unit + 1 < unitCount) {
        value /= 1000.0;
        ++unit;
    }
    // The fixed three decimals guarantee a point, which stops the zero trimming before it reaches
    // the whole part: "100.000" becomes "100", not "1".
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (space)
        text += QLatin1Char(' ');
    text += QLatin1String(units[unit]);
    if (perDiv)
        text += QLatin1Char('/');
    return text;
}

} // namespace

QString FormatDegree(double value, bool space, bool perDiv)
{
    QString text = QString::number(value, 'f', 2);
    if (space)
        text += QLatin1Char(' ');
    text += QChar(0xB0);
    if (perDiv)
        text += QLatin1Char('/');
    return text;
}

QString FormatVoltageInt(int64_t microvolts, bool space, bool perDiv)
{
    static const char *const kUnits[] = {"uV", "mV", "V", "kV"};
    if (microvolts == 0)
        return space ? QStringLiteral("0 V") : QStringLiteral("0V");
    return scaled(double(microvolts), kUnits, 4, space, perDiv);
}

QString FormatDbValue(int64_t microDb, bool space, bool perDiv, bool dBm)
{
    static const char *const kDbm[] = {"udBm", "mdBm", "dBm", "kdBm", "MdBm"};
    static const char *const kDbv[] = {"dBuV", "dBmV", "dBV", "dBKV", "dBMV"};
    const char *const *units = dBm ? kDbm : kDbv;
    // Index 2 is the unprefixed unit in both tables.
    if (microDb == 0) {
        QString text = QStringLiteral("0");
        if (space)
            text += QLatin1Char(' ');
        text += QLatin1String(units[2]);
        if (perDiv)
            text += QLatin1Char('/');
        return text;
    }
    return scaled(double(microDb), units, 5, space, perDiv);
}

} // namespace dso
