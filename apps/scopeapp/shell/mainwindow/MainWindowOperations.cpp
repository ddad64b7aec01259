// The main window's operations that its construction, callbacks and events use, the
// acquisition-finished slot, and the remote host the interpreter drives.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/support/SupportRoutines.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/settings/ScopePaths.h"
#include "core/seams/ModalDialogs.h"
#include "libs/scopehw/scopehw.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMenu>
#include <QTabWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

namespace {

template <typename F> F HwEntry(int ordinal)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(ordinal));
}

// Runs `work` on a thread of the global pool and waits in a local event loop, so that the splash
// keeps painting while an instrument call takes its time.
template <typename T> T RunOnPool(std::function<T()> work)
{
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(work));
    if (!watcher.isFinished())
        loop.exec();
    return watcher.result();
}

} // namespace

// ---- Instruments.

QList<_DEV_INFO> MainWindow::scanDevices(bool onPool)
{
    if (onPool)
        return RunOnPool<QList<_DEV_INFO>>([this] { return scanDevices(false); });
    return HwEntry<DsoHwOrdinal::DevList>(DsoHwOrdinal::kScanDevices)(hwCtrl);
}

int MainWindow::openDevices(const QList<QString> &names, bool onPool)
{
    if (onPool)
        return RunOnPool<int>([this, names] { return openDevices(names, false); });
    return HwEntry<DsoHwOrdinal::Open>(DsoHwOrdinal::kOpenDevices)(hwCtrl, names);
}

void MainWindow::on_VISAMonitorSaveConfig(int hostKind, const QString &address, int port)
{
    if (mainWindowHooks().operationCalled)
        mainWindowHooks().operationCalled("on_VISAMonitorSaveConfig", hostKind, port);
    Q_UNUSED(address);
}

// ---- The active window.

WfmSubWnd *MainWindow::activeSubWindow() const
{
    if (!ui || !ui->tbWaveWnd || ui->tbWaveWnd->count() == 0)
        return nullptr;
    const int index = forcedWindowIndex != -1 ? forcedWindowIndex : ui->tbWaveWnd->currentIndex();
    return index >= 0 && index < waveWindows.size() ? waveWindows.at(index) : nullptr;
}

void MainWindow::publishActiveWindow()
{
    activeWindow.store(activeSubWindow());
}

void MainWindow::setForcedWindowIndex(int index)
{
    forcedWindowIndex = index;
    publishActiveWindow();
}

CtrlPanelParam MainWindow::ctrlParam() const
{
    WfmSubWnd *sub = workerWindow();
    return sub ? sub->ctrlParam() : CtrlPanelParam();
}

WAVE_DATA MainWindow::waveData() const
{
    WfmSubWnd *sub = workerWindow();
    return sub ? sub->waveData() : WAVE_DATA();
}

PAINT_SETTING MainWindow::paintSetting() const
{
    WfmSubWnd *sub = workerWindow();
    if (!sub)
        return PAINT_SETTING();
    PAINT_SETTING s = sub->paintSetting(false);
    if (acquisition) {
        s.acqStatus = int32_t(acquisition->Status());
        s.transferProgress = acquisition->readProgress();
    }
    s.analogChannelCount = channelsPerDevice.load();
    return s;
}

WfmSubWnd *MainWindow::addWaveWindow(const QString &name)
{
    // At most ten waveform windows at a time.
    if (waveWindows.size() >= WfmSubWnd::kMaxWindows)
        return nullptr;
    auto *sub = new WfmSubWnd(hardwareChannelCount(), hwCtrl, display, analysis, ui->tbWaveWnd);
    sub->setEnvSource(&EnvValue);
    sub->setDemo(inDemoMode);
    sub->setScreenFont(font());
    // The window's settings start as defaults laid out for the open instruments.
    CtrlPanelParam p = sub->ctrlParam();
    p.SetDefault();
    p.SetChannelLayout(std::max(1, int(devices.size())), hardwareChannelCount());
    sub->setCtrlParam(p, WfmSubWnd::kScopeMode);
    waveWindows.append(sub);
    // Windows without a file are numbered over the whole run of the program.
    const QString title = name.isEmpty() ? tr("untitled%1").arg(++untitledWindows) : name;
    sub->setWindowName(title);
    connect(sub, &WfmSubWnd::sigUpdateData, this, &MainWindow::on_UpdateWfm);
    connect(sub, &WfmSubWnd::sigRepaintRequire, this, &MainWindow::on_RefreshWaveformArea);
    const int index = ui->tbWaveWnd->addTab(sub, title);
    ui->tbWaveWnd->setTabToolTip(index, sub->windowName());
    ui->tbWaveWnd->setTabsClosable(ui->tbWaveWnd->count() > 1);
    publishActiveWindow();
    return sub;
}

// A settings edit made in a waveform window: repaint, and re-arm when the flags ask for it.
void MainWindow::on_UpdateWfm(int iUpdateItem)
{
    if (mainWindowHooks().operationCalled)
        mainWindowHooks().operationCalled("on_UpdateWfm", iUpdateItem, 0);
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    requestRedraw();
    if (acquisition && (uint32_t(iUpdateItem) & ChangeFlag::kRearm))
        acquisition->RequestRearm();
}

void MainWindow::on_tbWaveWnd_currentChanged(int)
{
    publishActiveWindow();
    requestRedraw();
}

void MainWindow::on_tbWaveWnd_tabCloseRequested(int index)
{
    if (index < 0 || index >= waveWindows.size() || waveWindows.size() < 2)
        return;
    // No draw pass may hold the window while it goes.
    if (display)
        display->SetSuspend(true);
    WfmSubWnd *sub = waveWindows.takeAt(index);
    ui->tbWaveWnd->removeTab(index);
    if (forcedWindowIndex >= waveWindows.size())
        forcedWindowIndex = -1;
    publishActiveWindow();
    if (display)
        display->SetSuspend(false);
    sub->close();
    delete sub;
    ui->tbWaveWnd->setTabsClosable(ui->tbWaveWnd->count() > 1);
}

// ---- The acquisition worker's frame: into the active window, then a redraw.

void MainWindow::onAcquisitionNotifyFinished()
{
    WfmSubWnd *sub = activeSubWindow();
    if (acquisition && sub) {
        // The controller's current acquisition (the roll buffer in roll mode); the window copies it.
        WAVE_DATA *frame = acquisition->rollActive() ? acquisition->rollBuffer() : hwPort->ReadWaveform(false);
        if (frame && frame->dataPresent) {
            sub->setWaveData(*frame);
            ++framesShown;
        }
        showAcquiredMeasurement();
        setFlags(kWaveform | kRedraw | kUnsaved, kAcqFinished);
    } else {
        setFlags(0, kAcqFinished);
    }
    if (sub)
        runAutoSave(sub->autoSaveSetting(), sub->autoSaveTypes(), 0);
    if (acquisition)
        acquisition->WakeUp();
}

void MainWindow::on_RefreshWaveformArea()
{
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
    setFlags(0, kDecodePosted);
}

void MainWindow::onMeasurementUpdate(QStandardItemModel *model, QByteArray results)
{
    // The model is this slot's own copy.
    std::unique_ptr<QStandardItemModel> owned(model);
    if (WfmSubWnd *sub = activeSubWindow()) {
        {
            QMutexLocker guard(&measResultLock);
            sub->setMeasResult(results);
        }
        if (sub->workMode() == WfmSubWnd::kScopeMode) {
            if (model && model->rowCount() > 0)
                sub->showReport(QStringLiteral("Measurement"), model, 2, 0, nullptr);
            else
                sub->removeReportTab(QStringLiteral("Measurement"));
        }
    }
}

void MainWindow::onFFTUpdate() { requestRedraw(); }
void MainWindow::onMathUpdate() { requestRedraw(); }

void MainWindow::onVisaUpdate(int item, int type)
{
    if (mainWindowHooks().operationCalled)
        mainWindowHooks().operationCalled("onVisaUpdate", item, type);
    requestRedraw();
    if (acquisition)
        acquisition->RequestRearm();
}

// ---- Form wiring.

QList<QToolButton *> MainWindow::channelButtons() const
{
    return {ui->bnCh1,  ui->bnCh2,  ui->bnCh3,  ui->bnCh4,  ui->bnCh5,  ui->bnCh6,  ui->bnCh7,  ui->bnCh8,
            ui->bnCh9,  ui->bnCh10, ui->bnCh11, ui->bnCh12, ui->bnCh13, ui->bnCh14, ui->bnCh15, ui->bnCh16};
}

void MainWindow::installPanelEventFilters()
{
    thresholdButtons = {ui->bnStdTrigThresA, ui->bnStdTrigThresB, ui->bnPtcTrigSrcDsThresA, ui->bnPtcTrigSrcDsThresB};
    thresholdButtonChannels = {0, 1, 0, 1};
    patternButtons = {ui->bnPatternP1, ui->bnPatternP2, ui->bnPatternR1, ui->bnPatternR2};
    patternButtonIndexes = {0, 1, 2, 3};
    patternThresholdButtons = {ui->bnTrigPatternThres1, ui->bnTrigPatternThres2, ui->bnTrigPatternThres3,
                               ui->bnTrigPatternThres4};
    patternThresholdIndexes = {0, 1, 2, 3};
    QList<QWidget *> watched = thresholdButtons + patternButtons + patternThresholdButtons;
    watched << ui->bnSampleRate << ui->bnTimeDiv << ui->bnTimeOfs << ui->bnTrigWidthValue << ui->bnTrigCount
            << ui->bnTrigWidthType << ui->bnTrigWidthType2;
    for (QToolButton *b : channelButtons())
        watched << b;
    for (QWidget *w : watched)
        if (w)
            w->installEventFilter(this);
}

void MainWindow::buildMenus()
{
    if (!trigTypeMenu)
        trigTypeMenu = new QMenu(this);
}

QAction *MainWindow::currentTrigTypeAction(QMenu *menu) const
{
    Q_UNUSED(menu);
    return nullptr;
}

void MainWindow::updateTriggerPanel(int, int, int) {}
void MainWindow::connectRefButtons() {}
void MainWindow::refreshPanels(int, int) { update(); }
namespace {

// The button's own menu, made on first use and connected once to the slot.
template <typename Slot> QMenu *ButtonMenu(QToolButton *button, MainWindow *window, Slot slot)
{
    QMenu *menu = button->menu();
    if (!menu) {
        menu = new QMenu(button);
        button->setMenu(menu);
        QObject::connect(menu, &QMenu::triggered, window, slot);
    }
    menu->clear();
    return menu;
}

} // namespace

void MainWindow::buildCalibrationMenu()
{
    QMenu *menu = ButtonMenu(ui->bnCalibration, this, &MainWindow::on_CabMenuTriggered);
    menu->addAction(tr("Signal path compensation (SPC)"))->setData(1);
    menu->addAction(tr("ADC Fine Gain compensation"))->setData(3);
    menu->addAction(tr("Restore to factory settings"))->setData(2);
}

void MainWindow::buildHelpMenu()
{
    QMenu *menu = ButtonMenu(ui->bnHelp, this, &MainWindow::on_FileInformationMenuTriggered);
    menu->addAction(tr("About"))->setData(0);
    menu->addSeparator();
    menu->addAction(tr("DSO User Manual"))->setData(1);
    menu->addAction(tr("Decode / Trigger Manual"))->setData(2);
    menu->addAction(tr("Electrical Validation Manual"))->setData(3);
    menu->addAction(tr("Power on Timing Sequence Manual"))->setData(4);
}
void MainWindow::applyUserFont() {}

void MainWindow::UpdateTitle()
{
    QString title = QStringLiteral("Mirel DSO");
    if (ctrlParam().IsDemo())
        title += QStringLiteral(" - ") + tr("Demo Mode");
    setWindowTitle(title);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (ui && ui->tabWidget)
        ui->tabWidget->setFixedHeight(ui->tabWidget->minimumSizeHint().height());
}

// ---- Exit prompt.

bool MainWindow::confirmExit(const QString &title, bool unsavedWork)
{
    if (EnvValue(6).toBool())
        return true;
    QMessageBox box(QMessageBox::Question, title,
                    unsavedWork ? tr("Are you sure you want to exit the program? All unsaved changes will be lost.")
                                : tr("Are you sure you want to exit the program?"),
                    QMessageBox::NoButton, this);
    QPushButton *save = unsavedWork ? box.addButton(tr("Save"), QMessageBox::AcceptRole) : nullptr;
    QPushButton *exitButton = box.addButton(tr("Exit"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    modalDialogs().execMessageBox(box);
    QAbstractButton *clicked = box.clickedButton();
    if (save && clicked == save) {
        on_bnSaveAs_clicked();
        return !(flags() & kUnsaved);
    }
    return clicked == exitButton;
}

// ---- Files (until the files subsystem lands, through the hooks).

QString MainWindow::instrumentEnvFile() const
{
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

void MainWindow::on_bnOpenFile_clicked()
{
    MainWindowHooks &hooks = mainWindowHooks();
    if (openingPendingFile && !pendingOpenFiles.isEmpty()) {
        if (hooks.openFile)
            hooks.openFile(*this, pendingOpenFiles.first());
        return;
    }
    if (hooks.askOpenFile)
        hooks.askOpenFile(*this);
}

void MainWindow::on_bnSaveAs_clicked()
{
    if (mainWindowHooks().saveAs) {
        mainWindowHooks().saveAs(*this);
        return;
    }
    saveAsCurrentWindow();
}

// ---- RemoteHost.

void MainWindow::setCtrlParam(const CtrlPanelParam &param)
{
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
    return HwEntry<DsoHwOrdinal::ModelName>(DsoHwOrdinal::kGetModelName)(productId);
}

int MainWindow::hardwareChannelCount() const
{
    return hwCtrl ? HwEntry<DsoHwOrdinal::Count>(DsoHwOrdinal::kGetChannelCount)(hwCtrl) : 0;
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
    interpreter->receivedCommand(uiJobId, uiFnpIndex, uiFlag, iaPara, iaRegExpStr);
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
    if (!QFileInfo(file).isFile() && !QFileInfo(beside).isFile()) {
        QCoreApplication::removeTranslator(&translator);
        translator.load(QString()); // drops the old translation
        return false;
    }
    LoadTranslation(translator, file);
    return !translator.isEmpty();
}
