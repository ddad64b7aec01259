#pragma once
// The pieces both programs' value texts are made of: C-locale number texts, trimming, rounding
// to a step and scaling through a list of units by a fixed factor. Each program's formatters
// (core/format for the analyser, common/format for the oscilloscope) combine them by their own
// rules.

#include <QString>

#include <cstdint>

// Drops trailing zeros of a fraction and then a bare decimal point: 1.500 -> 1.5, 2.000 -> 2.
// A text without a decimal point (a whole number, inf, nan) is left alone.
QString TrimFraction(QString text);

// "%.3lf" in the C locale, trimmed: 1.2345 -> "1.235", 2 -> "2".
QString ThreeDecimalsTrimmed(double x);

// x rounded half away from zero to a multiple of step (step / 2 in integers); unchanged when
// step <= 0. The multiple is held in 64 bits, or in 32 bits (saturating) where a program's rule
// says so.
double RoundToStep(double x, int64_t step, bool wideMultiple = true);

// Divides x by `factor` while its size (its value when signedValue is false) reaches the factor
// and a larger unit exists; returns the number of steps taken (the unit index, 0 .. units - 1).
int ScaleThroughUnits(double &x, int units, double factor, bool signedValue = true);

// The leading number of a text read with the C locale's decimal point (as strtod: leading white
// space skipped, the rest ignored, 0 when no number starts the text).
double LeadingNumber(const QString &text);
