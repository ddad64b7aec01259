// The main window's reaction to the window system (the keyboard and the mouse wheel are the keys
// part's), and the language switch; and what the remote commands reach of the window beyond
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
#include "apps/scopeapp/shell/keys/KeyControls.h"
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

void noteTeardown(const char *step)
{
    if (mainWindowHooks().teardownStep)
        mainWindowHooks().teardownStep(step);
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
    if (acquisition) {
        acquisition->Stop(true);
        // An Auto or a calibration still walking the instruments would read them after they close.
        acquisition->StopAutoSet(true);
        acquisition->StopCalibration(true);
    }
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
    return keyControls->eventFilter(watched, event) || QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent *event) { keyControls->keyPressEvent(event); }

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
