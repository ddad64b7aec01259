// The main window's open and auto save: the open button's road (a remote request, the queued
// command-line file, the test hook or the open dialog), and the auto-save pass over the current
// window. The open into a new window and the save-as are the files part's.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/files/jobs/AutoSavePass.h"
#include "apps/scopeapp/files/jobs/AutoSaveSettingDlg.h"
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/EVProjectFile.h"
#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/JxSaveLoadWaitDlg.h"
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/stream/jXDataStream.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/SystemConfig.h"
#include "libs/scopedraw/scopedraw.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The main window as the auto-save pass sees it.
class MainWindowAutoSaveHost final : public AutoSaveHost
{
public:
    // Building m_files here reads the window layout from the widgets, so the host must be made on
    // the GUI thread before the pass starts. The saving flag and the last-pass time are references
    // to the main window's own members, which must outlive the host.
    MainWindowAutoSaveHost(MainWindow &window, std::atomic<bool> &saving, uint64_t &last)
        : m_window(window), m_files(window), m_saving(saving), m_last(last)
    {
    }
    WaveFileHost &fileHost() override { return m_files; }
    // Only -1 counts as running; any other run state reads as not running.
    bool acquisitionRunning() const override { return m_window.ctrlParam().iRunState == -1; }
    bool rollMode() const override
    {
        const CtrlPanelParam p = m_window.ctrlParam();
        // Stream mode counts as roll here, so the pass cannot tell the two apart.
        return p.IsRollMode() || p.IsStreamMode();
    }
    bool acquisitionTimedOut() const override { return m_window.waveData().flag33 != 0; }
    int currentWindowIndex() const override
    {
        Ui_MainWindow *ui = m_window.form();
        // -1 means no window: the form or its tab widget is missing, or the tab widget has no
        // tabs.
        return ui && ui->tbWaveWnd ? ui->tbWaveWnd->currentIndex() : -1;
    }
    void beginSaving() override
    {
        // The worker is paused first, then the renderer suspended, and the flag goes up last, so
        // whoever reads the flag as true knows that both were already told to stop. A window
        // without a worker or renderer skips that step.
        if (DsoAcquisition *worker = m_window.acquisitionWorker())
            worker->SetPause(true);
        if (DsoDisplay *display = m_window.renderer())
            display->SetSuspend(true);
        m_saving = true;
    }
    void endSaving() override
    {
        // The flag drops only after both have been let go, so it stays true for as long as either
        // may still be held. Each beginSaving() needs this call, or acquisition and drawing stay
        // stopped.
        if (DsoAcquisition *worker = m_window.acquisitionWorker())
            worker->SetPause(false);
        if (DsoDisplay *display = m_window.renderer())
            display->SetSuspend(false);
        m_saving = false;
    }
    uint64_t lastPassMs() const override { return m_last; }
    // Writes through to the main window, so the time survives this host, which lives for one pass
    // only.
    void setLastPassMs(uint64_t ms) override { m_last = ms; }

private:
    MainWindow &m_window;
    MainWindowFileHost m_files;
    std::atomic<bool> &m_saving;
    uint64_t &m_last;
};

} // namespace

void MainWindow::runAutoSave(const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types, int kind)
{
    // A fresh host for each pass takes a fresh copy of the layout. It lives on the stack, so
    // nothing may keep a pointer to it after RunAutoSavePass() returns.
    MainWindowAutoSaveHost host(*this, fSaving, u64LastAutoSaveMs);
    RunAutoSavePass(host, setting, types, kind);
}

void MainWindow::on_bnOpenFile_clicked()
{
    // The sources are tried in a fixed order and the first that applies ends the call: remote
    // request, queued file, test hook, dialog. A remote request therefore never reaches a modal
    // dialog here.
    if (remoteFile.bRemoteRequest) {
        openRemoteFile();
        return;
    }
    MainWindowHooks &hooks = mainWindowHooks();
    // Both conditions are needed: with files queued but the flag down, a click goes on to the
    // dialog. The file is only read from the head of the list, not removed, so taking it off is
    // left to the caller.
    if (openingPendingFile && !pendingOpenFiles.isEmpty()) {
        if (hooks.openFile)
            hooks.openFile(*this, pendingOpenFiles.first());
        else
            openFileIntoNewWindow(pendingOpenFiles.first(), false);
        return;
    }
    if (hooks.askOpenFile) {
        hooks.askOpenFile(*this);
        return;
    }
    // Builds one filter line of the dialog: a name with .MOW and .MEV becomes "name (*.MOW
    // *.MEV)".
    const auto entry = [](const QString &name, const QStringList &extensions) {
        QStringList patterns;
        for (const QString &e : extensions)
            patterns << QStringLiteral("*") + e;
        return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    };
    // Qt splits the filters at ";;", and the first one, which shows both kinds, is the one the
    // dialog starts with.
    const QString filter = QStringList{entry(tr("DSO / EV Files"), {QStringLiteral(".MOW"), QStringLiteral(".MEV")}),
                                       entry(tr("DSO Files"), {QStringLiteral(".MOW")}),
                                       entry(tr("Mirel EV Files"), {QStringLiteral(".MEV")})}
                               .join(QStringLiteral(";;"));
    const QString path = modalDialogs().openFileName(this, tr("Select File"), resolveDocumentFolder(), filter);
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    openFileIntoNewWindow(path, false);
}
