// The main window's devices: start-up, slot assignment, release at exit, suspend and resume, the
// window switch that hands the instrument from one window to another, and the working-directory
// check after start-up.
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"

#include "apps/mixscope/services/project/FileCommandParts.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/services/dialogs/SelectWorkingDirectory.h"
#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"
#include "apps/mixscope/shell/mainwindow/MainWindowParts.h"
#include "apps/mixscope/shell/mainwindow/PowerEvents.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/shell/mainwindow/cDeviceManager.h"
#include "apps/mixscope/shell/mainwindow/cMemManager.h"
#include "apps/mixscope/shell/mainwindow/cStartupThread.h"
#include "apps/mixscope/services/startup/StartupTrace.h"
#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "core/settings/SystemConfig.h"
#include "platform/os/DiskSpace.h"
#include "platform/os/UiLanguage.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QThread>

namespace {

// Connects instrument slots to the measurement windows and moves them as windows open, switch,
// suspend and resume. Start-up scans for devices, runs a worker thread behind a modal dialog, and
// opens the start file's windows when the worker's signal reaches the main window. assignDevices
// turns the device manager's records into slots stored in each view, and these slot numbers are
// what the switch, suspend and resume code later releases or reconnects. Long steps go through
// runBusyJob with a job number that runJob maps to a method, and those methods report their end
// with sig_ForceStop. fWinBusy keeps a window switch from starting while start-up or another
// switch is under way.
constexpr int kNoDevice = VirtualSubWindow::kNoDevice;

} // namespace

// ---- Start-up ----------------------------------------------------------------------------------

void VKRMainWindow::startUp()
{
    // Stays false until OnStartupBuild has opened the windows and shown the main window.
    fStartupDone = false;
    load();
    // The decoder lists exist from start-up on, for every user of them that comes before the
    // first waveform view (the start page's batch converter, the menus of reopened windows).
    {
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
    }
    trace(101);
    strLanguage.clear();
    // An index outside 0 to 2 is not a valid position in kLanguageNames, so -1 or 3 falls back to
    // the name UiLanguageName reports.
    setLanguage(iLanguage < 0 || iLanguage > 2 ? UiLanguageName() : QLatin1String(kLanguageNames[iLanguage]));
    trace(102);

    MainWindowParts &parts = mainWindowParts();
    delete pInitDlg;
    pInitDlg = parts.createInitDialog(tr("ZUV Startup"));
    // Runs before the worker exists, so the device records are filled before OnStartupBuild can
    // open a window that needs them.
    pDevMng->silentScan();
    trace(104);

    auto *thread = new QThread;
    auto *worker = new cStartupThread(this);
    // Moving the worker makes process run on the new thread once started fires. Its signals to the
    // window and dialog are then queued to the GUI thread, so the slots that touch widgets run
    // there.
    worker->moveToThread(thread);
    // Neither object has a parent, so these connections are what frees them: the worker's finished
    // signal quits the thread and deletes the worker, and the thread deletes itself once it has
    // stopped.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &cStartupThread::finished, thread, &QThread::quit);
    connect(worker, &cStartupThread::finished, worker, &QObject::deleteLater);
    connect(worker, &cStartupThread::finished, pInitDlg, &QDialog::close);
    connect(worker, &cStartupThread::sig_OnStartupBuild, this, &VKRMainWindow::OnStartupBuild);
    connect(worker, &cStartupThread::sig_ShowStartupText, this, &VKRMainWindow::OnShowStartupText);
    connect(thread, &QThread::started, worker, &cStartupThread::process);
    thread->start(QThread::InheritPriority);
    trace(106);
    // The thread is already running here, but nothing it signals is lost: queued calls wait for
    // the dialog's event loop, which delivers the start-up texts, OnStartupBuild and finally the
    // close that lets this call return.
    modalDialogs().execDialog(*pInitDlg);
    trace(107);
    updateWindowTitle();
}

void VKRMainWindow::OnShowStartupText(QString text)
{
    // The dialog is null until startUp creates it, and the text is then dropped.
    if (pInitDlg)
        mainWindowParts().showStartupText(pInitDlg, text);
}

// Opens the start file's windows, or none, and shows the main window. It is queued from the
// start-up worker and runs inside the modal loop of startUp, so the rest of startUp waits behind
// it.
void VKRMainWindow::OnStartupBuild()
{
    fWinBusy = true;
    // A negative setting is passed as 101. Converted directly, -1 would become 4294967295.
    pMemMng->setMemoryPercent(iMemoryPercent < 0 ? 101u : unsigned(iMemoryPercent));
    int opened = 0;
    QMdiSubWindow *last = nullptr;
    if (strStartFile.isEmpty()) {
        OnShowStartupText(tr("Load System Environment..."));
    } else {
        OnShowStartupText(tr("Load File..."));
        AnalyserPort::paEnableDL_FW(0);
        if (fResumeLast) {
            // Fills in both the number of opened windows and the last one, which decide below how
            // the main window is shown.
            startupBuildPages(&opened, &last);
        } else if (convertLawStep(strStartFile)) {
            last = loadIntoNewWindows(strStartFile, 0);
            if (last) {
                showSubWindow(last);
                iMdiCount = 1;
                opened = 1;
            }
        }
    }
    // Runs on both paths, so the 0 set before loading a file never outlasts this point, even when
    // no window opened.
    AnalyserPort::paEnableDL_FW(1);
    // Connected only after the windows are open, so activations during loading do not reach the
    // slot. The unique flag keeps a second run from connecting it twice.
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, &VKRMainWindow::on_subWindowActivated,
            Qt::UniqueConnection);
    // The worker has decided demo mode; the title says so before the first question below (the
    // working-directory check) holds up the rest of the start-up.
    updateWindowTitle();
    if (opened == 0) {
        iMdiCount = 0;
        showNormal();
        fStartupDone = true;
        on_CheckToolbarEnable();
    } else {
        showNormal();
        fStartupDone = true;
        if (last) {
            mdiArea()->setActiveSubWindow(last);
            // fWinBusy is still set, so switchDeviceWindow would return at once. The view is
            // therefore swapped in directly.
            if (VirtualSubWindow *view = qobject_cast<VirtualSubWindow *>(last->widget()))
                view->SetSwappedIn(true, true, false);
            on_CheckToolbarEnable();
        }
        showMaximized();
    }
    fWinBusy = false;
}

// ---- Devices of the windows --------------------------------------------------------------------

int VKRMainWindow::deviceIndexOf(int n) const
{
    return pDevMng->deviceIndexOf(n);
}

void VKRMainWindow::scan(bool interactive, int dialogOption)
{
    pDevMng->scan(interactive, dialogOption != 0);
}

// Connects position 0 of the view to a slot without a device, by passing index -1 together with a
// model. The view's own model is used if it is known, otherwise kDemoModel. On failure the view
// holds kNoDevice, so no stale slot number remains.
bool VKRMainWindow::connectDemoSlot(VirtualSubWindow *view, bool release)
{
    int model = view->ModelSelector();
    if (model <= 0 || !VirtualSubWindow::IsKnownModel(model))
        model = kDemoModel;
    // The old number must be released before SetDeviceSlot overwrites it, as the view is the only
    // place it is read from here.
    if (release)
        AnalyserPort::releaseSlot(view->DeviceSlot(0), false);
    int32_t slot = -1;
    const bool ok = AnalyserPort::connectSlot(slot, -1, uint32_t(model), AnalyserPort::modelFamily());
    view->SetDeviceSlot(0, ok ? slot : kNoDevice);
    return ok;
}

// Gives the window its slots and sets up its protocol. A reopen of -1 means a new window, which
// takes the devices selected in the manager; any other value means an existing window, whose saved
// serials are looked up again. With release set, the slots the view already holds are given up
// first. Returns false at the first failed connection, leaving positions connected before it as
// they are.
bool VKRMainWindow::assignDevices(QMdiSubWindow *w, int reopen, int kind, bool release)
{
    VirtualSubWindow *view = w ? qobject_cast<VirtualSubWindow *>(w->widget()) : nullptr;
    if (!view)
        return false;
    cDeviceManager &dm = *pDevMng;
    // Copies serial number and USB generation from record g to position i. An invalid record gives
    // generation 0, so devInfo is not indexed out of range.
    auto fromRecord = [&](int i, int g) {
        const bool valid = dm.isValidRecord(g);
        QString serial;
        dm.identityOf(g, serial);
        view->SetSerialNumber(i, serial);
        view->SetUsbGeneration(valid ? dm.devInfo[g].usbGeneration : 0);
    };

    if (reopen == -1) {
        if (kind == SubWindowKinds::kLogicAnalyser)
            view->SetProtocolId(kLogicAnalyserProtocol);
        if (dm.iSelCount == 0 || dm.fDemo) {
            view->SetSerialNumber(0, QString());
            if (!connectDemoSlot(view, false))
                return false;
            AnalyserPort::selectProtocol(view->DeviceSlot(0), kLogicAnalyserProtocol);
        } else {
            for (int i = 0; i < dm.iSelCount && i < VirtualSubWindow::kMaxDevices; ++i) {
                view->SetSerialNumber(i, QString());
                int g = 0;
                const int count = std::min<int>(dm.iDevCount, cDeviceManager::kMaxRecords);
                for (int r = 0; r < count; ++r) {
                    // The selection counts from 1 and deviceIndex from 0: a selected 3 matches the
                    // record with index 2. Without a match, g stays 0 and the first record is
                    // used.
                    if (dm.devInfo[r].deviceIndex + 1 == dm.iaSelected[i]) {
                        g = r;
                        break;
                    }
                }
                fromRecord(i, g);
                int32_t slot = -1;
                const bool ok =
                    AnalyserPort::connectSlot(slot, dm.devInfo[g].deviceIndex, 0, AnalyserPort::modelFamily());
                view->SetDeviceSlot(i, ok ? slot : kNoDevice);
                if (!ok)
                    return false;
            }
        }
    } else {
        // Without hardware the saved serials cannot be matched, so the window falls back to a demo
        // slot.
        if (dm.iDevCount == 0 || dm.fDemo) {
            if (!connectDemoSlot(view, release))
                return false;
        } else {
            // If the view wants more devices than are present, it drops to a single one: a view of
            // 4 with 2 records gets m = 1, not 2.
            const int m = view->DeviceCount() > dm.iDevCount ? 1 : view->DeviceCount();
            for (int i = 0; i < m; ++i) {
                // Matching by serial returns the same instrument to the window even if the scan
                // order changed. An unknown serial falls back to the record at the same position.
                int g = dm.findByIdentity(view->SavedSerial(i));
                if (g < 0)
                    g = i;
                if (release)
                    AnalyserPort::releaseSlot(view->DeviceSlot(i), false);
                int32_t slot = -1;
                const bool ok = AnalyserPort::connectSlot(slot, dm.isValidRecord(g) ? dm.devInfo[g].deviceIndex : 0, 0,
                                                AnalyserPort::modelFamily());
                view->SetDeviceSlot(i, ok ? slot : kNoDevice);
                if (!ok)
                    return false;
                fromRecord(i, g);
            }
            // The selection count follows what was really connected, so the protocol loop below
            // does not reach positions without a fresh slot.
            dm.iSelCount = m;
            view->SetDeviceCount(m);
        }
    }

    if (!fResumeLast && dm.iSelCount > 0) {
        bool last = true;
        for (int i = 0; i < dm.iSelCount && i < VirtualSubWindow::kMaxDevices; ++i)
            last = AnalyserPort::selectProtocol(view->DeviceSlot(i), uint32_t(view->ProtocolId()));
        if (!last)
            return false;
    }
    // One protocol session per view: its session id is 0. The set-up builds the view's side lists
    // and models, so it runs on the view's thread when a file job opens the view on its worker.
    if (kind == SubWindowKinds::kProtocolAnalyser) {
        auto setup = [view, release] {
            if (view->SetupProtocol(0, view->ProtocolId()) && !release)
                view->SetModel();
        };
        // A blocking queued call to the thread it is made from would deadlock, so on the view's
        // own thread the set-up is called directly. From a worker, the call waits until the view's
        // thread has run it.
        if (QThread::currentThread() == view->thread())
            setup();
        else
            QMetaObject::invokeMethod(view, setup, Qt::BlockingQueuedConnection);
    }
    return true;
}

void VKRMainWindow::applyDeviceToSubWindow(VirtualSubWindow *view, unsigned int slot)
{
    if (!fClosing)
        return;
    // With no view there is no window to compare against, so the slot goes straight to the idle
    // protocol.
    if (!view) {
        AnalyserPort::selectProtocol(int32_t(slot), kIdleProtocol);
        return;
    }
    const int count = std::min<int>(pDevMng->iDevCount, VirtualSubWindow::kMaxDevices);
    for (int b = 0; b < count; ++b) {
        bool held = false;
        for (int n = 0; n < subWindowCount(); ++n) {
            VirtualSubWindow *other = subWindowAt(n);
            held = held || (other && other != view && other->DeviceSlot(b) == int(slot));
        }
        if (!held)
            AnalyserPort::selectProtocol(int32_t(slot), kIdleProtocol);
    }
}

// ---- Window switch -----------------------------------------------------------------------------

void VKRMainWindow::switchDeviceWindow(QMdiSubWindow *w)
{
    if (fWinBusy)
        return;
    VirtualSubWindow *target = w ? qobject_cast<VirtualSubWindow *>(w->widget()) : nullptr;
    bool needed = target && !target->IsActive();
    for (int n = 0; n < subWindowCount(); ++n) {
        VirtualSubWindow *view = subWindowAt(n);
        needed = needed || (view && view != target && view->IsActive());
    }
    if (!needed)
        return;
    updateTabColors();
    if (target) {
        // Set before the job starts, because assignDevices passes the current model family to
        // connectSlot. A model without a family (-1) leaves the current one in place.
        const int family = DeviceFamilyOfModel(target->GetModelId(0));
        if (family != -1)
            AnalyserPort::setModelFamily(family);
        target->PrepareFileProcess();
    }
    fWinBusy = true;
    mainWindowParts().runBusyJob(this, JobSwitchWindow, w, QString());
    if (target && target->FinishFileLoad())
        showSubWindow(w);
    pMemMng->updateMemoryStatus();
    fWinBusy = false;
}

// Swaps all other views out, then the target in, and reconnects a logic analyser's devices. The
// order matters: the others must let go before the target takes over. It ends with sig_ForceStop
// even when w is null.
void VKRMainWindow::OnFileProcFinish(QMdiSubWindow *w)
{
    // The job may run on a worker thread, where widgets must not be touched, so tab colours are
    // changed only on the GUI thread.
    const bool onGui = QThread::currentThread() == thread();
    const QList<QMdiSubWindow *> list = mdiArea()->subWindowList(QMdiArea::CreationOrder);
    int position = -1;
    for (int e = 0; e < list.size(); ++e) {
        auto *view = qobject_cast<VirtualSubWindow *>(list[e]->widget());
        const bool isTarget = list[e] == w;
        if (isTarget)
            position = e;
        else if (view)
            view->SetSwappedIn(false, true, false);
        if (onGui && tabBar() && e < tabBar()->count())
            tabBar()->setTabTextColor(e, isTarget ? QColor(0, 0, 0) : QColor(0, 0, 0, 127));
    }
    if (auto *view = w ? qobject_cast<VirtualSubWindow *>(w->widget()) : nullptr) {
        if (view->SetSwappedIn(true, true, false) && view->WindowKind() == SubWindowKinds::kLogicAnalyser)
            assignDevices(w, position, SubWindowKinds::kLogicAnalyser, true);
    }
    emit sig_ForceStop();
}

// Maps a job number to its method. Only the window to switch to comes as an argument; the other
// jobs read their input from m_fileJob and some write their results back there. An unknown number
// still emits sig_ForceStop, so the end is signalled.
void VKRMainWindow::runJob(int kind, QMdiSubWindow *w)
{
    FileJob &job = m_fileJob;
    switch (kind) {
    case JobFileSave: OnFileProcFinish(job.view, job.fileName, job.okWindow); break;
    case JobFileOpen: OnFileProcFinish(job.fileName, job.value); break;
    case JobSwitchWindow: OnFileProcFinish(w); break;
    case JobSaveAs: OnFileProcFinishSaveAs(job.view, job.okWindow, &job.option); break;
    case JobReconnect: ReconnectAfterResume(); break;
    case JobConvertToLa:
        // The converter is an optional function: if it is not set, ran becomes false and the job
        // ends normally.
        job.ran = fileCommandParts().convertToLogicAnalyser
                  && fileCommandParts().convertToLogicAnalyser(job.view, job.waveformArea, job.fileName, &job.saved);
        emit sig_ForceStop();
        break;
    case JobAnalogSave:
        SaveAnalogData(job.view, job.okWindow, reinterpret_cast<const uint8_t *>(job.analogRecord.constData()));
        break;
    default: emit sig_ForceStop(); break;
    }
}

bool VKRMainWindow::ReconnectAfterResume()
{
    // runJob returns nothing, so the result is kept in a member for onResume to read once the job
    // is over.
    m_fJobResult = reloadRuntimeAndReconnect();
    return m_fJobResult;
}

// ---- Suspend and resume ------------------------------------------------------------------------

void VKRMainWindow::setPowerSource(PowerEventSource *source)
{
    // The old source is disconnected first, so one suspend is not handled through two sources.
    // Passing null just detaches.
    if (m_power)
        disconnect(m_power, nullptr, this, nullptr);
    m_power = source;
    if (source) {
        connect(source, &PowerEventSource::suspending, this, &VKRMainWindow::onSuspend);
        connect(source, &PowerEventSource::resumed, this, &VKRMainWindow::onResume);
    }
}

// Releases every held slot before the system sleeps. The slot numbers stay in the views on
// purpose: reloadRuntimeAndReconnect uses them to tell which positions had a device.
void VKRMainWindow::onSuspend()
{
    s_fSystemSuspended = true;
    setEnabled(false);
    forEachDevicePosition([](VirtualSubWindow *view, int j) {
        if (view->DeviceSlot(j) != kNoDevice)
            AnalyserPort::releaseSlot(view->DeviceSlot(j), true);
    });
}

void VKRMainWindow::forEachDevicePosition(const std::function<void(VirtualSubWindow *, int)> &fn) const
{
    for (int n = 0; n < subWindowCount(); ++n) {
        VirtualSubWindow *view = subWindowAt(n);
        // Testing view inside the loop condition skips windows without a view, and the kMaxDevices
        // bound holds even if a view reports a larger count.
        for (int j = 0; view && j < view->DeviceCount() && j < VirtualSubWindow::kMaxDevices; ++j)
            fn(view, j);
    }
}

void VKRMainWindow::onResume()
{
    // Cleared first, so a job that never reaches ReconnectAfterResume counts as failed rather than
    // reusing an earlier result.
    m_fJobResult = false;
    mainWindowParts().runBusyJob(this, JobReconnect, nullptr,
                                 tr("System resumed, reconnecting USB device") + QStringLiteral("..."));
    if (!m_fJobResult) {
        QMessageBox box(QMessageBox::Warning, tr("System resumed"),
                        tr("Unable to re-initialize USB connection after system resume, please replug the USB "
                           "connection and press ok to continue"),
                        QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
        for (int n = 0; n < subWindowCount(); ++n)
            if (VirtualSubWindow *view = subWindowAt(n))
                view->StopStatusTimer();
    }
    // Runs after a failure too, so the main window becomes usable again once the message is
    // closed.
    s_fSystemSuspended = false;
    setEnabled(true);
}

// Releases all devices, reloads the runtime and reconnects each position. It succeeds if at least
// one position gets a slot: with two windows of which one reconnects, the result is true and
// onResume shows no warning.
bool VKRMainWindow::reloadRuntimeAndReconnect()
{
    bool released = false;
    forEachDevicePosition([&](VirtualSubWindow *view, int j) {
        if (view->DeviceSlot(j) != kNoDevice) {
            view->ReleaseDevice(j);
            released = true;
        }
    });
    // No view held a device, so there is nothing to reconnect. This counts as success and the
    // runtime stays loaded.
    if (!released) {
        emit sig_ForceStop();
        return true;
    }
    // Comes after the release loop, because the slots belong to the runtime being unloaded.
    AnalyserPort::unload();
    if (!AnalyserPort::load()) {
        emit sig_ForceStop();
        return false;
    }
    bool any = false;
    forEachDevicePosition([&](VirtualSubWindow *view, int j) {
        int slot = view->DeviceSlot(j);
        QString serial = view->SerialNumber(j);
        // slot and serial are passed by address, so the call can change them; the slot is written
        // back to the view whatever the outcome.
        view->ConnectDevice(j, &slot, &serial, true, false);
        view->SetDeviceSlot(j, slot);
        any = any || slot != kNoDevice;
    });
    emit sig_ForceStop();
    return any;
}

// ---- Working directory -------------------------------------------------------------------------

void VKRMainWindow::checkWorkingDirectory()
{
    const QString documents = resolveDocumentFolder();
    if (documents.isEmpty())
        return;
    EnvSettingsFile settings;
    // A non-zero result, or an empty saved folder further down, leads straight to the folder
    // dialog. The checks and the question apply only to a folder that has been saved.
    bool ask = settings.preparePath(documents + QStringLiteral("/Mirel/ZUV/EnvSettings.kzr"), 0) != 0;
    QString folder;
    if (!ask) {
        settings.readString(QStringLiteral("Working Directory"), folder, QString());
        ask = folder.isEmpty();
    }
    if (!ask) {
        TempFolder();
        const bool ok = IsFolderWritable(WorkingFolder()) && IsFolderWritable(TempFolder());
        // m_freeSpace, when set, replaces the real disk query. Exactly kMinimumFreeBytes still
        // counts as enough.
        const qint64 free = m_freeSpace ? m_freeSpace(WorkingFolder())
                                        : qint64(QueryDiskSpace(WorkingFolder()).availableBytes);
        if (free >= kMinimumFreeBytes && ok)
            return;
        QMessageBox box(QMessageBox::Warning,
                        ok ? tr("Detecting Low Disk Space") : tr("Working directory not accessible"),
                        ok ? tr("The selected disk drive space for the working directory is lower than minimum "
                                "suggested value, do you wish to change the working directory?")
                           : tr("The selected working directory is not accessible, do you wish to change the "
                                "working directory?"),
                        QMessageBox::NoButton, this);
        QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(tr("No"), QMessageBox::NoRole);
        yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
        no->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
        for (QPushButton *button : {yes, no}) {
            button->setFont(QFont(QStringLiteral("Arial"), 9));
            button->setMinimumWidth(80);
        }
        modalDialogs().execMessageBox(box);
        // Any answer but Yes, including closing the box, keeps the current folder.
        if (box.clickedButton() != yes)
            return;
    }
    SelectWorkingDirectory(QString(), this, true);
}

bool VKRMainWindow::selectDevicesBySerial(const QStringList &serials)
{
    // Returns false before a device manager exists, so callers can tell that the serials were not
    // taken.
    return pDevMng && pDevMng->setPreferredIdentities(serials);
}

void VKRMainWindow::clearDeviceSelection()
{
    if (pDevMng)
        pDevMng->clearPreferredIdentities();
}
