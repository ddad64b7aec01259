#pragma once
// Readers of remote-command arguments: keywords, cursor letters, times with units and
// keyword-value options. Pure functions; numbers are read in the C locale whatever the desktop's
// locale, since clients send "1.5ms" everywhere.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace RemoteArgs {

// The value of the first of `count` names equal to `text` (ignoring case), or -1.
int LookupKeyword(const QString &text, const int *values, const char *const *names, int count);

// A cursor named by a letter, optionally after "CURSOR" (any case): 0 to 25, or -1.
int ParseCursorIndex(const QString &text);

// A cursor named "Cursor<letter>" (any case, blanks before the letter allowed): 65 to 90, or -1.
int ParseCursorCode(const QString &text);

// A number optionally followed by one of `count` unit names; the first unit the trimmed text
// ends with gives its factor. False when what remains is no number.
bool ParseNumberWithUnits(const QString &text, double &value, const char *const *units, const double *factors,
                          int count, Qt::CaseSensitivity cs);

// A time in picoseconds: a number with ps, ns, us, ms or s (any case); a bare number is ps.
bool ParseTimeWithUnits(const QString &text, double &picoseconds);

// The leading number of the text times the factor of the unit it ends with (ps, ns, us, ms, s,
// case respected), in whole picoseconds; `ok` is false when it ends with no unit.
int64_t ParseDurationPs(const QString &text, bool &ok);

// Keyword-value pairs from args[first] on, in any order, each keyword at most once (ignoring
// case): values[j] is the value of keywords[j], empty when absent. An unknown or repeated
// keyword sets code 13, a keyword without value 14; both answer false.
bool ParseOptionValues(const QStringList &args, int first, const QStringList &keywords, QStringList &values,
                       int &code);

} // namespace RemoteArgs
