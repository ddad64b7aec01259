// DsoAcquisition: the EV and power-sequence loops. The automation library drives the hardware;
// the worker starts its runs, polls its status and hands each finished acquisition to the host.
#include "apps/scopeapp/acquisition/DsoAcquisition.h"

#include "core/seams/ProgramClock.h"

// The returned text is static, so callers need not keep or free it. RunEV uses it as the name
// under which takeEVSettings records a refusal. Type 9 gives the DDR5 name and type 10 falls back
// to I2C.
const char *DsoAcquisition::StandardName(uint32_t busType)
{
    // By bus type; the wizard offers no DDR5 row, but settings files, the automation library
    // and replayed capture logs carry type 9. A type no row names is I2C.
    static const char *const kNames[] = {"I2C", "MIPI I3C", "SPI", "UART(RS232)", "I2S",
                                         "MIPI RFFE", "PDM", "MIPI SPMI", "SMBus", "JEDEC I3C (DDR5)"};
    return busType < sizeof kNames / sizeof *kNames ? kNames[busType] : kNames[0];
}

// Turns the library's run status into the host's status code. Status 7 is finished but shares code
// 4 with 5 and 6, which are not, so callers must go by done and not by the code.
uint32_t DsoAcquisition::EvPollCode(int s, bool *done)
{
    *done = s >= 7 && s <= 9;
    switch (s) {
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 5: case 6: case 7: return 4;
    case 8: case 9: return 1024;
    default: return 0;
    }
}

// The low byte equals that of EvPollCode for the same status; the bits above it are extra. Status
// 4, for example, gives 770, which is 0x302, where the EV table gives 2. The codes go to SetStatus
// as they are, while RunEV adds kArmed to its own.
uint32_t DsoAcquisition::PsPollCode(int s, bool *done)
{
    *done = s >= 7 && s <= 9;
    switch (s) {
    case 2: return 259;
    case 3: return 257;
    case 4: return 770;
    case 5: return 516;
    case 6: return 1540;
    case 7: return 4;
    case 8: case 9: return 1024;
    default: return 256;
    }
}

bool DsoAcquisition::ensureCore()
{
    if (!pApi)
        return false;
    // The core is made on first use. After a failure the flag stays false, so the next call tries
    // again.
    if (!bCoreCreated) {
        const QString folder = m_cb.envProperty ? m_cb.envProperty(0).toString() : QString();
        bCoreCreated = pApi->CreateCore(pHwCtrl, pDisplay, pAnalysis, folder);
    }
    return bCoreCreated;
}

bool DsoAcquisition::SetEVSettings(const QString &standard, const EV_SETTINGS &settings)
{
    if (!ensureCore())
        return false;
    pApi->SetOPMode(1);
    return takeEVSettings(standard, settings);
}

bool DsoAcquisition::takeEVSettings(const QString &standard, const EV_SETTINGS &settings, bool *unknownStandard)
{
    const bool taken = pApi->EV_SetSettings(standard.toLatin1().constData(), &settings);
    // The error code is read straight after the refused call, before another library call can
    // replace it. Only an unknown standard counts here; settings refused for another reason return
    // false without marking the standard.
    const bool unknown = !taken && pApi->LastError() == AcqAutomation::kUnknownStandard;
    {
        std::lock_guard<std::mutex> hold(mutexRefused);
        if (unknown)
            setRefused.insert(standard);
        else
            setRefused.remove(standard);
    }
    if (unknownStandard)
        *unknownStandard = unknown;
    return taken;
}

bool DsoAcquisition::IsStandardRefused(const QString &standard) const
{
    std::lock_guard<std::mutex> hold(mutexRefused);
    return setRefused.contains(standard);
}

bool DsoAcquisition::SetPSSettings(const QList<PowerSeqItem> &list)
{
    if (!ensureCore())
        return false;
    pApi->SetOPMode(2);
    pApi->PS_SetSettings(list);
    return true;
}

// The counters are cleared even without a core. The library's results are cleared only for the
// kind that beginValidation last noted, which is still known after the loop has ended.
void DsoAcquisition::ClearResults()
{
    u64TestCount = 0;
    u64FailCount = 0;
    u64AcqCount = 0;
    u64StopCount = 0;
    if (bCoreCreated && pApi) {
        if (uValidationKind == 1)
            pApi->EV_ClearResult();
        else if (uValidationKind == 2)
            pApi->PS_ClearResult();
    }
}

void DsoAcquisition::SetStopCount(uint64_t n)
{
    // The acquisition count restarts with the new limit, so n counts from this call and not from
    // the start of the run.
    u64AcqCount = 0;
    u64StopCount = n;
}

void DsoAcquisition::RunEVMode(const CtrlPanelParam &p)
{
    if (!ensureCore()) {
        // No automation library: nothing drives the hardware; idle until the mode changes.
        SetStatus(kIdle);
        setParked();
        waitHandOver([] { return true; }, true);   // one slice
        bParked = false;
        return;
    }
    if (p.iValidationMode == 1)
        RunPowerSequence();
    else
        RunEV();
}


DsoAcquisition::ValidationOps DsoAcquisition::beginValidation(bool ev)
{
    // A roll still active is stopped first, because from here on the library makes the runs on the
    // same hardware.
    if (bRollActive) {
        pHwCtrl->Stop();
        bRollActive = false;
    }
    uValidationKind = ev ? 1 : 2;
    bValidationActive = true;
    pApi->SetOPMode(ev ? 1 : 2);
    return ValidationOps{ev, pApi};
}

// Takes the status from fetching to analysed around the fetch of the wave data. A wave with flag33
// set adds 5 to the code, so 1024 becomes 1029 before kAnalysed is added. Free runs leave the
// test, fail and acquisition counts alone.
void DsoAcquisition::handOverValidation(bool ev, uint32_t c, uint32_t fetching)
{
    const ValidationOps ops{ev, pApi};
    SetStatus(c | fetching);
    const WAVE_DATA *W = pApi->GetWaveData();
    SetStatus(((W && W->flag33) ? (c | 5) : c) | kAnalysed);
    if (!bFreeRun) {
        u64TestCount = ops.tests();
        u64AcqCount += 1;
        u64FailCount = ops.fails();
    }
    // Set before the callback, so a host that takes the frame inside finished() and clears the
    // flag does not find it set again afterwards.
    bFramePending = true;
    if (m_cb.finished)
        m_cb.finished();
}

// After the loop: a run the library still makes is stopped once and waited for.
void DsoAcquisition::endValidation(const ValidationOps &ops)
{
    // Status 0 and 7 to 9 mean that no run is active. For any other status the stop is sent once
    // and then polled every 10 ms. A request to end the worker cuts the wait short, and the
    // hardware is stopped in either case.
    for (bool asked = false; !bStopReq;) {
        const int s = ops.status();
        if (s == 0 || (s >= 7 && s <= 9))
            break;
        if (!asked) {
            ops.forceStop();
            asked = true;
        }
        programClock().sleepMs(10);
    }
    pHwCtrl->Stop();
    bValidationActive = false;
}

// Each pass reads the host's record and settings afresh, starts one library run, polls it to its
// end, hands the result over and parks until the host has taken the frame. It leaves when
// validation is switched off or the mode changes, so that RunEVMode can choose again.
void DsoAcquisition::RunEV()
{
    const ValidationOps ops = beginValidation(true);
    bool forced = false;
    bool refused = false;   // the host heard that this run's standard has no test
    while (!bStopReq) {
        const CtrlPanelParam P = hostRecord();
        bFreeRun = (P.uModeFlags & ModeFlag::kValidationFreeRun) != 0;
        if (!(P.uModeFlags & ModeFlag::kValidation) || P.iValidationMode != 0)
            break;
        if (P.iRunState == 0 || bPauseReq || (P.uModeFlags & ModeFlag::kValidationPaused)) {
            SetStatus(kIdle);
            // Forgotten on an idle pass, so a run started later tells the host again if the
            // standard is still refused.
            refused = false;
            if (!forced) {
                ops.forceStop();
                forced = true;
            }
        } else {
            // Cleared before the settings are read. A change that arrives during the read sets it
            // again and ends the coming poll loop, so no run goes on with old settings.
            bRearmReq = false;
            const EV_SETTINGS E = m_cb.evSettings ? m_cb.evSettings() : EV_SETTINGS();
            bool unknown = false;
            takeEVSettings(QLatin1String(StandardName(E.iBusType)), E, &unknown);
            if (unknown) {
                // A standard the library has no test for: nothing is started (a run would poll
                // for ever), and the host hears of it once; the settings are read again each slice.
                SetStatus(kIdle);
                if (!refused && m_cb.evStandardRefused)
                    m_cb.evStandardRefused(E.iBusType);
                refused = true;
                setParked();
                waitHandOver([] { return true; }, true);
                bParked = false;
                continue;
            }
            refused = false;
            if (bFreeRun)
                pApi->EV_StartFreeAcquisition();
            else
                pApi->EV_StartAnalysis();
            bool done = false;
            uint32_t c = 0;
            while (!bRearmReq && !bPauseReq && !bStopReq) {
                c = EvPollCode(ops.status(), &done);
                SetStatus(c | kArmed);
                programClock().sleepMs(50);
                // A run that finishes just as a rearm arrives is not handed over, since it was
                // made with outdated settings. In that case done goes back to false and the code
                // below stops the run and starts a new pass.
                if (done && !bRearmReq)
                    break;
                done = false;
            }
            if (!done) {
                ops.forceStop();
                continue;
            }
            handOverValidation(true, c, kFetching);
        }
        setParked();
        // The next run waits until the host has taken the frame, unless a rearm asks for a new one
        // sooner.
        waitHandOver([this] { return !bFramePending || bRearmReq; }, forced);
        bParked = false;
    }
    endValidation(ops);
}

// Follows the same cycle as RunEV with the power-sequence calls, for validation mode 1. The list
// is read from the host again before each start, and an empty one is passed when there is no
// callback.
void DsoAcquisition::RunPowerSequence()
{
    const ValidationOps ops = beginValidation(false);
    while (!bStopReq) {
        const CtrlPanelParam P = hostRecord();
        bFreeRun = (P.uModeFlags & ModeFlag::kValidationFreeRun) != 0;
        if (!(P.uModeFlags & ModeFlag::kValidation) || P.iValidationMode != 1)
            break;
        if (P.iRunState != 0 && !bPauseReq && !(P.uModeFlags & 0x80000000u)) {
            // The pause bit asks for a new start of this pass.
            bRearmReq = (P.uModeFlags & ModeFlag::kValidationPaused) != 0;
            pApi->PS_SetSettings(m_cb.psList ? m_cb.psList() : QList<PowerSeqItem>());
            if (bFreeRun)
                pApi->PS_StartFreeAcquisition();
            else
                pApi->PS_StartAnalysis();
            bool done = false;
            uint32_t c = 0;
            while (!bRearmReq && !bStopReq) {
                c = PsPollCode(ops.status(), &done);
                SetStatus(c);
                programClock().sleepMs(50);
                if (done && !bRearmReq)
                    break;
                done = false;
            }
            if (!done) {
                ops.forceStop();
                // A paused record asks for a new start every pass: not faster than a slice.
                if (!(P.uModeFlags & ModeFlag::kValidationPaused))
                    continue;
            } else {
                handOverValidation(false, c, 0x600);
            }
        } else {
            SetStatus(kIdle);
        }
        setParked();
        waitHandOver([this] { return !bFramePending || bRearmReq; }, true);
        bParked = false;
    }
    endValidation(ops);
}
