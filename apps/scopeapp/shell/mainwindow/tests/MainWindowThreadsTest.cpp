// The main window's library callbacks on a worker thread, on a simulated scope behind the USB
// layer under the offscreen platform: the window starts, its acquisition worker arms, reads and
// stops while the GUI thread builds and refreshes the panels from the instrument's parameters,
// then a library thread calls every data callback while the test switches and closes tabs and
// stores new lists. Run under ThreadSanitizer.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopecalc/VirtualAnalysisTh.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The analysis loops run on threads of their own, whose joins the thread checker sees (the
// global pool's hand-over of a task is a futex lock it cannot see).
std::mutex g_loopsLock;
std::vector<std::thread> g_loops;

void LaunchOnThread(VirtualAnalysisTh *worker)
{
    std::lock_guard<std::mutex> lock(g_loopsLock);
    g_loops.emplace_back([worker] { worker->run(); });
}

void JoinLoops()
{
    std::lock_guard<std::mutex> lock(g_loopsLock);
    for (std::thread &t : g_loops)
        t.join();
    g_loops.clear();
}

class MainWindowThreadsTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        mainWindowHooks() = MainWindowHooks();
        mainWindowHooks().exitProcess = [](int) {};
        VirtualAnalysisTh::SetLauncher(LaunchOnThread);
        sim::SimScope::Options o = ScopeBench::scope(500, "ZS-TH01");
        o.logicProbe = true;
        sim = bench.plug(o);
        options.primaryInstance = true;
        window = std::make_unique<MainWindow>(nullptr, &options);
        window->resize(1280, 800);
    }
    void TearDown() override
    {
        window.reset();
        JoinLoops();
        VirtualAnalysisTh::SetLauncher(nullptr);
        mainWindowHooks() = MainWindowHooks();
        ShellFolderTest::TearDown();
    }

    // Once `frames` frames were shown, only the test drives the window: the worker and the draw
    // loop stand still.
    void standStillAfterFrames(uint64_t frames)
    {
        ASSERT_NE(window->acquisitionWorker(), nullptr);
        EXPECT_TRUE(WaitUntil([&] { return window->shownFrames() >= frames; }))
            << window->shownFrames() << " frames shown";
        window->acquisitionWorker()->Stop(true);
        reinterpret_cast<DsoOrdinal::StopDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStopDrawThread))(window->renderer(),
                                                                                                      true);
        QCoreApplication::processEvents();
    }

    ScopeBench bench;
    ScriptedModalDialogs dialogs;
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    std::shared_ptr<sim::SimScope> sim;
};

TEST_F(MainWindowThreadsTest, CallbacksOnAWorkerThreadSurviveTabSwitchesClosesAndNewLists)
{
    // The start-up: frames come from the worker while the panels read the instrument.
    standStillAfterFrames(2);

    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::thread worker([&] {
        while (!stop.load()) {
            (void)MainWindow::waveDataCallback();
            (void)MainWindow::ctrlParamCallback();
            (void)MainWindow::fftResultsCallback();
            (void)MainWindow::mathResultsCallback();
            (void)MainWindow::refChannelsCallback();
            (void)MainWindow::measSettingsCallback();
            (void)MainWindow::fftSettingsCallback();
            (void)MainWindow::mathSettingsCallback();
            (void)MainWindow::measResultCallback();
            (void)MainWindow::paintSettingCallback();
            (void)MainWindow::evSettingsCallback();
            (void)MainWindow::flagsCallback();
            ++rounds;
        }
    });
    for (int i = 0; i < 12; ++i) {
        window->addWaveWindow(QString());
        QTabWidget *tabs = window->form()->tbWaveWnd;
        tabs->setCurrentIndex(tabs->count() - 1);
        if (WfmSubWnd *sub = window->activeSubWindow()) {
            WAVE_CAL_DATA result;
            sub->setFFTResults({result});
            sub->setMathResults({result});
            sub->setMeasResult(QByteArray(64, char(i)));
        }
        tabs->setCurrentIndex(0);
        if (i % 2 == 1)
            window->on_tbWaveWnd_tabCloseRequested(tabs->count() - 1);
        QCoreApplication::processEvents();
    }
    while (window->waveformWindows().size() > 1)
        window->on_tbWaveWnd_tabCloseRequested(0);
    stop = true;
    worker.join();
    EXPECT_GT(rounds.load(), 0);
    EXPECT_EQ(window->waveformWindows().size(), 1);
}

// A measurement pass stores its pruned list back from its own thread after every acquisition,
// while a remote command or a control on the GUI thread moves the trigger point: the position
// the GUI thread stored must be the one it reads back, whatever the pass wrote meanwhile.
TEST_F(MainWindowThreadsTest, AMeasurementPassNeverPutsBackAPositionTheGuiThreadChanged)
{
    standStillAfterFrames(1);

    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    std::thread pass([&] {
        while (!stop.load()) {
            MainWindow::setMeasSettingsCallback(MainWindow::measSettingsCallback());
            ++passes;
        }
    });
    const int64_t div = window->ctrlParam().i64TimeDiv;
    int lost = 0, rounds = 0;
    int64_t wanted = 0, seen = 0;
    // Enough rounds beside enough passes for a read-modify-write of the whole record to lose one.
    while ((rounds < 2000 || passes.load() < 2000) && rounds < 200000 && lost == 0) {
        CtrlPanelParam p = window->ctrlParam();
        p.SetHorzPos(rounds % 2 ? -div : div);
        wanted = p.i64HorzPos;
        window->setCtrlParam(p);
        seen = window->ctrlParam().i64HorzPos;
        lost += seen != wanted;
        ++rounds;
    }
    stop = true;
    pass.join();
    EXPECT_EQ(lost, 0) << "round " << rounds << " stored position " << wanted << " ps, read back " << seen
                       << " ps, after " << passes.load() << " measurement passes";
}

} // namespace
