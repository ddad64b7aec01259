#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Reading numbers back from user texts. Numbers are read in the C locale ("2.5"), whatever the
// desktop's locale says.

// The leading number of the text (as C's strtod: leading white space skipped, the rest ignored,
// 0 when no number starts the text), times 1000 when the text holds a "K" or "k" anywhere, else
// times 1,000,000 for "M" or "m" (so "3m" is 3,000,000), else times 1,000,000,000 for "G" or "g".
double ParseValueWithPrefix(const QString &text);

// A bit quantity ending in "Kb", "Mb", "Gb" (bits) or "KB", "MB", "GB" (bytes, times 8), with
// K = 1000: "2KB" is 16000. Only the whole part of the number counts ("1.5Mb" is 1,000,000).
// 0 for a text without such a unit ("100b", "5K"). Saturates at the 64-bit limits.
int64_t ParseBitQuantity(const QString &text);

// The first position at or after start (negative counts as 0) whose character, in the text's
// Latin-1 form, is one of the bytes of set; -1 when there is none, when start is at or past the
// end, or when set is empty.
int FindAnyChar(const QString &text, const QByteArray &set, int start);
