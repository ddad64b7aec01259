// The start-up, about and busy dialogs of the protocol analyser under offscreen: Escape on the
// splash, the 300 ms per start-up line on the scripted clock, the busy dialog's jobs run on its
// worker thread against a recording main window, its cancel rules, and a look at each (PNG).
#include "apps/mixscope/protocol/PAAboutDlg.h"
#include "apps/mixscope/protocol/PAInitDlg.h"
#include "apps/mixscope/protocol/PAWaitStopDlg.h"
#include "apps/mixscope/protocol/WaitStopHost.h"

#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindow.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

void saveGrab(QWidget &w, const QString &name)
{
    w.show();
    const QString out = QStringLiteral(JX_BUILD_DIR "/grabs");
    QDir().mkpath(out);
    EXPECT_TRUE(w.grab().save(out + "/" + name));
}

// A main window whose jobs record the thread they ran on and then run the test's script.
class RecordingMainWindow : public WaitStopHost
{
public:
    WaitStopSignals *waitStopSignals() override { return &signals_; }
    int fileProgress() const override { return progress; }
    void OnFileProcFinish(VirtualSubWindow *w, const QString &file, QMdiSubWindow *) override
    {
        ran("save " + file, w);
    }
    void OnFileProcFinish(const QString &file, int value) override { ran("open " + file + " " + QString::number(value), nullptr); }
    void OnFileProcFinish(QMdiSubWindow *) override { ran("switch", nullptr); }
    void OnFileProcFinishSaveAs(VirtualSubWindow *w, QMdiSubWindow *, SAVE_AS_OPTION *) override { ran("save as", w); }
    bool ReconnectAfterResume() override
    {
        ran("resume", nullptr);
        return reconnects;
    }
    void SaveAnalogData(VirtualSubWindow *w, QMdiSubWindow *, const uint8_t *record) override
    {
        analogFirstByte = record[0];
        ran("analog", w);
    }
    void CancelFileOpen() override { ++openCancels; }

    void ran(const QString &what, VirtualSubWindow *w)
    {
        job = what;
        jobThread = QThread::currentThread();
        if (script)
            script(w);
        emit signals_.sig_ForceStop();
    }

    WaitStopSignals signals_;
    std::function<void(VirtualSubWindow *)> script;
    std::atomic<int> progress{0};
    QString job;
    QThread *jobThread = nullptr;
    bool reconnects = true;
    int openCancels = 0;
    int analogFirstByte = -1;
};

class WaitStop : public ::testing::Test
{
protected:
    WaitStop() { clock.setAutoAdvance(true); }
    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    RecordingMainWindow main;
    TestSubWindowHost subHost;
    TestSubWindow window{&subHost};
    PAWaitStopDlg dlg;
    QLabel *message() { return dlg.findChild<QLabel *>("m_strMsg"); }
    QPushButton *cancel() { return dlg.findChild<QPushButton *>("m_bnCancel"); }
};

} // namespace

TEST(PAInitDlgTest, EscapeLeavesItOpen)
{
    PAInitDlg dlg;
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), "VKR Startup ");
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
}

TEST(PAInitDlgTest, EachLineStaysThreeHundredMilliseconds)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    PAInitDlg dlg;
    EXPECT_EQ(dlg.startupText(), "Initialize...");
    QObject::connect(&dlg, &PAInitDlg::sig_OnMsgChange, &dlg, &PAInitDlg::ShowStartupText);
    const qint64 start = clock.elapsedMs();
    dlg.ShowStartupText("Load System Environment...");
    dlg.ShowStartupText("Device#1 ...");
    emit dlg.sig_OnMsgChange("Device#2 ...");
    EXPECT_GE(clock.elapsedMs() - start, 900);
    EXPECT_EQ(dlg.startupText(), "Device#2 ...");
    // The line sits at the bottom of the picture.
    const QLabel *line = dlg.findChild<QLabel *>("m_StartupMsg");
    const QWidget *picture = dlg.findChild<QWidget *>("m_StartupImg");
    EXPECT_EQ(line->geometry().bottom(), picture->height() - 16);
    saveGrab(dlg, "pa_init_dialog.png");
}

TEST(PAAboutDlgTest, CloseButtonClosesTheFixedBox)
{
    PAAboutDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.size(), QSize(395, 150));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.windowTitle(), "About Protocol Analyzer");
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(dlg.findChild<QLabel *>("imageLabel")->pixmap(Qt::ReturnByValue).isNull());
    saveGrab(dlg, "pa_about_dialog.png");
    dlg.findChild<QPushButton *>("pushButton")->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(WaitStop, SaveRunsOnTheWorkerAndShowsTheFile)
{
    const QString file = "/home/user/captures/a/very/long/folder/name/spi_flash.MSW";
    main.script = [&](VirtualSubWindow *) {
        main.progress = 2500;
        emit main.signals_.sig_OnFileProcStart(false, file);
        emit main.signals_.sig_OnSetMsg2("second line");
    };
    dlg.SetFileProcess(&main, &window, file, nullptr);
    EXPECT_TRUE(cancel()->isHidden());
    dlg.exec();
    EXPECT_EQ(main.job, "save " + file);
    EXPECT_NE(main.jobThread, QThread::currentThread());
    EXPECT_TRUE(message()->text().startsWith("Saving: "));
    EXPECT_LE(message()->text().size(), QString("Saving: ").size() + file.size());
    EXPECT_EQ(dlg.findChild<QLabel *>("m_strMsg2")->text(), "second line");
    EXPECT_EQ(dlg.findChild<QProgressBar *>("m_progressBar")->maximum(), 10000);
    EXPECT_FALSE(dlg.isBusy());
}

TEST_F(WaitStop, OpenIsCancelledThroughTheMainWindow)
{
    dlg.SetFileOpen(&main, "x.MSW", 3);
    EXPECT_FALSE(cancel()->isHidden());
    main.script = [&](VirtualSubWindow *) {
        QMetaObject::invokeMethod(cancel(), "click", Qt::BlockingQueuedConnection);
    };
    dlg.exec();
    EXPECT_EQ(main.job, "open x.MSW 3");
    EXPECT_EQ(main.openCancels, 1);
    EXPECT_TRUE(dlg.isCancelled());
}

TEST_F(WaitStop, SaveAsCancelAsksWhetherToKeepTheFile)
{
    for (bool keep : {false, true}) {
        PAWaitStopDlg d;
        window.fCancelLoad = false;
        d.SetSaveAs(&main, &window, &window, nullptr, nullptr, true);
        dialogs.answerNext(keep ? QMessageBox::Yes : QMessageBox::No);
        main.script = [&](VirtualSubWindow *) {
            QMetaObject::invokeMethod(d.findChild<QPushButton *>("m_bnCancel"), "click", Qt::BlockingQueuedConnection);
        };
        d.exec();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().title, "File Save");
        EXPECT_EQ(dialogs.shown().last().text, "Do you want to keep the unfinished file?");
        EXPECT_EQ(d.keepUnfinished(), keep);
        EXPECT_TRUE(window.fCancelLoad);   // cancelled either way
    }
    PAWaitStopDlg plain;
    plain.SetSaveAs(&main, &window, &window, nullptr, nullptr, false);
    EXPECT_TRUE(plain.findChild<QPushButton *>("m_bnCancel")->isHidden());
}

TEST_F(WaitStop, ResumeKeepsTheReconnectionResult)
{
    for (bool ok : {true, false}) {
        PAWaitStopDlg d;
        main.reconnects = ok;
        d.SetResume(&main);
        EXPECT_EQ(d.findChild<QLabel *>("m_strMsg")->text(),
                  "System Resumed from suspend, reconnecting USB device...");
        d.exec();
        EXPECT_EQ(main.job, "resume");
        EXPECT_EQ(d.resumeResult(), ok);
        EXPECT_TRUE(d.findChild<QPushButton *>("m_bnCancel")->isHidden());
    }
}

TEST_F(WaitStop, AnalogSaveTakesACopyOfTheRecord)
{
    uint8_t record[PAWaitStopDlg::kAnalogRecordBytes] = {0x5A};
    dlg.SetAnalogSave(&main, &window, &window, nullptr, record);
    record[0] = 0;
    dlg.exec();
    EXPECT_EQ(main.job, "analog");
    EXPECT_EQ(main.analogFirstByte, 0x5A);
}

TEST_F(WaitStop, PrepareStepsWithoutTheEventLoop)
{
    const char *const texts[] = {"Preparing the Logic Analyzer...", "Preparing the Protocol Analyzer...",
                                 "Converting Protocol Analyzer to Logic Analyzer..."};
    auto *bar = dlg.findChild<QProgressBar *>("m_progressBar");
    for (int i = 0; i < 3; ++i) {
        dlg.SetPrepareStep(&main, i);
        EXPECT_EQ(message()->text(), texts[i]);
        EXPECT_EQ(bar->maximum(), 10);
        EXPECT_EQ(bar->value(), 0);
    }
    dlg.SetProgressValue(7);
    EXPECT_EQ(bar->value(), 7);
    dlg.SetTitleText(" - Logic Analyzer");
    EXPECT_EQ(dlg.windowTitle(), "Processing - Logic Analyzer");
    dlg.SetTitle("Saving");
    EXPECT_EQ(dlg.windowTitle(), "Saving");
    dlg.SetPrepareStep(&main, 0);
    dlg.SetProgressValue(4);
    saveGrab(dlg, "pa_wait_stop_dialog.png");
}
