// What the remote commands reach of the main window beyond its settings and instruments: the
// remote save and open, the window itself and its tray icon, the validation controls, settings
// files and report tables of the active window, and the measurement engines.
#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/support/EvParamRecords.h"
#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/ev/EVSettings_UI.h"
#include "apps/scopeapp/ev/JsonEVSettings.h"
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/EVProjectFile.h"
#include "apps/scopeapp/files/jobs/FileJobs.h"
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowFileHost.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/seams/Desktop.h"
#include "libs/scopecalc/scopecalc.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QTabWidget>

#include <algorithm>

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
