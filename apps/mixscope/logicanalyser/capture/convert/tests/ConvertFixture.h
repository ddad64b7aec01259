#pragma once
// The converters' world in a test: a working folder of its own, whose Temp folder the spools
// write into and which must be empty again when a converter is gone; the Python writers of the
// raw inputs; and the capture lists read back as (time, value) pairs.

#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ListEntries.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// [[time, value], ...] of a Python answer.
inline std::vector<ListEntry> JsonEntries(const QJsonValue &v)
{
    std::vector<ListEntry> out;
    for (const QJsonValue &e : v.toArray())
        out.push_back({static_cast<uint64_t>(e.toArray()[0].toDouble()), static_cast<uint64_t>(e.toArray()[1].toDouble())});
    return out;
}

inline std::vector<int16_t> JsonSamples(const QJsonValue &v)
{
    std::vector<int16_t> out;
    for (const QJsonValue &e : v.toArray())
        out.push_back(static_cast<int16_t>(e.toInt()));
    return out;
}

class ConvertTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        QDir().mkpath(path("work"));
        settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
        ReloadEnvSettingCache();
        ASSERT_EQ(TempFolder(), path("work") + "/Temp/");
    }

    QStringList tempFiles() const { return QDir(path("work/Temp")).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    // Runs raw_inputs.py with a mode and arguments; its standard output is one JSON object.
    QJsonObject python(const QStringList &args)
    {
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("apps/mixscope/logicanalyser/capture/convert/tests/raw_inputs.py", args);
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).object();
    }

    std::vector<char> readFile(const QString &name) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll();
        return std::vector<char>(b.begin(), b.end());
    }
};
