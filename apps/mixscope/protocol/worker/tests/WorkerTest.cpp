// The protocol worker in its own thread: when it calls the hook, how it stops.
#include "apps/mixscope/protocol/worker/cPAPtlWorkTh.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> g_calls{0};

bool CountingHook(void *user, std::atomic<bool> *busy, std::atomic<int32_t> *result)
{
    ++g_calls;
    if (user)
        static_cast<std::atomic<bool> *>(user)->store(busy->load());
    result->store(42);
    return true;
}

// Started the way the window starts it: a thread of its own, the alive flag handed over.
struct Worker : ::testing::Test
{
    void Start(cPAPtlWorkTh::Callback callback)
    {
        g_calls = 0;
        worker = std::make_unique<cPAPtlWorkTh>(&sawBusy, callback);
        worker->SetAliveFlag(&alive);
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker.get(), &cPAPtlWorkTh::process);
        QObject::connect(worker.get(), &cPAPtlWorkTh::finished, &thread, &QThread::quit);
        thread.start();
        ASSERT_TRUE(WaitUntil([&] { return alive.load() && worker->IsRunning(); }));
    }
    void TearDown() override
    {
        if (worker)
            worker->Stop();
        thread.quit();
        thread.wait();
    }
    std::atomic<bool> alive{false}, sawBusy{false};
    QThread thread;
    std::unique_ptr<cPAPtlWorkTh> worker;
};

TEST(WorkerAlone, SignalWithoutCallbackLeavesModeZero)
{
    cPAPtlWorkTh w(nullptr, nullptr);
    w.Signal(1);
    EXPECT_EQ(w.Mode(), 0);
}

TEST(WorkerAlone, StopWhenNotRunningForgetsTheCallback)
{
    cPAPtlWorkTh w(nullptr, &CountingHook);
    w.Signal(1);
    EXPECT_EQ(w.Mode(), 1);
    w.Stop();
    EXPECT_FALSE(w.IsRunning());
    w.Signal(1); // no callback any more
    EXPECT_EQ(w.Mode(), 0);
}

TEST(WorkerAlone, AStopBeforeTheThreadRunsTheLoopEndsIt)
{
    // The owner may replace a worker it has just started, before its thread has begun the loop.
    std::atomic<bool> alive{false};
    cPAPtlWorkTh w(nullptr, &CountingHook);
    w.SetAliveFlag(&alive);
    w.Stop();
    QThread thread;
    w.moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, &w, &cPAPtlWorkTh::process);
    QObject::connect(&w, &cPAPtlWorkTh::finished, &thread, &QThread::quit);
    thread.start();
    EXPECT_TRUE(thread.wait(jx::test::HangBound())) << "the loop ran on after the stop";
    EXPECT_FALSE(w.IsRunning());
    EXPECT_FALSE(alive.load());
}

TEST(WorkerAlone, AStopAsTheLoopBeginsEndsIt)
{
    // The window replaces its worker on every load: a stop may come while the new thread is
    // just beginning its loop, before it has marked itself running.
    for (int k = 0; k < 200; ++k) {
        cPAPtlWorkTh w(nullptr, &CountingHook);
        QThread thread;
        w.moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, &w, &cPAPtlWorkTh::process);
        QObject::connect(&w, &cPAPtlWorkTh::finished, &thread, &QThread::quit);
        thread.start();
        w.Stop();
        thread.quit();
        ASSERT_TRUE(thread.wait(jx::test::HangBound())) << "the loop ran on after the stop in round " << k;
    }
}

TEST_F(Worker, ModeZeroNeverWokenMakesNoCallAndStopClearsAlive)
{
    Start(&CountingHook);
    // Let the worker reach its wait; whatever it does meanwhile, it must not call the hook.
    for (int k = 0; k < 1000; ++k)
        QThread::yieldCurrentThread();
    EXPECT_EQ(g_calls.load(), 0);
    worker->Stop();
    EXPECT_FALSE(alive.load()); // cleared by the time Stop returns
    EXPECT_FALSE(worker->IsRunning());
    EXPECT_EQ(g_calls.load(), 0);
    EXPECT_TRUE(thread.wait(jx::test::HangBound()));
}

TEST_F(Worker, ModeZeroWakeUpMakesOneCallWithBusySet)
{
    Start(&CountingHook);
    worker->Signal(0);
    ASSERT_TRUE(WaitUntil([&] { return g_calls.load() == 1; }));
    EXPECT_TRUE(sawBusy.load());
    EXPECT_EQ(worker->Result(), 42);
    for (int k = 0; k < 1000; ++k)
        QThread::yieldCurrentThread();
    EXPECT_EQ(g_calls.load(), 1); // back to waiting
    worker->ResetBusy();
    EXPECT_FALSE(worker->IsBusy());
    worker->Stop();
    EXPECT_FALSE(alive.load());
}

TEST_F(Worker, SpinningWorkerStopsPromptly)
{
    Start(&CountingHook);
    worker->Signal(2);
    ASSERT_TRUE(WaitUntil([&] { return g_calls.load() > 100; }));
    worker->Stop();
    EXPECT_FALSE(alive.load());
    const int calls = g_calls.load();
    EXPECT_TRUE(thread.wait(jx::test::HangBound()));
    EXPECT_EQ(g_calls.load(), calls);
}

TEST_F(Worker, PollingWorkerIsWokenByStop)
{
    // Mode 1 waits a second between calls; Stop must not wait for that second to pass.
    Start(&CountingHook);
    worker->Signal(1);
    worker->Stop();
    EXPECT_FALSE(alive.load());
    EXPECT_TRUE(thread.wait(jx::test::HangBound()));
}

} // namespace
