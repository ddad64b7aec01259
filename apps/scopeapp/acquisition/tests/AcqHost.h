#pragma once
// The host side of the acquisition worker in tests: the settings record it hands out, the
// frames it was told of, and the hand-shake slices put on the scripted clock (automatic advance),
// so that no wait of the worker takes real time.

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "core/seams/ProgramClock.h"
#include "testing/ScriptedClock.h"
#include "testing/TimeFactor.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

// Waits for what another thread does next, yielding, never sleeping; the real-time bound only
// guards against a hang.
inline bool eventually(const std::function<bool()> &done, int ms = jx::test::kHangGuardMs)
{
    const auto end = std::chrono::steady_clock::now() + jx::test::HangGuard(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class AcqHost
{
public:
    AcqHost()
    {
        clock.setAutoAdvance(true);
        record.SetDefault();
    }

    void set(const std::function<void(CtrlPanelParam &)> &edit)
    {
        std::lock_guard<std::mutex> l(m);
        edit(record);
    }
    CtrlPanelParam get() const
    {
        std::lock_guard<std::mutex> l(m);
        return record;
    }

    void attach(DsoAcquisition &acq)
    {
        DsoAcquisition::Callbacks cb;
        cb.ctrlParam = [this] { return get(); };
        cb.finished = [this] {
            flags |= DsoAcquisition::kHostFrameWaiting;
            ++frames;
        };
        cb.hostFlags = [this] { return flags.load(); };
        cb.errorCode = [this](uint32_t e) { lastError = int(e); };
        cb.envProperty = [this](int key) { return key == 0 ? QVariant(folder) : QVariant(); };
        cb.evSettings = [this] {
            std::lock_guard<std::mutex> l(m);
            return ev;
        };
        cb.psList = [] { return QList<PowerSeqItem>{PowerSeqItem()}; };
        cb.evStandardRefused = [this](uint32_t bus) {
            refusedBus = bus;
            ++refusals;
        };
        acq.SetCallbacks(cb);
        acq.setSliceWait([](QWaitCondition &, QMutex &mutex, int ms) {
            mutex.unlock();
            programClock().sleepMs(ms);
            mutex.lock();
        });
    }
    // The host took the frame.
    void consume(DsoAcquisition &acq)
    {
        flags &= ~DsoAcquisition::kHostFrameWaiting;
        acq.WakeUp();
    }
    void setBus(uint32_t bus)
    {
        std::lock_guard<std::mutex> l(m);
        ev.iBusType = bus;
    }
    void setEv(const EV_SETTINGS &settings)
    {
        std::lock_guard<std::mutex> l(m);
        ev = settings;
    }

    ScriptedClock clock;
    // The automation library's work folder (set before the worker starts).
    QString folder = QStringLiteral("/work/folder");
    std::atomic<int> frames{0}, flags{0}, lastError{0};
    // The worker's notices that the library has no test for the run's standard.
    std::atomic<int> refusals{0};
    std::atomic<uint32_t> refusedBus{~0u};

private:
    mutable std::mutex m;
    CtrlPanelParam record;
    EV_SETTINGS ev;
};
