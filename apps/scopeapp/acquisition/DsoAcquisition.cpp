// DsoAcquisition: construction, the host's operations and the normal loop.
#include "apps/scopeapp/acquisition/DsoAcquisition.h"

#include "core/seams/ProgramClock.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>

namespace {

// Bound of a wait for the loop to park: the loop parks within one 100 ms slice or one status
// poll, so a loop that has not parked by then is stuck in the hardware.
constexpr qint64 kParkBoundMs = 60000;

} // namespace

DsoAcquisition::DsoAcquisition(AcqHardware *hw, DsoDisplay *display, AcqAnalysis *analysis, AcqAutomation *automation)
    : pHwCtrl(hw), pDisplay(display), pAnalysis(analysis), pApi(automation)
{
}

DsoAcquisition::~DsoAcquisition()
{
    bStopReq = true;
    bReaderStopReq = true;
    bAutoSetStopReq = true;
    {
        QMutexLocker lock(&mutexWait);
        condWake.wakeAll();
    }
    if (pAnalysis)
        pAnalysis->StopAllThreads(true);
    // The pool tasks hold `this`: none may outlive it, so these waits have no bound.
    WaitUntil([this] { return !bLoopRunning && !bReaderRunning && !bAutoSetRunning && !bCalRunning; }, -1, 100);
    m_loopTask.waitForFinished();
    m_readerTask.waitForFinished();
    m_autoSetTask.waitForFinished();
    m_calTask.waitForFinished();
    if (bCoreCreated && pApi)
        pApi->ShutdownDevice();
}

void DsoAcquisition::SetCallbacks(const Callbacks &callbacks)
{
    m_cb = callbacks;
}

void DsoAcquisition::Start()
{
    if (!m_cb.ctrlParam)
        return;
    bool idle = false;
    // Marked running here, not in the task, so that a second Start before the task begins is ignored.
    if (!bLoopRunning.compare_exchange_strong(idle, true))
        return;
    bStopReq = false;
    m_loopTask = QtConcurrent::run([this] { Run(); });
}

void DsoAcquisition::Stop(bool wait)
{
    bStopReq = true;
    bReaderStopReq = true;
    {
        QMutexLocker lock(&mutexWait);
        condWake.wakeAll();
    }
    if (pAnalysis)
        pAnalysis->StopAllThreads(true);
    if (wait)
        WaitUntil([this] { return !bLoopRunning && !bReaderRunning; }, -1, 100);
}

void DsoAcquisition::WakeUp()
{
    QMutexLocker lock(&mutexWait);
    bFramePending = false;
    // The loop and the roll reader may both wait on the condition.
    condWake.wakeAll();
}

void DsoAcquisition::RequestRearm()
{
    bRearmReq = true;
    WakeUp();
}

void DsoAcquisition::ForceTrigger()
{
    bForceTrigReq = true;
    QMutexLocker lock(&mutexWait);
    condWake.wakeAll();
}

bool DsoAcquisition::SetPause(bool on)
{
    bPauseReq = on;
    {
        // A loop between two status reads sees the request at once.
        QMutexLocker lock(&mutexWait);
        condWake.wakeAll();
    }
    if (on)
        return waitParked();
    return true;
}

// Woken when the loop parks or ends, so the wait takes no time of its own; the bound is the
// safety net for a loop stuck in the hardware.
bool DsoAcquisition::waitParked()
{
    QMutexLocker lock(&mutexWait);
    QDeadlineTimer deadline(kParkBoundMs);
    while (bLoopRunning && !bParked)
        if (!condParked.wait(&mutexWait, deadline))
            break;
    return !bLoopRunning || bParked;
}

void DsoAcquisition::setParked()
{
    bParked = true;
    QMutexLocker lock(&mutexWait);
    condParked.wakeAll();
}

uint32_t DsoAcquisition::Status() const
{
    std::lock_guard<std::mutex> lock(mutexStatus);
    return uStatus;
}

void DsoAcquisition::SetStatus(uint32_t v)
{
    std::lock_guard<std::mutex> lock(mutexStatus);
    uStatus = v;
}

bool DsoAcquisition::IsHardwareAlive()
{
    return !(pHwCtrl->IsWatchDogExpired() && pHwCtrl->GetAcqStatus() == 0xFF);
}

CtrlPanelParam DsoAcquisition::ctrlParam() const
{
    QMutexLocker lock(&mutexAutoSet);
    return ctrlAutoSet;
}

CtrlPanelParam DsoAcquisition::hostRecord() const
{
    return m_cb.ctrlParam ? m_cb.ctrlParam() : CtrlPanelParam();
}

void DsoAcquisition::waitSlice()
{
    if (m_sliceWait)
        m_sliceWait(condWake, mutexWait, 100);
    else
        condWake.wait(&mutexWait, 100);
}

void DsoAcquisition::waitHandOver(const std::function<bool()> &done, bool atLeastOne)
{
    QMutexLocker lock(&mutexWait);
    bool first = atLeastOne;
    while (!bStopReq && (first || !done())) {
        first = false;
        waitSlice();
    }
}

void DsoAcquisition::waitStatusPoll()
{
    QMutexLocker lock(&mutexWait);
    if (bStopReq || bPauseReq || bRearmReq || bForceTrigReq)
        return;
    if (m_sliceWait)
        m_sliceWait(condWake, mutexWait, kStatusPollMs);
    else
        condWake.wait(&mutexWait, ulong(kStatusPollMs));
}

void DsoAcquisition::waitFrameInterval(qint64 since)
{
    QMutexLocker lock(&mutexWait);
    while (!bStopReq && !bRearmReq && !bPauseReq) {
        const qint64 left = since + m_frameIntervalMs - programClock().elapsedMs();
        if (left <= 0)
            break;
        const int slice = int(std::min<qint64>(left, 100));
        if (m_sliceWait)
            m_sliceWait(condWake, mutexWait, slice);
        else
            condWake.wait(&mutexWait, ulong(slice));
    }
}

void DsoAcquisition::Run()
{
    bLoopRunning = true;
    pHwCtrl->GetDeviceCount();
    pHwCtrl->GetChannelCount();
    programClock().sleepMs(1000);
    while (!bStopReq) {
        const CtrlPanelParam p = hostRecord();
        if (p.uModeFlags & ModeFlag::kValidation)
            RunEVMode(p);
        else if (p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream))
            RunRollMode();
        else
            RunNormal();
    }
    bParked = false;
    {
        QMutexLocker lock(&mutexWait);
        bLoopRunning = false;
        condParked.wakeAll();
    }
}

void DsoAcquisition::RunNormal()
{
    if (bRollActive) {
        pHwCtrl->Stop();
        bRollActive = false;
    }
    bool fresh = true, armed = false;
    int s = 0;
    qint64 passStart = -1;   // when the last armed pass began
    while (!bStopReq) {
        const CtrlPanelParam P = hostRecord();
        if (P.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream | ModeFlag::kValidation))
            return;
        bRearmReq = false;
        if (P.iRunState == 0 || bPauseReq) {
            if (armed && !bPauseReq) {
                pHwCtrl->Stop();
                armed = false;
            }
            SetStatus(kIdle);
            // Stays parked across idle passes, so that a pause waiter never sees it flicker.
            setParked();
            if (!bRearmReq)
                waitHandOver([this] { return !bFramePending || bRearmReq; }, true);
            continue;
        }
        bParked = false;
        if (m_frameIntervalMs > 0 && passStart >= 0) {
            waitFrameInterval(passStart);
            passStart = -1;   // a re-arm that cut the wait short starts its pass at once
            if (bStopReq || bPauseReq || bRearmReq)
                continue;
        }
        passStart = programClock().elapsedMs();
        SetStatus(kArmed);
        if (!pHwCtrl->ApplySettings(P))
            continue;   // the next pass retries
        bForceTrigReq = false;
        armed = true;
        if (!pHwCtrl->Run(fresh))
            return;
        bool leave = false;
        while (!bStopReq) {
            if (bPauseReq) {
                leave = true;
                break;
            }
            s = pHwCtrl->GetAcqStatus();
            SetStatus((Status() & ~0xFFu) | uint32_t(s & 0xFF));
            if (s == 4)
                break;
            if (bRearmReq) {
                fresh = false;
                leave = true;
                break;
            }
            if (bForceTrigReq) {
                pHwCtrl->ForceTrigger();
                bForceTrigReq = false;
                continue;   // the forced shot is looked for at once
            }
            waitStatusPoll();
        }
        if (leave || bPauseReq || bStopReq)
            continue;
        SetStatus(uint32_t(s) | kFetching);
        dbReadProgress = 0;
        pHwCtrl->SetReadProgress(&dbReadProgress);
        WAVE_DATA *W = pHwCtrl->ReadWaveform(true);
        if (W && W->flag33) {
            s |= 5;
            fresh = true;
        } else {
            fresh = false;
        }
        if (const int e = pHwCtrl->GetLastError(); e != 0 && m_cb.errorCode)
            m_cb.errorCode(uint32_t(e));
        if (!bPauseReq && !bRearmReq && W && W->dataPresent) {
            if (pAnalysis)
                pAnalysis->Run_Single(P, W, false, QByteArray(), false);
            SetStatus(uint32_t(s) | kAnalysed);
            if (!bPauseReq && !bRearmReq) {
                // Pending only for a frame the host was told of: no WakeUp follows any other.
                bFramePending = true;
                if (m_cb.finished)
                    m_cb.finished();
            }
        }
        setParked();
        if (!bStopReq && !bRearmReq)
            waitHandOver([this] { return !bFramePending || bRearmReq; });
        bParked = false;
    }
}
