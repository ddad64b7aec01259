// The side lists, bookmarks, go-to and search of a real protocol-analyser window, driven through
// its side-list panels, its table actions and its toolbar.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/lists/cRecTableView.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/protocol/records/PATimeText.h"
#include "apps/mixscope/protocol/search/PASearch.h"
#include "testing/EventLoopWait.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QThread>

#include <algorithm>
#include <functional>
#include <vector>

namespace sidelists_window_test {

using namespace pawindow_test;

class SideListsWindow : public PaWindowFixture
{
protected:
    cRecordList *Panel(int kind, int table = 0)
    {
        for (cRecordList *p : window->SideLists()->Panels(kind))
            if (p->TableIndex() == table)
                return p;
        return nullptr;
    }
    // Types text into the toolbar's search box and waits until table 0's search has settled.
    void Search(const QString &text)
    {
        QLineEdit *edit = window->ToolBar()->Ui()->bnPaSearchEdit;
        // The box's clear button fades in through a Qt animation that deletes itself only from an
        // event loop, which a test never returns to; searching does not need it.
        edit->setClearButtonEnabled(false);
        edit->setText(text);
        PASearch *search = window->SideLists()->Table(0).search;
        ASSERT_TRUE(search->WaitForIdle(30000));
        window->OnUpdateResultWinData();
    }
    QString Cell(cRecordList *panel, int row, int column)
    {
        QAbstractItemModel *m = panel->TableView()->model();
        return m->data(m->index(row, column), Qt::DisplayRole).toString();
    }
};

TEST_F(SideListsWindow, AddAllStopsAtTheLimitAndTheAddActionsTurnOff)
{
    Open();
    // Ten hits at records 250 to 259; 0 to 254 are bookmarked already.
    for (int i = 0; i < 300; ++i)
        Append(0, TextRecord(uint64_t(i + 1) * 1000, i >= 250 && i < 260 ? QStringLiteral("hit") : QStringLiteral("x%1").arg(i)));
    Refresh();
    for (int r = 0; r < 255; ++r)
        window->onBMKOper(0, 5, r, 0);
    ASSERT_EQ(window->SideLists()->AllBookmarks(0).size(), 255u);
    EXPECT_TRUE(window->TableAction(0, 1)->isEnabled());

    Search(QStringLiteral("hit"));
    cRecordList *hits = Panel(0);
    ASSERT_EQ(hits->Count(), 10);
    hits->onClickBtnAddAllBMK();

    const PABookmarkList &all = window->SideLists()->AllBookmarks(0);
    ASSERT_EQ(all.size(), 256u);
    EXPECT_EQ(all.back().iRecord, 255);
    EXPECT_FALSE(window->TableAction(0, 1)->isEnabled());
    EXPECT_TRUE(window->TableAction(0, 2)->isEnabled());
    EXPECT_EQ(Panel(3)->Count(), 256);

    // A record that has a bookmark gets no second one; a delete of an unmarked record changes nothing.
    window->onBMKOper(1, 5, 299, 0);
    window->onBMKOper(0, 5, 10, 0);
    EXPECT_EQ(window->SideLists()->AllBookmarks(0).size(), 256u);
}

TEST_F(SideListsWindow, TheTableActionsMarkTheCurrentRecordAndTheListGoesBackToIt)
{
    Open();
    Fill(0, 40);
    QTableView *table = window->Table(0);
    const QList<QAction *> actions = table->actions();
    ASSERT_EQ(actions.size(), 5); // Copy, a separator, the three bookmark actions
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Add Bookmark"));
    EXPECT_EQ(actions[4]->text(), QStringLiteral("Delele All Bookmarks"));

    for (int row : {30, 7}) {
        table->setCurrentIndex(table->model()->index(row, 0));
        actions[2]->trigger();
    }
    cRecordList *marks = Panel(3);
    ASSERT_EQ(marks->Count(), 2);
    // Column 0 is the table row of the entry, the next the module's first visible column: time.
    EXPECT_EQ(Cell(marks, 0, 0), QStringLiteral("8"));
    EXPECT_EQ(Cell(marks, 1, 0), QStringLiteral("31"));
    EXPECT_TRUE(Cell(marks, 0, 1).endsWith(QStringLiteral(" 0"))) << Cell(marks, 0, 1).toStdString();
    EXPECT_TRUE(Cell(marks, 1, 1).endsWith(QStringLiteral(" 023.000ns"))) << Cell(marks, 1, 1).toStdString();

    // Double-clicking the second entry selects record 30 in the table.
    table->setCurrentIndex(table->model()->index(0, 0));
    marks->TableViewDoubleClicked(marks->TableView()->model()->index(1, 1));
    EXPECT_EQ(table->currentIndex().row(), 30);

    table->setCurrentIndex(table->model()->index(7, 0));
    actions[3]->trigger();
    EXPECT_EQ(window->SideLists()->AllBookmarks(0).size(), 1u);
    actions[4]->trigger();
    EXPECT_TRUE(window->SideLists()->AllBookmarks(0).empty());
    EXPECT_FALSE(actions[3]->isEnabled());
    EXPECT_FALSE(actions[4]->isEnabled());
}

TEST_F(SideListsWindow, AnEntryAfterALaterOneShowsNoDelta)
{
    Open();
    Append(0, TextRecord(5000, QStringLiteral("a")));
    Append(0, TextRecord(2000, QStringLiteral("b")));
    Refresh();
    window->onBMKOper(0, 5, 0, 0);
    window->onBMKOper(0, 5, 1, 0);
    cRecordList *marks = Panel(3);
    ASSERT_EQ(marks->Count(), 2);
    EXPECT_EQ(Cell(marks, 0, 1), PAFormatRelativeTime(5000) + QStringLiteral(" 0"));
    EXPECT_EQ(Cell(marks, 1, 1), PAFormatRelativeTime(2000));
}

TEST_F(SideListsWindow, WithAFilterOnDeletesReachBothBookmarkLists)
{
    Open();
    // Records of type 1 at the odd indexes, type 2 at the even ones; the filter shows type 1
    // (and record 0, which every filter shows).
    for (int i = 0; i < 8; ++i) {
        PAReportRecord r = TextRecord(uint64_t(i + 1) * 1000, QString());
        r.m_cells[0] = uint32_t(i % 2 ? 1 : 2);
        Append(0, r);
    }
    Refresh();
    window->BuildSettingsSet({{2240, QStringLiteral("I2C")}});
    for (int r = 0; r < 6; ++r)
        window->onBMKOper(0, 5, r, 0);

    uint8_t block[16] = {16};
    block[4] = 1;
    block[8] = 1;
    ASSERT_TRUE(window->Session()->SetFilterBlock(block, 0));
    QTest::mouseClick(window->Ui()->m_FilterApply, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return window->SearchResets() > 0 && window->FilterModel(0)->ExaminedCount() == 8; }));
    ASSERT_TRUE(WaitUntil([&] {
        Refresh();
        return window->Table(0)->model()->rowCount() == 5;
    }));
    window->on_SearchReset();
    EXPECT_TRUE(window->IsFilterActive());
    const PASideLists *lists = window->SideLists();
    std::vector<int> shown;
    for (const PABookmark &b : lists->CurrentBookmarks(0))
        shown.push_back(b.iRecord);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 3, 5}));

    QTableView *table = window->Table(0);
    table->setCurrentIndex(table->model()->index(int(window->FilterModel(0)->MapFromSource(3)), 0));
    window->doLineDelBMK();
    EXPECT_EQ(PAFindBookmark(lists->AllBookmarks(0), 3), -1);
    EXPECT_EQ(PAFindBookmark(lists->FilteredBookmarks(0), 3), -1);

    window->doLineDelAllBMK();
    EXPECT_TRUE(lists->FilteredBookmarks(0).empty());
    std::vector<int> left;
    for (const PABookmark &b : lists->AllBookmarks(0))
        left.push_back(b.iRecord);
    EXPECT_EQ(left, (std::vector<int>{2, 4}));
}

TEST_F(SideListsWindow, TheLineBoxGoesNoFurtherThanTheLastRecord)
{
    Open();
    Fill(0, 5);
    window->ToolBar()->SetTotalLines(5);
    emit window->ToolBar()->sig_bnPALineTextEdited(QStringLiteral("12"));
    EXPECT_EQ(window->Table(0)->currentIndex().row(), 4);
    emit window->ToolBar()->sig_bnPALineTextEdited(QStringLiteral("2"));
    EXPECT_EQ(window->Table(0)->currentIndex().row(), 1);
}

TEST_F(SideListsWindow, TheSameSearchDoesNotStartAgainAndClearingAndRetypingDoes)
{
    Open();
    for (int i = 0; i < 20; ++i)
        Append(0, TextRecord(uint64_t(i + 1) * 1000, i % 5 == 3 ? QStringLiteral("hit") : QStringLiteral("x")));
    Refresh();
    Search(QStringLiteral("hit"));
    cRecordList *hits = Panel(0);
    ASSERT_EQ(hits->Count(), 4);
    // The first hit became the current row.
    ASSERT_TRUE(WaitUntil([&] { return window->Table(0)->currentIndex().row() == 3; }));

    // The same text and field again: the list keeps its count (a new search empties it).
    window->on_SearchChange(QStringLiteral("hit"), nullptr, 0);
    EXPECT_EQ(hits->Count(), 4);

    // Cleared and retyped: a new search, the list empty until it is refreshed.
    window->ToolBar()->Ui()->bnPaSearchEdit->setClearButtonEnabled(false);
    window->ToolBar()->Ui()->bnPaSearchEdit->clear();
    window->ToolBar()->Ui()->bnPaSearchEdit->setText(QStringLiteral("hit"));
    EXPECT_EQ(hits->Count(), 0);
    Search(QStringLiteral("hit"));
    EXPECT_EQ(hits->Count(), 4);

    // Find next goes from the current row to the next hit, and wraps at the end.
    window->onGotoRec(8);
    emit window->ToolBar()->sig_bnSearchNext(true);
    ASSERT_TRUE(WaitUntil([&] { return window->Table(0)->currentIndex().row() == 13; }));
    window->onGotoRec(19);
    emit window->ToolBar()->sig_bnSearchNext(true);
    ASSERT_TRUE(WaitUntil([&] { return window->Table(0)->currentIndex().row() == 3; }));
}

TEST_F(SideListsWindow, TheSearchFieldsAreTheShownColumns)
{
    Open();
    Fill(0, 3);
    QComboBox *fields = window->ToolBar()->Ui()->bnPaSearchSelect;
    ASSERT_EQ(fields->count(), 3);
    EXPECT_EQ(fields->itemText(0), QStringLiteral("Search All Field  "));
    EXPECT_EQ(fields->itemText(1), QStringLiteral("Data"));
    EXPECT_EQ(fields->itemText(2), QStringLiteral("Text"));
    EXPECT_TRUE(window->ToolBar()->Ui()->bnPaSearchEdit->isEnabled());
}

TEST_F(SideListsWindow, AGotoOfAVisibleRowDoesNotScroll)
{
    Open();
    Fill(0, 300);
    QTableView *table = window->Table(0);
    QScrollBar *bar = table->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    window->onGotoRec(3);
    EXPECT_EQ(table->currentIndex().row(), 3);
    EXPECT_EQ(bar->value(), 0);

    // A row below the view becomes the bottom row; one above it the top row.
    window->onGotoRec(200);
    EXPECT_EQ(bar->value(), 200 - bar->pageStep() + 1);
    const int value = bar->value();
    window->onGotoRec(value + 1);
    EXPECT_EQ(bar->value(), value);
    window->onGotoRec(10);
    EXPECT_EQ(bar->value(), 10);
    // A search's first hit (negative) is made the top row.
    window->onGotoRec(-150);
    EXPECT_EQ(bar->value(), 150);
}

TEST_F(SideListsWindow, TwoTablesHaveTheirOwnSearchAndBookmarkLists)
{
    Open(68158840);
    ASSERT_EQ(window->TableCount(), 2);
    EXPECT_EQ(window->SideListPanels().size(), 6u);
    ASSERT_NE(Panel(0, 1), nullptr);
    ASSERT_NE(Panel(3, 1), nullptr);
    EXPECT_EQ(Panel(3, 0)->windowTitle(), QStringLiteral("Bookmark List 1"));
    EXPECT_EQ(Panel(3, 1)->windowTitle(), QStringLiteral("Bookmark List 2"));
    EXPECT_EQ(Panel(1, 0)->windowTitle(), QStringLiteral("Trigger List"));

    Fill(0, 4);
    Fill(1, 6);
    window->onBMKOper(0, 5, 5, 1);
    EXPECT_EQ(Panel(3, 1)->Count(), 1);
    EXPECT_EQ(Panel(3, 0)->Count(), 0);
    // Going to the second table's entry makes that table current.
    Panel(3, 1)->TableViewDoubleClicked(Panel(3, 1)->TableView()->model()->index(0, 1));
    EXPECT_EQ(window->CurrentTable(), 1);
    EXPECT_EQ(window->Table(1)->currentIndex().row(), 5);
}

// A search steps through the store without the table lock while records come in; emptying the
// tables for a new capture frees the records, so it waits for the step under way to stop (an
// overlap shows under AddressSanitizer), and the search still finds once records come again.
TEST_F(SideListsWindow, EmptyingTheTablesDuringASearchStopsItsStepAndLaterSearchesFind)
{
    Open();
    // One hit first: once it is counted, the step after it scans the long rest for another.
    Append(0, TextRecord(1000, QStringLiteral("needle")));
    const QString hay(300, QLatin1Char('x'));
    for (int i = 1; i < 40000; ++i)
        Append(0, TextRecord(uint64_t(i + 1) * 1000, hay));
    Refresh();
    // The tables' reset puts the search text back into the box; its clear button would fade in
    // through an animation that only an event loop deletes (see Search).
    window->ToolBar()->Ui()->bnPaSearchEdit->setClearButtonEnabled(false);
    PASearch *search = window->SideLists()->Table(0).search;
    window->on_SearchChange(QStringLiteral("needle"), nullptr, 0);
    ASSERT_TRUE(WaitUntil([&] { return search->FoundCount() >= 1; }))
        << "waited for the first hit; saw " << search->FoundCount();
    window->SetModel();
    EXPECT_EQ(window->DataModel(0)->Store()->GetCount(), 0u);

    for (int i = 0; i < 20; ++i)
        Append(0, TextRecord(uint64_t(i + 1) * 1000, i % 5 == 3 ? QStringLiteral("hit") : QStringLiteral("x")));
    Refresh();
    Search(QStringLiteral("hit"));
    EXPECT_EQ(Panel(0)->Count(), 4);
}

// A load or a protocol change lays the side lists out afresh: a panel the user floated is docked
// again behind the waveform dock with the others, each list emptied and titled for the tables; a
// second table's lists come and go with it.
TEST_F(SideListsWindow, ARebuildLaysTheListsOutAfreshForTheTables)
{
    Open();
    // Docked at the bottom and tabbed with the first list (as every list is made).
    const auto docked = [&](cRecordList *panel) {
        cRecordList *first = window->SideListPanels().front();
        return !panel->isFloating() && window->dockWidgetArea(panel) == Qt::BottomDockWidgetArea &&
               (panel == first || window->tabifiedDockWidgets(panel).contains(first));
    };
    // Shown, so that they take part in the dock groups.
    for (cRecordList *panel : window->SideListPanels())
        panel->SetShown(true);
    Fill(0, 6);
    window->onBMKOper(0, 5, 2, 0);
    ASSERT_EQ(Panel(3)->Count(), 1);
    Panel(3)->setFloating(true);
    ASSERT_FALSE(docked(Panel(3)));

    window->RebuildSideLists();
    ASSERT_EQ(window->SideListPanels().size(), 4u);
    for (cRecordList *panel : window->SideListPanels())
        EXPECT_TRUE(docked(panel)) << panel->windowTitle().toStdString() << " floating " << panel->isFloating()
                                   << " area " << window->dockWidgetArea(panel) << " tabbed with "
                                   << window->tabifiedDockWidgets(panel).size();
    EXPECT_EQ(Panel(3)->Count(), 0);
    EXPECT_EQ(Panel(3)->windowTitle(), QStringLiteral("Bookmark List"));

    window->SetTableCount(2);
    ASSERT_EQ(window->SideListPanels().size(), 6u);
    ASSERT_NE(Panel(0, 1), nullptr);
    ASSERT_NE(Panel(3, 1), nullptr);
    EXPECT_EQ(Panel(3, 0)->windowTitle(), QStringLiteral("Bookmark List 1"));
    EXPECT_EQ(Panel(3, 1)->windowTitle(), QStringLiteral("Bookmark List 2"));
    EXPECT_EQ(window->SideLists()->Panels(3).size(), 2u);
    for (cRecordList *panel : window->SideListPanels())
        EXPECT_TRUE(docked(panel)) << panel->windowTitle().toStdString() << " floating " << panel->isFloating()
                                   << " area " << window->dockWidgetArea(panel) << " tabbed with "
                                   << window->tabifiedDockWidgets(panel).size();

    window->SetTableCount(1);
    EXPECT_EQ(window->SideListPanels().size(), 4u);
    EXPECT_EQ(Panel(0, 1), nullptr);
    EXPECT_EQ(window->SideLists()->Panels(0).size(), 1u);
    EXPECT_EQ(Panel(3)->windowTitle(), QStringLiteral("Bookmark List"));
}

} // namespace sidelists_window_test
