// The logger folder travels between the main window and its logic-analyser windows: a new
// window's capture engine starts from the main window's folder, and a folder chosen in the
// capture configuration dialog becomes the main window's and is kept in its system settings.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class LoggerFolder : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        RegisterLaSubWindow();
    }
    LaSubWindow *NewWindow()
    {
        QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
        return w ? qobject_cast<LaSubWindow *>(w->widget()) : nullptr;
    }
    static QString EngineFolder(LaSubWindow &view)
    {
        LaCaptureConfig config;
        view.Capture()->FillCaptureConfig(&config);
        return config.strLoggerDir;
    }
    // The configuration dialog answered with OK after the folder label shows folder.
    void ChooseInDialog(LaSubWindow &view, const QString &folder)
    {
        dialogs.actOnNextDialog([folder](QDialog &d) {
            d.findChild<QLabel *>("lbLoggerDir")->setText(folder);
            d.findChild<QPushButton *>("bnOK")->click();
        });
        emit view.ToolBar()->sig_bnLaMemory_clicked(&view);
    }
};

TEST_F(LoggerFolder, ANewWindowStartsFromTheMainWindowsFolder)
{
    window->strLaLogDir = documents() + QStringLiteral("/kept/");
    LaSubWindow *view = NewWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(EngineFolder(*view), window->strLaLogDir);
}

TEST_F(LoggerFolder, AFolderChosenInTheConfigurationDialogIsWrittenBackAndSaved)
{
    LaSubWindow *view = NewWindow();
    ASSERT_NE(view, nullptr);
    const QString chosen = documents() + QStringLiteral("/loggers/");
    ChooseInDialog(*view, chosen);
    EXPECT_EQ(EngineFolder(*view), chosen);
    EXPECT_EQ(window->strLaLogDir, chosen);
    cSysEnv stored;
    ASSERT_TRUE(stored.load());
    EXPECT_EQ(stored.strLaLogDir, chosen);

    // A cancelled dialog leaves both as they were.
    dialogs.rejectNextDialog();
    emit view->ToolBar()->sig_bnLaMemory_clicked(view);
    EXPECT_EQ(window->strLaLogDir, chosen);
    // The next window takes it.
    LaSubWindow *next = NewWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(EngineFolder(*next), chosen);
}

} // namespace
