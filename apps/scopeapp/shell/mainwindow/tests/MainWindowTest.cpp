// The real main window on the demo instruments (and on a simulated scope behind the USB layer),
// under the offscreen platform: its start-up road, the host callbacks' neutral values, the
// redraw hand-shake, the decode notice, the lock pinning across a tab change, and the order of
// its teardown.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/DvmDlg.h"
#include "apps/scopeapp/dialogs/EnvSettingDlg.h"
#include "apps/scopeapp/dialogs/JxAbout.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/vkrEnvSettingModel.h"
#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/EvSettingsFile.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/VirtualEVStruct.h"
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"
#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/splash/JxSplashScreen.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeNames.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAPrivate.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"
#include "libs/scopehw/tests/CalibratedScope.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QPointer>
#include <QDir>
#include <QSignalSpy>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>

// Gives the tests a read-only view of state that the window does not publish. It stands outside
// the unnamed namespace, because a class inside one is a separate type that a friend declaration
// in a header could not name.
class MainWindowTestAccess
{
public:
    static QStringList pendingFiles(const MainWindow &w) { return w.pendingOpenFiles; }
    // Returned by reference, since a QTimer cannot be copied; the caller therefore sees the
    // timer's present state and must not use it after the window is gone.
    static const QTimer &repaintTimer(const MainWindow &w) { return w.repaintTimer; }
    static const QTimer &watchdogTimer(const MainWindow &w) { return w.watchdogTimer; }
    static const QTimer &autoSaveTimer(const MainWindow &w) { return w.autoSaveTimer; }
};

namespace {

// Looks up an entry of the display library by its ordinal and gives it the function type F. The
// cast checks nothing, so F must match the ordinal; the callers take both from the same DsoOrdinal
// names.
template <typename F> F DisplayEntry(int ordinal)
{
    return reinterpret_cast<F>(DsoDisplayOrdinal(ordinal));
}

// The same lookup for the hardware control library, with the types and ordinals from DsoHwOrdinal.
template <typename F> F HwEntry(int ordinal)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(ordinal));
}

// Every callback answers its neutral value (what the libraries see without a main window).
void ExpectNeutralCallbacks(bool windowExists)
{
    // False means that no lock was taken, so the caller has nothing to give back; the unlock that
    // follows answers false as well.
    EXPECT_FALSE(MainWindow::lockWaveDataCallback(true));
    EXPECT_FALSE(MainWindow::lockWaveDataCallback(false));
    EXPECT_FALSE(MainWindow::lockDecodeListCallback(true));
    EXPECT_FALSE(MainWindow::lockMathListCallback(true));
    EXPECT_FALSE(MainWindow::lockFFTListCallback(true));
    EXPECT_FALSE(MainWindow::waveDataCallback().dataPresent);
    EXPECT_TRUE(MainWindow::refChannelsCallback().isEmpty());
    EXPECT_TRUE(MainWindow::decodeHandlersCallback().isEmpty());
    EXPECT_TRUE(MainWindow::mathResultsCallback().isEmpty());
    EXPECT_TRUE(MainWindow::fftResultsCallback().isEmpty());
    EXPECT_TRUE(MainWindow::paintSettingCallback().ctrlRects[0].isEmpty());
    // Compared with a default-constructed record instead of a fixed number, so the check follows
    // the default if that changes.
    EXPECT_EQ(MainWindow::ctrlParamCallback().iChannelCount, CtrlPanelParam().iChannelCount);
    EXPECT_FALSE(MainWindow::analysisRequestCallback());
    EXPECT_TRUE(MainWindow::measSettingsCallback().listMeasItem.isEmpty());
    EXPECT_TRUE(MainWindow::fftSettingsCallback().listFftCh.isEmpty());
    // With a main window but no waveform window the math list holds one default item.
    EXPECT_EQ(MainWindow::mathSettingsCallback().listMathCh.size(), windowExists ? 1 : 0);
    EXPECT_TRUE(MainWindow::measResultCallback().isEmpty());
    EXPECT_TRUE(MainWindow::powerSeqSettingsCallback().isEmpty());
    EXPECT_TRUE(MainWindow::alwaysTrueCallback());
    // These are checked just for the case without a window. With one, they are not plain queries:
    // the draw and analysis callbacks change its flags and send signals.
    if (!windowExists) {
        EXPECT_EQ(MainWindow::flagsCallback(), 0);
        EXPECT_EQ(MainWindow::drawFinishedCallback(), 0);
        EXPECT_EQ(MainWindow::analysisResultCallback(3), 0);
        EXPECT_EQ(MainWindow::acquisitionFinishedCallback(), 0);
        EXPECT_TRUE(MainWindow::ownMeasSettingsCallback().listMeasItem.isEmpty());
    }
}

// Holds what a start-up depends on: folders, hooks, a simulated USB layer, scripted dialogs and
// options. Detection, notices and loading happen inside the MainWindow constructor, so a test
// plugs scopes and scripts dialogs first and then calls start().
class MainWindowTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        m_doc = useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        // Records the exit code instead of ending the process. The constructor then returns
        // normally, which is why a window exists even after a start that gave up.
        mainWindowHooks().exitProcess = [this](int code) { exitCode = code; };
    }
    void TearDown() override
    {
        // The window is destroyed while the hooks are still set, so a test's teardown hook sees
        // the steps; after that the hooks are cleared for the next test.
        window.reset();
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }

    // The main window as the program entry builds it.
    void start(bool primary)
    {
        // Decides between the two start-up roads: a primary instance empties the temp folder and
        // looks for instruments, while a second one warns and goes to demo mode.
        options.primaryInstance = primary;
        window = std::make_unique<MainWindow>(nullptr, &options);
    }

    // Stops the draw loop and the acquisition worker, so that only the test calls the callbacks.
    void quiet()
    {
        // Stopping both matters to tests that compare flag bits or count signals: a callback from
        // either thread would change them between two lines of the test.
        window->acquisitionWorker()->Stop(true);
        DisplayEntry<DsoOrdinal::StopDrawThread>(DsoOrdinal::kStopDrawThread)(window->renderer(), true);
    }

    // Processes events until `done` holds or the bound passes.
    template <typename P> bool waitFor(P done) { return WaitUntil(done); }

    QString m_doc;
    ScopeBench bench; // the USB layer with no instrument unless a test plugs one
    ScriptedModalDialogs dialogs;
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    // Stays -1 unless the start gave up, so comparing with -1 tells that the start ran to its end.
    int exitCode = -1;
};

// Creates an empty file, or empties an existing one. The folder must exist already, and a failed
// open ends just this helper, not the test that called it.
void Touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Reads the list of dialogs shown, which is separate from the message boxes in shown(): the demo
// notice appears here while shown() stays empty. The list keeps growing over several starts in one
// test.
QStringList DialogTitles(const ScriptedModalDialogs &d)
{
    QStringList titles;
    for (const ShownDialog &s : d.shownDialogs())
        titles << s.title;
    return titles;
}

TEST_F(MainWindowTest, CallbacksAnswerNeutralValuesBeforeConstructionAndAfterTheWindowIsGone)
{
    // The test needs a clean beginning: a window left over from elsewhere would answer the
    // callbacks itself.
    ASSERT_EQ(g_pMainWindow.load(), nullptr);
    ExpectNeutralCallbacks(false);
    start(true);
    // The callbacks are static and reach the window through this pointer, so it is set by the
    // constructor and cleared again by the destructor.
    EXPECT_EQ(g_pMainWindow.load(), window.get());
    window.reset();
    EXPECT_EQ(g_pMainWindow.load(), nullptr);
    ExpectNeutralCallbacks(false);
}

TEST_F(MainWindowTest, WithoutAWaveformWindowTheDataCallbacksAnswerEmptyAndTheLocksFalse)
{
    start(true);
    quiet();
    // The start made one waveform window, so index 5 names none, although the main window itself
    // exists.
    window->setForcedWindowIndex(5); // out of range: no active window
    ExpectNeutralCallbacks(true);
    // With -1 the window chooses its active window in the normal way again, and the locks work.
    window->setForcedWindowIndex(-1);
    EXPECT_TRUE(MainWindow::lockWaveDataCallback(true));
    // Gives back the lock just taken. The pair must be complete, or the wave data would still be
    // locked when the window closes.
    EXPECT_TRUE(MainWindow::lockWaveDataCallback(false));
}

TEST_F(MainWindowTest, WithoutInstrumentsThePrimaryRunsInDemoModeOnDemoInstruments)
{
    start(true);
    // No instrument is no reason to end the start: the exit hook was not called.
    EXPECT_EQ(exitCode, -1);
    EXPECT_TRUE(window->demoMode());
    ASSERT_EQ(window->deviceList().size(), 1);
    EXPECT_EQ(window->deviceList().first().name, "Demo 1");
    EXPECT_TRUE(DialogTitles(dialogs).contains("Demo Mode"));
    EXPECT_TRUE(dialogs.shown().isEmpty()); // no warning: this is the primary
    // The demo tab stays.
    const QTabWidget *tabs = window->form()->tabWidget;
    // One tab more than on the hardware road, where the test with a simulated scope counts 7.
    EXPECT_EQ(tabs->count(), 8);
    EXPECT_EQ(window->waveformWindows().size(), 1);
    EXPECT_TRUE(window->acquisitionWorker()->isRunning());
}

TEST_F(MainWindowTest, TheSplashFollowsTheStartUpSteps)
{
    bench.plug(ScopeBench::scope(500, "ZS-SPL1"));
    ASSERT_TRUE(QDir().mkpath(m_doc + "/Mirel/ZUV"));
    // The file name carries the serial number of the plugged scope. It gives the start some last
    // settings to look for, which is the final step in the expected list.
    Touch(m_doc + "/Mirel/ZUV/Env_ZS-SPL1.MOW");
    JxSplashScreen splash(QPixmap(32, 32));
    QStringList messages;
    // Each step's text as shown, before the dots start moving on it.
    QObject::connect(&splash, &QSplashScreen::messageChanged, [&messages, &splash](const QString &m) {
        // The text is sent again while the dots move. Keeping just the messages without dots
        // leaves one entry for each step.
        if (splash.dots() == 0)
            messages << m;
    });
    options.primaryInstance = true;
    window = std::make_unique<MainWindow>(&splash, &options);
    EXPECT_EQ(messages.join('|').toStdString(),
              "Preparing Environment|Loading Environment Settings|Detecting H/W Connection|Initializing H/W|"
              "Initializing Environment Components|Loading Last User Settings....");
}

TEST_F(MainWindowTest, TheSplashStepsAsideForAStartUpBoxAndComesBack)
{
    // The splash stays above every window: a box under it would look like a hung start.
    JxSplashScreen splash(QPixmap(64, 64));
    splash.show();
    // Begins as true, so the check below also fails if no box appeared and the action never ran.
    bool splashVisibleDuringBox = true;
    QString title;
    // The action runs while the box is open, the moment at which the splash must be out of the
    // way; looking after the constructor would find it visible again.
    dialogs.actOnNextDialog([&](QDialog &dialog) {
        title = dialog.windowTitle();
        splashVisibleDuringBox = splash.isVisible();
        dialog.accept();
    });
    options.primaryInstance = true;
    window = std::make_unique<MainWindow>(&splash, &options);
    EXPECT_EQ(title, "Demo Mode");
    EXPECT_FALSE(splashVisibleDuringBox);
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(MainWindowTest, AfterStartUpTheTimersRunAndTheHiddenControlsAreHidden)
{
    start(true);
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 16);
    // The repaint timer fires every 33 ms, about 30 times a second, and the watchdog once a
    // second. Auto save has a timer too, but it waits until the user chooses an interval.
    EXPECT_TRUE(MainWindowTestAccess::repaintTimer(*window).isActive());
    EXPECT_EQ(MainWindowTestAccess::repaintTimer(*window).interval(), 33);
    EXPECT_TRUE(MainWindowTestAccess::watchdogTimer(*window).isActive());
    EXPECT_EQ(MainWindowTestAccess::watchdogTimer(*window).interval(), 1000);
    EXPECT_FALSE(MainWindowTestAccess::autoSaveTimer(*window).isActive());
    // Showing the window also shows the children that were not hidden explicitly. Before that,
    // isHidden() is true for ordinary controls as well and would prove nothing.
    window->show();
    const Ui_MainWindow *ui = window->form();
    // The casts give the list one element type; without them the different widget classes could
    // not form an initializer list.
    for (const QWidget *w : {static_cast<QWidget *>(ui->gbRGB), static_cast<QWidget *>(ui->lbDebugInfo),
                             static_cast<QWidget *>(ui->bnOnlineUpdate), static_cast<QWidget *>(ui->lbClockSource),
                             static_cast<QWidget *>(ui->lbLogger), static_cast<QWidget *>(ui->lbTrigLaunch),
                             static_cast<QWidget *>(ui->lbPassFail), static_cast<QWidget *>(ui->bnSelfTest),
                             static_cast<QWidget *>(ui->btnSaveHtml_Detail)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // The capability read decides the decode and validation buttons.
    EXPECT_EQ(ui->bnDecode->isEnabled(), window->hasDecodeCapability());
    EXPECT_EQ(ui->btnEV->isEnabled(), window->hasEvCapability());
}

TEST_F(MainWindowTest, ASecondInstanceWarnsAndRunsInDemoModeLeavingTempAlone)
{
    // Stands for a file that the running primary instance still uses. The second instance must
    // leave it there, while the next test shows the primary removing such a file.
    const QString marker = dso::TempFolder() + "primary-file";
    Touch(marker);
    start(false);
    // One message box, the warning; the demo notice is in the other list and is checked through
    // the titles.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().title, "Warning");
    EXPECT_EQ(dialogs.shown().first().text,
              "Another DSO process detected, this program will continue in DEMO mode to avoid device "
              "ownership conflict!");
    EXPECT_TRUE(DialogTitles(dialogs).contains("Demo Mode"));
    EXPECT_TRUE(window->demoMode());
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(MainWindowTest, ThePrimaryEmptiesTemp)
{
    const QString marker = dso::TempFolder() + "stale-file";
    // Written before the start, because the folder is emptied during construction.
    Touch(marker);
    start(true);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(MainWindowTest, WithASimulatedScopeItTakesTheHardwareRoad)
{
    // Plugged before start(), since the constructor looks for instruments.
    bench.plug(ScopeBench::scope(500, "ZS-HW01"));
    start(true);
    EXPECT_EQ(exitCode, -1);
    EXPECT_FALSE(window->demoMode());
    ASSERT_EQ(window->deviceList().size(), 1);
    EXPECT_EQ(window->deviceList().first().name, "ZS-HW01");
    EXPECT_FALSE(DialogTitles(dialogs).contains("Demo Mode"));
    EXPECT_EQ(window->form()->tabWidget->count(), 7); // the demo tab is gone
    // Acquisitions come through the simulated scope and are drawn.
    window->show();
    // Waits for both counters: frames shows that acquisitions arrived, passes that the draw loop
    // ran. Either alone could rise while the other stands still.
    ASSERT_TRUE(waitFor([&] { return window->shownFrames() >= 2 && window->drawnPasses() >= 2; }))
        << window->shownFrames() << " frames, " << window->drawnPasses() << " passes";
    QDir().mkpath(QStringLiteral(JX_BUILD_DIR "/test-output"));
    // The picture is saved for a person to look at; nothing in the test reads it.
    window->grab().save(QStringLiteral(JX_BUILD_DIR "/test-output/scopeapp-mainwindow-sim.png"));
}

// Runs the same start twice, first with an impossible gain in the calibration record and then with
// the record untouched, so that the error can be put down to the gain.
TEST_F(MainWindowTest, CorruptCalibrationDataIsReportedAndTheStartGoesOn)
{
    // A calibration record with a gain no channel can have reads as corrupted.
    for (const bool corrupt : {true, false}) {
        // The dialog list is not emptied between the two starts. Remembering its length lets
        // mid(before) look at the dialogs of this start alone; otherwise the first round's "Error"
        // would show up in the second.
        const int before = dialogs.shownDialogs().size();
        sim::SimScope::Options o = ScopeBench::scope(500, corrupt ? "ZS-BAD1" : "ZS-CAL1");
        if (corrupt)
            o.calibration[0].gain = 1e-4;
        ASSERT_TRUE(scopetest::PlugCalibrated(bench, o));
        start(true);
        int64_t state = 0;
        // Asks the hardware library directly, so the test knows that the library saw the
        // corruption as well as that the window reported it. The value 4135 must appear in the
        // corrupted round and not in the other.
        ASSERT_TRUE(reinterpret_cast<DsoHwOrdinal::DevParam>(DsoHwCtrlOrdinal(DsoHwOrdinal::kGetDeviceParam))(
            window->hardware(), 0, 4099, &state));
        EXPECT_EQ(state == 4135, corrupt);
        EXPECT_EQ(DialogTitles(dialogs).mid(before).contains("Error"), corrupt);
        // The error is reported without ending the start: the worker has been created in both
        // rounds.
        EXPECT_NE(window->acquisitionWorker(), nullptr);
        // The window lets go of the scope before it is unplugged.
        window.reset();
        bench.registry.unplug(bench.plugged == 1 ? "sim:01" : "sim:02"); // the next case finds one scope
    }
}

TEST_F(MainWindowTest, AScopeOffUsb3GetsTheCableHintOnce)
{
    // The simulated scope connects at High speed, below USB 3, which brings up the hint but does
    // not push the start into demo mode.
    bench.plug(ScopeBench::scope(500, "ZS-USB2", jxusb::Speed::High));
    start(true);
    EXPECT_FALSE(window->demoMode());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().title, "USB connection");
    EXPECT_EQ(dialogs.shown().first().text, "For the best experience, please use a USB 3.0 cable and port.");
}

TEST_F(MainWindowTest, ACancelledDeviceChoiceEndsTheStartWithExitCodeOne)
{
    // Two scopes make the window ask which one to use; with a single one there would be no choice
    // to cancel.
    bench.plug(ScopeBench::scope(500, "ZS-A"));
    bench.plug(ScopeBench::scope(500, "ZS-B"));
    dialogs.rejectNextDialog();
    start(true);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(window->startupExitCode(), 1);
    // The constructor stopped before the renderer and the worker were made, so code that uses a
    // window after a failed start has to expect null for both.
    EXPECT_EQ(window->renderer(), nullptr);
    EXPECT_EQ(window->acquisitionWorker(), nullptr);
    const QStringList titles = DialogTitles(dialogs);
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), "Error");
}

// A window whose start ended has no worker: the re-arm bit re-arms nothing (the state word keeps
// its waiting acquisition) and asks nothing of a worker that is not there; the other bits still
// do their work.
TEST_F(MainWindowTest, TheRearmBitWithoutAWorkerReArmsNothing)
{
    bench.plug(ScopeBench::scope(500, "ZS-A"));
    bench.plug(ScopeBench::scope(500, "ZS-B"));
    dialogs.rejectNextDialog();
    start(true);
    ASSERT_EQ(window->acquisitionWorker(), nullptr);
    // The first argument names the bits to set and the second the bits to clear: the waiting
    // acquisition is on and the redraw request is off before the call.
    window->setFlags(MainWindow::kAcqFinished, MainWindow::kRedraw);
    // The top bit does not fit a positive int; the cast from unsigned keeps the bit pattern, which
    // is what the function examines.
    window->ApplyChangeFlags(int(0x80000000u), 0);
    EXPECT_TRUE(window->flags() & MainWindow::kAcqFinished);
    EXPECT_FALSE(window->flags() & MainWindow::kRedraw);
    // The same call with 0x40 added now raises the redraw flag, so the missing worker stops the
    // re-arm but not the handling of the remaining bits.
    window->ApplyChangeFlags(int(0x80000000u | 0x40u), 0);
    EXPECT_TRUE(window->flags() & MainWindow::kRedraw);
}

TEST_F(MainWindowTest, RemoteCommandsReachTheInterpreterAndTheAnswerComesBack)
{
    start(true);
    JxVISA visa;
    visa.setCommandTable(scopeapp::RemoteCommandTree, scopeapp::RemoteCommandTreeRows);
    QObject::connect(&visa, &JxVISA::receivedCommand, window.get(), &MainWindow::receivedCommand);
    QObject::connect(window.get(), &MainWindow::storeResponse, &visa, &JxVISA::storeResponse);
    // Watches the window's answer signal alongside the real connection, so the answer can be
    // examined without asking the server for it.
    QSignalSpy answers(window.get(), &MainWindow::storeResponse);
    uint32_t job = 0;
    EXPECT_EQ(JxVISAPrivate::writeCommand(&job, "*IDN?"), 0);
    // The answer is already there when writeCommand returns, without events being processed, which
    // is also what the remote fixture counts on.
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.first().at(1).toUInt(), 1u);
    EXPECT_TRUE(answers.first().at(3).toByteArray().contains("Serial No.: Demo 1")) << answers.first().at(3).toByteArray().toStdString();
}

TEST_F(MainWindowTest, DrawFinishedKeepsRedrawingWhileTheDrawnSettingsDifferThenClears)
{
    start(true);
    quiet();
    // Clears the redraw flag first, so that finding it set after the callback shows that the
    // callback itself set it.
    window->setFlags(0, MainWindow::kRedraw);
    // Points at the renderer's own copy of the settings, the ones its last pass used. Writing
    // through it plays the part of a draw pass without the draw loop running.
    CtrlPanelParam *drawn = DisplayEntry<DsoOrdinal::GetCtrlParam>(DsoOrdinal::kGetCtrlParam)(window->renderer());
    ASSERT_NE(drawn, nullptr);
    CtrlPanelParam current = window->ctrlParam();
    *drawn = current;
    // A difference in one value is enough. The callback compares the drawn settings with the
    // current ones, finds channel position 0 off by 1.0 and asks for another pass.
    drawn->dbPosition[0] = current.dbPosition[0] + 1.0; // the last pass drew another position
    QSignalSpy updates(window.get(), &MainWindow::sig_UpdateRequired);
    EXPECT_EQ(MainWindow::drawFinishedCallback(), 1);
    EXPECT_TRUE(window->flags() & MainWindow::kRedraw);
    // The update signal comes after a pass either way: once here, and once more below although the
    // settings then match. Only the flag depends on the comparison.
    EXPECT_EQ(updates.count(), 1);
    *drawn = current; // the next pass drew the current settings
    EXPECT_EQ(MainWindow::drawFinishedCallback(), 1);
    EXPECT_FALSE(window->flags() & MainWindow::kRedraw);
    EXPECT_EQ(updates.count(), 2);
}

TEST_F(MainWindowTest, TwoDecodeResultsBeforeTheSlotRunsGiveOneNotice)
{
    start(true);
    quiet();
    // Lets notices from the start run now, so that their slot cannot clear the posted flag in the
    // middle of the test.
    QCoreApplication::processEvents();
    // The state before a result is announced: a decode is pending and no notice is on its way.
    window->setFlags(MainWindow::kDecodePending, MainWindow::kDecodePosted);
    QSignalSpy notices(window.get(), &MainWindow::sig_DecodeUpdate);
    // The first call takes the pending flag, raises the posted flag and sends the notice. The
    // second finds the posted flag still up and sends nothing, so the count stays at 1.
    EXPECT_EQ(MainWindow::analysisResultCallback(3), 1);
    EXPECT_EQ(MainWindow::analysisResultCallback(3), 1);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(window->flags() & (MainWindow::kDecodePending | MainWindow::kDecodePosted), MainWindow::kDecodePosted);
    QCoreApplication::processEvents(); // the decode slot runs
    EXPECT_FALSE(window->flags() & MainWindow::kDecodePosted);
    // With the posted flag cleared by the slot, the next result is announced again. If the slot
    // left the flag up, no later decode would reach the display.
    MainWindow::analysisResultCallback(3);
    EXPECT_EQ(notices.count(), 2);
}

// The unlock callback is not told which window it is for. It has to return to the window that the
// same thread locked, even if another one is active by then; otherwise the first window stays
// locked and the second is unlocked without a lock.
TEST_F(MainWindowTest, ATabChangeBetweenLockAndUnlockUnlocksTheWindowThatWasLocked)
{
    start(true);
    quiet();
    WfmSubWnd *first = window->waveformWindows().at(0);
    WfmSubWnd *second = window->addWaveWindow("Second");
    QTabWidget *tabs = window->form()->tbWaveWnd;
    tabs->setCurrentIndex(0);

    // A worker thread takes the lock, the tab changes, the same thread unlocks.
    std::promise<bool> locked;
    // Two promises fix the order: the worker reports that it holds the lock, then waits until the
    // tab has changed before it unlocks.
    std::promise<void> tabChanged;
    std::future<bool> lockedNow = locked.get_future();
    std::future<void> changed = tabChanged.get_future();
    // The async policy gives the pair a thread of its own. A deferred one would not start until
    // asked for its result, and the wait below would never see it ready.
    std::future<bool> pair = std::async(std::launch::async, [&] {
        const bool ok = MainWindow::lockWaveDataCallback(true);
        // Reported before the check for failure, so that the test thread learns of a refused lock
        // at once instead of waiting for the time limit.
        locked.set_value(ok);
        if (!ok)
            return false;
        changed.wait();
        return MainWindow::lockWaveDataCallback(false);
    });
    ASSERT_EQ(lockedNow.wait_for(jx::test::HangGuard()), std::future_status::ready);
    ASSERT_TRUE(lockedNow.get());
    tabs->setCurrentIndex(1);
    EXPECT_EQ(window->activeSubWindow(), second);
    tabChanged.set_value();
    ASSERT_EQ(pair.wait_for(jx::test::HangGuard()), std::future_status::ready);
    EXPECT_TRUE(pair.get());
    // The first window is free again: another thread takes and gives back its lock at once.
    std::future<bool> other = std::async(std::launch::async, [first] { return first->lockData(true) && first->lockData(false); });
    ASSERT_EQ(other.wait_for(jx::test::HangGuard()), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

// Destroys a running window without closing it first and records the steps. Callbacks are cut off
// first, then the two threads that use the libraries are stopped, and only then are the display
// and hardware parts released.
TEST_F(MainWindowTest, TheDestructorWithoutACloseStopsWorkerAndRendererBeforeTheDevices)
{
    start(true);
    window->addWaveWindow("Second");
    QStringList steps;
    mainWindowHooks().teardownStep = [&steps](const char *step) {
        steps << QString::fromLatin1(step);
        // At the first step the pointer is already cleared, so a callback answers its neutral
        // value even though the window object still exists.
        if (steps.size() == 1) {
            EXPECT_EQ(MainWindow::flagsCallback(), 0) << "callbacks still reach the window";
        }
    };
    window.reset();
    EXPECT_EQ(steps, QStringList({"g_pMainWindow", "draw loop", "acquisition", "display", "hwCtrl", "analysis", "windows", "remote",
                                  "measurement"}));
}

TEST_F(MainWindowTest, ADrawPassThatLockedBeforeTheCloseReleasesItsLockAfterThePointerIsCleared)
{
    start(true);
    WfmSubWnd *const sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // The draw pass took the wave lock; the close clears the window pointer before the pass
    // gives the lock back.
    ASSERT_TRUE(MainWindow::lockWaveDataCallback(true));
    bool released = false;
    mainWindowHooks().teardownStep = [&released, sub](const char *step) {
        // Acts right after the pointer is cleared and ignores the later steps, so the lock is
        // given back once.
        if (QLatin1String(step) != QLatin1String("g_pMainWindow"))
            return;
        // The unlock has to find its window without g_pMainWindow, which is null by now; a
        // callback that merely answered false here would leave the wave data locked for the rest
        // of the teardown.
        released = MainWindow::lockWaveDataCallback(false);
        if (!released)
            sub->lockData(false); // so that a failure fails here instead of hanging the close
    };
    window.reset();
    EXPECT_TRUE(released) << "the lock taken before the close was left held";
}

TEST_F(MainWindowTest, ConfirmExitAsksUnlessTheHintIsDisabled)
{
    start(true);
    quiet();
    // Answers the next box by button text. It is set before confirmExit, which does not return
    // until the box is closed.
    dialogs.clickNext("Cancel");
    // The second argument decides whether the box also offers "Save": with true there are three
    // buttons, with false two.
    EXPECT_FALSE(window->confirmExit("Exit Software", true));
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The platform's button layout orders them by role.
    QStringList texts = dialogs.shown().last().buttonTexts;
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Cancel", "Exit", "Save"}));
    dialogs.clickNext("Exit");
    EXPECT_TRUE(window->confirmExit("Exit Software", false));
    texts = dialogs.shown().last().buttonTexts;
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Cancel", "Exit"}));
    EXPECT_EQ(dialogs.shown().last().text, "Are you sure you want to exit the program?");
    // Switches the question off through the environment setting. The next call agrees at once, and
    // the count of boxes stays at 2.
    ASSERT_TRUE(SetEnvValue(6, true));
    EXPECT_TRUE(window->confirmExit("Exit Software", true));
    EXPECT_EQ(dialogs.shown().size(), 2);
    // Declined: everything keeps running.
    EXPECT_TRUE(window->acquisitionWorker() != nullptr);
    // Confirming is merely an answer: even the accepted calls do not begin the shutdown, which is
    // left to the caller.
    EXPECT_FALSE(window->flags() & MainWindow::kClosing);
}

TEST_F(MainWindowTest, LastUserSettingsLoadOnlyWithAClearMarker)
{
    bench.plug(ScopeBench::scope(500, "ZS-ENV1"));
    QStringList loaded;
    // Stands in for the loader and notes which files it is asked for, so empty files are enough
    // for this test.
    mainWindowHooks().loadEnvironmentFile = [&loaded](MainWindow &, const QString &path) {
        loaded << path;
        return true;
    };
    // Both files exist in both starts. What differs is the marker, which is set while settings
    // load and cleared afterwards; finding it still set means that the last attempt did not
    // finish.
    ASSERT_TRUE(QDir().mkpath(m_doc + "/Mirel/ZUV"));
    const QString own = m_doc + "/Mirel/ZUV/Env_ZS-ENV1.MOW";
    const QString shared = m_doc + "/Mirel/ZUV/DsoLastEnv.MOW";
    Touch(own);
    Touch(shared);
    // A start that ended while loading left 1: defaults, files kept.
    ASSERT_TRUE(SetEnvValue(kEnvLoadLastEnv, 1));
    start(true);
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_TRUE(QFile::exists(shared));
    // The first window has to be gone before the marker is changed and a second start is made on
    // the same scope.
    window.reset();

    ASSERT_TRUE(SetEnvValue(kEnvLoadLastEnv, 0));
    start(true);
    // The file named after the scope's serial number wins over the shared one, which is not loaded
    // as well but removed.
    EXPECT_EQ(loaded, QStringList({own}));
    EXPECT_EQ(EnvValue(kEnvLoadLastEnv).toInt(), 0);
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_TRUE(QFile::exists(own));
    // The run state after loading is -1, the value that the next test also expects in place of a
    // stored 0.
    EXPECT_EQ(window->ctrlParam().iRunState, -1);
}

TEST_F(MainWindowTest, LoadedSettingsComeBackRunningWithoutRollModeAndValidationAsDefaults)
{
    bench.plug(ScopeBench::scope(500, "ZS-ENV2"));
    ASSERT_TRUE(QDir().mkpath(m_doc + "/Mirel/ZUV"));
    Touch(m_doc + "/Mirel/ZUV/Env_ZS-ENV2.MOW");
    struct Case
    {
        uint32_t modeFlags;
        bool expectDefaults;
    };
    // The two cases are handled differently. Roll and stream modes are taken off and the other
    // loaded settings stay, while validation mode throws the loaded settings away altogether.
    for (const Case &c : {Case{ModeFlag::kRoll | ModeFlag::kStream, false}, Case{ModeFlag::kValidation, true}}) {
        mainWindowHooks().loadEnvironmentFile = [&c](MainWindow &w, const QString &) {
            CtrlPanelParam p = w.ctrlParam();
            p.uModeFlags |= c.modeFlags;
            // The stored state is 0, and the start must turn it into -1. The position serves as a
            // marker that tells kept settings from defaults.
            p.iRunState = 0;
            p.dbPosition[0] = 3.5;
            w.setCtrlParam(p);
            return true;
        };
        start(true);
        const CtrlPanelParam p = window->ctrlParam();
        EXPECT_FALSE(p.IsRollMode()) << c.modeFlags;
        EXPECT_FALSE(p.IsStreamMode()) << c.modeFlags;
        EXPECT_FALSE(p.IsValidationMode()) << c.modeFlags;
        EXPECT_EQ(p.iRunState, -1) << c.modeFlags;
        // Both sides are truth values: in the first case 3.5 was kept and defaults are not
        // expected, so true equals true; in the second the position is no longer 3.5, so false
        // equals false.
        EXPECT_EQ(p.dbPosition[0] == 3.5, !c.expectDefaults) << c.modeFlags;
        window.reset();
    }
}

TEST_F(MainWindowTest, ATranslationIsLookedUpUnderItsExactName)
{
    start(true);
    quiet();
    // "lang/dso_lang_xx.qm" lies below the test programs; a code that only begins with "xx" finds
    // nothing, and the earlier translation goes.
    ASSERT_TRUE(window->loadTranslation("lang/dso_lang_xx.qm"));
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Open File"), QString::fromUtf8("Datei öffnen"));
    EXPECT_FALSE(window->loadTranslation("lang/dso_lang_xx_XX.qm"));
    // The failed load has still removed the previous translator, so the text comes back in its
    // source form. This also leaves no German text behind for later tests.
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Open File"), "Open File");
}

TEST_F(MainWindowTest, CommandLineFilesArePostedForTheEventLoop)
{
    // The constructor reads these, so they are set before start().
    options.positionalArguments = QStringList{"a.mow", "b.mow"};
    start(true);
    EXPECT_EQ(exitCode, -1);
    // The event handling opens them one by one from the pending list.
    EXPECT_EQ(MainWindowTestAccess::pendingFiles(*window), QStringList({"a.mow", "b.mow"}));
}

// Checks the path from acquisition to screen by its outcome: the window is grabbed, and a script
// counts the pixels in the colour of each enabled channel inside the plot area.
TEST_F(MainWindowTest, TheDemoScopesDrawLiveTracesIntoTheActiveWindowsPlot)
{
    start(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // Three drawn acquisitions (bounded).
    // A pass counts once it follows a shown acquisition.
    uint64_t drawnAfterFrame = 0, lastFrames = 0, lastPasses = window->drawnPasses();
    ASSERT_TRUE(waitFor([&] {
        // Counts a pass when both counters have moved since the last count. Frames going from 1 to
        // 2 and passes from 4 to 7 count once, and ten passes over the same frame count nothing.
        if (window->shownFrames() != lastFrames && window->drawnPasses() != lastPasses) {
            ++drawnAfterFrame;
            lastFrames = window->shownFrames();
            lastPasses = window->drawnPasses();
        }
        return drawnAfterFrame >= 3 && sub->hasWaveData();
    })) << window->shownFrames() << " frames, " << window->drawnPasses()
                 << " passes, data " << sub->hasWaveData() << ", status " << window->acquisitionWorker()->Status()
                 << ", flags " << window->flags();
    // Lets pending paint events through, so that the grabbed picture shows the last drawn pass.
    QCoreApplication::processEvents();

    const QImage screen = window->grab().toImage();
    const QString dir = QStringLiteral(JX_BUILD_DIR "/test-output");
    QDir().mkpath(dir);
    const QString png = dir + "/scopeapp-mainwindow-demo.png";
    ASSERT_TRUE(screen.save(png));

    // The plot rectangle is relative to the drawing widget, while the picture shows the whole
    // window; the widget's origin is added to bring the two together.
    const QRect plot = sub->paintSetting().Rect(0, CtrlRect::kPlot)
                           .translated(sub->drawingWidget()->mapTo(window.get(), QPoint(0, 0)));
    ASSERT_FALSE(plot.isNull());
    const CtrlPanelParam p = sub->ctrlParam();
    QStringList args = {png, QString::number(plot.left()), QString::number(plot.top()), QString::number(plot.width()),
                        QString::number(plot.height())};
    QList<int> on;
    for (int ch = 0; ch < p.iChannelCount; ++ch)
        if (p.IsChannelOn(ch)) {
            on << ch;
            // name() gives "#rrggbb", and mid(1) drops the hash sign before the colour goes to the
            // script.
            args << dso::ChannelColor(ch).name().mid(1);
        }
    ASSERT_FALSE(on.isEmpty());
    const jxtest::PythonRun run = jxtest::RunPythonScript("apps/scopeapp/shell/mainwindow/tests/png_colours.py", args);
    ASSERT_TRUE(run.ok()) << run;
    const QList<QByteArray> counts = run.out.trimmed().split('\n');
    // The script prints one count per colour in the order of its arguments, so line k belongs to
    // on[k]. Unequal sizes would pair counts with the wrong channels or run past the end.
    ASSERT_EQ(counts.size(), on.size());
    for (int k = 0; k < on.size(); ++k)
        EXPECT_GT(counts[k].toInt(), 100) << "channel " << on[k];
}

} // namespace

namespace {

// The Options dialog from the main window's button: "Show Waveform Captured Time" turned off and
// stored, found stored again by a new main window's dialog; a second click raises the open one.
TEST_F(MainWindowTest, OptionsFromTheMainWindowStoreTheCapturedTimeChoice)
{
    start(true);
    quiet();
    // The setting begins as on, so finding it off later must come from the click in the dialog.
    ASSERT_EQ(EnvValue(5), QVariant(true));
    window->form()->bnEnvSetting->click();
    QList<EnvSettingDlg *> open = window->findChildren<EnvSettingDlg *>();
    ASSERT_EQ(open.size(), 1);
    window->form()->bnEnvSetting->click();
    EXPECT_EQ(window->findChildren<EnvSettingDlg *>().size(), 1);
    // A guarded pointer that turns null when the dialog is deleted, which the check after closing
    // relies on.
    QPointer<EnvSettingDlg> dlg = open.first();
    auto *captured = qobject_cast<QCheckBox *>(dlg->envModel()->editor(5));
    ASSERT_NE(captured, nullptr);
    EXPECT_TRUE(captured->isChecked());
    // Clicked as the user does; click() because the start-up boxes may still block input events.
    captured->click();
    dlg->findChild<QPushButton *>("bnOK")->click();
    // Deferred deletes run in the program's event loop; outside one the test hands them over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull()) << "the dialog deletes itself when closed";
    EXPECT_EQ(EnvValue(5), QVariant(false));

    // Reads the settings file itself, so the checks below see what is on disk and not the values
    // held in memory. A file that cannot be opened gives an empty array and fails the search.
    auto stored = [] {
        QFile f(EnvSettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_NE(stored().indexOf("[Show Waveform Captured Time]\r\n0;"), -1) << stored().constData();
    window.reset();
    // Checked again after the window is gone and once more after a new start, since either could
    // write the settings file again and bring the default back.
    EXPECT_NE(stored().indexOf("[Show Waveform Captured Time]\r\n0;"), -1) << stored().constData();
    start(true);
    quiet();
    EXPECT_NE(stored().indexOf("[Show Waveform Captured Time]\r\n0;"), -1) << stored().constData();
    window->form()->bnEnvSetting->click();
    open = window->findChildren<EnvSettingDlg *>();
    ASSERT_EQ(open.size(), 1);
    // The new dialog takes its state from the stored value: the box is now unticked.
    EXPECT_FALSE(qobject_cast<QCheckBox *>(open.first()->envModel()->editor(5))->isChecked());
    window->form()->bnFontSetting->click();
    EXPECT_EQ(window->findChildren<FontSettingDlg *>().size(), 1);
}

// The Help menu's first entry opens one about box with the instruments' paragraphs; the first
// Calibration entry shows the compensation instructions through the modal seam; the voltmeter
// button opens one voltmeter.
TEST_F(MainWindowTest, HelpCalibrationAndVoltmeterButtonsOpenTheirWindows)
{
    start(true);
    quiet();
    QMenu *help = window->form()->bnHelp->menu();
    ASSERT_NE(help, nullptr);
    QStringList entries;
    for (QAction *a : help->actions())
        entries << a->text();
    // The empty text is the separator after "About", which also counts as an action. That is why
    // the first manual is entry 2 below, not entry 1.
    EXPECT_EQ(entries, (QStringList{"About", "", "DSO User Manual", "Decode / Trigger Manual",
                                    "Electrical Validation Manual", "Power on Timing Sequence Manual"}));
    help->actions().at(0)->trigger();
    // Triggered twice on purpose: the second time must find the open about box and not make
    // another.
    help->actions().at(0)->trigger();
    const QList<JxAbout *> abouts = window->findChildren<JxAbout *>();
    ASSERT_EQ(abouts.size(), 1);
    EXPECT_TRUE(abouts.first()->lbDevInfo->text().contains(QStringLiteral("Ext Clock = No")))
        << abouts.first()->lbDevInfo->text().toStdString();
    // A manual entry opens no window.
    help->actions().at(2)->trigger();
    EXPECT_EQ(window->findChildren<JxAbout *>().size(), 1);

    QMenu *calibration = window->form()->bnCalibration->menu();
    ASSERT_NE(calibration, nullptr);
    ASSERT_EQ(calibration->actions().size(), 3);
    EXPECT_EQ(calibration->actions().at(0)->text(), QStringLiteral("Signal path compensation (SPC)"));
    EXPECT_EQ(calibration->actions().at(2)->data().toInt(), 2);
    const int before = dialogs.shownDialogs().size();
    // The compensation dialog is modal, so its dismissal is arranged beforehand and trigger() can
    // return.
    dialogs.rejectNextDialog();
    calibration->actions().at(0)->trigger();
    ASSERT_EQ(dialogs.shownDialogs().size(), before + 1);
    EXPECT_EQ(dialogs.shownDialogs().last().className, QStringLiteral("SPCSetupDlg"));

    window->form()->btnDVM->click();
    window->form()->btnDVM->click();
    const QList<DvmDlg *> meters = window->findChildren<DvmDlg *>();
    ASSERT_EQ(meters.size(), 1);
    // Bound to the program's controller: one item per channel of the open (demo) instruments.
    EXPECT_EQ(meters.first()->cbChannel->count(),
              HwEntry<DsoHwOrdinal::Count>(DsoHwOrdinal::kGetChannelCount)(window->hardware()));
    EXPECT_GT(meters.first()->cbChannel->count(), 0);
}

} // namespace

namespace {

// The waveform windows: the first is "untitled1", an eleventh is refused, and the active one
// split into two zones draws channels 1 and 2 in the left zone and 3 and 4 in the right one.
TEST_F(MainWindowTest, WaveformWindowsAreNumberedAtMostTenAndTwoZonesSplitTheChannels)
{
    start(true);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), jx::test::HangBound()));
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowName(), QStringLiteral("untitled1"));

    // The layout is changed in a copy of the window's settings and then handed back. The following
    // relayout() computes the zone rectangles that hitRects() returns further down.
    CtrlPanelParam p = sub->ctrlParam();
    p.iDisplayLayout = 1;   // two zones side by side
    p.iPanelCount = 2;
    // The mask names the zones a channel is drawn in, one bit for each zone: channels 0 and 1 get
    // 0x1 for the left zone, the others 0x2 for the right one.
    for (int ch = 0; ch < p.iChannelCount; ++ch)
        p.iPanelMask[ch] = ch < 2 ? 0x1 : 0x2;
    sub->setCtrlParam(p, 0);
    sub->relayout();
    // Counts from after the change: three more shown frames give the draw loop time to replace the
    // picture made with the old layout.
    const uint64_t frames = window->shownFrames();
    ASSERT_TRUE(waitFor([&] { return window->shownFrames() >= frames + 3 && sub->hasWaveData(); }));
    QCoreApplication::processEvents();
    const QImage screen = window->grab().toImage();
    const QString dir = QStringLiteral(JX_BUILD_DIR "/test-output");
    QDir().mkpath(dir);
    const QString png = dir + "/scopeapp-mainwindow-two-zones.png";
    ASSERT_TRUE(screen.save(png));
    const QPoint at = sub->drawingWidget()->mapTo(window.get(), QPoint(0, 0));
    for (int zone = 0; zone < 2; ++zone) {
        const QRect plot = sub->hitRects(zone).value(CtrlRect::kPlot).translated(at);
        ASSERT_TRUE(plot.isValid()) << zone;
        QStringList args = {png, QString::number(plot.left()), QString::number(plot.top()),
                            QString::number(plot.width()), QString::number(plot.height())};
        // All four colours are counted in each zone, not just the expected two, so a trace that
        // strays into the wrong zone is noticed.
        for (int ch = 0; ch < 4; ++ch)
            args << dso::ChannelColor(ch).name().mid(1);
        const jxtest::PythonRun run =
            jxtest::RunPythonScript("apps/scopeapp/shell/mainwindow/tests/png_colours.py", args);
        ASSERT_TRUE(run.ok()) << run;
        const QList<QByteArray> counts = run.out.trimmed().split('\n');
        ASSERT_EQ(counts.size(), 4);
        for (int ch = 0; ch < 4; ++ch) {
            // True when the channel belongs to this zone. Channel 2 in zone 1 gives false equal to
            // false, so it is expected there; channel 2 in zone 0 gives false equal to true, so it
            // is not.
            const bool here = (ch < 2) == (zone == 0);
            // The two limits lie apart on purpose: a trace must give more than 100 pixels, while
            // fewer than 20 are put up with where no trace belongs.
            if (here)
                EXPECT_GT(counts[ch].toInt(), 100) << "zone " << zone << " channel " << ch;
            else
                EXPECT_LT(counts[ch].toInt(), 20) << "zone " << zone << " channel " << ch;
        }
    }

    quiet();
    // Begins at 2 because the start has already made the first window. An empty name makes the
    // window number itself, so the last one is "untitled10".
    for (int n = 2; n <= WfmSubWnd::kMaxWindows; ++n)
        ASSERT_NE(window->addWaveWindow(QString()), nullptr) << n;
    EXPECT_EQ(window->waveformWindows().last()->windowName(), QStringLiteral("untitled10"));
    // The refusal is a null pointer, and the list keeps its size, so callers of addWaveWindow have
    // to check the result.
    EXPECT_EQ(window->addWaveWindow(QString()), nullptr);
    EXPECT_EQ(window->waveformWindows().size(), WfmSubWnd::kMaxWindows);
}

} // namespace
TEST_F(MainWindowTest, TheEVButtonAppliesTheWizardsSettingsToTheActiveWindow)
{
    // Both buses are registered before the start, so the main window and its wizard find them.
    RegisterEVI2C();
    RegisterEVI3C();
    // EV settings are applied only with an instrument connected: a simulated one of a model
    // that validates.
    bench.plug(ScopeBench::scope(504, "ZS-EV01"));
    start(true);
    quiet();
    window->show();
    ASSERT_TRUE(window->form()->btnEV->isEnabled());
    WfmSubWnd *sub = window->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // A new window's EV settings are the I2C ones the window set up itself (not the record's
    // never-applied default), so the wizard opens on them.
    EV_SETTINGS start = sub->evSettings();
    // The record must hold real I2C settings here, because it is the base of the expected record
    // built inside the wizard action below.
    ASSERT_EQ(start.fDefault, 0);
    ASSERT_EQ(start.iBusType, 0);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString json = dir.filePath("applied.json"), mev = dir.filePath("applied.MEV");
    EV_SETTINGS direct;
    // An ASSERT inside the action leaves just the lambda. This flag is set on its last line, so
    // the test stops below if the walk through the wizard was cut short.
    bool walked = false;
    dialogs.actOnNextDialog([&](QDialog &d) {
        auto *wizard = qobject_cast<EVSettings_UI *>(&d);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->currentBusCode(), 0);
        // The one value changed by hand. It is found again in the applied record as 5000000, the
        // 5.0 multiplied by a million.
        wizard->generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage")->setValue(5.0);
        auto *next = wizard->findChild<QPushButton *>("btnNext");
        // Three clicks lead from the general page to the validation page. There the same button
        // applies the settings, so the fourth click below comes after the exports.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_EQ(wizard->shownPageKind(), kEVPageValidation);
        // Answers the file dialog that the export opens, and so has to come before the click. The
        // two exports use the same button and differ in the chosen file's extension, .json or
        // .MEV.
        dialogs.chooseNext(json);
        QTest::mouseClick(wizard->findChild<QPushButton *>("btnExport"), Qt::LeftButton);
        dialogs.chooseNext(mev);
        QTest::mouseClick(wizard->findChild<QPushButton *>("btnExport"), Qt::LeftButton);
        // What the bus object stores by itself, as Apply does it.
        direct = start;
        direct.iBusType = 0;
        direct.iLineCount = 2;
        // Builds the expected record while the wizard is still open, because the bus object
        // belongs to it. The bus block and the general part are stored by separate calls, and both
        // are needed for an equal record.
        wizard->busObject()->StoreToSettings(direct);
        wizard->busObject()->StoreGeneral(direct.general);
        direct.fDefault = 0;
        QTest::mouseClick(next, Qt::LeftButton);
        walked = true;
    });
    // Opens the wizard as a modal dialog, so the whole action above has run by the time this click
    // returns.
    QTest::mouseClick(window->form()->btnEV, Qt::LeftButton);
    ASSERT_TRUE(walked);
    ASSERT_EQ(dialogs.shownDialogs().last().title, "Electrical Validation");

    const EV_SETTINGS applied = sub->evSettings();
    EXPECT_EQ(applied.fDefault, 0);
    EXPECT_EQ(applied.iBusType, 0u);
    EXPECT_EQ(i2cev::get<uint64_t>(applied.busBlockA, i2cev::kWorkingVoltage), 5000000u);
    // Compares the serialized records: what came through the button must equal what the bus object
    // stores directly.
    EXPECT_EQ(EvSettingsFile::toBytes(applied), EvSettingsFile::toBytes(direct));
    // The acquisition worker is handed the same record.
    EXPECT_EQ(EvSettingsFile::toBytes(MainWindow::evSettingsCallback()), EvSettingsFile::toBytes(applied));

    // The record exported from the wizard reads back equal from both files.
    EV_SETTINGS fromMev;
    ASSERT_TRUE(LoadEVSettingsFile(mev, fromMev));
    EXPECT_EQ(EvSettingsFile::toBytes(fromMev), EvSettingsFile::toBytes(applied));
    // The JSON file carries the bus's JSON section (not every byte of the record): what it reads
    // back writes the same document again.
    EV_SETTINGS fromJson = start;
    // Loaded over the record from before the wizard, so the changed voltage must come out of the
    // file and cannot have been there already.
    ASSERT_TRUE(LoadEVSettingsJsonFile(json, fromJson));
    EXPECT_EQ(fromJson.iBusType, applied.iBusType);
    // The bus block must match byte for byte. The rest of the record is judged by writing it out
    // again, as the JSON form leaves some bytes out.
    EXPECT_EQ(std::memcmp(fromJson.busBlockA, applied.busBlockA, sizeof applied.busBlockA), 0);
    size_t written = 0;
    const QByteArray again = SaveEVSettingsJson(fromJson, 1 << 20, &written);
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(again.isEmpty());
    // Blanks at either end are cut off on both sides, so a trailing line break in the file does
    // not count as a difference.
    EXPECT_EQ(again.trimmed(), file.readAll().trimmed());

    // Opened again, the wizard shows the applied settings; a cancel keeps them.
    dialogs.actOnNextDialog([](QDialog &d) {
        auto *wizard = qobject_cast<EVSettings_UI *>(&d);
        ASSERT_NE(wizard, nullptr);
        // Reads the value from the wizard's own field, which shows that it opens on the applied
        // record and not on defaults.
        EXPECT_DOUBLE_EQ(wizard->generalPage()->findChild<QDoubleSpinBox *>("spWorkVoltage")->value(), 5.0);
    });
    QTest::mouseClick(window->form()->btnEV, Qt::LeftButton);
    EXPECT_EQ(EvSettingsFile::toBytes(sub->evSettings()), EvSettingsFile::toBytes(applied));
}
