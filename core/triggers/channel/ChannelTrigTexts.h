#pragma once
// Reading and showing the numbers the channel-trigger dialogs take as text.

#include <QString>

#include <cstdint>

// The time units of the dialogs' unit buttons, 1 "ns" to 4 "s" (0 "ps" is never used there).
QString TimeUnitName(int unit);
// Nanoseconds per shown unit: 1000^(unit - 1); an index outside 1..4 counts as 1.
int64_t TimeUnitFactorNs(int unit);
int ClampTimeUnit(int unit);

// A value field's text without one trailing "h" (either case), as a 32-bit signed hexadecimal
// number: empty, unreadable or negative texts give 0, larger numbers are held at 7FFFFFFF.
int64_t ReadHexValueText(const QString &text);

// 2^width - 1, held at the largest signed value for widths of 63 or more.
int64_t LabelValueLimit(int width);

// A double as a signed 64-bit count, toward zero; not finite gives 0, beyond the range the end.
int64_t ClampToInt64(double value);

// A label name as the settings blocks keep it: UTF-8, at most 31 bytes cut between characters,
// NUL-filled.
void WriteLabelName(char (&out)[32], const QString &name);
