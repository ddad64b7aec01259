/*
 * Checks the texts of quantities with units. Formatters that return a text are called directly in
 * the tables; those that write to a buffer or change their argument go through small helpers that
 * turn the outcome into one text.
 */
#include "core/format/UnitFormat.h"

#include "TextCases.h"

#include <QByteArray>

namespace {

// size is what the formatter is told, and must not exceed the 64 bytes really allocated.
QString slewRate(double mvPerUs, int size = 32)
{
    // The filler makes a missing terminator visible as "#" characters in the result, and the
    // length search below stops at 64 even then.
    QByteArray buffer(64, '#');
    FormatSlewRate(mvPerUs, buffer.data(), size);
    return QString::fromLatin1(buffer.constData(), static_cast<int>(qstrnlen(buffer.constData(), 64)));
}

QString scaledVoltage(int64_t value)
{
    // A separate statement, because the call changes value and must finish before value is read.
    // The parameter is a copy, so the tables can pass constants.
    const QString unit = ScaleVoltageUnit(value);
    return QString::number(static_cast<qlonglong>(value)) + QLatin1Char(' ') + unit;
}

QString scaledCurrent(int64_t value)
{
    const QString unit = ScaleCurrentUnit(value);
    return QString::number(static_cast<qlonglong>(value)) + QLatin1Char(' ') + unit;
}

} // namespace

TEST(UnitText, FrequenciesAndBitRates)
{
    // A fraction that rounds to zeros is dropped whole: 1999.999 at 2 decimals gives 2.00 and so
    // "2KHz", while 1500 keeps "1.50KHz". GHz is the largest unit, hence "1500GHz".
    ExpectTextCases({
        TEXT_CASE(FormatFrequency(0.05, 2), "< 0.1Hz"),
        TEXT_CASE(FormatFrequency(-3, 2), "< 0.1Hz"),
        TEXT_CASE(FormatFrequency(1500, 2), "1.50KHz"),
        TEXT_CASE(FormatFrequency(2000, 2), "2KHz"),
        TEXT_CASE(FormatFrequency(1950, 1), "2KHz"),
        TEXT_CASE(FormatFrequency(1999.999, 2), "2KHz"),
        TEXT_CASE(FormatFrequency(1900, 0), "1KHz"),
        TEXT_CASE(FormatFrequency(1.5e12, 0), "1500GHz"),
        TEXT_CASE(FormatBitRate(1500000, 1), "1.5Mbps"),
        TEXT_CASE(FormatBitRate(0.01, 1), "< 0.1bps"),
        TEXT_CASE(FormatFrequencyAuto(1234.5), "1.2345KHz"),
        TEXT_CASE(FormatFrequencyAuto(1000), "1KHz"),
        TEXT_CASE(FormatFrequencyAuto(12.000001), "12Hz"),
        // Only a fraction is trimmed, never the zeros of a whole number.
        TEXT_CASE(FormatFrequencyAuto(10), "10Hz"),
        TEXT_CASE(FormatFrequencyAuto(20000), "20KHz"),
    });
}

TEST(UnitText, VoltagesCurrentsAndIntegerScaling)
{
    // The step applies before scaling: -2502 with step 5 becomes -2500, then "-2.5mA". The unit is
    // chosen before the decimals are rounded, so 999.9996 shows as "1000uV" and not "1mV". Integer
    // scaling truncates towards zero, and INT64_MIN checks that the lowest value does not
    // overflow.
    ExpectTextCases({
        TEXT_CASE(FormatVoltage(1234567, 0), "1.235V"),
        TEXT_CASE(FormatVoltage(1234567, 1000), "1.235V"),
        TEXT_CASE(FormatVoltage(-1500, 10), "-1.5mV"),
        TEXT_CASE(FormatVoltage(0, 0), "0uV"),
        TEXT_CASE(FormatVoltage(999.9996, 0), "1000uV"),
        TEXT_CASE(FormatVoltage(5e12, 0), "5000kV"),
        TEXT_CASE(FormatCurrent(2500, 0), "2.5mA"),
        TEXT_CASE(FormatCurrent(-2502, 5), "-2.5mA"),
        TEXT_CASE(FormatMicroVoltsAsVolts(1234567, 10000), "1.23V"),
        TEXT_CASE(FormatMicroVoltsAsVolts(250, 0), "0V"),
        TEXT_CASE(scaledVoltage(1234567), "1 V"),
        TEXT_CASE(scaledVoltage(-999), "-999 uV"),
        TEXT_CASE(scaledVoltage(1999), "1 mV"),
        TEXT_CASE(scaledVoltage(INT64_MIN), "-9223372036 kV"),
        TEXT_CASE(scaledCurrent(-2500000), "-2 A"),
    });
}

TEST(UnitText, ByteSizesPercentagesAndSlewRates)
{
    // The slew rate switches to V/us on the signed value, so -1500 stays in mV/us. 1234.5678 shows
    // truncation, as rounding would give "1.235V/us".
    ExpectTextCases({
        TEXT_CASE(FormatByteSize(1536), "1.5KB"),
        TEXT_CASE(FormatByteSize(1023), "1023B"),
        TEXT_CASE(FormatByteSize(1048576), "1MB"),
        TEXT_CASE(FormatByteSize(int64_t(1) << 50), "1024TB"),
        TEXT_CASE(FormatByteSize(-1536), "-1.5KB"),
        TEXT_CASE(FormatPercent(0.5), "50.0%"),
        TEXT_CASE(FormatPercent(0.123), "12.3%"),
        TEXT_CASE(FormatPercent(0), "0.0%"),
        TEXT_CASE(FormatPercent(0.00001234), "0.001%"),
        TEXT_CASE(slewRate(250), "250mV/us"),
        TEXT_CASE(slewRate(1500), "1.500V/us"),
        TEXT_CASE(slewRate(1234.5678), "1.234V/us"),
        TEXT_CASE(slewRate(-0.5), "-0.500mV/us"),
        TEXT_CASE(slewRate(-1500), "-1500mV/us"),
        // Bounded by the buffer size, terminator included.
        TEXT_CASE(slewRate(1234.5678, 4), "1.2"),
    });
}
