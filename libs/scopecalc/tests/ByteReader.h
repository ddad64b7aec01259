// Hands byte forms to the Python reader through a file and gives back what it read.
#pragma once

#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QJsonArray ReadWithPython(const char *form, const QList<QByteArray> &blobs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("blobs.hex");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    for (const QByteArray &b : blobs)
        f.write(b.toHex() + "\n");
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopecalc/tests/result_reader.py", {form, path});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).array();
}
