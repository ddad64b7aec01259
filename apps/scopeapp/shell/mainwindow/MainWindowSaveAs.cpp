// The main window's save-as and auto save: the save-as dialog and the job of the chosen type
// under the wait dialog, the auto-save dialog with its timer, and the auto-save pass.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/files/jobs/AutoSavePass.h"
#include "apps/scopeapp/files/jobs/AutoSaveSettingDlg.h"
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/EVProjectFile.h"
#include "apps/scopeapp/files/jobs/JxSaveLoadWaitDlg.h"
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "libs/scopedraw/scopedraw.h"

#include <QDateTime>
#include <QMessageBox>
#include <QTabWidget>

namespace {

// The main window as the auto-save pass sees it.
class MainWindowAutoSaveHost final : public AutoSaveHost
{
public:
    // The host is made anew for each pass, so the saving mark and the time of the last pass are
    // references to the window's own members. They outlive the host and carry over to the next
    // pass.
    MainWindowAutoSaveHost(MainWindow &window, std::atomic<bool> &saving, uint64_t &last)
        : m_window(window), m_files(window), m_saving(saving), m_last(last)
    {
    }
    WaveFileHost &fileHost() override { return m_files; }
    // Only -1 counts as running here; any other nonzero run state does not.
    bool acquisitionRunning() const override { return m_window.ctrlParam().iRunState == -1; }
    bool rollMode() const override
    {
        // One copy of the parameters answers both questions, so roll and stream mode are judged on
        // the same state.
        const CtrlPanelParam p = m_window.ctrlParam();
        return p.IsRollMode() || p.IsStreamMode();
    }
    bool acquisitionTimedOut() const override { return m_window.waveData().flag33 != 0; }
    int currentWindowIndex() const override
    {
        Ui_MainWindow *ui = m_window.form();
        // Without a form or tab widget the answer is -1, the same value QTabWidget gives when it
        // has no tabs.
        return ui && ui->tbWaveWnd ? ui->tbWaveWnd->currentIndex() : -1;
    }
    // Holds the worker and the drawing still while files are written, and then raises the window's
    // saving mark. Each call needs its endSaving, or both stay stopped. Either of them may be
    // absent.
    void beginSaving() override
    {
        if (DsoAcquisition *worker = m_window.acquisitionWorker())
            worker->SetPause(true);
        if (DsoDisplay *display = m_window.renderer())
            display->SetSuspend(true);
        m_saving = true;
    }
    // Undoes beginSaving; the saving mark falls last, after the worker and the display have been
    // released.
    void endSaving() override
    {
        if (DsoAcquisition *worker = m_window.acquisitionWorker())
            worker->SetPause(false);
        if (DsoDisplay *display = m_window.renderer())
            display->SetSuspend(false);
        m_saving = false;
    }
    uint64_t lastPassMs() const override { return m_last; }
    void setLastPassMs(uint64_t ms) override { m_last = ms; }

private:
    MainWindow &m_window;
    MainWindowFileHost m_files;
    std::atomic<bool> &m_saving;
    uint64_t &m_last;
};

} // namespace

// Returns true only when a file was saved. No active window, a dismissed dialog and a failed job
// all give false, but only the failed job shows a message.
bool MainWindow::saveAsCurrentWindow()
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return false;
    // The validation modes never reach the save-as dialog, so stSaveAsSetting keeps its last
    // ordinary choice.
    if (ctrlParam().IsValidationMode())
        return saveValidationProject();
    SaveAsSettingDlg dialog(sub, this);
    dialog.setSaveAsSetting(stSaveAsSetting, false);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return false;
    // Kept before the job runs, so the next dialog starts from this choice even if the save fails.
    stSaveAsSetting = dialog.saveAsSetting();
    const SAVEAS_SETTING setting = stSaveAsSetting;
    const int index = waveformWindows().indexOf(sub);
    // The host reads the layout here, on the GUI thread; the job reads only its copy.
    MainWindowFileHost host(*this);
    // Acquisition and drawing are held only after the dialog is accepted, so the early returns
    // above have nothing to release.
    if (acquisition)
        acquisition->SetPause(true);
    if (display)
        display->SetSuspend(true);
    const SaveJobTable jobs = ExportJobTable();
    // The job uses the host, the setting and the job table of this frame by reference, so the call
    // must not return before the job has ended.
    const bool ok = RunFileJobUnderWaitDialog(
        setting.strFilePath, true, [&](_FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel) {
            return RunSaveJob(host, setting, index, progress, cancel, jobs);
        });
    // Released whatever the result, the display first and the acquisition after it, the reverse of
    // how they were stopped.
    if (display)
        display->SetSuspend(false);
    if (acquisition)
        acquisition->SetPause(false);
    if (ok) {
        // Only a successful save clears the unsaved mark.
        setFlags(0, kUnsaved);
        RevealInFileBrowser(setting.strFilePath);
    } else {
        showSaveFailure();
    }
    return ok;
}

void MainWindow::showSaveFailure()
{
    QMessageBox box(QMessageBox::Warning, tr("Error"),
                    tr("File saving failed. Please check your permission or close the opening file") +
                        QStringLiteral("!!"),
                    QMessageBox::Ok, this);
    // Run through the modal dialog seam, like the other dialogs here, and not by calling exec on
    // the box.
    modalDialogs().execMessageBox(box);
}

// An EV run or a power-sequence test is kept as a project file, whatever the save-as type.
bool MainWindow::saveValidationProject()
{
    const bool ev = ctrlParam().IsEVMode();
    const QDateTime now = programClock().currentDateTime();
    // The placeholders are numbered out of order so that the prefix comes first:
    // EV_yyyyMMdd_HHmmss for an EV run, TS_yyyyMMdd_HHmmss otherwise. Date and time come from one
    // clock reading, so they agree even around midnight.
    const QString name = QStringLiteral("%3_%1_%2")
                             .arg(now.toString(QStringLiteral("yyyyMMdd")), now.toString(QStringLiteral("HHmmss")),
                                  ev ? QStringLiteral("EV") : QStringLiteral("TS"));
    const QString path = modalDialogs().saveFileName(this, tr("Select Save File Path"), name,
                                                     tr("DSO Files") + QStringLiteral(" (*%1)").arg(QStringLiteral(".MOW")));
    // An empty path means the file dialog was dismissed; nothing has been paused yet.
    if (path.isEmpty())
        return false;
    // Done before the host is built and the job starts, so both find the tab with its marks
    // already stored.
    PersistExclusionMarksToCurrentTab();
    MainWindowFileHost host(*this);
    if (acquisition)
        acquisition->SetPause(true);
    if (display)
        display->SetSuspend(true);
    _SAVEEVPRJ_SETTING setting;
    setting.strFilePath = path;
    // Filled in by the wait dialog call, since its result alone does not tell a cancelled job from
    // a finished one.
    bool cancelled = false;
    const bool ok = RunFileJobUnderWaitDialog(
        path, true,
        [&](_FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel) {
            return SaveToEVPrj(host, setting, progress, cancel);
        },
        &cancelled);
    if (display)
        display->SetSuspend(false);
    if (acquisition) {
        acquisition->SetPause(false);
        // The worker is woken only after its pause is lifted; woken earlier, it would still find
        // itself paused.
        acquisition->WakeUp();
    }
    // The project is written beside its place and put there only when complete: a cancelled or
    // failed save leaves nothing to remove and an older file as it was.
    if (!ok)
        showSaveFailure();
    else if (!cancelled)
        setFlags(0, kUnsaved);
    // A job that ends well but was cancelled returns false, shows no failure message and leaves
    // the unsaved mark set.
    return ok && !cancelled;
}

// The stack host lives for this one pass. The kind tells the pass what set it off, as
// kAutoSaveOnTimer does from the auto-save timer.
void MainWindow::runAutoSave(const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types, int kind)
{
    MainWindowAutoSaveHost host(*this, fSaving, u64LastAutoSaveMs);
    RunAutoSavePass(host, setting, types, kind);
}
