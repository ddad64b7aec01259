// The EV detail tables of a waveform window: stepping through FAIL and PASS rows with the
// navigation bar, the exclusion rule and the row display of marks, the context menu and the
// CSV export read back by Python's csv module; and a picture of a window with every kind of
// report tab.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/reports/JxRichTextTable.h"
#include "apps/scopeapp/waveform/FFTReport.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Makes the folder before handing out the path, because QImage::save() does not create missing
// folders and would just return false.
QString GrabPath(const QString &name)
{
    const QString dir = QStringLiteral(GRAB_DIR);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// The caller owns the model and the model owns its items. A row shorter than the headers leaves
// its last cells without an item, so item() gives null there; keep the rows as long as the headers
// if a test touches those cells.
std::unique_ptr<QStandardItemModel> EvTable(const QStringList &headers, const QList<QStringList> &rows)
{
    auto m = std::make_unique<QStandardItemModel>(rows.size(), headers.size());
    m->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            m->setItem(i, j, new QStandardItem(rows[i][j]));
    return m;
}

// A shown window in EV mode with a two-row overview ready, for tests that differ just in their
// detail rows. The window holds a pointer to display, so display is declared first: members die in
// reverse order and the window goes before it.
struct EvWindow
{
    DsoDisplay display;
    std::unique_ptr<WfmSubWnd> wnd;
    std::unique_ptr<QStandardItemModel> overview;
    EvWindow()
    {
        wnd = std::make_unique<WfmSubWnd>(&display);
        wnd->resize(1100, 800);
        wnd->show();
        // EXPECT instead of ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor. A window that is not exposed in time fails the test, but the code goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wnd.get(), jx::test::HangBound()));
        wnd->setWorkMode(WfmSubWnd::kEvMode);
        overview = EvTable({"Parameter", "Min", "Max", "Result"},
                         {{"t<sub>SU,STA</sub>", "1", "2", "PASS"}, {"tHD", "1", "2", "FAIL"}});
    }
    // Detail table 0 with the given results (waveform numbers 1, 1, 2, 2, ...; count 3).
    void detail(const QStringList &results, int count = 3)
    {
        QList<QStringList> rows;
        // Two rows share a waveform number by integer division: i = 0 and 1 give 1, i = 2 and 3
        // give 2. The second row of a number stands for its frame 1, so row 3 is waveform 2, frame
        // 1, though no column says so.
        for (int i = 0; i < results.size(); ++i)
            rows << QStringList{QString::number(1 + i / 2), QStringLiteral("%1").arg(i), QString::number(count), results[i]};
        auto d = EvTable({"Waveform No.", "Value", "Count", "Result"}, rows);
        // The model d lives just until this function returns, so tests that read or change cells
        // later go through table()->tableModel().
        wnd->showReport("EVOverview", overview.get(), 4, 0, nullptr);
        wnd->showReport("EVDetail-t<sub>SU,STA</sub>", d.get(), 5, 0, nullptr);
        // The navigation calls name no table, so the detail table has to be the selected one
        // before a test steps through it.
        wnd->selectDetailTab(0);
    }
    JxRichTextTable *table() { return wnd->detailTable(0); }
    // Gives -1 without a current row, which keeps "nothing selected" apart from row 0.
    int current() { return table()->currentIndex().isValid() ? table()->currentIndex().row() : -1; }
    // Reads the same edit field that the jump tests type into, so it can also hold typed text that
    // was not accepted as a position.
    QString pos() { return wnd->evNavPos()->text(); }
    QString total() { return wnd->evNavTotal()->text(); }
};

// The acquisition is the waveform number of the table and starts at 1, while frame and measurement
// start at 0. A measurement of -1 marks the whole row: Mark(0, 2, 1, -1) covers row 3 of detail
// table 0 whatever its count.
EVExclusionMark Mark(int detail, int acq, int frame, int meas)
{
    EVExclusionMark m;
    m.iDetailIdx = detail;
    m.iAcqIdx = acq;
    m.iFrameIdx = frame;
    m.iMeasIdx = meas;
    return m;
}

// Gives 2 FAIL and 10 PASS rows, the totals the navigation tests expect. The two FAIL rows lie
// apart and away from both ends, so a step to a neighbouring, first or last row would be noticed.
QStringList TwelveWithFailsAt4And9()
{
    QStringList r;
    for (int i = 0; i < 12; ++i)
        r << (i == 4 || i == 9 ? "FAIL" : "PASS");
    return r;
}

// The records of a CSV as Python's csv module reads them.
QList<QStringList> ReadCsv(const QString &path, QJsonObject *shape = nullptr)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/scopeapp/waveform/tests/read_ev_csv.py"), {path});
    EXPECT_TRUE(run.ok()) << run;
    QList<QStringList> rows;
    // The script prints one JSON document per line: an array is a CSV record, an object describes
    // the file as a whole. A line feed inside a CSV cell therefore cannot split a record here.
    const QList<QByteArray> lines = run.out.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // The output ends in a line feed, so split() leaves an empty last piece. Without this
        // check it would be added as a record without cells and upset the row counts.
        if (lines[i].isEmpty())
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i]);
        if (doc.isObject()) {
            if (shape)
                *shape = doc.object();
            continue;
        }
        QStringList row;
        // toString() gives an empty string for a JSON value that is not a string, so the script
        // has to print each cell as a string, numbers too.
        for (const QJsonValue &v : doc.array())
            row << v.toString();
        rows << row;
    }
    return rows;
}

} // namespace

// Button 0 steps back, button 1 toggles the kind and button 2 steps forward; kind 1 is FAIL and
// kind 0 is PASS. The position counts from 1 among the rows of the active kind, not among the rows
// of the table.
TEST(WfmEvNav, NextAndPreviousStepThroughTheActiveKindWithoutWrapping)
{
    EvWindow w;
    w.detail(TwelveWithFailsAt4And9());
    ASSERT_NE(w.wnd->evNavBar(), nullptr);
    EXPECT_EQ(w.wnd->evNavKind(), 1);
    EXPECT_EQ(w.wnd->evNavButton(1)->text(), QStringLiteral("FAIL"));
    EXPECT_EQ(w.wnd->evNavButton(1)->objectName(), QStringLiteral("navKindFail"));
    ASSERT_EQ(w.current(), -1);
    // The first click starts without a current row and takes the first FAIL row, 4; the second
    // goes to 9. The third finds no later match and stays on 9 with position 2.
    const int rows[] = {4, 9, 9};
    const char *positions[] = {"1", "2", "2"};
    for (int k = 0; k < 3; ++k) {
        QTest::mouseClick(w.wnd->evNavButton(2), Qt::LeftButton);
        EXPECT_EQ(w.current(), rows[k]) << k;
        EXPECT_EQ(w.pos(), QLatin1String(positions[k])) << k;
        EXPECT_EQ(w.total(), QStringLiteral("/ 2"));
    }
    // Previous without a current row takes the last row of the kind.
    w.table()->setCurrentIndex(QModelIndex());
    QTest::mouseClick(w.wnd->evNavButton(0), Qt::LeftButton);
    EXPECT_EQ(w.current(), 9);
    QTest::mouseClick(w.wnd->evNavButton(0), Qt::LeftButton);
    EXPECT_EQ(w.current(), 4);
    // Row 4 is the first match, so another step back stays there instead of going round to row 9.
    QTest::mouseClick(w.wnd->evNavButton(0), Qt::LeftButton);
    EXPECT_EQ(w.current(), 4);

    // The kind toggles; the selection stays, and a FAIL row is no PASS position.
    QTest::mouseClick(w.wnd->evNavButton(1), Qt::LeftButton);
    EXPECT_EQ(w.wnd->evNavKind(), 0);
    EXPECT_EQ(w.wnd->evNavButton(1)->text(), QStringLiteral("PASS"));
    EXPECT_EQ(w.wnd->evNavButton(1)->objectName(), QStringLiteral("navKindPass"));
    EXPECT_EQ(w.current(), 4);
    EXPECT_EQ(w.pos(), QString());
    // 12 rows less the 2 FAIL rows. The total follows the new kind at once, without a step.
    EXPECT_EQ(w.total(), QStringLiteral("/ 10"));
}

// The typed number is a position among the matches: with FAIL rows 4 and 9, "2" selects row 9 and
// "3" is out of range. Return in the field and a direct call of onEVNavJump() are both tried.
TEST(WfmEvNav, AJumpBeyondTheMatchesSelectsNothingAndPutsThePositionBack)
{
    EvWindow w;
    w.detail(TwelveWithFailsAt4And9());
    w.wnd->evNavPos()->setText("2");
    QTest::keyClick(w.wnd->evNavPos(), Qt::Key_Return);
    EXPECT_EQ(w.current(), 9);
    EXPECT_EQ(w.pos(), QStringLiteral("2"));
    w.wnd->evNavPos()->setText("3");
    w.wnd->onEVNavJump();
    EXPECT_EQ(w.current(), 9);
    EXPECT_EQ(w.pos(), QStringLiteral("2"));
    w.wnd->evNavPos()->setText("x");
    w.wnd->onEVNavJump();
    EXPECT_EQ(w.pos(), QStringLiteral("x"));   // no number: nothing happens, not even the counter

    // A result in a font tag with spaces around the word counts.
    EvWindow t;
    // The word is also in mixed case: "Fail" has to match the FAIL kind just as the upper-case
    // results do.
    t.detail({"PASS", "<font color=\"red\"> Fail </font>", "PASS"});
    t.wnd->onEVNavNext();
    EXPECT_EQ(t.current(), 1);
    EXPECT_EQ(t.total(), QStringLiteral("/ 1"));
    // A table without rows: nothing moves, an empty counter.
    EvWindow e;
    e.detail({});
    e.wnd->onEVNavNext();
    // Called directly because a step that finds no row need not refresh the counter; the check is
    // on what the counter shows for zero rows.
    e.wnd->updateEvNavCounter();
    EXPECT_EQ(e.pos(), QString());
    EXPECT_EQ(e.total(), QStringLiteral("/ 0"));
}

// A row is excluded when a mark covers it as a whole, or when marks with matching table,
// acquisition and frame cover each index from 0 to its count less one. Independently of the marks,
// a struck-out font excludes it too.
TEST(WfmEvMarks, TheExclusionRuleAndTheRowDisplay)
{
    EvWindow w;
    w.detail({"PASS", "FAIL", "PASS", "FAIL"}, 3);
    JxRichTextTable *t = w.table();
    // Row 0 is acquisition 1, frame 0; row 3 acquisition 2, frame 1.
    struct Case
    {
        const char *name;
        QList<EVExclusionMark> marks;
        int row;
        bool excluded;
    };
    // With count 3 the indices 0, 1 and 2 are needed: two marks are not enough, and index 5 lies
    // outside and fills no gap. The last two cases use a whole-row mark that would exclude row 0
    // if its table or frame were ignored.
    const Case cases[] = {
        {"count 3, marks 0 and 1", {Mark(0, 1, 0, 0), Mark(0, 1, 0, 1)}, 0, false},
        {"count 3, marks 0, 1 and 2", {Mark(0, 1, 0, 0), Mark(0, 1, 0, 1), Mark(0, 1, 0, 2)}, 0, true},
        {"a whole-row mark", {Mark(0, 2, 1, -1)}, 3, true},
        {"index 5 on count 3", {Mark(0, 1, 0, 5)}, 0, false},
        {"another detail table", {Mark(1, 1, 0, -1)}, 0, false},
        {"another frame", {Mark(0, 1, 1, -1)}, 0, false},
    };
    for (const Case &c : cases) {
        // Each call replaces the former marks. If it added to them, the three marks of the second
        // case would still exclude row 0 in the fourth.
        w.wnd->setExclusionMarks(c.marks);
        EXPECT_EQ(w.wnd->isDetailRowExcluded(0, c.row, t), c.excluded) << c.name;
    }
    // An invalid table index or a null table gives "not excluded", even though the last case's
    // marks are still set.
    EXPECT_FALSE(w.wnd->isDetailRowExcluded(-1, 0, t));
    EXPECT_FALSE(w.wnd->isDetailRowExcluded(0, 0, nullptr));

    // Count 1 with one mark on index 0.
    EvWindow one;
    one.detail({"PASS"}, 1);
    one.wnd->setExclusionMarks({Mark(0, 1, 0, 0)});
    EXPECT_TRUE(one.wnd->isDetailRowExcluded(0, 0, one.table()));

    // The three row states; a struck-out row counts as excluded without marks.
    w.wnd->setExclusionMarks({});
    QStandardItemModel *m = t->tableModel();
    // State 2 strikes the row out in red, state 1 shows an icon on black text without the strike,
    // and state 0 has no icon. The steps run 2, 1, 0 so that each state also has to clear what the
    // one before it set.
    w.wnd->setDetailRowMarkState(0, 1, 2);
    EXPECT_TRUE(m->item(1, 0)->font().strikeOut());
    EXPECT_TRUE(m->item(1, 3)->font().strikeOut());
    EXPECT_EQ(m->item(1, 2)->foreground().color(), QColor(255, 0, 0));
    // The marks were emptied above, so this answer can come just from the struck-out font.
    EXPECT_TRUE(w.wnd->isDetailRowExcluded(0, 1, t));
    w.wnd->setDetailRowMarkState(0, 1, 1);
    EXPECT_FALSE(m->item(1, 0)->font().strikeOut());
    EXPECT_EQ(m->item(1, 2)->foreground().color(), QColor(0, 0, 0));
    EXPECT_FALSE(m->item(1, 0)->icon().isNull());
    EXPECT_EQ(m->item(1, 0)->icon().availableSizes().value(0), QSize(14, 14));
    w.wnd->setDetailRowMarkState(0, 1, 0);
    EXPECT_TRUE(m->item(1, 0)->icon().isNull());
    w.wnd->setDetailRowMarkState(5, 1, 2);    // no such table: nothing
    w.wnd->setDetailRowMarkState(0, 40, 2);   // no such row: nothing
}

// Checks which entries the menu offers and which of them act. Choosing an entry that is switched
// off must send no signal, so the running count of the spy tells enabled from disabled.
TEST(WfmEvMarks, TheMenuEntriesAndTheirSignals)
{
    ScriptedModalDialogs dialogs;
    EvWindow w;
    w.detail({"PASS", "FAIL"}, 3);
    JxRichTextTable *t = w.table();
    QSignalSpy bulk(w.wnd.get(), &WfmSubWnd::sig_EVDetailBulkMarkChanged);
    // The middle of a cell in viewport coordinates, so the menu is asked for on row 0 and not on
    // the header or the empty space.
    const QPoint row0 = t->visualRect(t->model()->index(0, 1)).center();
    // The choice is queued before the signal is emitted, because the menu opens and closes inside
    // the emit. With an empty choice just the entries are of interest.
    auto menu = [&](JxRichTextTable *table, QPoint at, const QString &choose) {
        if (!choose.isEmpty())
            dialogs.chooseNextMenuEntry(choose);
        emit table->customContextMenuRequested(at);
        return dialogs.shownMenus().last().entries;
    };
    const QString markAll = QStringLiteral("Mark all (3) measurements to exclude");
    EXPECT_EQ(menu(t, row0, QString()), (QStringList{"Save to CSV...", "", markAll, "Unmark all"}));
    // "Unmark all" is off on a row without marks.
    menu(t, row0, QStringLiteral("Unmark all"));
    EXPECT_EQ(bulk.count(), 0);
    menu(t, row0, markAll);
    ASSERT_EQ(bulk.count(), 1);
    // The values fit row 0 of detail table 0: waveform 1, frame 0, count 3. The last one is true
    // for marking and, as checked further down, false for unmarking.
    EXPECT_EQ(bulk.at(0), (QList<QVariant>{0, 0, 1, 0, 3, true}));
    // The menu action changes the row display itself; the test has set no marks at this point.
    EXPECT_TRUE(t->tableModel()->item(0, 0)->font().strikeOut());
    // With a whole-row mark, "Mark all" is off and "Unmark all" on.
    w.wnd->setExclusionMarks({Mark(0, 1, 0, -1)});
    menu(t, row0, markAll);
    EXPECT_EQ(bulk.count(), 1);
    menu(t, row0, QStringLiteral("Unmark all"));
    ASSERT_EQ(bulk.count(), 2);
    EXPECT_EQ(bulk.at(1).at(5).toBool(), false);
    EXPECT_FALSE(t->tableModel()->item(0, 0)->font().strikeOut());
    // A mark beyond the row's measurements still counts for "Unmark all".
    w.wnd->setExclusionMarks({Mark(0, 1, 0, 5)});
    // The exclusion rule ignores index 5 on a count of 3, but the menu does not: otherwise such a
    // stray mark could not be removed here.
    menu(t, row0, QStringLiteral("Unmark all"));
    EXPECT_EQ(bulk.count(), 3);
    // Three marks cover the row: "Mark all" is off.
    w.wnd->setExclusionMarks({Mark(0, 1, 0, 0), Mark(0, 1, 0, 1), Mark(0, 1, 0, 2)});
    menu(t, row0, markAll);
    EXPECT_EQ(bulk.count(), 3);

    // Overview, modified detail and a point off the rows: only the CSV entry.
    EXPECT_EQ(menu(w.wnd->evOverviewTable(), QPoint(5, 5), QString()), QStringList{"Save to CSV..."});
    w.wnd->showReport("EVDetailModified-tSU", t->tableModel(), 5, 0, nullptr);
    EXPECT_EQ(menu(w.wnd->modDetailTable(0), QPoint(5, 5), QString()), QStringList{"Save to CSV..."});
    // Two rows do not reach the bottom of the viewport, so this point has no row beneath it. The
    // window must stay tall enough for that.
    EXPECT_EQ(menu(t, QPoint(5, t->viewport()->height() - 2), QString()), QStringList{"Save to CSV..."});
}

TEST(WfmEvCsv, ADetailTableReadBackByPython)
{
    ScriptedModalDialogs dialogs;
    QTemporaryDir dir;
    EvWindow w;
    w.detail({"PASS", "FAIL", "PASS"}, 2);
    QStandardItemModel *m = w.table()->tableModel();
    // The quotes and the comma force the cell to be quoted and its quotes doubled. The two
    // look-alike letters differ: the Greek mu is written as "u", while the micro sign is kept, as
    // the read-back below shows.
    m->item(0, 1)->setText(QStringLiteral("say \"hi\", 5 ") + QChar(0x03bc) + QStringLiteral("s ") + QChar(0x00b5) +
                           QStringLiteral("A"));
    w.wnd->setDetailRowMarkState(0, 1, 2);   // struck out, without any mark
    // The name comes from the report's title with the sub tags dropped, giving "tSU,STA". The same
    // markup in an exported cell becomes "t_SU,STA", so the two conversions must not be merged.
    EXPECT_EQ(w.wnd->evReportCsvFileName(w.table()), QStringLiteral("EV_Detail_tSU,STA_Report.csv"));
    EXPECT_EQ(w.wnd->evReportCsvFileName(w.wnd->evOverviewTable()), QStringLiteral("EV_Overview_Report.csv"));
    EXPECT_EQ(w.wnd->evReportCsvFileName(nullptr), QStringLiteral("EV_Report.csv"));

    // No extension: ".csv" is added.
    dialogs.chooseNext(dir.filePath("detail"));
    ASSERT_TRUE(w.wnd->saveEvReportCsv(w.table()));
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Save EV Report to CSV"));
    EXPECT_EQ(dialogs.shownChoosers()[0].dir, QStringLiteral("EV_Detail_tSU,STA_Report.csv"));
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, QStringLiteral("CSV Files (*.csv)"));
    const QString path = dir.filePath("detail.csv");
    ASSERT_TRUE(QFile::exists(path));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Checked on the raw bytes, because a CSV reader gives the same cells whether or not the
    // header is quoted.
    EXPECT_TRUE(bytes.startsWith("Waveform No.,Value,Count,Result\n"));   // the header unquoted
    QJsonObject shape;
    const QList<QStringList> rows = ReadCsv(path, &shape);
    EXPECT_TRUE(shape.value("endsWithLineFeed").toBool());
    EXPECT_EQ(shape.value("carriageReturns").toInt(), 0);
    ASSERT_EQ(rows.size(), 3);   // the header and two rows: the struck-out row is left out
    EXPECT_EQ(rows[0], (QStringList{"Waveform No.", "Value", "Count", "Result"}));
    // Waveform 1 and its first frame, counted from 1 here. The ="..." form makes a spreadsheet
    // keep the text instead of reading 1-1 as a date.
    EXPECT_EQ(rows[1][0], QStringLiteral("=\"1-1\""));   // the waveform cell as a formula text
    EXPECT_EQ(rows[1][1], QStringLiteral("say \"hi\", 5 us ") + QChar(0x00b5) + QStringLiteral("A"));
    EXPECT_EQ(rows[1][3], QStringLiteral("PASS"));
    // Source row 2 has waveform number 1 + 2 / 2 = 2 and is the first of that number, hence 2-1.
    // The left-out row 1 does not shift the numbering.
    EXPECT_EQ(rows[2][0], QStringLiteral("=\"2-1\""));

    // A name ending in ".CSV" stays; the overview writes every row.
    dialogs.chooseNext(dir.filePath("OVER.CSV"));
    ASSERT_TRUE(w.wnd->saveEvReportCsv(w.wnd->evOverviewTable()));
    EXPECT_TRUE(QFile::exists(dir.filePath("OVER.CSV")));
    EXPECT_FALSE(QFile::exists(dir.filePath("OVER.CSV.csv")));
    const QList<QStringList> over = ReadCsv(dir.filePath("OVER.CSV"));
    // The header and both parameters, the failed one included.
    ASSERT_EQ(over.size(), 3);
    EXPECT_EQ(over[1][0], QStringLiteral("t_SU,STA"));
}

// Both outcomes save nothing, so csvCancelled() is what tells a cancel, which stays silent, from a
// failure, which must be reported.
TEST(WfmEvCsv, ACancelShowsNothingAndAFailureWarnsAndLeavesNoPartialFile)
{
    ScriptedModalDialogs dialogs;
    QTemporaryDir dir;
    EvWindow w;
    w.detail({"PASS"}, 1);
    JxRichTextTable *t = w.table();
    const QPoint row0 = t->visualRect(t->model()->index(0, 1)).center();
    // Cancelled: no box at all.
    dialogs.chooseNext(QString());
    // Both answers have to be queued before the emit: the menu entry is used first, then the file
    // chooser it opens takes the empty path as a cancel.
    dialogs.chooseNextMenuEntry("Save to CSV...");
    emit t->customContextMenuRequested(row0);
    EXPECT_TRUE(w.wnd->csvCancelled());
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    // A folder that does not exist: the warning, and nothing on disk.
    const QString bad = dir.filePath("missing/out.csv");
    dialogs.chooseNext(bad);
    dialogs.chooseNextMenuEntry("Save to CSV...");
    QString text;
    // The text is read while the box is open, since the box may be gone once the emit returns.
    dialogs.actOnNextDialog([&text](QDialog &d) { text = qobject_cast<JxMessageBox *>(&d)->lbMsg->text(); });
    emit t->customContextMenuRequested(row0);
    // The cancel above showed no box, so this single one belongs to the failed save.
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("Save EV Report"));
    EXPECT_EQ(text, QStringLiteral("Failed to save the report to CSV."));
    EXPECT_FALSE(QFile::exists(bad));
}

// The first function puts an older report in the folder, the second saves over it without enough
// room. The save has to report failure and leave the old bytes, so the target must not be emptied
// before the new content is fully written.
TEST(WfmEvCsv, AFullDiskLeavesTheOlderFileAsItWas)
{
    jxtest::FullDiskOptions options;
    // Must stay smaller than the report of 200 rows written below; with room for the whole report
    // the save would succeed and the test would fail.
    options.room = 40;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [](const std::string &folder) {
            QFile old(QString::fromStdString(folder + "/ev.csv"));
            old.open(QIODevice::WriteOnly);
            old.write("older report\n");
        },
        [](const std::string &folder) -> std::string {
            ScriptedModalDialogs dialogs;
            EvWindow w;
            QStringList many;
            for (int i = 0; i < 200; ++i)
                many << "PASS";
            w.detail(many, 1);
            dialogs.chooseNext(QString::fromStdString(folder + "/ev.csv"));
            // An empty string is the expected outcome. A save that claims success returns a text,
            // which then shows up in the failed comparison.
            return w.wnd->saveEvReportCsv(w.table()) ? "reported success" : "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    ASSERT_EQ(run.after.count("ev.csv"), 1u);
    EXPECT_EQ(run.after.at("ev.csv"), "older report\n");
    EXPECT_EQ(run.after.size(), 1u);   // no leftover beside it
}

// The pictures are for looking at and are not compared with a reference; the checks cover that
// they can be saved, the number of tabs, the navigation bar and a measurement button.
TEST(WfmReportPicture, AWindowWithMeasurementFftDecodeAndEvTabs)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    wnd.resize(1100, 760);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    // Starts from the window's own settings and changes just the measurement and FFT lists, so the
    // other settings keep their values.
    CtrlPanelParam s = wnd.ctrlParam();
    MeasItem item;
    item.source1 = 0;
    item.type = 0;
    // Two items with two states, matching the two rows of the measurement table below.
    s.listMeasItem = {item, item};
    s.listMeasState = {0, 0};
    CtrlPanelSubItem f;
    f.bOn = true;
    f.bPeakOn = true;
    s.listFftItem = {f};
    wnd.setCtrlParam(s, 0);
    auto meas = EvTable({"Name", "Current", "Mean", "Min", "Max", "Std", "Count", "Unit"},
                      {{"CH1 Frequency", "1.000MHz", "1.000MHz", "0.999MHz", "1.001MHz", "1kHz", "12", "Hz"},
                       {"CH2 V p-p", "600.0mV", "600.1mV", "598mV", "602mV", "1mV", "12", "V"}});
    wnd.showReport("Measurement", meas.get(), 2, 0, nullptr);
    WAVE_CAL_DATA fft;
    fft.valid = true;
    for (int i = 0; i < 101; ++i)
        fft.values << 0.0;
    // The indices and the values belong together by position: index 10 has 0.5 and index 30 has
    // 0.25. Both indices lie within the 101 values.
    fft.markIndices = {10, 30};
    fft.marks = {0.5, 0.25};
    wnd.setFFTResults({fft});
    QCoreApplication::processEvents();
    auto dec = EvTable({"No.", "Time", "Data"}, {{"1", "1.2us", "0x50 W"}, {"2", "3.4us", "0xA5"}});
    // One width for each of the three columns. The window gets a bare pointer without a length, so
    // the array must have as many entries as the table has columns.
    const int widths[] = {120, 200, 0};
    wnd.showReport("I2C", dec.get(), 1, 0, widths);
    auto o = EvTable({"Parameter", "Min", "Max", "Result"}, {{"t<sub>SU,STA</sub>", "4.7us", "5.1us", "FAIL"}});
    wnd.showReport("EVOverview", o.get(), 4, 0, nullptr);
    auto d = EvTable({"Waveform No.", "Value", "Count", "Result"},
                   {{"1", "4.9us", "1", "PASS"}, {"1", "4.6us", "1", "FAIL"}, {"2", "4.8us", "1", "PASS"},
                    {"2", "4.5us", "1", "FAIL"}});
    wnd.showReport("EVDetail-t<sub>SU,STA</sub>", d.get(), 5, 0, nullptr);
    // Strikes out row 1, the first FAIL row, so that the picture has an excluded row beside normal
    // ones.
    wnd.setDetailRowMarkState(0, 1, 2);
    wnd.selectDetailTab(0);
    wnd.onEVNavNext();
    wnd.reportSplitter()->setSizes({460, 300});
    // Lets the pending layout and paint work run before the picture is taken; the same is done
    // before the later grabs.
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd.reportTabs()->count(), 5);
    ASSERT_NE(wnd.evNavBar(), nullptr);
    EXPECT_TRUE(wnd.evNavBar()->isVisible());
    const QImage shot = wnd.grab().toImage();
    ASSERT_TRUE(shot.save(GrabPath("wfm-report-tabs-ev.png")));
    // The FFT page with its peaks, and the measurement tab with its buttons.
    wnd.reportTabs()->setCurrentIndex(wnd.reportTabs()->count() - 1);
    for (int i = 0; i < wnd.reportTabs()->count(); ++i)
        if (wnd.reportTabs()->tabText(i) == QLatin1String("FFT 1"))
            wnd.reportTabs()->setCurrentIndex(i);
    // The FFT page is shown without a table model; its peaks come from the results set earlier.
    wnd.showReport("FFT 1", nullptr, 0, 0, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wnd.grab().toImage().save(GrabPath("wfm-report-tabs-fft.png")));
    // Tabs are found by their text, so the test does not depend on their order.
    for (int i = 0; i < wnd.reportTabs()->count(); ++i)
        if (wnd.reportTabs()->tabText(i) == QLatin1String("Measurement"))
            wnd.reportTabs()->setCurrentIndex(i);
    QCoreApplication::processEvents();
    EXPECT_FALSE(wnd.measButton(1)->isHidden());
    ASSERT_TRUE(wnd.grab().toImage().save(GrabPath("wfm-report-tabs-measurement.png")));
}
