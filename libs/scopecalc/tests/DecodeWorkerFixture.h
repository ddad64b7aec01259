// The decode worker under test: the host's plain callbacks answering from the test's settings,
// acquisition and folder, its loop on a thread of the test's own under a scripted clock, and one
// pass asked for and waited for.
#pragma once

#include "libs/scopecalc/tests/DecodeFixture.h"

#include "core/decode/tests/RecorderControl.h"
#include "testing/ScriptedClock.h"
#include "testing/TimeFactor.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>


// What the host's plain callbacks answer.
inline std::mutex g_hostMutex;
// The host's callbacks are plain functions without a context argument, so their answers live in
// globals. The worker's thread reads them while a test may change them, so settings, acquisition
// and folder are touched only under g_hostMutex.
inline CtrlPanelParam g_settings;
inline WAVE_DATA g_wave;
inline QString g_appFolder;
inline std::atomic<int> g_reports{0};
inline std::atomic<int> g_lastKind{-1};

// Returns a copy made under the lock, so the worker goes on with a settled set of values while a
// test writes the next one.
inline CtrlPanelParam HostSettings()
{
    std::lock_guard<std::mutex> lock(g_hostMutex);
    return g_settings;
}
inline WAVE_DATA HostWave()
{
    std::lock_guard<std::mutex> lock(g_hostMutex);
    return g_wave;
}
// The kind is stored before the count goes up, so a test that has seen the count change can read
// the kind that belongs to it.
inline int HostResult(int kind)
{
    g_lastKind = kind;
    ++g_reports;
    return 0;
}
// Only key 0, the application folder, has an answer; other keys give an invalid QVariant.
inline QVariant HostProperty(int key)
{
    std::lock_guard<std::mutex> lock(g_hostMutex);
    return key == 0 ? QVariant(g_appFolder) : QVariant();
}

inline std::mutex g_threadsLock;
inline std::vector<std::thread> g_threads;
// Keeps the thread in a list so that TearDown can join it. The thread holds a bare pointer to the
// worker, so the worker must not be destroyed before the join.
inline void LaunchOnThread(VirtualAnalysisTh *worker)
{
    std::lock_guard<std::mutex> lock(g_threadsLock);
    g_threads.emplace_back([worker] { worker->run(); });
}

class DecodeWorker : public ScopeDecodeTest
{
protected:
    void SetUp() override
    {
        ScopeDecodeTest::SetUp();
        Install(TestPlugin("dec_test_recorder"), "dec_test_recorder");
        // Controls the installed copy and not the original, as that is the file in the plug-in
        // folder, so Install has to come first.
        recorder = std::make_unique<RecorderControl>(pluginFolder() + "dec_test_recorder.so");
        recorder->Reset();
        clock.setAutoAdvance(true);
        ScopecalcSetClock(&clock);
        VirtualAnalysisTh::SetLauncher(LaunchOnThread);
        std::lock_guard<std::mutex> lock(g_hostMutex);
        g_settings = CtrlPanelParam();
        g_settings.iChannelCount = 4;
        // Seven samples with changes at samples 2, 4 and 6.
        g_wave = LogicAcquisition({0, 0, 1, 1, 3, 3, 0}, 1000000);
        g_appFolder = appFolder();
        g_reports = 0;
        g_lastKind = -1;
    }
    void TearDown() override
    {
        if (worker) {
            // The order matters: ask the loop to stop, join its thread, then delete the handlers,
            // and the worker last. Before the join, the thread could still be using any of them.
            worker->Stop(true);
            std::lock_guard<std::mutex> lock(g_threadsLock);
            for (std::thread &t : g_threads)
                t.join();
            g_threads.clear();
            qDeleteAll(worker->TakeDecodeHandlers());
            worker.reset();
        }
        VirtualAnalysisTh::SetLauncher(nullptr);
        // The clock is a member of this fixture, so the global pointer to it is cleared before the
        // fixture goes away.
        ScopecalcSetClock(nullptr);
        ScopeDecodeTest::TearDown();
    }

    void StartWorker()
    {
        worker = std::make_unique<JxDecode>(&HostSettings, &HostWave, &HostResult, nullptr, &HostProperty);
        ASSERT_TRUE(worker->Start());
    }
    static void SetDecodes(const QList<_BUS_DECODE_CFG> &list, uint32_t modeFlags = 0)
    {
        std::lock_guard<std::mutex> lock(g_hostMutex);
        g_settings.listBus = list;
        g_settings.uModeFlags = modeFlags;
    }
    // One pass asked for, waited for (bounded) until the worker is idle again.
    bool Pass()
    {
        worker->SetStartCal();
        // The limit is measured in real time and not with the scripted clock, so a stuck worker
        // gives false and does not hang the test.
        const auto until = std::chrono::steady_clock::now() + jx::test::HangGuard();
        while (!worker->IsIdle())
            if (std::chrono::steady_clock::now() > until)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    QStringList TextFiles() const { return QDir(tempFolder()).entryList({"Temp*.tmp"}, QDir::Files, QDir::Name); }

    ScriptedClock clock;
    std::unique_ptr<RecorderControl> recorder;
    std::unique_ptr<JxDecode> worker;
};
