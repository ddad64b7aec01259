/*
 * Builds a table as CSV text, cell by cell and line by line, writes it in one call, and starts the
 * Python script that compares a folder of such dumps with the expected files.
 */
#include "testing/python/TableCsv.h"

#include <QFile>

namespace jxtest {

namespace {

QString cell(QString text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))) {
        // Inner quotes are doubled before the outer pair is added, or the outer ones would be
        // doubled too: say "X" becomes "say ""X""".
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QByteArray line(const QStringList &cells)
{
    QStringList quoted;
    for (const QString &c : cells)
        quoted.append(cell(c));
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace

bool WriteTableCsv(const QString &dir, const QString &name, const QStringList &header,
                   const std::vector<QStringList> &rows)
{
    QFile file(dir + QLatin1Char('/') + name + QStringLiteral(".csv"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = line(header);
    for (const QStringList &row : rows)
        bytes += line(row);
    // Fewer bytes taken than given counts as a failure too.
    return file.write(bytes) == bytes.size();
}

PythonRun CompareTableCsv(const QString &expectedDir, const QString &dumpDir)
{
    return RunPythonScript(QStringLiteral("testing/python/table_csv.py"),
                           {QStringLiteral(JX_SOURCE_DIR "/") + expectedDir, dumpDir});
}

} // namespace jxtest
