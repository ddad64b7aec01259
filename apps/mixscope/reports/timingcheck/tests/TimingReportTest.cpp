// The timing-check report over the measurement tests' stand-in window (a 10 ns clock on D0 and
// its copy 2 ns later on D1): rules from configuration text, verdicts through the real
// measurement worker, mode selection and filtering, table texts and colours, the project part.
#include "core/measure/LA_RUNTIME_MEAS_VAR.h"
#include "apps/mixscope/reports/tests/ReportFixtures.h"
#include "apps/mixscope/reports/timingcheck/LaTimingMeasReport.h"
#include "common/stream/jXDataStream.h"
#include "apps/mixscope/protocol/export/HtmlReportOptions.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "testing/TimeFactor.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QSignalSpy>

#include "testing/fulldisk/FullDisk.h"

#include <gtest/gtest.h>

namespace {

class TimingReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Levels the timing check counts (10 ns and longer): a 100 ns clock on D0 and its copy
        // 20 ns later on D1, from 0 to 10 us.
        CaptureLists &lists = window.lists;
        lists.Clear();
        lists.UseRamLists();
        lists.SetChannelBits(8);
        for (uint64_t k = 0; k < 200; ++k) {
            // D0 rises at odd k and D1 follows 20000 ps later: for k = 1 at 50 ns and 70 ns. The
            // last rise, k = 199 at 9.95 us, is not followed by a fall, which matters to the
            // counts expected below.
            const uint8_t d0 = k % 2 ? 1 : 0, before = k > 0 && (k - 1) % 2 ? 1 : 0;
            uint8_t v = uint8_t(d0 | (before << 1));
            lists.AppendEntry(k * 50000, &v);
            v = uint8_t(d0 | (d0 << 1));
            lists.AppendEntry(k * 50000 + 20000, &v);
        }
        lists.PrepareForRead();
        report.SetLabels(window.labels.data(), int(window.labels.size()), &window.cursors);
        report.SetDataSource(&window.lists, &window);
    }

    // Loads configuration text through a file, selects (remote: no dialog) and applies it.
    bool Apply(const QByteArray &text, bool interactive = false, int *error = nullptr)
    {
        // The file name is fixed: one test loads this file a second time, and the project test
        // expects "config.csv" as the stored name.
        const QString path = dir.filePath("config.csv");
        QFile f(path);
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function returning bool.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QString message;
        // A file that does not load returns before the error code is touched, so the caller's
        // variable keeps its old value.
        if (!report.LoadConfigFile(path, &message))
            return false;
        int code = 0;
        // The load must come first: SelectSections picks from the sections just read, and
        // GetConfigFileName gives the name they came from.
        const bool ok = report.ApplyConfig(report.SelectSections(interactive), &code, report.GetConfigFileName());
        if (error)
            *error = code;
        return ok;
    }

    // Returns whether the calculation ended within the time bound, which says nothing about the
    // verdicts.
    bool Run()
    {
        report.StartCalcThread();
        QElapsedTimer t;
        t.start();
        while (report.IsCalculating() && t.elapsed() < jx::test::HangBound())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !report.IsCalculating();
    }

    // Reads a cell through the model's data(), as a table view would, so tests see the shown text
    // and not the stored value.
    QString Text(int row, int column) { return report.data(report.index(row, column)).toString(); }
    QVariant Role(int row, int column, int role) { return report.data(report.index(row, column), role); }

    QTemporaryDir dir;
    reporttest::TestWindow window;
    LaTimingMeasReport report;
    ScriptedModalDialogs dialogs;
};

TEST_F(TimingReport, VerdictsFromTheMeasuredEdges)
{
    // The rows cover a value inside its limits, a value exactly on a limit, a check without limits
    // and a check whose first label does not exist.
    ASSERT_TRUE(Apply("[TimingCheck]:\r\n"
                      "t1,delay,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns,,,0,0\r\n"
                      "t2,high,D0,,CHA_HIGH_TIME,4950ns,x\r\n"
                      "t3,count,D0,,CHA_RISE_EDGE_COUNT\r\n"
                      "t4,missing,NOPE,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n"
                      ";\r\n"));
    ASSERT_EQ(report.rowCount(), 4);
    EXPECT_EQ(report.columnCount(), 13);
    EXPECT_TRUE(report.RecalcTimer().isActive()) << "a new configuration recalculates after a second";
    // The rows exist as soon as the configuration is applied; until results arrive, the value
    // column shows this text.
    EXPECT_EQ(Text(0, 7), "Analyzing...");
    ASSERT_TRUE(Run());
    int count = 0;
    const LA_RUNTIME_MEAS_VAR *r = report.Results(&count);
    ASSERT_EQ(count, 4);
    EXPECT_DOUBLE_EQ(r[0].value, 20000.0) << "D1 rises 20 ns after D0";
    // D0 is high for 50000 ps in each odd half period. Of its 100 pulses the last does not end
    // within the capture, leaving 99 * 50000 = 4950000 ps. That is exactly the 4950ns limit of t2,
    // so the comparison with a lower limit has to be strict.
    EXPECT_DOUBLE_EQ(r[1].value, 99 * 50000.0) << "the high time in the range: 99 whole pulses";
    // The rise at k = 199 counts although its pulse has no end: odd k from 1 to 199 makes 100
    // edges.
    EXPECT_DOUBLE_EQ(r[2].value, 100.0);
    EXPECT_EQ(Text(0, 8), "Pass");
    EXPECT_EQ(Role(0, 8, Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(Text(1, 8), "Fail") << "a value on its lower limit fails";
    EXPECT_EQ(Role(1, 8, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(Text(2, 8), "") << "no limits: no verdict";
    EXPECT_FALSE(Role(2, 8, Qt::BackgroundRole).isValid());
    // A missing label shows dashes in both the value and the verdict column, which keeps it apart
    // from the empty verdict of a check without limits.
    EXPECT_EQ(Text(3, 7), "---");
    EXPECT_EQ(Text(3, 8), "---");
    EXPECT_EQ(Role(3, 8, Qt::BackgroundRole).value<QColor>(), QColor(255, 189, 123));
    EXPECT_EQ(Role(3, 2, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray)) << "no such label";
    // The cell of label B carries the position of its edge under a role of its own. It is stored
    // as qint64, so the expected value is cast to the same type.
    EXPECT_EQ(Role(0, 3, LaTimingMeasReport::kPositionRole), QVariant(qint64(r[0].markB)));
    EXPECT_FALSE(report.IsAllPass());

    // A new configuration replaces the rows, so the failed t2 no longer counts and the single
    // passing row is enough.
    ASSERT_TRUE(Apply("[TimingCheck]:\r\nt1,delay,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n;\r\n"));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(report.IsAllPass());
}

TEST_F(TimingReport, StrapVerdictsCompareWholeParts)
{
    // The first strap has the design value 1, the second 0 with a 50% rule and a count of 2. The
    // file holds straps and no timing rows, and applying it switches the report to strap mode.
    ASSERT_TRUE(Apply("[HWStrap]:\r\nCH0,D0,D1,CHANNEL_RISING,1,,,,\r\nCH1,A1,D1,CHANNEL_FALLING,0,50%,,2,\r\n;\r\n",
                      true));
    ASSERT_TRUE(report.IsHwStrapMode());
    ASSERT_EQ(report.columnCount(), 11);
    // The records are filled in by hand and given to onCalcFinished, which bypasses the worker:
    // the capture would not yield a value such as 1.9. The test does not free them afterwards.
    LA_RUNTIME_MEAS_VAR *records = NewMeasRecords(2);
    records[0].valid = 1;
    // Only the whole part is compared: 1.9 becomes 1 and meets the design value 1, where rounding
    // would give 2 and fail. In the second record 1.0 becomes 1 against a design value of 0.
    records[0].value = 1.9;
    records[0].textAvg = "1";
    records[1].valid = 1;
    records[1].value = 1.0;
    report.onCalcFinished(records, 2);
    EXPECT_EQ(Text(0, 6), "Pass") << "design value 1 and a measured 1.9";
    EXPECT_EQ(Text(1, 6), "Fail");
    EXPECT_EQ(Text(0, 0), "CH0");
    EXPECT_EQ(Text(1, 0), "CH0") << "analog channel 8192";
    EXPECT_EQ(Text(1, 3), "Channel Falling");
    // The 2 of the second row is shown as a count, while the first row left that cell empty and
    // gets grey dashes.
    EXPECT_EQ(Text(1, 9), "2 time(s)");
    EXPECT_EQ(Text(0, 9), "---");
    EXPECT_EQ(Role(0, 9, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_EQ(Text(1, 7).toStdString(), "50.0%") << "a digital label gives no level to show beside the fraction";
    // The failed verdict also reaches the mark with the same index as the row.
    EXPECT_EQ(report.Marks()[1].markFailed, 1);
}

TEST_F(TimingReport, ModesAreChosenAndRowsFilteredByFunction)
{
    // Each channel row has a different function: timing check, strap, and none given. Both kinds
    // of rules are present, so a mode has to be chosen.
    const QByteArray both = "[Channel]:\r\nCH0,D0,TimingCheck\r\nCH1,D1,HwStrap\r\nCH2,D2\r\n;\r\n"
                            "[TimingCheck]:\r\nt1,,D0,D1,CHA_RISE_TO_CHB_RISE\r\n;\r\n"
                            "[HWStrap]:\r\nCH0,D0,D1,CHANNEL_RISING,1\r\n;\r\n";
    // Remote control: no dialog, the mode stays timing check.
    ASSERT_TRUE(Apply(both, false));
    EXPECT_FALSE(report.IsHwStrapMode());
    QList<int> kinds;
    for (const SettingSection &s : report.AppliedSections())
        kinds << s.entryId;
    // Entry 4 is the channel section and 6 the timing section; the strap section is left out in
    // this mode.
    EXPECT_EQ(kinds, (QList<int>{4, 6}));
    // Two channel rows of five values remain, CH0 and CH2: a row that names no function is kept.
    EXPECT_EQ(report.AppliedSections()[0].values.size(), 10) << "the strap-only channel row goes";
    // Interactive: the dialog asks, preselecting the current mode; choosing straps changes it.
    dialogs.actOnNextDialog([](QDialog &d) {
        // The first button stands for timing check, the mode left by the remote call above.
        EXPECT_TRUE(d.findChildren<QRadioButton *>()[0]->isChecked());
        d.findChildren<QRadioButton *>()[1]->click();
        // The slot is invoked by its name, so renaming onOK would still compile but leave the
        // dialog open.
        QMetaObject::invokeMethod(&d, "onOK");
    });
    // The modal dialog blocks inside this call, which is why its answer has to be set up
    // beforehand.
    ASSERT_TRUE(Apply(both, true));
    EXPECT_TRUE(report.IsHwStrapMode());
    EXPECT_EQ(report.rowCount(), 1);
    // Cancelled: nothing to apply, the mode stays.
    dialogs.rejectNextDialog();
    // Loaded directly and not through Apply, so that the empty selection itself can be checked and
    // is not applied.
    report.LoadConfigFile(dir.filePath("config.csv"), nullptr);
    EXPECT_TRUE(report.SelectSections(true).isEmpty());
    EXPECT_TRUE(report.IsHwStrapMode());
}

TEST_F(TimingReport, BadTypeCodesStopTheTableAfterTheRowsBefore)
{
    // The section is built by hand, so the codes reach ApplyConfig without passing through the
    // reader. Each row has eleven values, as valuesPerItem says.
    QList<SettingSection> sections{SettingSection()};
    sections[0].entryId = 6;
    sections[0].valuesPerItem = 11;
    // Types 0 and 4 are accepted and 33 is refused with error 6. The row of type 1 after it is not
    // reached, which is why two rows remain.
    for (int type : {0, 4, 33, 1})
        sections[0].values << "n" << "" << "D0" << "D1" << type << QVariant() << QVariant() << QVariant() << QVariant()
                           << 0 << 0;
    int error = 0;
    EXPECT_FALSE(report.ApplyConfig(sections, &error, "x.csv"));
    EXPECT_EQ(error, 6);
    EXPECT_EQ(report.rowCount(), 2);
    // The row was given D1 as its second label; applying a type that uses one label clears it.
    EXPECT_EQ(report.Checks()[1].labelB, "") << "a one-label type";
}

TEST_F(TimingReport, OnlyRealChangesRestartTheCalculation)
{
    ASSERT_TRUE(Apply("[TimingCheck]:\r\nt1,,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n;\r\n"));
    // Finishing the calculation first leaves a computed row and an idle timer, so any later change
    // comes from SetLabels.
    ASSERT_TRUE(Run());
    report.SetLabels(window.labels.data(), int(window.labels.size()), &window.cursors);
    EXPECT_FALSE(report.RecalcTimer().isActive()) << "the same labels and cursors";
    // The cursor is changed in place and the same pointer is passed again. The report can notice
    // this only by comparing with values of its own, not with the pointer.
    window.cursors.i64Position[2] += 1000;
    report.SetLabels(window.labels.data(), int(window.labels.size()), &window.cursors);
    EXPECT_TRUE(report.RecalcTimer().isActive()) << "a cursor moved";
    // The old result is invalid at once, not just when the timer fires.
    EXPECT_FALSE(report.Checks()[0].computed);
}

TEST_F(TimingReport, DevicesNamesAndConfigName)
{
    QSignalSpy stop(&report, &LaTimingMeasReport::sigForceStop);
    // The repeated model and the repeated serial number are each listed once. The call with false
    // adds neither of its names, and the four calls give three stop signals.
    report.RegisterCapture(true, "SN1", "Model A");
    report.RegisterCapture(true, "SN2", "Model A");
    report.RegisterCapture(true, "SN1", "Model B");
    report.RegisterCapture(false, "SN3", "Model C");
    EXPECT_EQ(report.SerialNumbers(), "SN1; SN2");
    EXPECT_EQ(report.ModelNames(), "Model A; Model B");
    EXPECT_EQ(stop.count(), 3);
    // An empty selection is enough here: the calls matter for the name they pass, and their
    // results are ignored.
    QList<SettingSection> none;
    int error = 0;
    // The folder and just the last suffix are removed, so "setup.v2.json" keeps its inner dot.
    // Backslashes separate folders too, whatever platform the test runs on.
    report.ApplyConfig(none, &error, "/a/b/setup.v2.json");
    EXPECT_EQ(report.GetConfigName(), "setup.v2");
    report.ApplyConfig(none, &error, "C:\\cfg\\plain");
    EXPECT_EQ(report.GetConfigName(), "plain");
}

TEST_F(TimingReport, ProjectPartRebuildsTheRowsFromItsSections)
{
    ASSERT_TRUE(Apply("[TimingCheck]:\r\nt1,delay,D0,D1,CHA_RISE_TO_CHB_RISE,1ns,3ns,50%,1.65V,2,0\r\n;\r\n"
                      "[RangeStart]:\r\nCursorB\r\n;\r\n"));
    report.RegisterCapture(true, "SN1", "Model A");
    QByteArray bytes;
    {
        // finish() is called and the writing stream is gone by the end of this block, before the
        // second stream reads the same bytes.
        jXDataStream out(&bytes, QIODevice::WriteOnly);
        ASSERT_TRUE(report.SaveToStream(out));
        out.finish();
    }
    // No labels and no data source are set on this report, so its rows must come from the stored
    // part alone.
    LaTimingMeasReport loaded;
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    ASSERT_TRUE(loaded.LoadFromStream(in));
    ASSERT_EQ(loaded.rowCount(), 1);
    const TimingCheckItem &c = loaded.Checks()[0];
    EXPECT_EQ(c.specName, "t1");
    EXPECT_EQ(c.ruleModeB, 2);
    // 1.65V is kept as 1650 mV with mode 2, that of an absolute level.
    EXPECT_DOUBLE_EQ(c.ruleLevelB, 1650.0);
    EXPECT_EQ(c.passCountA, 2);
    // A range cursor is stored as the code of its letter, here the B of "CursorB".
    EXPECT_EQ(c.rangeStartCursor, int('B'));
    EXPECT_FALSE(c.computed);
    EXPECT_EQ(loaded.SerialNumbers(), "SN1");
    EXPECT_EQ(loaded.GetConfigFileName(), "config.csv");
    EXPECT_EQ(loaded.LoadedSections().size(), 2);
}

// Python's csv module reads the file: the header block, the titles, the rows (a cell with a
// comma quoted, its quotes doubled) and the settings part, which our reader reads again.
TEST_F(TimingReport, CsvFileReadsBackWithPythonsCsvModule)
{
    // In the file the quotes inside the cells follow backslashes, and the reader keeps those
    // backslashes as part of the text. The first row's cells contain commas, the second row's do
    // not, so the writer has to quote one and not the other.
    ASSERT_TRUE(Apply("[TimingCheck]:\r\n\"t,1\",\"say \\\"a\\\", b\",D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n"
                      "t2,plain \\\"q\\\",D0,,CHA_RISE_EDGE_COUNT\r\n;\r\n"));
    report.RegisterCapture(true, "SN1", "Model A");
    ASSERT_TRUE(Run());
    const QString path = dir.filePath("report.csv");
    double progress = 0;
    // 2026-03-04 05:06:07 local time.
    const int64_t when = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)).toMSecsSinceEpoch();
    ASSERT_TRUE(report.SaveCsvFile(path, when, &progress));
    EXPECT_EQ(report.saveError, 0);
    EXPECT_DOUBLE_EQ(progress, 1.0);
    // newline='' leaves the line ends to the csv module, and latin-1 can decode every byte, so the
    // script does not stop on an unusual character.
    const char *script = R"(
import csv, json, sys
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='latin-1')))
print(json.dumps(rows))
)";
    const jxtest::PythonRun run = jxtest::RunPython({"-c", script, path});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
    ASSERT_GE(rows.size(), 8);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "Mirel Instruments Co.");
    EXPECT_EQ(rows[1].toArray()[0].toString(), "Waveform captured by ZUV Model A (SN1)");
    EXPECT_EQ(rows[2].toArray()[0].toString(), "Captured datetime: Mar-04-2026 05:06:07 (S/W version: 1.9.76)");
    EXPECT_EQ(rows[4].toArray()[0].toString(), "Timing Spec.");
    EXPECT_EQ(rows[4].toArray().size(), 13);
    EXPECT_EQ(rows[5].toArray()[0].toString(), "t,1");
    EXPECT_EQ(rows[5].toArray()[1].toString(), "say \\\"a\\\", b");
    EXPECT_EQ(rows[5].toArray()[8].toString(), "Pass");
    EXPECT_EQ(rows[6].toArray()[1].toString(), "plain \\\"q\\\"") << "no comma: written as it is";
    // The settings part after the marker reads back to the applied sections.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const int at = text.indexOf("Capture Settings:\r\n");
    // indexOf gives -1 when the marker is missing, and the text after it would then start at the
    // wrong place.
    ASSERT_GT(at, 0);
    QList<SettingSection> again;
    QString message;
    // The marker is 19 bytes long: 17 for the words and the colon, 2 for the line end.
    ASSERT_TRUE(ReadSettingsText(text.mid(at + 19), again, &message)) << message.toStdString();
    ASSERT_EQ(again.size(), 1);
    // Two rows of eleven values.
    EXPECT_EQ(again[0].values.size(), 22);

    // A report without rows gives error 2 and creates no file, which differs from error 1 for a
    // path that cannot be written.
    LaTimingMeasReport empty;
    EXPECT_FALSE(empty.SaveCsvFile(dir.filePath("none.csv"), 0, nullptr));
    EXPECT_EQ(empty.saveError, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.csv")));
    EXPECT_FALSE(report.SaveCsvFile(dir.filePath("no/such/folder.csv"), 0, nullptr));
    EXPECT_EQ(report.saveError, 1);
}

// On a disk that fills up the CSV file is not written in place: the old one stays byte for byte,
// the failure is the save's error, and nothing is left beside it.
TEST_F(TimingReport, ACsvFileOnAFullDiskKeepsTheOldOneAndSaysSo)
{
    ASSERT_TRUE(Apply("[TimingCheck]:\r\nt,d,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n;\r\n"));
    ASSERT_TRUE(Run());
    const std::string old = "an earlier report\r\n";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {},
        jxtest::oldFile("timing.csv", old),
        [this](const std::string &folder) -> std::string {
            // The callback returns an empty string when the save fails as expected with error 1;
            // other outcomes are described in words, which the comparison below then prints.
            if (report.SaveCsvFile(QString::fromStdString(folder + "/timing.csv"), 0, nullptr))
                return "reported success";
            return report.saveError == 1 ? "" : "error " + std::to_string(report.saveError);
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    // Asserted because at() on a missing key would throw.
    ASSERT_EQ(run.after.count("timing.csv"), 1u);
    EXPECT_EQ(run.after.at("timing.csv"), old);
    // One file in the folder means that no partial or temporary file was left behind.
    EXPECT_EQ(run.after.size(), 1u);
}

// A row's picture drawn by a real view holding the same capture and labels.
TEST_F(TimingReport, RowPicturesComeFromTheView)
{
    WaveformArea view(false, 16, 4, nullptr);
    for (uint64_t i = 0; i < window.lists.EntryCount(); ++i)
        view.GetCaptureLists()->AppendEntry(window.lists.TimeStamp(i), window.lists.Sample(i));
    view.GetCaptureLists()->PrepareForRead();
    view.onDataUpdate();
    for (CHINFO &l : window.labels) {
        if (l.iType == kLabelSignal) {
            ASSERT_TRUE(view.onAddLabel(&l));
        }
    }
    // The labels now come from the view, while the measured samples still come from the window's
    // lists, which hold the same capture.
    report.SetLabels(view.LabelTable(), view.LabelCount(), &view.CursorInfo());
    ASSERT_TRUE(Apply("[TimingCheck]:\r\ntSU,setup,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns\r\n"
                      "tGone,gone,NOPE,,CHA_HIGH_TIME\r\n;\r\n"));
    ASSERT_TRUE(Run());
    QImage picture;
    bool noResult = false;
    HtmlReportOptions options;
    ASSERT_TRUE(report.RenderCheckSnapshot(&picture, options, 0, &noResult, view));
    EXPECT_EQ(picture.size(), QSize(904, 393)) << "two digital labels";
    SaveWidgetGrab(QPixmap::fromImage(picture), QStringLiteral("timing_check_row_picture"));
    EXPECT_FALSE(report.RenderCheckSnapshot(&picture, options, 1, &noResult, view)) << "label A is gone";

    // A per-check window whose start offset passes the middle starts the picture at 0.
    options.fTestItemsGiven = true;
    TestItemTimeRange w;
    w.strLabel = "tSU";
    w.fBeginSet = true;
    w.u64Begin = 1000000000;
    options.testItems << w;
    QImage limited;
    ASSERT_TRUE(report.RenderCheckSnapshot(&limited, options, 0, &noResult, view));
    // Drawing must still succeed with such a large offset, and the picture must differ from the
    // one without a window.
    EXPECT_NE(limited, picture);
}

// Project parts of the older versions, written by Python as the data stream lays them out.
TEST(TimingReportProject, OlderVersionsLoadAsTheyWereWritten)
{
    QTemporaryDir dir;
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("apps/mixscope/reports/timingcheck/tests/timing_blocks.py", {dir.path()});
    ASSERT_TRUE(run.ok()) << run;
    // Each version adds fields, and what an older one lacks gets a default. Version 258 has no
    // rules, so the mode is -1 and the count 0; 260 brings both, 261 the configuration's file name
    // and 262 the end cursor.
    const struct {
        int version;
        int ruleModeA, passCountB, cursorB;
        const char *configName;
    } cases[] = {{258, -1, 0, 0, ""}, {260, 2, 4, 0, ""}, {261, 2, 4, 0, "setup.csv"}, {262, 2, 4, 'C', "setup.csv"}};
    for (const auto &c : cases) {
        QFile f(dir.filePath(QStringLiteral("v%1.blk").arg(c.version)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // The stream reads from this array through a pointer, so the array has to live as long as
        // the stream.
        jXDataStream in(&bytes, QIODevice::ReadOnly);
        LaTimingMeasReport report;
        ASSERT_TRUE(report.LoadFromStream(in)) << c.version;
        ASSERT_EQ(report.rowCount(), 1) << c.version;
        const TimingCheckItem &item = report.Checks()[0];
        EXPECT_EQ(item.specName, "tStored");
        EXPECT_EQ(item.type, 256);
        // The stored value is restored even though the row still counts as not computed.
        EXPECT_DOUBLE_EQ(item.storedValue, 2.5);
        EXPECT_FALSE(item.computed) << "a load leaves every row to be computed";
        EXPECT_EQ(item.ruleModeA, c.ruleModeA) << c.version;
        EXPECT_EQ(item.passCountB, c.passCountB) << c.version;
        EXPECT_EQ(item.rangeEndCursor, c.cursorB) << c.version;
        EXPECT_EQ(report.GetConfigFileName(), c.configName) << c.version;
        ASSERT_EQ(report.LoadedSections().size(), 1);
        EXPECT_EQ(report.LoadedSections()[0].values, (QList<QVariant>{0, QStringLiteral("D0")}));
        EXPECT_EQ(report.SerialNumbers(), "SN-1");
    }
}

} // namespace

// The rule columns: the level a fraction came to follows it where the measurement found one
// (the analog engine's level texts); a digital label has none and shows the fraction alone.
TEST_F(TimingReport, RuleCellsShowALevelOnlyWhereOneWasFound)
{
    // The first row has a fraction for label A and no rule for label B; the second has an absolute
    // level for A and a fraction for B. Columns 9 and 10 show the two rules.
    ASSERT_TRUE(Apply("[TimingCheck]:\r\n"
                      "r1,fraction,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns,50%,,0,0\r\n"
                      "r2,levels,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns,1.65V,25%,0,0\r\n"
                      ";\r\n"));
    ASSERT_EQ(report.rowCount(), 2);
    // The text of one cell before the results arrive and after, so the same list can be walked
    // twice.
    struct Case
    {
        int row, column;
        const char *before, *after;
    };
    // The text of the absolute level is kept as shown, not written out, so that the last check can
    // require it to stay unchanged.
    const QString volts = Text(1, 9);
    EXPECT_FALSE(volts.contains('(')) << volts.toStdString();
    const Case cases[] = {
        {0, 9, "50.0%", "50.0%"},  // digital: no level found
        {0, 10, "---", "---"},     // no rule
        {1, 10, "25.0%", "25.0% (0.825V)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Text(c.row, c.column).toStdString(), c.before) << "row " << c.row << " column " << c.column;
    LA_RUNTIME_MEAS_VAR *records = NewMeasRecords(2);
    records[0].valid = records[1].valid = 1;
    // Only this level text is filled in, so a single cell may gain brackets: row 1, column 10 goes
    // from "25.0%" to "25.0% (0.825V)".
    records[1].textLevelB = "0.825V";
    report.onCalcFinished(records, 2);
    for (const Case &c : cases)
        EXPECT_EQ(Text(c.row, c.column).toStdString(), c.after) << "row " << c.row << " column " << c.column;
    EXPECT_EQ(Text(1, 9).toStdString(), volts.toStdString()) << "an absolute level stands alone";
}
