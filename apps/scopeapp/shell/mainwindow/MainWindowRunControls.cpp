// The timers beside acquisition: the watchdog and the calibration self test. (The run controls
// are a part of their own, shell/runcontrols.)

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/wave/WaveBase.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QCoreApplication>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

// The mean sample code of one channel; NaN without samples.
double ChannelMean(const WAVE_DATA &wave, int channel)
{
    // CreateWave hands over a new view, which the unique pointer frees on each way out.
    std::unique_ptr<WaveBase> view(wave.CreateWave(channel));
    // NaN tells "no samples" apart from a true mean of zero, and the early return keeps the
    // division below from dividing by zero.
    if (!view || view->GetLength() <= 0)
        return std::nan("");
    double sum = 0.0;
    const int n = view->GetLength();
    for (int i = 0; i < n; ++i)
        sum += view->GetSample(i);
    return sum / n;
}

} // namespace

// ---- Timers.

void MainWindow::onWatchDogTimer()
{
    NoteOperation("onWatchDogTimer", 0, 0);
    if (!acquisition || acquisition->IsHardwareAlive())
        return;
    // Read before the reconnect, so that the acquisition is armed again only if it was running
    // when the hardware went silent.
    const bool running = ctrlParam().iRunState != 0;
    // The worker stays paused until the device is reconnected and the rearm request is in place;
    // the pause is lifted last.
    acquisition->SetPause(true);
    if (hwCtrl)
        hwCtrl->ReconnectDevice();
    if (running) {
        // The second argument names the flags to clear, so the finished mark of the old
        // acquisition goes before a new one is requested.
        setFlags(0, kAcqFinished);
        acquisition->RequestRearm();
        if (display)
            display->ClearLoadStatus();
    }
    acquisition->SetPause(false);
}

void MainWindow::on_bnSelfTest_clicked()
{
    NoteOperation("on_bnSelfTest_clicked", 0, 0);
    if (!selfTestConnected) {
        // One timeout runs one step, however often the test is started.
        connect(&selfTestTimer, &QTimer::timeout, this, &MainWindow::onTimer_SelfTest);
        selfTestConnected = true;
    }
    // The same button starts and stops the test. A count of 0 means that no test runs; any other
    // value is the step to do next.
    if (selfTestCount == 0) {
        selfTestCount = 1;
        selfTestTimer.start(200);
    } else {
        selfTestCount = 0;
        selfTestTimer.stop();
    }
}

// One step of the test, driven by selfTestCount: an odd count applies new settings, the even count
// after it checks the result. So step 1 sets up, step 2 checks, step 3 sets up the next position,
// until count 801 ends the test as passed.
void MainWindow::onTimer_SelfTest()
{
    // The timer is started again only on the paths that go on, so a plain return ends the
    // stepping.
    selfTestTimer.stop();
    WfmSubWnd *sub = activeSubWindow();
    if (!sub || selfTestCount == 0)
        return;
    CtrlPanelParam p = ctrlParam();
    // Each set-up starts from the defaults, so nothing of the previous family is carried over.
    p.SetDefault();
    const int n = selfTestCount;
    if (n % 2 == 1) {
        // Set-up phase: four families of settings, 200 offsets each.
        if (n >= 200 && n < 400) {
            for (int ch = 0; ch < 4; ++ch)
                p.SetVoltDivValue(ch, 10000000);
        } else if (n >= 400 && n < 600) {
            p.SetResolution(16);
        } else if (n >= 600 && n < 800) {
            p.SetResolution(16);
            for (int ch = 0; ch < 4; ++ch)
                p.SetVoltDivValue(ch, 10000000);
        } else if (n >= 800) {
            // Here p still holds plain defaults, which are left in the window when the test ends.
            sub->setCtrlParam(p, 0);
            ApplyChangeFlags(-1, 3);
            selfTestCount = 0;
            ShowJxMessageBox(QStringLiteral("ok"), tr("The calibration parameters are within tolerance."), 1,
                             tr("OK"), QString(), this);
            return;
        }
        // Only odd counts get here, so each family runs from -3.96 (n % 200 = 1) to 3.96 (n % 200
        // = 199) in steps of 0.08.
        for (int ch = 0; ch < 4; ++ch)
            p.SetPosition((n % 200) * 0.04 - 4.0, ch);
        sub->setCtrlParam(p, 0);
        ApplyChangeFlags(-1, 3);
        // The frame count at the change is the mark the check phase measures from: with 40 stored
        // here, it waits for 42.
        selfTestAcquisition = framesShown;
        selfTestTimer.start(50);
        ++selfTestCount;
        return;
    }
    // Check phase: wait for the second acquisition under the new settings.
    // Two acquisitions shown since the set-up: the second one was taken under it.
    if (framesShown < selfTestAcquisition + 2) {
        // The count stays as it is, so the next timeout repeats this same check.
        selfTestTimer.start(50);
        return;
    }
    const WAVE_DATA wave = sub->waveData();
    if (!wave.dataPresent) {
        selfTestTimer.start(50);
        return;
    }
    const CtrlPanelParam shown = ctrlParam();
    // Channel 0's setting gives the limit for all four channels; a value of 10000000 allows 2.5
    // either way.
    const double tolerance = double(shown.i64VoltDiv[0]) * 10 * 0.025 / 1000000.0;
    for (int ch = 0; ch < 4; ++ch) {
        if (!shown.IsChannelOn(ch) || ch >= wave.scaleRecords.size())
            continue;
        const double mean = ChannelMean(wave, ch);
        if (std::isnan(mean))
            continue;
        const WaveScaleRecord &scale = wave.scaleRecords.at(ch);
        // From code to value: a mean of 130 with zero code 128, 0.01 per code, offset 0 and probe
        // factor 10 gives 0.2.
        const double v = ((mean - scale.zeroCode) * scale.voltsPerCode + scale.offset) * scale.probeFactor;
        if (v > tolerance || v < -tolerance) {
            selfTestCount = 0;
            ShowJxMessageBox(QStringLiteral("Err"), tr("The calibration parameters are out of tolerance."), 2,
                             tr("OK"), QString(), this);
            return;
        }
    }
    ++selfTestCount;
    selfTestTimer.start(50);
}
