// The window as a new user meets it: the docks and side lists of a new window, its title, the
// keys of its tables and the toolbar laid over the form's toolbar row, the navigator's save
// button, and every connection the construction makes.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/lists/cRecordList.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "core/settings/EnvProperties.h"
#include "testing/EventLoopWait.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QTextBrowser>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace pawindow_test {
namespace {

using WindowForm = PaWindowFixture;

TEST_F(WindowForm, ANewWindowShowsTheFirstDetailInFrontAndTheSideListsByTheStartUpSetting)
{
    for (const bool showLists : {false, true}) {
        SCOPED_TRACE(showLists);
        // Set before Open, because the start-up setting counts when the window is built; the reset
        // at the end of the pass makes the next Open start anew.
        ASSERT_TRUE(SetEnvSettingValue(26, showLists ? 1 : 0));
        Open();
        Ui_PASubWindow *ui = window->Ui();
        // tabifiedDockWidgets leaves out the dock it is asked about, so only the two others are
        // looked for.
        const QList<QDockWidget *> tabbed = window->tabifiedDockWidgets(ui->detailWidget);
        EXPECT_TRUE(tabbed.contains(ui->navigatorWidget));
        EXPECT_TRUE(tabbed.contains(ui->filterWidget));
        // In front: the only one of its tab group that is painted.
        EXPECT_FALSE(ui->detailWidget->visibleRegion().isEmpty());
        EXPECT_TRUE(ui->navigatorWidget->visibleRegion().isEmpty());
        EXPECT_TRUE(ui->filterWidget->visibleRegion().isEmpty());
        EXPECT_TRUE(ui->detailWidget2->isHidden());
        ASSERT_EQ(window->SideListPanels().size(), 4u);
        for (cRecordList *panel : window->SideListPanels())
            EXPECT_EQ(panel->isVisible(), showLists) << panel->Kind();
        EXPECT_EQ(ui->detailWidget->windowTitle(), QStringLiteral("Detail"));
        EXPECT_EQ(ui->filterWidget->windowTitle(), QStringLiteral("Hide Items"));
        EXPECT_EQ(window->ProtocolId(), 2240);
        window.reset();
    }
}

QStringList g_warnings;
// Qt takes a plain function as message handler, so the texts are kept in a global. Other message
// types are dropped while it is installed.
void KeepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

TEST_F(WindowForm, EveryConnectionOfTheConstructionIsMade)
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    Open(2240, false);
    // Put back before the first check, so that only the construction is recorded and later
    // messages go their usual way.
    qInstallMessageHandler(previous);
    EXPECT_EQ(window->FailedConnections(), 0);
    // A lower limit, because zero failures would also be reported if no connection had been tried.
    EXPECT_GE(window->MadeConnections(), 50);
    // A slot named after a form object whose signal does not exist is reported here.
    EXPECT_TRUE(g_warnings.filter(QStringLiteral("connect")).isEmpty()) << g_warnings.join('\n').toStdString();
}

TEST_F(WindowForm, AClickInTheTableReachesTheWindowByName)
{
    Open();
    Fill(0, 5);
    QTableView *table = window->Ui()->tableView;
    // visualRect gives viewport coordinates, so the click goes to the viewport. Row 2 holds d2,
    // and the toolbar's line box counts from 1 and shows 3.
    const QRect cell = table->visualRect(table->model()->index(2, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(window->Ui()->detialEdit->toPlainText(), QStringLiteral("d2"));
    EXPECT_EQ(window->ToolBar()->Ui()->bnPaLine->text(), QStringLiteral("3"));
}

TEST_F(WindowForm, TheTitleEndsInABlankOrAStarWhateverTheSeparators)
{
    // The name is the last part that is not empty after splitting at either kind of slash:
    // "/home/u//a/run1.MSW/" still gives run1.MSW.
    const struct { const char *path; bool modified; const char *title; } cases[] = {
        {"D:\\a\\run1.MSW", false, "Protocol Analyzer-run1.MSW "},
        {"D:\\a\\run1.MSW", true, "Protocol Analyzer-run1.MSW*"},
        {"/home/u/a/run1.MSW", true, "Protocol Analyzer-run1.MSW*"},
        {"/home/u//a/run1.MSW/", false, "Protocol Analyzer-run1.MSW "},
    };
    Open(2240, false);
    for (const auto &c : cases) {
        window->SetFileName(QString::fromLatin1(c.path), 1);
        window->SetModified(c.modified);
        EXPECT_EQ(window->GetTitleText(), QString::fromLatin1(c.title)) << c.path;
    }
}

TEST_F(WindowForm, UpOnAVisibleRowOnlySwitchesFollowLatestOff)
{
    Open();
    Fill(0, 200);
    QTableView *table = window->Ui()->tableView;
    table->setCurrentIndex(table->model()->index(5, 1));
    // Read after the row is made current, since that may scroll the table.
    const int scroll = table->verticalScrollBar()->value();
    window->SetFollowLatest(0, true);
    // Only the release is sent, so the table's own key handling does not move the current row and
    // it stays at 5.
    QTest::keyRelease(table, Qt::Key_Up);
    EXPECT_FALSE(window->FollowLatest(0));
    EXPECT_EQ(table->verticalScrollBar()->value(), scroll);
    // A row below the page is brought up to the page's end.
    table->setCurrentIndex(table->model()->index(150, 1));
    table->verticalScrollBar()->setValue(0);
    QTest::keyRelease(table, Qt::Key_PageDown);
    // Counted in rows: with a page step of 20 the bar would stand at 130, which puts row 150 at
    // the page's end.
    EXPECT_EQ(table->verticalScrollBar()->value(), 150 - table->verticalScrollBar()->pageStep());
}

TEST_F(WindowForm, FFocusesTheToolbarSearchBoxWhereverTheFocusIs)
{
    Open();
    QLineEdit *search = window->ToolBar()->Ui()->bnPaSearchEdit;
    for (QWidget *from : std::initializer_list<QWidget *>{window.get(), window->Ui()->detialEdit}) {
        // Needed in the second pass too, where the search box still has the focus from the first;
        // without it the check would pass without the key.
        from->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(window.get(), Qt::Key_F);
        EXPECT_TRUE(search->hasFocus()) << from->objectName().toStdString();
    }
}

TEST_F(WindowForm, TheToolbarCoversTheFormsToolbarRowAfterAnyResize)
{
    Open();
    // The sizes both grow and shrink, so a toolbar that follows in one direction only is caught.
    const QSize sizes[] = {{900, 700}, {515, 635}, {1600, 900}, {640, 480}};
    for (const QSize &s : sizes) {
        window->resize(s);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->ToolBar()->geometry(), window->Ui()->toolBar->geometry()) << s.width();
        EXPECT_EQ(window->Ui()->toolBar->height(), window->ToolBar()->sizeHint().height());
    }
}

TEST_F(WindowForm, TheNavigatorSaveButtonStaysSixPixelsInsideItsTree)
{
    Open();
    Ui_PASubWindow *ui = window->Ui();
    // The navigator starts behind the detail tab, so its dock is raised to have the tree laid out
    // before the button is measured.
    ui->navigatorWidget->raise();
    QCoreApplication::processEvents();
    QTreeWidget *tree = ui->navTreeWidget;
    QToolButton *button = window->NavSaveButton();
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("wide")}));
    // The button keeps 6 pixels from the right and bottom edges, plus the bar's height and 1 when
    // the bar shows: a bar of 15 raises it by 16. An ASSERT in here leaves the lambda only.
    auto expectInside = [&](bool barShown, bool placeAgain) {
        // The tree lays its scroll bars out later: wait for it.
        ASSERT_TRUE(WaitUntil([&] { return tree->horizontalScrollBar()->isVisible() == barShown; }));
        if (placeAgain) // the bar came without a resize of the tree
            window->PlaceNavSaveButton();
        const int raise = barShown ? tree->horizontalScrollBar()->height() + 1 : 0;
        EXPECT_EQ(button->x(), tree->width() - button->width() - 6);
        EXPECT_EQ(button->y(), tree->height() - button->height() - 6 - raise);
    };
    // Narrow columns: no horizontal scroll bar.
    tree->header()->setStretchLastSection(false);
    for (int c = 0; c < 3; ++c)
        tree->setColumnWidth(c, 10);
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    expectInside(false, false);
    // A wide column brings the horizontal scroll bar, and the button goes above it.
    tree->setColumnWidth(0, 4000);
    QCoreApplication::processEvents();
    expectInside(true, true);
    // A resize of the window places it again.
    window->resize(1000, 650);
    QCoreApplication::processEvents();
    expectInside(true, false);
}

TEST_F(WindowForm, TheStatusBarHoldsItsFieldsInOrder)
{
    Open(2240, false);
    const QList<QWidget *> &fields = window->StatusFields();
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(qobject_cast<QLabel *>(fields[0])->text(), QStringLiteral("Packet:---"));
    // isHidden reports a field hidden on its own account, so it also works while the window is not
    // on screen, where isVisible is false for all fields.
    for (int i : {4, 5, 8})
        EXPECT_TRUE(fields[i]->isHidden()) << i;
    EXPECT_TRUE(fields[7]->isHidden());
}

} // namespace
} // namespace pawindow_test
