// Report saving: the decode report's text and CSV forms (read back by Python's csv), the rows and
// columns a save takes, part files, the saving thread's signals and the writer each kind reaches.
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/saving/LaRptSaveThread.h"
#include "apps/mixscope/reports/saving/TransitionReportWriter.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/decode/LaDecodeReport.h"
#include "testing/EventLoopWait.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Four rows with stamps 1000 to 4000, which the files show multiplied by 1000. The fields cover a
// comma inside quotes, leading zeros, an escaped quote, an escaped backslash and an escaped comma;
// the third row has a stamp and no fields.
const char kReport[] = "||000000FFFFFF||Clock,Data,Value,Note\r\n"
                       "|@01010101|@1000,\"Data\",\"0x0A, 0x0B\",\"0012\"\r\n"
                       "|@01010101|@2000,\"say \\\"hi\\\"\",\"a\\\\b\",\"x\\,y\"\r\n"
                       "|@01|@3000\r\n"
                       "|@01010101|@4000,\"d4\",\"v4\",\"n4\"\r\n";

// Opened without text mode, so line ends arrive as written and the tests can tell CR LF from LF. A
// missing file reads as empty.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReportSaving : public ::testing::Test
{
protected:
    void Load(const QByteArray &text)
    {
        // The model is given a bare pointer to the text, so the text is kept in the fixture and
        // not in a local of the calling test.
        m_text = text;
        m_model.SetReportData(m_text.constData(), true, 1000, 0, true);
    }
    // Takes the row count from the model, so Load() has to come first. The default flag 64 asks
    // for the time-stamp column.
    cPASaveCSVDat Options(const QString &name, uint64_t flags = 64)
    {
        cPASaveCSVDat o;
        o.strFileName = m_dir.filePath(name);
        o.iTotalLines = m_model.rowCount();
        o.dwOptionFlags = flags;
        return o;
    }
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QByteArray m_text;
    // Declared after m_text and so destroyed before it: the text outlives the model that was given
    // its address.
    LaDecodeReport m_model;
};

// The CSV form as a spreadsheet reads it: Python's csv, and formula cells ="..." evaluated.
TEST_F(ReportSaving, TheCsvFormReadsBackAsTheReportShowsIt)
{
    Load(kReport);
    ASSERT_TRUE(m_model.SaveAsCsv(Path("r.csv"), ToDecodeSaveOptions(Options("r.csv"), {}), nullptr));
    EXPECT_EQ(m_model.m_iSaveStatus, 0);
    // The formula form keeps a spreadsheet from turning "0012" into the number 12. A field with a
    // comma gets ordinary quotes instead, because a quote that follows "=" does not protect the
    // comma and the field would be split in two.
    const QByteArray csv = ReadAll(Path("r.csv"));
    // The example line: time stamp and Data in the formula form, the field with a comma quoted.
    EXPECT_TRUE(csv.contains("\n=\"1000000\",=\"Data\",\"0x0A, 0x0B\",=\"0012\",\n")) << csv.toStdString();
    // To the csv module a quote that does not open the field is plain text, so ="Data" arrives
    // with its equals sign and quotes. The helper cell() strips them and turns doubled quotes back
    // into single ones. Opening with newline='' leaves the line ends to the csv module.
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c",
         "import csv, json, sys\n"
         "def cell(f):\n"
         "    return f[2:-1].replace('\"\"', '\"') if f.startswith('=\"') and f.endswith('\"') else f\n"
         "rows = [[cell(f) for f in r] for r in csv.reader(open(sys.argv[1], newline=''))]\n"
         "print(json.dumps(rows))\n",
         Path("r.csv")});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
    // Each data row ends with a comma, hence the empty fifth field that the heading row lacks. The
    // row without fields is kept here, with its stamp and empty cells.
    const std::vector<QStringList> expected = {
        {"Timestamp", "Data", "Value", "Note"},
        {"1000000", "Data", "0x0A, 0x0B", "0012", ""},
        {"2000000", "say \"hi\"", "a\\b", "x,y", ""},
        {"3000000", "", "", "", ""},
        {"4000000", "d4", "v4", "n4", ""},
    };
    // Must hold before the loop, which uses the row number as an index into expected.
    ASSERT_EQ(rows.size(), int(expected.size()));
    for (int i = 0; i < rows.size(); ++i) {
        QStringList got;
        for (const QJsonValue &v : rows[i].toArray())
            got << v.toString();
        EXPECT_EQ(got, expected[size_t(i)]) << i;
    }
}

TEST_F(ReportSaving, TheTextFormSkipsARowWithoutFields)
{
    Load(kReport);
    ASSERT_TRUE(m_model.SaveAsText(Path("r.txt"), ToDecodeSaveOptions(Options("r.txt"), {}), nullptr));
    // Against the CSV form, the row at 3000000 is missing, lines end in CR LF, quotes inside a
    // field are not doubled, no comma ends a row, and the backslash of the third field is gone:
    // "ab" where the CSV has "a\b".
    EXPECT_EQ(ReadAll(Path("r.txt")).toStdString(),
              "Timestamp,Data,Value,Note\r\n"
              "1000000,\"Data\",\"0x0A, 0x0B\",\"0012\"\r\n"
              "2000000,\"say \"hi\"\",\"ab\",\"x,y\"\r\n"
              "4000000,\"d4\",\"v4\",\"n4\"\r\n");
}

TEST_F(ReportSaving, ColumnsAndTimeStampsFollowTheOptions)
{
    Load(kReport);
    // Column 0 is the time stamp, 1 Data, 2 Value and 3 Note, and both ends of the range are
    // included. On top of flag 64, adding 2 gives picoseconds with their unit and adding 3 gives
    // seconds: 1000000 ps is 0.000001 s, written with twelve decimals so that a single picosecond
    // still shows. In the third case the second member of the extras, noHeader, is set.
    const struct {
        const char *name;
        int32_t from, to;
        uint64_t flags;
        ReportSaveExtras extras;
        const char *text, *csv;
    } cases[] = {
        {"columns 2 and 3", 2, 3, 64, {}, "Value,Note\r\n\"0x0A, 0x0B\",\"0012\"\r\n", "Value,Note\n\"0x0A, 0x0B\",=\"0012\",\n"},
        {"no time-stamp column", -1, 1, 0, {}, "Data\r\n\"Data\"\r\n", "Data\n=\"Data\",\n"},
        {"seconds with unit, no header", 0, 1, 64 | 3, {nullptr, true}, "0.000001000000 S,\"Data\"\r\n",
         "=\"0.000001000000 S\",=\"Data\",\n"},
        {"picoseconds with unit", 0, 0, 64 | 2, {}, "Timestamp\r\n1000000 ps\r\n", "Timestamp\n=\"1000000 ps\",\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool csv : {false, true}) {
            cPASaveCSVDat o = Options(csv ? "c.csv" : "c.txt", c.flags);
            o.iColumnFrom = c.from;
            o.iColumnTo = c.to;
            DecodeReportSaveOptions d = ToDecodeSaveOptions(o, c.extras);
            ASSERT_TRUE(csv ? m_model.SaveAsCsv(o.strFileName, d, nullptr) : m_model.SaveAsText(o.strFileName, d, nullptr));
            const std::string file = ReadAll(o.strFileName).toStdString();
            const std::string first = csv ? c.csv : c.text;
            // Compares just the start of the file, the heading (if any) and the first row. A file
            // shorter than that gives a shorter string and fails too.
            EXPECT_EQ(file.substr(0, first.size()), first) << file;
        }
    }
}

TEST_F(ReportSaving, ARangeByCursorsStartsAfterCursorA)
{
    Load(kReport); // rows at 1, 2, 3 and 4 us
    // Cursor positions are in picoseconds, like the saved stamps: the row at 1 us stands at
    // 1000000.
    CURSOR_INFO cursors;
    cursors.i64Position[0] = 2500000; // A between the rows at 2 and 3 us
    cursors.i64Position[1] = 4000000; // B on the last row
    cPASaveCSVDat o = Options("range.csv");
    o.fSaveRange = true;
    o.iRangeKind = 0;
    o.iRangeFrom = 'A';
    o.iRangeTo = 'B';
    int32_t first = -1, last = -1;
    m_model.ComputeRowRange(ToDecodeSaveOptions(o, {&cursors}), &first, &last);
    // Rows count from 0. Cursor A at 2.5 us lies after row 1 (2 us), so the range begins with the
    // next one, row 2 (3 us). B stands exactly on row 3, which is included.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    o.iRangeFrom = 'B'; // swapped: the row after a cursor counts only for the begin
    o.iRangeTo = 'A';
    // B as the begin gives row 3. A as the end gives row 1, the last row before it, with no step
    // to the next. The two are then put in order, so the result is 1 to 3 and not 2 to 3.
    m_model.ComputeRowRange(ToDecodeSaveOptions(o, {&cursors}), &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    // Zero in place of a cursor letter means no cursor: the begin falls back to the first row and
    // the end to the row count.
    o.iRangeFrom = 0; // from the first row to the end
    o.iRangeTo = 0;
    m_model.ComputeRowRange(ToDecodeSaveOptions(o, {&cursors}), &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4); // the options' row count; writers stop at the last row
    // Rows 1 to 2 as row numbers, and from row 1 for 1.5 us.
    o.iRangeKind = 1;
    o.fRowRange = true;
    o.iRangeFrom = 1;
    o.iRangeTo = 2;
    m_model.ComputeRowRange(ToDecodeSaveOptions(o, {}), &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    // The begin is still row 1, at 2000000 ps. Adding 1500000 gives 3500000, which is past row 2
    // (3000000) and short of row 3 (4000000).
    ReportSaveExtras duration;
    duration.endIsDuration = true;
    duration.duration = 1500000;
    m_model.ComputeRowRange(ToDecodeSaveOptions(o, duration), &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2); // 2 us + 1.5 us lies in row 2's stretch

    // The same kind of range through the whole save, from cursor A to the end. A null view will
    // do, as the decode report does not use it.
    o.iRangeKind = 0;
    o.iRangeFrom = 'A';
    o.iRangeTo = 0;
    int32_t status = -1;
    ASSERT_TRUE(SaveReportNow(2, &m_model, o, &status, nullptr, {&cursors}));
    EXPECT_EQ(status, 0);
    const QList<QByteArray> lines = ReadAll(o.strFileName).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("=\"3000000\"")) << lines[1].toStdString();
}

TEST_F(ReportSaving, NothingToSaveWritesNoFile)
{
    // A heading without rows. The save must be refused with status 2 before any file is created.
    Load("||000000FFFFFF||Clock,Data\r\n");
    ASSERT_EQ(m_model.rowCount(), 0);
    for (bool csv : {false, true}) {
        const QString name = Path(csv ? "none.csv" : "none.txt");
        DecodeReportSaveOptions d;
        EXPECT_FALSE(csv ? m_model.SaveAsCsv(name, d, nullptr) : m_model.SaveAsText(name, d, nullptr));
        EXPECT_EQ(m_model.m_iSaveStatus, 2);
        EXPECT_FALSE(QFile::exists(name));
    }
    // Rows are loaded again so that the next save fails over the missing folder (status 1) and not
    // over an empty report (status 2).
    Load(kReport);
    EXPECT_FALSE(m_model.SaveAsCsv(Path("missing/folder/x.csv"), DecodeReportSaveOptions{}, nullptr));
    EXPECT_EQ(m_model.m_iSaveStatus, 1);
}

TEST_F(ReportSaving, PartFilesSplitTheRowsWithoutRepeats)
{
    // Stamp and field of a row are both its row number, so a row lost or repeated where two parts
    // meet shows up as a wrong number.
    QByteArray text("||000000FFFFFF||Clock,N\r\n");
    for (int i = 0; i < 70000; ++i)
        text += "|@0101|@" + QByteArray::number(i) + ",\"" + QByteArray::number(i) + "\"\r\n";
    Load(text);
    ASSERT_EQ(m_model.rowCount(), 70000);
    // Made after Load(), since Options() copies the row count. 70000 rows at 32000 a file make
    // parts of 32000, 32000 and 6000.
    cPASaveCSVDat o = Options("big.txt");
    o.fSplitFiles = true;
    o.iLinesPerFile = 32000;
    LaRptSaveThread thread(nullptr, 2, &m_model, o);
    // Connected before start(), or the signal of an early part could be missed.
    QSignalSpy spy(&thread, &LaRptSaveThread::sig_UpdateSaveProgress);
    thread.start();
    ASSERT_TRUE(thread.wait(jx::test::HangBound()));
    // The wait ends at three signals or more; the exact count after it shows that no part was
    // announced twice.
    ASSERT_TRUE(WaitUntil([&] { return spy.count() >= 3; }));
    EXPECT_EQ(spy.count(), 3);
    for (const QList<QVariant> &s : spy)
        EXPECT_EQ(s[1].toInt(), LaRptSaveThread::kFlagFileWritten);
    // Called directly on this thread, so the fourth signal is there at once. The thread has
    // finished, and the value is what the last part left in the progress counter.
    thread.on_UpdateProgress();
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.last()[1].toInt(), LaRptSaveThread::kFlagProgress);
    EXPECT_GT(spy.last()[0].toDouble(), 0.0);

    int next = 0;
    const int sizes[3] = {32000, 32000, 6000};
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(part);
        QList<QByteArray> lines = ReadAll(Path(QStringLiteral("big_%1.txt").arg(part))).split('\n');
        ASSERT_FALSE(lines.isEmpty());
        // The split is at LF, so the CR of each line end stays on the line. Every part repeats the
        // heading.
        EXPECT_EQ(lines.front(), "Timestamp,N\r");
        lines.removeFirst();
        // The final line end leaves an empty piece after the split, which must not count as a row.
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        ASSERT_EQ(lines.size(), sizes[part]);
        for (const QByteArray &l : lines) {
            // next runs on from part to part and is never reset, so the three files together must
            // hold rows 0 to 69999 in order.
            ASSERT_EQ(l, QByteArray::number(qint64(next) * 1000) + ",\"" + QByteArray::number(next) + "\"\r");
            ++next;
        }
    }
    EXPECT_EQ(next, 70000);
    EXPECT_FALSE(QFile::exists(Path("big_3.txt")));
}

// The transition report's writers, recorded until that report is built.
class RecordingTransitionReport : public QStandardItemModel, public TransitionReportWriter
{
public:
    RecordingTransitionReport() : QStandardItemModel(3, 2) {}
    bool ExportQuoted(const QString &fileName, const cPASaveCSVDat &, const ReportSaveExtras &, double *progress) override
    {
        // Records the file name alone, without the temporary folder, so the list can be compared
        // with fixed texts. The progress pointer is written without a check because WriteOne
        // passes the address of its own variable.
        calls << "quoted " + QFileInfo(fileName).fileName();
        *progress = 1;
        return true;
    }
    bool ExportPlain(const QString &fileName, const cPASaveCSVDat &, const ReportSaveExtras &, double *progress) override
    {
        calls << "plain " + QFileInfo(fileName).fileName();
        *progress = 1;
        return true;
    }
    int SaveStatus() const override { return 0; }
    QStringList calls;
};

TEST_F(ReportSaving, EachKindReachesItsWriter)
{
    RecordingTransitionReport transition;
    for (int kind : {0, 1})
        for (const char *name : {"t.csv", "t.CSV", "t.html", "t.txt"}) {
            // Starts at -1, so a 0 afterwards proves that the status was really handed back.
            int32_t status = -1;
            EXPECT_TRUE(SaveReportNow(kind, &transition, Options(name), &status, nullptr));
            EXPECT_EQ(status, 0);
        }
    // For kinds 0 and 1 just the CSV suffix, in either case, selects the quoted form. ".html" has
    // no meaning of its own here and ends in the plain form.
    EXPECT_EQ(transition.calls, (QStringList{"quoted t.csv", "quoted t.CSV", "plain t.html", "plain t.txt",
                                             "quoted t.csv", "quoted t.CSV", "plain t.html", "plain t.txt"}));

    // The measurement report's CSV, whatever the suffix.
    LaMeasReport meas;
    // The report is empty, so the returned result is not checked: either the file was written or
    // the status says there was nothing to save.
    for (const char *name : {"m.html", "m.txt"}) {
        int32_t status = -1;
        SaveReportNow(3, &meas, Options(name), &status, nullptr);
        EXPECT_EQ(status, meas.SaveStatus());
        EXPECT_TRUE(QFile::exists(Path(name)) || status == 2) << name;
    }

    // The timing-check report: its CSV file, and its HTML report for ".html".
    WaveformArea view(false, 16, 4, nullptr);
    LaTimingMeasReport timing;
    int32_t status = -1;
    SaveReportNow(4, &timing, Options("t4.csv"), &status, &view);
    EXPECT_EQ(status, 2); // no checks: nothing to save
    EXPECT_FALSE(QFile::exists(Path("t4.csv")));
    // Unlike the CSV file above, the HTML report is written even without checks, as a page with
    // its title.
    cPASaveCSVDat html = Options("t4.html");
    html.iHtmlSaveType = 1;
    html.strReportTitle = "Power Sequence Report";
    EXPECT_TRUE(SaveReportNow(4, &timing, html, &status, &view));
    EXPECT_TRUE(ReadAll(Path("t4.html")).contains("Power Sequence Report"));

    // The model is a valid one, so the refusal can come only from the negative kind. It happens
    // before any writer is called.
    EXPECT_FALSE(SaveReportNow(-1, &transition, Options("neg.csv"), &status, nullptr));
    EXPECT_FALSE(QFile::exists(Path("neg.csv")));
}

TEST(ReportSavingFullDisk, TheOldFileStaysWholeAndTheFailureIsReported)
{
    jxtest::FullDiskOptions options;
    // No room at all, so the very first bytes of the new file have nowhere to go.
    options.room = 0;
    const std::string old = "Timestamp,old\n";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [&old](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/r.csv"));
            if (f.open(QIODevice::WriteOnly))
                f.write(old.data(), qint64(old.size()));
        },
        [](const std::string &folder) -> std::string {
            QByteArray text("||000000FFFFFF||Clock,N\r\n");
            for (int i = 0; i < 2000; ++i)
                text += "|@0101|@" + QByteArray::number(i) + ",\"row\"\r\n";
            LaDecodeReport report;
            report.SetReportData(text.constData(), true, 1000, 0, true);
            const bool ok = report.SaveAsCsv(QString::fromStdString(folder + "/r.csv"), DecodeReportSaveOptions{}, nullptr);
            if (ok)
                return "reported success";
            // An empty text stands for the wanted behaviour: the save failed with status 1. Other
            // endings return a text that names what happened, and the check of run.outcome prints
            // it.
            return report.m_iSaveStatus == 1 ? "" : "status " + std::to_string(report.m_iSaveStatus);
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after.at("r.csv"), old);
    // One file in the folder means that no half-written new file was left beside the old one.
    EXPECT_EQ(run.after.size(), 1u);
}

} // namespace
