// The window's form as the main window, the report pane and the automatic connections reach it:
// object names and kinds, the initial visibility, and the keys before and after the first tick.
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a freshly built window on a stand-alone host. The tests drive it by direct calls
// and synthetic keys, so they need no device and do not wait for a timer.
class WindowForm : public ::testing::Test
{
protected:
    // A status tick loads the run time to look for the window's device; it is let go after the
    // window, as the program does at exit.
    void TearDown() override
    {
        // Deletes the window while the host it was given still exists. From here on the reference
        // `window` dangles, so nothing later in the teardown may use it.
        owned.reset();
        RuntimeLibraryLoader::unload();
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    // Members are built in the order declared, so the host must stay above this line, which takes
    // its address, and the reference must stay below it, since it binds to the object made here.
    std::unique_ptr<LaSubWindow> owned = std::make_unique<LaSubWindow>(&host);
    LaSubWindow &window = *owned;
};

} // namespace

TEST_F(WindowForm, BuildsTheNamedFormWithItsReportPaneAndStatusBar)
{
    // Object names are looked up as strings, so renaming a widget in the form breaks no build;
    // this table is what catches it.
    const struct
    {
        const char *name;
        const char *className;
    } kParts[] = {
        {"centralwidget", "QWidget"},        {"splitter", "QSplitter"},         {"arWaveArea", "QWidget"},
        {"verticalLayoutWidget", "QWidget"}, {"lbZoomWfm", "QLabel"},           {"tbTransReport", "QToolButton"},
        {"pbDecodeRpt", "QPushButton"},      {"bnRefreshDecode", "QPushButton"}, {"tbMeasRpt", "QToolButton"},
        {"bnTimingMeas", "QPushButton"},     {"cbReportSelect", "QComboBox"},   {"tbSaveReport", "QToolButton"},
        {"tbGoto", "QToolButton"},           {"wdNewSearch", "QWidget"},        {"tbTimingReport", "QTableView"},
        {"tbMeasReport", "QTableView"},    {"statusbar", "QStatusBar"},       {"toolBar", "QToolBar"},
    };
    for (const auto &p : kParts) {
        // The search is by name alone and the class is tested afterwards with inherits(), which
        // accepts subclasses: a row that says QWidget passes for a widget of a derived class too.
        QObject *o = window.findChild<QObject *>(QString::fromLatin1(p.name));
        ASSERT_NE(o, nullptr) << p.name;
        EXPECT_TRUE(o->inherits(p.className)) << p.name;
    }
    for (const char *a : {"actionNew", "actionOpen", "actionClose", "actionSave", "actionClose_All", "actionClear",
                          "actionExport", "actionExit"})
        EXPECT_NE(window.findChild<QAction *>(QString::fromLatin1(a)), nullptr) << a;
    EXPECT_EQ(window.findChild<QAction *>("actionClose")->text(), "Save");
    EXPECT_EQ(window.findChild<QAction *>("actionSave")->text(), "Close");

    // These are the values straight after construction, as nothing has yet given the window a file
    // name or run a status tick.
    EXPECT_EQ(window.windowTitle(), "LA Report");
    EXPECT_EQ(window.size(), QSize(800, 606));
    EXPECT_EQ(window.minimumWidth(), 650);
    EXPECT_EQ(window.WindowKind(), 1);
    EXPECT_EQ(window.ZoomSelection(), 4);
    EXPECT_EQ(window.ReportKind(), 0);

    Ui_LaSubWindow *ui = window.Form();
    EXPECT_TRUE(ui->splitter->orientation() == Qt::Vertical);
    EXPECT_FALSE(ui->splitter->childrenCollapsible());
    EXPECT_EQ(ui->bnRefreshDecode->toolTip(), "Refresh Bus Decode");
    // The window has not been shown yet, so isVisible() would be false for every child. isHidden()
    // is true only for those hidden in their own right. The casts give the list one element type.
    for (QWidget *hidden : {static_cast<QWidget *>(ui->tbGoto), static_cast<QWidget *>(ui->bnRefreshDecode),
                            static_cast<QWidget *>(ui->tbTimingReport), static_cast<QWidget *>(ui->cbReportSelect),
                            static_cast<QWidget *>(ui->lbZoomWfm), static_cast<QWidget *>(ui->bnTimingMeas),
                            static_cast<QWidget *>(window.CancelButton())})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (QWidget *off : {static_cast<QWidget *>(ui->tbSaveReport), static_cast<QWidget *>(ui->tbMeasRpt),
                         static_cast<QWidget *>(ui->pbDecodeRpt), static_cast<QWidget *>(ui->tbTransReport)})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();

    // With 10000 as the full bar, one step is a hundredth of a percent.
    EXPECT_EQ(window.ProgressBar()->maximum(), 10000);
    EXPECT_EQ(window.StateLabel()->text(), "------");
    EXPECT_EQ(window.InfoLabel()->text(), "------");
    // The waveform area lives in the first splitter pane, the toolbar in the window's tool bar.
    EXPECT_EQ(window.Waveform()->parentWidget(), ui->arWaveArea);
    EXPECT_EQ(window.ToolBar()->parentWidget(), ui->toolBar);

    window.show();
    // Lets the pending show and layout events run before the picture is taken. The PNG goes to the
    // current working directory, and a failed write fails the test.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QDir::current().absoluteFilePath("lawindow_new.png")));
}

TEST_F(WindowForm, ReturnIsIgnoredUntilTheFirstStatusTickEnablesTheToolbar)
{
    EXPECT_TRUE(window.IsEnterBlocked());
    EXPECT_FALSE(window.ToolBar()->isEnabled());
    // The spy counts over the whole test: 0 after the first Return, 1 after the second, so the
    // blocked key is neither counted nor delivered late.
    QSignalSpy starts(window.ToolBar(), &LaToolBar::sig_bnStartCapture_clicked);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(starts.count(), 0);

    // The tick is called by hand, so the result does not depend on when the timer fires.
    window.OnStatusTimer();
    EXPECT_FALSE(window.IsEnterBlocked());
    EXPECT_TRUE(window.ToolBar()->isEnabled());
    window.StopStatusTimer();
    // On the capture page Return is the toolbar's Go.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(starts.count(), 1);
    // Return has asked for a capture, so it is stopped and its end reported by hand before the
    // fixture destroys the window.
    window.onStopCapture();
    window.onFinishedCapture();
}

TEST(WindowKind, TheMainWindowCreatesTheLogicAnalyserWindowThroughTheRegistry)
{
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    RegisterLaSubWindow();
    std::unique_ptr<VirtualSubWindow> w(SubWindowKinds::create(SubWindowKinds::kLogicAnalyser, &host, nullptr));
    // Replaces the registered creator with an empty one so that later tests do not inherit it. It
    // stands before the assertions because a failing ASSERT leaves the test at once.
    SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, {});
    ASSERT_NE(w, nullptr);
    EXPECT_NE(dynamic_cast<LaSubWindow *>(w.get()), nullptr);
}

// Worked through: 67108864 samples times (2 + 8) bytes is 671088640 bytes, and divided by 1048576
// that gives 640.
TEST(CaptureMemory, NeedIsDepthTimesSampleBytesPlusTheTimeStamp)
{
    // 64 Mi samples of 2 bytes with their 8-byte time stamps: 640 MiB, no longer 0.
    EXPECT_EQ(LaSubWindow::CaptureMemoryNeedMiB(64ll << 20, 2), 640);
    EXPECT_EQ(LaSubWindow::CaptureMemoryNeedMiB(0, 2), 0);
}

TEST_F(WindowForm, TheTitleNamesTheFileWithoutItsFolderAndMarksAChange)
{
    // The last character is a space when unmodified and a star when modified, so the title keeps
    // its length. Both slash and backslash count as folder separators.
    const struct { const char *path; bool modified; const char *title; } cases[] = {
        {"untitled1.MSW", false, "Logic Analyzer-untitled1.MSW "},
        {"/home/u/captures/run1.MSW", false, "Logic Analyzer-run1.MSW "},
        {"/home/u/captures/run1.MSW", true, "Logic Analyzer-run1.MSW*"},
        {"D:\\a\\run1.MSW", true, "Logic Analyzer-run1.MSW*"},
    };
    for (const auto &c : cases) {
        window.SetFileName(QString::fromLatin1(c.path), 1);
        // All rows share one window, so the flag is set in both directions each time; otherwise a
        // row would inherit the state of the one before it.
        window.SetModified(c.modified);
        EXPECT_EQ(window.GetTitleText(), QString::fromLatin1(c.title)) << c.path;
    }
}
