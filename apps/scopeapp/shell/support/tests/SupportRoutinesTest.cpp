// The main window's support routines: capture-log records written by an independent Python
// writer, report columns as a table, translations from a real .qm below the program's folder,
// and the Windows language ids.
#include "apps/scopeapp/shell/support/SupportRoutines.h"

#include "platform/os/UiLanguage.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A file read without Qt's buffer, so every read the reader makes is seen with its size.
class CountingFile : public QFile
{
public:
    using QFile::QFile;
    // The sizes asked for, in call order.
    std::vector<qint64> reads;

protected:
    // Records the size requested, not the size delivered, so a short read still shows what the
    // reader wanted. The file must be opened unbuffered, or Qt's own buffer would choose the
    // sizes.
    qint64 readData(char *data, qint64 maxSize) override
    {
        reads.push_back(maxSize);
        return QFile::readData(data, maxSize);
    }
};

// Seed 3 starts 3, 10, 17. The values repeat every 251 bytes, which does not divide 8192, so
// waveform pieces that were swapped or read twice would not match. The blocks use seeds 1, 2 and 3
// and so cannot be confused with one another.
QByteArray pattern(int length, int seed)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((seed + i * 7) % 251);
    return bytes;
}

class CaptureLog : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Each string is one record: time stamp, type, reserved word, then the lengths of the extra,
    // settings and waveform blocks. A seventh number makes the header claim a length whose bytes
    // are not in the file. Every call writes the same path, replacing the previous log.
    QString write(const QStringList &records)
    {
        const QString path = m_dir.filePath(QStringLiteral("capture.log"));
        const jxtest::PythonRun run = jxtest::RunPython(QStringList{CAPTURE_LOG_WRITER, path} + records);
        // A fatal assertion needs a void function, so a failed writer is only recorded here and
        // the test goes on with the path.
        EXPECT_TRUE(run.ok()) << run;
        return path;
    }

    // A record whose every field shows whether the reader stored anything.
    static EVCaptureLog::LoadedRecord untouched()
    {
        EVCaptureLog::LoadedRecord record;
        record.timeStamp = -1;
        record.recordType = 0xdead;
        record.extra = "old";
        return record;
    }

    QTemporaryDir m_dir;
};

TEST_F(CaptureLog, ARecordOfEmptyBlocksReadsAsThreeEmptyBlocks)
{
    QFile file(write({"5,7,9,0,0,0"}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EVCaptureLog::LoadedRecord record = untouched();
    ASSERT_TRUE(ReadCaptureLogRecord(&file, &record, nullptr, file.size()));
    EXPECT_EQ(record.timeStamp, 5);
    EXPECT_EQ(record.recordType, 7u);
    EXPECT_EQ(record.reserved, 9u);
    EXPECT_TRUE(record.extra.isEmpty());
    EXPECT_TRUE(record.settings.isEmpty());
    EXPECT_TRUE(record.waveform.isEmpty());
    // With no block bytes to read, the position ends right behind the header, which is also the
    // end of the file.
    EXPECT_EQ(file.pos(), EVCaptureLog::kRecordHeaderBytes);
    EXPECT_FALSE(ReadCaptureLogRecord(&file, &record, nullptr, file.size())); // at the end
    EXPECT_FALSE(ReadCaptureLogRecord(&file, nullptr, nullptr, 0));
}

// 268435457 is 2^28 + 1, the smallest length over the limit.
TEST_F(CaptureLog, ALengthAboveTwoToThe28IsRefusedBeforeAnythingIsStored)
{
    QFile file(write({"5,7,9,0,0,0,268435457"}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EVCaptureLog::LoadedRecord record = untouched();
    EXPECT_FALSE(ReadCaptureLogRecord(&file, &record, nullptr, file.size()));
    EXPECT_EQ(record.timeStamp, -1);
    EXPECT_EQ(record.recordType, 0xdeadu);
    EXPECT_EQ(record.extra, "old");
}

TEST_F(CaptureLog, TwoToThe28PassesTheLengthCheckAndTheMissingBytesEndTheReadUnallocated)
{
    QFile file(write({"5,7,9,0,0,0,268435456"}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EVCaptureLog::LoadedRecord record = untouched();
    EXPECT_FALSE(ReadCaptureLogRecord(&file, &record, nullptr, file.size()));
    EXPECT_EQ(record.timeStamp, 5); // the header words were taken: the length was accepted
    EXPECT_EQ(record.extra, "old"); // no block was sized for bytes the file does not hold
    // The record started with an empty waveform, so a capacity of 0 shows that nothing was
    // reserved for the claimed 2^28 bytes.
    EXPECT_EQ(record.waveform.capacity(), 0);
}

TEST_F(CaptureLog, WaveformBlocksAreReadInPiecesOf8192)
{
    struct Case
    {
        int length;
        std::vector<qint64> waveformReads;
    };
    // The lengths sit on and just past a piece boundary: 16385 = 2 x 8192 + 1 needs two full
    // pieces and a read of one byte.
    for (const Case &c : {Case{8192, {8192}}, Case{8193, {8192, 1}}, Case{16385, {8192, 8192, 1}}}) {
        CountingFile file(write({QStringLiteral("1,2,3,4,16,%1").arg(c.length)}));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        EVCaptureLog::LoadedRecord record;
        ASSERT_TRUE(ReadCaptureLogRecord(&file, &record, nullptr, file.size())) << c.length;
        EXPECT_EQ(record.extra, pattern(4, 1));
        EXPECT_EQ(record.settings, pattern(16, 2));
        EXPECT_EQ(record.waveform, pattern(c.length, 3)) << c.length;
        // Guards the iterator arithmetic below, which would otherwise step before the start of the
        // list.
        ASSERT_GE(file.reads.size(), c.waveformReads.size());
        // Only the last reads are compared, because the header and the two smaller blocks come
        // first and their read sizes are left open.
        const std::vector<qint64> tail(file.reads.end() - qint64(c.waveformReads.size()), file.reads.end());
        EXPECT_EQ(tail, c.waveformReads) << c.length;
        EXPECT_TRUE(file.atEnd());
    }
}

TEST_F(CaptureLog, ATruncatedBlockEndsInFalse)
{
    const QString path = write({"1,2,3,0,0,100"});
    QFile cut(path);
    // Keeps the 48 header bytes and 60 of the 100 waveform bytes.
    ASSERT_TRUE(cut.resize(48 + 60));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EVCaptureLog::LoadedRecord record;
    EXPECT_FALSE(ReadCaptureLogRecord(&file, &record, nullptr, file.size()));
}

TEST_F(CaptureLog, TheProgressFollowsThePositionUpToForty)
{
    QFile file(write({"1,1,0,0,100,40000", "2,1,0,0,100,40000", "3,1,0,8,100,40000"}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QProgressDialog progress;
    progress.setRange(0, 100);
    progress.setValue(0);
    EVCaptureLog::LoadedRecord record;
    std::vector<int> values;
    while (ReadCaptureLogRecord(&file, &record, &progress, file.size()))
        values.push_back(progress.value());
    ASSERT_EQ(values.size(), 3u);
    // The call that ended the loop failed at the end of the file and left the third record in
    // place.
    EXPECT_EQ(record.timeStamp, 3);
    EXPECT_EQ(record.extra.size(), 8);
    // The first two records take 48 + 100 + 40000 = 40148 bytes each and the third 8 more, 120452
    // in all. 40148 x 40 / 120452 = 13.3 gives 13, twice that position gives 26, and the end gives
    // 40.
    EXPECT_EQ(values[0], 13);
    EXPECT_EQ(values[1], 26);
    EXPECT_EQ(values[2], 40);
}

struct ColumnCase
{
    const char *title;
    int column;
};

TEST(FindReportColumnCases, TheFirstHeaderThatMatchesIgnoringCase)
{
    QStandardItemModel model(0, 6);
    // "result" stands before "Result", so searching for "Result" must give 3: the first match wins
    // over the exact spelling.
    model.setHorizontalHeaderLabels({"Item", "Min", "Mean", "result", "Result", "Count"});
    for (const ColumnCase &c : {ColumnCase{"Result", 3}, ColumnCase{"RESULT", 3}, ColumnCase{"min", 1},
                                ColumnCase{"Count", 5}, ColumnCase{"Max", -1}, ColumnCase{"", -1}})
        EXPECT_EQ(FindReportColumn(&model, QString::fromLatin1(c.title)), c.column) << c.title;
    QStandardItemModel empty;
    EXPECT_EQ(FindReportColumn(&empty, "Result"), -1);
    EXPECT_EQ(FindReportColumn(nullptr, "Result"), -1);
}

class Translation : public ::testing::Test
{
protected:
    // A folder where "lang/" does not exist, so only the program's folder can give the file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    // The current folder belongs to the whole process, so it is put back before m_dir deletes the
    // temporary one.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_translator);
        QDir::setCurrent(m_previous);
    }
    // Gives the source text "Open File" when no installed translator knows it.
    static QString openFile() { return QCoreApplication::translate("MainWindow", "Open File"); }

    QTemporaryDir m_dir;
    QString m_previous;
    QTranslator m_translator;
};

TEST_F(Translation, AFileBelowTheProgramFolderLoadsAndAMissingOneLeavesTheSourceTexts)
{
    // Checked first so that a missing test file is not mistaken for a failed lookup.
    ASSERT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + "/lang/dso_lang_xx.qm"));
    LoadTranslation(m_translator, "lang/dso_lang_xx.qm");
    EXPECT_EQ(openFile(), QString::fromUtf8("Datei öffnen"));

    LoadTranslation(m_translator, "lang/dso_lang_zz.qm");
    EXPECT_EQ(openFile(), "Open File");
    EXPECT_TRUE(m_translator.isEmpty()); // nothing of the old language stays installed
}

TEST_F(Translation, APathThatExistsAsGivenIsTakenFirst)
{
    // SetUp made the temporary folder current, so these relative paths create the file there.
    ASSERT_TRUE(QDir().mkpath("lang"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/lang/dso_lang_xx.qm", "lang/dso_lang_yy.qm"));
    LoadTranslation(m_translator, "lang/dso_lang_yy.qm");
    EXPECT_EQ(openFile(), QString::fromUtf8("Datei öffnen"));
}

struct LanguageCase
{
    const char *code;
    unsigned short id;
};

TEST(WindowsLanguage, TheCodeGivesTheIdTheHookTakes)
{
    for (const LanguageCase &c : {LanguageCase{"zh_CN", 2052}, LanguageCase{"ZH_cn", 2052},
                                  LanguageCase{"zh_TW", 1028}, LanguageCase{"en", 1033}, LanguageCase{"de", 1033}}) {
        EXPECT_EQ(ApplyWindowsLanguage(QString::fromLatin1(c.code)), c.id) << c.code;
        EXPECT_EQ(ThreadUILanguage(), c.id) << c.code;
    }
    // 1031 gives 0, and the thread still reads 1033, the id left by the last case, "de".
    EXPECT_EQ(SetThreadUILanguage(1031), 0);
    EXPECT_EQ(ThreadUILanguage(), 1033);
}

} // namespace
