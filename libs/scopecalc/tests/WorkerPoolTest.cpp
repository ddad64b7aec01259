// The measurement worker's loop on Qt's global thread pool, as the program runs it. (Outside the
// thread-checker pass: Qt's pool synchronises its threads with locks the checker cannot see.)
#include "libs/scopecalc/scopecalc.h"

#include "sim/scope/SignalModel.h"
#include "testing/ScriptedClock.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::atomic<int> g_statusCalls{0};
std::atomic<int> g_lastStatus{-1};
bool RecordStatus(int code)
{
    g_lastStatus = code;
    ++g_statusCalls;
    return true;
}

// A pass reports only over an acquisition it accepts: one from the simulated scope's model.
WAVE_DATA Acquisition()
{
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Sine, 0.3, 10e6);
    WAVE_DATA w;
    sim::FillWaveData(w, model, sim::WaveFill());
    return w;
}

TEST(MeasurementWorker, RunsItsLoopOnQtsGlobalPool)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    ScopecalcSetClock(&clock);
    g_statusCalls = 0;
    JxMeasurement m(nullptr, RecordStatus, Acquisition, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(m.IsIdle());
    EXPECT_TRUE(m.NotifyOn());
    m.SetStartCal();
    ASSERT_TRUE(m.Start());
    EXPECT_FALSE(m.Start());
    const auto until = std::chrono::steady_clock::now() + jx::test::HangGuard();
    while (g_statusCalls == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_EQ(g_statusCalls, 1);
    EXPECT_EQ(g_lastStatus, 0); // the measurement worker's result code
    m.Stop(true);
    EXPECT_FALSE(m.IsRunning());
    ScopecalcSetClock(nullptr);
}

} // namespace
