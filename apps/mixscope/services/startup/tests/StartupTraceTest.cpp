#include "apps/mixscope/services/startup/StartupTrace.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The trace file's plain text, as the separate reader script turns it back.
QByteArray decoded(const QString &path)
{
    const jxtest::PythonRun reader =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/services/startup/tests/decode_startup_trace.py"),
                                {path, QString::fromLatin1(StartupTrace::kScramblerKey),
                                 QString::number(StartupTrace::kChainStart)});
    if (!reader.ok()) {
        ADD_FAILURE() << "reader failed: " << reader;
        return {};
    }
    return reader.out;
}

class StartupTraceFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    QString path = dir.filePath("SystemLog.txt");
};

} // namespace

TEST_F(StartupTraceFile, RecordsDecodeBackExactly)
{
    StartupTrace trace(path);
    ASSERT_TRUE(trace.isActive());
    trace.record(1, 82);
    trace.record(1, 128);
    trace.record(2, 5);
    trace.record(3, 1024);

    const QByteArray raw = readAll(path);
    EXPECT_EQ(raw.size(), 11 + 12 + 10 + 13);
    EXPECT_FALSE(raw.contains("File"));
    EXPECT_EQ(decoded(path), QByteArray("File 1 82\r\nFile 1 128\r\nFile 2 5\r\nFile 3 1024\r\n"));
}

TEST_F(StartupTraceFile, IdenticalRecordsScrambleDifferently)
{
    StartupTrace trace(path);
    trace.record(1, 82);
    trace.record(1, 82);

    const QByteArray raw = readAll(path);
    ASSERT_EQ(raw.size(), 22);
    EXPECT_NE(raw.left(11), raw.mid(11));
    EXPECT_EQ(decoded(path), QByteArray("File 1 82\r\nFile 1 82\r\n"));
}

TEST_F(StartupTraceFile, EarlierRunsTraceIsEmptiedAtConstruction)
{
    {
        StartupTrace earlier(path);
        earlier.record(1, 82);
        earlier.record(1, 241);
    }
    writeFile(path, readAll(path) + "stale tail");

    StartupTrace trace(path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // A fresh run starts the scrambler afresh.
    trace.record(1, 82);
    EXPECT_EQ(decoded(path), QByteArray("File 1 82\r\n"));
}

TEST_F(StartupTraceFile, MissingFileIsCreatedByTheFirstRecordOnly)
{
    StartupTrace trace(path);
    EXPECT_FALSE(QFile::exists(path));
    trace.record(1, 82);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(StartupTraceFile, RecordThatCannotBeWrittenIsLostWithoutBreakingTheRest)
{
    const QString folder = dir.filePath("not-yet");
    const QString inside = folder + "/SystemLog.txt";
    StartupTrace trace(inside);
    ASSERT_TRUE(trace.isActive());

    trace.record(1, 82);
    EXPECT_FALSE(QFile::exists(inside));

    ASSERT_TRUE(QDir().mkpath(folder));
    trace.record(1, 128);
    EXPECT_EQ(decoded(inside), QByteArray("File 1 128\r\n"));
}

TEST_F(StartupTraceFile, EmptyPathMakesAnInactiveTrace)
{
    StartupTrace trace(QString{});
    EXPECT_FALSE(trace.isActive());
    EXPECT_TRUE(trace.path().isEmpty());
    trace.record(1, 82);
}

TEST_F(StartupTraceFile, PublishedTraceTakesRecordsUntilWithdrawn)
{
    StartupTrace trace(path);
    EXPECT_EQ(StartupTrace::current(), nullptr);
    StartupTrace::recordCurrent(2, 1);

    StartupTrace::setCurrent(&trace);
    EXPECT_EQ(StartupTrace::current(), &trace);
    StartupTrace::recordCurrent(2, 7);
    StartupTrace::setCurrent(nullptr);
    StartupTrace::recordCurrent(2, 9);

    EXPECT_EQ(decoded(path), QByteArray("File 2 7\r\n"));
}
