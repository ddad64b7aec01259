// The window as the main window makes it: its kind registered, and its toolbar's start and stop
// buttons reaching both the window and the main window's run and stop actions.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/subwindow/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/PaWindowKind.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/columns/PAColumnTable.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/shell/mainwindow/cMemManager.h"
#include "testing/EventLoopWait.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMutexLocker>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace pawindow_test {
namespace {

// Each test begins with a shown main window on which the protocol modules and the protocol
// analyser window kind are registered, then has that main window create the sub window and drives
// it through its toolbar, table, filter buttons or a menu action. The checks read both ends: the
// window's own state, such as its models, bookmarks and operating mode, and the main window's run
// state and memory manager. Signals and clicks act at once, while effects that arrive through the
// event loop, such as a search hit, are polled for with WaitUntil.
class MainWindowWiring : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        RegisterAllTestModules();
        RegisterPaSubWindow();
    }
    void TearDown() override
    {
        // The base fixture is taken down before the modules are unregistered, the reverse of
        // SetUp(), so whatever it closes still finds them registered.
        ShownMainWindowTest::TearDown();
        UnregisterAllTestModules();
    }
};

TEST_F(MainWindowWiring, TheProtocolAnalyserKindIsTheWindow)
{
    EXPECT_TRUE(SubWindowKinds::isRegistered(SubWindowKinds::kProtocolAnalyser));
    // createSubWindow() returns the MDI frame; the window itself is the widget inside, and
    // qobject_cast gives null if that widget is of another class.
    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    ASSERT_NE(frame, nullptr);
    auto *pa = qobject_cast<PASubWindow *>(frame->widget());
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->WindowKind(), SubWindowKinds::kProtocolAnalyser);
}

TEST_F(MainWindowWiring, TheStopButtonReachesTheWindowAndTheMainWindowsStopAction)
{
    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    auto *pa = qobject_cast<PASubWindow *>(frame->widget());
    ASSERT_NE(pa, nullptr);
    frame->show();
    // Start without a device: the window starts nothing, the main window takes its run state.
    emit pa->ToolBar()->sig_bnStartCapture_clicked();
    EXPECT_TRUE(window->isCapturing());
    EXPECT_FALSE(pa->HasCaptureWorker());
    // No worker was started, so the toolbar is put into its running state by hand.
    // QToolButton::click() does nothing on a disabled button, hence the check that Stop is enabled
    // before the click.
    pa->ToolBar()->SetCaptureRunning(true);
    QToolButton *stop = pa->ToolBar()->Ui()->bnPaStop;
    ASSERT_TRUE(stop->isEnabled());
    stop->click();
    EXPECT_FALSE(window->isCapturing());
}

TEST_F(MainWindowWiring, ASearchTypedInTheToolbarABookmarkFromTheTableAndHideItemsReachTheWindow)
{
    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    auto *pa = qobject_cast<PASubWindow *>(frame->widget());
    ASSERT_NE(pa, nullptr);
    frame->show();
    ASSERT_TRUE(pa->SetupProtocol(0, 2240));
    static const PAColumnDesc kColumns[] = {
        {1, 2, "Time", 200, 0, {}}, {1, 1, "Data", 300, 1, {}}, {1, 1, "Text", 100, 0, {}}, {0, 0, "", 0, 0, {}}};
    // The columns are in place before SetModel() is called. The descriptor array is static, so it
    // outlives this test body along with anything that still points into it.
    pa->Session()->m_pColumns = std::make_unique<PAColumnTable>(kColumns);
    pa->SetModel();
    PADataModel *model = pa->DataModel(0);
    // Thirty records with times 1000 to 30000. Only index 17, at time 18000, holds "needle", so a
    // current row of 17 can come only from the search.
    for (int i = 0; i < 30; ++i) {
        PAReportRecord r;
        r.m_u64Time = uint64_t(i + 1) * 1000;
        r.m_u8Flags = 15;
        r.m_cells[0] = i == 17 ? QStringLiteral("needle") : QStringLiteral("hay");
        // The locker lives for one pass of the loop, so the table lock is free again when the
        // repaint and model update below run.
        QMutexLocker lock(model->TableLock());
        model->Store()->Append(&r);
    }
    pa->OnNeedRepiant();
    pa->UpdateDataModelUI();

    // The box's clear button fades in through a Qt animation that deletes itself only from an
    // event loop, which the test leaves before it ends; searching does not need it.
    pa->ToolBar()->Ui()->bnPaSearchEdit->setClearButtonEnabled(false);
    QTest::keyClicks(pa->ToolBar()->Ui()->bnPaSearchEdit, QStringLiteral("needle"));
    QTableView *table = pa->Table(0);
    EXPECT_TRUE(WaitUntil([&] { return table->currentIndex().row() == 17; }));

    emit pa->sig_OnUpdateResultWinData();
    // The bookmark action works on the current row, which the search has just moved to 17; that is
    // where the expected iRecord comes from.
    QAction *add = pa->TableAction(0, 1);
    ASSERT_TRUE(add->isEnabled());
    add->trigger();
    ASSERT_EQ(pa->SideLists()->AllBookmarks(0).size(), 1u);
    EXPECT_EQ(pa->SideLists()->AllBookmarks(0).front().iRecord, 17);

    // The module's filter switched on (as its widget's Apply does; this one shows every record of
    // type 0); the "Hide Items" buttons, behind their tab here, reach the window by their names.
    uint8_t block[16] = {16};
    // Bytes 0 and 4 are the only ones not zero: 16, which is also the length of the array, and 1.
    block[4] = 1;
    ASSERT_TRUE(pa->Session()->SetFilterBlock(block, 0));
    // click() works on a button that is not visible, so the tab need not be brought forward first.
    pa->Ui()->m_FilterApply->click();
    EXPECT_TRUE(pa->FilterModel(0)->IsFilterActive());
    pa->Ui()->m_FilterClear->click();
    EXPECT_TRUE(WaitUntil([&] { return !pa->FilterModel(0)->IsFilterActive(); }));
}

TEST_F(MainWindowWiring, ProtocolConfigurationOpensTheModeDialogOfTheCurrentWindow)
{
    QAction *command = window->findChild<QAction *>(QStringLiteral("actionProtocol_Configuration"));
    ASSERT_NE(command, nullptr);
    // The list of shown dialogs grows over the test, so its size now is the baseline for both
    // triggers: unchanged after the first, one more after the second.
    const int shown = dialogs.shownDialogs().size();
    command->trigger();   // no window: nothing to configure
    EXPECT_EQ(dialogs.shownDialogs().size(), shown);

    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    auto *pa = qobject_cast<PASubWindow *>(frame->widget());
    ASSERT_NE(pa, nullptr);
    frame->show();
    ASSERT_TRUE(pa->SetupProtocol(0, 2240));
    pa->BuildSettingsSet({{2240, QStringLiteral("I2C")}});
    // The dialog opens only over a stored block of the current protocol, so the set must list 2240
    // and the block must be stored before the command is triggered. Storing it also gives the
    // memory manager its 50 percent.
    pa->StoreCurrentParamBlock();
    EXPECT_EQ(window->memoryManager()->iMemoryPercent, 50);
    // The script is queued before the trigger because the dialog is modal: trigger() returns only
    // after the dialog has closed.
    dialogs.actOnNextDialog([](QDialog &d) {
        d.findChild<QRadioButton *>(QStringLiteral("m_OP_Logger"))->click();
        d.findChild<QPushButton *>(QStringLiteral("bnOK"))->click();
    });
    command->trigger();
    ASSERT_EQ(dialogs.shownDialogs().size(), shown + 1);
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("PAConfigDlg"));
    EXPECT_EQ(pa->OperatingMode(), 1);
    const uint8_t *stored = pa->SettingsSet()->FindParamBlock(2240);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(PAModeSettings::Int(stored, PAModeSettings::kUsablePcMemoryKB), window->memoryManager()->iUsableKB);
}

TEST_F(MainWindowWiring, AMemoryLimitAboveAHundredPercentIsTakenAsHalf)
{
    // Values from 0 to 100 are kept, both ends included, and values on either side become 50. As
    // 101 follows 100, its 50 cannot be left over from the case before.
    const struct { int given, kept; } cases[] = {{30, 30}, {100, 100}, {101, 50}, {-1, 50}, {0, 0}};
    for (const auto &c : cases) {
        window->SetMemoryLimitPercent(c.given);
        EXPECT_EQ(window->memoryManager()->iMemoryPercent, c.kept) << c.given;
    }
}

} // namespace
} // namespace pawindow_test
