// The main window's validation runs: the EV side panel's run, free run, single, stop, clear and
// exit, the EV settings that enter EV mode, the device requirement and the wait for the
// background analysis. The main window never drives the automation library's runs itself: it
// writes the request into the active window's settings and the acquisition worker acts on it.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/scope/ev/EvCaptureLog.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/SystemConfig.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr uint32_t kWorkerStopped = 0x400;   // high byte 4 of the worker's status word

// No worker counts as stopped. The comparison drops the low byte and keeps all higher bits: 0x0403
// >> 8 is 4 and means stopped, 0x0503 >> 8 is 5 and does not.
bool WorkerStopped(DsoAcquisition *worker) { return !worker || (worker->Status() >> 8) == (kWorkerStopped >> 8); }

// The flag counts only in validation mode, so one left in uModeFlags after leaving that mode has
// no effect here.
bool IsEVPaused(const CtrlPanelParam &p) { return p.IsValidationMode() && (p.uModeFlags & ModeFlag::kValidationPaused); }

bool IsEVFreeRun(const CtrlPanelParam &p)
{
    return p.IsValidationMode() && (p.uModeFlags & ModeFlag::kValidationFreeRun);
}

} // namespace

// The style of the progress dialogs of the validation operations.
extern const char *const kValidationProgressStyle;
// The extern declaration above gives this constant external linkage. Without it a const pointer at
// namespace scope would be local to this translation unit.
const char *const kValidationProgressStyle =
    "QDialog, QMainWindow, QTabWidget, QTabBar, QToolBar, QMenuBar, QWebView, QTreeWidget, QSplitter, QScrollArea, "
    "QScrollArea *, Preview, Flyer, Cabinet, Title, Marquee, Controller, PCB { background: rgb(217, 217, 217); }"
    "QLabel, QProgressBar { font-family: Arial; font-size: 10pt; }"
    "QPushButton, QToolButton { selection-color: black; selection-background-color: rgb(180, 180, 180); "
    "background: rgb(229, 229, 229); padding: 2px; border-radius: 3px; }"
    "QPushButton:hover, QToolButton:hover { background: rgb(193, 193, 193); }"
    "QPushButton:pressed, QToolButton:pressed, QPushButton:on, QToolButton:on { background: rgb(151, 151, 151); }";

// Takes the first non-empty folder: the automation library's working directory, then the
// environment setting, then the document folder. The capture log's path and its deletion both go
// through here, so they agree as long as these sources do not change between the two calls.
QString MainWindow::validationWorkFolder() const
{
    QString folder = automationPort ? automationPort->WorkingDirectory() : QString();
    if (folder.isEmpty())
        folder = EnvValue(0).toString();
    if (folder.isEmpty())
        folder = resolveDocumentFolder();
    return folder;
}

QString MainWindow::evCaptureLogPathOfWorkFolder() const { return EVCaptureLog::DefaultLogPath(validationWorkFolder()); }

void MainWindow::clearOwnedReportModels()
{
    // qDeleteAll leaves the pointers in the list, so the clear has to follow, or the next call
    // would delete the same models again.
    qDeleteAll(lstOwnedReportModels);
    lstOwnedReportModels.clear();
}

// Takes over the model: it lives until clearOwnedReportModels or the end of the main window,
// whichever comes first. Pass a model only once between two clears, because a second entry in the
// list would be deleted twice.
void MainWindow::showOwnedReport(WfmSubWnd *sub, const QString &title, QAbstractItemModel *model, int type, int flag,
                                 const int *widths)
{
    // A null model is accepted and shows nothing, so callers can hand over the result of
    // ReportModel unchecked.
    if (!sub || !model)
        return;
    // Parented to the main window too, so that none outlives it.
    model->setParent(this);
    lstOwnedReportModels.append(model);
    sub->showReport(title, model, type, flag, widths);
}

// A demo device counts as no device, since hasRealDevice excludes it. The user has already been
// told when this returns false, so callers just return.
bool MainWindow::RequireEVDevice()
{
    if (hasRealDevice())
        return true;
    ShowJxMessageBox(tr("Device Required"),
                     tr("EV analysis requires a connected DSO device.\nWithout a device, the analysis cannot be run "
                        "or re-run, even on imported waveforms.\nSaved EV files can still be opened for viewing."),
                     2, tr("OK"), QString(), this);
    return false;
}

namespace {

void ShowNoEVTest(MainWindow *w, uint32_t busType)
{
    ShowJxMessageBox(MainWindow::tr("Validation Not Available"),
                     MainWindow::tr("No electrical-validation test is available for %1.\nThe run is not started.")
                         .arg(QLatin1String(DsoAcquisition::StandardName(busType))),
                     2, MainWindow::tr("OK"), QString(), w);
}

} // namespace

// Returns true only if there was an EV run to stop. onEVStandardRefused relies on that to stay
// silent when the run has already been stopped.
bool MainWindow::stopRefusedEVRun()
{
    CtrlPanelParam p = ctrlParam();
    if (!p.IsEVMode() || p.iRunState == 0)
        return false;
    // Both setters change p and return their change masks. The bitwise | runs both, where a
    // logical || could skip the second.
    const uint32_t mask = p.SetEVRun(false) | p.SetRunState(false);
    if (activeSubWindow())
        setCtrlParam(p);
    ApplyChangeFlags(int(mask), 0);
    UpdateVaUtilLayout();
    return true;
}

// Without a worker or a window there is no standard to ask about, and the answer is true. Callers
// test RequireEVDevice first, so a user without a device sees only that message.
bool MainWindow::RequireEVStandard()
{
    WfmSubWnd *sub = activeSubWindow();
    if (!acquisition || !sub)
        return true;
    const uint32_t bus = sub->evSettings().iBusType;
    if (!acquisition->IsStandardRefused(QLatin1String(DsoAcquisition::StandardName(bus))))
        return true;
    // Entering EV mode asks for its free run before this check: that run goes too.
    stopRefusedEVRun();
    ShowNoEVTest(this, bus);
    return false;
}

void MainWindow::onEVStandardRefused(uint32_t busType)
{
    // A run the check above already refused is stopped and was told of.
    if (stopRefusedEVRun())
        ShowNoEVTest(this, busType);
}

// Blocks the caller, with events still processed, until the worker reports stopped or ten seconds
// have passed. It returns nothing, so a caller cannot tell a timeout from a stop; only the log
// does.
void MainWindow::WaitForVaUtilBackgroundStop()
{
    if (WorkerStopped(acquisition))
        return;
    // The empty range 0 to 0 makes the bar a busy indicator, and the null button text leaves out
    // the cancel button: the wait cannot be cancelled.
    QProgressDialog progress(tr("Stopping - waiting for background analysis to finish..."), QString(), 0, 0, this);
    // The text wraps inside the dialog's fixed width.
    auto *label = new QLabel(progress.labelText());
    label->setWordWrap(true);
    progress.setLabel(label);
    progress.setWindowTitle(tr("Stopping..."));
    // By default a QProgressDialog waits some seconds before it appears; zero removes that delay.
    progress.setMinimumDuration(0);
    progress.setFixedWidth(400);
    progress.setWindowFlags(progress.windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    progress.setStyleSheet(QLatin1String(kValidationProgressStyle));
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    ProgramClock &clock = programClock();
    const qint64 start = clock.elapsedMs();
    bool stopped = false;
    // The status is read before the time, and the assignment keeps that last reading for the
    // warning below. With 20 ms sleeps there are at most about 500 rounds.
    while (!(stopped = WorkerStopped(acquisition)) && clock.elapsedMs() - start < 10000) {
        // Timers and queued calls still run here, so settings can change during the wait, but
        // clicks and keys are held back and cannot start another run from inside this loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock.sleepMs(20);
    }
    if (!stopped)
        qWarning("[WaitForVaUtilBackgroundStop] timed out after %d ms", 10000);
    progress.close();
}

// Brings the window in line with the validation mode of the current settings. Call it after the
// settings are stored, since it reads them back through ctrlParam.
void MainWindow::UpdateVaUtilLayout()
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    const bool v = ctrlParam().IsValidationMode();
    // The remote EV commands answer while the panel is in validation mode.
    bEVMode = v;
    if (ui->splitterVert) {
        QList<int> sizes = ui->splitterVert->sizes();
        // setSizes wants the whole list, so the other panes go back with their present sizes. The
        // first pane collapses to 0 in validation mode and gets 400 outside it.
        if (!sizes.isEmpty()) {
            sizes[0] = v ? 0 : 400;
            ui->splitterVert->setSizes(sizes);
        }
    }
    // Opening, saving, calibration and the scope tabs are locked while validation mode is on and
    // released again when it ends.
    for (QWidget *w : {static_cast<QWidget *>(ui->bnOpenFile), static_cast<QWidget *>(ui->bnSaveAs),
                       static_cast<QWidget *>(ui->bnAutoSave), ui->tabDisplay, ui->tabEV, ui->tabAcquire, ui->tabMeas,
                       static_cast<QWidget *>(ui->bnCalibration)})
        if (w)
            w->setEnabled(!v);
}

namespace {

// Writes the copy into the active window and publishes the change.
void Publish(MainWindow &w, const CtrlPanelParam &copy, uint32_t mask)
{
    // The settings are stored before the flags go out, so whatever reacts to the change reads the
    // new ones. Without a window only the flags are sent.
    if (w.activeSubWindow())
        w.setCtrlParam(copy);
    w.ApplyChangeFlags(int(mask), 0);
}

QString CountsText(uint64_t tests, uint64_t fails)
{
    return MainWindow::tr("Acquisition Count: %1\nFail Count: %2").arg(tests).arg(fails);
}

} // namespace

// Starts a counted run. The order is: re-analysis instead of a run, device and standard checks,
// the offer to save, the clear, and only then the run request.
void MainWindow::on_bnRunStopEV_clicked()
{
    NoteOperation("on_bnRunStopEV_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    // Paused or marked results are re-analysed, never overwritten by a new run.
    if (IsEVPaused(p) || !lstExclusionMarks.isEmpty()) {
        ReanalyseEVResults();
        return;
    }
    if (p.IsEVMode() && (!RequireEVDevice() || !RequireEVStandard()))
        return;
    const uint64_t tests = acquisition ? acquisition->testCount() : 0;
    // Asks only if results are both unsaved and present. A remote command skips the question, as
    // nobody may be there to answer it.
    if (!inRemoteCommand && HasFlags(kUnsaved) && tests != 0) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        tr("All unsaved result will be lost when start new EV analysis, do you wish to save current EV "
                           "result?"),
                        QMessageBox::NoButton, this);
        QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
        yes->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")));
        QPushButton *no = box.addButton(tr("No"), QMessageBox::NoRole);
        no->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
        QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        cancel->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnDefault.png")));
        box.setFont(UserFont(1));
        for (QPushButton *b : {yes, no, cancel})
            b->setFont(UserFont(1));
        modalDialogs().execMessageBox(box);
        QAbstractButton *clicked = box.clickedButton();
        if (clicked == yes) {
            on_bnSaveAs_clicked();
            // The flag still being set means that the save was cancelled or did not succeed, so
            // the results are kept and no run starts.
            if (HasFlags(kUnsaved))
                return;
        } else if (clicked != no) {
            // Cancel ends here, and so does closing the box without a choice, because only an
            // explicit No discards the results.
            return;
        }
    }
    on_bnEVClear_clicked();
    // The largest uint64_t value stands for no count limit; takeValidationAcquisition checks for
    // it.
    if (acquisition)
        acquisition->SetStopCount(ui->ckEVAcqStop->isChecked() ? uint64_t(ui->spEVAcqStop->value()) : uint64_t(-1));
    // Read again because the clear may have taken the pause out of the settings. Publishing the
    // earlier copy would undo that.
    p = ctrlParam();
    const uint32_t mask = p.SetEVRun(false) | p.SetRunState(true);
    Publish(*this, p, mask);
    evCaptureLogPath = evCaptureLogPathOfWorkFolder();
}

// Unlike the counted run it does not offer to save, and it does nothing while results are paused.
void MainWindow::on_bnFreeRunEV_clicked()
{
    NoteOperation("on_bnFreeRunEV_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    if (IsEVPaused(p))
        return;
    if (p.IsEVMode() && (!RequireEVDevice() || !RequireEVStandard()))
        return;
    on_bnEVClear_clicked();
    // Must follow the clear, which empties this path.
    evCaptureLogPath = evCaptureLogPathOfWorkFolder();
    p = ctrlParam();
    const uint32_t mask = p.SetEVRun(true) | p.SetRunState(true);
    Publish(*this, p, mask);
}

void MainWindow::on_bnSingleEV_clicked()
{
    NoteOperation("on_bnSingleEV_clicked", 0, 0);
    if (ctrlParam().IsEVMode() && (!RequireEVDevice() || !RequireEVStandard()))
        return;
    on_bnSingle_clicked();
}

void MainWindow::on_bnStopEV_clicked()
{
    NoteOperation("on_bnStopEV_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetEVRun(false) | p.SetRunState(false);
    Publish(*this, p, mask);
    // The counts below are meant to be read once the worker has stopped adding to them, so the
    // stop request is published first and then waited for.
    WaitForVaUtilBackgroundStop();
    if (acquisition) {
        // The library keeps the results of exactly the acquisitions the panel counted.
        if (automationPort) {
            automationPort->TrimToAcqCount(uint32_t(acquisition->testCount()));
            // Trimming can drop failed acquisitions, so the fail count is taken from the library
            // again afterwards.
            acquisition->setFailCount(automationPort->EV_GetTestFailCount());
        }
        ui->lbEVInfo->setText(CountsText(acquisition->testCount(), acquisition->failCount()));
    }
    UpdateVaUtilLayout();
}

// Resets the marks, results, capture log, browse controls and EV tab. Both kinds of run call it
// before they start, and leaving EV calls it too, so the order of their own steps must allow for
// what it empties.
void MainWindow::on_bnEVClear_clicked()
{
    NoteOperation("on_bnEVClear_clicked", 0, 0);
    WfmSubWnd *sub = activeSubWindow();
    exclusionMarkCount = 0;
    lstExclusionMarks.clear();
    fExclusionMarksChanged = false;
    fExclusionMarksLocked = false;
    evReportModified = false;
    bEVSettingsChanged = false;
    if (sub)
        sub->setExclusionMarks({});
    // Either a re-analysis or an earlier run's log path shows that a pause may be left in the
    // settings. It is lifted here so that the next run is not taken for paused results.
    if (reAnalysisMode || !evCaptureLogPath.isEmpty()) {
        reAnalysisMode = false;
        evCaptureLogPath.clear();
        if (sub) {
            CtrlPanelParam p = ctrlParam();
            p.SetEVPause(false);
            setCtrlParam(p);
        }
        ui->bnStopEV->setEnabled(true);
    }
    if (acquisition)
        acquisition->ClearResults();
    // Goes by the work folder and not by evCaptureLogPath, which may have been emptied just above.
    EVCaptureLog::DeleteLogFile(validationWorkFolder());
    if (sub) {
        sub->removeTempFiles();
        sub->setHighlights({});
    }
    // A maximum of 0 also pulls a minimum of 1 down to 0. The value is then 0, which
    // on_ReloadEVBrowse turns into index -1 and loads nothing.
    ui->spEVBrowse->setMaximum(0);
    ui->spEVBrowse->setEnabled(false);
    ui->spEVBrowse->setSuffix(QStringLiteral(" / 0"));
    for (QWidget *w : {static_cast<QWidget *>(ui->bnEVBrowseFirst), static_cast<QWidget *>(ui->bnEVBrowsePrev),
                       static_cast<QWidget *>(ui->bnEVBrowseNext), static_cast<QWidget *>(ui->bnEVBrowseLast)})
        w->setEnabled(false);
    ui->lbEVInfo->setText(QStringLiteral("---"));
    if (sub)
        sub->removeReportTab(QStringLiteral("EV"));
    ApplyChangeFlags(0, 3);
    UpdateTitle();
}

void MainWindow::on_bnExitEV_clicked()
{
    NoteOperation("on_bnExitEV_clicked", 0, 0);
    const bool unsaved = acquisition && acquisition->testCount() != 0;
    // Nothing has been changed yet at this point, so a refusal leaves the EV mode as it was.
    if (!inRemoteCommand && !confirmExit(tr("Exit Electrical Validation"), unsaved))
        return;
    on_bnEVClear_clicked();
    WfmSubWnd *sub = activeSubWindow();
    if (sub) {
        sub->removeReportTab(QStringLiteral("EV"));
        sub->setWorkMode(WfmSubWnd::kScopeMode);
        // The work mode selects which settings record the window uses, so the switch comes before
        // the standard settings are read below.
        publishActiveWindow();
        // The standard settings never carry the validation mode; one that does leaves it here.
        CtrlPanelParam standard = sub->ctrlParam();
        if (standard.IsValidationMode()) {
            standard.SetValidationMode(-1);
            sub->setCtrlParam(standard, 0);
        }
    }
    if (reAnalysisMode) {
        reAnalysisMode = false;
        evCaptureLogPath.clear();
    }
    bEVSettingsChanged = false;
    UpdateTitle();
    ui->bnStopEV->setEnabled(true);
    // The -1 turns into 0xFFFFFFFF in ApplyChangeFlags, which marks every change bit, the re-arm
    // among them.
    ApplyChangeFlags(-1, 3);
    UpdateVaUtilLayout();
}

void MainWindow::on_btnEV_2_clicked() { on_btnEV_clicked(); }

void MainWindow::on_btnEV_clicked()
{
    NoteOperation("on_btnEV_clicked", 0, 0);
    WfmSubWnd *window = activeSubWindow();
    if (!window)
        return;
    const CtrlPanelParam before = ctrlParam();
    // Paused results can be opened in the dialog without a device, but accepting it needs one,
    // which the second check below enforces.
    if (!IsEVPaused(before) && !RequireEVDevice())
        return;
    int channels = hardwareChannelCount();
    if (channels <= 0)
        channels = before.iChannelCount;

    EVSettings_UI dialog(channels, 0, this);
    dialog.setFont(UserFont(1));
    dialog.setReportModified(evReportModified);
    EV_SETTINGS settings = window->evSettings();
    // Settings never applied start as the wizard's defaults.
    if (settings.fDefault == 1)
        EVSettings_UI::defaultSettings(settings);
    dialog.setSettings(settings);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    if (!RequireEVDevice())
        return;

    const EV_SETTINGS &result = dialog.settings();
    // The line count is capped at the size of the array, so a larger count cannot make the loop
    // read past its end.
    const uint32_t used = qMin<uint32_t>(result.iLineCount, EV_SETTINGS::kLines);
    bool valid = true;
    // Sources count from 0: with 4 channels 3 is accepted and 4 is refused.
    for (uint32_t i = 0; i < used; ++i)
        valid = valid && result.lines[i].sSource < channels;
    // An invalid source ends the test before setEvSettings is called, so the window keeps its
    // earlier settings.
    if (!valid || !window->setEvSettings(result)) {
        ShowJxMessageBox(tr("Invalid EV Value"), tr("EV settings channel value is invalid"), 2, tr("OK"), QString(),
                         this);
        return;
    }
    bEVSettingsChanged = true;

    // A fresh EV mode: the EV settings slot of the window, validation mode, free run.
    window->setWorkMode(WfmSubWnd::kEvMode);
    publishActiveWindow();
    // Read only after the work mode has switched, so that the changes go into the EV record;
    // `before` holds the settings from before the dialog.
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetValidationMode(0) | p.SetEVRun(true);
    Publish(*this, p, mask);
    UpdateVaUtilLayout();
    if (acquisition)
        acquisition->ClearResults();
    on_bnFreeRunEV_clicked();
    window->removeReportTab(QStringLiteral("EV"));
}

// ---- The validation part of a finished acquisition.

void MainWindow::takeValidationAcquisition(WfmSubWnd *sub)
{
    // Runs for a finished acquisition: rebuilds the report tabs, stores the waveform for browsing,
    // updates the counts and ends the run if a limit is reached. The settings copy p taken here
    // serves all these steps.
    if (!sub || !acquisition)
        return;
    const CtrlPanelParam p = ctrlParam();
    setFlags(kUnsaved, 0);
    sub->removeReportTab(QStringLiteral("Measurement"));
    clearOwnedReportModels();
    const bool free = acquisition->isFreeRunValidation();
    if (p.iValidationMode == 0 && automationPort) {
        QAbstractItemModel *overview = automationPort->ReportModel(0, 0);
        showOwnedReport(sub, QStringLiteral("EVOverview"), overview, 4, 0, nullptr);
        // A free run shows the overview alone. Otherwise each overview row gets a detail tab named
        // after its first column, so 3 rows give 3 detail tabs.
        if (overview && !free) {
            for (int i = 0; i < overview->rowCount(); ++i) {
                const QString title = overview->index(i, 0).data().toString();
                showOwnedReport(sub, QStringLiteral("EVDetail-%1").arg(title), automationPort->ReportModel(1, i), 5, i,
                                nullptr);
            }
        }
    }
    if (!free) {
        // The result is used as the number of stored files. The spin box runs from 1 to that
        // number and on_ReloadEVBrowse subtracts 1, so with 5 files the value 5 means index 4.
        // Setting the value does not emit editingFinished, so nothing is reloaded here.
        const int n = sub->storeWaveBufferFile();
        if (n > 0) {
            ui->spEVBrowse->setSuffix(QStringLiteral(" / %1").arg(n));
            ui->spEVBrowse->setMinimum(1);
            ui->spEVBrowse->setMaximum(n);
            ui->spEVBrowse->setValue(n);
        }
    }
    if (p.iValidationMode == 1)
        ShowPowerSeqReports(-1);
    const uint64_t c = acquisition->stopCount();
    const uint64_t t = acquisition->testCount();
    const uint64_t f = acquisition->failCount();
    ui->lbEVInfo->setText(CountsText(t, f));
    // An EV run stops past the fail limit, a power-sequence run at it; either at the count limit.
    const uint64_t failLimit = uint64_t(ui->spEVFailStopCount->value());
    const bool ev = p.iValidationMode == 0;
    // With a limit of 3, an EV run stops at the fourth failure and a power-sequence run at the
    // third.
    const bool failStop = ui->ckEVFailStop->isChecked() && (ev ? f > failLimit : f >= failLimit);
    // Both 0 and the largest value mean no limit. With a limit of 100 the run stops when the
    // hundredth test is counted.
    const bool countStop = c > 0 && c != uint64_t(-1) && t >= c;
    // A free run ignores both limits, and a run that is already stopped is not stopped and
    // published a second time.
    if (p.IsValidationMode() && p.iRunState != 0 && !IsEVFreeRun(p) && (failStop || countStop)) {
        CtrlPanelParam stopped = p;
        stopped.iRunState = 0;
        setCtrlParam(stopped);
        ApplyChangeFlags(-1, 0);
    }
}
