// DsoAcquisition: the auto-set and calibration tasks, which park the loop and drive the hardware
// themselves.
#include "apps/scopeapp/acquisition/DsoAcquisition.h"

#include "apps/scopeapp/acquisition/MeasBlock.h"
#include "core/seams/ProgramClock.h"

#include <QMutexLocker>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <cstring>

namespace {

// Status polls of one auto-set step (100 ms each) before the step counts as clipped.
constexpr int kStepPolls = 50;

} // namespace

void DsoAcquisition::StartAutoSet()
{
    // The exchange claims the task only when the flag was false, so a second start during a run
    // returns here and leaves the running task's flags alone.
    bool idle = false;
    if (!bAutoSetRunning.compare_exchange_strong(idle, true))
        return;
    // Cleared after the claim and before the task starts, so a stop left over from an earlier run
    // cannot end this one at once.
    bAutoSetStopReq = false;
    bAutoSetResult = false;
    m_autoSetTask = QtConcurrent::run([this] { AutoSet(); });
}

void DsoAcquisition::StopAutoSet(bool wait)
{
    bAutoSetStopReq = true;
    // AutoSet clears bAutoSetRunning as its last store, so once the wait sees it false, the result
    // flag and ctrlAutoSet are already in place.
    if (wait)
        WaitUntil([this] { return !bAutoSetRunning; }, -1, 100);
}

void DsoAcquisition::StartCalibration(uint32_t kind)
{
    bool idle = false;
    if (!bCalRunning.compare_exchange_strong(idle, true))
        return;
    // Kind 1 selects the signal path compensation and any other value the ADC gain. It is stored
    // before the task starts because Calibrate reads it on a pool thread.
    iCalKind = kind;
    bCalStopReq.set(false);
    bCalResult = false;
    m_calTask = QtConcurrent::run([this] { Calibrate(); });
}

void DsoAcquisition::StopCalibration(bool wait)
{
    bCalStopReq.set(true);
    if (wait)
        WaitUntil([this] { return !bCalRunning; }, -1, 100);
}

void DsoAcquisition::Calibrate()
{
    bPauseReq = true;
    // Without a parked loop nobody may take the hardware from under it: no calibration.
    bool ok = bLoopRunning && waitParked() && bParked;
    if (ok) {
        ok = iCalKind == 1 ? pHwCtrl->CompensateSignalPath(bCalStopReq.word())
                           : pHwCtrl->CompensateAdcGain(bCalStopReq.word());
        // Set while the loop is still parked: the compensation has driven the hardware, so the
        // loop must find the request to arm again as soon as it wakes.
        bRearmReq = true;
    }
    bPauseReq = false;
    {
        // Taking the mutex between clearing the pause and waking means that a waiter testing its
        // condition under mutexWait either sees the cleared flag or is already asleep and gets the
        // wake.
        QMutexLocker lock(&mutexWait);
        condWake.wakeAll();
    }
    // A refused compensation is no success either.
    bCalResult = ok && !bCalStopReq.get();
    // Last, because StartCalibration may be let in from here on and would reset bCalResult.
    bCalRunning = false;
}

// Writes the outputs only on success, so a failed read leaves the caller's values as they were. A
// missing frequency comes back as 0, which autoSetChannels takes as unfit for choosing the time
// base.
bool DsoAcquisition::readMeasBlock(int group, int channel, int64_t *max, int64_t *min, double *freq)
{
    MeasBlock b;
    b.channel = channel;
    if (!pHwCtrl->GetDeviceData(group, kMeasBlock, &b) || !b.levelsValid)
        return false;
    *max = b.maximum;
    *min = b.minimum;
    *freq = b.frequencyValid ? b.frequency : 0.0;
    return true;
}

// Walks each channel through the volt/div list from its last entry towards the first, measuring at
// each step. A clipped or unreadable step moves on, while a signal inside the screen ends the
// walk, accepted or not. The time base is then set from the first accepted channel that has a
// frequency.
void DsoAcquisition::autoSetChannels(CtrlPanelParam &A, const QList<int> &on)
{
    struct Found
    {
        bool accepted = false;
        int64_t level = 0;
        double frequency = 0;
    };
    QVector<Found> found(on.size());
    int64_t remembered = 0;
    for (int i = 0; i < on.size() && !bAutoSetStopReq; ++i) {
        // Four channels to a group: k = 6 is channel 2 of group 1.
        const int k = on[i], group = k / 4, channel = k % 4;
        const double probe = A.dbProbeFactor[k];
        for (int step = A.listVoltDiv.size() - 1; step >= 0 && !bAutoSetStopReq; --step) {
            A.SetVoltDiv(step, k);
            const int64_t u = A.i64VoltDiv[k];
            // The screen spans eight divisions, moved by the position. With u = 100000 and
            // position 1, the limits are 300000 and -500000 microvolts.
            const double upper = (4 - A.dbPosition[k]) * double(u), lower = -(A.dbPosition[k] + 4) * double(u);
            int64_t mx = 0, mn = 0;
            double f = 0;
            // Read once before the arm: choosing the channel a second time turns the unit on.
            readMeasBlock(group, channel, &mx, &mn, &f);
            if (!pHwCtrl->ApplySettings(A) || !pHwCtrl->Run(true))
                continue;
            int polls = 0;
            // The status is tested before the sleep, so a finished run costs no delay. Otherwise
            // there are at most 49 sleeps, about 4.9 s, and a stop request is noticed within one
            // of them.
            while (pHwCtrl->GetAcqStatus() != 4 && ++polls < kStepPolls && !bAutoSetStopReq)
                programClock().sleepMs(100);
            if (bAutoSetStopReq)
                break;
            bool valid = readMeasBlock(group, channel, &mx, &mn, &f);
            // The unit settles over a few reads; fast signals a little longer.
            for (int again = 0; valid && again < 2; ++again) {
                programClock().sleepMs(50);
                int64_t mx2, mn2;
                double f2;
                if (!readMeasBlock(group, channel, &mx2, &mn2, &f2))
                    break;
                mx = mx2, mn = mn2, f = f2;
                // Up to 40 MHz one repeated read is enough; above that a second one follows 50 ms
                // later. If a repeat fails, the last good values stand.
                if (f <= 40000000.0)
                    break;
            }
            if (!valid)
                continue;
            // The swing must exceed one division and also 4 mV times the probe factor. With u =
            // 20000 and a probe of 10 the second limit wins, at 40000 microvolts.
            const double threshold = std::max(double(u), 4000.0 * probe);
            const bool inside = double(mx) < upper && double(mn) > lower;
            if (inside && double(mx - mn) > threshold) {
                // The midpoint of the extremes is kept because it may become the trigger level
                // below.
                found[i] = {true, (mx + mn) / 2, f};
                if (remembered == 0)
                    remembered = u;
                break;
            }
            if (inside)
                break;   // a small signal: no larger volt/div shows it better
        }
    }
    if (remembered != 0) {
        for (int i = 0; i < on.size(); ++i) {
            const int k = on[i];
            const double probe = A.dbProbeFactor[k];
            // Channels without an accepted signal take the volt/div of the first accepted one,
            // provided the list holds that value with the probe factor divided out: 1000000 at a
            // probe of 10 looks for 100000.
            if (!found[i].accepted && probe != 0 && A.listVoltDiv.contains(int64_t(double(remembered) / probe)))
                A.SetVoltDivValue(k, remembered);
        }
    }
    for (int g = 0; g < std::max(1, A.iGroupCount); ++g) {
        uint8_t coefficients[4 * 40] = {};
        pHwCtrl->GetDeviceData(g, kScaleCoefficients, coefficients);
    }
    int64_t timeDiv = -1;
    for (int i = 0; i < on.size(); ++i) {
        if (!found[i].accepted || found[i].frequency <= 0)
            continue;
        A.SetTrigLevel(0, found[i].level);
        // Time per division is in picoseconds, so 1 kHz gives 1000000000. The first list entry not
        // shorter than the period is taken, or the last entry if all are shorter.
        const double period = 1e12 / found[i].frequency;
        timeDiv = A.listTimeDiv.isEmpty() ? -1 : A.listTimeDiv.last();
        for (int64_t t : A.listTimeDiv)
            if (double(t) >= period) {
                timeDiv = t;
                break;
            }
        break;
    }
    // Reached without a usable frequency or with an empty list. The default is 100 µs per
    // division, moved to the nearer end of the list when it lies outside: a list starting at
    // 200000000 gives 200000000.
    if (timeDiv < 0) {
        timeDiv = 100000000;
        if (!A.listTimeDiv.isEmpty() && A.listTimeDiv.first() > 100000001)
            timeDiv = A.listTimeDiv.first();
        else if (!A.listTimeDiv.isEmpty() && A.listTimeDiv.last() < 99999999)
            timeDiv = A.listTimeDiv.last();
    }
    A.SetTimeDiv(timeDiv);
}

// Parks the loop, searches on a copy of the host's record, and publishes that copy in ctrlAutoSet
// only if the search ran and was not stopped. The host's own record is not changed here.
void DsoAcquisition::AutoSet()
{
    bPauseReq = true;
    bool ok = bLoopRunning && waitParked() && bParked;
    const CtrlPanelParam host = hostRecord();
    // Nothing to walk: the record stays as it is.
    ok = ok && !host.listSampleRate.isEmpty() && !host.listVoltDiv.isEmpty();
    CtrlPanelParam A = host;
    if (ok) {
        A.iRunState = -1;
        QList<int> on;
        for (int k = 0; k < std::min(CtrlPanelParam::kChannels, A.iChannelCount); ++k)
            if (!(A.i64ChannelWord[k] & CtrlPanelParam::kChannelOff))
                on << k;
        pHwCtrl->Stop();
        for (int g = 0; g < std::max(1, A.iGroupCount); ++g) {
            // Channel -1 clears the statistics unit, so no extremes from before the search are
            // left in it. One group is handled even when the count is 0.
            MeasBlock clear;
            clear.channel = -1;
            pHwCtrl->GetDeviceData(g, kMeasBlock, &clear);
        }
        A.SetRecordLength(10000);
        A.SetSampleRate(A.listSampleRate.last());
        A.SetTrigType(0);
        autoSetChannels(A, on);
        // The length of 10000 serves only the trial runs, so the host's own length goes back into
        // the result.
        A.SetRecordLength(host.i64RecordLength);
    }
    bPauseReq = false;
    {
        QMutexLocker lock(&mutexWait);
        condWake.wakeAll();
    }
    ok = ok && !bAutoSetStopReq;
    if (ok) {
        // The record is stored before bAutoSetResult and bAutoSetRunning change, so whoever sees
        // success finds the matching record.
        QMutexLocker lock(&mutexAutoSet);
        ctrlAutoSet = A;
    }
    bAutoSetResult = ok;
    bAutoSetRunning = false;
}
