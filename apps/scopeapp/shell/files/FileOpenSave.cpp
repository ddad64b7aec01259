// The open of a waveform file or an EV / power-sequence project into a new waveform window,
// loaded on a pool thread behind the wait dialog with the renderer suspended and the worker
// paused, and the load's status told in a message box; the save-as of the current window, and
// the project an EV run or a power-sequence test is kept as; and the save a remote request names.

#include "apps/scopeapp/shell/files/FileReports.h"

#include "apps/scopeapp/shell/ev/EvValidation.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/files/WaveFileFormat.h"
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/EVProjectFile.h"
#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/JxSaveLoadWaitDlg.h"
#include "apps/scopeapp/files/jobs/SaveAsSettingDlg.h"
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/stream/jXDataStream.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/SystemConfig.h"
#include "libs/scopedraw/scopedraw.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>

// Opening and saving run the same sequence: pause the acquisition worker and suspend the renderer,
// build a file host, run the job, then let both go on. An open first clears the validation state
// shared through m_ev, tests the file, adds a window and loads into it; a project then passes
// through finishProjectOpen. A save goes to the export jobs or, in a validation mode, to the
// project writer, and clears the unsaved bit after success. Remote requests take the same paths
// but show no dialogs, so their callers learn the outcome only from the returned value.
void FileReports::reportOpenStatus(int status)
{
    if (status == wavefile::kFileOk)
        return;
    QString text;
    switch (status) {
    case wavefile::kFileInvalid: text = QCoreApplication::translate("MainWindow", "File format invalid!"); break;
    case wavefile::kFileOfAnalyser:
        text = QCoreApplication::translate("MainWindow", "This file was saved by Mirel ZUV (Logic Analyzer / Protocol Analyzer).");
        break;
    case wavefile::kFileNewerVersion:
        text = QCoreApplication::translate("MainWindow", "This file was saved by software with higher version, please update the software to open this "
                  "file.");
        break;
    case wavefile::kFileCorrupt:
        text = QCoreApplication::translate("MainWindow", "The file may be corrupted, truncated, or in an unexpected format, please contact your file "
                  "provider.");
        break;
    case wavefile::kFileTooManyWindows: text = QCoreApplication::translate("MainWindow", "Unable to open new file since there are too many subwindows."); break;
    // A status without a case of its own, such as kFileMissing from a file that cannot be opened,
    // gets this general text.
    default: text = QCoreApplication::translate("MainWindow", "Unknown Error!"); break;
    }
    ShowJxMessageBox(QCoreApplication::translate("MainWindow", "File Load Error"), text, 2, QCoreApplication::translate("MainWindow", "OK"), QString(), window());
}

// Returns a wavefile status. The order matters: old validation state goes first, then the file is
// tested, and only a file that passes gets a window. With fromRemote set, a failure is returned
// without a message box.
int FileReports::openFileIntoNewWindow(const QString &path, bool fromRemote)
{
    NoteOperation("openFileIntoNewWindow", fromRemote ? 1 : 0, 0);
    // The path alone decides between the two readers. A project skips the header test below; its
    // own reader reports through projectStatus instead.
    const bool project = wavefile::IsEVProjectFile(path) || wavefile::IsPowerSeqProjectFile(path);

    // The results of a replay or a validation run are not the file's.
    if (m_ev.reAnalysisMode || !m_ev.evCaptureLogPath.isEmpty()) {
        m_ev.reAnalysisMode = false;
        m_ev.evCaptureLogPath.clear();
        if (WfmSubWnd *sub = activeSubWindow()) {
            CtrlPanelParam p = sub->ctrlParam();
            p.SetEVPause(false);
            sub->setCtrlParam(p, 0);
        }
    }
    if (acquisition()) {
        acquisition()->setTestCount(0);
        acquisition()->setFailCount(0);
        acquisition()->ClearResults();
    }
    ui->lbEVInfo->setText(QStringLiteral("---"));
    // An empty range of 0 to 0 leaves nothing to browse until finishProjectOpen sets the range
    // from the kept acquisitions.
    ui->spEVBrowse->setRange(0, 0);
    ui->spEVBrowse->setValue(0);
    ui->spEVBrowse->setSuffix(QStringLiteral(" / 0"));
    // The title carries the modified state, so it is refreshed only when one of these values may
    // have changed.
    if (m_ev.exclusionMarkCount > 0 || m_ev.evReportModified || m_ev.bEVSettingsChanged) {
        m_ev.exclusionMarkCount = 0;
        m_ev.lstExclusionMarks.clear();
        m_ev.fExclusionMarksChanged = false;
        m_ev.fExclusionMarksLocked = false;
        m_ev.evReportModified = false;
        m_ev.bEVSettingsChanged = false;
        m_hooks.updateTitle();
    }
    // Taken before the new window is added, because the active window may change then; a cancelled
    // load puts this state back.
    const int runState = activeSubWindow() ? activeSubWindow()->ctrlParam().iRunState : 0;

    int status = wavefile::kFileOk;
    // Reading only the header here turns away an unsuitable file before a window is made or the
    // worker is paused.
    if (!project) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            status = wavefile::kFileMissing;
        } else {
            jXDataStream stream(&file);
            status = wavefile::ReadWaveFileHeader(stream, path);
        }
    }
    // The window limit is tested only while the status is still good, so a bad file is reported as
    // bad even when the limit is reached too.
    if (status == wavefile::kFileOk && m_hooks.windows().size() >= kMaxWaveWindows)
        status = wavefile::kFileTooManyWindows;
    if (status != wavefile::kFileOk) {
        if (!fromRemote)
            reportOpenStatus(status);
        return status;
    }

    // Suspend and pause come before the window is added, so neither the renderer nor the worker
    // runs on a window that is still being filled. Every path from here on must call resume.
    if (display())
        display()->SetSuspend(true);
    if (acquisition())
        acquisition()->SetPause(true);
    // The first argument names the bits to set, the second those to clear; here nothing is set.
    setFlags(0, m_bits.acqFinished);
    m_hooks.addWaveWindow(path);
    // The new window is taken to be the last in the list: with three windows open before, the size
    // is now 4 and the index 3.
    const int index = m_hooks.windows().size() - 1;
    const std::unique_ptr<EVProjectHost> hostOwner = m_hooks.makeFileHost();
    EVProjectHost &host = *hostOwner;
    bool cancelled = false;
    int projectStatus = 0;
    // The job captures host, path and projectStatus by reference, so these locals must outlive it.
    // The call has to return only after the job has ended, since its results are read straight
    // away.
    const bool ok = RunFileJobUnderWaitDialog(
        path, false,
        [&](_FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel) {
            return project ? ProjectFileReader(host, path, progress, cancel, &projectStatus)
                           : LoadWaveformFile(host, path, progress, cancel);
        },
        &cancelled);
    // Shared by the cancelled and the finished path, so both undo the suspend and the pause in the
    // same way.
    const auto resume = [this] {
        if (display())
            display()->SetSuspend(false);
        if (acquisition())
            acquisition()->SetPause(false);
    };
    // The partly filled window is closed before resume, so drawing starts again without it. The
    // earlier run state then goes back to whichever window is active, and the worker is woken if
    // that state was a running one.
    if (cancelled) {
        m_hooks.closeTab(index);
        resume();
        if (WfmSubWnd *sub = activeSubWindow()) {
            CtrlPanelParam p = sub->ctrlParam();
            p.iRunState = runState;
            sub->setCtrlParam(p, 0);
        }
        if (runState != 0 && acquisition())
            acquisition()->WakeUp();
        // A cancel is the user's choice and not a fault of the file, so no error status is
        // returned.
        return wavefile::kFileOk;
    }
    if (ok)
        m_hooks.selectWindow(index, m_hooks.forcedIndex(), -1);
    // The loaded state is taken over while the renderer and the worker are still held; resume must
    // stay after it.
    m_hooks.applyLoadedState(host);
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
    // A plain waveform needs only a redraw. A project has returned above, after finishProjectOpen
    // set up its view.
    setFlags(m_bits.waveform | m_bits.redraw, 0);
    m_hooks.wakeRedraw();
    return wavefile::kFileOk;
}

// A loaded project puts its window into EV or power-sequence mode, stopped, with the run's
// tables, counts and kept acquisitions to browse.
void FileReports::finishProjectOpen(bool ev)
{
    const QList<WfmSubWnd *> windows = m_hooks.windows();
    if (!windows.isEmpty()) {
        WfmSubWnd *newest = windows.last();
        const int mode = ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode;
        // The mode is named in both the read and the write, because the window is switched to its
        // new work mode only further down.
        CtrlPanelParam p = newest->ctrlParam(mode);
        p.iRunState = 0;
        newest->setCtrlParam(p, mode);
    }
    setFlags(m_bits.waveform, 0);
    WfmSubWnd *sub = activeSubWindow();
    if (sub) {
        sub->setWorkMode(ev ? WfmSubWnd::kEvMode : WfmSubWnd::kPowerSeqMode);
        if (ev) {
            sub->loadReportTables(QByteArray(), false);
            if (JxEVDetailDialog *dialog = sub->evDetailDialog()) {
                m_hooks.attachProjectDetailDialog(dialog);
            }
            // The order is fixed: the modified reports are first built from the originals, then
            // the marks are applied to them, and last the marked items are shown as such. Without
            // marks the reports stay as loaded.
            if (!m_ev.lstExclusionMarks.isEmpty()) {
                m_ev.BuildModifiedReportsFromOriginal();
                m_ev.ApplyExclusionMarksToReport();
                m_ev.ReapplyAllExclusionVisuals();
            }
            // Runs without marks too, so the list and the buttons do not go on showing those of an
            // earlier project.
            m_ev.RefreshExclusionPanel();
            m_ev.RefreshExclusionMarkUiState();
        }
    }
    if (acquisition()) {
        // Without an automation library the count is 0 and the acquisition's own counts stay. A
        // count above 0 therefore also proves that automationPort() can be used inside the branch.
        const uint64_t count = automationPort() ? automationPort()->EV_GetTestCount() : 0;
        if (count > 0) {
            acquisition()->setTestCount(count);
            acquisition()->setFailCount(automationPort()->EV_GetTestFailCount());
        }
        ui->lbEVInfo->setText(QCoreApplication::translate("MainWindow", "Acquisition Count: %1\nFail Count: %2").arg(acquisition()->testCount()).arg(acquisition()->failCount()));
    }
    const int n = sub ? sub->waveBufferFileCount() : 0;
    ui->spEVBrowse->setSuffix(QStringLiteral(" / %1").arg(n));
    // With 12 kept acquisitions the box runs from 1 to 12 and shows " / 12". With none,
    // setMinimum(1) first raises the maximum to 1, then setMaximum(0) pulls both down, leaving 0
    // to 0.
    ui->spEVBrowse->setMinimum(1);
    ui->spEVBrowse->setMaximum(n);
    ui->spEVBrowse->setValue(n);
    ApplyChangeFlags(-1, 3);
    m_ev.UpdateVaUtilLayout();
    // The box goes back to the first acquisition. setValue does not emit editingFinished, so the
    // reload is called directly.
    ui->spEVBrowse->setValue(1);
    m_ev.on_ReloadEVBrowse(1, true);
}

// Returns true only when a file was written. No active window, a dismissed dialog and a failed job
// all give false.
bool FileReports::saveAsCurrentWindow()
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return false;
    // Validation modes leave before the save-as dialog, since their results go into a project and
    // not an export type.
    if (ctrlParam().IsValidationMode())
        return saveValidationProject();
    SaveAsSettingDlg dialog(sub, window());
    dialog.setSaveAsSetting(m_hooks.saveAsSetting(), false);
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return false;
    // The choices are remembered only after the dialog is accepted; dismissing it keeps the
    // earlier ones. The job then works on a local copy.
    m_hooks.saveAsSetting() = dialog.saveAsSetting();
    const SAVEAS_SETTING setting = m_hooks.saveAsSetting();
    const int index = m_hooks.windows().indexOf(sub);
    // The host reads the layout here, on the GUI thread; the job reads only its copy.
    const std::unique_ptr<EVProjectHost> hostOwner = m_hooks.makeFileHost();
    EVProjectHost &host = *hostOwner;
    if (acquisition())
        acquisition()->SetPause(true);
    if (display())
        display()->SetSuspend(true);
    const SaveJobTable jobs = ExportJobTable();
    bool cancelled = false;
    const bool ok = RunFileJobUnderWaitDialog(
        setting.strFilePath, true,
        [&](_FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel) {
            return RunSaveJob(host, setting, index, progress, cancel, jobs);
        },
        &cancelled);
    if (display())
        display()->SetSuspend(false);
    if (acquisition())
        acquisition()->SetPause(false);
    if (ok) {
        setFlags(0, m_bits.unsaved);
        // Only a finished HTML report is shown in the file manager: data files, pictures and the
        // other report forms are not pages to look at there.
        if (setting.iFileType == FILE_HTML && !cancelled)
            RevealInFileBrowser(setting.strFilePath);
    } else {
        showSaveFailure();
    }
    return ok;
}

void FileReports::showSaveFailure()
{
    // The exclamation marks are added outside translate(), so the lookup text must stay without
    // them to find its translation.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Error"),
                    QCoreApplication::translate("MainWindow", "File saving failed. Please check your permission or close the opening file") +
                        QStringLiteral("!!"),
                    QMessageBox::Ok, window());
    modalDialogs().execMessageBox(box);
}

// An EV run or a power-sequence test is kept as a project file, whatever the save-as type.
bool FileReports::saveValidationProject()
{
    const bool ev = ctrlParam().IsEVMode();
    const QDateTime now = programClock().currentDateTime();
    // The places are filled by number, not by position: the third argument stands in front, giving
    // EV or TS, then the date, then the time.
    const QString name = QStringLiteral("%3_%1_%2")
                             .arg(now.toString(QStringLiteral("yyyyMMdd")), now.toString(QStringLiteral("HHmmss")),
                                  ev ? QStringLiteral("EV") : QStringLiteral("TS"));
    const QString path = modalDialogs().saveFileName(window(), QCoreApplication::translate("MainWindow", "Select Save File Path"), name,
                                                     QCoreApplication::translate("MainWindow", "DSO Files") + QStringLiteral(" (*%1)").arg(QStringLiteral(".MOW")));
    if (path.isEmpty())
        return false;
    // The marks must be stored in the tab before the host is built, so that the project is written
    // with the current ones.
    m_ev.PersistExclusionMarksToCurrentTab();
    const std::unique_ptr<EVProjectHost> hostOwner = m_hooks.makeFileHost();
    EVProjectHost &host = *hostOwner;
    if (acquisition())
        acquisition()->SetPause(true);
    if (display())
        display()->SetSuspend(true);
    _SAVEEVPRJ_SETTING setting;
    setting.strFilePath = path;
    bool cancelled = false;
    const bool ok = RunFileJobUnderWaitDialog(
        path, true,
        [&](_FILE_SAVE_PROGRESS &progress, FileJobCancel &cancel) {
            return SaveToEVPrj(host, setting, progress, cancel);
        },
        &cancelled);
    if (display())
        display()->SetSuspend(false);
    if (acquisition()) {
        acquisition()->SetPause(false);
        acquisition()->WakeUp();
    }
    // The project is written beside its place and put there only when complete: a cancelled or
    // failed save leaves nothing to remove and an older file as it was.
    if (!ok)
        showSaveFailure();
    else if (!cancelled)
        setFlags(0, m_bits.unsaved);
    // A cancelled save counts as not saved, even if the job itself reported success.
    return ok && !cancelled;
}

// The save of a remote request: the file, type, channels and picture options it names, the
// other options as the user last chose them; no dialog is shown. A picture's channel choices
// and size hold for that picture only.
bool FileReports::saveRemoteFile()
{
    // The request is copied and its flag and file name are cleared before anything can return
    // early, so one request is served at most once, even when it fails.
    const scopeapp::RemoteFileRequest request = m_hooks.remoteFile();
    m_hooks.remoteFile().bRemoteRequest = false;
    m_hooks.remoteFile().strRemoteFile.clear();
    NoteOperation("saveRemoteFile", request.iRemoteFileType, request.iRemoteChannel);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub || request.strRemoteFile.isEmpty())
        return false;
    if (ctrlParam().IsValidationMode())
        return saveRemoteProject(request.strRemoteFile);

    // A copy that is never written back, so a remote request does not change the choices the user
    // finds in the next save-as dialog.
    SAVEAS_SETTING setting = m_hooks.saveAsSetting();
    setting.strFilePath = request.strRemoteFile;
    setting.iFileType = request.iRemoteFileType;
    // Only the lowest bit counts: flags of 3 turn this on, flags of 2 leave it off.
    setting.fWaveformOnly = request.uiRemoteSaveFlags & 1;
    const CtrlPanelParam before = ctrlParam();
    // One bit stands for each channel. Remote channel 2 gives 0x4; a channel outside 0 to 31
    // selects all, which for 4 channels is (1 << 4) - 1 = 0xF. A count of 32 needs the full mask
    // written out, because shifting a 32-bit value by 32 is undefined.
    const int channels = std::min(before.iChannelCount, 32);
    if (request.iRemoteChannel >= 0 && request.iRemoteChannel < 32)
        setting.uiChSel = 1u << request.iRemoteChannel;
    else
        setting.uiChSel = channels >= 32 ? 0xFFFFFFFFu : (1u << channels) - 1;

    const bool picture = setting.iFileType == FILE_BMP || setting.iFileType == FILE_PNG || setting.iFileType == FILE_JPG;
    const scopeapp::RemotePictureOptions &options = request.remotePictureOptions;
    const QSize sizeBefore = m_hooks.pictureSize();
    if (picture) {
        // A grab of the display area has the window's size: a picture of a given size is the
        // waveform drawn at that size.
        if (options.iWidth > 0 || options.iHeight > 0) {
            // A side given as 0 or less keeps its present size: a width of 800 with a height of 0
            // changes the width alone.
            m_hooks.pictureSize() = QSize(options.iWidth > 0 ? options.iWidth : m_hooks.pictureSize().width(),
                              options.iHeight > 0 ? options.iHeight : m_hooks.pictureSize().height());
            setting.fWaveformOnly = true;
        }
        if (!options.channels.isEmpty()) {
            // All channels are switched off in a copy first, then the listed ones are switched on
            // again, so the picture shows exactly the valid channels of the list.
            CtrlPanelParam shown = before;
            for (int c = 0; c < shown.iChannelCount && c < CtrlPanelParam::kChannels; ++c)
                shown.i64ChannelWord[c] |= int64_t(CtrlPanelParam::kChannelOff);
            // The lists are matched by place, not by channel number. Channels 2 and 0 with a
            // single volt/div value give that value to channel 2, while channel 0 keeps its own. A
            // skipped channel still uses up its place, and of a channel listed twice the later
            // values hold.
            for (int i = 0; i < options.channels.size(); ++i) {
                const int c = options.channels.at(i);
                if (c < 0 || c >= shown.iChannelCount || c >= CtrlPanelParam::kChannels)
                    continue;
                shown.i64ChannelWord[c] &= ~int64_t(CtrlPanelParam::kChannelOff);
                if (i < options.voltDivs.size())
                    shown.i64VoltDiv[c] = options.voltDivs.at(i);
                if (i < options.positions.size())
                    shown.dbPosition[c] = options.positions.at(i);
            }
            setCtrlParam(shown);
        }
    }

    // Built after the picture's channel settings are in place, because the host copies the layout
    // when it is made.
    const std::unique_ptr<EVProjectHost> hostOwner = m_hooks.makeFileHost();
    EVProjectHost &host = *hostOwner;
    if (acquisition())
        acquisition()->SetPause(true);
    if (display())
        display()->SetSuspend(true);
    // The job runs directly in this call, without the wait dialog. Progress and cancel are locals
    // that exist only to satisfy the job's signature.
    _FILE_SAVE_PROGRESS progress{};
    FileJobCancel cancel{false};
    const bool ok = RunSaveJob(host, setting, m_hooks.windows().indexOf(sub), progress, cancel, ExportJobTable());
    if (display())
        display()->SetSuspend(false);
    if (acquisition())
        acquisition()->SetPause(false);
    // The size and channel settings are put back whether or not the save succeeded. The test on
    // the channel list matches the one above, so the settings are rewritten only if they were
    // changed.
    if (picture) {
        m_hooks.pictureSize() = sizeBefore;
        if (!options.channels.isEmpty())
            setCtrlParam(before);
    }
    if (ok)
        setFlags(0, m_bits.unsaved);
    return ok;
}

// In EV or power-sequence mode a remote save keeps the run as a project, whatever the type.
bool FileReports::saveRemoteProject(const QString &path)
{
    // As in saveValidationProject, the marks go into the tab before the host is built.
    m_ev.PersistExclusionMarksToCurrentTab();
    const std::unique_ptr<EVProjectHost> hostOwner = m_hooks.makeFileHost();
    EVProjectHost &host = *hostOwner;
    if (acquisition())
        acquisition()->SetPause(true);
    if (display())
        display()->SetSuspend(true);
    _SAVEEVPRJ_SETTING setting;
    setting.strFilePath = path;
    _FILE_SAVE_PROGRESS progress{};
    FileJobCancel cancel{false};
    const bool ok = SaveToEVPrj(host, setting, progress, cancel);
    if (display())
        display()->SetSuspend(false);
    if (acquisition())
        acquisition()->SetPause(false);
    if (ok)
        setFlags(0, m_bits.unsaved);
    return ok;
}
