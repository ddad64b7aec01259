// The main window's open: a waveform file or an EV / power-sequence project into a new waveform
// window, loaded on a pool thread behind the wait dialog with the renderer suspended and the
// worker paused, and the load's status told in a message box.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/files/jobs/EVProjectFile.h"
#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/JxSaveLoadWaitDlg.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/stream/jXDataStream.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/SystemConfig.h"
#include "libs/scopedraw/scopedraw.h"

#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

void MainWindow::on_bnOpenFile_clicked()
{
    if (remoteFile.bRemoteRequest) {
        openRemoteFile();
        return;
    }
    MainWindowHooks &hooks = mainWindowHooks();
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
    const auto entry = [](const QString &name, const QStringList &extensions) {
        QStringList patterns;
        for (const QString &e : extensions)
            patterns << QStringLiteral("*") + e;
        return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    };
    const QString filter = QStringList{entry(tr("DSO / EV Files"), {QStringLiteral(".MOW"), QStringLiteral(".MEV")}),
                                       entry(tr("DSO Files"), {QStringLiteral(".MOW")}),
                                       entry(tr("Mirel EV Files"), {QStringLiteral(".MEV")})}
                               .join(QStringLiteral(";;"));
    const QString path = modalDialogs().openFileName(this, tr("Select File"), resolveDocumentFolder(), filter);
    if (path.isEmpty())
        return;
    openFileIntoNewWindow(path, false);
}

void MainWindow::reportOpenStatus(int status)
{
    if (status == wavefile::kFileOk)
        return;
    QString text;
    switch (status) {
    case wavefile::kFileInvalid: text = tr("File format invalid!"); break;
    case wavefile::kFileOfAnalyser:
        text = tr("This file was saved by Mirel ZUV (Logic Analyzer / Protocol Analyzer).");
        break;
    case wavefile::kFileNewerVersion:
        text = tr("This file was saved by software with higher version, please update the software to open this "
                  "file.");
        break;
    case wavefile::kFileCorrupt:
        text = tr("The file may be corrupted, truncated, or in an unexpected format, please contact your file "
                  "provider.");
        break;
    case wavefile::kFileTooManyWindows: text = tr("Unable to open new file since there are too many subwindows."); break;
    default: text = tr("Unknown Error!"); break;
    }
    ShowJxMessageBox(tr("File Load Error"), text, 2, tr("OK"), QString(), this);
}

int MainWindow::openFileIntoNewWindow(const QString &path, bool fromRemote)
{
    NoteOperation("openFileIntoNewWindow", fromRemote ? 1 : 0, 0);
    const bool project = wavefile::IsEVProjectFile(path) || wavefile::IsPowerSeqProjectFile(path);

    // The results of a replay or a validation run are not the file's.
    if (reAnalysisMode || !evCaptureLogPath.isEmpty()) {
        reAnalysisMode = false;
        evCaptureLogPath.clear();
        if (WfmSubWnd *sub = activeSubWindow()) {
            CtrlPanelParam p = sub->ctrlParam();
            p.SetEVPause(false);
            sub->setCtrlParam(p, 0);
        }
    }
    if (acquisition) {
        acquisition->setTestCount(0);
        acquisition->setFailCount(0);
        acquisition->ClearResults();
    }
    ui->lbEVInfo->setText(QStringLiteral("---"));
    ui->spEVBrowse->setRange(0, 0);
    ui->spEVBrowse->setValue(0);
    ui->spEVBrowse->setSuffix(QStringLiteral(" / 0"));
    if (exclusionMarkCount > 0 || evReportModified || bEVSettingsChanged) {
        exclusionMarkCount = 0;
        lstExclusionMarks.clear();
        fExclusionMarksChanged = false;
        fExclusionMarksLocked = false;
        evReportModified = false;
        bEVSettingsChanged = false;
        UpdateTitle();
    }
    const int runState = activeSubWindow() ? activeSubWindow()->ctrlParam().iRunState : 0;

    int status = wavefile::kFileOk;
    if (!project) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            status = wavefile::kFileMissing;
        } else {
            jXDataStream stream(&file);
            status = wavefile::ReadWaveFileHeader(stream, path);
        }
    }
    if (status == wavefile::kFileOk && waveWindows.size() >= kMaxWaveWindows)
        status = wavefile::kFileTooManyWindows;
    if (status != wavefile::kFileOk) {
        if (!fromRemote)
            reportOpenStatus(status);
        return status;
    }

    if (display)
        display->SetSuspend(true);
    if (acquisition)
        acquisition->SetPause(true);
    setFlags(0, kAcqFinished);
    addWaveWindow(WaveTabText(path));
    const int index = waveWindows.size() - 1;
    MainWindowFileHost host(*this);
    bool cancelled = false;
    int projectStatus = 0;
    const bool ok = RunFileJobUnderWaitDialog(
        path, false,
        [&](_FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel) {
            return project ? ProjectFileReader(host, path, progress, cancel, &projectStatus)
                           : LoadWaveformFile(host, path, progress, cancel);
        },
        &cancelled);
    const auto resume = [this] {
        if (display)
            display->SetSuspend(false);
        if (acquisition)
            acquisition->SetPause(false);
    };
    if (cancelled) {
        on_tbWaveWnd_tabCloseRequested(index);
        resume();
        if (WfmSubWnd *sub = activeSubWindow()) {
            CtrlPanelParam p = sub->ctrlParam();
            p.iRunState = runState;
            sub->setCtrlParam(p, 0);
        }
        if (runState != 0 && acquisition)
            acquisition->WakeUp();
        return wavefile::kFileOk;
    }
    if (ok)
        SelectWaveWindow(index, forcedWindowIndex, -1);
    host.applyLoadedState();
    resume();
    if (project) {
        if (projectStatus != 0) {
            if (!fromRemote)
                reportOpenStatus(projectStatus);
            return projectStatus;
        }
        finishProjectOpen(wavefile::IsEVProjectFile(path));
        return wavefile::kFileOk;
    }
    setFlags(kWaveform | kRedraw, 0);
    requestRedraw();
    return wavefile::kFileOk;
}

// A loaded project puts its window into EV or power-sequence mode, stopped, with the run's
// tables, counts and kept acquisitions to browse.
void MainWindow::finishProjectOpen(bool ev)
{
    const QList<WfmSubWnd *> windows = waveformWindows();
    if (!windows.isEmpty()) {
        WfmSubWnd *newest = windows.last();
        const int mode = ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode;
        CtrlPanelParam p = newest->ctrlParam(mode);
        p.iRunState = 0;
        newest->setCtrlParam(p, mode);
    }
    setFlags(kWaveform, 0);
    WfmSubWnd *sub = activeSubWindow();
    if (sub) {
        sub->setWorkMode(ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode);
        if (ev) {
            sub->loadReportTables(QByteArray(), false);
            if (JxEVDetailDialog *dialog = sub->evDetailDialog()) {
                connect(dialog, &JxEVDetailDialog::sig_DetailReport_Locate_Waveform, this,
                        &MainWindow::on_EVDetailDataClicked);
                connect(dialog, &JxEVDetailDialog::sig_DetailReport_MarkChanged, this,
                        &MainWindow::on_EVDetailMarkChanged, Qt::UniqueConnection);
            }
            if (!lstExclusionMarks.isEmpty()) {
                BuildModifiedReportsFromOriginal();
                ApplyExclusionMarksToReport();
                ReapplyAllExclusionVisuals();
            }
            RefreshExclusionPanel();
            RefreshExclusionMarkUiState();
        }
    }
    if (acquisition) {
        const uint64_t count = automationPort ? automationPort->EV_GetTestCount() : 0;
        if (count > 0) {
            acquisition->setTestCount(count);
            acquisition->setFailCount(automationPort->EV_GetTestFailCount());
        }
        ui->lbEVInfo->setText(tr("Acquisition Count: %1\nFail Count: %2").arg(acquisition->testCount()).arg(acquisition->failCount()));
    }
    const int n = sub ? sub->waveBufferFileCount() : 0;
    ui->spEVBrowse->setSuffix(QStringLiteral(" / %1").arg(n));
    ui->spEVBrowse->setMinimum(1);
    ui->spEVBrowse->setMaximum(n);
    ui->spEVBrowse->setValue(n);
    ApplyChangeFlags(-1, 3);
    UpdateVaUtilLayout();
    ui->spEVBrowse->setValue(1);
    on_ReloadEVBrowse(1, true);
}
