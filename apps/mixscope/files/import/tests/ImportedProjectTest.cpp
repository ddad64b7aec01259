// An import written by the program's own project writer and read back by the independent reader
// of converted projects: the transitions and labels the Python writer of the source computed.
#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/ImportProjectWriter.h"

#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The Python script writes the source file and prints the transitions it expects as JSON. The
// engine converts that file through the real project writer, and a second script reads the project
// back, so an error in either the conversion or the stored form shows as a difference.
TEST(ImportedProject, ReadByTheConvertedProjectReaderHoldsThePythonTransitions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun made = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/files/import/tests/make_import_files.py"), {dir.path(), QStringLiteral("3")});
    // Checked before ok(), so that a Python run which did not finish is treated apart from a
    // script that finished and failed.
    JX_REQUIRE_OR_SKIP(made.finished, "python3: " << made);
    ASSERT_TRUE(made.ok()) << made;
    const QJsonObject expected = QJsonDocument::fromJson(made.out).object()[QStringLiteral("tla")].toObject();

    ImportEngine engine;
    engine.setProjectWriter(WriteImportedProject);
    const QString project = dir.filePath(QStringLiteral("tla.MSW"));
    ASSERT_TRUE(engine.convertTektronixTla(expected[QStringLiteral("path")].toString(), project));

    // The reading script is given the project path alone and knows nothing of the expected values.
    const jxtest::PythonRun read =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/files/import/tests/read_imported.py"), {project});
    ASSERT_TRUE(read.ok()) << read;
    const QJsonObject got = QJsonDocument::fromJson(read.out).object();
    EXPECT_EQ(got[QStringLiteral("transitions")].toArray(), expected[QStringLiteral("entries")].toArray());
    QJsonArray names;
    // A name may come back with null characters after it; the part before the first one is the
    // name. split() returns at least one piece, so first() is valid for an empty name too.
    for (const QJsonValue &v : got[QStringLiteral("labels")].toArray())
        names.append(v.toString().split(QLatin1Char('\0')).first());
    EXPECT_EQ(names, expected[QStringLiteral("labels")].toArray());
}

TEST(ImportedProject, AFailedWriteLeavesTheOlderProjectWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("la.txt"));
    {
        // The inner block closes the file, so its text is on disk before the conversion opens it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\nTime,A\n0ns,0\n5ns,1\n9ns,0\n");
    }
    // A folder where the project should go: nothing can be renamed onto it.
    const QString project = dir.filePath(QStringLiteral("busy.MSW"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("busy.MSW")));
    ImportEngine engine;
    engine.setProjectWriter(WriteImportedProject);
    ImportChannelSetting setting;
    setting.reset(0);
    // The column names stand in the second line, after "x". These settings are the ones
    // PythonWrittenFiles converts its LA text with, so the refusal here comes from the write and
    // not from reading the source.
    setting.startRow = 2;
    setting.rateRefColumn = 1;
    setting.sampleIntervalPs = -1000000000000;
    EXPECT_FALSE(engine.convertLaText(source, project, setting));
    // A failed write must not count as a conversion.
    EXPECT_EQ(engine.converted, 0);
    EXPECT_TRUE(QFileInfo(project).isDir());
}
