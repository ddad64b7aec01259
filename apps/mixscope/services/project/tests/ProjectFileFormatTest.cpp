// The project-file head and window record: what the writer puts at offsets 0-15, the length
// patch, and how files of every older form written by an independent Python writer read.

#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ProjectFile;

namespace {

// What one read of a file gave: the refusal, the decoded header, and the two values stored right
// behind the header.
struct ReadOutcome
{
    // Starts as a refusal, so that a file that cannot be opened is never taken for an accepted
    // one.
    ReadRefusal refusal = ReadRefusal::Truncated;
    HeaderInfo info;
    quint32 marker = 0;
    QString after;
};

// Reads a file's head; the firmware check knows every id but 1234.
ReadOutcome readFile(const QString &path, const QString &name, bool acceptWaveOnly)
{
    ReadOutcome out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    jXDataStream stream(&file);
    out.refusal = readHeader(stream, file.size(), name, acceptWaveOnly, [](int32_t id) { return id != 1234; }, out.info);
    // The trailing values mean something only when the whole header was accepted; after a refusal
    // they keep their defaults.
    if (out.refusal == ReadRefusal::None)
        stream >> out.marker >> out.after;
    return out;
}

} // namespace

// Writing takes two steps: the header goes out with a zero length, and writeFileLength fills in
// the real size once the file is closed. The test reads the file before and after the patch, and
// checks that its size and everything from offset 16 on stay the same.
TEST(ProjectFileHead, BeginsWithFormatWordMagicAndZeroLengthThenTheLengthIsPatched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.MSW"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        // The inner scope ends the stream before the file under it is closed and read back.
        jXDataStream stream(&file);
        WindowRecord record;
        record.serials[0] = QStringLiteral("SIM-0001");
        writeHeader(stream, record, true);
        ASSERT_TRUE(stream.finish());
    }
    file.close();
    QFile readBack(path);
    ASSERT_TRUE(readBack.open(QIODevice::ReadOnly));
    const QByteArray bytes = readBack.readAll();
    readBack.close();
    // Offsets 0-3 hold version 12 with the most significant byte first, 4-7 the magic 0x16118B03,
    // and 8-15 the length, still zero.
    EXPECT_EQ(bytes.left(16).toHex(), QByteArray("0000000c16118b030000000000000000"));
    ASSERT_TRUE(writeFileLength(path));
    QFile patched(path);
    ASSERT_TRUE(patched.open(QIODevice::ReadOnly));
    const QByteArray after = patched.readAll();
    ASSERT_EQ(after.size(), bytes.size());
    quint64 length = 0;
    // The length is stored least significant byte first, unlike the two words before it, so the
    // loop runs from offset 15 down to 8. Stored bytes 2C 01 followed by six zeros would give
    // 0x012C, which is 300.
    for (int i = 7; i >= 0; --i)
        length = (length << 8) | quint8(after[8 + i]);
    EXPECT_EQ(length, quint64(bytes.size()));
    EXPECT_EQ(after.mid(16), bytes.mid(16));
}

// Passing false to writeHeader sets the top bit of the 16-bit format value: 0x8000 | 12 is 0x800C.
// The reader reports that bit as plainBody and must still give 12 as the version.
TEST(ProjectFileHead, PlainRecordStartsWith800C)
{
    QByteArray bytes;
    {
        jXDataStream stream(&bytes, QIODevice::WriteOnly);
        writeHeader(stream, WindowRecord(), false);
    }
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("0000800c16118b03"));
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    HeaderInfo info;
    // Nothing has patched the length here, so it is still zero, and the reader has to accept that.
    // It must also manage without a firmware check.
    ASSERT_EQ(readHeader(in, bytes.size(), QStringLiteral("x.MSW"), false, nullptr, info), ReadRefusal::None);
    EXPECT_TRUE(info.plainBody);
    EXPECT_EQ(info.version, 12u);
}

// The last number goes into the lowest byte: 2.0.1 becomes 0x00020001, and 0x0001094C stands for
// 1.9.76.
TEST(ProjectFileHead, ProgramVersionIsPackedOneBytePerNumber)
{
    EXPECT_EQ(programVersionNumber(), 0x0001094Cu);
    EXPECT_EQ(programVersionNumber(QStringLiteral("2.0.1")), 0x00020001u);
}

// Number 0 keeps the bare name. Others get an underscore and the number, padded to the width of
// the total: 7 of 125 gives base_007, but 7 of 9 gives base_7.
TEST(ProjectFileHead, NumberedFileNamesPadToTheDigitsOfTheTotal)
{
    const struct
    {
        unsigned n;
        int total;
        const char *expected;
    } cases[] = {
        {0, 3, "base"}, {1, 3, "base_1"}, {2, 3, "base_2"}, {0, 12, "base"}, {1, 12, "base_01"},
        {11, 12, "base_11"}, {7, 125, "base_007"}, {7, 9, "base_7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberedFileName(QStringLiteral("base"), c.n, c.total), QLatin1String(c.expected))
            << c.n << " of " << c.total;
}

TEST(ProjectFileHead, AutoSaveNamesAreNumberedBeforeTheExtensionUntilFree)
{
    QStringList existing;
    // Looks in a list instead of on the disk, so the test can mark each returned name as taken
    // before it asks for the next.
    auto exists = [&](const QString &name) { return existing.contains(name); };
    const QString first = autoSaveFileName(QStringLiteral("/w/"), 2024, 3, 5, 7, 8, 9, 0, exists);
    EXPECT_EQ(first, QStringLiteral("/w/ZUV_20240305_070809_0.MSW"));
    existing << first;
    const QString second = autoSaveFileName(QStringLiteral("/w/"), 2024, 3, 5, 7, 8, 9, 0, exists);
    EXPECT_EQ(second, QStringLiteral("/w/ZUV_20240305_070809_0_1.MSW"));
    existing << second;
    EXPECT_EQ(autoSaveFileName(QStringLiteral("/w/"), 2024, 3, 5, 7, 8, 9, 0, exists),
              QStringLiteral("/w/ZUV_20240305_070809_0_2.MSW"));
}

// Files of every form from the independent writer, as one table.
TEST(ProjectFileHead, FilesFromAnIndependentWriterReadAsTheirVersionSays)
{
    QTemporaryDir dir;
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/services/project/tests/write_headers.py"), {dir.path()});
    // Without the written files each row below would fail for the wrong reason, so the test stops
    // here.
    ASSERT_TRUE(run.ok()) << run;

    const struct
    {
        const char *file;
        const char *name;      // the name the reader is given (decides waveform-only before version 8)
        // test.law is read with both values and accepted only with true; pa_test.law is refused
        // even with true.
        bool acceptWaveOnly;
        ReadRefusal refusal;
        // Compared only for accepted files; refused rows carry 0 as a filler.
        int protocol;
        bool waveOnly;
    } cases[] = {
        {"plain.MSW", "plain.MSW", false, ReadRefusal::None, 2730, false},
        {"v13.MSW", "v13.MSW", false, ReadRefusal::Version, 0, false},
        {"len0.MSW", "len0.MSW", false, ReadRefusal::None, 2730, false},
        {"lenbeyond.MSW", "lenbeyond.MSW", false, ReadRefusal::Length, 0, false},
        {"TEST.msw", "TEST.msw", false, ReadRefusal::None, 2730, false},
        {"test.law", "test.law", true, ReadRefusal::None, 2730, true},
        {"test.law", "test.law", false, ReadRefusal::WaveOnly, 0, false},
        {"pa_test.law", "pa_test.law", true, ReadRefusal::WaveOnly, 0, false},
        {"v8_1234.MSW", "v8_1234.MSW", false, ReadRefusal::None, 2730, false},
        {"v9_1234.MSW", "v9_1234.MSW", false, ReadRefusal::None, 1234, false},
        {"v9_2000.MSW", "v9_2000.MSW", false, ReadRefusal::None, 2000, false},
        {"count9.MSW", "count9.MSW", false, ReadRefusal::DeviceCount, 0, false},
        {"count3.MSW", "count3.MSW", false, ReadRefusal::None, 2730, false},
        {"v4.MSW", "v4.MSW", false, ReadRefusal::None, 2730, false},
        {"badmagic.MSW", "badmagic.MSW", false, ReadRefusal::Magic, 0, false},
        {"badtype.MSW", "badtype.MSW", false, ReadRefusal::TypeText, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const ReadOutcome out = readFile(dir.filePath(QLatin1String(c.file)), QLatin1String(c.name), c.acceptWaveOnly);
        // A wrong refusal ends the whole test, since the checks below would otherwise look at a
        // header that was not decoded as expected.
        ASSERT_EQ(out.refusal, c.refusal);
        if (c.refusal != ReadRefusal::None)
            continue;
        // The callback rejects 1234, yet only v8_1234.MSW is expected to come back as 2730;
        // v9_1234.MSW keeps 1234. The replacement therefore depends on the form of the file and
        // not on the id alone.
        EXPECT_EQ(out.info.record.protocolId, c.protocol);
        EXPECT_EQ(out.info.waveOnly, c.waveOnly);
        // Whatever the version holds, the reader stops right before what follows the record.
        EXPECT_EQ(out.marker, 0x53454354u);
        EXPECT_EQ(out.after, QStringLiteral("after"));
    }
    // Fields without a column in the table are checked on three of the same files.
    const ReadOutcome plain = readFile(dir.filePath(QStringLiteral("plain.MSW")), QStringLiteral("plain.MSW"), false);
    EXPECT_TRUE(plain.info.plainBody);
    EXPECT_EQ(plain.info.record.devWord, 5);
    EXPECT_EQ(plain.info.record.modelId, 403);
    EXPECT_EQ(plain.info.record.progVersion, 0x0001094Cu);
    const ReadOutcome v9 = readFile(dir.filePath(QStringLiteral("v9_2000.MSW")), QStringLiteral("v9_2000.MSW"), false);
    // This file is expected to give no program version, so the field reads as 0, unlike in
    // plain.MSW.
    EXPECT_EQ(v9.info.record.progVersion, 0u);
    EXPECT_EQ(v9.info.record.devCount, 1);
    const ReadOutcome three = readFile(dir.filePath(QStringLiteral("count3.MSW")), QStringLiteral("count3.MSW"), false);
    EXPECT_EQ(three.info.record.devCount, 3);
    EXPECT_EQ(three.info.record.serials[2], QStringLiteral("C"));
}
