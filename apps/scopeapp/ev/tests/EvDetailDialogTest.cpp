// The EV detail dialog offscreen: the summary strip and the occurrence table of a parameter, the
// waveform locate and mark signals, and the CSV file it saves (read back) through the scripted
// file chooser and menus.
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/fulldisk/FullDisk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives one dialog in memory through all the tests here: fill() hands it a summary and pointers
// to three records, and the tests then read its model, labels and signals. Menus, file choosers
// and message boxes are answered by ScriptedModalDialogs, so each answer is queued before the call
// that opens them. Marks are dialog state: they change the row's text colour, go out as signals
// and decide which rows the CSV leaves out. The records start at sample 100 or later, so a time
// cell differs from its duration cell.
struct Fixture
{
    QFont font{QStringLiteral("Arial"), 9};
    JxEVDetailDialog dialog{font};
    // Two clock periods at 500 MS/s (2 ns a sample): 5000 samples, a pass and a fail, and one
    // record without a verdict.
    QList<EVParamRecord> records{{100, 5100, 990000, 2310000, 2, 1}, {5100, 10000, 1000000, 2300000, 2, 0},
                                 {10000, 10000, 0, 0, 2, 7}};
    // The pointers lead into records, so a test that assigns a new list has to call this again and
    // pass the result on, as the time parameter case does.
    QList<const EVParamRecord *> pointers()
    {
        QList<const EVParamRecord *> out;
        for (const EVParamRecord &r : records)
            out << &r;
        return out;
    }
    // Supplies 18 names and values, more than the summary can show, while pairs says how many of
    // them to use.
    void fill(int pairs = 3)
    {
        QStringList names, values;
        for (int i = 0; i < 18; ++i) {
            names << QStringLiteral("N%1").arg(i);
            values << QStringLiteral("V%1").arg(i);
        }
        // At 500000000 samples a second one sample lasts 2 ns, which is the base of every time and
        // frequency text expected below.
        dialog.setDetailData(QStringLiteral("f<sub>SCL</sub>"), names, values, pairs, pointers(), 500000000);
        dialog.setReportIdentity(3, 4);
        // Two keys for three rows, on purpose: row 2 stays without one, so its mark has to report
        // -1 for both key numbers.
        dialog.setRowKeys({{1, 0}, {1, 1}});
    }
    QString cell(int r, int c) const { return dialog.model()->index(r, c).data().toString(); }
    // visualRect answers in viewport coordinates, so the same point serves the context menu and
    // mouse events sent to the viewport.
    QPoint rowPoint(int r) const { return dialog.table()->visualRect(dialog.model()->index(r, 0)).center(); }
};

TEST(EvDetailDialog, TheTableShowsEachOccurrenceWithItsVerdict)
{
    Fixture f;
    f.fill();
    EXPECT_EQ(f.dialog.objectName(), "JxEVDetailDialog");
    EXPECT_EQ(f.dialog.windowTitle(), "Detail");
    QStandardItemModel *m = f.dialog.model();
    ASSERT_EQ(m->rowCount(), 3);
    const QStringList headers = {"Time", "Frequency", "Volt", QString(QChar(0x0394)) + "Volt", "Result"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // Sample 100 x 2 ns is 200 ns and sample 5100 x 2 ns is 10200 ns, so the cell holds both ends
    // of the occurrence, not its length.
    EXPECT_EQ(f.cell(0, 0), QString::fromUtf8("(200 ns, 10.200 \u03bcs)"));
    // 5100 - 100 is 5000 samples, or 10 us, and one period of 10 us is 100 kHz. The tool tip keeps
    // the period itself, down to the picosecond.
    EXPECT_EQ(f.cell(0, 1), "100 kHz");
    EXPECT_EQ(m->item(0, 1)->toolTip(), QString::fromUtf8("Period: 10 \u03bcs (10000000.000 ps)"));
    EXPECT_EQ(f.cell(0, 2), "(990 mV, 2.31 V)");
    // The two levels count in microvolts: 2310000 - 990000 is 1320000, shown as 1.32 V.
    EXPECT_EQ(f.cell(0, 3), "1.32 V");
    EXPECT_EQ(f.cell(0, 4), "Pass");
    EXPECT_EQ(m->item(0, 4)->background().color(), QColor(0, 225, 0));
    EXPECT_EQ(f.cell(1, 4), "Fail");
    EXPECT_EQ(m->item(1, 4)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(m->item(1, 4)->foreground().color(), QColor(Qt::white));
    // No duration: the time, not a frequency; no verdict: "---".
    EXPECT_EQ(f.cell(2, 1), "0 s");
    EXPECT_EQ(f.cell(2, 4), "---");

    // A time parameter's table.
    f.records = {{100, 350, 0, 0, 1, 1}};
    // 350 - 100 is 250 samples, which at 2 ns each make 500 ns or 500000 ps.
    f.dialog.setDetailData("t<sub>LOW</sub>", {"Min"}, {"1 ns"}, 1, f.pointers(), 500000000);
    EXPECT_EQ(f.dialog.model()->headerData(1, Qt::Horizontal).toString(), QString(QChar(0x0394)) + "Time");
    EXPECT_EQ(f.cell(0, 1), "500 ns");
    EXPECT_EQ(f.dialog.model()->item(0, 1)->toolTip(), "500000.000 ps");
}

TEST(EvDetailDialog, TheSummaryShowsAtMostSixteenPairsAndTheModifiedMark)
{
    Fixture f;
    f.fill(18);
    // The labels are collected once and looked at again after the second fill and after the close,
    // so this relies on the dialog hiding and showing the same label objects, not on making new
    // ones.
    const QList<QLabel *> labels = f.dialog.findChildren<QLabel *>();
    int visible = 0;
    for (QLabel *l : labels)
        if (!l->isHidden() && l->objectName() != "lbName")
            ++visible;
    // 18 pairs were asked for and 16 fit, each with a name label and a value label: 16 x 2 = 32.
    EXPECT_EQ(visible, 32);
    f.fill(3);
    visible = 0;
    for (QLabel *l : labels)
        if (!l->isHidden() && l->objectName() != "lbName")
            ++visible;
    EXPECT_EQ(visible, 6);
    QLabel *name = f.dialog.findChild<QLabel *>("lbName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "f<sub>SCL</sub>");
    f.dialog.setModified(true);
    EXPECT_EQ(name->text(), "f<sub>SCL</sub>  [Modified - not original]");
    f.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.dialog, jx::test::HangBound()));
    // Only when this variable is set does the run keep a picture, in the folder it names; no check
    // depends on it.
    if (qEnvironmentVariableIsSet("JX_KEEP_GRABS"))
        f.dialog.grab().save(qEnvironmentVariable("JX_KEEP_GRABS") + "/ev_detail.png");
    f.dialog.clearAndClose();
    EXPECT_FALSE(f.dialog.isVisible());
    for (QLabel *l : labels)
        if (l->objectName() != "lbName")
            EXPECT_TRUE(l->isHidden());
}

TEST(EvDetailDialog, MarkingARowEmitsTheMarkAndColoursItsText)
{
    Fixture f;
    f.fill();
    ScriptedModalDialogs dialogs;
    QSignalSpy marks(&f.dialog, &JxEVDetailDialog::sig_DetailReport_MarkChanged);
    dialogs.chooseNextMenuEntry("Mark to exclude");
    f.dialog.openContextMenu(f.rowPoint(1));
    ASSERT_EQ(dialogs.shownMenus().size(), 1);
    EXPECT_EQ(dialogs.shownMenus()[0].entries, (QStringList{"Save to CSV...", "", "Mark to exclude", "Unmark"}));
    ASSERT_EQ(marks.size(), 1);
    // The arguments are the two numbers of setReportIdentity, the two of the row's key, the row,
    // and whether it is now marked.
    EXPECT_EQ(marks[0], (QVariantList{3, 4, 1, 1, 1, true}));
    EXPECT_EQ(f.dialog.model()->item(1, 0)->foreground().color(), QColor(255, 0, 0));
    // The verdict cell keeps its white text on red, since the red of a mark would vanish against
    // that background.
    EXPECT_EQ(f.dialog.model()->item(1, 4)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(f.dialog.model()->item(0, 0)->foreground().color(), QColor(Qt::black));
    // A row beyond the keys reports no acquisition and frame.
    dialogs.chooseNextMenuEntry("Mark to exclude");
    f.dialog.openContextMenu(f.rowPoint(2));
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[1], (QVariantList{3, 4, -1, -1, 2, true}));
    // A marked row offers only "Unmark".
    dialogs.chooseNextMenuEntry("Mark to exclude");
    f.dialog.openContextMenu(f.rowPoint(1));
    // The entry asked for is not in a marked row's menu, so nothing is chosen and the signal count
    // stays at two.
    EXPECT_EQ(marks.size(), 2);
    dialogs.chooseNextMenuEntry("Unmark");
    f.dialog.openContextMenu(f.rowPoint(1));
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks[2], (QVariantList{3, 4, 1, 1, 1, false}));
    EXPECT_EQ(f.dialog.model()->item(1, 0)->foreground().color(), QColor(Qt::black));
    // Row 2 was marked earlier and never unmarked, so removing the mark of row 1 must leave it in
    // the set.
    EXPECT_EQ(f.dialog.markedRows(), (QSet<int32_t>{2}));

    // A double-click locates the occurrence in the waveform.
    QSignalSpy locate(&f.dialog, &JxEVDetailDialog::sig_DetailReport_Locate_Waveform);
    f.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.dialog, jx::test::HangBound()));
    // An item view reports a double click only on the item that was pressed before it, hence the
    // plain click first. Both together must give a single locate signal.
    QTest::mouseClick(f.dialog.table()->viewport(), Qt::LeftButton, {}, f.rowPoint(0));
    QTest::mouseDClick(f.dialog.table()->viewport(), Qt::LeftButton, {}, f.rowPoint(0));
    ASSERT_EQ(locate.size(), 1);
    // The signal carries the record's first and last sample as doubles, not times.
    EXPECT_EQ(locate[0], (QVariantList{100.0, 5100.0}));
}

TEST(EvDetailDialog, TheCsvLeavesMarkedRowsOutAndQuotesItsCells)
{
    Fixture f;
    f.fill();
    QTemporaryDir dir;
    ScriptedModalDialogs dialogs;
    f.dialog.setMarkedRows({1});
    // This cell holds what the writer has to change: quotation marks, which must be doubled, and a
    // Greek mu, which must come out as a plain u.
    f.dialog.model()->item(0, 3)->setText(QStringLiteral("1.32 \"V\" 5 %1s").arg(QChar(0x03BC)));
    dialogs.chooseNextMenuEntry("Save to CSV...");
    // The menu entry opens the chooser within the same call, so both answers have to be waiting.
    // The suffix in capitals counts as present, and the file keeps exactly this name.
    dialogs.chooseNext(dir.path() + "/out.CSV");
    f.dialog.openContextMenu(QPoint(-5, -5)); // outside every row: the save entry alone
    ASSERT_EQ(dialogs.shownMenus().size(), 1);
    EXPECT_EQ(dialogs.shownMenus()[0].entries, QStringList{"Save to CSV..."});
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, "Save EV Detail Report to CSV");
    // The proposed name is built from the title without its markup: f<sub>SCL</sub> becomes fSCL.
    EXPECT_EQ(dialogs.shownChoosers()[0].dir, "EV_Detail_fSCL_Report.csv");
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, "CSV Files (*.csv)");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QFile csv(dir.path() + "/out.CSV");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4); // header, rows 0 and 2, and the end
    EXPECT_EQ(QString::fromLocal8Bit(lines[0]), "Time,Frequency,Volt," + QString(QChar(0x0394)) + "Volt,Result");
    // Every cell is quoted, while the header line is written bare. The commas inside the time and
    // volt pairs would otherwise split them into extra columns.
    EXPECT_EQ(lines[1], "\"(200 ns, 10.200 us)\",\"100 kHz\",\"(990 mV, 2.31 V)\",\"1.32 \"\"V\"\" 5 us\",\"Pass\"");
    EXPECT_TRUE(lines[2].endsWith(",\"---\""));
    EXPECT_TRUE(lines[3].isEmpty());

    // A cancelled chooser, and an empty title's proposed name.
    f.dialog.setDetailData(QString(), {}, {}, 0, f.pointers(), 500000000);
    dialogs.chooseNextMenuEntry("Save to CSV...");
    // No file name is queued this time, so the chooser ends without one, and the menu path reports
    // that as a failed save.
    f.dialog.openContextMenu(QPoint(-5, -5));
    ASSERT_EQ(dialogs.shownChoosers().size(), 2);
    EXPECT_EQ(dialogs.shownChoosers()[1].dir, "EV_Detail_Detail_Report.csv");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Save EV Detail Report");
    EXPECT_EQ(dialogs.shown()[0].text, "Failed to save the report to CSV.");
    // The name without the suffix gets it.
    dialogs.chooseNext(dir.path() + "/plain");
    EXPECT_TRUE(f.dialog.saveCsv());
    EXPECT_TRUE(QFile::exists(dir.path() + "/plain.csv"));
}

// The CSV file on a disk that fills up: the old file stays byte for byte, the save says it
// failed, and nothing is left beside it.
TEST(EvDetailDialog, ACsvFileOnAFullDiskKeepsTheOldOneAndSaysSo)
{
    const std::string old = "an earlier report\n";
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        {},
        jxtest::oldFile("detail.csv", old),
        [](const std::string &folder) -> std::string {
            ScriptedModalDialogs dialogs;
            Fixture f;
            f.fill();
            dialogs.chooseNext(QString::fromStdString(folder + "/detail.csv"));
            // An empty text means the save owned up to its failure; any other text ends up in
            // run.outcome and fails the comparison below.
            return f.dialog.saveCsv() ? "reported success" : "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    ASSERT_EQ(run.after.count("detail.csv"), 1u);
    EXPECT_EQ(run.after.at("detail.csv"), old);
    // The old file must be the only one in the folder, which rules out a half-written temporary
    // file.
    EXPECT_EQ(run.after.size(), 1u);
}

} // namespace
