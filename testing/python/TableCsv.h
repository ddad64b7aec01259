// Start-up tables dumped as CSV and compared, by table_csv.py, with data files typed from their
// definitions: a second transcription that catches a slipped cell in either.
#pragma once

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace jxtest {

// Writes header and rows to dir/name.csv (cells quoted where they hold a comma, quote or line
// break); false when the file cannot be written.
bool WriteTableCsv(const QString &dir, const QString &name, const QStringList &header,
                   const std::vector<QStringList> &rows);

// table_csv.py on the data files of expectedDir (a folder below the source folder) and the dumps
// in dumpDir; ok() when every table matches.
PythonRun CompareTableCsv(const QString &expectedDir, const QString &dumpDir);

} // namespace jxtest
