// The validation runs: the EV side panel's run, free run, single, stop, clear and exit, the EV
// settings that enter EV mode (from the wizard or a file), the device requirement and the wait
// for the background analysis; the browse through the acquisitions a run kept; a click on a row
// of an EV detail report, which browses to the row's acquisition, marks and zooms to its packets
// and opens the detail dialog with their occurrences.

#include "apps/scopeapp/shell/ev/EvValidation.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/EvParamRecords.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/scope/ev/EvCaptureLog.h"
#include "common/tables/ScopeTables.h"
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

#include <algorithm>

namespace {

// Drives validation runs from the side panel and shows their results. The run handlers change a
// copy of the control parameters, store it and pass the collected change bits to ApplyChangeFlags;
// a finished acquisition then comes in through takeValidationAcquisition, which matches the window
// to the library's set-up, rebuilds the reports, keeps the waveform and tests the stop limits.
// Browsing and clicks in detail reports reload kept waveforms through on_ReloadEVBrowse. The
// handlers share the exclusion marks, the capture log path and reAnalysisMode, which
// on_bnEVClear_clicked resets, so a new run clears first and sets its path afterwards. attach must
// come before any of this.
constexpr uint32_t kWorkerStopped = 0x400;   // high byte 4 of the worker's status word

// No worker counts as stopped, so waits end at once without one. Only the bits above the low byte
// are compared: 0x400 and 0x412 both shift down to 4 and mean stopped, 0x312 gives 3 and does not.
bool WorkerStopped(DsoAcquisition *worker) { return !worker || (worker->Status() >> 8) == (kWorkerStopped >> 8); }

// The paused bit counts only while validation mode is on; a bit left over from an earlier
// validation does not make a scope window paused.
bool IsEVPaused(const CtrlPanelParam &p) { return p.IsValidationMode() && (p.uModeFlags & ModeFlag::kValidationPaused); }

bool IsEVFreeRun(const CtrlPanelParam &p)
{
    return p.IsValidationMode() && (p.uModeFlags & ModeFlag::kValidationFreeRun);
}

} // namespace

// The style of the progress dialogs of the validation operations.
extern const char *const kValidationProgressStyle;
// A const at namespace scope would be private to its source file; the extern declaration before it
// gives the string external linkage, which the replay's progress dialog relies on.
const char *const kValidationProgressStyle =
    "QDialog, QMainWindow, QTabWidget, QTabBar, QToolBar, QMenuBar, QWebView, QTreeWidget, QSplitter, QScrollArea, "
    "QScrollArea *, Preview, Flyer, Cabinet, Title, Marquee, Controller, PCB { background: rgb(217, 217, 217); }"
    "QLabel, QProgressBar { font-family: Arial; font-size: 10pt; }"
    "QPushButton, QToolButton { selection-color: black; selection-background-color: rgb(180, 180, 180); "
    "background: rgb(229, 229, 229); padding: 2px; border-radius: 3px; }"
    "QPushButton:hover, QToolButton:hover { background: rgb(193, 193, 193); }"
    "QPushButton:pressed, QToolButton:pressed, QPushButton:on, QToolButton:on { background: rgb(151, 151, 151); }";

EvValidation::~EvValidation() = default;

// Must run before the other methods, which use ui, m_session and m_hooks without a check. The
// session is kept as a plain pointer, not owned, and has to outlive this object.
void EvValidation::attach(ScopeSession &session, StateBits bits, WindowHooks hooks)
{
    m_session = &session;
    ui = session.form();
    m_bits = bits;
    m_hooks = std::move(hooks);
}

// The first non-empty folder wins: the library's working directory, then environment value 0, then
// the document folder. The log path and the log deletion both come from here, so they agree on the
// place.
QString EvValidation::validationWorkFolder() const
{
    QString folder = automationPort() ? automationPort()->WorkingDirectory() : QString();
    if (folder.isEmpty())
        folder = EnvValue(0).toString();
    if (folder.isEmpty())
        folder = resolveDocumentFolder();
    return folder;
}

QString EvValidation::evCaptureLogPathOfWorkFolder() const { return EVCaptureLog::DefaultLogPath(validationWorkFolder()); }

// Deletes the models themselves, not just the list. Clearing the list straight after keeps a
// second call from deleting them again.
void EvValidation::clearOwnedReportModels()
{
    qDeleteAll(lstOwnedReportModels);
    lstOwnedReportModels.clear();
}

// Takes ownership of the model: it lives until the next clearOwnedReportModels, or until the main
// window goes. A null model, such as a report the library does not have, adds no tab.
void EvValidation::showOwnedReport(WfmSubWnd *sub, const QString &title, QAbstractItemModel *model, int type, int flag,
                                 const int *widths)
{
    if (!sub || !model)
        return;
    // Parented to the main window too, so that none outlives it.
    model->setParent(window());
    lstOwnedReportModels.append(model);
    sub->showReport(title, model, type, flag, widths);
}

// Tells the user itself when there is no device, so callers just return on false without a message
// of their own.
bool EvValidation::RequireEVDevice()
{
    if (m_hooks.hasRealDevice())
        return true;
    ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Device Required"),
                     QCoreApplication::translate("MainWindow", "EV analysis requires a connected DSO device.\nWithout a device, the analysis cannot be run "
                        "or re-run, even on imported waveforms.\nSaved EV files can still be opened for viewing."),
                     2, QCoreApplication::translate("MainWindow", "OK"), QString(), window());
    return false;
}

namespace {

void ShowNoEVTest(QWidget *w, uint32_t busType)
{
    ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Validation Not Available"),
                     QCoreApplication::translate("MainWindow", "No electrical-validation test is available for %1.\nThe run is not started.")
                         .arg(QLatin1String(DsoAcquisition::StandardName(busType))),
                     2, QCoreApplication::translate("MainWindow", "OK"), QString(), w);
}

} // namespace

// Returns true only if an EV run was really under way and has now been stopped.
// onEVStandardRefused uses that result to avoid showing the same message twice.
bool EvValidation::stopRefusedEVRun()
{
    CtrlPanelParam p = ctrlParam();
    if (!p.IsEVMode() || p.iRunState == 0)
        return false;
    const uint32_t mask = p.SetEVRun(false) | p.SetRunState(false);
    if (activeSubWindow())
        setCtrlParam(p);
    ApplyChangeFlags(int(mask), 0);
    UpdateVaUtilLayout();
    return true;
}

bool EvValidation::RequireEVStandard()
{
    WfmSubWnd *sub = activeSubWindow();
    // Without a worker or a window there is nothing that could refuse the standard, so the check
    // passes.
    if (!acquisition() || !sub)
        return true;
    const uint32_t bus = sub->evSettings().iBusType;
    if (!acquisition()->IsStandardRefused(QLatin1String(DsoAcquisition::StandardName(bus))))
        return true;
    // Entering EV mode asks for its free run before this check: that run goes too.
    stopRefusedEVRun();
    ShowNoEVTest(window(), bus);
    return false;
}

void EvValidation::onEVStandardRefused(uint32_t busType)
{
    // A run the check above already refused is stopped and was told of.
    if (stopRefusedEVRun())
        ShowNoEVTest(window(), busType);
}

// Blocks the caller while the window keeps painting, for at most about 10 seconds. It returns
// nothing: after a time-out it logs a warning and the caller goes on, so code behind it cannot
// take a stopped worker for granted.
void EvValidation::WaitForVaUtilBackgroundStop()
{
    if (WorkerStopped(acquisition()))
        return;
    // The null button text leaves out the Cancel button, and the range 0 to 0 shows a busy bar
    // without a percentage.
    QProgressDialog progress(QCoreApplication::translate("MainWindow", "Stopping - waiting for background analysis to finish..."), QString(), 0, 0, window());
    // The text wraps inside the dialog's fixed width.
    auto *label = new QLabel(progress.labelText());
    label->setWordWrap(true);
    // The dialog takes ownership of the label, so it is not deleted here.
    progress.setLabel(label);
    progress.setWindowTitle(QCoreApplication::translate("MainWindow", "Stopping..."));
    progress.setMinimumDuration(0);
    progress.setFixedWidth(400);
    progress.setWindowFlags(progress.windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    progress.setStyleSheet(QLatin1String(kValidationProgressStyle));
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    ProgramClock &clock = programClock();
    const qint64 start = clock.elapsedMs();
    bool stopped = false;
    // The status is tested before the time, so a worker that stops right at the limit still counts
    // as stopped. Polling each 20 ms gives at most some 500 rounds.
    while (!(stopped = WorkerStopped(acquisition())) && clock.elapsedMs() - start < 10000) {
        // User input is held back, otherwise a click during the wait could start a new run from
        // inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock.sleepMs(20);
    }
    if (!stopped)
        qWarning("[WaitForVaUtilBackgroundStop] timed out after %d ms", 10000);
    progress.close();
}

// Brings the main window's widgets in line with the stored mode, so it is called after the
// parameters were set. Without an active window nothing changes, bEVMode included.
void EvValidation::UpdateVaUtilLayout()
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    const bool v = ctrlParam().IsValidationMode();
    // The remote EV commands answer while the panel is in validation mode.
    bEVMode = v;
    if (ui->splitterVert) {
        QList<int> sizes = ui->splitterVert->sizes();
        if (!sizes.isEmpty()) {
            // Size 0 folds the first pane away in validation mode; 400 brings it back. The
            // splitter shares out the remaining space itself.
            sizes[0] = v ? 0 : 400;
            ui->splitterVert->setSizes(sizes);
        }
    }
    // File, display, acquisition and measurement controls are locked for as long as validation
    // mode lasts.
    for (QWidget *w : {static_cast<QWidget *>(ui->bnOpenFile), static_cast<QWidget *>(ui->bnSaveAs),
                       static_cast<QWidget *>(ui->bnAutoSave), ui->tabDisplay, ui->tabEV, ui->tabAcquire, ui->tabMeas,
                       static_cast<QWidget *>(ui->bnCalibration)})
        if (w)
            w->setEnabled(!v);
}

// The copy is stored first, so that applying the bits works on the new parameters. Without an
// active window the copy is dropped but the bits are still applied.
void EvValidation::Publish(const CtrlPanelParam &copy, uint32_t mask)
{
    if (activeSubWindow())
        setCtrlParam(copy);
    ApplyChangeFlags(int(mask), 0);
}

namespace {

QString CountsText(uint64_t tests, uint64_t fails)
{
    return QCoreApplication::translate("MainWindow", "Acquisition Count: %1\nFail Count: %2").arg(tests).arg(fails);
}

} // namespace

void EvValidation::on_bnRunStopEV_clicked()
{
    NoteOperation("on_bnRunStopEV_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    // Paused or marked results are re-analysed, never overwritten by a new run.
    if (IsEVPaused(p) || !lstExclusionMarks.isEmpty()) {
        ReanalyseEVResults();
        return;
    }
    // Both checks come before the clear below, so a refused start leaves the earlier results in
    // place.
    if (p.IsEVMode() && (!RequireEVDevice() || !RequireEVStandard()))
        return;
    const uint64_t tests = acquisition() ? acquisition()->testCount() : 0;
    // A remote command is not asked, since nobody may be there to answer; its run replaces unsaved
    // results directly. With no counted acquisition there is nothing to lose and no question
    // either.
    if (!m_session->remoteCommandRunning() && HasFlags(m_bits.unsaved) && tests != 0) {
        QMessageBox box(QMessageBox::Question, window()->windowTitle(),
                        QCoreApplication::translate("MainWindow", "All unsaved result will be lost when start new EV analysis, do you wish to save current EV "
                           "result?"),
                        QMessageBox::NoButton, window());
        QPushButton *yes = box.addButton(QCoreApplication::translate("MainWindow", "Yes"), QMessageBox::YesRole);
        yes->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnOK.png")));
        QPushButton *no = box.addButton(QCoreApplication::translate("MainWindow", "No"), QMessageBox::NoRole);
        no->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnCancel.png")));
        QPushButton *cancel = box.addButton(QCoreApplication::translate("MainWindow", "Cancel"), QMessageBox::RejectRole);
        cancel->setIcon(QIcon(QStringLiteral(":/Pic/res/BtnDefault.png")));
        box.setFont(UserFont(1));
        for (QPushButton *b : {yes, no, cancel})
            b->setFont(UserFont(1));
        modalDialogs().execMessageBox(box);
        QAbstractButton *clicked = box.clickedButton();
        if (clicked == yes) {
            m_hooks.saveAs();
            // Still unsaved after the save dialog means that it was cancelled or failed; the run
            // is given up rather than the results.
            if (HasFlags(m_bits.unsaved))
                return;
        } else if (clicked != no) {
            // Cancel, or closing the box, leaves everything as it was.
            return;
        }
    }
    on_bnEVClear_clicked();
    if (acquisition())
        acquisition()->SetStopCount(ui->ckEVAcqStop->isChecked() ? uint64_t(ui->spEVAcqStop->value()) : uint64_t(-1));
    // Read again because the clear may have stored changed parameters; the copy from the top could
    // bring back a pause that it has just lifted.
    p = ctrlParam();
    const uint32_t mask = p.SetEVRun(false) | p.SetRunState(true);
    Publish(p, mask);
    // Set after the clear, which empties it. A path that is not empty also makes the next clear
    // lift the pause and enable the Stop button.
    evCaptureLogPath = evCaptureLogPathOfWorkFolder();
}

// Does nothing while results are paused. Unlike the counted run it does not ask about unsaved
// results before it clears them.
void EvValidation::on_bnFreeRunEV_clicked()
{
    NoteOperation("on_bnFreeRunEV_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    if (IsEVPaused(p))
        return;
    if (p.IsEVMode() && (!RequireEVDevice() || !RequireEVStandard()))
        return;
    on_bnEVClear_clicked();
    // Has to follow the clear, which would empty the path again.
    evCaptureLogPath = evCaptureLogPathOfWorkFolder();
    p = ctrlParam();
    const uint32_t mask = p.SetEVRun(true) | p.SetRunState(true);
    Publish(p, mask);
}

// Clears nothing itself: after the checks the single acquisition is left to the window's own
// handler.
void EvValidation::on_bnSingleEV_clicked()
{
    NoteOperation("on_bnSingleEV_clicked", 0, 0);
    if (ctrlParam().IsEVMode() && (!RequireEVDevice() || !RequireEVStandard()))
        return;
    m_hooks.single();
}

// The order matters: the stop is published, then the worker is waited for, and then the library's
// results are trimmed. Trimming earlier could let an analysis still in progress add a result
// afterwards.
void EvValidation::on_bnStopEV_clicked()
{
    NoteOperation("on_bnStopEV_clicked", 0, 0);
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetEVRun(false) | p.SetRunState(false);
    Publish(p, mask);
    WaitForVaUtilBackgroundStop();
    if (acquisition()) {
        // The library keeps the results of exactly the acquisitions the panel counted.
        if (automationPort()) {
            automationPort()->TrimToAcqCount(uint32_t(acquisition()->testCount()));
            // Read back after the trim, because a dropped acquisition may have been a failed one.
            // If the library had 13 and the panel counted 12, the fail count now covers those 12.
            acquisition()->setFailCount(automationPort()->EV_GetTestFailCount());
        }
        ui->lbEVInfo->setText(CountsText(acquisition()->testCount(), acquisition()->failCount()));
    }
    UpdateVaUtilLayout();
}

// Resets everything a run or replay leaves behind: marks, results, kept waveforms, reports and the
// browse controls. It does not ask; callers that need a confirmation get it beforehand.
void EvValidation::on_bnEVClear_clicked()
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
    // Leaves replay mode. A path alone is enough, since a normal run sets one too.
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
    if (acquisition())
        acquisition()->ClearResults();
    // Goes by the work folder, not by evCaptureLogPath, so a replayed log that was opened from
    // another folder is not the one named here.
    EVCaptureLog::DeleteLogFile(validationWorkFolder());
    if (sub) {
        sub->removeTempFiles();
        sub->setHighlights({});
    }
    // A run leaves the minimum at 1. Qt lowers the minimum along with the maximum, so the range
    // becomes 0 to 0 and the value 0, which on_ReloadEVBrowse takes as no waveform.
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
    m_hooks.updateTitle();
}

void EvValidation::on_bnExitEV_clicked()
{
    NoteOperation("on_bnExitEV_clicked", 0, 0);
    // Any counted acquisition makes the exit ask, whether or not it has been saved.
    const bool unsaved = acquisition() && acquisition()->testCount() != 0;
    if (!m_session->remoteCommandRunning() && !m_hooks.confirmExit(QCoreApplication::translate("MainWindow", "Exit Electrical Validation"), unsaved))
        return;
    // Runs while the window is still in EV mode, before the switch to the scope settings.
    on_bnEVClear_clicked();
    WfmSubWnd *sub = activeSubWindow();
    if (sub) {
        sub->removeReportTab(QStringLiteral("EV"));
        sub->setWorkMode(WfmSubWnd::kScopeMode);
        m_hooks.publishActiveWindow();
        // The standard settings never carry the validation mode; one that does leaves it here.
        CtrlPanelParam standard = sub->ctrlParam();
        if (standard.IsValidationMode()) {
            // -1 is the value that turns validation mode off; 0 is EV and 1 the power sequence.
            standard.SetValidationMode(-1);
            sub->setCtrlParam(standard, 0);
        }
    }
    if (reAnalysisMode) {
        reAnalysisMode = false;
        evCaptureLogPath.clear();
    }
    bEVSettingsChanged = false;
    m_hooks.updateTitle();
    ui->bnStopEV->setEnabled(true);
    ApplyChangeFlags(-1, 3);
    // Comes after the mode was left, so the widgets locked for validation are enabled again.
    UpdateVaUtilLayout();
}

void EvValidation::on_btnEV_clicked()
{
    NoteOperation("on_btnEV_clicked", 0, 0);
    // This local hides the window() method, which is why the dialogs below take their parent from
    // m_session.
    WfmSubWnd *window = activeSubWindow();
    if (!window)
        return;
    const CtrlPanelParam before = ctrlParam();
    // Paused results may have their settings opened without a device; applying them still needs
    // one, as checked after the dialog.
    if (!IsEVPaused(before) && !RequireEVDevice())
        return;
    int channels = m_hooks.hardwareChannelCount();
    if (channels <= 0)
        channels = before.iChannelCount;

    EVSettings_UI dialog(channels, 0, m_session->window());
    dialog.setFont(UserFont(1));
    dialog.setReportModified(evReportModified);
    EV_SETTINGS settings = window->evSettings();
    // Settings of a bus the wizard's list has no row of (JEDEC I3C (DDR5), from an EV file, a
    // replayed capture log or the automation library) would open on its first bus, and Apply
    // would put that bus's settings in their place unasked: the user is told, and they stay
    // unless the user asks for new ones.
    if (settings.fDefault != 1) {
        const int code = int(settings.iBusType);
        const int row = EVBusPosition(code);
        // The position must map back to the same code. A bus that the list would show as some
        // other bus fails this round trip even though its row is not negative.
        if (row < 0 || EVBusTypeAtPosition(row) != code) {
            const QString text =
                QCoreApplication::translate("MainWindow",
                                            "These EV settings are for %1,\nwhich the EV settings wizard cannot "
                                            "show.\nReplace them with new settings for another bus?")
                    .arg(QString::fromLatin1(DsoAcquisition::StandardName(settings.iBusType)));
            if (ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Electrical Validation"), text, 4,
                                 QCoreApplication::translate("MainWindow", "Yes"),
                                 QCoreApplication::translate("MainWindow", "No"), m_session->window()) != 1)
                return;
            // Reuses the path for settings never applied, so the defaults are filled in just
            // below.
            settings.fDefault = 1;
        }
    }
    // Settings never applied start as the wizard's defaults.
    if (settings.fDefault == 1)
        EVSettings_UI::defaultSettings(settings);
    dialog.setSettings(settings);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    if (!RequireEVDevice())
        return;

    const EV_SETTINGS &result = dialog.settings();
    // Capped at the size of the lines array, so a larger count cannot make the loop read past its
    // end.
    const uint32_t used = qMin<uint32_t>(result.iLineCount, EV_SETTINGS::kLines);
    bool valid = true;
    for (uint32_t i = 0; i < used; ++i)
        valid = valid && result.lines[i].sSource < channels;
    // The window is asked only when the sources passed; if either refuses, neither the mode nor
    // the run changes.
    if (!valid || !window->setEvSettings(result)) {
        ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Invalid EV Value"), QCoreApplication::translate("MainWindow", "EV settings channel value is invalid"), 2, QCoreApplication::translate("MainWindow", "OK"), QString(),
                         m_session->window());
        return;
    }
    bEVSettingsChanged = true;
    evViewStale = true;

    // A fresh EV mode: the EV settings slot of the window, validation mode, free run.
    window->setWorkMode(WfmSubWnd::kEvMode);
    m_hooks.publishActiveWindow();
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetValidationMode(0) | p.SetEVRun(true);
    Publish(p, mask);
    UpdateVaUtilLayout();
    if (acquisition())
        acquisition()->ClearResults();
    // The free run repeats the device and standard checks. If the standard is refused there, the
    // run state asked for above is taken back by stopRefusedEVRun.
    on_bnFreeRunEV_clicked();
    window->removeReportTab(QStringLiteral("EV"));
}

// ---- The validation part of a finished acquisition.

void EvValidation::takeEvView(WfmSubWnd *sub)
{
    const uint32_t bus = sub->evSettings().iBusType;
    // On the first acquisition there is no earlier bus to compare with, so the current one is
    // taken and the decode tabs are not removed for a change that never happened.
    if (!evBusTypeKnown) {
        lastEvBusType = bus;
        evBusTypeKnown = true;
    }
    // A count of zero outside free run marks the start of a new run, and the view is then taken
    // again even if the bus is the same.
    const bool noneCounted = acquisition()->acquisitionCount() == 0 && !acquisition()->isFreeRunValidation();
    if (evViewInitialised && !noneCounted && bus == lastEvBusType && !evViewStale)
        return;
    CtrlPanelParam core;
    // Returns before any flag is set, so the next acquisition tries again.
    if (!automationPort() || !automationPort()->CoreCtrlParam(&core))
        return;
    sub->removeReportTab(QStringLiteral("Measurement"));
    if (bus != lastEvBusType)
        sub->removeDecodeReportTabs();
    lastEvBusType = bus;

    // The acquisition was taken in the library's set-up: the window draws it in the same one,
    // or a +-5 V line set up at 2 V/div shows clipped at the window's 1 V/div, and channels the
    // run leaves off keep markers without traces. The library's decoder rows stay with it: the
    // window has no decoded records of a validation run to show in them.
    CtrlPanelParam p = ctrlParam();
    p.iTrigType = core.iTrigType;
    p.listTrigType = core.listTrigType;
    p.listTrigParam = core.listTrigParam;
    std::copy(std::begin(core.i64VoltDiv), std::end(core.i64VoltDiv), std::begin(p.i64VoltDiv));
    std::copy(std::begin(core.dbPosition), std::end(core.dbPosition), std::begin(p.dbPosition));
    std::copy(std::begin(core.i64ChannelWord), std::end(core.i64ChannelWord), std::begin(p.i64ChannelWord));
    p.i64SampleRate = core.i64SampleRate;
    p.i64TimeDiv = core.i64TimeDiv;
    p.i64HorzPos = core.i64HorzPos;
    p.listTimeDiv = core.listTimeDiv;
    // The current time/div must be in the list it is chosen from. If the library's list lacks it,
    // it is appended and the sort puts it in its place: 1000, 5000 and a current 2000 become 1000,
    // 2000, 5000.
    if (!p.listTimeDiv.contains(core.i64TimeDiv))
        p.listTimeDiv.append(core.i64TimeDiv);
    std::sort(p.listTimeDiv.begin(), p.listTimeDiv.end());
    setCtrlParam(p);
    // Sets each change bit except the topmost, unlike the -1 used elsewhere.
    ApplyChangeFlags(0x7fffffff, 0);
    evViewInitialised = true;
    evViewStale = false;
}

// Takes in one finished acquisition. The null check has to come before takeEvView, which uses the
// window and the worker unchecked. A free run refreshes the overview and the counts but keeps no
// waveform and shows no detail reports.
void EvValidation::takeValidationAcquisition(WfmSubWnd *sub)
{
    if (!sub || !acquisition())
        return;
    takeEvView(sub);
    // Read after takeEvView, which may have stored the library's set-up. An older copy would undo
    // it when the stop below writes the parameters back.
    const CtrlPanelParam p = ctrlParam();
    // This is the flag that makes the next run ask whether to save.
    setFlags(m_bits.unsaved, 0);
    sub->removeReportTab(QStringLiteral("Measurement"));
    clearOwnedReportModels();
    const bool free = acquisition()->isFreeRunValidation();
    if (p.iValidationMode == 0 && automationPort()) {
        QAbstractItemModel *overview = automationPort()->ReportModel(0, 0);
        showOwnedReport(sub, QStringLiteral("EVOverview"), overview, 4, 0, nullptr);
        if (overview && !free) {
            for (int i = 0; i < overview->rowCount(); ++i) {
                const QString title = overview->index(i, 0).data().toString();
                showOwnedReport(sub, QStringLiteral("EVDetail-%1").arg(title), automationPort()->ReportModel(1, i), 5, i,
                                nullptr);
            }
        }
    }
    if (!free) {
        const int n = sub->storeWaveBufferFile();
        if (n > 0) {
            ui->spEVBrowse->setSuffix(QStringLiteral(" / %1").arg(n));
            // The minimum goes first: after a clear the maximum is 0, and Qt raises it along with
            // the minimum to 1 until the next line sets the real count.
            ui->spEVBrowse->setMinimum(1);
            ui->spEVBrowse->setMaximum(n);
            ui->spEVBrowse->setValue(n);
        }
    }
    if (p.iValidationMode == 1)
        ShowPowerSeqReports(-1);
    const uint64_t c = acquisition()->stopCount();
    const uint64_t t = acquisition()->testCount();
    const uint64_t f = acquisition()->failCount();
    ui->lbEVInfo->setText(CountsText(t, f));
    // An EV run stops past the fail limit, a power-sequence run at it; either at the count limit.
    const uint64_t failLimit = uint64_t(ui->spEVFailStopCount->value());
    const bool ev = p.iValidationMode == 0;
    // With a limit of 3, an EV run stops at the 4th failure and a power-sequence run at the 3rd.
    const bool failStop = ui->ckEVFailStop->isChecked() && (ev ? f > failLimit : f >= failLimit);
    // Both 0 and the largest 64-bit value mean that no count limit is set.
    const bool countStop = c > 0 && c != uint64_t(-1) && t >= c;
    // A free run ignores both limits, and a run that is already stopped is not stopped again.
    if (p.IsValidationMode() && p.iRunState != 0 && !IsEVFreeRun(p) && (failStop || countStop)) {
        CtrlPanelParam stopped = p;
        stopped.iRunState = 0;
        setCtrlParam(stopped);
        ApplyChangeFlags(-1, 0);
    }
}

// iIndex counts from 1 as the spinner does, the kept files from 0. An index out of range or a file
// that fails to load leaves the displayed waveform as it is, but the highlights still go.
void EvValidation::on_ReloadEVBrowse(int iIndex, bool fAnalysis)
{
    NoteOperation("on_ReloadEVBrowse", iIndex, fAnalysis ? 1 : 0);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    const int k = iIndex - 1;
    if (k >= 0 && k < sub->waveBufferFileCount() && sub->loadWaveBufferFile(k)) {
        // With analysis the result groups wait for the engine's pass over the reloaded data.
        setFlags(fAnalysis ? m_bits.redraw | m_bits.analysisPending : m_bits.redraw, 0);
        if (fAnalysis)
            m_hooks.requestAnalysis();
        // A power-sequence window's tabs show the browsed acquisition's checks.
        const CtrlPanelParam p = ctrlParam();
        if (fAnalysis && p.IsValidationMode() && p.iValidationMode == 1)
            ShowPowerSeqReports(k);
        m_hooks.wakeRedraw();
        m_hooks.refreshWaveformArea();
        window()->update();
    }
    // The highlighted packets belong to the acquisition shown before.
    sub->setHighlights({});
}

// The spinner limits the value to its range, so the value is read back before the reload. Previous
// at 1 therefore reloads waveform 1, and with nothing kept the value is 0 and no file is loaded.
void EvValidation::Browse(QSpinBox *spin, int value)
{
    spin->setValue(value);
    on_ReloadEVBrowse(spin->value(), true);
}

void EvValidation::on_bnEVBrowseFirst_clicked()
{
    NoteOperation("on_bnEVBrowseFirst_clicked", 0, 0);
    Browse(ui->spEVBrowse, 1);
}

void EvValidation::on_bnEVBrowsePrev_clicked()
{
    NoteOperation("on_bnEVBrowsePrev_clicked", 0, 0);
    Browse(ui->spEVBrowse, ui->spEVBrowse->value() - 1);
}

void EvValidation::on_bnEVBrowseNext_clicked()
{
    NoteOperation("on_bnEVBrowseNext_clicked", 0, 0);
    Browse(ui->spEVBrowse, ui->spEVBrowse->value() + 1);
}

void EvValidation::on_bnEVBrowseLast_clicked()
{
    NoteOperation("on_bnEVBrowseLast_clicked", 0, 0);
    Browse(ui->spEVBrowse, ui->spEVBrowse->maximum());
}

void EvValidation::on_spEVBrowse_editingFinished()
{
    NoteOperation("on_spEVBrowse_editingFinished", 0, 0);
    Browse(ui->spEVBrowse, ui->spEVBrowse->value());
}

bool EvValidation::LoadEVAcquisition(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *records)
{
    // Emptied first, so that a failed call does not leave the records of an earlier one.
    records->clear();
    return automationPort() && automationPort()->ParamRecords(acquisition, row, packet, records);
}

void EvValidation::on_EVDetailReportClicked(int iItemIdx, int iRowIdx, int iWavIdx, int iFrameIdx)
{
    NoteOperation("on_EVDetailReportClicked", iItemIdx, iRowIdx);
    iEVDetailItem = iItemIdx;
    // Detail navigation reloads kept acquisitions: only while no acquisition runs.
    if (!acquisition() || (acquisition()->Status() >> 8) != 4)
        return;
    ui->spEVBrowse->setValue(iWavIdx);
    // Has to come before the highlights are set below, since the reload ends by clearing them.
    on_ReloadEVBrowse(ui->spEVBrowse->value(), true);
    QList<EV_PARAM_RECORD> records;
    WfmSubWnd *sub = activeSubWindow();
    if (sub && LoadEVAcquisition(iWavIdx, iItemIdx, iFrameIdx, &records)) {
        sub->setHighlights(EvHighlightRecords(records));
        // Zooms to the first record only; the others are still highlighted and listed.
        if (!records.isEmpty())
            sub->zoomToTimeRange(records.first().position1, records.first().position2, true);
        // The dialog keeps pointers to its rows: they live here until the next click.
        evDetailRecords.clear();
        for (const EV_PARAM_RECORD &r : records) {
            EVParamRecord d;
            d.dbPoint1 = r.position1;
            d.dbPoint2 = r.position2;
            // The library's levels are microvolts already, as the dialog's are.
            d.dbVolt1 = r.level1;
            d.dbVolt2 = r.level2;
            d.iKind = r.zero;
            d.ucResult = r.pass;
            evDetailRecords << d;
        }
        // A loop of its own: appending may move the list's elements, so pointers are taken once
        // all records are in.
        QList<const EVParamRecord *> rows;
        for (const EVParamRecord &d : evDetailRecords)
            rows << &d;
        sub->showEvDetailRow(iItemIdx, iRowIdx, rows);
        if (JxEVDetailDialog *dialog = sub->evDetailDialog()) {
            m_hooks.attachDetailDialog(dialog);
            dialog->setReportIdentity(0, iItemIdx);
            QList<QPair<int32_t, int32_t>> keys;
            // One key for each row, all alike because the rows belong to the same packet. Three
            // records of acquisition 5, packet 12 give the pair 5, 12 three times.
            for (int k = 0; k < records.size(); ++k)
                keys << qMakePair(int32_t(iWavIdx), int32_t(iFrameIdx));
            dialog->setRowKeys(keys);
            dialog->setModified(evReportModified);
        }
        RefreshExclusionVisual(iItemIdx, iWavIdx, iFrameIdx);
    }
    setFlags(m_bits.redraw, 0);
    m_hooks.wakeRedraw();
    window()->update();
}

// The points are cut to whole numbers for the operation note alone; the zoom gets them in full.
void EvValidation::on_EVDetailDataClicked(double dbPt_1, double dbPt_2)
{
    NoteOperation("on_EVDetailDataClicked", int(dbPt_1), int(dbPt_2));
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    sub->zoomToTimeRange(dbPt_1, dbPt_2, true);
    setFlags(m_bits.redraw, 0);
    m_hooks.wakeRedraw();
}

void EvValidation::on_bnOpenMEVFile_clicked()
{
    NoteOperation("on_bnOpenMEVFile_clicked", 0, 0);
    const QString filter = QStringLiteral("%1;;%2").arg(QCoreApplication::translate("MainWindow", "Mirel EV Files") + QStringLiteral(" (*.MEV)"),
                                                        QCoreApplication::translate("MainWindow", "JSON Files") + QStringLiteral(" (*.json)"));
    const QString path = modalDialogs().openFileName(window(), QCoreApplication::translate("MainWindow", "Select EV File"), resolveDocumentFolder(), filter);
    if (path.isEmpty())
        return;
    // Tested before the file is read, as the settings could not be put anywhere without a window.
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    const CtrlPanelParam copy = ctrlParam();
    const auto unreadable = [this] {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Error"), QCoreApplication::translate("MainWindow", "Unable to load the selected file!"), QMessageBox::Ok,
                        window());
        modalDialogs().execMessageBox(box);
    };
    if (path.endsWith(QLatin1String(".MEV"), Qt::CaseInsensitive)) {
        // The same extension is used for whole projects and for settings alone. A project is
        // handed over entirely, and none of the settings steps below apply to it.
        if (wavefile::IsEVProjectFile(path)) {
            m_hooks.openProject(path);
            return;
        }
        // The wizard is never shown; it is created for its file loader and the settings it then
        // holds.
        EVSettings_UI wizard(copy.iChannelCount, 0, window());
        wizard.setFont(UserFont(1));
        if (!wizard.loadSettingsFile(path)) {
            unreadable();
            return;
        }
        ApplyOpenedEvSettings(wizard.settings());
    } else if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        // The load is given the window's current settings to work on, and the window itself is not
        // touched until ApplyOpenedEvSettings.
        EV_SETTINGS settings = w->evSettings();
        bool modified = false;
        if (!LoadEVSettingsJsonFile(path, settings, &modified)) {
            unreadable();
            return;
        }
        // The banner follows the file even when its settings are then refused.
        evReportModified = modified;
        m_hooks.updateTitle();
        RefreshModifiedBanner();
        ApplyOpenedEvSettings(settings);
    }
}

// Enters EV mode much as the wizard's Apply does, but sets no run state: the free run is selected
// and not started. That is why no device is asked for here.
void EvValidation::ApplyOpenedEvSettings(const EV_SETTINGS &settings)
{
    WfmSubWnd *w = activeSubWindow();
    if (!w)
        return;
    // Settings the window refuses end the call before the mode changes, so a scope window stays
    // one.
    if (!w->setEvSettings(settings)) {
        ShowJxMessageBox(QCoreApplication::translate("MainWindow", "Invalid EV Value"), QCoreApplication::translate("MainWindow", "EV settings channel value is invalid"), 2, QCoreApplication::translate("MainWindow", "OK"), QString(),
                         window());
        return;
    }
    w->setWorkMode(WfmSubWnd::kEvMode);
    m_hooks.publishActiveWindow();
    CtrlPanelParam p = ctrlParam();
    const uint32_t mask = p.SetValidationMode(0) | p.SetEVRun(true);
    setCtrlParam(p);
    ApplyChangeFlags(int(mask), 0);
    UpdateVaUtilLayout();
    if (acquisition())
        acquisition()->ClearResults();
    bEVSettingsChanged = true;
    // The new settings may be for the same bus as before; without this flag takeEvView would then
    // keep the old view.
    evViewStale = true;
}
