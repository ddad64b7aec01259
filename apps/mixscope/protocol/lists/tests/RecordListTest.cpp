// The side record lists docked in a test window that answers their signals: buttons and
// navigation, count changes under the model tester, the window's bookmark and save commands, and
// the stored state read back by an independent Python reader.
#include "apps/mixscope/protocol/export/cPASaveCSV.h"
#include "apps/mixscope/protocol/lists/cRecTableView.h"
#include "apps/mixscope/protocol/lists/cRecordListToolbar.h"
#include "apps/mixscope/protocol/lists/tests/ListTestWindow.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "common/stream/jXDataStream.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets a new fixture, so commands, saves and dialogs recorded by one test do not reach
// another. Members are destroyed in reverse order, so the window and its panels go before the
// dialog script.
class RecordListTest : public ::testing::Test
{
protected:
    // Looks the button up by its object name in the form; an unknown name gives null, and the
    // caller would then dereference it.
    QToolButton *Button(cRecordList *panel, const char *name)
    {
        return panel->Toolbar()->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    // Takes the current index away without changing the rows, which brings CurrentRow to -1 while
    // the list still has entries.
    void ClearCurrent(cRecordList *panel) { panel->TableView()->selectionModel()->clearCurrentIndex(); }

    ScriptedModalDialogs dialogs;
    ListTestWindow window;
};

// The same nine buttons that cRecordListToolbar::SetButtonsEnabled switches; a button added there
// belongs here too.
const char *const kButtons[] = {"m_btnTop", "m_btnPrevious", "m_btnNext", "m_btnBottom", "m_btnAddBMK",
                                "m_btnDelBMK", "m_btnAddAllBMK", "m_btnDelAllBMK", "m_btnSaveRptList"};

// The panel never gets an UpdateCount call, so this checks the state it is built in.
TEST_F(RecordListTest, NoEntriesDisablesEveryButtonAndSaveDoesNothing)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Search List"), 0, cRecordList::SearchList);
    EXPECT_EQ(panel->objectName(), QStringLiteral("SearchLstWidget"));
    EXPECT_EQ(panel->allowedAreas(), Qt::BottomDockWidgetArea);
    for (const char *name : kButtons)
        EXPECT_FALSE(Button(panel, name)->isEnabled()) << name;
    // The slot is called directly, because a click on the disabled button would not reach it and
    // would prove nothing about the slot's own check.
    panel->onClickBtnSaveRptList();
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    EXPECT_TRUE(window.saves.empty());
}

// Next and Previous are each tried from a list that has entries but no current row. Both must land
// on row 0, and before that neither a bookmark command nor a save dialog may appear.
TEST_F(RecordListTest, WithoutCurrentRowBookmarkAndSaveDoNothingAndStepsStartAtRowZero)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Search List"), 0, cRecordList::SearchList);
    panel->UpdateCount(5);
    for (auto step : {&cRecordList::onClickBtnNext, &cRecordList::onClickBtnPrevious}) {
        // Needed in each round: UpdateCount selected row 0 before the first, and the first step
        // leaves row 0 current before the second.
        ClearCurrent(panel);
        ASSERT_EQ(panel->CurrentRow(), -1);
        QTest::mouseClick(Button(panel, "m_btnAddBMK"), Qt::LeftButton);
        QTest::mouseClick(Button(panel, "m_btnDelBMK"), Qt::LeftButton);
        panel->onClickBtnSaveRptList();
        EXPECT_TRUE(window.commands.empty());
        EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
        (panel->*step)();
        EXPECT_EQ(panel->CurrentRow(), 0);
    }
}

// Walks a list of three entries from end to end. Rows count from 0 and the number field from 1, so
// row 2 is shown as "3"; at either end the two buttons that lead further that way are disabled.
TEST_F(RecordListTest, NavigationButtonsFollowTheCurrentRow)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Trigger List"), 0, cRecordList::TriggerList);
    panel->UpdateCount(3);
    EXPECT_EQ(panel->CurrentRow(), 0); // the first nonzero count selects row 0
    auto *current = panel->Toolbar()->findChild<QLineEdit *>(QStringLiteral("m_currRec"));
    EXPECT_EQ(current->text(), QStringLiteral("1"));
    EXPECT_FALSE(Button(panel, "m_btnTop")->isEnabled());
    EXPECT_FALSE(Button(panel, "m_btnPrevious")->isEnabled());
    EXPECT_TRUE(Button(panel, "m_btnNext")->isEnabled());
    QTest::mouseClick(Button(panel, "m_btnBottom"), Qt::LeftButton);
    EXPECT_EQ(panel->CurrentRow(), 2);
    EXPECT_EQ(current->text(), QStringLiteral("3"));
    EXPECT_FALSE(Button(panel, "m_btnNext")->isEnabled());
    EXPECT_FALSE(Button(panel, "m_btnBottom")->isEnabled());
    EXPECT_TRUE(Button(panel, "m_btnTop")->isEnabled());
    QTest::mouseClick(Button(panel, "m_btnPrevious"), Qt::LeftButton);
    EXPECT_EQ(panel->CurrentRow(), 1);
    current->setFocus();
    // The field shows "2" at this point. With the text selected the key replaces it; otherwise the
    // digit would join it and give a number beyond the three entries.
    current->selectAll();
    QTest::keyClicks(current, QStringLiteral("3"));
    // Typed text takes the whole path: the toolbar accepts "3", emits sigTextEdited, and the panel
    // moves to row 2.
    EXPECT_EQ(panel->CurrentRow(), 2);
    QTest::mouseClick(Button(panel, "m_btnTop"), Qt::LeftButton);
    EXPECT_EQ(panel->CurrentRow(), 0);
}

// Checks which model change each new count causes: none for an equal count, an insertion for a
// larger one and a reset for a smaller one. Insertions and equal counts must keep the current row,
// which is why it is first moved away from row 0.
TEST_F(RecordListTest, CountChangesKeepResetOrInsertRows)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Search List"), 0, cRecordList::SearchList);
    QAbstractItemModel *model = panel->TableView()->model();
    // Watches the model's signals and indexes during all the changes below. In Warning mode a
    // broken rule is logged and does not fail the test by itself.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);
    panel->UpdateCount(10);
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    panel->onClickBtnNext();
    panel->onClickBtnNext();
    ASSERT_EQ(panel->CurrentRow(), 2);

    panel->UpdateCount(10);
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(panel->CurrentRow(), 2);

    panel->UpdateCount(25);
    ASSERT_EQ(inserts.count(), 2);
    // Arguments 1 and 2 of rowsInserted are the first and last new row, both included: growing
    // from 10 to 25 adds rows 10 to 24.
    EXPECT_EQ(inserts.last().at(1).toInt(), 10);
    EXPECT_EQ(inserts.last().at(2).toInt(), 24);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(panel->CurrentRow(), 2);
    EXPECT_EQ(model->rowCount(), 25);

    panel->UpdateCount(4);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(panel->CurrentRow(), 0); // the reset forgot the row; a nonzero count selects row 0

    // A negative count is taken as 0; coming from 4 rows that is a shrink, hence the second reset.
    panel->UpdateCount(-1);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(panel->Count(), 0);
}

// The panel holds no cell contents: texts and marks are fetched from the window's slots when the
// model is asked, so setting marked after UpdateCount still takes effect.
TEST_F(RecordListTest, CellsAndMarksComeFromTheWindow)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Search List"), 1, cRecordList::SearchList);
    panel->SetColumnCount(3);
    panel->SetColumn(1, 7, QStringLiteral("Data"), 80);
    panel->UpdateCount(4);
    window.marked = {2};
    QAbstractItemModel *model = panel->TableView()->model();
    EXPECT_EQ(model->columnCount(), 3);
    // The window answers with type, table index, row and column: a search list is type 0, the
    // panel was added with index 1, and the cell is row 3, column 1.
    EXPECT_EQ(model->data(model->index(3, 1)).toString(), QStringLiteral("0:1 r3 c1"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Line No."));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Data"));
    // The 7 given to SetColumn is the column's id, which is separate from its position 1.
    EXPECT_EQ(panel->ColumnId(1), 7);
    // QPixmap has no comparison of contents, so the marks are compared as images. Row 2 is in
    // marked and row 1 is not.
    const QImage marked = model->data(model->index(2, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    const QImage plain = model->data(model->index(1, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_EQ(marked.size(), QSize(16, 16));
    EXPECT_NE(marked, plain);
    EXPECT_TRUE(model->data(model->index(2, 1), Qt::DecorationRole).value<QPixmap>().isNull());
    // Column 0 has a colour of its own; the other columns alternate between odd and even rows.
    EXPECT_EQ(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(171, 204, 196));
    EXPECT_EQ(model->data(model->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(220, 242, 242));
    EXPECT_EQ(model->data(model->index(2, 1), Qt::BackgroundRole).value<QColor>(), QColor(208, 238, 238));
}

// Needs a window that is really laid out, because the click position comes from visualRect.
TEST_F(RecordListTest, DoubleClickInTriggerListAsksForTheRecord)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Trigger List"), 1, cRecordList::TriggerList);
    window.resize(700, 500);
    window.show();
    panel->SetShown(true);
    panel->UpdateCount(3);
    QCoreApplication::processEvents();
    QTableView *view = panel->TableView();
    // With a viewport too low for row 1 the clicks would miss the cell, so the test stops here
    // instead of failing later for a misleading reason.
    ASSERT_GT(view->viewport()->height(), 40);
    const QRect cell = view->visualRect(view->model()->index(1, 0));
    // A single click comes first, as with a real mouse. Exactly one request is expected after
    // both, so the single click must not ask for the record.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(window.gotos.size(), 1u);
    EXPECT_EQ(window.gotos[0].iType, 1);
    EXPECT_EQ(window.gotos[0].iLine, 1);
    EXPECT_EQ(window.gotos[0].iID, 1);
}

// Uses one panel with table index 1 and then one with index 0 in the same window. Commands from
// both collect in one vector, so the second panel's begin at position 2.
TEST_F(RecordListTest, BookmarkListHasNoAddButtonsAndCommandsCarryTheTableIndex)
{
    cRecordList *second = window.AddPanel(QStringLiteral("Bookmark List"), 1, cRecordList::BookmarkList);
    EXPECT_EQ(second->objectName(), QStringLiteral("BookmarkLstWidget"));
    EXPECT_TRUE(Button(second, "m_btnAddBMK")->isHidden());
    EXPECT_TRUE(Button(second, "m_btnAddAllBMK")->isHidden());
    EXPECT_FALSE(Button(second, "m_btnDelBMK")->isHidden());
    second->UpdateCount(6);
    // Called directly because the button is hidden; the size of 2 checked below shows that the
    // call left no command.
    second->onClickBtnAddBMK(); // not a command of this kind
    QTest::mouseClick(Button(second, "m_btnDelAllBMK"), Qt::LeftButton);
    // Moves from row 0 to row 1, so that the delete command's iLine of 1 cannot be mistaken for a
    // default of 0.
    second->onClickBtnNext();
    QTest::mouseClick(Button(second, "m_btnDelBMK"), Qt::LeftButton);
    ASSERT_EQ(window.commands.size(), 2u);
    EXPECT_EQ(window.commands[0].iOper, cRecordList::DelAllBookmarks);
    EXPECT_EQ(window.commands[0].iType, 3);
    EXPECT_EQ(window.commands[0].iID, 1);
    EXPECT_EQ(window.commands[1].iOper, cRecordList::DelBookmark);
    EXPECT_EQ(window.commands[1].iLine, 1);

    cRecordList *search = window.AddPanel(QStringLiteral("Search List"), 0, cRecordList::SearchList);
    search->UpdateCount(9);
    QTest::mouseClick(Button(search, "m_btnAddBMK"), Qt::LeftButton);
    QTest::mouseClick(Button(search, "m_btnAddAllBMK"), Qt::LeftButton);
    ASSERT_EQ(window.commands.size(), 4u);
    EXPECT_EQ(window.commands[2].iOper, cRecordList::AddBookmark);
    EXPECT_EQ(window.commands[2].iLine, 0);
    EXPECT_EQ(window.commands[3].iOper, cRecordList::AddAllBookmarks);
    // For "bookmark all" iLine carries the number of entries, 9, and not a row.
    EXPECT_EQ(window.commands[3].iLine, 9);
    search->EnableAddBookmark(false);
    EXPECT_FALSE(Button(search, "m_btnAddBMK")->isEnabled());
    search->EnableAddBookmark(true);
    EXPECT_TRUE(Button(search, "m_btnAddBMK")->isEnabled());
}

// Follows one save from the button through the dialog to the window, then checks two ways of
// ending the dialog that must not save.
TEST_F(RecordListTest, SaveOpensTheExportDialogAndHandsOnItsSettings)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Statistics List"), 0, cRecordList::StatisticsList);
    panel->SetColumnCount(4);
    panel->UpdateCount(12);
    cPASaveCSVDat offered;
    // The action must be in place before the click: the dialog is modal, so the click does not
    // return until the action has closed it.
    dialogs.actOnNextDialog([&offered](QDialog &dialog) {
        auto &save = static_cast<cPASaveCSV &>(dialog);
        // Copied before the edits below, so offered holds what the panel filled in: 12 lines and 4
        // columns.
        offered = save.SaveDat;
        save.SaveDat.strFileName = QStringLiteral("/tmp/list.csv");
        save.SaveDat.iFileType = 1;
        dialog.done(QDialog::Accepted);
    });
    QTest::mouseClick(Button(panel, "m_btnSaveRptList"), Qt::LeftButton);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, QStringLiteral("cPASaveCSV"));
    EXPECT_TRUE(dialogs.shownDialogs()[0].hadParent);
    EXPECT_EQ(offered.iTotalLines, 12);
    EXPECT_EQ(offered.iTotalColumns, 4);
    ASSERT_EQ(window.saves.size(), 1u);
    // The list type is handed on with the settings; 2 is the statistics list.
    EXPECT_EQ(window.saves[0].first, 2);
    EXPECT_EQ(window.saves[0].second.strFileName, QStringLiteral("/tmp/list.csv"));

    // A cancelled dialog, or one that hands back no file name, saves nothing.
    dialogs.rejectNextDialog();
    panel->onClickBtnSaveRptList();
    dialogs.actOnNextDialog([](QDialog &dialog) {
        static_cast<cPASaveCSV &>(dialog).SaveDat.strFileName.clear();
        dialog.done(QDialog::Accepted);
    });
    panel->onClickBtnSaveRptList();
    // The count is still the one from the first save, so neither the rejected dialog nor the empty
    // name added another.
    EXPECT_EQ(window.saves.size(), 1u);
}

// Writes the state twice, shown and then hidden, and checks the bytes without using jXDataStream
// to read them. The second half reads the same bytes back and checks that loading fills the saved
// row and visibility without moving or showing the panel.
TEST_F(RecordListTest, StoredStateIsReadByAnIndependentReaderAndLoadsOnlyTheSavedPair)
{
    cRecordList *panel = window.AddPanel(QStringLiteral("Search List"), 0, cRecordList::SearchList);
    window.show();
    panel->SetShown(true);
    panel->UpdateCount(8);
    panel->onClickBtnBottom();
    QByteArray bytes;
    {
        // The inner block ends the writer's life before the bytes are used.
        jXDataStream out(&bytes, QIODevice::WriteOnly);
        panel->StoreState(out, true);
        panel->SetShown(false);
        panel->StoreState(out, true);
        ASSERT_TRUE(out.finish());
    }
    // Each record is 9 bytes, big-endian: a 4-byte word, a 4-byte row and a 1-byte shown flag. The
    // second starts at offset 9, which makes 18 bytes in all. Row 7 is the last of 8 rows, reached
    // by onClickBtnBottom.
    const jxtest::PythonRun run = jxtest::RunPython(
        {QStringLiteral("-c"),
         QStringLiteral("import struct,sys\n"
                        "d=bytes.fromhex(sys.argv[1])\n"
                        "for o in (0,9):\n"
                        "  m,r,v=struct.unpack_from('>Iib',d,o)\n"
                        "  print('%08x %d %d'%(m,r,v))\n"
                        "print(len(d))\n"),
         QString::fromLatin1(bytes.toHex())});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out, QByteArray("66331200 7 1\n66331200 7 0\n18\n"));

    // Loading into a hidden panel at row 2: only the saved pair changes.
    cRecordList *loaded = window.AddPanel(QStringLiteral("Search List"), 0, cRecordList::SearchList);
    loaded->UpdateCount(8);
    loaded->onClickBtnNext();
    loaded->onClickBtnNext();
    loaded->SetShown(false);
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    loaded->StoreState(in, false);
    // The first record gives row 7 and shown, while the live panel stays at row 2 and hidden.
    EXPECT_EQ(loaded->SavedRow(), 7);
    EXPECT_TRUE(loaded->SavedShown());
    EXPECT_EQ(loaded->CurrentRow(), 2);
    EXPECT_FALSE(loaded->IsShown());
    // Changes to the other saved pair, which takes the second record, written while hidden.
    // Swapping back must bring out the first pair unchanged.
    loaded->SwapSavedState(true);
    loaded->StoreState(in, false);
    EXPECT_FALSE(loaded->SavedShown());
    loaded->SwapSavedState(false);
    EXPECT_TRUE(loaded->SavedShown());
    // Here the saved visibility reaches the panel itself.
    loaded->ApplyShown();
    EXPECT_TRUE(loaded->IsShown());
}

// Draws the four kinds as tabs of one dock area and stores a picture. The checked result is that
// painting asked the window for cell data.
TEST_F(RecordListTest, GrabOfFourDockedPanels)
{
    const struct { const char *title; int kind; } kinds[] = {
        {"Search List", 0}, {"Trigger List", 1}, {"Statistics List", 2}, {"Bookmark List", 3}};
    std::vector<cRecordList *> panels;
    for (const auto &k : kinds) {
        cRecordList *panel = window.AddPanel(QString::fromLatin1(k.title), 0, k.kind);
        panel->SetColumnCount(3);
        panel->SetColumn(1, 1, QStringLiteral("Time"), 90);
        panel->SetColumn(2, 2, QStringLiteral("Data"), 120);
        panel->UpdateCount(20 + k.kind);
        panel->SetShown(true);
        panels.push_back(panel);
    }
    // Starts at 1 because the other panels are stacked onto panel 0.
    for (size_t i = 1; i < panels.size(); ++i)
        window.tabifyDockWidget(panels[0], panels[i]);
    window.marked = {1, 3};
    window.resize(1100, 600);
    window.show();
    // Brings the search list to the front, so that it is the tab seen in the picture; two steps
    // then put its current row at 2.
    panels[0]->raise();
    panels[0]->onClickBtnNext();
    panels[0]->onClickBtnNext();
    QCoreApplication::processEvents();
    SaveWidgetGrab(window.grab(), QStringLiteral("pa_lists_docked"));
    EXPECT_GT(window.queries, 0);
}

} // namespace
