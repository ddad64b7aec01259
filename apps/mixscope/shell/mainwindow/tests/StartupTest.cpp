// The program's start-up in process: the command line, the start-up trace, the start-up dialog's
// texts and the window that comes up, over the built run time with its default packs; without
// the run time; and with two simulated analysers on USB 3.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/shell/mainwindow/ProgramEntry.h"
#include "apps/mixscope/shell/mainwindow/cDeviceManager.h"
#include "apps/mixscope/shell/mainwindow/cMemManager.h"
#include "apps/mixscope/shell/startpage/vkrStartMenu.h"
#include "apps/mixscope/services/startup/StartupTrace.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/python/RunPython.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace {

class Startup : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        clock.setAutoAdvance(true);
        RL::setSystemSearch(false);
        writeConfig(QStringLiteral("SystemLogFile"), path("startup.trace"));
    }

    void TearDown() override
    {
        StartupTrace::setCurrent(nullptr);
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        RL::CurrentModelFamily = 4;
        std::memset(RL::DeviceSlotTable, 0, sizeof RL::DeviceSlotTable);
        MainWindowTest::TearDown();
    }

    // Runs the program's start-up from the trace on, as main does; `loop` stands for the event loop.
    int run(VKRMainWindow &window, const QStringList &arguments, const std::function<int()> &loop)
    {
        trace = std::make_unique<StartupTrace>(SystemLogFilePath());
        StartupTrace::setCurrent(trace.get());
        StartupTrace::recordCurrent(1, 82);
        // The start-up dialog runs until the worker has reported and the build has finished.
        dialogs.actOnNextDialog([&](QDialog &dialog) {
            shownInitDialog = dialog.windowTitle();
            processUntil([&] { return window.isStartupDone() && !dialog.isVisible() && workerGone(); });
        });
        return RunMixscope(window, ParseMixscopeCommandLine(arguments), nullptr, true, loop);
    }

    // The worker deletes itself once the build has finished; its last queued events run then.
    static bool workerGone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }

    QList<QPair<int, int>> traceRecords()
    {
        const jxtest::PythonRun reader =
            jxtest::RunPythonScript(QStringLiteral("apps/mixscope/services/startup/tests/decode_startup_trace.py"),
                                    {path("startup.trace"), QString::fromLatin1(StartupTrace::kScramblerKey),
                                     QString::number(StartupTrace::kChainStart)});
        EXPECT_TRUE(reader.ok()) << reader;
        QList<QPair<int, int>> out;
        for (const QByteArray &line : reader.out.split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.size() == 3 && words[0] == "File")
                out.append({words[1].toInt(), words[2].toInt()});
        }
        return out;
    }

    static void saveGrab(QWidget &widget, const QString &name)
    {
        const QByteArray folder = qgetenv("JX_DIALOG_GRABS");
        if (!folder.isEmpty())
            widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    ScriptedClock clock;
    std::unique_ptr<StartupTrace> trace;
    QString shownInitDialog;
};

} // namespace

TEST(CommandLine, PortHostAndPositionalArguments)
{
    struct Case { QStringList args; QString host; int port; QStringList positional; };
    const Case cases[] = {
        {{"mixscope", "--port", "abc"}, "", 0, {}},
        {{"mixscope", "--port", "5025"}, "", 5025, {}},
        {{"mixscope"}, "", 0, {}},
        {{"mixscope", "--host", "grpc", "--port", "5030"}, "grpc", 5030, {}},
        {{"mixscope", "first.MSW", "second.MSW"}, "", 0, {"first.MSW", "second.MSW"}},
    };
    for (const Case &c : cases) {
        const MixscopeCommandLine line = ParseMixscopeCommandLine(c.args);
        EXPECT_EQ(line.options.host, c.host) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.options.port, c.port) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.positional, c.positional) << c.args.join(' ').toStdString();
    }
}

TEST_F(Startup, TwoPositionalArgumentsKeepTheFirstAsStartFile)
{
    QTemporaryDir empty;
    RL::setLibraryFolder(empty.path());
    VKRMainWindow window;
    EXPECT_EQ(run(window, {"mixscope", "one.MSW", "two.MSW"}, [] { return 0; }), kNoRuntimeExitCode);
    EXPECT_EQ(window.strStartFile, QStringLiteral("one.MSW"));
    EXPECT_FALSE(window.fResumeLast);
}

TEST_F(Startup, WithoutTheRunTimeTheBoxComesAndNoStartupDialogAndTheExitIsNotZero)
{
    QTemporaryDir empty;
    RL::setLibraryFolder(empty.path());
    VKRMainWindow window;
    bool looped = false;
    const int code = run(window, {"mixscope"}, [&] {
        looped = true;
        return 0;
    });
    EXPECT_NE(code, 0);
    EXPECT_FALSE(looped);
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(window.isVisible());
    const auto records = traceRecords();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_TRUE(records.contains(qMakePair(1, 233)));
    EXPECT_FALSE(records.contains(qMakePair(1, 236)));
}

TEST_F(Startup, DemoStartupShowsDemoModeAndTheStartPage)
{
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    EnvSettingsFile file;
    ASSERT_TRUE(SaveRecentFilesToSystemEnv(file, {QStringLiteral("/data/one.MSW"), QStringLiteral("/data/two.MSW")}));

    VKRMainWindow window;
    bool looped = false;
    const int code = run(window, {"mixscope"}, [&] {
        looped = true;
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.startPage()->isHidden());
        saveGrab(window, QStringLiteral("mainwindow_startup_demo"));
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(looped);
    EXPECT_EQ(shownInitDialog, QStringLiteral("ZUV Startup"));
    EXPECT_EQ(parts.startupTexts, (QStringList{"Demo mode", "Load System Environment..."}));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(", Demo mode)"))) << window.windowTitle().toStdString();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Mirel ZUV     (Ver:1.9.76")));
    EXPECT_EQ(window.deviceManager()->iDevCount, 1);
    EXPECT_EQ(window.deviceManager()->iFirstSel, 0);
    EXPECT_EQ(window.startPage()->recentFiles(), (QStringList{"/data/one.MSW", "/data/two.MSW"}));
    EXPECT_EQ(window.viewState(), 0);

    // Program entry, the binding, the main window and its start-up, in order.
    QList<QPair<int, int>> entry;
    bool binding = false;
    for (const auto &r : traceRecords()) {
        if (r.first == 1)
            entry.append(r);
        if (r.first == 2 && entry.size() == 5)
            binding = true;
    }
    const QList<QPair<int, int>> expected = {{1, 82}, {1, 128}, {1, 206}, {1, 229}, {1, 233}, {1, 236}, {1, 238}, {1, 241}};
    EXPECT_EQ(entry, expected);
    EXPECT_TRUE(binding) << "the binding's records lie between 1 233 and 1 236";
}

TEST_F(Startup, TwoSimulatedAnalysersAreListedAndACancelledChoiceGivesADemoWindow)
{
    SimBench bench;
    plugAnalysers(bench, 2);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    int chooserCalls = 0;
    parts.chooser = [&](const PA_DEV_MODEL_INFO *, int count, bool stackDetection, QList<int> *) {
        ++chooserCalls;
        EXPECT_EQ(count, 2);
        EXPECT_TRUE(stackDetection);
        return false;
    };
    VKRMainWindow window;
    const int code = run(window, {"mixscope"}, [&] {
        window.onAddLA_triggered();
        return 0;
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(parts.startupTexts.size(), 3);
    EXPECT_TRUE(parts.startupTexts[0].startsWith(QStringLiteral("Device#1 "))) << parts.startupTexts[0].toStdString();
    EXPECT_TRUE(parts.startupTexts[0].endsWith(QStringLiteral("-SIM-0001")));
    EXPECT_TRUE(parts.startupTexts[1].startsWith(QStringLiteral("Device#2 ")));
    EXPECT_TRUE(parts.startupTexts[1].endsWith(QStringLiteral("-SIM-0002")));
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("Demo mode")));
    EXPECT_EQ(chooserCalls, 1);
    ASSERT_EQ(window.subWindowCount(), 1);
    EXPECT_TRUE(window.subWindowAt(0)->SerialNumber(0).isEmpty()) << "the demo path";
    EXPECT_NE(window.subWindowAt(0)->DeviceSlot(0), VirtualSubWindow::kNoDevice);
}

// A protocol analyser serves one window on one instrument: a user who cancels the choice of
// instrument gets no window, and no instrument is taken (a later Add, accepted, finds them free).
TEST_F(Startup, ACancelledChoiceOfTheProtocolAnalyserOpensNoWindow)
{
    SimBench bench;
    plugAnalysers(bench, 2);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, [](SubWindowHost *host, QWidget *parent) {
        auto *view = new TestSubWindow(host, parent);
        view->SetWindowKind(SubWindowKinds::kProtocolAnalyser);
        return view;
    });
    int chooserCalls = 0;
    bool accept = false;
    parts.chooser = [&](const PA_DEV_MODEL_INFO *, int count, bool stackDetection, QList<int> *chosen) {
        ++chooserCalls;
        EXPECT_EQ(count, 2);
        EXPECT_FALSE(stackDetection) << "a protocol analyser is never stacked";
        if (accept)
            chosen->append(1);
        return accept;
    };
    VKRMainWindow window;
    int windowsAfterCancel = -1;
    bool usedAfterCancel = true;
    const int code = run(window, {"mixscope"}, [&] {
        window.onAddPA_triggered();
        windowsAfterCancel = window.subWindowCount();
        usedAfterCancel = AnalyserPort::paIsDevUsed(0) || AnalyserPort::paIsDevUsed(1);
        accept = true;
        window.onAddPA_triggered();
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(chooserCalls, 2);
    EXPECT_EQ(windowsAfterCancel, 0) << "Cancel opened a window";
    EXPECT_FALSE(usedAfterCancel) << "Cancel took an instrument";
    ASSERT_EQ(window.subWindowCount(), 1);
    EXPECT_EQ(window.subWindowAt(0)->SerialNumber(0), QStringLiteral("SIM-0002")) << "the accepted choice";
}

// The program's own dialogs: the start-up picture's last line, and the multi-device dialog that
// adding a window opens when two analysers answer.
TEST_F(Startup, ProgramDialogsShowTheDevicesAndAskWhichToUse)
{
    SimBench bench;
    plugAnalysers(bench, 2);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    setMainWindowParts(nullptr);
    VKRMainWindow window;
    QString chooserClass;
    const int code = run(window, {"mixscope"}, [&] {
        dialogs.actOnNextDialog([&](QDialog &dialog) {
            chooserClass = QString::fromLatin1(dialog.metaObject()->className());
            if (auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("CancelButton")))
                cancel->click();
        });
        window.onAddLA_triggered();
        return 0;
    });
    EXPECT_EQ(code, 0);
    ASSERT_GE(dialogs.shownDialogs().size(), 2);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, QStringLiteral("PAInitDlg"));
    EXPECT_EQ(dialogs.shownDialogs()[0].title, QStringLiteral("ZUV Startup"));
    EXPECT_EQ(chooserClass, QStringLiteral("cMultiDevDlg"));
    ASSERT_EQ(window.subWindowCount(), 1);
    EXPECT_TRUE(window.subWindowAt(0)->SerialNumber(0).isEmpty()) << "Cancel gives the demo path";
}

// Serial numbers asked for by a remote command replace the multi-device dialog.
TEST_F(Startup, PreferredSerialNumbersChooseTheDevicesWithoutTheDialog)
{
    SimBench bench;
    plugAnalysers(bench, 2);
    AcqlinkLibrary lib(AcqlinkLibrary::Store::Real);
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    ASSERT_TRUE(RL::load());
    cDeviceManager devices;
    int chooserCalls = 0;
    devices.setDeviceChooser([&](const PA_DEV_MODEL_INFO *, int, bool, QList<int> *) {
        ++chooserCalls;
        return false;
    });
    ASSERT_TRUE(devices.setPreferredIdentities({"SIM-0002", "SIM-0001"}));
    EXPECT_FALSE(devices.setPreferredIdentities({"SIM-0002", "SIM-0009"}));
    EXPECT_EQ(devices.strPreferredIds, (QStringList{"SIM-0002", "SIM-0001"})) << "a refused list keeps the old one";

    EXPECT_EQ(devices.scan(true, true), 2);
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_EQ(devices.iaSelected[0], devices.devInfo[1].deviceIndex + 1);
    EXPECT_EQ(devices.iaSelected[1], devices.devInfo[0].deviceIndex + 1);

    devices.clearPreferredIdentities();
    EXPECT_EQ(devices.scan(true, true), 1) << "cancelled: one demo window";
    EXPECT_EQ(devices.iSelCount, 0);
    EXPECT_EQ(chooserCalls, 1);
    ASSERT_TRUE(devices.setPreferredIdentities({}));
    EXPECT_EQ(devices.strPreferredIds, QStringList{"SIM-0001"});
}

TEST(MemoryManager, UsableIsFourFifthsOfAvailableAndThePercentStaysInRange)
{
    cMemManager memory;
    EXPECT_EQ(memory.iMemoryPercent, 50);
    EXPECT_GT(memory.iAvailKB, 0);
    EXPECT_EQ(memory.iUsableKB, int(0.8 * memory.iAvailKB));
    EXPECT_GT(memory.iWorkingSetKB, 0);
    memory.setMemoryPercent(100);
    EXPECT_EQ(memory.iMemoryPercent, 100);
    memory.setMemoryPercent(101);
    EXPECT_EQ(memory.iMemoryPercent, 50);
    EXPECT_GT(totalPhysicalMemoryMB(), 0u);
}
