// The digital/decode dialog and the calibration menu of the main window. (The channel buttons,
// thresholds and demo signals are the vertical panel part, shell/vertical.)

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/AdditionalChSetting.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/SPCSetupDlg.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

// ---- Digital and decode channels.

void MainWindow::OpenAdditionalChannelSettings(int page)
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    const CtrlPanelParam p = ctrlParam();
    // Either the roll or the stream flag is enough to rule out both decoding and digital channels
    // in the dialog.
    const bool roll = p.uModeFlags & (ModeFlag::kRoll | ModeFlag::kStream);
    const bool decodeAllowed = decodeCapable && !roll;
    // Digital needs everything decoding needs and an ADC of at most 12 bits: at 14 bits the dialog
    // still offers decoding but no digital channels.
    const bool digitalAllowed = decodeAllowed && p.iAdcBits <= 12;
    if (!addChSettingWnd)
        addChSettingWnd = new AdditionalChSetting(p, analysis, page, digitalAllowed, decodeAllowed, this);
    if (modalDialogs().execDialog(*addChSettingWnd) == QDialog::Accepted) {
        // Taken as a copy, because the dialog is deleted below; p keeps the settings from before
        // the dialog for the comparison further down.
        const CtrlPanelParam edited = addChSettingWnd->GetCtrlParam();
        sub->setCtrlParam(edited, 0);
        if (hwCtrl)
            ScopeHwPort(hwCtrl).ResetAverage();
        if (!edited.listBus.isEmpty() && analysis) {
            // One acquisition at a time for the analysis: the worker waits meanwhile.
            const bool running = edited.iRunState != 0;
            // Pause and resume test the same constant flag, so a worker paused here is resumed
            // after the run.
            if (running && acquisition)
                acquisition->SetPause(true);
            // Fetched only after the pause, so that the analysis gets the window's data while the
            // worker is held.
            WAVE_DATA wave = sub->waveData();
            analysis->Run_Single(edited, &wave, true, QByteArray(), false);
            if (running && acquisition)
                acquisition->SetPause(false);
        }
        if (edited.bDigitalOn != p.bDigitalOn)
            RefreshRecordLengthPanel(3);
        // Runs on every accepted dialog, even when no setting was edited.
        ApplyChangeFlags(int(ChangeFlag::kRearm), -1);
    }
    // Reached after a cancel too. Deleting the dialog and clearing the pointer makes the next call
    // build a new one with the settings and page of that moment.
    delete addChSettingWnd;
    addChSettingWnd = nullptr;
    sub->relayout();
}

void MainWindow::on_bnDigital_clicked()
{
    NoteOperation("on_bnDigital_clicked", 0, 0);
    OpenAdditionalChannelSettings(0);
}

void MainWindow::on_bnDecode_clicked()
{
    NoteOperation("on_bnDecode_clicked", 0, 0);
    OpenAdditionalChannelSettings(1);
}

void MainWindow::on_btnDecode_clicked()
{
    NoteOperation("on_btnDecode_clicked", 0, 0);
    OpenAdditionalChannelSettings(1);
}

// ---- Calibration.

void MainWindow::on_CabMenuTriggered(QAction *action)
{
    bool ok = false;
    // A missing action gives -1 and leaves ok false; data that is no integer also leaves ok false,
    // so neither gets past the check below.
    const int entry = action ? action->data().toInt(&ok) : -1;
    NoteOperation("on_CabMenuTriggered", entry, 0);
    if (!ok)
        return;
    if (entry == 1 || entry == 3) {
        // While a compensation runs, choosing either entry again stops it instead of starting
        // another.
        if (acquisition && !acquisition->IsCalibrationIdle()) {
            acquisition->StopCalibration(false);
            return;
        }
        SPCSetupDlg setup(this);
        if (modalDialogs().execDialog(setup) != QDialog::Accepted)
            return;
        // Looked up after the setup dialog, whose event loop may have changed the active window.
        WfmSubWnd *sub = activeSubWindow();
        if (!sub || !acquisition)
            return;
        const QString text = (entry == 1 ? tr("Compensating Signal Path") : tr("Compensating ADC Fine Gain")) +
                             QStringLiteral("...") + tr("Please wait") + QStringLiteral("...\n") +
                             tr("Or press stop button to stop compensation.");
        sub->setStatusText(text);
        NoteOperation("StartCalibration", entry, 0);
        acquisition->StartCalibration(uint32_t(entry));
        QString dots;
        QElapsedTimer since;
        since.start();
        // Run/Stop stays usable meanwhile: it aborts the compensation.
        while (!acquisition->IsCalibrationIdle()) {
            // The wait runs on the window's own thread, so events must be handled here or the stop
            // button and repaints would hang until the compensation ends.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // About once a second the text is shown with the dots gathered so far, then one is
            // added: none, one, up to five, and the sixth clears them, so the display repeats
            // every six updates.
            if (since.elapsed() > 1000) {
                sub->setStatusText(text + dots);
                dots += QLatin1Char('.');
                if (dots.size() > 5)
                    dots.clear();
                since.restart();
            }
        }
        update();
        // Clears the message whether the compensation finished or was stopped.
        sub->setStatusText(QString());
        return;
    }
    if (entry != 2)
        return;
    // Only the first button, Yes, returns 1; any other result leaves the calibration untouched.
    if (ShowJxMessageBox(tr("Restore Factory Settings"),
                         tr("Do you wish to discard all user calibration data and restore to factory settings") +
                             QStringLiteral("?"),
                         4, tr("Yes"), tr("No"), this) != 1)
        return;
    // Without a hardware handle the call is skipped and the result is false, so the error box
    // appears.
    const bool restored =
        hwCtrl && ScopeHwPort(hwCtrl).RestoreFactoryCalibration();
    if (restored)
        ShowJxMessageBox(tr("Factory settings"), tr("Factory settings restored successfully") + QStringLiteral("!"), 1,
                         tr("OK"), QString(), this);
    else
        ShowJxMessageBox(tr("Factory settings Error"), tr("Unable to load factory settings from device") + QStringLiteral("!"),
                         3, tr("OK"), QString(), this);
}
