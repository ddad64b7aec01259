// The capture log as written during a run and as read back: its header with the test's blob
// and settings, one record each time the test count grows, and readers that refuse damage.
#include "testing/fulldisk/FullDisk.h"
#include "common/scope/ev/EvCaptureLog.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/VirtualEV.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

namespace {

// A test whose count the case sets, with a settings copy and a result blob.
class CountingEV final : public VirtualEV
{
public:
    int count = 0;
    int GetTestCount() override { return count; }
    // The length is given because the blob begins with a zero byte, at which a plain C string
    // would end: four tag bytes and the six of "result" make 10.
    QByteArray SaveToMEVFile() override { return QByteArray("\x00\x49\x32\x43result", 10); }
    // Copies into the base class's settings object, which settings() returns, so the caller's
    // structure need not outlive the call.
    bool SetSettings(EV_SETTINGS *s) override
    {
        *m_settings = *s;
        return true;
    }
    QString GetStandardName() override { return QStringLiteral("I2C"); }
    int GetStandardType() override { return kI2C; }
    bool ApplyToCtrlPanel(CtrlPanelParam *) override { return true; }
    EvAnalysisInput *PrepareAnalysis(WAVE_DATA *, CtrlPanelParam *) override { return nullptr; }
    bool Analyse(EvAnalysisInput *, CtrlPanelParam *, QString, int *, const std::atomic<bool> *) override { return false; }
    bool CommitAcquisition(WAVE_DATA *, CtrlPanelParam *, bool) override { return false; }
    int GetTestFailCount() override { return 0; }
    QStandardItemModel *GetOverviewModel() override { return nullptr; }
    QStandardItemModel *GetDetailModel(int) override { return nullptr; }
    bool GetParamRecords(int, int, int, QList<EV_PARAM_RECORD> *) override { return false; }
    bool GetParamIndices(int, int, int *, int *, int *) override { return false; }
    bool SpareA() override { return false; }
    bool SpareB() override { return false; }
    QStringList GetReportList() override { return {}; }
    bool SaveHtmlReport(const QString &) override { return false; }
    bool LoadFromMEVFile(const QByteArray &) override { return false; }
    void ClearResult() override {}
    void SetAcquisitionIdx(int) override {}
    void ResetDerivedAggregates() override {}
    void TrimToAcqCount(int) override {}
    bool ReadAcquisitionRecords(int, QList<int> *, int, QList<double> *, QList<bool> *) override { return false; }
};

// A file that cannot be opened gives an empty array, which callers notice by its size.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Slashes and backslashes at the end of the folder are removed in any mix, four of them in the
// third case, while those inside the path stay as they are. An empty folder gives a path relative
// to the current one.
TEST(EvCaptureLog, PathsBelowTheFolder)
{
    EXPECT_EQ(EVCaptureLog::DefaultLogPath(QString()), QStringLiteral("Temp/EVWorkFile.bin"));
    EXPECT_EQ(EVCaptureLog::DefaultLogPath(QStringLiteral("C:\\work")), QStringLiteral("C:\\work/Temp/EVWorkFile.bin"));
    EXPECT_EQ(EVCaptureLog::DefaultLogPath(QStringLiteral("C:\\work/\\//")), QStringLiteral("C:\\work/Temp/EVWorkFile.bin"));
    EXPECT_EQ(EVCaptureLog::DefaultLogPath(QStringLiteral("/w/")), QStringLiteral("/w/Temp/EVWorkFile.bin"));
}

TEST(EvCaptureLog, OneRecordEachTimeTheCountGrowsReadBackByPythonAndTheReaders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = EVCaptureLog::DefaultLogPath(dir.path());
    // The first append after loading starts afresh.
    QDir().mkpath(dir.path() + "/Temp");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older run");
    }
    CountingEV ev;
    EV_SETTINGS s;
    InitEVSettingsDefaults(&s);
    // Two different sources, so that the script can tell the first line from the second and would
    // notice them swapped or shifted.
    s.lines[0].sSource = 2;
    s.lines[1].sSource = 3;
    std::memcpy(s.limitBlock, "I2CV", 4);
    ev.SetSettings(&s);
    WAVE_DATA w;
    CtrlPanelParam p;
    p.iValidationMode = 0;
    // Taken before the first append, as the lower bound for the time stamp of the first record.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();

    EVCaptureLog::AppendIfEnabled(&ev, &w, &p, dir.path(), {}); // count 0: the first record
    EVCaptureLog::AppendIfEnabled(&ev, &w, &p, dir.path(), {}); // same count: nothing
    ev.count = 1;
    // The switch belongs to the log and not to a run, so it has to be turned off again or later
    // appends, in other cases too, would write nothing.
    EVCaptureLog::SetSuppressCapture(true);
    EVCaptureLog::AppendIfEnabled(&ev, &w, &p, dir.path(), {}); // suppressed: lost
    EVCaptureLog::SetSuppressCapture(false);
    CtrlPanelParam ps = p;
    ps.iValidationMode = 1;
    EVCaptureLog::AppendIfEnabled(&ev, &w, &ps, dir.path(), {}); // power sequence: nothing
    // Neither of the two skipped appends may have noted count 1 as logged; otherwise this call
    // would see no growth and write nothing.
    EVCaptureLog::AppendIfEnabled(&ev, &w, &p, dir.path(), {});  // count 1: second record
    ev.count = 0;
    // A count that falls from 1 to 0 means that the test was cleared. The count is followed from
    // there and a record is written, but the file is kept, so the log ends with three records: for
    // 0, 1 and 0 again.
    EVCaptureLog::AppendIfEnabled(&ev, &w, &p, dir.path(), {});  // dropped: logging restarts
    // The log stays open between appends; closing it makes sure that what is read below is
    // complete on disk.
    EVCaptureLog::CloseLog();

    const QByteArray log = ReadAll(path);
    ASSERT_GT(log.size(), 32);
    // The magic number is stored with its highest byte first, so 0x43525645 appears as 43 52 56
    // 45. Finding it at the start also shows that the older content was replaced.
    EXPECT_EQ(log.left(4), QByteArray("\x43\x52\x56\x45"));
    // The script reads the format on its own, without the C++ reader, so a mistake shared by the
    // C++ writer and reader would still show.
    const jxtest::PythonRun run =
        jxtest::RunPythonScriptOnFiles("libs/scopeapi/tests/ev_capture_log.py", {{"EVWorkFile.bin", log}});
    ASSERT_TRUE(run.ok()) << run;
    const auto f = jxtest::NameValueLines<long long>(run.out);
    EXPECT_EQ(f.at("magic"), 0x43525645);
    EXPECT_EQ(f.at("version"), 3);
    EXPECT_EQ(f.at("type"), 0);
    EXPECT_EQ(f.at("result"), 10);
    EXPECT_EQ(f.at("settings"), 10181);
    EXPECT_EQ(f.at("lines"), 128);
    EXPECT_EQ(f.at("line0_source"), 2);
    EXPECT_EQ(f.at("line1_source"), 3);
    EXPECT_EQ(f.at("limit_tag_ok"), 1);
    EXPECT_EQ(f.at("records"), 3);
    EXPECT_EQ(f.at("end"), 1);
    EXPECT_GE(f.at("record1_stamp_ms"), before);
    EXPECT_EQ(f.at("record1_settings"), CtrlPanelParam::Save(p).size());
    // The order of the tags is checked along with their presence: 104 comes before 103.
    EXPECT_NE(run.out.indexOf("tags=100-101-102-104-103-105-106-107-108-109-110-111-112-2000-3000-4000-5000"), -1)
        << run.out.constData();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The type starts at 9 so that the expected 0 can only come from the file.
    uint32_t version = 0, type = 9;
    QByteArray result, settings;
    ASSERT_TRUE(EVCaptureLog::ReadFileHeader(&file, &version, nullptr, nullptr, &type, &result, &settings));
    EXPECT_EQ(version, 3u);
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(result, ev.SaveToMEVFile());
    EXPECT_EQ(settings, SerializeEVSettings(*ev.settings()));
    int records = 0;
    EVCaptureLog::LoadedRecord r;
    // The header reader leaves the file at the first record, so the records can be read one after
    // another until the reader returns false at the end.
    while (EVCaptureLog::ReadNextRecord(&file, &r)) {
        ++records;
        EXPECT_EQ(r.settings, CtrlPanelParam::Save(p));
        EXPECT_TRUE(r.extra.isEmpty());
        EXPECT_FALSE(r.waveform.isEmpty());
    }
    EXPECT_EQ(records, 3);
    // Takes the work folder, not the path of the log, and derives the path itself.
    EVCaptureLog::DeleteLogFile(dir.path());
    EXPECT_FALSE(QFile::exists(path));
}

// Builds a header by hand: four 4-byte numbers, 16 zero bytes, the type at offset 32, the result's
// length at 36 and the result from 40. The settings with their own length follow in version 3
// alone. QDataStream writes the numbers with the highest byte first, as the log does.
QByteArray Header(uint32_t version, const QByteArray &result, const QByteArray &settings)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out << EVCaptureLog::MAGIC << version << uint32_t(7) << uint32_t(8);
    out.writeRawData(QByteArray(16, '\0').constData(), 16);
    out << uint32_t(4) << uint32_t(result.size());
    out.writeRawData(result.constData(), result.size());
    if (version == 3) {
        out << uint32_t(settings.size());
        out.writeRawData(settings.constData(), settings.size());
    }
    return b;
}

TEST(EvCaptureLog, HeaderVersionsAndDamage)
{
    // The result "abc" takes bytes 40 to 42, so cutting the header to 42 bytes leaves two of its
    // three: the length is intact but the blob is not. The other magic replaces the first four
    // bytes and keeps the rest valid, so nothing else can cause the refusal.
    const struct { const char *name; QByteArray bytes; bool ok; } cases[] = {
        {"version 3", Header(3, "abc", "xyz"), true},
        {"version 2 without settings", Header(2, "abc", {}), true},
        {"version 4", Header(4, "abc", "xyz"), false},
        {"cut blob", Header(3, "abc", "xyz").left(42), false},
        {"other magic", QByteArray(4, 'x') + Header(3, "abc", "xyz").mid(4), false},
    };
    for (const auto &c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        uint32_t version = 0, r1 = 0, type = 0;
        // Filled beforehand to show whether a refused header leaves the caller's result alone, and
        // whether version 2 empties the settings instead of leaving the old ones in place.
        QByteArray result("kept"), settings("kept");
        EXPECT_EQ(EVCaptureLog::ReadFileHeader(&buffer, &version, &r1, nullptr, &type, &result, &settings), c.ok)
            << c.name;
        if (c.ok) {
            EXPECT_EQ(r1, 7u);
            EXPECT_EQ(type, 4u);
            EXPECT_EQ(result, QByteArray("abc"));
            EXPECT_EQ(settings, version == 3 ? QByteArray("xyz") : QByteArray());
        } else {
            EXPECT_EQ(result, QByteArray("kept")) << c.name;
        }
    }
    // A blob length above 64 MiB is refused before anything is read.
    QByteArray big = Header(3, "abc", "xyz");
    // Offset 36 is the result's length, after 16 bytes of numbers, 16 zero bytes and the 4-byte
    // type. The value is one more than 64 MiB, 0x4000000, and is written in the byte order of the
    // stream.
    qToBigEndian<uint32_t>(0x4000001, reinterpret_cast<uchar *>(big.data()) + 36);
    QBuffer buffer(&big);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(EVCaptureLog::ReadFileHeader(&buffer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(EVCaptureLog::ReadFileHeader(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

// Builds a record with a 48-byte head: two 8-byte numbers, five of 4 bytes and 12 zero bytes. The
// last three of the five are the lengths of the extra data, the settings and the waveform. The
// total and the body size are passed separately, so that a case can make them contradict the
// lengths.
QByteArray Record(qint64 total, uint32_t e, uint32_t c, uint32_t d, int bodyBytes)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out << total << qint64(5) << uint32_t(1) << uint32_t(2) << e << c << d;
    out.writeRawData(QByteArray(12, '\0').constData(), 12);
    out.writeRawData(QByteArray(bodyBytes, 'z').constData(), bodyBytes);
    return b;
}

TEST(EvCaptureLog, RecordsThatTheirBytesCannotHoldAreRefused)
{
    // A whole record totals 48 + 1 + 2 + 3 = 54. A total of 53 contradicts the lengths, and a body
    // of 5 bytes is one short. The oversized waveform, one byte above 0x10000000, has a matching
    // total but just 16 bytes behind it. The last case ends at byte 40, inside the head.
    const struct { const char *name; QByteArray bytes; bool ok; } cases[] = {
        {"whole", Record(48 + 6, 1, 2, 3, 6), true},
        {"total too small", Record(48 + 5, 1, 2, 3, 6), false},
        {"cut", Record(48 + 6, 1, 2, 3, 5), false},
        {"waveform above 256 MiB", Record(qint64(48) + 0x10000001, 0, 0, 0x10000001, 16), false},
        {"cut header", Record(48, 0, 0, 0, 0).left(40), false},
    };
    for (const auto &c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EVCaptureLog::LoadedRecord r;
        EXPECT_EQ(EVCaptureLog::ReadNextRecord(&buffer, &r), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(r.timeStamp, 5);
            EXPECT_EQ(r.recordType, 1u);
            EXPECT_EQ(r.reserved, 2u);
            // The three lengths differ, so the sizes alone show that the extra data, settings and
            // waveform were not mixed up, although the body is one letter throughout.
            EXPECT_EQ(r.extra, QByteArray("z"));
            EXPECT_EQ(r.settings, QByteArray("zz"));
            EXPECT_EQ(r.waveform, QByteArray("zzz"));
        }
    }
}

} // namespace

namespace {

// A disk that fills while a record is appended: the log keeps the records it had, whole.
TEST(EvCaptureLog, AFullDiskLeavesTheLogAsItWas)
{
    // Makes a new test object for each append. The count last logged is kept by the log itself, so
    // the caller must pass a higher count each time to get another record.
    auto append = [](const std::string &folder, int count) {
        CountingEV ev;
        EV_SETTINGS s;
        InitEVSettingsDefaults(&s);
        ev.SetSettings(&s);
        ev.count = count;
        WAVE_DATA w;
        CtrlPanelParam p;
        p.iValidationMode = 0;
        EVCaptureLog::AppendIfEnabled(&ev, &w, &p, QString::fromStdString(folder), {});
    };
    // The sizes of a log of one record and of two, so that the disk's room ends inside the second.
    // Counts rise above any an earlier case of this program left in the log's state.
    QTemporaryDir sizes;
    ASSERT_TRUE(sizes.isValid());
    const QString path = EVCaptureLog::DefaultLogPath(sizes.path());
    append(sizes.path().toStdString(), 1000000);
    const qint64 one = QFileInfo(path).size();
    append(sizes.path().toStdString(), 1000001);
    const qint64 two = QFileInfo(path).size();
    ASSERT_GT(two, one);
    jxtest::FullDiskOptions options;
    // The room ends halfway through the second record. If one record made 1000 bytes and two made
    // 1600, there would be room for 1300: the first fits with its header, and the second runs out
    // after 300 of its 600 bytes.
    options.room = uint64_t(one + (two - one) / 2);
    options.allowTmpfs = false;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [&](const std::string &folder) { append(folder, 1000002); },
        [&](const std::string &folder) {
            // The count is above that of the append before, so this call does try to write a
            // record and meets the full disk.
            append(folder, 1000003);
            return std::string();
        });
    ASSERT_TRUE(run.ran) << jxtest::kindName(run.kind);
    // Exactly one file, the log, must exist before the failing append; without this check two
    // empty folders would compare as equal.
    ASSERT_EQ(run.before.size(), 1u);
    EXPECT_EQ(run.after, run.before);
}

} // namespace
