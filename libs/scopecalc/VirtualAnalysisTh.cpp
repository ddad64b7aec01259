#include "libs/scopecalc/VirtualAnalysisTh.h"

#include "core/seams/ProgramClock.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "libs/scopecalc/scopecalc.h"

void ScopecalcSetClock(ProgramClock *clock) { setProgramClock(clock); }

namespace {
constexpr uint64_t bit(int f) { return uint64_t(1) << (8 * f); }
std::atomic<VirtualAnalysisTh::Launcher> g_launcher{nullptr};
} // namespace

void VirtualAnalysisTh::SetLauncher(Launcher launcher) { g_launcher.store(launcher); }

VirtualAnalysisTh::VirtualAnalysisTh() : m_flags(bit(kIdle) | bit(kNotify)) {}

VirtualAnalysisTh::~VirtualAnalysisTh() = default;

void VirtualAnalysisTh::setFlag(Flag f, bool on)
{
    if (on)
        m_flags.fetch_or(bit(f), std::memory_order_acq_rel);
    else
        m_flags.fetch_and(~bit(f), std::memory_order_acq_rel);
}

void VirtualAnalysisTh::setIdleNotBusy()
{
    uint64_t old = m_flags.load(std::memory_order_relaxed);
    while (!m_flags.compare_exchange_weak(old, (old | bit(kIdle)) & ~bit(kBusy), std::memory_order_acq_rel))
        ;
}

bool VirtualAnalysisTh::Start()
{
    // The running flag is claimed here, not first in run: two starts in quick succession would
    // otherwise both see it clear and put two loops on the pool. The stop request is cleared with
    // it, so that a stop between here and the loop's first step still ends the loop.
    uint64_t old = m_flags.load(std::memory_order_relaxed);
    do {
        if (old & bit(kRunning))
            return false;
    } while (!m_flags.compare_exchange_weak(old, (old | bit(kRunning)) & ~bit(kStop), std::memory_order_acq_rel));
    if (const Launcher launch = g_launcher.load())
        launch(this);
    else
        QtConcurrent::run(QThreadPool::globalInstance(), [this] { run(); });
    return true;
}

void VirtualAnalysisTh::Stop(bool wait)
{
    setFlag(kStop, true);
    Wakeup();
    if (!wait)
        return;
    while (IsRunning())
        programClock().sleepMs(100);
}

void VirtualAnalysisTh::RunLoop(PassSteps &steps)
{
    steps.Prepare();
    do {
        setFlag(kRunning, true);
        const qint64 begun = programClock().elapsedMs();
        if (!IsIdle() || steps.PassWhileIdle()) {
            if (steps.usesBusy)
                setFlag(kBusy, true);
            bool report = true;
            if (NoDataPending()) {
                setFlag(kNoData, false);
                report = steps.SettingsOnlyPass();
            } else {
                steps.FullPass();
            }
            if (report && NotifyOn())
                steps.Report();
            setIdleNotBusy();
        }
        if (StopRequested())
            break;
        const qint64 elapsed = programClock().elapsedMs() - begun;
        if (elapsed < steps.sliceMs)
            steps.WaitSlice(steps.sliceMs - elapsed);
    } while (!StopRequested());
    setIdleNotBusy();
    setFlag(kRunning, false);
}
