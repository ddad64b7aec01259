// The transition report's file: each case read back by Python's csv and compared with what a
// Python script computes from the same capture, the raw line ends, the empty report, a failed
// write, and the report saver reaching the real writer.
#include "apps/mixscope/logicanalyser/transitions/tests/TransitionFixture.h"

#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "common/labels/CursorInfo.h"
#include "core/settings/EnvProperties.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace transitiontest;

namespace {

// 36 samples, 700 ps apart: the twelve values three times over, the middle twelve with bit 7
// flipped so that the rounds differ in a shown channel.
std::vector<std::pair<uint64_t, uint16_t>> Entries()
{
    // Channels 8..15 change on their own at times: those samples are no rows.
    std::vector<std::pair<uint64_t, uint16_t>> e;
    // The low bytes are 00 00 3F 3F 3F 01 10 10 10 FF FF 3E, so the rows of one round are samples
    // 0, 2, 5, 6, 9 and 11. Three rounds make 18 rows.
    const uint16_t values[] = {0x00, 0x100, 0x3F, 0x3F, 0x23F, 0x01, 0x10, 0x310, 0x10, 0xFF, 0x8FF, 0x3E};
    for (int k = 0; k < 36; ++k)
        e.push_back({1000 + 700 * uint64_t(k), uint16_t(values[k % 12] ^ (k >= 12 ? 0x80 * (k / 12 % 2) : 0))});
    return e;
}

// A file that can't be opened reads as empty, so the tests assert that the export succeeded before
// they compare contents.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ExportCase
{
    const char *name;
    uint64_t flags;
    bool quoted;
    int64_t timeBase;
    // With `from` at 0 the test leaves the range options at their defaults, and the cursor
    // positions have no effect.
    char from = 0, to = 0;      // cursor letters of a range; 0 the whole capture
    int64_t a = 0, b = 0;       // cursor A and B
};

// The report is declared last and therefore destroyed first, before the capture and the labels it
// was filled from.
class TransitionExport : public ::testing::TestWithParam<ExportCase>
{
protected:
    void SetUp() override
    {
        // Setting 16 chooses the time mode, and 0 is relative time. The report takes it up in
        // SetTimestampBase, so the setting has to come first.
        ASSERT_TRUE(SetEnvSettingValue(16, 0));
        report.SetTimestampBase(nullptr, 0);
    }
    // The closing false asks for changes only, not for every sample as a row.
    void Build(int64_t timeBase) { report.setData(&cap.lists, labels, idx, timeBase, false); }

    QTemporaryDir dir;
    Capture cap{Entries()};
    CHINFO labels[2] = {Label("D0", kLabelSignal, {0}), Label("BUS", kLabelGroup, {0, 1, 2, 3, 4, 5, 6, 7})};
    const int idx[3] = {0, 1, -1};
    LaTransitionReport report;
};

// Exports one case, checks the raw line ends, then hands capture and options to a Python script.
// The script gets the samples, not the report's rows, so a mistake in finding the rows shows up as
// a difference.
TEST_P(TransitionExport, ReadsBackAsComputedFromTheCapture)
{
    const ExportCase &c = GetParam();
    Build(c.timeBase);
    cPASaveCSVDat o;
    o.dwOptionFlags = c.flags;
    CURSOR_INFO cursors;
    cursors.i64Position[0] = c.a;
    cursors.i64Position[1] = c.b;
    ReportSaveExtras extras;
    extras.cursors = &cursors;
    // In "AtoB" 5000 lies between sample 5 (4500) and sample 6 (5200), so the file starts at
    // sample 5; 15000 is exactly sample 20. In "lastEqualsPrevious" the range is samples 0 to 3
    // with the values 00 00 3F 3F: sample 3 gets a line although nothing changed.
    if (c.from) {
        o.fSaveRange = true;
        o.iRangeKind = 0;
        o.iRangeFrom = c.from;
        o.iRangeTo = c.to;
    }
    const QString path = dir.filePath(QString(c.name) + ".csv");
    double progress = 0;
    ASSERT_TRUE(report.ExportToFile(path, o, extras, c.quoted, &progress));
    EXPECT_EQ(report.m_iLastError, 0);
    EXPECT_GT(progress, 0);
    // The small allowance is for rounding: 1/36 added 36 times need not give exactly 1. A range
    // adds less.
    EXPECT_LE(progress, 1.0 + 1e-9);

    const QByteArray bytes = ReadAll(path);
    EXPECT_FALSE(bytes.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    // The quoted cases all export the whole capture, so the bus value 3F is sure to occur.
    if (c.quoted) {
        EXPECT_TRUE(bytes.contains(",=\"3F\"")) << bytes.toStdString();
    }

    QJsonObject dump;
    QJsonArray times, samples;
    for (const auto &[t, v] : Entries()) {
        times.append(qint64(t));
        // All 16 channels are passed on, including those no label shows; the label list below
        // tells the script which ones count.
        samples.append(int(v));
    }
    dump["times"] = times;
    dump["samples"] = samples;
    dump["timebase"] = qint64(c.timeBase);
    dump["flags"] = qint64(c.flags);
    dump["quoted"] = c.quoted;
    dump["labels"] = QJsonArray{QJsonObject{{"name", "D0"}, {"kind", 0}, {"channels", QJsonArray{0}}},
                                QJsonObject{{"name", "BUS"}, {"kind", 1}, {"channels", QJsonArray{0, 1, 2, 3, 4, 5, 6, 7}}}};
    dump["cursors"] = QJsonObject{{"A", qint64(c.a)}, {"B", qint64(c.b)}};
    if (c.from)
        dump["range"] = QJsonArray{QString(QChar(c.from)), QString(QChar(c.to))};
    const QString dumpPath = dir.filePath(QString(c.name) + ".json");
    QFile f(dumpPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(dump).toJson());
    // Closing writes out what is still buffered, which must happen before the script opens the
    // file.
    f.close();
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "apps/mixscope/logicanalyser/transitions/tests/expect_export.py", {dumpPath, path});
    EXPECT_TRUE(run.ok()) << run << "\n" << bytes.toStdString();
}

// Samples lie at 1000 + 700 k ps.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionExport,
    ::testing::Values(ExportCase{"plain40", 0x40, false, 0}, ExportCase{"plain48", 0x48, false, 0},
                      ExportCase{"plain0", 0, false, 0}, ExportCase{"quoted40", 0x40, true, 0},
                      ExportCase{"quoted43", 0x43, true, 0}, ExportCase{"plain42", 0x42, false, 2500},
                      ExportCase{"quoted49_seconds", 0x49, true, 9000},
                      ExportCase{"AtoB", 0x48, false, 0, 'A', 'B', 5000, 15000},
                      ExportCase{"BtoA", 0x48, false, 0, 'A', 'B', 15000, 5000},
                      ExportCase{"beforeFirst", 0x48, false, 0, 'A', 'B', 10, 4000},
                      ExportCase{"onASample", 0x48, false, 0, 'A', 'B', 1000 + 700 * 6, 1000 + 700 * 9},
                      ExportCase{"lastEqualsPrevious", 0x48, false, 0, 'A', 'B', 1000 + 700 * 1, 1000 + 700 * 3},
                      ExportCase{"pastTheEnd", 0x48, false, 0, 'A', 'B', 20000, 99000000}),
    [](const ::testing::TestParamInfo<ExportCase> &i) { return std::string(i.param.name); });

// Checks that cursor order doesn't matter, that letters without a cursor give the whole capture,
// and how the first lines look; then the same report goes through the report saver.
TEST_F(TransitionExport, RangesBothWaysAndTheFirstLines)
{
    Build(0);
    CURSOR_INFO cursors;
    ReportSaveExtras extras;
    extras.cursors = &cursors;
    cPASaveCSVDat o;
    o.dwOptionFlags = 0x40;
    o.fSaveRange = true;
    o.iRangeKind = 0;
    o.iRangeFrom = 'A';
    o.iRangeTo = 'B';
    cursors.i64Position[0] = 5000;
    cursors.i64Position[1] = 15000;
    ASSERT_TRUE(report.ExportPlain(dir.filePath("ab.txt"), o, extras, nullptr));
    // Now A is at 15000 and B at 5000. GetExportRange swaps the two times, so the files must be
    // equal byte for byte.
    std::swap(cursors.i64Position[0], cursors.i64Position[1]);
    ASSERT_TRUE(report.ExportPlain(dir.filePath("ba.txt"), o, extras, nullptr));
    EXPECT_EQ(ReadAll(dir.filePath("ab.txt")), ReadAll(dir.filePath("ba.txt")));

    // Letters outside A..Z are the capture's edges.
    o.iRangeFrom = '[';
    // '[' comes right after 'Z' and 1 lies far below 'A', so neither names a cursor, and both
    // sides of the letter check are tried.
    o.iRangeTo = 1;
    o.fSaveRange = true;
    ASSERT_TRUE(report.ExportPlain(dir.filePath("edges.txt"), o, extras, nullptr));
    o.fSaveRange = false;
    ASSERT_TRUE(report.ExportPlain(dir.filePath("all.txt"), o, extras, nullptr));
    EXPECT_EQ(ReadAll(dir.filePath("edges.txt")), ReadAll(dir.filePath("all.txt")));
    // The sample at 1700 is missing because only channel 8 changes there. The next line is sample
    // 2, at 1000 + 2 * 700 = 2400, where the bus is 3F and D0, its lowest bit, is 1.
    EXPECT_TRUE(ReadAll(dir.filePath("all.txt")).startsWith("Timestamp,D0,BUS\r\n1000,0,00\r\n2400,1,3F\r\n"));

    // Through the report saver, by the file's suffix.
    cPASaveCSVDat s;
    s.dwOptionFlags = 0x40;
    // The suffix is in capitals on purpose: the saver must still choose the quoted form, as the
    // last check shows.
    s.strFileName = dir.filePath("saved.CSV");
    int32_t status = -1;
    ASSERT_TRUE(SaveReportNow(0, &report, s, &status, nullptr));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ReadAll(s.strFileName).contains("\r\n=\"2400\",=\"1\",=\"3F\""));
}

// 18 rows at 4 lines a file make five parts, the last starting at row 17.
TEST_F(TransitionExport, SplitPartsCoverEveryRowOnce)
{
    Build(0);
    cPASaveCSVDat s;
    s.dwOptionFlags = 0x48;
    s.strFileName = dir.filePath("part.txt");
    s.fSplitFiles = true;
    s.iLinesPerFile = 4;
    int32_t status = -1;
    ASSERT_TRUE(SaveReportNow(0, &report, s, &status, nullptr));
    // Each part starts on its first row; rows shared at a part's edge are only its last sample.
    QStringList rows;
    for (int k = 0; k * 4 < report.rowCount(); ++k) {
        const QList<QByteArray> lines = ReadAll(s.SplitFileName(k)).split('\n');
        // The header and at least one row; the next check reads lines[1].
        ASSERT_GE(lines.size(), 2) << k;
        EXPECT_TRUE(lines[1].startsWith(QByteArray::number(4 * k + 1) + ",")) << k << lines[1].toStdString();
        for (int i = 1; i < lines.size(); ++i)
            rows << QString::fromLatin1(lines[i].split(',').first());
    }
    // A row on the edge between two parts may stand in both, so the distinct row numbers are
    // counted, not the lines.
    rows.removeDuplicates();
    EXPECT_EQ(rows.size(), report.rowCount());
}

TEST_F(TransitionExport, AnEmptyReportWritesNothing)
{
    LaTransitionReport empty;
    cPASaveCSVDat o;
    EXPECT_FALSE(empty.ExportPlain(dir.filePath("none.txt"), o, ReportSaveExtras{}, nullptr));
    // Plain numbers instead of the enum names, so that a renumbering of the error codes is
    // noticed: 2 is nothing to export, 1 is a file that can't be opened.
    EXPECT_EQ(empty.m_iLastError, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.txt")));
    // The report needs rows here, or the export would stop at the empty check and not get as far
    // as opening the file.
    Build(0);
    EXPECT_FALSE(report.ExportPlain(dir.filePath("no/such/folder.txt"), o, ReportSaveExtras{}, nullptr));
    EXPECT_EQ(report.m_iLastError, 1);
}

// Runs an export that can't fit on the disk and checks that the earlier report survives.
TEST_F(TransitionExport, AFailedWriteKeepsTheOlderFile)
{
    // Neighbouring samples differ in bit 0, so each of the 20000 is a row. At ten bytes a line or
    // more, the file needs over 200,000 bytes.
    Capture big([] {
        std::vector<std::pair<uint64_t, uint16_t>> e;
        for (uint16_t k = 0; k < 20000; ++k)
            e.push_back({uint64_t(k) * 10, uint16_t(k)});
        return e;
    }());
    report.setData(&big.lists, labels, idx, 0, false);
    // The first function puts the old file in place, the second does the export and returns its
    // outcome as text for the check below.
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {4096, false},
        [](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/r.txt"));
            if (f.open(QIODevice::WriteOnly))
                f.write("old report");
        },
        [this](const std::string &folder) {
            cPASaveCSVDat o;
            o.dwOptionFlags = 0x48;
            const bool ok = report.ExportPlain(QString::fromStdString(folder + "/r.txt"), o, ReportSaveExtras{}, nullptr);
            return std::string(ok ? "written" : "failed") + " " + std::to_string(report.m_iLastError);
        });
    ASSERT_TRUE(run.ran);
    // Error 3 comes from the commit, so opening the file did succeed.
    EXPECT_EQ(run.outcome, "failed 3");
    EXPECT_EQ(run.after.at("r.txt"), "old report");
    // Just the old report: the temporary file of the failed save must be gone too.
    EXPECT_EQ(run.after.size(), 1u);
}

} // namespace
