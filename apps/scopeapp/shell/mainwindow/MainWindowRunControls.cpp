// The run controls (run/stop, single, force, autoset, default, clear, roll, persistence clear)
// and the timers beside acquisition: the watchdog and the calibration self test.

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

void ResetPersistence(DsoDisplay *display)
{
    if (display)
        reinterpret_cast<DsoOrdinal::ResetPersistence>(DsoDisplayOrdinal(DsoOrdinal::kResetPersistence))(display);
}

// The mean sample code of one channel; NaN without samples.
double ChannelMean(const WAVE_DATA &wave, int channel)
{
    std::unique_ptr<WaveBase> view(wave.CreateWave(channel));
    if (!view || view->GetLength() <= 0)
        return std::nan("");
    double sum = 0.0;
    const int n = view->GetLength();
    for (int i = 0; i < n; ++i)
        sum += view->GetSample(i);
    return sum / n;
}

bool IsRoll(const CtrlPanelParam &p)
{
    return p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
}

} // namespace

void MainWindow::on_bnRunStop_clicked()
{
    NoteOperation("on_bnRunStop_clicked", 0, 0);
    // While the worker sets up or compensates, the button only aborts that.
    if (acquisition && !acquisition->IsAutoSetIdle()) {
        acquisition->StopAutoSet(false);
        return;
    }
    if (acquisition && !acquisition->IsCalibrationIdle()) {
        acquisition->StopCalibration(false);
        return;
    }
    CtrlPanelParam p = ctrlParam();
    if (IsRoll(p) && p.iRunState == 0)
        p.SetHorzPos(0);
    p.uModeFlags &= ~ModeFlag::kStream;
    p.iRunState = p.iRunState == 0 ? -1 : 0;
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kRearm), 0);
    update();
}

void MainWindow::on_bnSingle_clicked()
{
    NoteOperation("on_bnSingle_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    p.iRunState = 1;
    p.uModeFlags &= ~ModeFlag::kStream;
    setCtrlParam(p);
    ApplyChangeFlags(int(ChangeFlag::kRearm), 0);
    update();
}

void MainWindow::on_WfmWndKeyPress(int iKey)
{
    if (iKey == 32)
        on_bnRunStop_clicked();
}

void MainWindow::on_bnForceTrig_clicked()
{
    NoteOperation("on_bnForceTrig_clicked", 0, 0);
    if (acquisition)
        acquisition->ForceTrigger();
}

void MainWindow::on_bnAutoset_clicked()
{
    NoteOperation("on_bnAutoset_clicked", 0, 0);
    if (acquisition && !acquisition->IsAutoSetIdle()) {
        acquisition->StopAutoSet(false);
        return;
    }
    WfmSubWnd *sub = activeSubWindow();
    if (!sub || !acquisition)
        return;
    sub->setStatusText(tr("Auto setting...Please wait...\nOr press stop button to stop auto set"));
    setFlags(0, kAcqFinished);
    acquisition->StartAutoSet();
    // Run/Stop stays usable meanwhile: it aborts the autoset.
    while (!acquisition->IsAutoSetIdle())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (acquisition->autoSetResult()) {
        sub->setCtrlParam(acquisition->ctrlParam(), 0);
        acquisition->RequestRearm();
        ApplyChangeFlags(int(ChangeFlag::kAllPanels), 3);
    }
    update();
    sub->setStatusText(QString());
}

void MainWindow::on_bnDefault_clicked()
{
    NoteOperation("on_bnDefault_clicked", 0, 0);
    if (!inRemoteCommand) {
        const int answer = ShowJxMessageBox(tr("Restore Default Settings"),
                                            tr("Do you wish to restore all settings to default settings") +
                                                QStringLiteral("?"),
                                            4, tr("Yes"), tr("No"), this);
        if (answer != 1)
            return;
    }
    CtrlPanelParam p = ctrlParam();
    p.SetDefault();
    setCtrlParam(p);
    if (TrigParam *trig = p.GetTrigParam()) {
        trig->SetSource(0, 0);
        trig->SetLevel(0, 1600000);
        if (auto *edge = TrigParamCast<TrigParam_Edge>(trig))
            edge->iSlope = 0;
    }
    if (acquisition) {
        acquisition->RequestRearm();
        acquisition->WakeUp();
    }
    update();
    ApplyChangeFlags(-1, 3);
    EnableControlsForRollMode();
}

void MainWindow::on_bnClear_clicked()
{
    NoteOperation("on_bnClear_clicked", 0, 0);
    if (hwCtrl)
        ScopeHwPort(hwCtrl).ResetAverage();
    if (display)
        display->ClearWaveform();
    ResetPersistence(display);
    if (WfmSubWnd *sub = activeSubWindow())
        sub->clearWaveData();
    setFlags(kRedraw, kWaveform);
}

void MainWindow::on_bnPersistenceClear_clicked()
{
    NoteOperation("on_bnPersistenceClear_clicked", 0, 0);
    ResetPersistence(display);
    if (WfmSubWnd *sub = activeSubWindow()) {
        sub->clearWaveData();
        // The persistence the display accumulated goes; the acquisition history stays.
        sub->clearPersistence();
    }
    setFlags(kRedraw, 0);
    update();
}

void MainWindow::on_bnRollMode_clicked()
{
    NoteOperation("on_bnRollMode_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetRollMode(!IsRoll(p));
    setCtrlParam(p);
    if (acquisition) {
        acquisition->RequestRearm();
        acquisition->WakeUp();
    }
    ApplyChangeFlags(int(mask), 3);
    EnableControlsForRollMode();
}

// ---- Timers.

void MainWindow::onWatchDogTimer()
{
    NoteOperation("onWatchDogTimer", 0, 0);
    if (!acquisition || acquisition->IsHardwareAlive())
        return;
    const bool running = ctrlParam().iRunState != 0;
    acquisition->SetPause(true);
    if (hwCtrl)
        hwCtrl->ReconnectDevice();
    if (running) {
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
    if (selfTestCount == 0) {
        selfTestCount = 1;
        selfTestTimer.start(200);
    } else {
        selfTestCount = 0;
        selfTestTimer.stop();
    }
}

void MainWindow::onTimer_SelfTest()
{
    selfTestTimer.stop();
    WfmSubWnd *sub = activeSubWindow();
    if (!sub || selfTestCount == 0)
        return;
    CtrlPanelParam p = ctrlParam();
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
            sub->setCtrlParam(p, 0);
            ApplyChangeFlags(-1, 3);
            selfTestCount = 0;
            ShowJxMessageBox(QStringLiteral("ok"), tr("The calibration parameters are within tolerance."), 1,
                             tr("OK"), QString(), this);
            return;
        }
        for (int ch = 0; ch < 4; ++ch)
            p.SetPosition((n % 200) * 0.04 - 4.0, ch);
        sub->setCtrlParam(p, 0);
        ApplyChangeFlags(-1, 3);
        selfTestAcquisition = framesShown;
        selfTestTimer.start(50);
        ++selfTestCount;
        return;
    }
    // Check phase: wait for the second acquisition under the new settings.
    // Two acquisitions shown since the set-up: the second one was taken under it.
    if (framesShown < selfTestAcquisition + 2) {
        selfTestTimer.start(50);
        return;
    }
    const WAVE_DATA wave = sub->waveData();
    if (!wave.dataPresent) {
        selfTestTimer.start(50);
        return;
    }
    const CtrlPanelParam shown = ctrlParam();
    const double tolerance = double(shown.i64VoltDiv[0]) * 10 * 0.025 / 1000000.0;
    for (int ch = 0; ch < 4; ++ch) {
        if (!shown.IsChannelOn(ch) || ch >= wave.scaleRecords.size())
            continue;
        const double mean = ChannelMean(wave, ch);
        if (std::isnan(mean))
            continue;
        const WaveScaleRecord &scale = wave.scaleRecords.at(ch);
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
