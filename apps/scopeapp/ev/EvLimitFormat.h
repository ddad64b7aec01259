// The limit texts of the EV limit tables beyond reading them (ParseEVLimit): the unit word, the
// check an edit runs while the user types, and the text of a stored limit.
#pragma once

#include "common/tables/ev/EvLimitText.h"

#include <QString>

#include <cstdint>

// The thousands exponent of the unit word that ends text (compared without regard to case, "%"
// exactly), -1 when none of the kind's words does; *number receives the text without the word.
int ParseEVUnit(const QString &text, int unitType, QString *number = nullptr);

// The bounds a limit of the kind must keep, in base units.
int64_t EVLimitLowerBound(int unitType);
int64_t EVLimitUpperBound(int unitType);

// The number part (the text without its unit word) of a limit: decimal digits, for all kinds but
// byte counts one "." and a leading "-"; within the kind's bounds once scaled by 1000^exponent
// (percent compared as typed). An empty number is 0.
bool EVLimitRangeCheck(const QString &number, int64_t lower, int64_t upper, int exponent, int unitType);

// What a limit edit shows black: "X" in either case, or a number with a unit word of the kind
// inside the kind's bounds. Blanks are ignored.
bool EVLimitTextValid(const QString &text, int unitType);

// A stored limit as text: the value in the largest unit that keeps it below 1000 (the largest
// unit of the list for larger values), `precision` significant digits. 0 reads "0 Hz", "0 V",
// "0 us"; byte counts "0 byte", "1 byte", "2 bytes"; percent with 2 digits.
QString FormatEVLimit(int64_t value, int unitType, int precision);
