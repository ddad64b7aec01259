// The base of the analysis workers (measurement, math, FFT, decode): a long-lived loop on a pool
// thread that sleeps in short slices and runs one pass over the current acquisition each time
// its owner asks. Owner and worker talk only through six one-byte flags; the worker's mutex and
// wake-up belong to the subclass.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "libs/scopecalc/ScopecalcApi.h"

// A worker's sleep: a mutex and a wait condition, standard ones so that the thread checker sees
// through them. The wake is sent under the mutex and the wait re-tests its predicate, so a wake
// between the flag test and the wait is not lost.
class AnalysisWake
{
public:
    void Wake()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_condition.notify_one();
    }
    template <class Predicate>
    void WaitFor(int64_t ms, Predicate ready)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_condition.wait_for(lock, std::chrono::milliseconds(ms), ready);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
};

class SCOPECALC_API VirtualAnalysisTh
{
public:
    virtual ~VirtualAnalysisTh();
    // Requests one pass: m_fIdle = false, then Wakeup.
    virtual void SetStartCal() = 0;
    // Cuts the worker's current wait slice short.
    virtual void Wakeup() = 0;
    // The loop; returns after a stop request.
    virtual void run() = 0;

    void SetNotify(bool notify) { setFlag(kNotify, notify); }

    // The six flags m_fRunning, m_fStop, m_fNotify, m_fIdle, m_fBusy and m_fNoData: each one byte
    // of one atomic word (in that order), so that idle and busy change in one store.
    bool IsRunning() const { return flag(kRunning); }
    bool StopRequested() const { return flag(kStop); }
    bool NotifyOn() const { return flag(kNotify); }
    bool IsIdle() const { return flag(kIdle); }
    bool IsBusy() const { return flag(kBusy); }
    bool NoDataPending() const { return flag(kNoData); }
    // The whole word (byte k = flag k), for an observer that must see several flags at one instant.
    uint64_t Flags() const { return m_flags.load(std::memory_order_acquire); }

    // Owner side. Start hands run to Qt's global thread pool; false while the loop is alive.
    bool Start();
    // Where Start runs a loop: Qt's global thread pool unless a launcher is installed (the thread
    // tests run loops on threads of their own, whose joins the thread checker sees). Not owned.
    using Launcher = void (*)(VirtualAnalysisTh *worker);
    static void SetLauncher(Launcher launcher);
    // Sets the stop request and wakes the loop; with wait, polls the running flag every 100 ms
    // through the program's clock until the loop has ended.
    void Stop(bool wait);
    // The owner marks the next pass as one without acquisition data.
    void SetNoData() { setFlag(kNoData, true); }

    enum Flag { kRunning = 0, kStop = 1, kNotify = 2, kIdle = 3, kBusy = 4, kNoData = 5 };

protected:
    VirtualAnalysisTh();
    VirtualAnalysisTh(const VirtualAnalysisTh &) = delete;
    VirtualAnalysisTh &operator=(const VirtualAnalysisTh &) = delete;

    // What one worker does inside the common loop.
    struct PassSteps
    {
        virtual ~PassSteps() = default;
        virtual void Prepare() {}
        virtual void FullPass() = 0;
        // A pass without acquisition data; answers whether it reports to the host.
        virtual bool SettingsOnlyPass() = 0;
        virtual void Report() = 0;
        // Waits up to ms for a wake-up; returns at once when a pass is pending or a stop asked.
        virtual void WaitSlice(int64_t ms) = 0;
        // A pass while idle (the measurement worker's single-run mode).
        virtual bool PassWhileIdle() { return false; }
        bool usesBusy = true;
        int64_t sliceMs = 16;
    };
    // The loop every worker's run follows.
    void RunLoop(PassSteps &steps);

    void setFlag(Flag f, bool on);
    // m_fIdle = true and m_fBusy = false in one store.
    void setIdleNotBusy();
    bool flag(Flag f) const { return (Flags() >> (8 * f)) & 1; }
    // True when the loop should not wait: a pass pending or a stop asked.
    bool pendingOrStopping() const { return !flag(kIdle) || flag(kStop); }

private:
    std::atomic<uint64_t> m_flags;
};
