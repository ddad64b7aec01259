// The running main window on the demo instrument: "Save As" through the main window's button
// to an HTML report (the saved file's folder then shown through the desktop seam), and the
// "Auto Save" button with its dialog and timer.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/files/jobs/AutoSaveSettingDlg.h"
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Starts the main window as the primary instance in demo mode and scripts the dialogs that its
// form buttons open. A script has to be set before the click, because the click returns only after
// the modal dialog has closed.
class MainWindowSaveAs : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        // If the start gives up, the hook reports a failure instead of ending the test process.
        // FAIL leaves just the lambda, so construction goes on and the checks below decide whether
        // the test body runs.
        mainWindowHooks().exitProcess = [](int code) { FAIL() << "start-up ended with " << code; };
        options.primaryInstance = true;
        window = std::make_unique<MainWindow>(nullptr, &options);
        // The tests use the active window without a check of their own. A fatal failure in SetUp
        // keeps the test body from running, so this check covers them.
        ASSERT_NE(window->activeSubWindow(), nullptr);
        // The save dialogs are given paths inside this folder, so it has to exist before they run.
        ASSERT_TRUE(QDir().mkpath(path("out")));
    }
    void TearDown() override
    {
        window.reset();
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }

    ScopeBench bench; // no instrument: demo mode
    ScriptedModalDialogs dialogs;
    // Records the files that the program asks to show in a file manager, which lets the tests
    // check the request without one being opened.
    ScriptedDesktop desktop;
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowSaveAs, SaveAsAnHtmlReportThroughTheMainWindowShowsTheSavedFilesFolder)
{
    // The demo instrument's first acquisition, so that the report's picture shows a screen.
    ASSERT_TRUE(WaitUntil([&] { return window->activeSubWindow()->hasWaveData(); }));
    dialogs.actOnNextDialog([this](QDialog &d) {
        auto &dlg = static_cast<SaveAsSettingDlg &>(d);
        dlg.cbFileType->setCurrentIndex(FILE_HTML);
        // The name is given without an extension and the file type supplies it: "out/report"
        // becomes "out/report.html", the file looked for below.
        dlg.cbFileDir->setCurrentText(path("out/report"));
        dlg.bnOK->click();
    });
    const int before = dialogs.shownDialogs().size();   // the start's demo-mode notice
    window->form()->bnSaveAs->click();
    // Counted against the number before the click, since the list already holds the notice from
    // the start.
    ASSERT_EQ(dialogs.shownDialogs().size(), before + 1);
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("SaveAsSettingDlg"));
    const QString file = path("out/report.html");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(desktop.shownInFolder(), QStringList{file});
    EXPECT_EQ(window->lastSaveAsSetting().iFileType, FILE_HTML);
    // The script reads the report from outside the program, prints what it finds as JSON and
    // writes the embedded picture to the given path, where it is loaded below.
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/scopeapp/files/tests/report_reader.py"),
                                {QStringLiteral("html"), file, QStringLiteral(JX_SHOT_DIR "/main_window_report_picture.png")});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject back = QJsonDocument::fromJson(run.out).object();
    EXPECT_GE(back["tables"].toArray().size(), 4);
    EXPECT_EQ(back["images"].toArray().first().toObject()["size"].toArray(), (QJsonArray{1280, 720}));
    const QImage picture(QStringLiteral(JX_SHOT_DIR "/main_window_report_picture.png"));
    // Samples one pixel in eight both ways: 1280 by 720 gives 160 times 90, or 14400 samples, of
    // which more than 1000 must be fully opaque. A transparent picture, or one that did not load
    // and so has no pixels, counts 0.
    int opaque = 0;
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8)
            opaque += qAlpha(picture.pixel(x, y)) == 255 ? 1 : 0;
    EXPECT_GT(opaque, 1000);

    // A cancelled dialog saves nothing and shows nothing.
    window->form()->bnSaveAs->click();
    // The list still holds the one entry from the first save.
    EXPECT_EQ(desktop.shownInFolder().size(), 1);
}

// Runs the dialog once for each of four other file types. The desktop check stands after the loop,
// so a single request from one of the four saves fails it.
TEST_F(MainWindowSaveAs, SaveAsOfAnythingButAnHtmlReportOpensNoFileManager)
{
    ASSERT_TRUE(WaitUntil([&] { return window->activeSubWindow()->hasWaveData(); }));
    // (dialog entry, the file it writes)
    const struct {
        int type;
        const char *file;
    } rows[] = {{FILE_WFM, "out/kept.MOW"}, {FILE_CSV, "out/data.csv"}, {FILE_PDF, "out/report.pdf"},
                {FILE_BMP, "out/screen.bmp"}};
    for (const auto &row : rows) {
        const QString file = path(QLatin1String(row.file));
        // Capturing the row and the file name by reference works because the click below runs this
        // action before the loop moves on.
        dialogs.actOnNextDialog([&](QDialog &d) {
            auto &dlg = static_cast<SaveAsSettingDlg &>(d);
            dlg.cbFileType->setCurrentIndex(row.type);
            // Cuts the extension at the last dot, since the dialog adds its own: "out/kept.MOW" is
            // entered as "out/kept".
            dlg.cbFileDir->setCurrentText(file.left(file.lastIndexOf(QLatin1Char('.'))));
            // The data files ask for their channels first.
            if (!dlg.bnOK->isEnabled())
                dlg.bnSelectAll->click();
            dlg.bnOK->click();
        });
        window->form()->bnSaveAs->click();
        EXPECT_TRUE(QFileInfo::exists(file)) << row.file;
        EXPECT_EQ(window->lastSaveAsSetting().iFileType, row.type) << row.file;
    }
    EXPECT_TRUE(desktop.shownInFolder().isEmpty()) << desktop.shownInFolder().join(QLatin1Char(' ')).toStdString();
}

// Presses the button three times: with an interval confirmed by OK, with the dialog cancelled, and
// with the trigger mode stored by Apply. fStart tells whether auto save is on; the timer follows
// the stored mode, not fStart.
TEST_F(MainWindowSaveAs, TheAutoSaveButtonStopsAutoSaveAndStartsTheTimerForAnInterval)
{
    WfmSubWnd *sub = window->activeSubWindow();
    dialogs.actOnNextDialog([this](QDialog &d) {
        auto &dlg = static_cast<AutoSaveSettingDlg &>(d);
        dlg.raSaveByTime->click();
        dlg.spTimeIntv->setValue(0.5);
        dlg.edDir->setText(path("auto"));
        dlg.bnOK->click();
    });
    window->form()->bnAutoSave->click();
    EXPECT_EQ(sub->autoSaveSetting().fStart, 1);
    // The 0.5 entered in the box is stored multiplied by 10 to the 12th, which gives 500000000000.
    EXPECT_EQ(sub->autoSaveSetting().ui64Interval, 500000000000ull);
    EXPECT_EQ(sub->autoSaveTypes().size(), 9);
    EXPECT_TRUE(window->isAutoSaveTimerActive());
    // Pressed again and cancelled: stopped, the timer still runs for the interval mode.
    window->form()->bnAutoSave->click();
    // The press itself switches auto save off before the dialog is answered, and cancelling does
    // not switch it on again.
    EXPECT_EQ(sub->autoSaveSetting().fStart, 0);
    EXPECT_TRUE(window->isAutoSaveTimerActive());
    // On every trigger: no timer.
    dialogs.actOnNextDialog([this](QDialog &d) {
        auto &dlg = static_cast<AutoSaveSettingDlg &>(d);
        dlg.raSaveOnTrig->click();
        dlg.edDir->setText(path("auto"));
        // Apply stores the trigger mode, which ends the timer, but leaves auto save off; OK in the
        // first round set fStart to 1.
        dlg.bnApply->click();
    });
    window->form()->bnAutoSave->click();
    EXPECT_FALSE(window->isAutoSaveTimerActive());
    EXPECT_EQ(sub->autoSaveSetting().fStart, 0);
}

} // namespace
