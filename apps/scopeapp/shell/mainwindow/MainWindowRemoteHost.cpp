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

// The save of a remote request: the file, type, channels and picture options it names, the
// other options as the user last chose them; no dialog is shown. A picture's channel choices
// and size hold for that picture only.
bool MainWindow::saveRemoteFile()
{
    const scopeapp::RemoteFileRequest request = remoteFile;
    remoteFile.bRemoteRequest = false;
    remoteFile.strRemoteFile.clear();
    NoteOperation("saveRemoteFile", request.iRemoteFileType, request.iRemoteChannel);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub || request.strRemoteFile.isEmpty())
        return false;
    if (ctrlParam().IsValidationMode())
        return saveRemoteProject(request.strRemoteFile);

    SAVEAS_SETTING setting = stSaveAsSetting;
    setting.strFilePath = request.strRemoteFile;
    setting.iFileType = request.iRemoteFileType;
    setting.fWaveformOnly = request.uiRemoteSaveFlags & 1;
    const CtrlPanelParam before = ctrlParam();
    const int channels = std::min(before.iChannelCount, 32);
    if (request.iRemoteChannel >= 0 && request.iRemoteChannel < 32)
        setting.uiChSel = 1u << request.iRemoteChannel;
    else
        setting.uiChSel = channels >= 32 ? 0xFFFFFFFFu : (1u << channels) - 1;

    const bool picture = setting.iFileType == FILE_BMP || setting.iFileType == FILE_PNG || setting.iFileType == FILE_JPG;
    const scopeapp::RemotePictureOptions &options = request.remotePictureOptions;
    const QSize sizeBefore = szPicture;
    if (picture) {
        // A grab of the display area has the window's size: a picture of a given size is the
        // waveform drawn at that size.
        if (options.iWidth > 0 || options.iHeight > 0) {
            szPicture = QSize(options.iWidth > 0 ? options.iWidth : szPicture.width(),
                              options.iHeight > 0 ? options.iHeight : szPicture.height());
            setting.fWaveformOnly = true;
        }
        if (!options.channels.isEmpty()) {
            CtrlPanelParam shown = before;
            for (int c = 0; c < shown.iChannelCount && c < CtrlPanelParam::kChannels; ++c)
                shown.i64ChannelWord[c] |= int64_t(CtrlPanelParam::kChannelOff);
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

    MainWindowFileHost host(*this);
    if (acquisition)
        acquisition->SetPause(true);
    if (display)
        display->SetSuspend(true);
    _FILE_SAVE_PROGRESS progress{};
    FileJobCancel cancel{false};
    const bool ok = RunSaveJob(host, setting, waveformWindows().indexOf(sub), progress, cancel, ExportJobTable());
    if (display)
        display->SetSuspend(false);
    if (acquisition)
        acquisition->SetPause(false);
    if (picture) {
        szPicture = sizeBefore;
        if (!options.channels.isEmpty())
            setCtrlParam(before);
    }
    if (ok)
        setFlags(0, kUnsaved);
    return ok;
}

// In EV or power-sequence mode a remote save keeps the run as a project, whatever the type.
bool MainWindow::saveRemoteProject(const QString &path)
{
    PersistExclusionMarksToCurrentTab();
    MainWindowFileHost host(*this);
    if (acquisition)
        acquisition->SetPause(true);
    if (display)
        display->SetSuspend(true);
    _SAVEEVPRJ_SETTING setting;
    setting.strFilePath = path;
    _FILE_SAVE_PROGRESS progress{};
    FileJobCancel cancel{false};
    const bool ok = SaveToEVPrj(host, setting, progress, cancel);
    if (display)
        display->SetSuspend(false);
    if (acquisition)
        acquisition->SetPause(false);
    if (ok)
        setFlags(0, kUnsaved);
    return ok;
}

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
