#pragma once
// A plug-in folder cache (DecodeEnv.kzr) as the independent Python reader sees it.

#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

// Key -> fields, one entry per cached section.
inline std::map<QString, QStringList> ReadDecodeEnvCache(const QString &file)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("core/decode/tests/decode_env_reader.py", {file});
    EXPECT_TRUE(run.ok()) << run;
    std::map<QString, QStringList> sections;
    for (const QString &line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split('\t');
        const QString key = fields.takeFirst();
        sections[key] = fields;
    }
    return sections;
}
