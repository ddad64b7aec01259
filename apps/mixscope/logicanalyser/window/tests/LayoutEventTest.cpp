// Event 1007 puts back the layout a project held: the main window's geometry (or, from older
// files, the window's own), its maximised state, the tool bars and the splitter; and the
// toolbar's automatic thresholds.
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/WindowLayoutRecord.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The window in an MDI frame of a main window, as the program holds it.
class LayoutEvent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.setGeometry(20, 20, 700, 500);
        auto *layout = new QVBoxLayout(&main);
        auto *area = new QMdiArea(&main);
        layout->addWidget(area);
        window = new LaSubWindow(&host);
        frame = area->addSubWindow(window);
        frame->setGeometry(0, 0, 600, 420);
        main.show();
    }
    WindowLayoutRecord Record(QRect rect, uint32_t flags, uint32_t version) const
    {
        WindowLayoutRecord r;
        r.left = rect.left();
        r.top = rect.top();
        r.right = rect.right();
        r.bottom = rect.bottom();
        r.flags = flags;
        r.version = version;
        return r;
    }
    void Apply()
    {
        QEvent e(static_cast<QEvent::Type>(LaSubWindow::kEventRestoreLayout));
        QCoreApplication::sendEvent(window, &e);
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    QWidget main;
    LaSubWindow *window = nullptr;
    QMdiSubWindow *frame = nullptr;
};

TEST_F(LayoutEvent, TheRectangleGoesToTheMainWindowOrForOlderRecordsToTheFrameWhenOneScreenHoldsIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inside(screen.topLeft() + QPoint(30, 40), QSize(720, 520));
    const QRect straddling(screen.topRight() - QPoint(100, -10), QSize(300, 200));
    const struct
    {
        QRect rect;
        uint32_t version;
        bool mainMoves, frameMoves;
    } kRows[] = {
        {inside, WindowLayoutRecord::kVersion, true, false},
        {inside, 0x20180101, false, true},
        {straddling, WindowLayoutRecord::kVersion, false, false},
        {QRect(), WindowLayoutRecord::kVersion, false, false}, // a null rectangle: no geometry
    };
    for (const auto &r : kRows) {
        main.setGeometry(20, 20, 700, 500);
        frame->setGeometry(0, 0, 600, 420);
        const QRect mainBefore = main.geometry(), frameBefore = frame->geometry();
        window->StoreLayout(Record(r.rect, WindowLayoutRecord::kToolbarVisible, r.version));
        Apply();
        EXPECT_EQ(main.geometry(), r.mainMoves ? r.rect : mainBefore) << r.rect.x() << " " << r.version;
        EXPECT_EQ(frame->geometry(), r.frameMoves ? r.rect : frameBefore) << r.rect.x() << " " << r.version;
        EXPECT_EQ(window->StoredLayout(), nullptr); // applied once, then dropped
    }
}

TEST_F(LayoutEvent, TheFlagsSetTheToolBarsAndTheMaximisedState)
{
    window->StoreLayout(Record(QRect(), WindowLayoutRecord::kMaximised, WindowLayoutRecord::kVersion));
    Apply();
    EXPECT_TRUE(window->Form()->toolBar->isHidden());
    EXPECT_TRUE(window->ToolBar()->isHidden());
    EXPECT_TRUE(main.isMaximized());

    window->StoreLayout(Record(QRect(), WindowLayoutRecord::kToolbarVisible, WindowLayoutRecord::kVersion));
    Apply();
    EXPECT_FALSE(window->Form()->toolBar->isHidden());
    EXPECT_FALSE(main.isMaximized());
}

TEST_F(LayoutEvent, TheSplitterTakesAsManyStoredPanesAsItHas)
{
    frame->resize(680, 1000); // room above the panes' minimum heights
    QSplitter *splitter = window->Form()->splitter;
    const QList<int> before = splitter->sizes();
    ASSERT_EQ(before.size(), 2);
    const int total = before[0] + before[1];
    // The main window's own rectangle: the panes are not scaled to a new size.
    WindowLayoutRecord r = Record(main.geometry(), WindowLayoutRecord::kToolbarVisible, WindowLayoutRecord::kVersion);
    r.paneCount = 3; // more than the splitter has: only its own two are taken
    r.panes[0] = total - 250;
    r.panes[1] = 250;
    r.panes[2] = 500;
    window->StoreLayout(r);
    Apply();
    EXPECT_EQ(splitter->sizes(), (QList<int>{total - 250, 250}));
}

TEST_F(LayoutEvent, WithoutAStoredRecordNothingChanges)
{
    window->on_ToolbarHide();
    const QRect before = main.geometry();
    Apply();
    EXPECT_TRUE(window->Form()->toolBar->isHidden());
    EXPECT_EQ(main.geometry(), before);
}

TEST_F(LayoutEvent, AutomaticThresholdsWithoutAResultShowNoTip)
{
    // No instrument: the detection dialog is offered, and closed without a threshold.
    dialogs.rejectNextDialog();
    emit window->ToolBar()->sig_bnAutoThresClicked();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs().first().className, "ZUV_AutoThresDlg");
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
