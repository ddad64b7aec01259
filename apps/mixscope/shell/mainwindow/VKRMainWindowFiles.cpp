// The main window's project files and file commands: writing and reading project files, the
// busy-dialog file jobs, open (dialog, by name, dropped), save, save all, save as, auto-save, the
// environment pages and resume-last.

#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"

#include "apps/mixscope/files/export/AnalogExport.h"
#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/shell/mainwindow/MainWindowParts.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/shell/mainwindow/cMemManager.h"
#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/services/project/LoggerPartWindow.h"
#include "apps/mixscope/services/project/ProjectFileFormat.h"
#include "apps/mixscope/shell/project/ProjectWindowFile.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "apps/mixscope/services/system/StandardMessages.h"
#include "apps/mixscope/widgets/HintMsgWidget.h"
#include "common/text/PathText.h"
#include "common/text/TextElide.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "common/stream/jXDataStream.h"
#include "libs/acqlink/acqlink.h"

#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

// LoadOk and unknown codes give an empty text, so callers should ask for a text only after a real
// failure.
QString loadErrorText(int code)
{
    switch (code) {
    case VKRMainWindow::LoadOpenFailed: return VKRMainWindow::tr("Unable to open file!");
    case VKRMainWindow::LoadRefused: return VKRMainWindow::tr("The file is not validated.");
    case VKRMainWindow::LoadDeviceSetup:
        return VKRMainWindow::tr("This device does not support the protocol which in the file.\n If you want to open "
                                 "this file, please re-execute the software after offline.");
    case VKRMainWindow::LoadCorrupt: return VKRMainWindow::tr("Unable to open the file due to data corruption.");
    default: return QString();
    }
}

// A box made wide by a 200-pixel spacer, as the file messages are.
void widen(QMessageBox &box)
{
    // The spacer goes into a new row below the last one and spans every column, so its width holds
    // for the whole box. Without a grid layout the box keeps its own width.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(200, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void warnSettingsChanged(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, VKRMainWindow::tr("Settings Format Changed"), text, QMessageBox::NoButton,
                    parent);
    QPushButton *ok = box.addButton(VKRMainWindow::tr("OK"), QMessageBox::AcceptRole);
    ok->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    ok->setFont(QFont(QStringLiteral("Arial"), 9));
    modalDialogs().execMessageBox(box);
}

bool isLawFile(const QString &name)
{
    return name.endsWith(QLatin1String(".law"), Qt::CaseInsensitive);
}

QString lastEnvironmentPath()
{
    // The name is appended directly, so WorkingFolder() has to end with a separator; the other
    // paths built from it here rely on the same.
    return WorkingFolder() + QStringLiteral("LastEnvironment.kzr");
}

QString pageKey(int i)
{
    // The key under which saveEnvironmentPages stores a page and both resumeNextPage and
    // startupBuildPages look it up, counted from 0. A change here makes environments already saved
    // unreadable.
    return QStringLiteral("ENV_PAGE_%1").arg(i);
}

} // namespace

// ---- Writing and reading project files ---------------------------------------------------------

bool VKRMainWindow::writeFileHeader(jXDataStream &stream, VirtualSubWindow *view, int winType, bool compress)
{
    ProjectFile::writeHeader(stream, windowRecordOf(view, winType), compress);
    return true;
}

// Common writer behind the settings, save and save-as functions. The header comes from the
// window's record and the callback adds the body: settings alone, where the range has no effect,
// or the full data, where the callers pass -1 and -1 when they set no range.
bool VKRMainWindow::saveProject(VirtualSubWindow *view, const QString &path, bool settingsOnly, int rangeStart,
                                int rangeEnd)
{
    ProjectSaveResult result =
        saveProjectFile(path, windowRecordOf(view, 0), true, [&](jXDataStream &stream) {
            return settingsOnly ? view->SaveSettings(&stream)
                                : view->SaveToStream(&stream, false, false, rangeStart, rangeEnd, nullptr);
        });
    // Kept in a member because the save may run inside the busy dialog; the question about it is
    // put by offerUnfinishedFile once the job has ended.
    if (!result.ok && result.unfinished)
        m_pUnfinished = std::move(result.unfinished);
    return result.ok;
}

// A save the window gave up (a cancel) left what it wrote in a sibling: the user keeps it as a
// file of length 0, which the format accepts, or it goes.
void VKRMainWindow::offerUnfinishedFile()
{
    if (!m_pUnfinished)
        return;
    // Ownership moves to the local pointer before the box opens, so the member is already empty
    // while the user decides and the same file is not offered twice.
    std::unique_ptr<QSaveFile> file = std::move(m_pUnfinished);
    QMessageBox box(QMessageBox::Question, tr("File Save"), tr("Keep the unfinished file?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(file->fileName());
    box.setDefaultButton(QMessageBox::No);
    // commit() moves the sibling to the real name. After cancelWriting() it is discarded with the
    // QSaveFile at the end of the function, and a file that already had the real name stays as it
    // was.
    if (ExecMessageBox(box) == QMessageBox::Yes)
        file->commit();
    else
        file->cancelWriting();
}

bool VKRMainWindow::saveWindowSettingsFile(VirtualSubWindow *view, const QString &path)
{
    const bool ok = saveProject(view, path, true, -1, -1);
    // A settings file given up halfway is dropped at once, so that a later save job does not offer
    // it to the user as its own.
    m_pUnfinished.reset();
    // The window takes the new name only after a successful write; after a failure it still points
    // at its former file.
    if (ok)
        view->SetFileNameOnly(path);
    return ok;
}

bool VKRMainWindow::saveWindowFile(VirtualSubWindow *view, const QString &path, const bool *stop)
{
    // Progress goes back to 0 before the start signal, so that whoever follows the signal does not
    // read the end value of the job before.
    iFileProgress = 0;
    emit sig_OnFileProcStart(false, path);
    // The flag is read once, before writing starts. It is handed on through fCancelLoad, the same
    // mark CancelFileOpen sets, so a conversion already cancelled does not begin a full save.
    if (stop && *stop)
        view->fCancelLoad = true;
    const bool ok = saveProject(view, path, false, -1, -1);
    if (ok)
        view->SetUnsavedForProject(false);
    return ok;
}

// Differs from saveWindowFile in that the window's unsaved mark stays: the range may cover just a
// part of the data, so the project itself may still be unsaved.
bool VKRMainWindow::saveWindowFileAs(VirtualSubWindow *view, const QString &path, int rangeStart, int rangeEnd)
{
    iFileProgress = 0;
    emit sig_OnFileProcStart(false, path);
    return saveProject(view, path, false, rangeStart, rangeEnd);
}

// Reads the header and chooses which of the two prepared windows takes the file, so pLoadLaWin and
// pLoadPaWin must be set first. On success the stream stands at the window section, which the
// caller reads next; null means the file is refused.
QMdiSubWindow *VKRMainWindow::readFileHeader(jXDataStream &stream, qint64 fileSize, const QString &fileName,
                                             bool acceptWaveOnly)
{
    ProjectFile::HeaderInfo info;
    const ProjectFile::ReadRefusal refusal = ProjectFile::readHeader(
        stream, fileSize, fileName, acceptWaveOnly, [](int32_t id) { return AnalyserPort::CheckID(id) != 0; }, info);
    // Stored before the refusal test, and needed after it: the callers pass uiFileFormat to
    // readWindowSection.
    uiFileFormat = info.version;
    if (refusal != ProjectFile::ReadRefusal::None)
        return nullptr;
    QMdiSubWindow *target = info.record.winType == ProjectFile::kWindowLogicAnalyser ? pLoadLaWin : pLoadPaWin;
    VirtualSubWindow *view = viewOf(target);
    // Without a prepared window of the file's kind the file is refused.
    if (!view)
        return nullptr;
    applyHeaderToWindow(view, info, fileName, subWindowCount());
    const int family = DeviceFamilyOfModel(info.record.modelId);
    // -1 is a model of no known family, and the current family then stays.
    if (family != -1) {
        AnalyserPort::setModelFamily(family);
        // For these two families a connected device outranks the file: when one answers, its
        // family replaces the one just set from the file's model. With no device, or none that
        // answers, the value is -1 and the file's family stands.
        if ((family == 1 || family == 2) && !AnalyserPort::demoMode()) {
            const int count = AnalyserPort::countDevices();
            PA_DEV_MODEL_INFO first = {};
            const int answered = count > 0 ? AnalyserPort::firstDeviceInfo(count, first) : -1;
            if (answered != -1)
                AnalyserPort::setModelFamily(answered);
        }
    }
    return target;
}

// Plain load without devices, progress or messages. Returns 0 on failure, 1 when the file went
// into laWindow and 2 when it went into paWindow. Both pointers stay in the members afterwards and
// remain the caller's windows.
int VKRMainWindow::loadFileIntoWindows(const QString &fileName, QMdiSubWindow *laWindow, QMdiSubWindow *paWindow)
{
    pLoadLaWin = laWindow;
    pLoadPaWin = paWindow;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    jXDataStream stream(&file);
    QMdiSubWindow *w = readFileHeader(stream, file.size(), fileName, false);
    if (!w || !readWindowSection(stream, uiFileFormat, viewOf(w)))
        return 0;
    return w == laWindow ? 1 : 2;
}

// Loads one file into the prepared windows and returns the one that took it, or null with the
// reason in iLoadError. It shows no message itself, since it can run on a thread other than the
// window's; openFile reports the error afterwards.
QMdiSubWindow *VKRMainWindow::loadWindowFile(const QString &fileName, int n)
{
    emit sig_OnFileProcStart(true, fileName);
    iFileProgress = 0;
    iLoadError = LoadOk;
    QMdiSubWindow *w = nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        iLoadError = LoadOpenFailed;
    } else {
        QString shown = fileName;
        // Drops the first 16 characters of a longer path, so the end with the file name stays
        // visible: "C:/work/projects/a.MSW" is shown as ".../a.MSW".
        if (shown.size() > 16)
            shown = QStringLiteral("...") + shown.mid(16);
        const QString text = tr("Load file") + QStringLiteral(" #%1 - %2").arg(n + 1).arg(shown);
        // The text belongs to a widget, which may be touched only in the window's own thread. From
        // another thread the call is queued, and the lambda holds its own copies because this
        // function may have returned by then.
        if (QThread::currentThread() == thread())
            OnShowStartupText(text);
        else
            QMetaObject::invokeMethod(this, [this, text] { OnShowStartupText(text); }, Qt::QueuedConnection);
        jXDataStream stream(&file);
        w = readFileHeader(stream, file.size(), fileName, true);
        VirtualSubWindow *view = viewOf(w);
        if (!view) {
            iLoadError = LoadRefused;
            w = nullptr;
        } else {
            // The device list is refreshed before devices are assigned, so the assignment does not
            // work with a list from before a device was plugged in or removed.
            pDevMng->silentScan();
            // SetupDevice runs only when assignDevices answers true. Otherwise the file is read
            // without a device setup, so a project can be opened with no hardware for it.
            if (assignDevices(w, n, ProjectFileState::of(view).winType, true) && !view->SetupDevice()) {
                iLoadError = LoadDeviceSetup;
                w = nullptr;
            } else if (readWindowSection(stream, uiFileFormat, view)) {
                // Filling the window is no change by the user, so the mark is cleared after the
                // data is in.
                view->SetDataChanged(false);
            } else {
                iLoadError = LoadCorrupt;
                w = nullptr;
            }
        }
    }
    // Also set after a failure: the end value tells that the load is over, while the returned
    // window and iLoadError tell how it went.
    iFileProgress = 10000;
    return w;
}

QMdiSubWindow *VKRMainWindow::createLoadWindow(int kind)
{
    QMdiSubWindow *w = createSubWindow(kind);
    // Hidden because two windows are made for one file, and the one not needed is removed before
    // the user could see it.
    if (w)
        w->hide();
    return w;
}

// Load without the busy dialog, used when the pages are rebuilt at start. Prepares one window of
// either kind and returns the one that holds the file, or null when the load or its finish failed.
QMdiSubWindow *VKRMainWindow::loadIntoNewWindows(const QString &path, int mode)
{
    pLoadLaWin = createLoadWindow(SubWindowKinds::kLogicAnalyser);
    pLoadPaWin = createLoadWindow(SubWindowKinds::kProtocolAnalyser);
    QMdiSubWindow *w = loadWindowFile(path, mode);
    // Goes through pointers to the members, so that a removed window also leaves its member null.
    for (QMdiSubWindow **slot : {&pLoadLaWin, &pLoadPaWin}) {
        VirtualSubWindow *view = viewOf(*slot);
        // The order of the tests matters: FinishFileLoad is asked just of the window the load
        // returned. If that one fails, it is removed as well and the result becomes null.
        if (*slot && (*slot != w || !view || !view->FinishFileLoad())) {
            removeSubWindow(*slot);
            if (*slot == w)
                w = nullptr;
            *slot = nullptr;
        }
    }
    return w;
}

// ---- Busy-dialog file jobs ---------------------------------------------------------------------

void VKRMainWindow::runFileJob(int kind, const FileJob &job, const QString &title)
{
    // The job is copied into the member before the dialog starts, as the work is driven from
    // there. Callers read their results from members as soon as this returns, so runBusyJob must
    // not return before the work is done.
    m_fileJob = job;
    mainWindowParts().runBusyJob(this, kind, job.okWindow, title);
}

// Body of the save job. The result has to be in fFileJobOk before sig_ForceStop goes out, because
// runSaveJob reads it when the dialog ends.
void VKRMainWindow::OnFileProcFinish(VirtualSubWindow *view, const QString &fileName, QMdiSubWindow *)
{
    fFileJobOk = saveWindowFile(view, fileName, nullptr);
    if (fFileJobOk)
        view->SetFileName(fileName, view->UntitledNumber());
    emit sig_ForceStop();
}

// Body of the open job. The window goes into m_pLoadResult, from which openFile learns which of
// its two windows holds the file.
void VKRMainWindow::OnFileProcFinish(const QString &fileName, int n)
{
    m_pLoadResult = loadWindowFile(fileName, n);
    emit sig_ForceStop();
}

// Body of the save-as job: the file type selects the writer, and the outcome is left in fFileJobOk
// for runSaveAsJob. An unknown type counts as a failed save.
void VKRMainWindow::OnFileProcFinishSaveAs(VirtualSubWindow *view, QMdiSubWindow *, SAVE_AS_OPTION *option)
{
    iFileProgress = 0;
    emit sig_OnFileProcStart(false, option->strFileName);
    const QString name = option->strFileName;
    const qint64 start = option->iRangeStart;
    const qint64 end = option->iRangeEnd;
    const int flags = int(option->uiOptions);
    bool ok = false;
    switch (option->iFileType) {
    case SAVE_AS_OPTION::kProject:
        ok = (option->uiOptions & SAVE_AS_OPTION::kSettingsOnly) ? saveWindowSettingsFile(view, name)
                                                                 : saveWindowFileAs(view, name, int(start), int(end));
        break;
    case SAVE_AS_OPTION::kTransText: ok = view->SaveTransText(name, start, end, flags); break;
    case SAVE_AS_OPTION::kSampleText: ok = view->SaveSampleText(name, start, end, flags); break;
    case SAVE_AS_OPTION::kMatlab: ok = view->SaveMatlabFile(name, start, end, flags); break;
    case SAVE_AS_OPTION::kBinary: ok = view->SaveBinFile(name, start, end, flags); break;
    case SAVE_AS_OPTION::kProjectAndReport:
        ok = saveWindowFileAs(view, name, int(start), int(end));
        // The report is written only after the project. If the project fails, iReportError stays
        // as runSaveAsJob cleared it and no report message follows.
        if (ok) {
            iReportError = 0;
            ok = view->SaveHtmlReport(option, &iReportError);
        }
        break;
    case SAVE_AS_OPTION::kVcd: ok = view->SaveVCDFile(name, start, end, flags); break;
    case SAVE_AS_OPTION::kTrBin16:
    case SAVE_AS_OPTION::kTrBin32:
    case SAVE_AS_OPTION::kTrBin64:
    case SAVE_AS_OPTION::kTrBin128:
        // The width follows from the position in the enumeration: 16 shifted by 0 to 3 gives 16,
        // 32, 64 and 128. The four values must therefore stay consecutive and in this order.
        ok = view->SaveTrBinFile(name, start, end, flags, 16 << (option->iFileType - SAVE_AS_OPTION::kTrBin16));
        break;
    default: ok = false; break;
    }
    fFileJobOk = ok;
    emit sig_ForceStop();
}

void VKRMainWindow::CancelFileOpen()
{
    // Both windows are marked, since the one that takes the file is unknown until its header is
    // read. openFile later reads the mark to tell a cancel from an error.
    for (QMdiSubWindow *w : {pLoadLaWin, pLoadPaWin})
        if (VirtualSubWindow *view = viewOf(w))
            view->fCancelLoad = true;
}

void VKRMainWindow::runSaveJob(VirtualSubWindow *view, const QString &fileName, QMdiSubWindow *okWindow,
                               const QString &titleSuffix)
{
    // Cleared before the busy test, so a call that is turned away reads as a failed save and not
    // as the success of an earlier one.
    fFileJobOk = false;
    if (fWinBusy)
        return;
    // fWinBusy keeps a second file job out, also while the question about an unfinished file is
    // open. A new exit from this function has to clear it, or later saves and opens are refused.
    fWinBusy = true;
    FileJob job;
    job.view = view;
    job.fileName = fileName;
    job.okWindow = okWindow;
    runFileJob(JobFileSave, job, tr("Processing") + titleSuffix);
    offerUnfinishedFile();
    if (fFileJobOk)
        markSubWindowSaved(okWindow);
    pMemMng->updateMemoryStatus();
    fWinBusy = false;
}

void VKRMainWindow::runSaveAsJob(VirtualSubWindow *view, QMdiSubWindow *okWindow, const SAVE_AS_OPTION &option)
{
    fFileJobOk = false;
    if (fWinBusy)
        return;
    fWinBusy = true;
    // Cleared per job, so the message below can only concern the report of this save.
    iReportError = 0;
    FileJob job;
    job.view = view;
    job.fileName = option.strFileName;
    job.okWindow = okWindow;
    // A copy, so the job does not depend on the caller's option object.
    job.option = option;
    runFileJob(JobSaveAs, job, QString());
    offerUnfinishedFile();
    if (fFileJobOk)
        markSubWindowSaved(okWindow);
    // The worker only notes the code; the box is shown here, after the busy dialog has closed.
    if (iReportError != 0) {
        QMessageBox box(QMessageBox::Warning, tr("File Save Error!"), FileSaveErrorText(iReportError),
                        QMessageBox::NoButton, this);
        QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::AcceptRole);
        yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
        yes->setFont(QFont(QStringLiteral("Arial"), 9));
        modalDialogs().execMessageBox(box);
    }
    pMemMng->updateMemoryStatus();
    fWinBusy = false;
}

// ---- Open --------------------------------------------------------------------------------------

void VKRMainWindow::showUnavailable(const QString &what)
{
    QMessageBox box(QMessageBox::Information, tr("Not Available"),
                    tr("%1 is not available in this version of the program.").arg(what), QMessageBox::Ok, this);
    modalDialogs().execMessageBox(box);
}

void VKRMainWindow::showLoadError(int code)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ZUV"), loadErrorText(code), QMessageBox::Ok, this);
    widen(box);
    modalDialogs().execMessageBox(box);
}

void VKRMainWindow::addRecentFile(const QString &name)
{
    AddRecentFileToSystemEnv(name);
}

QString VKRMainWindow::recentFolder()
{
    const QStringList recent = recentFiles();
    if (recent.isEmpty())
        return QString();
    // Gives the folder with its separator: "C:/a/b.MSW" becomes "C:/a/". A name without "/" gives
    // an empty text, because lastIndexOf returns -1 and left(0) is empty; callers treat that like
    // an empty list.
    const QString first = NativePath(recent.first());
    return first.left(first.lastIndexOf(QLatin1Char('/')) + 1);
}

// Opens a project, or a logger file converted first. Two hidden windows are made, the busy dialog
// loads the file into one, and the other is removed. The caller learns the result through loaded,
// which is false from the first line on, so early returns need not set it.
void VKRMainWindow::openFile(const QString &name, int n, bool *loaded)
{
    if (loaded)
        *loaded = false;
    FileCommandParts &parts = fileCommandParts();
    QString fileName = name;
    // The check may replace the name; an empty answer ends the open without a message from here.
    if (parts.checkLoggerFile) {
        fileName = parts.checkLoggerFile(fileName, this);
        if (fileName.isEmpty())
            return;
    }
    int family = -1;
    // Without the hook the extension decides, which is just enough to tell the user that logger
    // files cannot be opened.
    const bool logger = parts.isLoggerFile ? parts.isLoggerFile(fileName, &family)
                                           : fileName.endsWith(QLatin1String(".log"), Qt::CaseInsensitive);
    if (logger) {
        if (!parts.isLoggerFile || !parts.runLoggerOpenDialog) {
            showUnavailable(tr("Opening logger files"));
            return;
        }
        if (family != AnalyserPort::modelFamily()) {
            QMessageBox box(QMessageBox::Warning, tr("File format incorrect"),
                            tr("Target logger file is recorded by different product") + QStringLiteral("!\r\n")
                                + tr("Please use the corresponding software to open this file")
                                + QStringLiteral("!\r\n\r\n") + tr("File is recorded by") + QStringLiteral(": \t")
                                + DeviceFamilyName(family),
                            QMessageBox::Ok, this);
            modalDialogs().execMessageBox(box);
            return;
        }
        // The conversion loads its parts into this window, so it must exist before the dialog runs
        // and outlive it. The dialog returns the project to open in place of the logger file;
        // without a window the name becomes empty and the open ends below.
        pLogCvtWin = makeSubWindow(SubWindowKinds::kLogicAnalyser, nullptr);
        if (pLogCvtWin)
            ProjectFileState::of(pLogCvtWin);   // in this thread: the conversion runs on another
        fileName = pLogCvtWin ? parts.runLoggerOpenDialog(fileName, this) : QString();
        delete pLogCvtWin;
        pLogCvtWin = nullptr;
    }
    if (fileName.isEmpty())
        return;

    bool cancelled = false;
    // While another job runs nothing is loaded and loaded stays false.
    if (!fWinBusy) {
        VirtualSubWindow *current = currentOrFirstSubWindow();
        if (current)
            current->PrepareFileProcess();
        fWinBusy = true;
        // The kind is known only once the header is read, so a window of either kind stands ready,
        // and whichever is not used is removed below.
        pLoadLaWin = createLoadWindow(SubWindowKinds::kLogicAnalyser);
        pLoadPaWin = createLoadWindow(SubWindowKinds::kProtocolAnalyser);
        if (pTabBar)
            pTabBar->hide();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Cleared so that a job which never reaches its load is taken as a failure and not as the
        // result of the last open.
        m_pLoadResult = nullptr;
        FileJob job;
        job.fileName = fileName;
        job.value = n;
        runFileJob(JobFileOpen, job, QString());

        VirtualSubWindow *la = viewOf(pLoadLaWin);
        VirtualSubWindow *pa = viewOf(pLoadPaWin);
        // A window that did not take the file answers its finish like one that did: only the
        // load's own result says which one holds it.
        const bool laTook = la && m_pLoadResult == pLoadLaWin && la->FinishFileLoad();
        const bool paTook = !laTook && pa && m_pLoadResult == pLoadPaWin && pa->FinishFileLoad();
        bool formatChanged = false;
        bool waveOnly = false;
        // Both windows are asked, and the mark is cleared while it is read, so the warning at the
        // end comes once for a load.
        for (VirtualSubWindow *view : {la, pa}) {
            if (!view)
                continue;
            ProjectFileState &state = ProjectFileState::of(view);
            formatChanged = formatChanged || state.formatChanged;
            state.formatChanged = false;
        }
        int change = 0;
        bool took = true;
        if (laTook) {
            waveOnly = ProjectFileState::of(la).waveOnly;
            // The spare window goes before the loaded one is activated, and its member is nulled
            // so that CancelFileOpen and later code do not reach a removed window.
            if (pLoadPaWin)
                removeSubWindow(pLoadPaWin);
            pLoadPaWin = nullptr;
            activateSubWindow(pLoadLaWin);
            showSubWindow(pLoadLaWin);
            la->SetModified(false);
            la->FinishFileLoad();
            la->PostRestoreLayout();
            change = ProjectFileState::of(la).formatChange;
        } else if (paTook) {
            if (pLoadLaWin)
                removeSubWindow(pLoadLaWin);
            pLoadLaWin = nullptr;
            activateSubWindow(pLoadPaWin);
            showSubWindow(pLoadPaWin);
            pa->SetModified(false);
            change = ProjectFileState::of(pa).formatChange;
            pa->PostRestoreLayout();
        } else {
            took = false;
            // Must be read before the loop below, which removes the windows that hold the marks.
            cancelled = (pa && pa->fCancelLoad) || (la && la->fCancelLoad);
            for (QMdiSubWindow **slot : {&pLoadLaWin, &pLoadPaWin}) {
                if (*slot)
                    removeSubWindow(*slot);
                *slot = nullptr;
            }
            if (current)
                current->SetSwappedIn(true, true, false);
            // Corrupt data is reported even after a cancel; other failures are reported only when
            // the user did not cancel.
            if (iLoadError == LoadCorrupt || (iLoadError != LoadOk && !cancelled))
                showLoadError(iLoadError);
        }
        if (took) {
            if (loaded)
                *loaded = true;
            // Pages opened by resume-last and files with waveforms only stay out of the recent
            // list.
            if (!fResumeLast && !waveOnly)
                addRecentFile(NativePath(fileName));
        }
        findTabBar();
        if (pTabBar)
            pTabBar->show();
        pMemMng->updateMemoryStatus();
        // Released before the warnings below, which wait for the user, so that the program does
        // not count as busy and the wait cursor is gone while a box is open.
        fWinBusy = false;
        QApplication::restoreOverrideCursor();

        // At most one warning appears: the general mark comes first, then the change with a text
        // of its own, then other changes.
        if (formatChanged)
            warnSettingsChanged(this, tr("Please update the Settings before running new capture!!"));
        else if (change == 4950)
            warnSettingsChanged(this, tr("300MHz sampling mode was removed and replaced with 250MHz sampling mode, "
                                         "please check the Settings before running new capture!!"));
        else if (change != 0)
            warnSettingsChanged(this, tr("Please update the Settings before running new capture!!"));
    }
    // Keeps the resume-last chain going. The timer lets this call return before the next page is
    // opened, so the pages do not nest. A cancel ends the chain by clearing the flag.
    if (fResumeLast && !cancelled)
        QTimer::singleShot(1, this, &VKRMainWindow::onResumeLast_triggered);
    else
        fResumeLast = false;
}

// Returns true when the open can go on: with the name unchanged for a file that is no .law, or
// replaced by the converted project. "old.run.law" becomes "old.run.MSW", as only the last suffix
// is cut. False means the user declined, the converter is absent or the conversion failed.
bool VKRMainWindow::convertLawStep(QString &name)
{
    if (!isLawFile(name))
        return true;
    const QString target = name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".MSW");
    // Asked before the conversion, because the project beside the waveform file would be
    // overwritten by it.
    if (!ConfirmOverwrite(target, this))
        return false;
    FileCommandParts &parts = fileCommandParts();
    if (!parts.convertLawFile) {
        showUnavailable(tr("Converting old waveform files"));
        return false;
    }
    if (!parts.convertLawFile(name, target, this))
        return false;
    name = target;
    return true;
}

void VKRMainWindow::openChosenFile(const QString &chosen)
{
    QString name = chosen;
    if (!convertLawStep(name))
        return;
    // The current device window is left only when neither a capture nor a file job is running.
    if (!fCapturing && !fWinBusy)
        switchDeviceWindow(nullptr);
    openFile(name, subWindowCount(), nullptr);
    on_CheckToolbarEnable();
    // After a load into the protocol window the member is null, and this step is skipped.
    if (VirtualSubWindow *view = viewOf(pLoadLaWin))
        view->PostRestoreLayout();
}

void VKRMainWindow::on_actionOpen_triggered()
{
    const QString folder = recentFolder();
    const QString name = modalDialogs().openFileName(this, tr("Select a file to open"),
                                                     folder.isEmpty() ? QStringLiteral(".") : folder,
                                                     QStringLiteral("ZUV files (*.MSW | *LOG | *.LAW)"));
    if (!name.isEmpty())
        openChosenFile(name);
}

void VKRMainWindow::on_actionOpenSelFile_triggered(QString strFile)
{
    openChosenFile(strFile);
}

void VKRMainWindow::onOpenFile(QString strFileName)
{
    // Checked first, so a refused open changes nothing in the windows already there.
    if (!checkWindowLimit())
        return;
    const QString name = NativePath(strFileName);
    if (!fCapturing && !fWinBusy)
        switchDeviceWindow(nullptr);
    openFile(name, subWindowCount(), nullptr);
    on_CheckToolbarEnable();
}

void VKRMainWindow::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    bool alreadyOpen = false;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        // Brought to the program's own path form before the comparison, which ignores case, so one
        // file written in two ways counts as open. A .law file is compared under its own name,
        // before it is converted.
        QString path = NativePath(url.toLocalFile());
        bool open = false;
        for (QMdiSubWindow *sub : subWindows())
            if (VirtualSubWindow *view = viewOf(sub))
                open = open || view->GetFileName().compare(path, Qt::CaseInsensitive) == 0;
        if (open) {
            alreadyOpen = true;
            continue;
        }
        // A declined or failed conversion ends the whole drop; the files after it are not opened.
        if (!convertLawStep(path))
            return;
        onOpenFile(path);
    }
    if (alreadyOpen) {
        // One hint serves however many files were already open. It deletes itself when closed, so
        // no pointer is kept.
        auto *hint = new HintMsgWidget(this);
        hint->setAttribute(Qt::WA_DeleteOnClose);
        hint->setObjectName(QStringLiteral("fileAlreadyOpenHint"));
        hint->setTexts(tr("Target File Already Opened!"));
        hint->setColors(QColor(0, 0, 0), QColor(230, 230, 230));
        hint->moveCenterTo(mapToGlobal(rect().center()));
        hint->show();
    }
}

// ---- Save --------------------------------------------------------------------------------------

void VKRMainWindow::onSave_triggered()
{
    if (QMdiSubWindow *w = activeSubWindow())
        onSave_triggered(w);
}

// False means that the save was cancelled or failed, and onSaveAll_triggered then stops a close. A
// missing view or a window without changes gives true, since nothing is lost there.
bool VKRMainWindow::onSave_triggered(QMdiSubWindow *pWin)
{
    VirtualSubWindow *view = viewOf(pWin);
    if (!view)
        return true;
    ProjectFileState &state = ProjectFileState::of(view);
    // Stands while the chooser and the save run, and has to be cleared on both ways out below.
    state.saving = true;
    view->SetSwappedIn(true, true, false);
    QString name = view->GetFileName();
    if (view->IsUntitled()) {
        // As in Save As: before the first project is saved the chooser starts in the working folder.
        const QString recent = recentFolder();
        name = modalDialogs().saveFileName(this, tr("Save file"), (recent.isEmpty() ? WorkingFolder() : recent) + name,
                                           tr("ZUV files (*.MSW)"));
        if (name.isEmpty()) {
            state.saving = false;
            return false;
        }
    }
    bool ok = true;
    if (view->IsModified()) {
        runSaveJob(view, name, pWin, QString());
        // A failed save keeps the window modified and says so, so that closing stops.
        ok = fFileJobOk;
        addRecentFile(name);
    }
    state.saving = false;
    return ok;
}

bool VKRMainWindow::onSaveAll_triggered()
{
    return onSaveAll_triggered(false);
}

bool VKRMainWindow::onSaveAll_triggered(bool fClose)
{
    if (fWinBusy)
        return false;
    QMdiSubWindow *active = m_pMdiArea->currentSubWindow();
    // Saving can change the current window, so the one active before is brought back, but only if
    // it still exists.
    auto finish = [&](bool result) {
        if (active && subWindows().contains(active))
            m_pMdiArea->setActiveSubWindow(active);
        return result;
    };
    const QList<QMdiSubWindow *> list = subWindows();
    if (!fClose) {
        for (QMdiSubWindow *w : list)
            onSave_triggered(w);
        on_CheckToolbarEnable();
        return finish(true);
    }
    // The blanks after the text make the box wider, leaving room for the file name shown below it.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ZUV"),
                    tr("Save changes to...") + QString(33, QLatin1Char(' ')), QMessageBox::NoButton);
    // Remembers the last answer across the loop: 1 save, 2 save all, 3 no, 4 no to all. 0 means
    // not asked yet.
    iSaveAllAnswer = 0;
    // Counted beforehand, because the buttons for all files make sense only with more than one
    // changed window.
    int modified = 0;
    for (QMdiSubWindow *w : list)
        if (VirtualSubWindow *view = viewOf(w))
            modified += view->IsModified() ? 1 : 0;
    for (QMdiSubWindow *w : list) {
        VirtualSubWindow *view = viewOf(w);
        if (!view)
            continue;
        // After "no to all" the remaining windows are marked unmodified without a question, which
        // gives up their changes.
        if (iSaveAllAnswer == 4 || !view->IsModified()) {
            view->SetModified(false);
            continue;
        }
        // With three changed windows and "save all" on the first, the answer is 2: the other two
        // skip the box and go straight to the save. A plain "save" or "no" leads to a new question
        // for the next window.
        if (modified == 1 || iSaveAllAnswer != 2) {
            box.setInformativeText(view->GetFileName());
            if (modified == 1)
                box.setStandardButtons(QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
            else
                box.setStandardButtons(QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::No
                                       | QMessageBox::NoToAll | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Cancel);
            const int answer = ExecMessageBox(box);
            // Stops the close. Windows handled before this point keep their result: saved files
            // stay saved, and declined ones stay marked unmodified.
            if (answer == QMessageBox::Cancel)
                return finish(false);
            if (answer == QMessageBox::Save)
                iSaveAllAnswer = 1;
            else if (answer == QMessageBox::SaveAll)
                iSaveAllAnswer = 2;
            else if (answer == QMessageBox::No || answer == QMessageBox::NoToAll) {
                iSaveAllAnswer = answer == QMessageBox::No ? 3 : 4;
                view->SetModified(false);
                continue;
            }
            if (iSaveAllAnswer > 2)
                continue;
        }
        // A failed or cancelled save also stops the close, so that the data is still there.
        if (!onSave_triggered(w))
            return finish(false);
    }
    on_CheckToolbarEnable();
    return finish(true);
}

void VKRMainWindow::onSaveAs_triggered()
{
    QMdiSubWindow *w = activeSubWindow();
    VirtualSubWindow *view = viewOf(w);
    if (!view)
        return;
    FileCommandParts &parts = fileCommandParts();
    if (!parts.runSaveAsDialog) {
        showUnavailable(tr("Save As"));
        return;
    }
    // An untitled window's name gets a folder: the dialog refuses a bare name, so before the
    // first save (no recent file yet) the working folder is the one proposed.
    QString proposal = view->GetFileName();
    if (view->IsUntitled()) {
        const QString recent = recentFolder();
        proposal.prepend(recent.isEmpty() ? WorkingFolder() : recent);
    }
    const bool la = isLogicAnalyserView(view);
    // The number of report rows matters to protocol windows alone; it is also the full range
    // against which the name change below is tested.
    const int rows = !la && parts.reportRows ? parts.reportRows(view) : 0;
    SAVE_AS_OPTION option;
    if (!parts.runSaveAsDialog(view, proposal, rows, this, option))
        return;
    runSaveAsJob(view, w, option);
    on_CheckToolbarEnable();
    if (option.iFileType == SAVE_AS_OPTION::kProject) {
        addRecentFile(NativePath(option.strFileName));
        // The window takes the new name only when the file holds the whole project. With 500 rows
        // a range of 1 to 500 renames it, while 1 to 200 writes a partial copy and the window
        // keeps its name. A logic-analyser window is renamed after any successful project save.
        if (fFileJobOk && (la || (option.iRangeStart == 1 && option.iRangeEnd == rows)))
            view->SetFileName(option.strFileName, view->UntitledNumber());
    }
    if (QMdiSubWindow *current = activeSubWindow()) {
        if (VirtualSubWindow *shown = viewOf(current)) {
            current->setWindowIcon(QIcon(shown->GetReportIcon()));
            current->setWindowTitle(ElideText(shown->GetTitleText(), 32));
        }
    }
    on_CheckToolbarEnable();
}

void VKRMainWindow::onSaveAnalog_triggered()
{
    QMdiSubWindow *w = activeSubWindow();
    VirtualSubWindow *view = viewOf(w);
    if (!isLogicAnalyserView(view))
        return;
    if (!fileCommandParts().runSaveAnalogDialog) {
        showUnavailable(tr("Saving analog data"));
        return;
    }
    const QByteArray record = fileCommandParts().runSaveAnalogDialog(view, this);
    // Busy is tested after the dialog, as a job may have started while it was open. An empty
    // record is a cancelled dialog.
    if (record.isEmpty() || fWinBusy)
        return;
    fWinBusy = true;
    FileJob job;
    job.view = view;
    job.okWindow = w;
    // The dialog's record is 305 bytes; a shorter answer is padded, never read past.
    job.analogRecord = record.leftJustified(305, '\0', true);
    m_fJobResult = false;
    runFileJob(JobAnalogSave, job, QString());
    fWinBusy = false;
    if (!m_fJobResult) {
        QMessageBox box(QMessageBox::Warning, tr("Save Analog Data"), tr("The analog data could not be saved!"),
                        QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
    }
    on_CheckToolbarEnable();
}

// Save As without a dialog, as the remote save command uses it. The sub-window is looked up from
// the view because the job needs both; a view that no sub-window holds, or a running job, gives
// false.
bool VKRMainWindow::saveWindowAs(VirtualSubWindow *view, const SAVE_AS_OPTION &option)
{
    QMdiSubWindow *w = nullptr;
    for (QMdiSubWindow *sub : subWindows())
        if (viewOf(sub) == view)
            w = sub;
    if (!w || fWinBusy)
        return false;
    runSaveAsJob(view, w, option);
    return fFileJobOk;
}

bool VKRMainWindow::saveAnalogData(VirtualSubWindow *view, const QByteArray &record)
{
    QMdiSubWindow *w = nullptr;
    for (QMdiSubWindow *sub : subWindows())
        if (viewOf(sub) == view)
            w = sub;
    // The record is not padded here: another length is refused, because the job copies a whole
    // setting structure out of the bare pointer.
    if (!w || fWinBusy || record.size() != 305)
        return false;
    fWinBusy = true;
    FileJob job;
    job.view = view;
    job.okWindow = w;
    job.analogRecord = record;
    m_fJobResult = false;
    runFileJob(JobAnalogSave, job, QString());
    fWinBusy = false;
    on_CheckToolbarEnable();
    return m_fJobResult;
}

// Body of the analog save job for both the menu and the remote command. record must point to at
// least sizeof setting bytes. The result goes into m_fJobResult before the closing signal.
void VKRMainWindow::SaveAnalogData(VirtualSubWindow *view, QMdiSubWindow *, const uint8_t *record)
{
    const auto &save = fileCommandParts().saveAnalogData;
    m_fJobResult = false;
    if (view && record && save) {
        jx::files::SaveAnalogSetting setting;
        std::memcpy(&setting, record, sizeof setting);
        iFileProgress = 0;
        // strnlen bounds the name by its field, so a name that fills it without a closing zero is
        // not read past its end.
        emit sig_OnFileProcStart(false, QString::fromLocal8Bit(setting.szFileName,
                                                               int(strnlen(setting.szFileName, sizeof setting.szFileName))));
        // The writer gets the address of the progress counter, so the busy dialog can follow it
        // while the file is written.
        m_fJobResult = save(view, QByteArray(reinterpret_cast<const char *>(record), int(sizeof setting)), &iFileProgress);
    }
    // Sent even when nothing could be saved; otherwise the busy dialog would stay open.
    emit sig_ForceStop();
}

void VKRMainWindow::onImportSetting()
{
    if (!fileCommandParts().runImportWizard) {
        showUnavailable(tr("Importing settings"));
        return;
    }
    const QString file = fileCommandParts().runImportWizard(this);
    if (!file.isEmpty())
        onOpenFile(file);
}

// ---- Protocol capture to logic-analyser project -------------------------------------------------

void VKRMainWindow::onCvtToLA_triggered(VirtualSubWindow *pSub, QWidget *pWfmArea, bool fStackDSO)
{
    if (!pSub || !checkWindowLimit())
        return;
    if (fStackDSO) {
        QMessageBox box(QMessageBox::Warning, tr("File Convertion"),
                        tr("DSO stacking function is not supported in Protocol Analyzer mode, save current settings "
                           "to Logic Analyzer mode and continue?"),
                        QMessageBox::NoButton);
        QPushButton *ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
        box.addButton(tr("Cancel"), QMessageBox::RejectRole);
        modalDialogs().execMessageBox(box);
        if (box.clickedButton() != ok)
            return;
    }
    const QString name = pSub->GetFileName();
    if (name.isEmpty())
        return;
    // Cuts the extension, then the folder with either separator: "C:/x/run.MSW" becomes
    // "C:/x/run", then "run", and the target is "run(LA).MSW" in the Temp folder. A name without a
    // dot is kept whole.
    QString base = name.left(name.lastIndexOf(QLatin1Char('.')) < 0 ? name.size() : name.lastIndexOf(QLatin1Char('.')));
    base = base.mid(std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\'))) + 1);
    const QString target = TempFolder() + base + QStringLiteral("(LA).MSW");
    if (!fileCommandParts().convertToLogicAnalyser) {
        showUnavailable(tr("Converting to a logic-analyser project"));
        return;
    }
    iFileProgress = 0;
    FileJob job;
    job.view = pSub;
    job.fileName = target;
    job.waveformArea = pWfmArea;
    runFileJob(JobConvertToLa, job, QString());
    // The job reports back in m_fileJob itself: ran says whether the conversion took place, saved
    // whether its file was written. They give different messages.
    if (!m_fileJob.ran) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("ZUV"), tr("File open error!!"), QMessageBox::Ok);
        widen(box);
        modalDialogs().execMessageBox(box);
        return;
    }
    if (!m_fileJob.saved) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("ZUV"), QStringLiteral("Data Save Error"),
                        QMessageBox::Ok);
        modalDialogs().execMessageBox(box);
    } else {
        if (!fCapturing && !fWinBusy)
            switchDeviceWindow(nullptr);
        // Compared after the open, so the changes below are made only when a window was really
        // added and not to one the user already had.
        const int before = subWindowCount();
        bool loaded = false;
        openFile(target, before, &loaded);
        programClock().sleepMs(100);
        on_CheckToolbarEnable();
        if (loaded && subWindowCount() > before) {
            QStringList recent = recentFiles();
            // openFile entered the Temp path in the recent list; it is taken out again because the
            // file will not last.
            if (recent.removeOne(NativePath(target)))
                storeRecentFiles(recent);
            // The converted project lives nowhere yet: the Temp folder is emptied at the next
            // start, so saving asks for a place, proposing the base name in the recent folder.
            if (VirtualSubWindow *view = viewOf(m_pMdiArea->currentSubWindow())) {
                view->SetUntitled(view->UntitledNumber());
                view->SetFileNameOnly(base + QStringLiteral("(LA).MSW"));
                // Without this mark onSave_triggered would find nothing to write and the converted
                // data would stay in Temp alone.
                view->SetModified(true);
                m_pMdiArea->currentSubWindow()->setWindowTitle(ElideText(view->GetTitleText(), 32));
                if (fStackDSO && fileCommandParts().connectStackedScope)
                    fileCommandParts().connectStackedScope(view);
            }
        }
    }
    pNewPage->SetButtonsEnabled(subWindowCount() < 4);
}

// ---- Auto-save ---------------------------------------------------------------------------------

bool VKRMainWindow::onAutoSave_triggered()
{
    QMdiSubWindow *w = activeSubWindow();
    if (!w)
        return false;
    const bool busy = fWinBusy;
    // runSaveJob refuses to work while fWinBusy is set, and an auto-save may come in the middle of
    // a job. The flag is lifted for the save and then put back to what it was.
    fWinBusy = false;
    onAutoSave_triggered(w);
    fWinBusy = busy;
    return true;
}

bool VKRMainWindow::onAutoSave_triggered(QMdiSubWindow *pWin)
{
    VirtualSubWindow *view = viewOf(pWin);
    if (!view)
        return true;
    const QDateTime now = programClock().currentDateTime();
    ProjectFileState &state = ProjectFileState::of(view);
    // Counts up on each call, also when the window turns out to be unmodified, so numbers can be
    // skipped.
    const int seq = state.autoSaveSeq++;
    const QDate d = now.date();
    const QTime t = now.time();
    // The name is built from the clock, the sequence number and a test for existing files. The
    // window keeps its own file name: the job is run with this name, and the job alone decides
    // about renaming.
    const QString name =
        ProjectFile::autoSaveFileName(WorkingFolder(), d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                                      seq, [](const QString &file) { return QFile::exists(file); });
    if (view->IsModified())
        runSaveJob(view, name, pWin, QStringLiteral("- Auto Save"));
    on_CheckToolbarEnable();
    return true;
}

void VKRMainWindow::onAutoSave_triggered(QMdiSubWindow *pWin, bool fPALogger)
{
    // Meant for the protocol logger; other calls do nothing. The busy flag is lifted and restored
    // as in the overload without arguments.
    if (pWin && fPALogger) {
        const bool busy = fWinBusy;
        fWinBusy = false;
        onAutoSave_triggered(pWin);
        fWinBusy = busy;
    }
}

// ---- Environment pages and resume-last -----------------------------------------------------------

bool VKRMainWindow::saveEnvironmentPages()
{
    // Without counted pages the environment saved earlier stays as it is, and that is no error.
    if (iMdiCount == 0)
        return true;
    QStringList pages;
    // The page on show is the current tab's window, wherever the user moved that tab.
    QMdiSubWindow *shown = m_pMdiArea->currentSubWindow();
    const QList<QMdiSubWindow *> list = subWindows();
    for (int i = 0; i < list.size() && i < iMdiCount; ++i) {
        VirtualSubWindow *view = viewOf(list[i]);
        // Only the window on show passes, so at most one page is written, as "Tab0.MSW".
        if (!view || list[i] != shown)
            continue;
        const QString path = WorkingFolder() + QStringLiteral("Tab%1.MSW").arg(pages.size());
        // A page that could not be saved is not listed, so the count and the keys below match
        // files that exist.
        if (saveWindowSettingsFile(view, path))
            pages.append(path);
    }
    EnvSettingsFile file;
    if (file.preparePath(lastEnvironmentPath(), 0) != 0)
        return false;
    bool ok = file.writeInt(QStringLiteral("ENV_PAGE_COUNT"), pages.size());
    // "&=" does not stop at a failure: the remaining keys are still written, and the result is
    // false if one of them failed.
    for (int i = 0; i < pages.size(); ++i)
        ok &= file.writeString(pageKey(i), pages[i]);
    return ok;
}

void VKRMainWindow::onResumeLast_triggered()
{
    // Tells the user's menu choice from the timer call of openFile, which comes with the flag
    // already set. A new choice starts again at page 0; the timer call goes on at iResumePage.
    const bool chosen = !fResumeLast;
    if (chosen) {
        fResumeLast = true;
        iResumePage = 0;
    }
    // The environment is kept when the program closes: before the first close there is none,
    // and a silent menu entry looks broken.
    if (resumeNextPage() == 0 && chosen) {
        QMessageBox box(QMessageBox::Information, tr("Load Last Setting"),
                        tr("There is no last setting to load yet: the settings of the open windows are kept "
                           "when the program closes."),
                        QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
    }
}

// Opens the next stored page that still exists and returns the stored count, not the number
// opened. The page after it comes through openFile's timer. With no environment file the count is
// 0, which makes a menu choice show the message.
int VKRMainWindow::resumeNextPage()
{
    EnvSettingsFile file;
    int count = 0;
    if (file.preparePath(lastEnvironmentPath(), 0) == 0)
        file.readInt(QStringLiteral("ENV_PAGE_COUNT"), count, 0);
    // Missing pages are skipped in a loop, not by recursion: an edited count cannot run deep.
    while (iResumePage < count) {
        QString page;
        file.readString(pageKey(iResumePage), page, QString());
        // Advanced before the open, so the next call starts at the following page whether or not
        // this one loads.
        ++iResumePage;
        if (QFile::exists(page)) {
            onOpenFile(page);
            return count;
        }
    }
    // No page is left: the chain ends here, and files opened later go into the recent list again.
    fResumeLast = false;
    return count;
}

// Rebuilds the pages of the last environment at start. opened is raised for each page that loads;
// last receives the result of the latest attempt, which is null when that page failed, so both
// pointers must be valid.
void VKRMainWindow::startupBuildPages(int *opened, QMdiSubWindow **last)
{
    iMdiCount = 0;
    EnvSettingsFile file;
    if (file.preparePath(lastEnvironmentPath(), 0) == 0) {
        int count = 0;
        int bad = -1;
        file.readInt(QStringLiteral("ENV_PAGE_COUNT"), count, 0);
        file.readInt(QStringLiteral("Bad_File"), bad, -1);
        // The count comes from a file that can be edited, so it is held between 0 and the window
        // limit.
        count = std::clamp(count, 0, kMaxSubWindows);
        int j = 0;
        for (int i = 0; i < count; ++i) {
            QString page;
            file.readString(pageKey(i), page, QString());
            // Written before the page is loaded. If the program dies on page 1, the file still
            // says 1, and at the next start that page goes through the report first and is skipped
            // when the report answers false.
            file.writeInt(QStringLiteral("Bad_File"), i);
            // The build did not get past this page last time: offer the report first.
            if (i == bad && !runCrashReport(page, this))
                continue;
            if (!QFile::exists(page))
                continue;
            // j counts the pages tried, not the keys, so missing pages leave no gap in the
            // numbers.
            QMdiSubWindow *w = loadIntoNewWindows(page, j++);
            *last = w;
            if (VirtualSubWindow *view = viewOf(w)) {
                ++iMdiCount;
                view->StartStatusTimer();
                w->setWindowIcon(QIcon(view->GetReportIcon()));
                w->setWindowTitle(view->GetTitleText());
                w->showMaximized();
                ++*opened;
            }
        }
        // All pages are through, so the next start finds no page to be suspicious of.
        file.writeInt(QStringLiteral("Bad_File"), -1);
    }
    fResumeLast = false;
    updateTabToolTips();
}

// ---- Logger files ------------------------------------------------------------------------------

namespace {

constexpr uint16_t kLoggerVerifyCode = 6150;

// Opens the logger file with the run time's reader and takes its header; false when it is none.
bool readLoggerHeader(const QString &path, LA_LOG_HEADER &header)
{
    const QByteArray local = path.toLocal8Bit();
    if (!AnalyserPort::laLogReadFile(local.constData()))
        return false;
    // Both a full-length read and the code are required. On false the file may still be open, so
    // callers release it on that path too.
    return AnalyserPort::laLogReadHeader(&header, int32_t(sizeof header)) == int32_t(sizeof header)
        && header.verifyCode == kLoggerVerifyCode;
}

QString partLabel(const LA_LOG_SPLIT_INFO &info)
{
    auto when = [](uint64_t s) {
        // The cap, the last second of the year 9999, keeps the conversion to a signed number from
        // going negative and the text at a four-digit year. Times are given in UTC here.
        return QDateTime::fromSecsSinceEpoch(qint64(std::min<uint64_t>(s, 253402300799ULL)), Qt::UTC)
            .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    };
    return when(info.startTime) + QStringLiteral(" - ") + when(info.endTime);
}

} // namespace

// Gives 0 for a file that is no logger file. The reader is released on both paths, as it may hold
// the file even when the header was refused.
unsigned int VKRMainWindow::readLoggerSplitCount(const QString &path)
{
    unsigned int count = 0;
    AnalyserPort::laLogInit(-1);
    LA_LOG_HEADER header = {};
    if (readLoggerHeader(path, header))
        count = header.splitCount;
    AnalyserPort::laLogReadFile(nullptr);
    AnalyserPort::laLogClose(-1);
    return count;
}

// Runs the conversion dialog with a window made for it. A null parts means the whole file. True
// says that the dialog ran; false that there is no dialog, that a window could not be made or that
// a conversion is already under way.
bool VKRMainWindow::runLoggerConversion(const QString &logFile, const QString &destination, const QList<int> *parts)
{
    const auto &run = fileCommandParts().runLoggerConvertDialog;
    // The conversion window is a single member shared with openFile, so a second conversion is
    // refused while it is set.
    if (!run || pLogCvtWin)
        return false;
    pLogCvtWin = makeSubWindow(SubWindowKinds::kLogicAnalyser, nullptr);
    if (!pLogCvtWin)
        return false;
    ProjectFileState::of(pLogCvtWin);   // in this thread: the conversion runs on another
    run(logFile, destination, parts, this);
    // The dialog must have finished its work by the time run() returns, since the worker uses this
    // window.
    delete pLogCvtWin;
    pLogCvtWin = nullptr;
    return true;
}

VirtualSubWindow *VKRMainWindow::loggerConversionWindow() const
{
    // Lent, not handed over: the window exists only while a conversion or logger dialog runs, and
    // the result is null otherwise.
    return pLogCvtWin;
}

// Splits the logger file part by part into a temporary file, loads it into the conversion window
// and saves it as a project. Returns the logger file's own name when the conversion cannot start,
// an empty text after a cancel, and otherwise the project name of part k. The window must have
// been made beforehand by openFile or runLoggerConversion.
QString VKRMainWindow::convertLoggerFile(const QString &loggerFile, const QString &outputFolder,
                                         const QList<int> *parts, int k, std::atomic<int> *converted,
                                         std::atomic<int> *progress, const std::atomic<bool> *cancel,
                                         bool *allLoaded)
{
    auto cancelled = [cancel] { return cancel && cancel->load(); };
    int convertedParts = 0;
    std::atomic<int> ownProgress{0};
    // A local counter stands in when the caller wants no progress, so the steps below can write
    // without testing the pointer.
    std::atomic<int> *shownProgress = progress ? progress : &ownProgress;
    if (converted)
        *converted = 0;
    bool loadedAll = true;
    LA_LOG_HEADER header = {};
    const bool logger = AnalyserPort::laLogInit(-1) && readLoggerHeader(loggerFile, header);
    QList<int> list;
    if (logger) {
        if (parts)
            list = *parts;
        else
            for (uint32_t p = 0; p < header.splitCount && p < 0x10000u; ++p)
                list.append(int(p));
    }
    auto *window = dynamic_cast<LoggerPartWindow *>(pLogCvtWin);
    // The cast of a null window gives null, so this covers a missing window as well. The logger is
    // closed on each of the early returns.
    if (!logger || list.isEmpty() || !window) {
        AnalyserPort::laLogReadFile(nullptr);
        AnalyserPort::laLogClose(-1);
        return loggerFile;
    }
    *shownProgress = 0;
    // The caller's block comes from the file: no larger than the file itself.
    const qint64 fileSize = QFileInfo(loggerFile).size();
    if (qint64(header.userParamLength) > fileSize) {
        AnalyserPort::laLogReadFile(nullptr);
        AnalyserPort::laLogClose(-1);
        return loggerFile;
    }
    QByteArray block(int(header.userParamLength), '\0');
    // Has to be read while the logger file is open, thus before the release further down.
    const int32_t read = AnalyserPort::laLogReadUserParam(block.data(), block.size());
    QStringList labels;
    const QByteArray local = loggerFile.toLocal8Bit();
    // One label per list entry, in the same order: the loop below picks it by the position i, not
    // by the part number p.
    for (int p : list) {
        LA_LOG_SPLIT_INFO info = {};
        AnalyserPort::laLogSplitFileInfo(local.constData(), p, &info);
        labels.append(partLabel(info));
    }
    AnalyserPort::laLogReadFile(nullptr);
    // An incomplete block would give half-read settings, so it is refused before the window is
    // changed.
    if (read < block.size()) {
        AnalyserPort::laLogClose(-1);
        return loggerFile;
    }

    ProjectFileState &state = ProjectFileState::of(pLogCvtWin);
    state.winType = ProjectFile::kWindowLogicAnalyser;
    state.fileModelId = int32_t(header.modelId);
    pLogCvtWin->SetProtocolId(int(header.protocolId));
    pLogCvtWin->SetDeviceCount(1);
    pLogCvtWin->SetModelIdOverride(int(header.modelId));
    qint32 dataFlag = 0;
    QByteArray extra;
    {
        // The block holds the window's settings, then the flag, then the extra bytes, and must be
        // read in that order. The last two are passed on with each part.
        jXDataStream settings(&block, QIODevice::ReadOnly);
        pLogCvtWin->LoadFromStream(&settings, false);
        settings >> dataFlag >> extra;
    }
    // Set before the first split and after the settings are loaded, as it depends on the model in
    // the header.
    AnalyserPort::laLogSetSplitBaseSize(window->SplitBaseSizeForModel(int(header.modelId)));

    QString name = loggerFile;
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString base = PathFolder(outputFolder + QLatin1Char('/') + name);
    // "run.log" becomes "run", so the projects are not named with both suffixes.
    if (base.endsWith(QLatin1String(".log"), Qt::CaseInsensitive))
        base.chop(4);
    pMemMng->updateMemoryStatus();
    // Widened before the multiplication: 4194304 KB times 1024 would not fit a 32-bit int.
    const qint64 usable = qint64(pMemMng->iUsableKB) * 1024;
    // One temporary file serves all parts in turn and is removed after the loop, whichever way the
    // loop ends.
    const QString temp = TempFileName();
    const QByteArray tempLocal = temp.toLocal8Bit();
    for (int i = 0; i < list.size(); ++i) {
        const int p = list[i];
        // An invalid number ends the conversion at that point instead of being skipped; the parts
        // already saved stay.
        if (cancelled() || p < 0 || uint32_t(p) >= header.splitCount)
            break;
        *shownProgress = 0;
        const int64_t bytes = AnalyserPort::laLogSplitFile(local.constData(), tempLocal.constData(), p);
        *shownProgress = 1500;
        if (!AnalyserPort::laLogReadFile(tempLocal.constData()))
            break;
        // The load stands before "&&", so later parts are still loaded after one has failed, and
        // loadedAll remembers the failure.
        loadedAll = window->LoadLoggerPart(temp, dataFlag, extra, usable, labels.value(i)) && loadedAll;
        // Released before the save, so the next round can write the same temporary file again.
        AnalyserPort::laLogReadFile(nullptr);
        *shownProgress = 5000;
        const QString target =
            ProjectFile::numberedFileName(base, unsigned(p), int(header.splitCount)) + QStringLiteral(".MSW");
        // A cancel that came during the load is handed to the save, which marks the window so that
        // writing can give up early.
        const bool stop = cancelled();
        const bool saved = saveWindowFile(pLogCvtWin, target, &stop);
        // A part given up is no file of the conversion.
        m_pUnfinished.reset();
        *shownProgress = 10000;
        if (saved) {
            ++convertedParts;
            if (converted)
                *converted = convertedParts;   // the progress text counts the files as they come
        }
        // A part that is not full ends the loop even if the list goes on. The cancel test keeps a
        // new part from being split after the user gave up.
        if (!ProjectFile::isFullLoggerPart(bytes) || cancelled())
            break;
    }
    QFile::remove(temp);
    AnalyserPort::laLogClose(-1);
    if (converted)
        *converted = convertedParts;
    if (allLoaded)
        *allLoaded = loadedAll;
    if (cancelled())
        return QString();
    // Built from the same base and count as the targets in the loop, so it matches the file
    // written for part k. A negative k gives the name of part 0.
    return ProjectFile::numberedFileName(base, unsigned(std::max(k, 0)), int(header.splitCount)) + QStringLiteral(".MSW");
}
