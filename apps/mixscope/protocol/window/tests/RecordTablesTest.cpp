// The record tables over real models: clicks in an empty capture, follow-latest by the scroll
// bar, the cell hints, the row copy, the double-click sync of two tables, the "Save as PCAP"
// rule of the two-port protocol, and the models checked while a capture appends.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QScrollBar>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

#include <atomic>
#include <thread>

namespace pawindow_test {
namespace {

using RecordTables = PaWindowFixture;

// LTPI: a built-in module with two record tables.
constexpr uint32_t kTwoTableId = 68158990;

TEST_F(RecordTables, AClickInAnEmptyCaptureChangesNeitherTheTableNorTheDetail)
{
    Open(kTwoTableId);
    ASSERT_EQ(window->TableCount(), 2);
    window->Ui()->detialEdit->setText(QStringLiteral("kept"));
    const QModelIndex index = window->Ui()->tableView_2->model()->index(0, 1);
    window->on_tableView_2_clicked(index);
    EXPECT_EQ(window->CurrentTable(), 0);
    EXPECT_EQ(window->Ui()->detialEdit->toPlainText(), QStringLiteral("kept"));
    // With records, the same click moves to the second table.
    Fill(1, 3);
    window->on_tableView_2_clicked(window->Ui()->tableView_2->model()->index(1, 1));
    EXPECT_EQ(window->CurrentTable(), 0) << "the first table's store decides";
    Fill(0, 3);
    window->on_tableView_2_clicked(window->Ui()->tableView_2->model()->index(1, 1));
    EXPECT_EQ(window->CurrentTable(), 1);
    // The test module gives a detail of its own for the text cell.
    EXPECT_EQ(window->Ui()->detialEdit->toPlainText(), QStringLiteral("cell 0"));
}

TEST_F(RecordTables, ReleasingTheScrollBarAtItsEndSwitchesFollowLatestOn)
{
    Open();
    Fill(0, 500);
    QScrollBar *bar = window->Ui()->tableView->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() - 1);
    QMetaObject::invokeMethod(bar, "sliderReleased");
    EXPECT_FALSE(window->FollowLatest(0));
    bar->setValue(bar->maximum());
    QMetaObject::invokeMethod(bar, "sliderReleased");
    EXPECT_TRUE(window->FollowLatest(0));
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_FALSE(window->FollowLatest(0));
    // While following, the refresh keeps the newest record in view.
    window->SetFollowLatest(0, true);
    Fill(0, 500);
    Refresh(); // the next tick scrolls to what the last one added
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(RecordTables, HintsShowTheDetailOfDataCellsOnly)
{
    Open();
    Fill(0, 5);
    QString longText;
    for (int i = 0; i < 25; ++i)
        longText += QStringLiteral("line %1\n").arg(i);
    longText.chop(1);
    Append(0, TextRecord(9000, longText));
    Refresh();
    QString twenty;
    for (int i = 0; i < 20; ++i)
        twenty += QStringLiteral("line %1\n").arg(i);
    twenty += QStringLiteral("...");

    const struct { int row; int column; bool dialog; const char *hint; } cases[] = {
        {3, 1, false, "d3"},
        {0, 1, false, ""},   // never the first row
        {3, 2, false, ""},   // a "Text" column
        {3, 0, false, ""},   // the time column
        {3, 1, true, ""},    // while the protocol settings dialog runs
        {5, 1, false, nullptr},
    };
    QAbstractItemModel *shown = window->Ui()->tableView->model();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row * 10 + c.column);
        window->SetSettingsDialogOpen(false);
        window->on_tableView_entered(shown->index(c.row, c.column));
        window->SetSettingsDialogOpen(c.dialog);
        window->on_TableViewHintTimer();
        EXPECT_EQ(window->LastHintText().toStdString(), (c.hint ? QString::fromLatin1(c.hint) : twenty).toStdString());
    }
}

TEST_F(RecordTables, EnteringANewRowStartsTheHintTimer)
{
    Open();
    Fill(0, 5);
    QAbstractItemModel *shown = window->Ui()->tableView->model();
    window->on_tableView_entered(shown->index(2, 1));
    EXPECT_TRUE(window->HintTimer(0)->isActive());
    EXPECT_EQ(window->HintTimer(0)->interval(), 500);
    window->HintTimer(0)->stop();
    window->on_tableView_entered(shown->index(2, 2)); // same row: no new delay
    EXPECT_FALSE(window->HintTimer(0)->isActive());
}

TEST_F(RecordTables, CopyPutsEveryCellFollowedByACommaOnTheClipboard)
{
    Open();
    Append(0, TextRecord(1000, QStringLiteral("a0"), QStringLiteral("x")));
    Append(0, TextRecord(2000, QStringLiteral("b"), QStringLiteral("c")));
    Refresh();
    QTableView *table = window->Ui()->tableView;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(window.get(), Qt::Key_C); // no current row: nothing
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    table->setCurrentIndex(table->model()->index(1, 1));
    QTest::keyClick(window.get(), Qt::Key_C);
    const QString time = table->model()->index(1, 0).data().toString();
    EXPECT_EQ(QApplication::clipboard()->text(), time + QStringLiteral(", b, c, "));
}

TEST_F(RecordTables, DoubleClickInTwoTablesSelectsTheLastEarlierRecordOfTheOther)
{
    Open(kTwoTableId);
    ASSERT_EQ(window->TableCount(), 2);
    for (uint64_t t : {1000, 2000, 3000, 4000})
        Append(0, TextRecord(t, QStringLiteral("a%1").arg(t)));
    for (uint64_t t : {1500, 2500, 3000})
        Append(1, TextRecord(t, QStringLiteral("b%1").arg(t)));
    Refresh();
    window->Ui()->detialEdit->setText(QStringLiteral("untouched"));
    QTableView *first = window->Ui()->tableView;
    QTableView *second = window->Ui()->tableView_2;
    const struct { int row; int expected; } cases[] = {{1, 1}, {0, 0}, {2, 2}};
    for (const auto &c : cases) {
        window->TableView2DBClicked(second->model()->index(c.row, 1));
        EXPECT_EQ(first->currentIndex().row(), c.expected) << c.row;
        EXPECT_EQ(window->CurrentTable(), 0);
    }
    // The first table's own selection handling (detail pane) did not run for the move.
    EXPECT_EQ(window->Ui()->detialEdit->toPlainText(), QStringLiteral("untouched"));
    window->TableViewDBClicked(first->model()->index(3, 1));
    EXPECT_EQ(second->currentIndex().row(), 2);
}

TEST_F(RecordTables, TheSecondPortDecidesWhetherTheTwoPortProtocolHasRecords)
{
    // No built-in two-table module saves PCAP, so the window's record rule is asked directly
    // under the two-port protocol's id.
    Open(kTwoTableId);
    ASSERT_EQ(window->TableCount(), 2);
    window->SetProtocolId(0x210041a);
    EXPECT_FALSE(window->HasRecords());
    Fill(0, 3);
    EXPECT_FALSE(window->HasRecords()) << "records of the first port only";
    Fill(1, 2);
    EXPECT_TRUE(window->HasRecords());
    window->on_tableView_2_clicked(window->Ui()->tableView_2->model()->index(0, 1));
    ASSERT_EQ(window->CurrentTable(), 1);
    window->on_tableView_clicked(window->Ui()->tableView->model()->index(0, 1));
    EXPECT_EQ(window->CurrentTable(), 0);
    EXPECT_TRUE(window->HasRecords()) << "whichever table is current";
    // Any other protocol asks the current table.
    window->SetProtocolId(int(kTwoTableId));
    EXPECT_TRUE(window->HasRecords());
}

TEST_F(RecordTables, SaveAsPcapFollowsTheModuleAndTheRecords)
{
    Open(2530); // MII saves PCAP
    QToolButton *pcap = window->ToolBar()->Ui()->bnPaSavePCAP;
    EXPECT_FALSE(pcap->isEnabled());
    Fill(0, 2);
    EXPECT_TRUE(pcap->isEnabled());
    window.reset();
    Open(2240); // I2C does not
    Fill(0, 2);
    EXPECT_FALSE(window->ToolBar()->Ui()->bnPaSavePCAP->isEnabled());
}

TEST_F(RecordTables, BothModelsStayConsistentWhileACaptureAppends)
{
    Open(kTwoTableId);
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (int t = 0; t < 2; ++t) {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            window->DataModel(t), QAbstractItemModelTester::FailureReportingMode::Fatal));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            window->FilterModel(t), QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    window->SetFollowLatest(0, true);
    constexpr int kRecords = 3000;
    std::atomic<bool> done{false};
    std::thread decoder([&] {
        for (int i = 0; i < kRecords; ++i) {
            Append(0, TextRecord(uint64_t(i) * 10, QStringLiteral("a")));
            Append(1, TextRecord(uint64_t(i) * 10 + 5, QStringLiteral("b")));
        }
        done = true;
    });
    while (!done.load())
        Refresh();
    decoder.join();
    Refresh();
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(window->DataModel(t)->rowCount(), kRecords);
        EXPECT_EQ(window->Ui()->tableView->model()->rowCount(), kRecords);
    }
}

} // namespace
} // namespace pawindow_test
