// The logic-analyser window's report, export, waveform and cursor commands on a real window with
// the run time's demo analyser, run through the registered handlers as the interpreter runs them:
// each table row a command's edge case, checked on the answer and on the window.
#include "apps/mixscope/shell/mainwindow/tests/DemoMainWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/toolpanels/LaCursorMove.h"
#include "apps/mixscope/logicanalyser/transitions/RegisterTransitionReport.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/reports/custom/CustRptColumn.h"
#include "apps/mixscope/shell/mainwindow/LaRemoteCommands.h"
#include "apps/mixscope/shell/mainwindow/RemoteCommandRegistry.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/data/CaptureLists.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "testing/subwindow/TestSubWindowHost.h"
#include "testing/EventLoopWait.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Checks the report, export, view and cursor commands from two sides: the code or text they
// answer, and what the window, its models or the written files then hold. run() serves the
// fixture's window, runTable() repeats a call over rows of arguments and expected codes, and
// capture() supplies data. Order matters within a test, because a report must exist before its
// rows can be counted, read or exported. Exports finish in the event loop, so a file is opened
// only after IsReportSaving() clears, and CSV output is read back by Python.
struct Answer
{
    int result;
    QString text;
};

class LaReportCommands : public DemoMainWindowTest
{
protected:
    void SetUp() override
    {
        DemoMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterLaRemoteCommands();
        RegisterTransitionReport();
        la = std::make_unique<LaSubWindow>(&host);
        la->SetDeviceSlot(0, DemoRuntime::kSlot);
        ASSERT_TRUE(la->SetupDevice());
        // The splitter and view tests need a window that has been laid out, so it is given a size
        // and shown.
        la->resize(900, 700);
        la->show();
        // Tests below name labels 0 and 1, so at least two must exist.
        ASSERT_GT(la->Waveform()->LabelCount(), 1);
    }
    void TearDown() override
    {
        la.reset();
        for (uint32_t type : LaRemoteCommandTypes())
            RemoteCommands::registerHandler(type, {});
        RemoteCommands::setReportKindQuery({});
        // The JSON import of kind 2 is kept apart from the command handlers and has to be cleared
        // on its own.
        RemoteCommands::registerJsonImport(2, {});
        DemoMainWindowTest::TearDown();
    }

    Answer run(uint32_t type, const QStringList &args = {})
    {
        const RemoteCommands::Handler handler = RemoteCommands::handlerOf(type);
        // Printed in hex, so that a failure shows the type as the tests write it.
        EXPECT_TRUE(bool(handler)) << std::hex << type;
        Answer a{RemoteCommands::kUnknownType, QString()};
        if (handler)
            a.result = handler(*window, la.get(), args, a.text);
        return a;
    }
    // Cuts at spaces and drops empty parts, so "" becomes an empty list, meaning a command without
    // arguments. An argument that itself contains a space cannot be passed this way.
    static QStringList words(const char *text)
    {
        return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QString label(int i) const
    {
        const CHINFO &l = la->Waveform()->LabelTable()[i];
        // The length is bounded by the buffer, so a name that fills szName without a terminator is
        // still read within it.
        return QString::fromUtf8(l.szName, int(qstrnlen(l.szName, sizeof l.szName)));
    }
    // Starts a capture and lets it end by itself. IsBusy() is waited for as well, because the
    // window can still be working after the capture has stopped running.
    void capture()
    {
        ASSERT_EQ(run(0x2001).result, 0);
        ASSERT_TRUE(WaitUntil([&] { return !la->IsCaptureRunning() && !la->IsBusy(); }));
    }

    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> la;
};

struct Row
{
    uint32_t type;
    // The arguments in one string with spaces between them; an empty string means none.
    const char *args;
    int result;
};

// The call is passed in, so one table form serves both the fixture's window and a window that a
// test builds itself. A row that fails does not stop the rows after it, and the trace names the
// type and arguments at fault.
void runTable(const std::vector<Row> &rows, const std::function<Answer(uint32_t, QStringList)> &run)
{
    for (const Row &r : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(r.type, 0, 16).arg(QLatin1String(r.args)).toStdString());
        EXPECT_EQ(run(r.type, QString::fromUtf8(r.args).split(QLatin1Char(' '), Qt::SkipEmptyParts)).result, r.result);
    }
}

TEST_F(LaReportCommands, PaneSizesKeepTheirSumAndRefuseNegativeHeights)
{
    QSplitter *splitter = la->Form()->splitter;
    // Starts from a known split. The sizes are read back after an event loop turn, because the
    // splitter may fit the requested 500 and 200 to the room it has.
    splitter->setSizes({500, 200});
    QTest::qWait(0);
    const QList<int> before = splitter->sizes();
    ASSERT_EQ(before.size(), 2);
    const int sum = before.at(0) + before.at(1);
    // 0x2401 sets the first pane and 0x2402 the second, and the other pane takes up the
    // difference. With a sum of 700, a first pane of 300 leaves 400 for the second.
    EXPECT_EQ(run(0x2401, {QStringLiteral("300")}).result, 0);
    EXPECT_EQ(splitter->sizes().at(0), 300);
    EXPECT_EQ(splitter->sizes().at(0) + splitter->sizes().at(1), sum);
    EXPECT_EQ(run(0x2402, {QStringLiteral("250")}).result, 0);
    EXPECT_EQ(splitter->sizes().at(1), 250);
    // No argument, a negative height and a word share one code, 1015.
    for (const char *bad : {"", "-1", "tall"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(run(0x2401, words(bad)).result, 1015);
    }
    // The refusals left the split where 0x2402 had put it.
    EXPECT_EQ(splitter->sizes().at(1), 250);
}

TEST_F(LaReportCommands, ScaleStoreAndRestoreActOnTheView)
{
    WaveformArea &view = *la->Waveform();
    EXPECT_EQ(run(0x2501).result, 1015);
    EXPECT_EQ(run(0x2501, {QStringLiteral("fast")}).result, 1015);
    EXPECT_EQ(run(0x2501, {QStringLiteral("10us")}).result, 0);
    // The index stands for the 10us scale and is what later steps compare with, so no scale text
    // has to be parsed.
    const int step = view.GetTimeDivIndex();
    // Restoring a scale never stored changes nothing and still answers Done.
    EXPECT_EQ(run(0x2504, {QStringLiteral("-SCALE")}).result, 0);
    EXPECT_EQ(view.GetTimeDivIndex(), step);
    EXPECT_EQ(run(0x2503, {QStringLiteral("-pos")}).result, 0);   // only the position
    // Moves to another scale, so that a restore that wrongly brought back 10us would show.
    EXPECT_EQ(run(0x2501, {QStringLiteral("1ms")}).result, 0);
    const int wider = view.GetTimeDivIndex();
    EXPECT_EQ(run(0x2504, {QStringLiteral("-SCALE")}).result, 0);
    EXPECT_EQ(view.GetTimeDivIndex(), wider) << "the scale was never stored";
    // This time the scale is stored, at 1ms. The view then moves to 10us, so the restore has a
    // visible change to make.
    EXPECT_EQ(run(0x2503, {QStringLiteral("-SCALE")}).result, 0);
    EXPECT_EQ(run(0x2501, {QStringLiteral("10us")}).result, 0);
    EXPECT_EQ(run(0x2504, {QStringLiteral("-SCALE"), QStringLiteral("-POS")}).result, 0);
    EXPECT_EQ(view.GetTimeDivIndex(), wider);
    // An unknown option and a missing one are both refused with 1015.
    EXPECT_EQ(run(0x2503, {QStringLiteral("x")}).result, 1015);
    EXPECT_EQ(run(0x2504).result, 1015);
}

TEST_F(LaReportCommands, CursorsAreDeletedByNameAndAllOnlyByTheExactKeyword)
{
    CURSOR_INFO &cursors = la->Waveform()->CursorInfo();
    // The cursors are shown by hand, so that only their deletion is under test. Index 0 is cursor
    // A, 1 is B and 2 is C.
    for (int c : {0, 1, 2})
        cursors.fShow[c] = 1;
    EXPECT_EQ(run(0x2601).result, 1015);
    // The keyword is matched with its case, so the lower-case form is refused and deletes nothing.
    EXPECT_EQ(run(0x2601, {QStringLiteral("-all")}).result, 1015);
    EXPECT_EQ(run(0x2601, {QStringLiteral("CURSORC")}).result, 0);
    EXPECT_FALSE(cursors.fShow[2]);
    EXPECT_TRUE(cursors.fShow[0]);
    EXPECT_EQ(run(0x2601, {QStringLiteral("-ALL")}).result, 0);
    EXPECT_FALSE(cursors.fShow[0] || cursors.fShow[1]);
    EXPECT_EQ(run(0x2502, {QStringLiteral("3")}).result, 1015);
    // The cursor name, unlike -ALL above, is recognised in lower case. Cursor B was deleted a few
    // lines earlier, which makes this the case of a cursor that is not shown.
    EXPECT_EQ(run(0x2502, {QStringLiteral("cursorb")}).result, 0);   // not placed: nothing happens
}

// The commands from 0x2650 on fill in the panel that a later 0x2602 searches with. cbMoveType
// tells which kind of search was set last: 0 after 0x2650, 1 after 0x2651 and 3 after 0x2653.
TEST_F(LaReportCommands, SearchSettingsReachTheCursorMovePanel)
{
    auto *panel = qobject_cast<LaCursorMove *>(la->ToolBar()->GetCursorMove());
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->cbChannel->count(), 0);
    const QString channel = panel->cbChannel->itemText(0);
    EXPECT_EQ(run(0x2650, {channel, QStringLiteral("x8"), QStringLiteral("RISE")}).result, 0);
    // The count may carry a leading x: "x8" selects the entry whose data is 8.
    EXPECT_EQ(panel->cbEdgeCount->currentData().toInt(), 8);
    EXPECT_EQ(panel->cbMoveType->currentIndex(), 0);
    // 3 is a number below the accepted 8 and is still refused, so the count is held to a set of
    // values and not only to a range.
    for (const char *count : {"3", "8192", "0", "x"}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(run(0x2650, {channel, QString::fromLatin1(count), QStringLiteral("RISE")}).result, 1015);
    }
    // The refused counts left the last good one selected.
    EXPECT_EQ(panel->cbEdgeCount->currentData().toInt(), 8);
    // A bad edge word answers 1015, while a channel that is not in the list has a code of its own,
    // 1022.
    EXPECT_EQ(run(0x2650, {channel, QStringLiteral("2"), QStringLiteral("up")}).result, 1015);
    EXPECT_EQ(run(0x2650, {QStringLiteral("NOSUCH"), QStringLiteral("2"), QStringLiteral("fall")}).result, 1022);
    EXPECT_EQ(run(0x2650, {channel.toLower() + QStringLiteral("?"), QStringLiteral("2"), QStringLiteral("fall")}).result,
              1022);   // the channel's text is matched exactly

    EXPECT_EQ(run(0x2651, {QStringLiteral("1.5ms")}).result, 0);
    EXPECT_EQ(panel->cbMoveType->currentIndex(), 1);
    // A unit without a number is not a time.
    EXPECT_EQ(run(0x2651, {QStringLiteral("ms")}).result, 1015);

    // The pulse search picks from its own list of labels, not from the edge search's channels.
    const QString pulseLabel = panel->cbLabel_Pulse->itemText(0);
    EXPECT_EQ(run(0x2653, {pulseLabel, QStringLiteral("HIGH"), QStringLiteral("G"), QStringLiteral("1us")}).result, 0);
    EXPECT_EQ(panel->cbMoveType->currentIndex(), 3);
    EXPECT_EQ(panel->cbTimeCondition->currentIndex(), 0);
    // The range condition needs its second time.
    EXPECT_EQ(run(0x2653, {pulseLabel, QStringLiteral("low"), QStringLiteral("OUTRANGE"), QStringLiteral("1us")}).result,
              1015);
    EXPECT_EQ(run(0x2653, {pulseLabel, QStringLiteral("low"), QStringLiteral("OUTRANGE"), QStringLiteral("1us"),
                           QStringLiteral("2us")})
                  .result,
              0);
    // OUTRANGE is entry 6 of the condition list, where G above was entry 0. The accepted command
    // also moved the pulse type from HIGH to low, entry 1.
    EXPECT_EQ(panel->cbTimeCondition->currentIndex(), 6);
    EXPECT_EQ(panel->cbPulseType->currentIndex(), 1);
    // An unknown label answers 9998 here, where the edge search answers 1022 for an unknown
    // channel.
    EXPECT_EQ(run(0x2653, {QStringLiteral("NOSUCH"), QStringLiteral("HIGH"), QStringLiteral("G"), QStringLiteral("1us")})
                  .result,
              9998);
    EXPECT_EQ(run(0x2652, {QStringLiteral("NOSUCH"), QStringLiteral("5")}).result, 1015);
    EXPECT_EQ(run(0x2652, {QStringLiteral("x")}).result, 1015);

    // A search start needs a direction and a cursor. A missing cursor, a direction other than left
    // or right and a number in the cursor's place are refused alike.
    EXPECT_EQ(run(0x2602, {QStringLiteral("LEFT")}).result, 1015);
    EXPECT_EQ(run(0x2602, {QStringLiteral("UP"), QStringLiteral("A")}).result, 1015);
    EXPECT_EQ(run(0x2602, {QStringLiteral("LEFT"), QStringLiteral("3")}).result, 1015);
}

TEST_F(LaReportCommands, SearchStartMovesCursorsOverACaptureAndRestoresTheHighlight)
{
    capture();
    auto *panel = qobject_cast<LaCursorMove *>(la->ToolBar()->GetCursorMove());
    ASSERT_NE(panel, nullptr);
    WaveformArea &view = *la->Waveform();
    ASSERT_EQ(run(0x2650, {panel->cbChannel->itemText(0), QStringLiteral("1"), QStringLiteral("EITHER")}).result, 0);
    // Switched on first, because only a highlight that was on can show whether the search puts it
    // back.
    view.SetHighLightFocus(true);
    // Three arguments: NOHIGHLIGHT is not read, and the search runs.
    const Answer once = run(0x2602, {QStringLiteral("RIGHT"), QStringLiteral("A"), QStringLiteral("NOHIGHLIGHT")});
    // What the demo capture holds decides how the search ends, so 0 and 1023 both count as a
    // search that ran.
    EXPECT_TRUE(once.result == 0 || once.result == 1023) << once.result;
    EXPECT_TRUE(view.GetHighLightFocus());
    // With MULTIPLE and its count in front, NOHIGHLIGHT is the fifth argument and is read, so this
    // run is the one that has a highlight to restore.
    const Answer three = run(0x2602, {QStringLiteral("RIGHT"), QStringLiteral("A"), QStringLiteral("MULTIPLE"),
                                      QStringLiteral("3"), QStringLiteral("NOHIGHLIGHT")});
    EXPECT_TRUE(three.result == 0 || three.result == 1023) << three.result;
    EXPECT_TRUE(view.GetHighLightFocus()) << "the highlight comes back after the search";
}

TEST_F(LaReportCommands, TheTransitionReportIsChosenByLabelNamesAfterASpareArgument)
{
    // Before a transition report exists, its queries answer 1018, whatever their arguments would
    // have meant.
    EXPECT_EQ(run(0x2121).result, 1018);
    EXPECT_EQ(run(0x2127, {QStringLiteral("A")}).result, 1018);
    capture();
    const QString d0 = label(0), d1 = label(1);
    // One unknown label refuses the command, although the label before it exists.
    EXPECT_EQ(run(0x2125, {QStringLiteral("x"), d0, QStringLiteral("NOSUCHLABEL")}).result, 1020);
    ASSERT_EQ(run(0x2125, {QStringLiteral("x"), d0.toLower(), d1}).result, 0);   // names ignore case
    EXPECT_EQ(la->ReportKind(), RemoteCommands::kReportTransition);
    const Answer withTwo = run(0x2122);
    ASSERT_EQ(withTwo.result, RemoteCommands::kText);
    ASSERT_EQ(run(0x2125, {d0, d1}).result, 0);   // only d1: the first argument is spare
    const Answer withOne = run(0x2122);
    // The number drops when d0 moves into the spare place, which shows that d0 was skipped there
    // and not taken as a label.
    EXPECT_LT(withOne.text.toInt(), withTwo.text.toInt());
    // -all works as the only argument, in the place where a label name would be skipped. It is
    // also taken in lower case here, unlike the cursor command's keyword.
    ASSERT_EQ(run(0x2125, {QStringLiteral("-all")}).result, 0);

    const Answer rows = run(0x2121);
    ASSERT_EQ(rows.result, RemoteCommands::kText);
    const int n = rows.text.toInt();
    ASSERT_GT(n, 0);
    EXPECT_EQ(run(0x2123, {QStringLiteral("0")}).result, 1013);   // one argument: row and column -1
    // Rows count from 0, so with n rows the last is n - 1 and n itself is the first one refused.
    EXPECT_EQ(run(0x2123, {QString::number(n), QStringLiteral("0")}).result, 1013);
    const Answer cell = run(0x2123, {QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_EQ(cell.result, RemoteCommands::kText);
    // The expected text is read from the model behind the report, so the command must hand the
    // cell over unchanged.
    EXPECT_EQ(cell.text, la->TransitionReport()->index(0, 0).data().toString());
    EXPECT_EQ(run(0x2126, {QStringLiteral("-1")}).result, 1013);
    const Answer header = run(0x2126, {QStringLiteral("0")});
    EXPECT_EQ(header.result, RemoteCommands::kText);
    EXPECT_EQ(header.text, la->TransitionReport()->headerData(0, Qt::Horizontal).toString());

    CURSOR_INFO &cursors = la->Waveform()->CursorInfo();
    // Cursor B is shown by hand at A's position, so that its name and its letter can both be tried
    // on a visible cursor.
    cursors.fShow[1] = 1;
    cursors.i64Position[1] = cursors.i64Position[0];
    const Answer byName = run(0x2127, {QStringLiteral("cursorb")}), byLetter = run(0x2127, {QStringLiteral("B")});
    EXPECT_EQ(byName.result, RemoteCommands::kText);
    EXPECT_EQ(byName.text, byLetter.text);
    // A cursor that cannot be read answers 13 and a missing one 14.
    EXPECT_EQ(run(0x2127, {QStringLiteral("3")}).result, 13);
    EXPECT_EQ(run(0x2127).result, 14);
}

TEST_F(LaReportCommands, TheTransitionExportWritesTheRangeTheClientNames)
{
    capture();
    ASSERT_EQ(run(0x2125, {QStringLiteral("-ALL")}).result, 0);
    QTemporaryDir dir;
    const QString upper = dir.filePath(QStringLiteral("R.CSV")), lower = dir.filePath(QStringLiteral("r.csv"));
    EXPECT_EQ(run(0x2124, words("x -BEGIN CURSORA -END 100")).result, 1021);   // a cursor and a row
    // Options and cursor names ignore case, and a duration can take the place of the end.
    EXPECT_EQ(run(0x2124, words("x -begin cursora -duration 5us")).result, 0);
    // The answer 0 only says that the export has begun. The next export is not sent until this one
    // has ended.
    ASSERT_TRUE(WaitUntil([&] { return !la->IsReportSaving(); }));
    // The first argument is the file name, and an empty one is refused with 1010 even when options
    // follow it.
    EXPECT_EQ(run(0x2124, {QString(), QStringLiteral("-BEGIN"), QStringLiteral("1")}).result, 1010);
    ASSERT_EQ(run(0x2124, {upper, QStringLiteral("-BEGIN"), QStringLiteral("1"), QStringLiteral("-END"),
                           QStringLiteral("3")})
                  .result,
              0);
    ASSERT_TRUE(WaitUntil([&] { return !la->IsReportSaving(); }));
    ASSERT_EQ(run(0x2124, {lower, QStringLiteral("-NOHEADER")}).result, 0);
    ASSERT_TRUE(WaitUntil([&] { return !la->IsReportSaving(); }));
    ASSERT_TRUE(QFile::exists(upper));
    ASSERT_TRUE(QFile::exists(lower));
    // An independent reader: Python's csv module reads the upper-case name's rows; the lower-case
    // name is written as text.
    const jxtest::PythonRun py = jxtest::RunPython({QStringLiteral("-c"), QStringLiteral(R"(
import csv, sys
with open(sys.argv[1], newline='') as f:
    rows = [r for r in csv.reader(f) if r]
print(len(rows), max(len(r) for r in rows))
with open(sys.argv[1]) as f:
    quoted = '"' in f.read()
with open(sys.argv[2]) as f:
    plain = '"' not in f.read()
print(quoted, plain)
)"),
                                                    upper, lower});
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    const QStringList lines = QString::fromUtf8(py.out).trimmed().split(QLatin1Char('\n'));
    // The script prints two lines: the row count with the widest row's cell count, then what it
    // found about quotes in the two files.
    ASSERT_EQ(lines.size(), 2) << py.out.toStdString();
    // The second number is the widest row's cell count; had the reader found no commas, it would
    // be 1.
    EXPECT_GT(lines.at(0).split(QLatin1Char(' ')).value(1).toInt(), 1) << "comma-separated cells";
    // The text form is the same cells without the CSV form's quotes.
    EXPECT_EQ(lines.at(1).trimmed(), QStringLiteral("True True")) << "r.csv is text";
}

TEST_F(LaReportCommands, TheMeasurementExportWritesTheRowsItIsGiven)
{
    // Without a measurement report the answer is 1019, although the file name is usable.
    EXPECT_EQ(run(0x2144, {QStringLiteral("m.CSV")}).result, 1019);
    capture();
    ASSERT_EQ(run(0x2145).result, 0);   // shows and computes the report
    ASSERT_NE(la->MeasReport(), nullptr);
    // The calculation may already have finished by now, so the busy answer is checked only while
    // it is pending or under way.
    if (la->MeasReport()->IsCalculating() || la->MeasReport()->IsCalcPending()) {
        EXPECT_EQ(run(0x2143, {QStringLiteral("0"), QStringLiteral("0")}).result, 1004)
            << "a row inside the table, not computed yet";
    }
    ASSERT_TRUE(WaitUntil([&] { return !la->IsBusy(); }));
    const Answer rows = run(0x2141);
    ASSERT_EQ(rows.result, RemoteCommands::kText);
    // Rows 2 to 5 are exported below, so the table must reach at least index 5, which takes six
    // rows.
    ASSERT_GE(rows.text.toInt(), 6) << "the report offers its empty rows";
    // A row inside the table whose result is not computed is busy, not out of range.
    int results = 0;
    la->MeasReport()->Results(&results);
    const int last = rows.text.toInt() - 1;
    // Whether the last row has a result depends on the demo data, so this is checked only when it
    // has none.
    if (!la->MeasReport()->IsResultValid(last)) {
        EXPECT_EQ(run(0x2143, {QString::number(last), QStringLiteral("0")}).result, 1004) << results << " results";
    }
    // A row past the end answers 1004 as well, so this code alone does not tell such a row from
    // one that is not computed yet.
    EXPECT_EQ(run(0x2143, {QString::number(last + 1), QStringLiteral("0")}).result, 1004);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("m.CSV")), bare = dir.filePath(QStringLiteral("n.CSV"));
    EXPECT_EQ(run(0x2144, {QString()}).result, 1010);
    // Both ends belong to the range: rows 2, 3, 4 and 5 with the title row make the five records
    // counted below.
    ASSERT_EQ(run(0x2144, {file, QStringLiteral("-BEGIN"), QStringLiteral("2"), QStringLiteral("-END"),
                           QStringLiteral("5")})
                  .result,
              0);
    ASSERT_TRUE(WaitUntil([&] { return !la->IsReportSaving(); }));
    // Without -BEGIN the range starts at row 0, so -END 0 leaves a single row.
    ASSERT_EQ(run(0x2144, {bare, QStringLiteral("-NOHEADER"), QStringLiteral("-END"), QStringLiteral("0")}).result, 0);
    ASSERT_TRUE(WaitUntil([&] { return !la->IsReportSaving(); }));
    const jxtest::PythonRun py = jxtest::RunPython({QStringLiteral("-c"), QStringLiteral(R"(
import csv, sys
for name in sys.argv[1:]:
    with open(name, newline='') as f:
        rows = list(csv.reader(f))
    print(len(rows), rows[0][0] if rows else '')
)"),
                                                    file, bare});
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    const QStringList lines = QString::fromUtf8(py.out).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << py.out.toStdString();
    EXPECT_EQ(lines.at(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("5")) << "the title row and rows 2 to 5";
    // The title may contain spaces itself, so everything after the first space is compared.
    EXPECT_EQ(lines.at(0).section(QLatin1Char(' '), 1),
              la->MeasReport()->headerData(0, Qt::Horizontal).toString());
    EXPECT_EQ(lines.at(1).section(QLatin1Char(' '), 0, 0), QStringLiteral("1")) << "row 0 alone, no title";
}

// D1 rises 20 ns after D0 on every rise: "t1" (10 to 30 ns) passes.
const QByteArray kTimingConfig = "[Channel]:\r\nCH0,D0\r\nCH1,D1\r\n;\r\n"
                                 "[TimingCheck]:\r\nt1,delay,D0,D1,CHA_RISE_TO_CHB_RISE,10ns,30ns,,,0,0\r\n;\r\n";

TEST_F(LaReportCommands, TimingSettingsLoadRemotelyAndTheReportIsExported)
{
    // A window without an instrument over a capture of its own, as the timing check's own
    // tests build it.
    LaSubWindow w(&host);
    w.resize(1100, 700);
    w.show();
    CaptureLists *lists = w.Waveform()->GetCaptureLists();
    // Bit 0 is D0 and changes at k * 50000; bit 1 is D1 and follows 20000 later, which is the 20
    // ns of the setting, so times are in picoseconds. For k = 1 the word is 1 at 50000 and 3 at
    // 70000; for k = 2 it is 2 at 100000 and 0 at 120000.
    for (uint64_t k = 0; k < 100; ++k) {
        // D1 keeps the level of the previous step until its own change, so both bits never switch
        // in the same entry.
        const uint16_t rise = k % 2 ? 1 : 0, before = k > 0 && (k - 1) % 2 ? 2 : 0;
        uint16_t v = uint16_t(rise | before);
        lists->AppendEntry(k * 50000, reinterpret_cast<const uint8_t *>(&v));
        v = uint16_t(rise * 3);
        lists->AppendEntry(k * 50000 + 20000, reinterpret_cast<const uint8_t *>(&v));
    }
    // Called once the last entry is in and before the timing check reads the lists.
    lists->PrepareForRead();
    // Does what run() does, but for the window built here. The handler is called without a check,
    // so the type must be registered.
    const auto on = [&](uint32_t type, const QStringList &args) {
        Answer a{0, QString()};
        a.result = RemoteCommands::handlerOf(type)(*window, &w, args, a.text);
        return a;
    };
    QTemporaryDir dir;
    // The file closes when the lambda returns, so the content is on disk before its path is used.
    const auto write = [&](const QString &name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kTimingConfig);
        return f.fileName();
    };
    // The command is refused, but the file it wrote stays and is the one the dialog below picks.
    EXPECT_EQ(on(0x2206, {write(QStringLiteral("first.csv"))}).result, 1008);   // no timing report yet
    ScriptedModalDialogs dialogs;
    // The file dialog's answer is queued before the signal that opens the dialog, since the emit
    // does not return until the dialog is done.
    dialogs.chooseNext(dir.filePath(QStringLiteral("first.csv")));
    emit w.ToolBar()->sig_bnTimingCheckClicked();
    ASSERT_NE(w.TimingReport(), nullptr);

    QString windowsPath = write(QStringLiteral("check.csv"));
    // Backslashes, as a Windows client writes a path; the command has to find the file on any
    // platform.
    windowsPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(on(0x2206, {}).result, 1015);
    ASSERT_EQ(on(0x2206, {windowsPath}).result, 0) << w.TimingLoadResult().toStdString();
    // Named after the configuration, but not placed beside it: saved where a new window is.
    EXPECT_EQ(w.GetFileName().toStdString(), "check.MSW");
    EXPECT_EQ(on(0x2207, {}).text, QStringLiteral("OK"));
    // A missing file answers 1016, apart from the 1015 for a missing argument.
    EXPECT_EQ(on(0x2206, {dir.filePath(QStringLiteral("missing.csv"))}).result, 1016);
    EXPECT_EQ(on(0x2207, {}).text, QStringLiteral("OK")) << "a file that does not load leaves the result";
    // The same settings kind as a JSON document through the registered import.
    const QByteArray document = R"({"importSchema":"Power Sequence","recordLength":1000,
        "digital":{"sampleRate":100000000,"channel":[{"source":0,"label":"D0"},{"source":1,"label":"D1"}]},
        "timingCheck":[{"specName":"t1","specType":"CHA_HIGH_TIME","sourceA":"D0","minimum":10,"sourceARefVoltage":"50%"}]})";
    const RemoteCommands::JsonImport import = RemoteCommands::jsonImportOf(2);
    ASSERT_TRUE(bool(import));
    // Text that is not JSON answers 1016, the same code as a file that cannot be loaded.
    EXPECT_EQ(import(*window, &w, "{not json"), 1016);
    EXPECT_EQ(import(*window, &w, document), 0) << w.TimingLoadResult().toStdString();
    EXPECT_EQ(on(0x2207, {}).text, QStringLiteral("OK"));
    // The JSON document replaced the settings, so the file is loaded again and the verdict and
    // exports below use its delay check.
    ASSERT_EQ(on(0x2206, {windowsPath}).result, 0);
    const Answer verdict = on(0x2205, {});
    EXPECT_EQ(verdict.result, RemoteCommands::kText);
    // Both verdicts are accepted: this checks the wording of the answer and leaves the outcome of
    // the check open.
    EXPECT_TRUE(verdict.text == QLatin1String("Pass") || verdict.text == QLatin1String("Fail"));

    // A format without a file name, an unknown format, an option without its value and a value
    // that cannot be read each have their own code.
    runTable(
        {
            {0x2203, "-csv", 1015},
            {0x2203, "-pdf x", 2},
            {0x2203, "-html x -TITLE", 14},
            {0x2203, "-html x -COLOR red", 13},
        },
        [&](uint32_t type, QStringList args) { return on(type, args); });
    ASSERT_TRUE(WaitUntil([&] { return !w.IsReportSaving(); }));
    // The combined page: on unless the value says otherwise.
    ASSERT_EQ(on(0x2203, {QStringLiteral("-html"), dir.filePath(QStringLiteral("c1")), QStringLiteral("-COMBINED"),
                          QStringLiteral("No")})
                  .result,
              0);
    // "No" switches the combined page off, which the export record holds as 1.
    EXPECT_EQ(w.TimingExportRecord().iHtmlSaveType, 1);
    ASSERT_TRUE(WaitUntil([&] { return !w.IsReportSaving(); }));
    // "off0" is not taken as a no, so the page stays combined and the record goes back to 0.
    ASSERT_EQ(on(0x2203, {QStringLiteral("-html"), dir.filePath(QStringLiteral("c2")), QStringLiteral("-COMBINED"),
                          QStringLiteral("off0")})
                  .result,
              0);
    EXPECT_EQ(w.TimingExportRecord().iHtmlSaveType, 0);
    ASSERT_TRUE(WaitUntil([&] { return !w.IsReportSaving(); }));

    QString csvPath = dir.filePath(QStringLiteral("t.CSV"));
    csvPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    ASSERT_EQ(on(0x2203, {QStringLiteral("-csv"), csvPath}).result, 0);
    // The record holds the path with forward slashes again, so the client's backslashes were
    // converted before the file was written.
    EXPECT_EQ(w.TimingExportRecord().strFileName, dir.filePath(QStringLiteral("t.CSV")));
    ASSERT_TRUE(WaitUntil([&] { return !w.IsReportSaving(); }));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("t.CSV"))));

    // The folder is made first, because the export below names only a folder.
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    ASSERT_EQ(on(0x2203, {QStringLiteral("-HTML"), dir.filePath(QStringLiteral("out/")), QStringLiteral("-TITLE"),
                          QStringLiteral("\"Bench title\""), QStringLiteral("-USERINPUT"), QStringLiteral("operator note")})
                  .result,
              0);
    // A path that ends in a slash names a folder, and the page in it is called Report.html.
    EXPECT_EQ(w.TimingExportRecord().strFileName, dir.filePath(QStringLiteral("out/Report.html")));
    // The title was sent inside quotes, and they are taken off before it is recorded.
    EXPECT_EQ(w.TimingExportRecord().strReportTitle, QStringLiteral("Bench title"));
    ASSERT_TRUE(WaitUntil([&] { return !w.IsReportSaving(); }));
    QFile html(dir.filePath(QStringLiteral("out/Report.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray page = html.readAll();
    // The record only shows what was asked for, so the page itself is searched for the title and
    // the operator's note.
    EXPECT_TRUE(page.contains("Bench title"));
    EXPECT_TRUE(page.contains("operator note"));
}

TEST_F(LaReportCommands, ADecodeLabelsColumnsAreChosenOnceAndItsReportIsSavedBetweenCursors)
{
    // The shipped decoders, scanned from the build's plug-in folder.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("work"))));
    settingsFile().writeString(QStringLiteral("Working Directory"), path(QStringLiteral("work")) + QStringLiteral("/"));
    // The setting was only just written, so the cached values are read again before the scan looks
    // for the plug-ins.
    ReloadEnvSettingCache();
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    ASSERT_TRUE(DisplayNames().contains(QStringLiteral("SPI"))) << "the shipped plug-ins are missing";
    capture();
    CHINFO spi;
    spi.iType = kLabelDecode;
    spi.iDecodeIndex = GetDecodeIndexFromDecodeName(QStringLiteral("SPI"));
    // "SPI0" is shorter than the limit, so strncpy fills the rest with zeros and the name is
    // terminated.
    std::strncpy(spi.szName, "SPI0", sizeof spi.szName - 1);
    spi.iHeight = 45;
    spi.uiColor = 10;
    const int32_t channels[] = {0, 1, 2, 3};
    spi.SetChannels(channels, 4);
    // The decode rows as the program registers them; gone again when the test ends.
    RegisterDecodeRows();
    // A guard object and not closing statements, because a failed ASSERT leaves the test early. It
    // runs before TearDown, while the window still exists.
    struct Unregister
    {
        LaSubWindow *w;
        ~Unregister()
        {
            // Decoding is stopped before the rows it works with are unregistered.
            DecodeRowsControl::Of(*w->Waveform()).onForceStopDecode();
            SetWaveformDecodeRows({});
        }
    } unregister{la.get()};
    // Bound with the decoder's defaults before it runs: a fresh handler would ask for settings.
    DecodeRowsControl &rows0 = DecodeRowsControl::Of(*la->Waveform());
    rows0.m_fNoAutoDecode = true;
    ASSERT_TRUE(la->Waveform()->onAddLabel(&spi));
    // A new label goes to the end of the table, so its index is the count less one.
    const int label = la->Waveform()->LabelCount() - 1;
    // With automatic decoding held off, this pass gives the label its handler, which the assertion
    // below requires. The decode with the default settings is the second RunDecode call.
    la->Waveform()->RunDecode(-1);
    rows0.m_fNoAutoDecode = false;
    ASSERT_NE(la->Waveform()->DecodeHandler(label), nullptr);
    la->Waveform()->DecodeHandler(label)->DefaultSetting();
    la->Waveform()->RunDecode(label);

    ASSERT_EQ(run(0x2161).result, 0);
    const Answer columns = run(0x2163, {QStringLiteral("SPI0")});
    ASSERT_EQ(columns.result, RemoteCommands::kText);
    const QStringList names = columns.text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    ASSERT_FALSE(names.isEmpty()) << "the SPI decoder offers no report columns";
    // A column is named as label, colon, column, with the column's name taken from the answer to
    // 0x2163.
    const QString column = QStringLiteral("SPI0:") + names.first();
    EXPECT_EQ(run(0x2165, {column}).result, 0);
    // A column can be chosen once; asking for it again answers 1032.
    EXPECT_EQ(run(0x2165, {column}).result, 1032);
    EXPECT_EQ(run(0x2165, {QStringLiteral("spi0:") + names.first()}).result, 1031);   // case respected
    // An empty label before the colon is an error of form, 1030, while a well-formed name that
    // matches nothing is 1031.
    EXPECT_EQ(run(0x2165, {QStringLiteral(":") + names.first()}).result, 1030);
    EXPECT_TRUE(run(0x2162).text.split(QLatin1Char(',')).contains(QStringLiteral("SPI0")));

    // The label's decode report: chosen by its menu index, then saved between cursors A and B.
    ASSERT_TRUE(WaitUntil([&] { return !la->IsBusy(); }));
    QMenu *menu = la->DecodeReportMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->actions().size(), 2) << "the decode label and the customized report";
    EXPECT_EQ(run(0x2107, {QString::number(menu->actions().size() - 1)}).result, 1014);   // the customized entry
    ASSERT_EQ(run(0x2107, {QStringLiteral("0")}).result, 0);
    // Choosing the report starts work in the window, so its kind, name and rows are read only when
    // it is idle.
    ASSERT_TRUE(WaitUntil([&] { return !la->IsBusy(); }));
    EXPECT_EQ(la->ReportKind(), RemoteCommands::kReportDecode);
    const Answer name = run(0x2101);
    EXPECT_EQ(name.result, RemoteCommands::kText);
    EXPECT_TRUE(name.text.startsWith(QStringLiteral("SPI0"))) << name.text.toStdString();
    const Answer rows = run(0x2103);
    ASSERT_EQ(rows.result, RemoteCommands::kText);
    EXPECT_EQ(rows.text.toInt(), la->ReportView()->SourceModel()->rowCount());

    CURSOR_INFO &cursors = la->Waveform()->CursorInfo();
    // The cursors are placed by hand, A at time 0 and B at the end of the capture, so the range
    // between them is known.
    cursors.fShow[0] = cursors.fShow[1] = 1;
    cursors.i64Position[0] = 0;
    cursors.i64Position[1] = int64_t(la->Waveform()->GetCaptureEnd());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("R.CSV"));
    // A range must be given in one kind: a cursor for the start and a row for the end are refused
    // with 1021.
    EXPECT_EQ(run(0x2106, {file, QStringLiteral("-BEGIN"), QStringLiteral("CURSORA"), QStringLiteral("-END"),
                           QStringLiteral("100")})
                  .result,
              1021);
    ASSERT_EQ(run(0x2106, {file, QStringLiteral("-BEGIN"), QStringLiteral("CURSORA"), QStringLiteral("-END"),
                           QStringLiteral("CURSORB")})
                  .result,
              0);
    ASSERT_TRUE(WaitUntil([&] { return !la->IsReportSaving(); }));
    EXPECT_TRUE(QFile::exists(file));
    const QString timed = dir.filePath(QStringLiteral("D.CSV"));
    ASSERT_EQ(run(0x2106, {timed, QStringLiteral("-BEGIN"), QStringLiteral("CURSORA"), QStringLiteral("-DURATION"),
                           QStringLiteral("5us")})
                  .result,
              0);
    ASSERT_TRUE(WaitUntil([&] { return !la->IsReportSaving(); }));
    EXPECT_TRUE(QFile::exists(timed));
    const jxtest::PythonRun py = jxtest::RunPython({QStringLiteral("-c"), QStringLiteral(R"(
import csv, sys
for name in sys.argv[1:]:
    with open(name, newline='') as f:
        print(len([r for r in csv.reader(f) if r]))
)"),
                                                    file, timed});
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    const QStringList counts = QString::fromUtf8(py.out).trimmed().split(QLatin1Char('\n'));
    // One count for each file, in the order the names were passed: A to B first, then the 5us
    // export.
    ASSERT_EQ(counts.size(), 2);
    // Between A and B lies the whole capture: every row and the title row.
    EXPECT_EQ(counts.at(0).toInt(), rows.text.toInt() + 1);
    // The 5us range starts at the same cursor and cannot hold more rows than the whole capture.
    EXPECT_LE(counts.at(1).toInt(), counts.at(0).toInt());
}

TEST_F(LaReportCommands, MissingReportsAnswerTheirOwnCodes)
{
    // No capture was made and no report opened, so each family answers with its own code: 1007 for
    // decode, 1019 for measurement, 1008 for timing and 1029 for the customized report. 0x2107
    // chooses a report by index, so it answers for its argument instead.
    runTable(
             {
                 {0x2103, "", 1007},  {0x2105, "0 0", 1007}, {0x216B, "0", 1007},
                 {0x2141, "", 1019},  {0x2143, "0 0", 1019}, {0x2144, "m.csv", 1019},
                 {0x2201, "", 1008},  {0x2205, "", 1008},    {0x2206, "t.json", 1008},
                 {0x2207, "", 1008},  {0x2203, "-csv x", 1008}, {0x2106, "d.csv", 1007},
                 {0x2162, "", 1029},  {0x2163, "D0", 1029},  {0x2164, "", 1029},
                 {0x2165, "D0", 1029}, {0x2166, "", 1029},   {0x2107, "", 1015},
                 {0x2107, "-1", 1014}, {0x2107, "x", 1014},
             },
             [&](uint32_t type, QStringList args) { return run(type, args); });
    // Counting the decode labels needs no report, so having none is the answer 0 and not an error.
    const Answer count = run(0x2102);
    EXPECT_EQ(count.result, RemoteCommands::kText);
    EXPECT_EQ(count.text, QStringLiteral("0"));   // no decode labels
    EXPECT_EQ(run(0x2101).result, 2);
}

TEST_F(LaReportCommands, TheCustomizedReportsColumnsAreFetchedAndChosenOnce)
{
    // 0x2161 sets up the customized report; until then the queries on its columns answer 1029.
    ASSERT_EQ(run(0x2161).result, 0);
    ASSERT_NE(la->FetchColumns(), nullptr);
    const Answer labels = run(0x2162);
    ASSERT_EQ(labels.result, RemoteCommands::kText);
    const QString first = label(0);
    EXPECT_TRUE(labels.text.split(QLatin1Char(',')).contains(first)) << labels.text.toStdString();
    // A channel label stands for itself and has no columns.
    EXPECT_EQ(run(0x2163, {first}).result, 1033);
    EXPECT_EQ(run(0x2163).result, 1015);
    // An unknown label is answered with an empty text here, while choosing it with 0x2165 is
    // refused with 1031.
    const Answer unknown = run(0x2163, {QStringLiteral("NOSUCH")});
    EXPECT_EQ(unknown.result, RemoteCommands::kText);
    EXPECT_EQ(unknown.text, QString());

    EXPECT_EQ(run(0x2165, {first}).result, 0);
    EXPECT_EQ(run(0x2165, {first}).result, 1032);
    EXPECT_EQ(run(0x2165, {first.toLower() + QStringLiteral("x")}).result, 1031);
    // Both sides of the colon must be filled: ":Data" and a label with a bare colon are malformed,
    // 1030. A complete name that fits no column is 1031.
    EXPECT_EQ(run(0x2165, {QStringLiteral(":Data")}).result, 1030);
    EXPECT_EQ(run(0x2165, {first + QStringLiteral(":")}).result, 1030);
    EXPECT_EQ(run(0x2165, {first + QStringLiteral(":Data")}).result, 1031);
    // A later failure keeps the earlier selections of the same command.
    const QString second = label(1);
    EXPECT_EQ(run(0x2165, {second, QStringLiteral("NOSUCH")}).result, 1031);
    int chosen = 0;
    // A column that is not chosen has an iOrder below 0, so this counts the chosen ones: first
    // from above, and second from the command that then failed.
    for (const CUST_RPT_COLUMN &c : *la->FetchColumns())
        chosen += c.iOrder >= 0;
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(la->FetchSelectionCounter(), 2);
    EXPECT_EQ(run(0x2164).result, 0);
    EXPECT_EQ(la->FetchSelectionCounter(), 0);
    // After 0x2164 the label can be chosen again, where it answered 1032 before.
    EXPECT_EQ(run(0x2165, {first}).result, 0);
}

TEST_F(LaReportCommands, JsonDocumentsAreAppliedOnlyByTheirExactSchemaName)
{
    QSignalSpy answers(window.get(), &VKRMainWindow::storeJSONResponse);
    // Passes a document in the way the main window receives one and takes its single answer off
    // the spy, so the next call starts counting from none. The parts compared are the kind, the
    // code and the text.
    const auto send = [&](const QByteArray &doc) {
        window->receivedJSONFile(7, doc);
        EXPECT_EQ(answers.count(), 1);
        const QList<QVariant> a = answers.takeFirst();
        return std::make_tuple(a.at(1).toUInt(), a.at(2).toUInt(), a.at(3).toString());
    };
    // No sub-window of the main window is open: the import answers as the interpreter would.
    const RemoteCommands::JsonImport import = RemoteCommands::jsonImportOf(2);
    ASSERT_TRUE(bool(import));
    // Called with no sub-window, the import answers 1002, although the schema name is right.
    EXPECT_EQ(import(*window, nullptr, R"({"importSchema":"Power Sequence"})"), 1002);
    EXPECT_EQ(send(R"({"importSchema":"power sequence"})"), std::make_tuple(2u, 9995u, QStringLiteral("power sequence")));
    // A schema that is not a string is refused like an unknown one, but with no name to report.
    EXPECT_EQ(send(R"({"importSchema":2})"), std::make_tuple(2u, 9995u, QString()));
    // Only the top level of the document is searched, so a nested schema name does not count.
    EXPECT_EQ(send(R"({"a":{"importSchema":"Power Sequence"}})"), std::make_tuple(2u, 9995u, QString()));
    EXPECT_EQ(send("not json"), std::make_tuple(2u, 9995u, QString()));
    // Long enough to show a limit, if the name were cut before it is reported back.
    const QString longName(1000, QLatin1Char('n'));
    EXPECT_EQ(send(QByteArray(R"({"importSchema":")") + longName.toUtf8() + "\"}"),
              std::make_tuple(2u, 9995u, longName));   // reported whole

    // Straight to the window: without a timing report nothing is loaded.
    EXPECT_EQ(la->applyTimingSettingsJson(R"({"importSchema":"Power Sequence"})"), 1008);
}

} // namespace
