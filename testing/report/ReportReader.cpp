/*
 * Turns a decoder report into a ReportTable by way of an external script: the text goes into a
 * temporary file, the Python reader parses it and prints JSON, and that JSON is copied into
 * columns and rows.
 */
#include "testing/report/ReportReader.h"

#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

ReportTable ReadReport(const QByteArray &text, ReportCells cells)
{
    ReportTable table;
    QTemporaryDir dir;
    QFile file(dir.filePath("report.txt"));
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
        return table;
    }
    file.write(text);
    // Closing flushes the text to disk before the other process opens the file.
    file.close();
    const jxtest::PythonRun reader = jxtest::RunPythonScript(QStringLiteral("testing/report/report_reader.py"), {file.fileName()});
    if (!reader.ok()) {
        ADD_FAILURE() << "report_reader.py: " << reader;
        return table;
    }
    const QJsonObject doc = QJsonDocument::fromJson(reader.out).object();
    for (const QJsonValue &c : doc["columns"].toArray())
        table.columns << c.toString();
    for (const QJsonValue &r : doc["rows"].toArray()) {
        const QJsonObject row = r.toObject();
        ReportRow out;
        // Going through QVariant keeps clocks beyond 32 bits, for which toInt would return its
        // default.
        out.clock = row["clock"].toVariant().toLongLong();
        out.codes = row["codes"].toString();
        for (const QJsonValue &c : row["cells"].toArray())
            out.cells << (cells == ReportCells::Trimmed ? c.toString().trimmed() : c.toString());
        table.rows.push_back(out);
    }
    // Set only here, so the early returns leave it false.
    table.ok = true;
    return table;
}
