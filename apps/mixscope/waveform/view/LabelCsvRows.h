#pragma once
// Rows of a label CSV file: "name,channels" where the channels are a list ("0,1,2"), a quoted
// list ("\"1,2\"") or a range as the second field ("7..4"), channel numbers 0 to 127.

#include "common/labels/CHINFO.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The rows of a file's bytes: each line up to and including its line feed, cut at its first
// carriage return, taken as UTF-8 up to its first NUL; empty results are not rows (so a blank
// line of a Unix file stays a row of one line feed).
QStringList SplitCsvLabelRows(const QByteArray &bytes);

// Checks a row; on failure report receives the row as rich text with the offending characters in
// red (every other character escaped, so the row's own text never acts as markup). A row of a
// lone line feed passes and leaves report untouched.
bool CheckCsvRow(const QString &row, QString *report);

// The label of a row that passed CheckCsvRow: colour index 10 + colour, the given row height,
// channels taken over.
CHINFO ParseCsvRow(const QString &row, int colour, int height);
