#include "core/format/TimeFormat.h"

#include "TextCases.h"

TEST(TimeText, FormatsPicosecondsInTheLargestFittingUnit)
{
    ExpectTextCases({
        TEXT_CASE(FormatTimeValue(1500, 3, false), "1.500ns"),
        TEXT_CASE(FormatTimeValue(1500, 3, true), "1.5ns"),
        TEXT_CASE(FormatTimeValue(2000, 3, false), "2ns"),
        TEXT_CASE(FormatTimeValue(2000, 3, true), "2ns"),
        TEXT_CASE(FormatTimeValue(1999.9996, 3, false), "2.000ns"),
        TEXT_CASE(FormatTimeValue(1999.9996, 3, true), "2.0ns"),
        TEXT_CASE(FormatTimeValue(-1999.9996, 3, false), "-2.000ns"),
        TEXT_CASE(FormatTimeValue(-1500, 3, false), "-1.500ns"),
        TEXT_CASE(FormatTimeValue(-1000, 3, false), "-1ns"),
        TEXT_CASE(FormatTimeValueSpaced(1500, 3, false), "1.500 ns"),
        TEXT_CASE(FormatTimeValue(5e15, 0, false), "5000s"),
        TEXT_CASE(FormatTimeValue(1.5e18, 3, false), "1500000s"),
        // No decimals: the fraction rounds into the whole part, one "0" digit stays.
        TEXT_CASE(FormatTimeValue(1500, 0, false), "2.0ns"),
        // The power of ten needs 64 bits at 18 decimals; the spaced form stops at 9.
        TEXT_CASE(FormatTimeValue(1500, 18, false), "1.500000000000000000ns"),
        TEXT_CASE(FormatTimeValue(-2.5e6, 18, true), "-2.5us"),
        TEXT_CASE(FormatTimeValueSpaced(1500, 9, false), "1.500000000 ns"),
        TEXT_CASE(FormatTimeValueSpaced(1500, 12, false), "1.500000000 ns"),
        // A whole part beyond 32 bits saturates rather than wrapping.
        TEXT_CASE(FormatTimeValue(-1e25, 3, false), "-2147483648.000s"),
        TEXT_CASE(FormatSecondsFromPs(1500, true), "0.000000001500 S"),
        TEXT_CASE(FormatSecondsFromPs(-2500000000000, false), "-2.500000000000"),
        TEXT_CASE(FormatPsText(-42, true), "-42 ps"),
        TEXT_CASE(FormatPsText(INT64_MAX, false), "9223372036854775807"),
    });
}

TEST(TimeText, ValuesBetweenMinusOneUnitAndZeroKeepTheirSign)
{
    // Scaling stops below 1000 of a unit, so only sub-picosecond values have a whole part of 0.
    ExpectTextCases({
        TEXT_CASE(FormatTimeValue(-0.5, 3, false), "-0.500ps"),
        TEXT_CASE(FormatTimeValue(-0.5, 3, true), "-0.5ps"),
        TEXT_CASE(FormatTimeValue(-0.25, 18, true), "-0.25ps"),
        TEXT_CASE(FormatTimeValueSpaced(-0.5, 3, false), "-0.500 ps"),
        TEXT_CASE(FormatTimeValue(0.5, 3, false), "0.500ps"),
        TEXT_CASE(FormatTimeValue(-500, 3, false), "-500ps"),
        // Rounding up to a whole unit puts the sign on the whole part.
        TEXT_CASE(FormatTimeValue(-0.9996, 3, false), "-1.000ps"),
    });
}
