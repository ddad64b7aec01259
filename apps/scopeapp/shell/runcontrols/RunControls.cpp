// The run controls of the side panel and the acquisition tab (run/stop, single, force, autoset,
// default, clear, roll, persistence clear): each changes the active window's record through the
// session or asks the acquisition worker to act.

#include "apps/scopeapp/shell/runcontrols/RunControls.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EventLoopWait.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/scope/TrigParamStandard.h"
#include "libs/scopedraw/scopedraw.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <utility>

namespace {

// Does nothing on a null display, so callers pass the session's display unchecked. The
// reinterpret_cast means the compiler cannot check that the function type fits the ordinal, so the
// two must be changed together.
void ResetPersistence(DsoDisplay *display)
{
    if (display)
        reinterpret_cast<DsoOrdinal::ResetPersistence>(DsoDisplayOrdinal(DsoOrdinal::kResetPersistence))(display);
}

// Roll and stream both count as rolling. The roll button therefore leaves either of them with one
// click.
bool IsRoll(const CtrlPanelParam &p)
{
    return p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
}

} // namespace

RunControls::RunControls(ScopeSession &session, StateBits bits, Capabilities capable)
    : m_session(session), m_redraw(bits.redraw), m_waveform(bits.waveform), m_acqFinished(bits.acqFinished),
      m_capable(std::move(capable))
{
}

// Toggles between stopped and running, unless the worker is busy with an autoset or a
// compensation. In that case the click is used up by the abort and the run state stays as it was.
void RunControls::on_bnRunStop_clicked()
{
    m_session.noteOperation("on_bnRunStop_clicked", 0, 0);
    DsoAcquisition *acquisition = m_session.acquisition();
    // While the worker sets up or compensates, the button only aborts that.
    if (acquisition && !acquisition->IsAutoSetIdle()) {
        acquisition->StopAutoSet(false);
        return;
    }
    if (acquisition && !acquisition->IsCalibrationIdle()) {
        acquisition->StopCalibration(false);
        return;
    }
    CtrlPanelParam p = m_session.ctrlParam();
    // The record still holds the state before the click, so 0 here means the click is about to
    // start a roll. Tested after the toggle below, the condition would pick the stopping click
    // instead.
    if (IsRoll(p) && p.iRunState == 0)
        p.SetHorzPos(0);
    p.uModeFlags &= ~ModeFlag::kStream;
    // Any nonzero state stops: -1 and 1 both become 0, so a click also cancels an armed single
    // shot. From 0 the state becomes -1, never 1.
    p.iRunState = p.iRunState == 0 ? -1 : 0;
    m_session.setCtrlParam(p);
    // No row of the session's group table names kRearm, so this step relies on the window's
    // afterChange hook. That hook receives only the mask, which is why the record is stored first.
    m_session.Apply(ChangeFlag::kRearm, 0);
    m_session.window()->update();
}

void RunControls::on_bnSingle_clicked()
{
    m_session.noteOperation("on_bnSingle_clicked", 0, 0);
    CtrlPanelParam p = m_session.ctrlParam();
    // Set without looking at the former state, so a click while running turns the run into a
    // single shot, and a click while armed arms it again.
    p.iRunState = 1;
    p.uModeFlags &= ~ModeFlag::kStream;
    m_session.setCtrlParam(p);
    m_session.Apply(ChangeFlag::kRearm, 0);
    m_session.window()->update();
}

void RunControls::on_WfmWndKeyPress(int iKey)
{
    // 32 is the space bar (Qt::Key_Space), which acts exactly like a click on Run/Stop, including
    // the abort of an autoset or compensation.
    if (iKey == 32)
        on_bnRunStop_clicked();
}

void RunControls::on_bnForceTrig_clicked()
{
    m_session.noteOperation("on_bnForceTrig_clicked", 0, 0);
    DsoAcquisition *acquisition = m_session.acquisition();
    if (acquisition)
        acquisition->ForceTrigger();
}

void RunControls::on_bnAutoset_clicked()
{
    m_session.noteOperation("on_bnAutoset_clicked", 0, 0);
    DsoAcquisition *acquisition = m_session.acquisition();
    // A second click during an autoset arrives through the event loop that the first call is still
    // running below. It only asks the worker to stop; the first call then leaves its wait and
    // clears the status text.
    if (acquisition && !acquisition->IsAutoSetIdle()) {
        acquisition->StopAutoSet(false);
        return;
    }
    WfmSubWnd *sub = m_session.activeWindow();
    if (!sub || !acquisition)
        return;
    sub->setStatusText(QCoreApplication::translate("MainWindow", "Auto setting...Please wait...\nOr press stop button to stop auto set"));
    // Drops a finished acquisition that still waits to be taken, since it was captured under the
    // settings from before the autoset.
    m_session.setStateFlags(0, m_acqFinished);
    acquisition->StartAutoSet();
    // Run/Stop stays usable meanwhile: it aborts the autoset.
    RunEventsUntil([acquisition] { return acquisition->IsAutoSetIdle(); });
    // The worker's settings replace the window's only when it reports a result. Otherwise the
    // window keeps its own record and only the status text is cleared.
    if (acquisition->autoSetResult()) {
        // Stored straight into the window chosen before the wait. The session would store into the
        // window that is active now, and events have run in between.
        sub->setCtrlParam(acquisition->ctrlParam(), 0);
        acquisition->RequestRearm();
        // Update type 3 is 1 + 2, value lists plus texts and states. The fixed menus (4) are not
        // rebuilt.
        m_session.Apply(ChangeFlag::kAllPanels, 3);
    }
    m_session.window()->update();
    sub->setStatusText(QString());
}

void RunControls::on_bnDefault_clicked()
{
    m_session.noteOperation("on_bnDefault_clicked", 0, 0);
    DsoAcquisition *acquisition = m_session.acquisition();
    // While a remote command runs the question is skipped and the defaults are restored at once,
    // so the command does not wait for somebody to answer a box.
    if (!m_session.remoteCommandRunning()) {
        const int answer = ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Restore Default Settings"),
                                            QCoreApplication::translate("MainWindow", "Do you wish to restore all settings to default settings") +
                                                QStringLiteral("?"),
                                            4, QCoreApplication::translate("MainWindow", "Yes"), QCoreApplication::translate("MainWindow", "No"), m_session.window());
        if (answer != 1)
            return;
    }
    CtrlPanelParam p = m_session.ctrlParam();
    p.SetDefault();
    m_session.setCtrlParam(p);
    if (TrigParam *trig = p.GetTrigParam()) {
        trig->SetSource(0, 0);
        trig->SetLevel(0, 1600000);
        if (auto *edge = TrigParamCast<TrigParam_Edge>(trig))
            edge->iSlope = 0;
    }
    if (acquisition) {
        // The re-arm is requested before the worker is woken, so the request is already in place
        // when it resumes.
        acquisition->RequestRearm();
        acquisition->WakeUp();
    }
    m_session.window()->update();
    m_session.Apply(ChangeFlag::kAll, 3);
    // Reads the record back through the session, so it has to follow the store above.
    EnableControlsForRollMode();
}

void RunControls::on_bnClear_clicked()
{
    m_session.noteOperation("on_bnClear_clicked", 0, 0);
    DsoHwCtrl *hwCtrl = m_session.hardware();
    DsoDisplay *display = m_session.display();
    if (hwCtrl)
        ScopeHwPort(hwCtrl).ResetAverage();
    if (display)
        display->ClearWaveform();
    ResetPersistence(display);
    if (WfmSubWnd *sub = m_session.activeWindow())
        sub->clearWaveData();
    // Asks for a new picture and marks the waveform as gone. The persistence clear below sets only
    // the redraw bit and leaves the waveform bit alone.
    m_session.setStateFlags(m_redraw, m_waveform);
}

void RunControls::on_bnPersistenceClear_clicked()
{
    m_session.noteOperation("on_bnPersistenceClear_clicked", 0, 0);
    DsoDisplay *display = m_session.display();
    ResetPersistence(display);
    if (WfmSubWnd *sub = m_session.activeWindow()) {
        sub->clearWaveData();
        // The persistence the display accumulated goes; the acquisition history stays.
        sub->clearPersistence();
    }
    m_session.setStateFlags(m_redraw, 0);
    m_session.window()->update();
}

void RunControls::on_bnRollMode_clicked()
{
    m_session.noteOperation("on_bnRollMode_clicked", 0, 0);
    DsoAcquisition *acquisition = m_session.acquisition();
    CtrlPanelParam p = m_session.ctrlParam();
    // The argument is worked out from the old flags: in roll or stream mode it is false, otherwise
    // true. The returned mask goes to Apply, so the panels rebuilt are those SetRollMode names.
    const uint32_t mask = p.SetRollMode(!IsRoll(p));
    m_session.setCtrlParam(p);
    if (acquisition) {
        acquisition->RequestRearm();
        acquisition->WakeUp();
    }
    m_session.Apply(mask, 3);
    EnableControlsForRollMode();
}

// ---- The run buttons' pictures and the controls the roll mode disables.

void RunControls::UpdateRunStopButtons()
{
    Ui_MainWindow *ui = m_session.form();
    const CtrlPanelParam p = m_session.ctrlParam();
    // These two pictures stand for continuous running (-1). The branches below replace both for an
    // armed single shot and only the run picture when stopped.
    QString run = QStringLiteral(":/Pic/res/run_G.png");
    QString single = QStringLiteral(":/Pic/res/Single.png");
    if (p.iRunState == 1) {
        run = QStringLiteral(":/Pic/res/run_Gray.png");
        single = QStringLiteral(":/Pic/res/Single_G.png");
    } else if (p.iRunState == 0) {
        run = QStringLiteral(":/Pic/res/STOP.png");
    }
    ui->bnRunStop->setIcon(QIcon(run));
    // A QIcon does not give back the file it was made from, so the path is kept beside it as a
    // property.
    ui->bnRunStop->setProperty("iconPath", run);
    ui->bnSingle->setIcon(QIcon(single));
    ui->bnSingle->setProperty("iconPath", single);
    ui->bnSingleEV->setIcon(QIcon(single));
    ui->bnSingleEV->setProperty("iconPath", single);
    const bool freeRun = p.uModeFlags & ModeFlag::kValidationFreeRun;
    // setChecked has no effect on a button that is not checkable, so this comes before the checks
    // below.
    ui->bnFreeRunEV->setCheckable(true);
    ui->bnRunStopEV->setCheckable(true);
    ui->bnStopEV->setCheckable(true);
    // Exactly one of the three ends up checked. State -1 with the free-run flag checks
    // bnFreeRunEV, -1 without it bnRunStopEV, and 0 checks bnStopEV whatever the flag says.
    ui->bnFreeRunEV->setChecked(p.iRunState != 0 && freeRun);
    ui->bnRunStopEV->setChecked(p.iRunState != 0 && !freeRun);
    ui->bnStopEV->setChecked(p.iRunState == 0);
    ui->bnSingleEV->hide();
}

void RunControls::EnableControlsForRollMode()
{
    Ui_MainWindow *ui = m_session.form();
    const CtrlPanelParam p = m_session.ctrlParam();
    const bool roll = p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    // Run/Stop and the roll button are not in this list, so rolling can still be stopped or left.
    const QList<QWidget *> plain = {ui->gbTrigger,     ui->bnAutoset,     ui->bnForceTrig,   ui->bnSingle,
                                    ui->bnFFT,         ui->bnMath,        ui->bnDecode,      ui->btnDecode,
                                    ui->btnMath,       ui->btnFFT,        ui->lbAcquireMode, ui->bnAcquireMode,
                                    ui->btnDVM,        ui->lbPersist,     ui->bnPersistenceClear,
                                    ui->bnPersistence, ui->bnCalibration, ui->bnTimingSeq};
    // Enables as well as disables, so it has to run before the capability test below; afterwards
    // it would switch bnDecode back on for an instrument that cannot decode.
    for (QWidget *w : plain)
        w->setEnabled(!roll);
    // Decoding needs capable hardware on top.
    if (!m_capable.decode())
        ui->bnDecode->setEnabled(false);
    ui->btnEV->setEnabled(!roll && m_capable.ev());
    ui->bnOpenMEVFile->setEnabled(!roll && m_capable.ev());
}
