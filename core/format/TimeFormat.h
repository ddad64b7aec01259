#pragma once

#include <QString>

#include <cstdint>

// Time texts. Times inside the programs are picoseconds; the text picks the largest unit of
// ps, ns, us, ms, s that keeps the whole part at or above 1 (seconds take every larger value).

// "1.500ns": the unit right after the number. decimals 0-18 (clamped); trim drops trailing zeros
// of the fraction but keeps one digit. A value with no fraction prints no decimal point ("2ns").
QString FormatTimeValue(double ps, int decimals, bool trim);

// As FormatTimeValue with one space before the unit ("1.500 ns"); decimals 0-9 (clamped).
QString FormatTimeValueSpaced(double ps, int decimals, bool trim);

// Seconds with 12 decimals ("0.000000001500"), followed by " S" when withUnit is set.
QString FormatSecondsFromPs(int64_t ps, bool withUnit);

// The picosecond count in decimal, followed by " ps" when withUnit is set.
QString FormatPsText(int64_t ps, bool withUnit);
