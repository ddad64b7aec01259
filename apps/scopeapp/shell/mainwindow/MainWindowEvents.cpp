// The main window's reaction to the window system, the keyboard and the mouse outside the form's
// own slots, and the language switch; and what the remote commands reach of the window beyond
// its settings and instruments (the remote open, the window itself and its tray icon, the
// measurement engines). The validation side and the remote save are their parts'.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/dialogs/CurrentShortcut.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/EVProjectFile.h"
#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"
#include "apps/scopeapp/shell/mainwindow/WheelAccumulator.h"
#include "apps/scopeapp/shell/support/EvParamRecords.h"
#include "apps/scopeapp/shell/support/SupportRoutines.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/Desktop.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopecalc/scopecalc.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHideEvent>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Event-only state of the process's one main window; GUI thread only.
WheelAccumulator wheelSteps;
bool spreadChannels = false;
bool allChannelsOn = false;
int32_t firmwareDebugValue = 0;

constexpr uint32_t kFirmwareDebugParam = 0x62171009;
constexpr int kPatternTrigType = 4;

void noteTeardown(const char *step)
{
    if (mainWindowHooks().teardownStep)
        mainWindowHooks().teardownStep(step);
}

int indexIn(const QList<QWidget *> &buttons, const QObject *watched)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i] == watched)
            return i;
    return -1;
}

// Both splitters' sizes at 1 show the tool-tab area and the control panel; at 0 they hide them.
void setPanelsShown(QSplitter *vertical, QSplitter *horizontal, bool shown)
{
    const int size = shown ? 1 : 0;
    QList<int> sizes = vertical->sizes();
    if (!sizes.isEmpty()) {
        sizes[0] = size;
        vertical->setSizes(sizes);
    }
    sizes = horizontal->sizes();
    if (sizes.size() > 1) {
        sizes[1] = size;
        horizontal->setSizes(sizes);
    }
}

} // namespace

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A second close (another remote shutdown, the window system) finds the libraries stopped
    // and the devices closed: it neither asks again nor stops them twice.
    if (flags() & kClosing) {
        QMainWindow::closeEvent(event);
        QCoreApplication::quit();
        return;
    }
    const CtrlPanelParam settings = ctrlParam();
    const bool evIdle = settings.IsEVMode() && (!acquisition || acquisition->testCount() == 0);
    if (!confirmExit(tr("Exit Software"), !evIdle)) {
        event->ignore();
        return;
    }

    {
        std::lock_guard<std::mutex> lock(stateMutex);
        stateFlags |= kClosing;
    }
    noteTeardown("closing flag");
    // Each library thread is stopped and waited for before the next, and the devices close only
    // after the host callbacks went neutral, so that no worker is inside a hardware call then.
    if (display)
        reinterpret_cast<DsoOrdinal::StopDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStopDrawThread))(display, true);
    noteTeardown("draw loop stopped");
    if (acquisition)
        acquisition->Stop(true);
    noteTeardown("worker stopped");
    if (analysis) {
        analysis->CloseMeasUI();
        analysis->DeleteMeasUI();
        reinterpret_cast<DsoAnalysisOrdinalNo::Stop>(DsoAnalysisOrdinal(DsoAnalysisOrdinalNo::kStopAllThreads))(
            analysis, true);
    }
    noteTeardown("analysis stopped");
    g_pMainWindow = nullptr;
    noteTeardown("main window cleared");
    if (hwCtrl) {
        ScopeHwPort hw(hwCtrl);
        hw.Stop();
        hw.CloseDevices();
    }
    noteTeardown("devices closed");
    programClock().sleepMs(100);
    // The additional-channel settings window comes with the options dialogs; none exists yet.

    if (!waveWindows.isEmpty() && ui->tbWaveWnd->count() > 0) {
        const CtrlPanelParam last = ctrlParam();
        const int index = ui->tbWaveWnd->currentIndex();
        if (!last.IsDemo() && index >= 0 && index < waveWindows.size()) {
            saveEnvironmentFile(instrumentEnvFile(), index);
            SetEnvValue(kEnvLoadLastEnv, 0);
        }
    }

    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

bool MainWindow::event(QEvent *event)
{
    // An event a library thread posted was made before it let this lock go.
    { const std::lock_guard<std::recursive_mutex> handOver(postedEventsHandOver); }
    if (event->type() != QEvent::Type(kOpenPendingFileEvent))
        return QMainWindow::event(event);
    openingPendingFile = true;
    on_bnOpenFile_clicked();
    if (!pendingOpenFiles.isEmpty())
        pendingOpenFiles.removeFirst();
    openingPendingFile = false;
    // One file per event, so that the window paints and answers between two loads.
    if (!pendingOpenFiles.isEmpty())
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kOpenPendingFileEvent)));
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QList<QToolButton *> channels = channelButtons();
    const auto channelIndex = [&] {
        const auto at = std::find(channels.begin(), channels.end(), watched);
        return at == channels.end() ? -1 : int(at - channels.begin());
    };

    if (event->type() == QEvent::Wheel) {
        const int delta = wheelSteps.step(static_cast<QWheelEvent *>(event)->angleDelta().y(), programClock().elapsedMs());
        if (delta == 0)
            return true;

        int at = indexIn(patternThresholdButtons, watched);
        if (at >= 0) {
            const TrigParam *trig = ctrlParam().GetTrigParam();
            if (trig && trig->GetTypeId() == kPatternTrigType) {
                on_ThresBtnMouseWheel(patternThresholdIndexes.value(at), delta);
                return true;
            }
        }
        at = indexIn(thresholdButtons, watched);
        if (at >= 0) {
            on_ThresBtnMouseWheel(thresholdButtonChannels.value(at), delta);
            return true;
        }
        // These buttons also see the event themselves.
        const struct
        {
            const QObject *button;
            void (MainWindow::*handler)(int);
        } passOn[] = {
            {ui->bnSampleRate, &MainWindow::on_SampleRateMouseWheel},
            {ui->bnTimeDiv, &MainWindow::on_TimeScaleMouseWheel},
            {ui->bnTimeOfs, &MainWindow::on_TimeOfsMouseWheel},
            {ui->bnTrigWidthValue, &MainWindow::on_WidthSettingMouseWheelPre},
            {ui->bnPatternP1, &MainWindow::on_Pattern1WidthSettingMouseWheelPre},
            {ui->bnPatternP2, &MainWindow::on_Pattern1WidthSettingMouseWheelPre},
            {ui->bnPatternR1, &MainWindow::on_Pattern1WidthSettingMouseWheelPre},
            {ui->bnPatternR2, &MainWindow::on_Pattern2WidthSettingMouseWheelPre},
            {ui->bnTrigCount, &MainWindow::on_TrigCountSettingMouseWheelPre},
            {ui->bnTrigWidthType, &MainWindow::on_bnTrigWidthTypeWheel},
            {ui->bnTrigWidthType2, &MainWindow::on_bnTrigWidthTypeWheel2},
        };
        for (const auto &entry : passOn) {
            if (entry.button == watched) {
                (this->*entry.handler)(delta);
                return QMainWindow::eventFilter(watched, event);
            }
        }
        at = channelIndex();
        if (at >= 0) {
            on_ChBtnMouseWheel(at, delta);
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }

    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const int at = channelIndex();
        if (at >= 0 && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            on_ChBtnMouseRClick(at);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_unknown)
        return;
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence pressed(key | int(held));
    WfmSubWnd *window = activeSubWindow();

    if (pressed == CurrentShortcut(0)) {
        on_bnOpenFile_clicked();
        event->accept();
    } else if (pressed == CurrentShortcut(1)) {
        on_bnSaveAs_clicked();
        event->accept();
    } else if (pressed == CurrentShortcut(2)) {
        const QList<int> vertical = ui->splitterVert->sizes();
        const QList<int> horizontal = ui->splitterHorz->sizes();
        const bool hidden = vertical.value(0) == 0 && horizontal.value(1) == 0;
        setPanelsShown(ui->splitterVert, ui->splitterHorz, hidden);
        if (window) {
            window->setMeasPanelVisible(hidden);
            window->setReportAreaVisible(hidden);
        }
        event->accept();
    } else if (key == Qt::Key_Escape) {
        setPanelsShown(ui->splitterVert, ui->splitterHorz, true);
        if (window) {
            window->setMeasPanelVisible(true);
            window->setReportAreaVisible(true);
        }
        event->accept();
    } else if (pressed == CurrentShortcut(3)) {
        on_bnRunStop_clicked();
        event->accept();
    }

    const bool ctrl = held & Qt::ControlModifier;
    const bool shift = held & Qt::ShiftModifier;
    if (key == Qt::Key_F6 && ctrl) {
        if (window) {
            CtrlPanelParam settings = ctrlParam();
            settings.uModeFlags ^= 0x1u;
            window->setCtrlParam(settings, 0);
        }
        event->accept();
    }
    if (key == Qt::Key_D && shift) {
        spreadChannels = !spreadChannels;
        CtrlPanelParam settings = ctrlParam();
        const int count = std::clamp(settings.iChannelCount, 0, CtrlPanelParam::kChannels);
        const int group = settings.iPanelCount;
        if (group != 0 && window) {
            // The channels of each group share one position, the groups spread over the screen.
            const double step = 8.0 / (count / group);
            double sum = 0.0;
            for (int i = 0; i < count; ++i) {
                if (i != 0 && i % group == 0)
                    sum += step;
                settings.dbPosition[i] = spreadChannels ? sum - 4.0 : 0.0;
            }
            window->setCtrlParam(settings, 0);
            refreshPanels(-1, 3);
            repaint();
        }
    }
    if (key == Qt::Key_S && shift) {
        allChannelsOn = !allChannelsOn;
        CtrlPanelParam settings = ctrlParam();
        const int count = std::clamp(settings.iChannelCount, 0, CtrlPanelParam::kChannels);
        for (int i = 0; i < count; ++i)
            settings.SetChannelOn(i, allChannelsOn || i % 4 == 0);
        if (window) {
            window->setCtrlParam(settings, 0);
            refreshPanels(-1, 3);
            repaint();
        }
    }
    if (key == Qt::Key_T && ctrl) {
        QAction *action = currentTrigTypeAction(trigTypeMenu);
        if (!action && trigTypeMenu && !trigTypeMenu->actions().isEmpty())
            action = trigTypeMenu->actions().first();
        if (action)
            on_TrigTypeMenuTriggered(action);
    } else if (key >= Qt::Key_1 && key <= Qt::Key_9 && ctrl) {
        event->accept();
    } else if (key == Qt::Key_0 && ctrl) {
        QInputDialog dialog(this);
        dialog.setWindowTitle(tr("Input F/W Debug"));
        dialog.setLabelText(tr("Input 32bit value (Hex)"));
        dialog.setInputMode(QInputDialog::IntInput);
        dialog.setIntRange(-2147483647, 2147483647);
        dialog.setIntValue(firmwareDebugValue);
        dialog.setIntStep(1);
        if (QSpinBox *box = dialog.findChild<QSpinBox *>())
            box->setDisplayIntegerBase(16);
        if (modalDialogs().execDialog(dialog) == QDialog::Accepted) {
            firmwareDebugValue = dialog.intValue();
            if (hwCtrl)
                ScopeHwPort(hwCtrl).SetFirstDeviceParam(kFirmwareDebugParam, &firmwareDebugValue);
        }
        event->accept();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The pictures with a word drawn in them exist in each language under one name: set again,
        // they come in the language now in use.
        Ui_MainWindow::reloadLanguagePictures(this);
        UpdateRunStopButtons();
        refreshPanels(-1, 7);
        UpdateTitle();
        buildCalibrationMenu();
        buildHelpMenu();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::hideEvent(QHideEvent *event)
{
    if (analysis && analysis->isMeasUIExist())
        analysis->SetHideMeasUI();
    QMainWindow::hideEvent(event);
}

void MainWindow::setLanguage(const QString &code)
{
    if (code == language)
        return;
    language = code;
    QLocale::setDefault(QLocale(code));
    // The file name keeps the code as given; the look-up and the install are loadTranslation's.
    loadTranslation(QStringLiteral("lang/dso_lang_%2.qm").arg(code));
    SetEnvValue(kEnvLanguage, code);
    ui->bnLang->setIcon(QIcon(QStringLiteral(":/Pic/res/%1.png").arg(code)));
    ApplyWindowsLanguage(code);
}

// ---- What the remote commands reach of the main window beyond its settings and instruments: the
// remote save and open, the window itself and its tray icon, the validation controls, settings
// files and report tables of the active window, and the measurement engines.

void MainWindow::registerRemoteCommandGroups()
{
    scopeapp::RegisterDisplayCommands(interpreter->registry());
    scopeapp::RegisterEvCommands(interpreter->registry());
    scopeapp::RegisterHorizontalCommands(interpreter->registry());
    scopeapp::RegisterMeasurementCommands(interpreter->registry());
    interpreter->installEvJsonExchange();
}

// ---- Remote save and open.

scopeapp::RemoteFileRequest &MainWindow::remoteFileRequest() { return remoteFile; }

void MainWindow::saveAs() { on_bnSaveAs_clicked(); }

void MainWindow::openFileQueued() { emit sig_VisaOpenFile(); }

void MainWindow::saveHtmlReport() { on_btnSaveHtml_clicked(); }

// The open of a remote request: the waveform file into a new window, which goes again when the
// file does not load.
bool MainWindow::openRemoteFile()
{
    const QString path = remoteFile.strRemoteFile;
    remoteFile.bRemoteRequest = false;
    remoteFile.strRemoteFile.clear();
    NoteOperation("openRemoteFile", 0, 0);
    if (mainWindowHooks().openFile)
        return mainWindowHooks().openFile(*this, path);
    if (!QFileInfo(path).isFile())
        return false;
    addWaveWindow(WaveTabText(path));
    const int index = waveWindows.size() - 1;
    MainWindowFileHost host(*this);
    _FILE_SAVE_PROGRESS progress{};
    FileJobCancel cancel{false};
    const bool ok = LoadWaveformFile(host, path, progress, cancel);
    if (!ok && waveWindows.size() > 1)
        on_tbWaveWnd_tabCloseRequested(index);
    return ok;
}

// ---- The window.

QSize MainWindow::minimumWindowSize() const { return QSize(minimumWidth(), minimumHeight()); }

QSize MainWindow::availableScreenSize() const { return desktop().availableGeometry(this).size(); }

void MainWindow::resizeWindow(int width, int height) { resize(width, height); }

void MainWindow::hideToTray()
{
    if (!trayIcon) {
        auto *menu = new QMenu(this);
        menu->addAction(tr("Show"));
        connect(menu, &QMenu::triggered, this, &MainWindow::on_SysTrayIconMenuTrigger);
        QIcon icon(QStringLiteral(":/Pic/res/NR7Z_APP.ico"));
        trayIcon = new QSystemTrayIcon(icon.isNull() ? windowIcon() : icon, this);
        trayIcon->setContextMenu(menu);
        trayMenu = menu;
    }
    // Without a system tray (an offscreen session) the window is hidden all the same; SHOW
    // brings it back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        trayIcon->setVisible(true);
    hide();
}

void MainWindow::showFromTray()
{
    delete trayIcon;
    trayIcon = nullptr;
    delete trayMenu;
    trayMenu = nullptr;
    show();
}

void MainWindow::on_SysTrayIconMenuTrigger(QAction *)
{
    showFromTray();
}

void MainWindow::clearPersistence() { on_bnPersistenceClear_clicked(); }

// ---- Validation.

bool MainWindow::evMode() const { return bEVMode; }

bool MainWindow::hasActiveWindow() const { return activeSubWindow() != nullptr; }

bool MainWindow::realInstrumentOpen() const { return hasRealDevice(); }

uint64_t MainWindow::evTestCount() const { return acquisition ? acquisition->testCount() : 0; }

uint64_t MainWindow::evFailCount() const { return acquisition ? acquisition->failCount() : 0; }

int MainWindow::evBrowseMaximum() const { return ui->spEVBrowse ? ui->spEVBrowse->maximum() : 0; }

void MainWindow::setEvSettingsChanged() { bEVSettingsChanged = true; }

void MainWindow::reloadEvBrowse(int acquisitionNumber) { on_ReloadEVBrowse(acquisitionNumber, true); }

void MainWindow::redrawWindow() { requestRedraw(); }

// ---- Measurement.

void MainWindow::updateEditMeasSettings(const MEAS_SETTINGS &settings)
{
    if (analysis)
        analysis->UpdateEditMeasSettings(settings);
}

QString MainWindow::measData(int item, int statistic, bool valueOnly)
{
    return analysis ? analysis->VISA_GetMeasData(item, statistic, valueOnly) : QStringLiteral("---");
}

void MainWindow::setRemoteMeasSettings(const MEAS_SETTINGS &settings)
{
    if (ownMeasSettings)
        *ownMeasSettings = settings;
}

// One pass of the main window's own engine, on this thread, over the item just set.
bool MainWindow::runRemoteMeasurement(int channel, int type, QString *text)
{
    if (!measurement)
        return false;
    measurement->run();
    return measurement->GetResultData(channel, type, text);
}
