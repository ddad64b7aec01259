// The window as the main window makes it: its kind registered, and its toolbar's start and stop
// buttons reaching both the window and the main window's run and stop actions.
#include "apps/mixscope/logicanalyser/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/toolbar/Ui_LaToolBar.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/PaWindowKind.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/modes/PAModeSettings.h"
#include "apps/mixscope/shell/mainwindow/cMemManager.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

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

TEST_F(MainWindowWiring, ProtocolConfigurationOpensTheModeDialogOfTheCurrentWindow)
{
    QAction *command = window->findChild<QAction *>(QStringLiteral("actionProtocol_Configuration"));
    ASSERT_NE(command, nullptr);
    const int shown = dialogs.shownDialogs().size();
    command->trigger();   // no window: nothing to configure
    EXPECT_EQ(dialogs.shownDialogs().size(), shown);

    QMdiSubWindow *frame = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    auto *pa = qobject_cast<PASubWindow *>(frame->widget());
    ASSERT_NE(pa, nullptr);
    frame->show();
    ASSERT_TRUE(pa->SetupProtocol(0, 2240));
    pa->BuildSettingsSet({{2240, QStringLiteral("I2C")}});
    pa->StoreCurrentParamBlock();
    EXPECT_EQ(window->memoryManager()->iMemoryPercent, 50);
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
    const struct { int given, kept; } cases[] = {{30, 30}, {100, 100}, {101, 50}, {-1, 50}, {0, 0}};
    for (const auto &c : cases) {
        window->SetMemoryLimitPercent(c.given);
        EXPECT_EQ(window->memoryManager()->iMemoryPercent, c.kept) << c.given;
    }
}

} // namespace
} // namespace pawindow_test
