// The start-up, about and busy dialogs of the protocol analyser under offscreen: Escape on the
// splash, the 300 ms per start-up line on the scripted clock, the busy dialog's jobs run on its
// worker thread against a recording main window, its cancel rules, its watch over a stopping
// capture of a scripted protocol-analyser window, and a look at each (PNG).
#include "apps/mixscope/protocol/PAAboutDlg.h"
#include "apps/mixscope/protocol/PAInitDlg.h"
#include "apps/mixscope/protocol/PAWaitStopDlg.h"
#include "apps/mixscope/protocol/PaReportSaveDoor.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/protocol/PaCaptureStopDoor.h"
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
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// Leaves the widget visible after the grab, so a caller that wants it gone hides it itself. A
// picture that cannot be saved fails the test but does not end it, because EXPECT_TRUE does not
// return.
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
    // Hands out the address of a member, so this object has to outlive each dialog that listens to
    // it.
    WaitStopSignals *waitStopSignals() override { return &signals_; }
    int fileProgress() const override { return progress; }
    // Each job override records its own word, so a check of job also proves which of the overloads
    // the dialog called: "save x", "open x 3" or "switch".
    void OnFileProcFinish(VirtualSubWindow *w, const QString &file, QMdiSubWindow *) override
    {
        ran("save " + file, w);
    }
    void OnFileProcFinish(const QString &file, int value) override { ran("open " + file + " " + QString::number(value), nullptr); }
    void OnFileProcFinish(QMdiSubWindow *) override { ran("switch", nullptr); }
    void OnFileProcFinishSaveAs(VirtualSubWindow *w, QMdiSubWindow *, SAVE_AS_OPTION *) override { ran("save as", w); }
    // ran() has already sent the end signal when this value is returned, so the dialog must still
    // pick up a result that comes after the signal.
    bool ReconnectAfterResume() override
    {
        ran("resume", nullptr);
        return reconnects;
    }
    // Reads the byte at job time, not when the job was set up; a dialog that kept only the
    // caller's pointer would deliver whatever the array holds by then.
    void SaveAnalogData(VirtualSubWindow *w, QMdiSubWindow *, const uint8_t *record) override
    {
        analogFirstByte = record[0];
        ran("analog", w);
    }
    void CancelFileOpen() override { ++openCancels; }

    // Common body of the jobs. The script runs before sig_ForceStop is sent, so whatever it does,
    // such as clicking cancel, happens while the dialog still counts the job as running. Without
    // the signal at the end exec() would have nothing to tell it that the job is over.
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
    // Atomic because a script sets it on the job's thread while another thread may ask for
    // fileProgress().
    std::atomic<int> progress{0};
    // The plain fields from here on are written during the job and read by the tests after exec()
    // has returned, so they carry no lock.
    QString job;
    QThread *jobThread = nullptr;
    bool reconnects = true;
    int openCancels = 0;
    // Outside the range of a byte, so -1 still means that no record arrived.
    int analogFirstByte = -1;
};

// Fixture for the jobs run through a main window. The members are built from top to bottom and
// destroyed in reverse: window needs subHost, and dlg goes first, while the main window and the
// sub-window it may point to still exist.
class WaitStop : public ::testing::Test
{
protected:
    // With auto-advance on, no test has to move the scripted clock by hand for a wait to pass.
    WaitStop() { clock.setAutoAdvance(true); }
    ScriptedClock clock;
    ScriptedModalDialogs dialogs;
    RecordingMainWindow main;
    TestSubWindowHost subHost;
    TestSubWindow window{&subHost};
    PAWaitStopDlg dlg;
    // Found by object name, as the dialog's widgets are not public; a renamed widget gives null
    // here and the tests would crash on it.
    QLabel *message() { return dlg.findChild<QLabel *>("m_strMsg"); }
    QPushButton *cancel() { return dlg.findChild<QPushButton *>("m_bnCancel"); }
};

// The waveform area's decode progress, as the window's waveform area sends it.
class DecodeProgressSource : public QObject
{
    Q_OBJECT
signals:
    // The tests send a share from 0 to 1, with flag 1 for a step on the way and flag 6 for the end
    // of the decode.
    void sig_UpdateDecodeProgress(double dbProgress, int iCaptureFlag);
};

// A protocol-analyser window whose capture is stopping: it answers the dialog's worker from the
// fields, and its capture ends at the status-bar request that runningRequests counts down to.
class StoppingWindow : public PaCaptureStopDoor
{
public:
    bool StopCaptureRunning() const override { return running; }
    bool StopHasWorker() const override { return worker; }
    bool StopDecodeIdle() const override { return idle; }
    bool StopMonitorTransferring() const override { return transferring; }
    int StopMonitorProgress() const override { return monitorProgress; }
    // Differs from the dialog's own "Waiting...", so the message shows whether the monitor
    // transfer or the drain was being reported.
    QString StopPhaseText() const override { return QStringLiteral("Data Transferring..."); }
    int StopBufferFillPercent() const override { return fill; }
    int StopSummaryProgress() const override { return summary; }
    bool StopWaveformDecodeFollows() const override { return waveDecode; }
    // The accessor is const but the dialog needs a plain QObject to connect to, hence the cast.
    QObject *StopWaveformArea() const override { return const_cast<DecodeProgressSource *>(&area); }
    // Acts as the script of the capture: with runningRequests at 3 the third call clears running,
    // and the one call the dialog makes after the end brings the count to 4.
    void StopUpdateStatusBar() override
    {
        if (++statusRequests >= runningRequests)
            running = false;
    }
    void CancelDecode() override { ++decodeCancels; }

    // Atomic throughout, because the dialog's worker asks for these while the test sets or reads
    // them on the GUI thread.
    std::atomic<bool> running{true}, worker{true}, idle{false}, transferring{false}, waveDecode{false};
    std::atomic<int> monitorProgress{0}, fill{0}, summary{0};
    std::atomic<int> statusRequests{0}, runningRequests{3}, decodeCancels{0};
    DecodeProgressSource area;
};

struct CaptureStop : ::testing::Test
{
    // Fixture for the capture stop. The tests build their dialogs as locals, so those are gone
    // before window and parent are destroyed and the parent does not delete a dialog on the stack.
    CaptureStop() { clock.setAutoAdvance(true); }
    // Runs the dialog; step runs every few milliseconds on the GUI thread while it is open.
    int run(PAWaitStopDlg &dlg, std::function<void()> step = {})
    {
        // A local timer: it ends with this call, so a step cannot run after the variables it
        // captured are gone. It is started before exec() but fires only once the dialog's event
        // loop turns.
        QTimer ticks;
        if (step) {
            QObject::connect(&ticks, &QTimer::timeout, step);
            ticks.start(5);
        }
        return dlg.exec();
    }
    QProgressBar *bar(PAWaitStopDlg &d) { return d.findChild<QProgressBar *>("m_progressBar"); }
    QPushButton *cancel(PAWaitStopDlg &d) { return d.findChild<QPushButton *>("m_bnCancel"); }
    ScriptedClock clock;
    StoppingWindow window;
    QWidget parent;
};

} // namespace

TEST_F(CaptureStop, WithoutAWorkerItReturnsAtOnce)
{
    // With no worker there is nothing to watch: exec() gives 0 at once, the status bar is not
    // asked for, and the dialog does not stay on the screen.
    window.worker = false;
    PAWaitStopDlg dlg(&window, &parent);
    EXPECT_EQ(dlg.taskKind(), 2);
    EXPECT_TRUE(dlg.isCaptureStop());
    EXPECT_EQ(run(dlg), 0);
    EXPECT_EQ(window.statusRequests, 0);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(CaptureStop, WatchesTheDrainUntilTheCaptureHasEnded)
{
    // One row gives the window's answers, then the bar value and the message that must stand at
    // the end.
    struct Case
    {
        const char *name;
        bool transferring, waveDecode;
        int fill, summary, monitor;
        int progress;
        const char *message;
    };
    // The expected values: the first row has 30 percent left in the buffer, so 100 - 30 = 70. The
    // second has (100 - 40) / 2 = 30 from the drain and 500 / 10 = 50 from the summary, together
    // 80. The third takes the monitor's 42 as it is and ignores the fill of 90.
    const Case cases[] = {
        {"buffer drain", false, false, 30, 0, 0, 70, "Waiting..."},
        // With a waveform decode to follow the drain counts half, the summary lists a tenth.
        {"drain and summary", false, true, 40, 500, 0, 80, "Waiting..."},
        {"monitor transfer", true, false, 90, 0, 42, 42, "Data Transferring..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, since a run uses up running and the request count.
        StoppingWindow w;
        w.transferring = c.transferring;
        w.waveDecode = c.waveDecode;
        w.fill = c.fill;
        w.summary = c.summary;
        w.monitorProgress = c.monitor;
        PAWaitStopDlg dlg(&w, &parent);
        EXPECT_FALSE(cancel(dlg)->isHidden()) << "a capture stop shows its cancel button";
        // The decode of the waveform ends at the start, so the dialog does not wait for it here.
        if (c.waveDecode)
            QTimer::singleShot(0, &w.area, [&] { emit w.area.sig_UpdateDecodeProgress(1.0, 6); });
        // Only the first row meets this condition. The picture is taken from a second dialog that
        // is shown but not executed, so the one under test starts its run unshown.
        if (c.monitor == 0 && !c.waveDecode) {
            PAWaitStopDlg shown(&w, &parent);
            saveGrab(shown, QStringLiteral("pa_capture_stop_dialog.png"));
            shown.hide();
        }
        // No step is passed: the countdown in StopUpdateStatusBar is enough to bring the run to
        // its end.
        run(dlg);
        EXPECT_FALSE(w.running);
        // The status bar is asked for while running and once more at the end.
        EXPECT_EQ(w.statusRequests, 4);
        EXPECT_EQ(bar(dlg)->maximum(), 100);
        EXPECT_EQ(bar(dlg)->value(), c.progress);
        EXPECT_EQ(dlg.findChild<QLabel *>("m_strMsg")->text(), c.message);
        EXPECT_TRUE(cancel(dlg)->isHidden()) << "the end hides the cancel button";
        // The capture ended by itself, so no cancel may have reached the window's decode.
        EXPECT_EQ(w.decodeCancels, 0);
    }
}

TEST_F(CaptureStop, NoSamplesNoBarAndNoWaveformWait)
{
    // Nothing in this test sends the end of a decode. If the dialog waited for the waveform
    // although the capture is idle, run() would not return.
    window.idle = true;
    window.waveDecode = true;
    PAWaitStopDlg dlg(&window, &parent);
    run(dlg);
    EXPECT_TRUE(bar(dlg)->isHidden());
    EXPECT_EQ(window.decodeCancels, 0);
}

TEST_F(CaptureStop, TheWaveformDecodeIsWaitedForAndMayBeCancelled)
{
    window.waveDecode = true;
    {
        // The decode's progress moves the bar; its end flag ends the wait.
        PAWaitStopDlg dlg(&window, &parent);
        // Counts only the ticks that fall into the decode wait, so the three actions below happen
        // in that order and on separate ticks.
        int steps = 0;
        // The first guarded tick sends a quarter, the next one reads the bar, the third sends the
        // end. The 85 fits a decode wait that fills the last fifth of the bar: 80 + 0.25 * 20, and
        // the full share then gives 100.
        run(dlg, [&] {
            if (window.running || cancel(dlg)->isHidden())
                return;
            // Capture over, decode wait on: the cancel button is offered meanwhile.
            if (++steps == 1)
                emit window.area.sig_UpdateDecodeProgress(0.25, 1);
            else if (steps == 2)
                EXPECT_EQ(bar(dlg)->value(), 85);
            else if (steps == 3)
                emit window.area.sig_UpdateDecodeProgress(1.0, 6);
        });
        // At least three, not exactly three, because further ticks may come between the end signal
        // and the close of the loop. It also proves that the checks inside the step were reached.
        EXPECT_GE(steps, 3);
        EXPECT_EQ(bar(dlg)->value(), 100);
        EXPECT_FALSE(dlg.isCancelled());
        EXPECT_EQ(window.decodeCancels, 0);
    }
    {
        // The fixture's window has already finished its capture in the block above, so the cancel
        // case needs one that is still running.
        StoppingWindow w;
        w.waveDecode = true;
        PAWaitStopDlg dlg(&w, &parent);
        run(dlg, [&] {
            // The test for isCancelled() keeps later ticks from clicking again, which would spoil
            // the count of exactly one decode cancel.
            if (!w.running && !cancel(dlg)->isHidden() && !dlg.isCancelled())
                cancel(dlg)->click();
        });
        EXPECT_TRUE(dlg.isCancelled());
        EXPECT_EQ(w.decodeCancels, 1) << "a cancel goes to the window's decode";
    }
}

TEST(PAInitDlgTest, EscapeLeavesItOpen)
{
    // A plain QDialog closes on Escape; the splash must stay until the start-up closes it. The
    // blank at the end of the title is part of the expected text.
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
    // The dialog is wired to itself as the start-up code would do it. Sender and receiver share a
    // thread, so the third line has been shown when the emit returns.
    QObject::connect(&dlg, &PAInitDlg::sig_OnMsgChange, &dlg, &PAInitDlg::ShowStartupText);
    const qint64 start = clock.elapsedMs();
    dlg.ShowStartupText("Load System Environment...");
    dlg.ShowStartupText("Device#1 ...");
    emit dlg.sig_OnMsgChange("Device#2 ...");
    // Three lines at 300 ms each make 900 ms of scripted time; a lower bound, since the clock may
    // be moved further.
    EXPECT_GE(clock.elapsedMs() - start, 900);
    EXPECT_EQ(dlg.startupText(), "Device#2 ...");
    // The line sits at the bottom of the picture.
    const QLabel *line = dlg.findChild<QLabel *>("m_StartupMsg");
    const QWidget *picture = dlg.findChild<QWidget *>("m_StartupImg");
    // bottom() is the last pixel row inside the line, so in a picture 200 high it must be 184,
    // which leaves 15 free rows below.
    EXPECT_EQ(line->geometry().bottom(), picture->height() - 16);
    saveGrab(dlg, "pa_init_dialog.png");
}

TEST(PAAboutDlgTest, CloseButtonClosesTheFixedBox)
{
    PAAboutDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.size(), QSize(395, 150));
    // Equal limits are what make the box fixed: the user cannot resize it.
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.windowTitle(), "About Protocol Analyzer");
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowSystemMenuHint);
    // A null pixmap would mean that the image was not found in the resources.
    EXPECT_FALSE(dlg.findChild<QLabel *>("imageLabel")->pixmap(Qt::ReturnByValue).isNull());
    saveGrab(dlg, "pa_about_dialog.png");
    // click() runs the connected slot before it returns, so the next line can check visibility
    // without an event loop.
    dlg.findChild<QPushButton *>("pushButton")->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(WaitStop, SaveRunsOnTheWorkerAndShowsTheFile)
{
    const QString file = "/home/user/captures/a/very/long/folder/name/spi_flash.MSW";
    // Runs on the worker thread: the file name and the second line reach the labels by signal, not
    // by a direct call to a widget.
    main.script = [&](VirtualSubWindow *) {
        main.progress = 2500;
        emit main.signals_.sig_OnFileProcStart(false, file);
        emit main.signals_.sig_OnSetMsg2("second line");
    };
    dlg.SetFileProcess(&main, &window, file, nullptr);
    // A plain save offers no cancel, unlike an open or a report save.
    EXPECT_TRUE(cancel()->isHidden());
    dlg.exec();
    EXPECT_EQ(main.job, "save " + file);
    EXPECT_NE(main.jobThread, QThread::currentThread());
    EXPECT_TRUE(message()->text().startsWith("Saving: "));
    // Only an upper limit, as a long path may be shown shortened to fit the label.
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
        // The click must run on the GUI thread. The blocking call holds the job until the cancel
        // has been handled, so the cancel arrives before the end signal; called from the GUI
        // thread itself it would deadlock.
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
        // The window is shared by both rounds, so the flag is cleared or the second round would
        // pass on the first one's cancel.
        window.fCancelLoad = false;
        d.SetSaveAs(&main, &window, &window, nullptr, nullptr, true);
        // The answer is queued before exec(), because the question opens inside the click, where
        // the test has no chance to reply.
        dialogs.answerNext(keep ? QMessageBox::Yes : QMessageBox::No);
        main.script = [&](VirtualSubWindow *) {
            QMetaObject::invokeMethod(d.findChild<QPushButton *>("m_bnCancel"), "click", Qt::BlockingQueuedConnection);
        };
        d.exec();
        // ASSERT, since last() on an empty list is not allowed.
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().title, "File Save");
        EXPECT_EQ(dialogs.shown().last().text, "Do you want to keep the unfinished file?");
        EXPECT_EQ(d.keepUnfinished(), keep);
        EXPECT_TRUE(window.fCancelLoad);   // cancelled either way
    }
    // The last argument alone decides whether a save-as can be cancelled.
    PAWaitStopDlg plain;
    plain.SetSaveAs(&main, &window, &window, nullptr, nullptr, false);
    EXPECT_TRUE(plain.findChild<QPushButton *>("m_bnCancel")->isHidden());
}

TEST_F(WaitStop, ResumeKeepsTheReconnectionResult)
{
    // Both results are tried, so a dialog that returned a constant would fail one round.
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
    // Changed after the hand-over and before the job: the job sees 0x5A only if the dialog took
    // its own copy.
    record[0] = 0;
    dlg.exec();
    EXPECT_EQ(main.job, "analog");
    EXPECT_EQ(main.analogFirstByte, 0x5A);
}

// A protocol-analyser window whose text export the dialog runs: it records the record it was
// handed and the thread, and clicks the dialog's cancel when asked to.
class ReportSavingWindow : public PaReportSaveDoor
{
public:
    void RunReportSave(const cPASaveCSVDat &record) override
    {
        // Copied out here, as the record is a reference that need not outlive the call.
        fileName = record.strFileName;
        jobThread = QThread::currentThread();
        if (clickCancel)
            QMetaObject::invokeMethod(clickCancel, "click", Qt::BlockingQueuedConnection);
        // host is used without a check, so a test sets it before it runs the dialog. The signal
        // comes last, after the optional click has been handled.
        emit host->waitStopSignals()->sig_ForceStop();
    }
    void CancelReportSave() override { ++cancels; }
    WaitStopHost *host = nullptr;
    QPushButton *clickCancel = nullptr;
    QString fileName;
    QThread *jobThread = nullptr;
    int cancels = 0;
};

TEST_F(WaitStop, ReportSaveRunsTheWindowsExportWithACopyAndCancelReachesIt)
{
    ReportSavingWindow saving;
    saving.host = &main;
    cPASaveCSVDat record;
    record.strFileName = QStringLiteral("/tmp/rows.CSV");
    dlg.SetReportSave(&main, &saving, record);
    // Emptying the caller's record shows that the export works on the dialog's own copy.
    record.strFileName.clear();
    EXPECT_EQ(dlg.taskKind(), int(PAWaitStopDlg::ReportSave));
    EXPECT_FALSE(cancel()->isHidden());
    EXPECT_EQ(message()->text(), "Waiting...");
    saving.clickCancel = cancel();
    dlg.exec();
    EXPECT_EQ(saving.fileName, "/tmp/rows.CSV");
    EXPECT_NE(saving.jobThread, QThread::currentThread());
    EXPECT_EQ(saving.cancels, 1);
    EXPECT_TRUE(dlg.isCancelled());
    EXPECT_FALSE(dlg.isBusy());
}

// Quitting the program (or closing every window) ends the dialog's loop while a window switch
// still runs on the worker: the job's end still arrives through the GUI thread and exec returns.
TEST_F(WaitStop, AQuitWhileTheJobRunsStillLetsItsEndArrive)
{
    // The rejection is handled in full before the job goes on, so the end signal is sent only
    // after the dialog has been told to close.
    main.script = [&](VirtualSubWindow *) { QMetaObject::invokeMethod(&dlg, "reject", Qt::BlockingQueuedConnection); };
    dlg.SetWindowProcess(&main, nullptr);
    dlg.exec();
    EXPECT_EQ(main.job, "switch");
    EXPECT_FALSE(dlg.isBusy());
}

TEST_F(WaitStop, PrepareStepsWithoutTheEventLoop)
{
    const char *const texts[] = {"Preparing the Logic Analyzer...", "Preparing the Protocol Analyzer...",
                                 "Converting Protocol Analyzer to Logic Analyzer..."};
    auto *bar = dlg.findChild<QProgressBar *>("m_progressBar");
    for (int i = 0; i < 3; ++i) {
        // The steps are shown without exec(), so text and bar must be right as soon as the call
        // returns; each step starts the bar again at 0 of 10.
        dlg.SetPrepareStep(&main, i);
        EXPECT_EQ(message()->text(), texts[i]);
        EXPECT_EQ(bar->maximum(), 10);
        EXPECT_EQ(bar->value(), 0);
    }
    dlg.SetProgressValue(7);
    EXPECT_EQ(bar->value(), 7);
    // SetTitleText adds to the word "Processing", while SetTitle below replaces the whole title.
    dlg.SetTitleText(" - Logic Analyzer");
    EXPECT_EQ(dlg.windowTitle(), "Processing - Logic Analyzer");
    dlg.SetTitle("Saving");
    EXPECT_EQ(dlg.windowTitle(), "Saving");
    dlg.SetPrepareStep(&main, 0);
    dlg.SetProgressValue(4);
    saveGrab(dlg, "pa_wait_stop_dialog.png");
}

#include "PaDialogsTest.moc"
