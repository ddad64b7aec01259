// The main window's operations that its construction, callbacks and events use, the
// acquisition-finished slot, the open button's road and the auto-save pass.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"
#include "apps/scopeapp/shell/windows/WaveWindows.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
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
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"
#include "apps/scopeapp/shell/support/EventLoopWait.h"
#include "apps/scopeapp/shell/support/SupportRoutines.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/stream/jXDataStream.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/ScopePaths.h"
#include "core/settings/SystemConfig.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Runs `work` on a thread of its own and waits in a local event loop, so that the splash keeps
// painting while an instrument call takes its time. The thread is joined before the result is
// read: a thread checker sees that hand-over, where the global pool's futex waits (and the
// future's reference count kept inside Qt) would look like races on the instrument records.
template <typename T> T RunOffGuiThread(std::function<T()> work)
{
    // Value-initialised, so a plain type such as the int of openDevices starts at 0. The worker
    // writes it and this thread reads it only after join.
    T result{};
    std::atomic<bool> done{false};
    // The lambda captures result, done and work by reference, all of them on this stack frame, so
    // the function must not return on any road before the join below.
    std::thread worker([&] {
        result = work();
        done.store(true, std::memory_order_release);
    });
    // Events are handled while the call runs, so other slots of the window can run in between. A
    // caller must not count on the window's state being the same before and after.
    RunEventsUntil([&] { return done.load(std::memory_order_acquire); }, 5);
    worker.join();
    return result;
}

} // namespace

// ---- Instruments.

QList<_DEV_INFO> MainWindow::scanDevices(bool onPool)
{
    // With onPool set the method hands itself to the worker with false, so the direct call below
    // serves both cases. The caller blocks either way and gets the finished list.
    if (onPool)
        return RunOffGuiThread<QList<_DEV_INFO>>([this] { return scanDevices(false); });
    return ScopeHwPort(hwCtrl).ScanDevices();
}

int MainWindow::openDevices(const QList<QString> &names, bool onPool)
{
    // Same pattern as scanDevices. The names are captured by value, so the worker reads its own
    // copy of the list while the GUI thread goes on handling events.
    if (onPool)
        return RunOffGuiThread<int>([this, names] { return openDevices(names, false); });
    return ScopeHwPort(hwCtrl).OpenDevices(names);
}

// ---- The active window.

WfmSubWnd *MainWindow::activeSubWindow() const
{
    // Covers the time before the form exists and the state with no tab open; callers must expect a
    // null window.
    if (!ui || !ui->tbWaveWnd || ui->tbWaveWnd->count() == 0)
        return nullptr;
    // A forced index other than -1 overrides the tab the user sees. The result is checked against
    // waveWindows because the tab widget and the list are separate containers: with one window in
    // the list and tab 1 current, index 1 is not below size 1 and the answer is null, not a read
    // past the end.
    const int index = forcedWindowIndex != -1 ? forcedWindowIndex : ui->tbWaveWnd->currentIndex();
    return index >= 0 && index < waveWindows.size() ? waveWindows.at(index) : nullptr;
}

void MainWindow::publishActiveWindow()
{
    // Stores the current answer of activeSubWindow for readers that must not ask the tab widget.
    // The lookup touches widgets, so this belongs on the GUI thread, and it has to be repeated
    // whenever the current tab, the list or the forced index changes.
    activeWindow.store(activeSubWindow());
}

void MainWindow::setForcedWindowIndex(int index)
{
    // The index is set before publishing because activeSubWindow reads it; the other order would
    // publish the window that was active before.
    forcedWindowIndex = index;
    publishActiveWindow();
}

CtrlPanelParam MainWindow::ctrlParam() const
{
    // The use object is a named local so that it outlives the last access to sub. Folded into a
    // temporary it would end before the settings are copied out. Without a window the caller gets
    // default settings.
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    return sub ? sub->ctrlParam() : CtrlPanelParam();
}

WAVE_DATA MainWindow::waveData() const
{
    // Held the same way as in ctrlParam, until the return value has been built from the window.
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    return sub ? sub->waveData() : WAVE_DATA();
}

PAINT_SETTING MainWindow::paintSetting() const
{
    const WindowUse use(*this);
    WfmSubWnd *sub = use.get();
    if (!sub)
        return PAINT_SETTING();
    // The window supplies its own drawing settings. Status, progress and channel count belong to
    // the main window and are laid over them here; with no acquisition the first two keep what the
    // window returned.
    PAINT_SETTING s = sub->paintSetting(false);
    if (acquisition) {
        s.acqStatus = int32_t(acquisition->Status());
        s.transferProgress = acquisition->readProgress();
    }
    s.analogChannelCount = channelsPerDevice.load();
    return s;
}

WfmSubWnd *MainWindow::addWaveWindow(const QString &name) { return waveWindowsPart->addWaveWindow(name); }

// A settings edit made in a waveform window.
void MainWindow::on_UpdateWfm(int iUpdateItem)
{
    if (mainWindowHooks().operationCalled)
        mainWindowHooks().operationCalled("on_UpdateWfm", iUpdateItem, 0);
    ApplyChangeFlags(iUpdateItem, 3);
}

void MainWindow::onWfmSubNotifyRepaint()
{
    // Two different requests: a redraw asks for a new picture to be drawn, while the refresh
    // repaints the canvas widget with what is already there.
    requestRedraw();
    on_RefreshWaveformArea();
}

// ---- The acquisition worker's frame: into the active window, then a redraw.

void MainWindow::onAcquisitionNotifyFinished()
{
    {
        // Testing and clearing kAcqFinished happen under one lock, so of two notices for the same
        // acquisition just the first gets past this block. The block ends before the frame is
        // fetched, so the lock is not held during the long work below.
        std::unique_lock<std::mutex> guard(stateMutex);
        // A second notice for one acquisition, or one queued while the window closes, takes nothing.
        if (stateFlags & kClosing)
            return;
        if (!(stateFlags & kAcqFinished))
            return;
        stateFlags &= ~kAcqFinished;
    }
    WfmSubWnd *sub = activeSubWindow();
    if (sub) {
        // The controller's current acquisition (the roll buffer in roll mode); the window copies it.
        WAVE_DATA *frame = nullptr;
        // Roll mode is asked first, since then the data is in the worker's roll buffer and not in
        // what the port would read. With neither source the frame stays null and the window keeps
        // its previous data.
        if (acquisition && acquisition->rollActive())
            frame = acquisition->rollBuffer();
        else if (hwPort)
            frame = hwPort->ReadWaveform(false);
        if (frame && frame->dataPresent) {
            sub->setWaveData(*frame);
            // Counts frames that really went into a window, not notices. The acquisition watch
            // reads this number through a callback given in buildParts.
            ++framesShown;
        }
        if (acquisition && acquisition->validationActive())
            takeValidationAcquisition(sub);
        // Asked a second time and not written as an else: if takeValidationAcquisition has left
        // validation inactive, the same acquisition still goes through the ordinary results below.
        if (!acquisition || !acquisition->validationActive()) {
            evPart->resetEvView();
            setFlags(kUnsaved, 0);
            showAcquiredMeasurement();
            if (analysis) {
                QList<dso::LaDecodeHandler *> handlers = analysis->GetLaDecodeHandler();
                // The handlers belong to this slot once fetched, so those that will not be shown
                // must be deleted here. takeLast also empties the list, and the test below then
                // sees no new handlers.
                if (!sub->hasLoadedFile() && !decodeCapable) {
                    while (!handlers.isEmpty())
                        delete handlers.takeLast();
                }
                // An empty new list still counts while the window holds old handlers: with 0 new
                // and 2 old ones the call is made, so that the tabs follow. It is skipped only
                // when both lists are empty.
                if (!handlers.isEmpty() || !sub->decodeHandlers().isEmpty())
                    sub->updateDecodeTabs(handlers);
                sub->setFFTResults(analysis->GetFFTWaveResult());
                sub->setMathResults(analysis->GetMathWaveResult());
            }
        }
        setFlags(0, kMeasPending | kMathPending | kFFTPending | kDecodePending);
    }
    // Runs after the window has the new frame and before the worker is woken, so the pass works on
    // this acquisition.
    if (sub)
        runAutoSave(sub->autoSaveSetting(), sub->autoSaveTypes(), 0);
    // The worker is released in every case, also when the acquisition had no window to go to.
    if (acquisition)
        acquisition->WakeUp();
    // Raises again the four pending bits that were dropped above, so they end up set. The flags go
    // up before the wake, so that the draw thread finds them when it runs.
    setFlags(kWaveform | kRedraw | kMeasPending | kMathPending | kFFTPending | kDecodePending, 0);
    // The library function is fetched by number and cast to its type. The compiler cannot check
    // that the number and the signature belong together, so the two must be changed as a pair.
    if (display)
        reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread))(display);
    UpdateRunStopButtons();
}

void MainWindow::on_RefreshWaveformArea()
{
    // The count is remembered before the update is posted, so a draw pass that ends later still
    // shows up as a difference. With 7 remembered and drawPasses at 8 the timer repaints once and
    // stores 8; the next ticks then do nothing.
    repaintedPasses = drawPasses.load();
    if (WfmSubWnd *sub = activeSubWindow())
        if (QWidget *canvas = sub->drawingWidget())
            canvas->update();
}

// The tick repaints what a draw pass left unshown (its queued repaint request not yet taken).
void MainWindow::onRepaintTimer()
{
    if (drawPasses.load() != repaintedPasses)
        on_RefreshWaveformArea();
}

void MainWindow::onDecodeUpdate()
{
    if (flags() & kClosing)
        return;
    WfmSubWnd *sub = activeSubWindow();
    if (sub && analysis) {
        QList<dso::LaDecodeHandler *> handlers = analysis->GetLaDecodeHandler();
        // As for a finished acquisition, an empty new list is passed on while the window still has
        // old handlers, and nothing is called when both are empty.
        if (!handlers.isEmpty() || !sub->decodeHandlers().isEmpty())
            sub->updateDecodeTabs(handlers);
    }
    setFlags(0, kDecodePosted | kDecodePending);
    // With iRunState at 0 the redraw is asked for here, since there may be no further frame whose
    // notice would raise kRedraw. In other states the flag is left to the next frame.
    if (ctrlParam().iRunState == 0)
        setFlags(kRedraw, 0);
    if (display)
        reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread))(display);
}

void MainWindow::onMeasurementUpdate(QStandardItemModel *model, QByteArray results)
{
    // The model is this slot's own copy.
    std::unique_ptr<QStandardItemModel> owned(model);
    if (WfmSubWnd *sub = activeSubWindow()) {
        // Three cases: a model with rows stores the results and shows them, an empty model takes
        // the tab away, and a null model leaves the results and the tab as they are.
        if (model && model->rowCount() > 0) {
            {
                // The lock covers the results bytes alone and is released before the report tab is
                // built.
                QMutexLocker guard(&measResultLock);
                sub->setMeasResult(results);
            }
            // The results are stored in every work mode, but the tab appears in scope mode only.
            if (sub->workMode() == WfmSubWnd::kScopeMode)
                sub->showReport(QStringLiteral("Measurement"), model, 2, 0, nullptr);
        } else if (model) {
            sub->removeReportTab(QStringLiteral("Measurement"));
        }
    }
    setFlags(0, kMeasPending);
}

void MainWindow::onFFTUpdate()
{
    setFlags(0, kFFTPending);
    if (ctrlParam().iRunState == 0)
        requestRedraw();
    emit sig_FFTReportUpdate(QStringLiteral("FFT 1"), nullptr, 0, 0, nullptr);
}

void MainWindow::onMathUpdate()
{
    setFlags(0, kMathPending);
    if (ctrlParam().iRunState == 0)
        requestRedraw();
}

void MainWindow::onVisaUpdate(int item, int type)
{
    if (mainWindowHooks().operationCalled)
        mainWindowHooks().operationCalled("onVisaUpdate", item, type);
    ApplyChangeFlags(item, type);
    // Comes after the change has been applied, because the change itself may have switched roll
    // mode and the controls must follow the new state.
    EnableControlsForRollMode();
}

// ---- Form wiring.

QList<QToolButton *> MainWindow::channelButtons() const
{
    // The order is the channel numbering: entry 0 is bnCh1 and entry 15 is bnCh16. Keep it when
    // editing, as the position is what tells a button's channel.
    return {ui->bnCh1,  ui->bnCh2,  ui->bnCh3,  ui->bnCh4,  ui->bnCh5,  ui->bnCh6,  ui->bnCh7,  ui->bnCh8,
            ui->bnCh9,  ui->bnCh10, ui->bnCh11, ui->bnCh12, ui->bnCh13, ui->bnCh14, ui->bnCh15, ui->bnCh16};
}

void MainWindow::installPanelEventFilters()
{
    // Each button list here is followed by a parallel list of numbers, matched by position. For
    // example bnPtcTrigSrcDsThresB is entry 3 and thresholdButtonChannels gives 1 for it. Add or
    // move entries in both lists together.
    thresholdButtons = {ui->bnStdTrigThresA, ui->bnStdTrigThresB, ui->bnPtcTrigSrcDsThresA, ui->bnPtcTrigSrcDsThresB};
    thresholdButtonChannels = {0, 1, 0, 1};
    patternButtons = {ui->bnPatternP1, ui->bnPatternP2, ui->bnPatternR1, ui->bnPatternR2};
    patternButtonIndexes = {0, 1, 2, 3};
    patternThresholdButtons = {ui->bnTrigPatternThres1, ui->bnTrigPatternThres2, ui->bnTrigPatternThres3,
                               ui->bnTrigPatternThres4};
    patternThresholdIndexes = {0, 1, 2, 3};
    QList<QWidget *> watched = thresholdButtons + patternButtons + patternThresholdButtons;
    // Every button that has a wheel entry in buildParts must be watched here as well, or its wheel
    // events never reach the window's event filter.
    watched << ui->bnSampleRate << ui->bnTimeDiv << ui->bnTimeOfs << ui->bnTrigWidthValue << ui->bnTrigCount
            << ui->bnTrigWidthType << ui->bnTrigWidthType2;
    for (QToolButton *b : channelButtons())
        watched << b;
    for (QWidget *w : watched)
        if (w)
            w->installEventFilter(this);
}

QAction *MainWindow::currentTrigTypeAction(QMenu *menu) const
{
    Q_UNUSED(menu);
    return nullptr;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The fixed height is taken anew from the size hint after the base class has handled the
    // resize, so the ribbon keeps its least height and the rest of the window gets the space.
    if (ui && ui->tabWidget)
        ui->tabWidget->setFixedHeight(ui->tabWidget->minimumSizeHint().height());
}

// ---- Exit prompt.

bool MainWindow::confirmExit(const QString &title, bool unsavedWork)
{
    // This setting turns the question off altogether, with or without unsaved work.
    if (EnvValue(6).toBool())
        return true;
    QMessageBox box(QMessageBox::Question, title,
                    unsavedWork ? tr("Are you sure you want to exit the program? All unsaved changes will be lost.")
                                : tr("Are you sure you want to exit the program?"),
                    QMessageBox::NoButton, this);
    QPushButton *save = unsavedWork ? box.addButton(tr("Save"), QMessageBox::AcceptRole) : nullptr;
    QPushButton *exitButton = box.addButton(tr("Exit"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Cancel is the default, so pressing Enter by accident does not end the program.
    box.setDefaultButton(cancel);
    modalDialogs().execMessageBox(box);
    QAbstractButton *clicked = box.clickedButton();
    // save is null when nothing is unsaved, and clicked is null when the box closes without a
    // button. Without the first test those two nulls would compare equal and start a save.
    if (save && clicked == save) {
        on_bnSaveAs_clicked();
        // The flag decides, not the save call: if kUnsaved is still up afterwards, the exit is
        // refused and the work stays open.
        return !(flags() & kUnsaved);
    }
    return clicked == exitButton;
}

// ---- Files (until the files subsystem lands, through the hooks).

QString MainWindow::instrumentEnvFile() const
{
    // Only the first device names the file. With no device the name ends in Env_Demo.MOW; with a
    // first device called ABC it ends in Env_ABC.MOW.
    const QString device = devices.isEmpty() ? QStringLiteral("Demo") : devices.first().name;
    return resolveDocumentFolder() + QStringLiteral("/Mirel/ZUV/Env_") + device + QStringLiteral(".MOW");
}

QString MainWindow::sharedEnvFile()
{
    return resolveDocumentFolder() + QStringLiteral("/Mirel/ZUV/DsoLastEnv.MOW");
}

bool MainWindow::loadEnvironmentFile(const QString &path)
{
    auto &hook = mainWindowHooks().loadEnvironmentFile;
    return hook ? hook(*this, path) : LoadLastSettingsFile(*this, path);
}

bool MainWindow::saveEnvironmentFile(const QString &path, int windowIndex)
{
    auto &hook = mainWindowHooks().saveEnvironmentFile;
    return hook ? hook(*this, path, windowIndex) : SaveLastSettingsFile(*this, path, windowIndex);
}

void MainWindow::on_bnSaveAs_clicked()
{
    if (remoteFile.bRemoteRequest) {
        saveRemoteFile();
        return;
    }
    // The order matters: a remote request has been served above without any hook, then a hook
    // replaces the normal save, and the window's own save comes last.
    if (mainWindowHooks().saveAs) {
        mainWindowHooks().saveAs(*this);
        return;
    }
    saveAsCurrentWindow();
}

// ---- RemoteHost.

void MainWindow::setCtrlParam(const CtrlPanelParam &param)
{
    // Without an active window the settings are dropped and nothing is reported, so callers cannot
    // take the call as proof that they were stored.
    if (WfmSubWnd *sub = activeSubWindow()) {
        sub->setCtrlParam(param, WfmSubWnd::kScopeMode);
        publishActiveWindow();
    }
}

void MainWindow::visaUpdate(int item, int type)
{
    emit sig_VisaUpdate(item, type);
}

void MainWindow::updateChannelControls(int mask)
{
    refreshPanels(-1, mask);
}

void MainWindow::lockActiveWindowData(bool lock)
{
    lockWaveDataCallback(lock);
}

QList<_DEV_INFO> MainWindow::deviceList() const
{
    return devices;
}

QString MainWindow::modelName(int productId) const
{
    return ScopeHwPort::GetModelName(productId);
}

int MainWindow::hardwareChannelCount() const
{
    return hwCtrl ? ScopeHwPort(hwCtrl).GetChannelCount() : 0;
}

int MainWindow::acquisitionStatus() const
{
    return acquisition ? int(acquisition->Status()) : 0;
}

void MainWindow::requestRearm()
{
    if (acquisition)
        acquisition->RequestRearm();
}

void MainWindow::wakeUp()
{
    if (acquisition)
        acquisition->WakeUp();
}

void MainWindow::forceTrigger()
{
    if (acquisition)
        acquisition->ForceTrigger();
}

void MainWindow::closeWindow()
{
    close();
}

void MainWindow::receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara, QStringList iaRegExpStr)
{
    // While a command runs the operations ask no questions.
    const bool outer = inRemoteCommand;
    inRemoteCommand = true;
    interpreter->receivedCommand(uiJobId, uiFnpIndex, uiFlag, iaPara, iaRegExpStr);
    inRemoteCommand = outer;
}

void MainWindow::receivedJSONFile(uint uiJobId, QByteArray szPayload)
{
    interpreter->receivedJSONFile(uiJobId, szPayload);
}

void MainWindow::requestJSONFile(uint uiJobId, int iConfigType, qint64 i64Count)
{
    interpreter->requestJSONFile(uiJobId, iConfigType, i64Count);
}

// ---- Translation.

bool MainWindow::loadTranslation(const QString &file)
{
    // The file is looked up under its exact name: the translator's own search would settle for a
    // shorter one ("dso_lang_xx.qm" for "dso_lang_xx_XX.qm") and show another language.
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
    // A bare name is looked up in the working directory first and then beside the program.
    if (!QFileInfo(file).isFile() && !QFileInfo(beside).isFile()) {
        // The old translation is taken out before failing, so a missing file does not leave the
        // previous language on the screen.
        QCoreApplication::removeTranslator(&translator);
        translator.load(QString()); // drops the old translation
        return false;
    }
    LoadTranslation(translator, file);
    return !translator.isEmpty();
}

// ---- The main window's open and auto save: the open button's road (a remote request, the queued
// command-line file, the test hook or the open dialog), and the auto-save pass over the current
// window. The open into a new window and the save-as are the files part's.

namespace {

// The main window as the auto-save pass sees it.
class MainWindowAutoSaveHost final : public AutoSaveHost
{
public:
    // The host lives for one pass, but the saving flag and the time of the last pass are
    // references to the window's own members, so both carry over to the next pass.
    MainWindowAutoSaveHost(MainWindow &window, std::atomic<bool> &saving, uint64_t &last)
        : m_window(window), m_files(window), m_saving(saving), m_last(last)
    {
    }
    WaveFileHost &fileHost() override { return m_files; }
    bool acquisitionRunning() const override { return m_window.ctrlParam().iRunState == -1; }
    bool rollMode() const override
    {
        // One copy answers both questions, so they cannot see two different states of the
        // settings.
        const CtrlPanelParam p = m_window.ctrlParam();
        return p.IsRollMode() || p.IsStreamMode();
    }
    bool acquisitionTimedOut() const override { return m_window.waveData().flag33 != 0; }
    int currentWindowIndex() const override
    {
        Ui_MainWindow *ui = m_window.form();
        return ui && ui->tbWaveWnd ? ui->tbWaveWnd->currentIndex() : -1;
    }
    // The worker is paused and the display suspended before the flag goes up; either may be
    // absent. endSaving undoes the three steps, so each call here needs its partner or acquisition
    // and drawing stay stopped.
    void beginSaving() override
    {
        if (DsoAcquisition *worker = m_window.acquisitionWorker())
            worker->SetPause(true);
        if (DsoDisplay *display = m_window.renderer())
            display->SetSuspend(true);
        m_saving = true;
    }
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

void MainWindow::runAutoSave(const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types, int kind)
{
    MainWindowAutoSaveHost host(*this, fSaving, u64LastAutoSaveMs);
    RunAutoSavePass(host, setting, types, kind);
}

void MainWindow::on_bnOpenFile_clicked()
{
    if (remoteFile.bRemoteRequest) {
        openRemoteFile();
        return;
    }
    MainWindowHooks &hooks = mainWindowHooks();
    // Both the flag and an entry are needed, so a queued file does not hijack an ordinary click.
    // The entry is read but not removed: whoever set the flag takes it off the queue, as the
    // openProject callback in buildParts does.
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
    // Builds one filter entry, for example the name DSO / EV Files followed by (*.MOW *.MEV). The
    // entries are then joined with two semicolons, the separator Qt's file dialogs expect.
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
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    openFileIntoNewWindow(path, false);
}
