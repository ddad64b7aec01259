// The window as the main window makes it: its kind registered, and its toolbar's start and stop
// buttons reaching both the window and the main window's run and stop actions.
#include "apps/mixscope/logicanalyser/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/PaWindowKind.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include <QMdiSubWindow>
#include <QToolButton>

namespace pawindow_test {
namespace {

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
        ShownMainWindowTest::TearDown();
        UnregisterAllTestModules();
    }
};

TEST_F(MainWindowWiring, TheProtocolAnalyserKindIsTheWindow)
{
    EXPECT_TRUE(SubWindowKinds::isRegistered(SubWindowKinds::kProtocolAnalyser));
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
    pa->ToolBar()->SetCaptureRunning(true);
    QToolButton *stop = pa->ToolBar()->Ui()->bnPaStop;
    ASSERT_TRUE(stop->isEnabled());
    stop->click();
    EXPECT_FALSE(window->isCapturing());
}

} // namespace
} // namespace pawindow_test
