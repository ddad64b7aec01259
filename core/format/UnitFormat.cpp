/*
 * Formats frequencies, bit rates, voltages, currents, byte sizes, percentages and slew rates as
 * short texts with a fitting unit. Most functions pass their value and a UnitTable to a shared
 * helper, which divides the value down and uses the resulting index to pick the unit's name. Rates
 * go through formatRate, voltages and currents through formatRounded, and the two integer scalers
 * return only the unit and change the caller's value. Percentages and slew rates have their own
 * code.
 */
#include "core/format/UnitFormat.h"

#include "common/text/NumberText.h"
#include "common/text/WholePart.h"

#include <algorithm>
#include <cstdio>

namespace {

// The units run from smallest to largest, each step times the one before, and count must match the
// array because it bounds the index.
struct UnitTable
{
    const char *const *units;
    int count;
    double step;
};

const char *const kFrequencyUnits[] = {"Hz", "KHz", "MHz", "GHz"};
const char *const kBitRateUnits[] = {"bps", "Kbps", "Mbps", "Gbps"};
const char *const kVoltageUnits[] = {"uV", "mV", "V", "kV"};
const char *const kCurrentUnits[] = {"uA", "mA", "A", "kA"};
const char *const kByteUnits[] = {"B", "KB", "MB", "GB", "TB"};

constexpr UnitTable kFrequency{kFrequencyUnits, 4, 1000.0};
constexpr UnitTable kBitRate{kBitRateUnits, 4, 1000.0};
constexpr UnitTable kVoltage{kVoltageUnits, 4, 1000.0};
constexpr UnitTable kCurrent{kCurrentUnits, 4, 1000.0};
constexpr UnitTable kBytes{kByteUnits, 5, 1024.0};

int scaleInto(double &x, const UnitTable &table, bool signedValue)
{
    return ScaleThroughUnits(x, table.count, table.step, signedValue);
}

// Shared by frequency and bit rate: the number text and the unit, kept apart so that the automatic
// form can trim the number alone.
struct RateText
{
    QString number;
    QString unit;
};

// Prints a fraction with d digits, or none when the value is whole. With d 0 the whole part is
// printed without rounding.
RateText formatRate(double x, int decimals, const UnitTable &table)
{
    const int d = std::clamp(decimals, 0, 9);
    const int unit = scaleInto(x, table, false);
    const QString unitText = QLatin1String(table.units[unit]);
    const int32_t whole = WholePart32(x);
    if (d == 0 || x == static_cast<double>(whole))
        return {QString::number(whole), unitText};

    int64_t power = 1;
    for (int i = 0; i < d; ++i)
        power *= 10;
    const double scaled = (x - whole) * static_cast<double>(power);
    const double rounded = scaled + 0.5;
    // The fraction has rounded up to a full unit: 1.99996 at 4 decimals scales to 9999.6, plus 0.5
    // passes 10000, and the text is 2. Adding in 64 bits keeps a whole part at the 32-bit limit
    // from overflowing.
    if (rounded >= static_cast<double>(power))
        return {QString::number(static_cast<qlonglong>(whole) + 1), unitText};
    if (scaled == 0.0)
        return {QString::number(whole), unitText};
    // The padding keeps leading zeros: 1.05 at 2 decimals has the fraction 5, which must print as
    // 05.
    const QString fraction =
        QString::number(static_cast<qlonglong>(WholePart64(rounded))).rightJustified(d, QLatin1Char('0'));
    return {QString::number(whole) + QLatin1Char('.') + fraction, unitText};
}

QString formatRateText(double x, int decimals, const UnitTable &table, const char *belowRange)
{
    // Zero and negative values end here as well.
    if (x < 0.1)
        return QLatin1String(belowRange);
    const RateText text = formatRate(x, decimals, table);
    return text.number + text.unit;
}

// Rounds before scaling, so step counts in the table's smallest unit, microvolts or microamperes.
QString formatRounded(double x, int step, bool wide, const UnitTable &table)
{
    // Voltages keep the multiple in 64 bits, currents in 32 bits.
    x = RoundToStep(x, step, wide);
    const int unit = scaleInto(x, table, true);
    return ThreeDecimalsTrimmed(x) + QLatin1String(table.units[unit]);
}

// Scales the caller's value in place and drops the remainder at each division: 1500000 microvolts
// become 1 with the unit V.
QString scaleIntegerUnit(int64_t &value, const UnitTable &table)
{
    int unit = 0;
    while ((value >= 1000 || value <= -1000) && unit + 1 < table.count) {
        value /= 1000;
        ++unit;
    }
    return QLatin1String(table.units[unit]);
}

} // namespace

QString FormatFrequency(double hz, int decimals)
{
    return formatRateText(hz, decimals, kFrequency, "< 0.1Hz");
}

QString FormatFrequencyAuto(double hz)
{
    if (hz < 0.1)
        return QStringLiteral("< 0.1Hz");
    const RateText text = formatRate(hz, 5, kFrequency);
    // Only a fraction is trimmed: a whole 10Hz stays 10Hz.
    return TrimFraction(text.number) + text.unit;
}

QString FormatBitRate(double bitsPerSecond, int decimals)
{
    return formatRateText(bitsPerSecond, decimals, kBitRate, "< 0.1bps");
}

QString FormatVoltage(double microvolts, int step)
{
    return formatRounded(microvolts, step, true, kVoltage);
}

QString FormatCurrent(double microamperes, int step)
{
    return formatRounded(microamperes, step, false, kCurrent);
}

QString FormatMicroVoltsAsVolts(double microvolts, int step)
{
    // A step of 0 or less skips the rounding. With step 1000, 1234567 plus 500 gives 1235 whole
    // steps, so 1235000 and the text 1.235V.
    if (step > 0)
        microvolts = static_cast<double>(WholePart32((microvolts + step / 2) / step)) * step;
    return ThreeDecimalsTrimmed(microvolts / 1000000.0) + QLatin1Char('V');
}

QString ScaleVoltageUnit(int64_t &microvolts)
{
    return scaleIntegerUnit(microvolts, kVoltage);
}

QString ScaleCurrentUnit(int64_t &microamperes)
{
    return scaleIntegerUnit(microamperes, kCurrent);
}

QString FormatByteSize(int64_t bytes)
{
    double x = static_cast<double>(bytes);
    const int unit = scaleInto(x, kBytes, true);
    return ThreeDecimalsTrimmed(x) + QLatin1String(kByteUnits[unit]);
}

QString FormatPercent(double ratio)
{
    const double percent = ratio * 100.0;
    // A ratio of 0.00005 is 0.005 %, so one pass raises the precision to 3. The test for 0 ends
    // the loop for a zero ratio, which multiplying could not change.
    int precision = 2;
    // One more decimal per decade below 0.01 %, so that small ratios still show a digit.
    for (double probe = percent; std::fabs(probe) < 0.01 && probe != 0.0; probe *= 10.0)
        ++precision;
    QString text = QString::asprintf("%0.*f", precision, percent);
    // Removes a single zero at most, so 50 % prints as 50.0%.
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text + QLatin1Char('%');
}

void FormatSlewRate(double mvPerUs, char *buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const char *unit = "mV/us";
    if (mvPerUs >= 1000.0) {
        mvPerUs /= 1000.0;
        unit = "V/us";
    }
    const int32_t whole = WholePart32(mvPerUs);
    // Integer conversions only, so the C library's locale does not matter here.
    if (mvPerUs == static_cast<double>(whole)) {
        std::snprintf(buffer, static_cast<size_t>(size), "%d%s", whole, unit);
        return;
    }
    // Cuts instead of rounding: 1234.5 mV/us becomes 1.2345 and prints as 1.234V/us. The limit of
    // 999 keeps the fraction to three digits.
    const int32_t thousandths = std::min<int32_t>(WholePart32(std::fabs(mvPerUs - whole) * 1000.0), 999);
    // A rate between -1 and 0 has a whole part of 0, which carries no sign.
    const char *sign = (mvPerUs < 0 && whole == 0) ? "-" : "";
    std::snprintf(buffer, static_cast<size_t>(size), "%s%d.%03d%s", sign, whole, thousandths, unit);
}
