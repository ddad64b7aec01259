// The worker protocol of the base: requests, merged requests, stops, starts and passes without
// data, on a worker whose passes the test holds open. The library's clock is a scripted one, so
// the owner's stop-and-wait polls without sleeping; the loops run on the test's own threads (WorkerPoolTest
// runs one on Qt's global pool, as the program does).
#include "libs/scopecalc/scopecalc.h"

#include "testing/ScriptedClock.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A worker whose full pass waits at a gate the test opens, and which counts what it did.
class GatedWorker final : public VirtualAnalysisTh
{
public:
    explicit GatedWorker(bool reportsWithoutData = true) : m_steps(*this) { m_steps.reports = reportsWithoutData; }
    ~GatedWorker() override { Stop(true); }

    void SetStartCal() override
    {
        setFlag(kIdle, false);
        Wakeup();
    }
    void Wakeup() override { m_wake.Wake(); }
    void run() override
    {
        ++loops;
        RunLoop(m_steps);
    }

    // Holds every full pass at its start until Release.
    void HoldPasses(bool hold)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = hold;
        m_changed.notify_all();
    }
    // Waits (bounded) until n full passes have begun, or n reports were made.
    bool WaitForPassesBegun(int n) { return waitFor([&] { return begun >= n; }); }
    bool WaitForReports(int n) { return waitFor([&] { return reported >= n; }); }
    bool WaitForSettingsPasses(int n) { return waitFor([&] { return settingsPasses >= n; }); }
    bool WaitForIdle()
    {
        const auto until = std::chrono::steady_clock::now() + jx::test::HangGuard();
        while (!IsIdle())
            if (std::chrono::steady_clock::now() > until)
                return false;
            else
                std::this_thread::yield();
        return true;
    }

    std::atomic<int> loops{0}, begun{0}, fullPasses{0}, settingsPasses{0}, reported{0};

private:
    struct Steps final : PassSteps
    {
        explicit Steps(GatedWorker &w) : self(w) {}
        void FullPass() override
        {
            std::unique_lock<std::mutex> lock(self.m_mutex);
            ++self.begun;
            self.m_changed.notify_all();
            self.m_changed.wait(lock, [this] { return !self.m_hold; });
            ++self.fullPasses;
        }
        bool SettingsOnlyPass() override
        {
            std::lock_guard<std::mutex> lock(self.m_mutex);
            ++self.settingsPasses;
            self.m_changed.notify_all();
            return reports;
        }
        void Report() override
        {
            std::lock_guard<std::mutex> lock(self.m_mutex);
            ++self.reported;
            self.m_changed.notify_all();
        }
        void WaitSlice(int64_t ms) override
        {
            self.m_wake.WaitFor(ms, [this] { return self.pendingOrStopping(); });
        }
        GatedWorker &self;
        bool reports = true;
    };

    template <class Ready>
    bool waitFor(Ready ready)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 20s, ready);
    }

    AnalysisWake m_wake;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_hold = false;
    Steps m_steps;
};

// Loops on threads of the test's own, joined after each test.
std::mutex g_threadsLock;
std::vector<std::thread> g_threads;
void LaunchOnThread(VirtualAnalysisTh *worker)
{
    std::lock_guard<std::mutex> lock(g_threadsLock);
    g_threads.emplace_back([worker] { worker->run(); });
}

class WorkerBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setAutoAdvance(true);
        ScopecalcSetClock(&clock);
        VirtualAnalysisTh::SetLauncher(LaunchOnThread);
    }
    void TearDown() override
    {
        std::lock_guard<std::mutex> lock(g_threadsLock);
        for (std::thread &t : g_threads)
            t.join();
        g_threads.clear();
        VirtualAnalysisTh::SetLauncher(nullptr);
        ScopecalcSetClock(nullptr);
    }

    ScriptedClock clock;
};

constexpr uint64_t Bit(VirtualAnalysisTh::Flag f) { return uint64_t(1) << (8 * f); }

TEST_F(WorkerBase, ANewWorkerIsIdleAndNotifiesAndIsNotRunning)
{
    GatedWorker w;
    EXPECT_EQ(w.Flags(), Bit(VirtualAnalysisTh::kIdle) | Bit(VirtualAnalysisTh::kNotify));
}

TEST_F(WorkerBase, ARequestBeforeTheLoopStartsRunsWhenItStarts)
{
    GatedWorker w;
    w.SetStartCal();
    EXPECT_FALSE(w.IsIdle());
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(w.WaitForReports(1));
    EXPECT_EQ(w.fullPasses, 1);
}

TEST_F(WorkerBase, ARequestDuringAPassMergesIntoIt)
{
    GatedWorker w;
    w.HoldPasses(true);
    ASSERT_TRUE(w.Start());
    w.SetStartCal();
    ASSERT_TRUE(w.WaitForPassesBegun(1));
    EXPECT_TRUE(w.IsBusy());
    w.SetStartCal(); // merges: the pass in progress sets idle at its end
    w.HoldPasses(false);
    ASSERT_TRUE(w.WaitForReports(1));
    ASSERT_TRUE(w.WaitForIdle());
    // The next request is the second pass, not the third.
    w.SetStartCal();
    ASSERT_TRUE(w.WaitForReports(2));
    w.Stop(true);
    EXPECT_EQ(w.fullPasses, 2);
    EXPECT_EQ(w.reported, 2);
}

TEST_F(WorkerBase, AStopDuringAPassEndsTheLoopAfterItStillNotifying)
{
    GatedWorker w;
    w.HoldPasses(true);
    ASSERT_TRUE(w.Start());
    w.SetStartCal();
    ASSERT_TRUE(w.WaitForPassesBegun(1));
    w.Stop(false);
    EXPECT_TRUE(w.IsRunning()); // the pass is not cut short
    w.HoldPasses(false);
    w.Stop(true);
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.fullPasses, 1);
    EXPECT_EQ(w.reported, 1);
    EXPECT_TRUE(w.IsIdle());
    EXPECT_FALSE(w.IsBusy());
    // A stopped worker starts again; its loop clears the stop request.
    ASSERT_TRUE(w.Start());
    w.SetStartCal();
    ASSERT_TRUE(w.WaitForReports(2));
    w.Stop(true);
    EXPECT_EQ(w.loops, 2);
}

TEST_F(WorkerBase, WithoutNotifyAPassDoesNotReport)
{
    GatedWorker w;
    w.SetNotify(false);
    ASSERT_TRUE(w.Start());
    w.SetStartCal();
    ASSERT_TRUE(w.WaitForPassesBegun(1));
    w.Stop(true);
    EXPECT_EQ(w.fullPasses, 1);
    EXPECT_EQ(w.reported, 0);
}

TEST_F(WorkerBase, ASecondStartIsRefusedAndMakesNoSecondLoop)
{
    GatedWorker w;
    ASSERT_TRUE(w.Start());
    EXPECT_FALSE(w.Start());
    w.SetStartCal();
    ASSERT_TRUE(w.WaitForReports(1));
    w.Stop(true);
    EXPECT_EQ(w.loops, 1);
    EXPECT_EQ(w.fullPasses, 1);
}

// A loop the pool has not begun yet when its owner stops it (an owner that quits at once).
VirtualAnalysisTh *g_deferred = nullptr;
void DeferLaunch(VirtualAnalysisTh *worker)
{
    g_deferred = worker;
}

TEST_F(WorkerBase, AStopBeforeTheLoopBeginsStillEndsIt)
{
    VirtualAnalysisTh::SetLauncher(DeferLaunch);
    GatedWorker w;
    ASSERT_TRUE(w.Start());
    w.Stop(false);
    ASSERT_EQ(g_deferred, &w);
    std::thread loop([] { g_deferred->run(); });
    loop.join(); // the loop sees the stop; before, it cleared the request and ran on
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.loops, 1);
    VirtualAnalysisTh::SetLauncher(LaunchOnThread);
}

TEST_F(WorkerBase, StopAndWaitOnAWorkerNeverStartedReturnsAtOnce)
{
    clock.setAutoAdvance(false); // a poll would now block until the test moved the time
    GatedWorker w;
    const qint64 before = clock.elapsedMs();
    w.Stop(true);
    EXPECT_EQ(clock.elapsedMs(), before);
    EXPECT_TRUE(w.StopRequested());
    EXPECT_FALSE(w.IsRunning());
}

TEST_F(WorkerBase, APassWithoutDataComputesNothingAndClearsTheFlag)
{
    struct Row
    {
        bool reportsWithoutData;
        int reports;
    };
    for (const Row row : {Row{true, 1}, Row{false, 0}}) {
        SCOPED_TRACE(row.reportsWithoutData);
        GatedWorker w(row.reportsWithoutData);
        w.SetNoData();
        w.SetStartCal();
        ASSERT_TRUE(w.Start());
        ASSERT_TRUE(w.WaitForSettingsPasses(1));
        w.Stop(true);
        EXPECT_EQ(w.fullPasses, 0);
        EXPECT_EQ(w.reported, row.reports);
        EXPECT_FALSE(w.NoDataPending());
    }
}

TEST_F(WorkerBase, NoObserverSeesIdleAndBusyBothSet)
{
    GatedWorker w;
    ASSERT_TRUE(w.Start());
    std::atomic<bool> done{false};
    std::atomic<int> both{0};
    std::thread observer([&] {
        const uint64_t idleBusy = Bit(VirtualAnalysisTh::kIdle) | Bit(VirtualAnalysisTh::kBusy);
        while (!done) {
            const uint64_t f = w.Flags();
            if ((f & idleBusy) == idleBusy)
                ++both;
        }
    });
    bool allReported = true;
    for (int pass = 1; pass <= 200 && allReported; ++pass) {
        w.SetStartCal();
        // As the owner does, the next request waits for the idle flag: the report comes before it.
        allReported = w.WaitForReports(pass) && w.WaitForIdle();
        EXPECT_TRUE(allReported) << "pass " << pass << " flags " << std::hex << w.Flags();
    }
    done = true;
    observer.join();
    w.Stop(true);
    EXPECT_EQ(both, 0);
}

} // namespace
