// The acquisition thread's loop, the synchronous pipeline, and the start, stop and terminate
// requests.
#include "libs/scopeapi/core/DsoAPICore.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "core/seams/ProgramClock.h"
#include "libs/scopeapi/core/DsoHwPort.h"
#include "libs/scopeapi/core/PowerSeqProc.h"
#include "libs/scopeapi/ev/VirtualEV.h"

#include <chrono>

namespace {

int statusOfHardware(int hw)
{
    switch (hw) {
    case 1: return ApiStatus::kHw1;
    case 2: return ApiStatus::kHw2;
    case 3: return ApiStatus::kHw3;
    case 4: return ApiStatus::kCaptured;
    default: return -1;
    }
}

// A record whose every device buffer came back empty (the device delivered nothing, or a block
// its trailer disowned) holds no acquisition to analyse. A record without buffer entries is not
// judged here.
bool deliveredNothing(const WAVE_DATA &wave)
{
    if (wave.bufferSizes.isEmpty())
        return false;
    for (int64_t bytes : wave.bufferSizes)
        if (bytes > 0)
            return false;
    return true;
}

} // namespace

void DsoAPICore::wakeThread()
{
    {
        std::lock_guard<std::mutex> lock(m_parkMutex);
        m_wakePending = true;
    }
    m_wake.notify_all();
}

void DsoAPICore::wakeWaits()
{
    {
        // Taken so that a wait that has just checked the requests cannot miss the wake.
        std::lock_guard<std::mutex> lock(m_parkMutex);
    }
    m_pollWake.notify_all();
}

void DsoAPICore::waitStatusPoll()
{
    std::unique_lock<std::mutex> lock(m_parkMutex);
    const auto asked = [this] { return m_stop.load() || m_terminate.load() || m_forceTrigger.load(); };
    if (asked())
        return;
    if (m_pollWait)
        m_pollWait(m_pollWake, lock, kStatusPollMs);
    else
        m_pollWake.wait_for(lock, std::chrono::milliseconds(kStatusPollMs), asked);
}

void DsoAPICore::park()
{
    std::unique_lock<std::mutex> lock(m_parkMutex);
    m_wake.wait(lock, [this] { return m_wakePending || m_terminate.load(); });
    m_wakePending = false;
}

// QThread::wait learns of the end under Qt's own futex mutex, which the thread checker cannot
// see; reading the running flag the thread cleared last, after the wait, makes the order the
// wait gives visible to it as well, so that freeing what the thread used is not taken for a race.
void DsoAPICore::joinThread()
{
    m_thread->wait();
    (void)m_threadRunning.load(std::memory_order_acquire);
    delete m_thread;
    m_thread = nullptr;
}

// An ended thread's object is joined and freed before another one starts.
void DsoAPICore::joinEndedThread()
{
    if (m_thread && !m_threadRunning.load())
        joinThread();
}

void DsoAPICore::startRun(bool freeRun)
{
    setStatus(ApiStatus::kStarted);
    m_stop = false;
    m_freeRun = freeRun;
    std::lock_guard<std::mutex> lock(m_threadMutex);
    // A thread told to terminate may still be finishing (or parked, not yet woken): it would
    // never take this start.
    if (m_thread && m_terminate.load()) {
        {
            std::lock_guard<std::mutex> park(m_parkMutex);
        }
        m_wake.notify_all();
        joinThread();
    }
    joinEndedThread();
    if (!m_thread) {
        m_terminate = false;
        {
            // The first pass starts at once; no earlier wake may start a second one.
            std::lock_guard<std::mutex> park(m_parkMutex);
            m_wakePending = false;
        }
        m_threadRunning = true;
        m_thread = new DsoAPICore_ThHelper(this);
        m_thread->start(QThread::InheritPriority);
        return;
    }
    wakeThread();
}

void DsoAPICore::requestForceTrigger()
{
    m_forceTrigger = true;
    wakeWaits();
}

void DsoAPICore::requestStop()
{
    m_stop = true;
    wakeWaits();
    int s;
    do {
        s = status();
        programClock().sleepMs(10);
    } while (!ApiStatus::IsResting(s));
}

void DsoAPICore::terminate(bool wait)
{
    m_terminate = true;
    // A thread between two status reads sees it at once; a parked one only when woken.
    wakeWaits();
    if (wait) {
        while (m_threadRunning.load()) {
            {
                std::lock_guard<std::mutex> lock(m_parkMutex);
            }
            m_wake.notify_all();
            programClock().sleepMs(100);
        }
        std::lock_guard<std::mutex> lock(m_threadMutex);
        joinEndedThread();
    }
}

bool DsoAPICore::adaptCopy(CtrlPanelParam &copy)
{
    switch (m_opMode.load()) {
    case 0: {
        std::lock_guard<std::mutex> lock(m_settingsMutex);
        copy = *m_settings;
        return true;
    }
    case 1:
        return m_ev && m_ev->ApplyToCtrlPanel(&copy);
    case 2:
        return m_ps && m_ps->ApplyToCtrlPanel(copy);
    default:
        return false;
    }
}

void DsoAPICore::runLoop()
{
    m_threadRunning = true;
    if (m_terminate.load()) {
        m_threadRunning = false;
        return;
    }
    for (;;) {
        setStatus(ApiStatus::kStarted);
        m_forceTrigger = false;
        CtrlPanelParam copy;
        {
            std::lock_guard<std::mutex> lock(m_settingsMutex);
            copy = *m_settings;
        }
        const bool go = adaptCopy(copy);
        {
            std::lock_guard<std::mutex> lock(m_settingsMutex);
            *m_settings = copy;
        }
        bool ended = false;   // a terminate request ended the pass
        // A stopped pass says so once the data is free again: whoever waits for the stop may read
        // at once and must not find the data busy.
        bool stopped = false;
        {
            std::unique_lock<std::mutex> data(m_dataMutex);
            if (!go) {
                setStatus(ApiStatus::kFailed);
            } else if (!m_port->ApplySettings(copy)) {
                setError(ApiError::kSettings);
                setStatus(ApiStatus::kFailed);
            } else if (!m_port->Stop() || !m_port->Run(0)) {
                setError(ApiError::kArm);
                setStatus(ApiStatus::kFailed);
            } else if (m_terminate.load()) {
                m_port->Stop();
                ended = true;
            } else {
                bool arrived = false;
                int previous = 0;
                while (!arrived && !m_stop.load()) {
                    const int hw = m_port->GetAcqStatus();
                    if (hw != previous) {
                        previous = hw;
                        const int s = statusOfHardware(hw);
                        if (s >= 0)
                            setStatus(s);
                        arrived = hw == 4;
                    }
                    if (m_forceTrigger.load()) {
                        m_port->ForceTrigger();
                        m_forceTrigger = false;
                        continue;   // the forced shot is looked for at once
                    }
                    if (m_terminate.load())
                        break;
                    if (!arrived)
                        waitStatusPoll();
                }
                if (m_terminate.load()) {
                    m_port->Stop();
                    ended = true;
                } else {
                    stopped = m_stop.load();
                    WAVE_DATA *wave = arrived ? m_port->ReadWaveform(true) : nullptr;
                    if (wave) {
                        stopped = false;
                        m_progress = 0;
                        setStatus(ApiStatus::kAnalysing);
                        analyseAcquisition(wave);
                    }
                }
            }
        }
        if (stopped)
            setStatus(ApiStatus::kStopped);
        if (!ended)
            park();
        if (m_terminate.load())
            break;
    }
    m_threadRunning = false;
}

void DsoAPICore::analyseAcquisition(WAVE_DATA *wave)
{
    const bool freeRun = m_freeRun.load();
    const int mode = m_opMode.load();
    // An empty record is a failed acquisition: neither analysed nor counted.
    if ((mode == 1 || mode == 2) && deliveredNothing(*wave)) {
        setError(ApiError::kResultsNotReady);
        setStatus(ApiStatus::kFailed);
        return;
    }
    switch (mode) {
    case 0:
        setStatus(ApiStatus::kDone);
        return;
    case 1: {
        VirtualEV *test = m_ev;
        if (!test) {
            setStatus(ApiStatus::kFailed);
            return;
        }
        // The blob as it stood before this acquisition, for the capture log.
        EvCaptureStartsFn starts = EvCaptureStarts();
        const bool headerNext = EvCaptureAppend() && (!starts || starts(workFolder()));
        const QByteArray blob = freeRun || !headerNext ? QByteArray() : test->SaveToMEVFile();
        bool ok = false;
        EvAnalysisInput *input = test->PrepareAnalysis(wave, m_settings);
        if (input) {
            const QString folder = workFolder();
            if (test->Analyse(input, m_settings, folder, reinterpret_cast<int *>(&m_progress), &m_stop) &&
                !m_stop.load())
                ok = test->CommitAcquisition(wave, m_settings, freeRun);
            delete input;
            if (!freeRun && ok && !m_stop.load())
                if (EvCaptureAppendFn append = EvCaptureAppend())
                    append(test, wave, m_settings, folder, blob);
        }
        if (!ok && !m_stop.load())
            setError(ApiError::kResultsNotReady);
        setStatus(ok ? ApiStatus::kDone : ApiStatus::kFailed);
        return;
    }
    case 2:
        if (freeRun) {
            setStatus(ApiStatus::kDone);
            return;
        }
        setStatus(m_ps && m_ps->Analyse(wave, m_settings, workFolder(), reinterpret_cast<int *>(&m_progress), &m_stop)
                      ? ApiStatus::kDone
                      : ApiStatus::kFailed);
        return;
    default:
        setStatus(ApiStatus::kFailed);
    }
}

bool DsoAPICore::runOnce(WAVE_DATA *wave, bool analyse, bool keep)
{
    setStatus(ApiStatus::kStarted);
    m_forceTrigger = false;
    CtrlPanelParam copy;
    {
        std::lock_guard<std::mutex> lock(m_settingsMutex);
        copy = *m_settings;
    }
    adaptCopy(copy);
    {
        std::lock_guard<std::mutex> lock(m_settingsMutex);
        *m_settings = copy;
    }
    m_progress = 0;
    setStatus(ApiStatus::kAnalysing);
    switch (m_opMode.load()) {
    case 0:
        setStatus(ApiStatus::kDone);
        return true;
    case 1: {
        if (VirtualEV *test = m_ev) {
            EvAnalysisInput *input = test->PrepareAnalysis(wave, m_settings);
            bool analysed = false;
            if (analyse && input) {
                if (!keep)
                    test->SnapshotResults();
                analysed = test->Analyse(input, m_settings, workFolder(), reinterpret_cast<int *>(&m_progress),
                                         &m_stop);
                if (!keep)
                    test->RestoreSnapshot();
            }
            if (analysed || (!analyse && input))
                test->CommitAcquisition(wave, m_settings, !keep);
            delete input;
        }
        // A replayed acquisition is shown whatever its analysis gave.
        setStatus(ApiStatus::kDone);
        return true;
    }
    case 2:
        if (!m_freeRun.load() &&
            !(m_ps && m_ps->Analyse(wave, m_settings, workFolder(), reinterpret_cast<int *>(&m_progress), &m_stop))) {
            setStatus(ApiStatus::kFailed);
            return false;
        }
        setStatus(ApiStatus::kDone);
        return true;
    default:
        setStatus(ApiStatus::kFailed);
        return false;
    }
}
