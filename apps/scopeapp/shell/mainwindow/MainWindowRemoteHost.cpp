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

void MainWindow::evOperation(scopeapp::RemoteEvOperation operation)
{
    using Op = scopeapp::RemoteEvOperation;
    switch (operation) {
    case Op::Exit: on_bnExitEV_clicked(); break;
    case Op::Analysis: on_bnRunStopEV_clicked(); break;
    case Op::FreeRun: on_bnFreeRunEV_clicked(); break;
    case Op::Stop: on_bnStopEV_clicked(); break;
    case Op::Clear: on_bnEVClear_clicked(); break;
    case Op::BrowseFirst: on_bnEVBrowseFirst_clicked(); break;
    case Op::BrowseLast: on_bnEVBrowseLast_clicked(); break;
    case Op::BrowseEdited: on_spEVBrowse_editingFinished(); break;
    }
}

uint64_t MainWindow::evTestCount() const { return acquisition ? acquisition->testCount() : 0; }

uint64_t MainWindow::evFailCount() const { return acquisition ? acquisition->failCount() : 0; }

namespace {

QSpinBox *spinOf(Ui_MainWindow *ui, scopeapp::RemoteEvControl control)
{
    using Ctl = scopeapp::RemoteEvControl;
    return control == Ctl::AcquireStop ? ui->spEVAcqStop : control == Ctl::FailStop ? ui->spEVFailStopCount
                                                                                     : ui->spEVBrowse;
}

} // namespace

void MainWindow::setEvControlChecked(scopeapp::RemoteEvControl control, bool checked)
{
    QCheckBox *box = control == scopeapp::RemoteEvControl::AcquireStop ? ui->ckEVAcqStop
                     : control == scopeapp::RemoteEvControl::FailStop ? ui->ckEVFailStop
                                                                      : nullptr;
    if (box)
        box->setChecked(checked);
}

void MainWindow::setEvControlValue(scopeapp::RemoteEvControl control, int value)
{
    if (QSpinBox *spin = spinOf(ui, control))
        spin->setValue(value);
}

int MainWindow::evControlValue(scopeapp::RemoteEvControl control) const
{
    QSpinBox *spin = spinOf(ui, control);
    return spin ? spin->value() : 0;
}

int MainWindow::evBrowseMaximum() const { return ui->spEVBrowse ? ui->spEVBrowse->maximum() : 0; }

EV_SETTINGS MainWindow::evSettings() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->evSettings() : EV_SETTINGS();
}

bool MainWindow::setEvSettings(const EV_SETTINGS &settings)
{
    WfmSubWnd *sub = activeSubWindow();
    return sub && sub->setEvSettings(settings);
}

void MainWindow::setWorkMode(int mode)
{
    if (WfmSubWnd *sub = activeSubWindow()) {
        sub->setWorkMode(mode);
        publishActiveWindow();
    }
}

void MainWindow::clearEvResults()
{
    if (acquisition)
        acquisition->ClearResults();
}

void MainWindow::setEvSettingsChanged() { bEVSettingsChanged = true; }

bool MainWindow::loadEvSettingsFile(const QString &path, EV_SETTINGS &settings)
{
    int channels = hardwareChannelCount();
    if (channels <= 0)
        channels = ctrlParam().iChannelCount;
    // The wizard reads the file without being shown.
    EVSettings_UI wizard(channels, 0, this);
    wizard.setSettings(settings);
    if (path.isEmpty() || !wizard.loadSettingsFile(path))
        return false;
    settings = wizard.settings();
    return true;
}

bool MainWindow::saveEvSettingsFile(const QString &path, const EV_SETTINGS &settings)
{
    return EVSettings_UI::saveSettingsFile(path, settings);
}

bool MainWindow::loadEvSettingsJsonFile(const QString &path, EV_SETTINGS &settings)
{
    bool modified = false;
    if (!LoadEVSettingsJsonFile(path, settings, &modified))
        return false;
    setReportModified(modified);
    return true;
}

bool MainWindow::loadEvSettingsJson(const QByteArray &document, EV_SETTINGS &settings)
{
    return LoadEVSettingsJson(document, settings);
}

QByteArray MainWindow::saveEvSettingsJson(const EV_SETTINGS &settings, qint64 maximum)
{
    if (maximum <= 0)
        return QByteArray();
    size_t written = 0;
    return SaveEVSettingsJson(settings, size_t(maximum), &written);
}

// The automation library keeps the settings of the run; until it hands them over the view goes
// back to the window's own.
CtrlPanelParam MainWindow::automationCtrlParam() const
{
    NoteOperation("automationCtrlParam", 0, 0);
    CtrlPanelParam p;
    if (automationPort && automationPort->CoreCtrlParam(&p))
        return p;
    return ctrlParam();
}

bool MainWindow::loadEvAcquisition(int acquisitionNumber, int page, int parameter,
                                   QList<scopeapp::RemoteEvRecord> *records)
{
    NoteOperation("LoadEVAcquisition", acquisitionNumber, page * 65536 + parameter);
    QList<EV_PARAM_RECORD> found;
    if (!LoadEVAcquisition(acquisitionNumber, page, parameter, &found))
        return false;
    records->clear();
    for (const EV_PARAM_RECORD &r : found)
        records->append(scopeapp::RemoteEvRecord{r.position1, r.position2});
    return true;
}

void MainWindow::reloadEvBrowse(int acquisitionNumber) { on_ReloadEVBrowse(acquisitionNumber, true); }

void MainWindow::setDetailRecords(const QList<scopeapp::RemoteEvRecord> &records)
{
    NoteOperation("setDetailRecords", records.size(), 0);
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return;
    QList<EV_PARAM_RECORD> marks;
    for (const scopeapp::RemoteEvRecord &r : records) {
        EV_PARAM_RECORD m;
        m.position1 = r.start;
        m.position2 = r.end;
        marks << m;
    }
    sub->setHighlights(EvHighlightRecords(marks));
}

void MainWindow::zoomToTimeRange(double start, double end)
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->zoomToTimeRange(start, end, true);
}

void MainWindow::redrawWindow() { requestRedraw(); }

// ---- Report tables of the active window.

QAbstractItemModel *MainWindow::overviewModel() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->overviewReportModel(false) : nullptr;
}

std::unique_ptr<QAbstractItemModel> MainWindow::overviewPlainCopy() const
{
    WfmSubWnd *sub = activeSubWindow();
    return std::unique_ptr<QAbstractItemModel>(sub ? sub->overviewReportModel(true) : nullptr);
}

int MainWindow::detailPageCount() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->detailTableCount() : 0;
}

int MainWindow::currentDetailPage() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->currentDetailTab() : -1;
}

QAbstractItemModel *MainWindow::detailPageModel(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->reportModel(page) : nullptr;
}

std::unique_ptr<QAbstractItemModel> MainWindow::detailPagePlainCopy(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    return std::unique_ptr<QAbstractItemModel>(sub ? sub->detailReportModel(page, true) : nullptr);
}

void MainWindow::showDetailPage(int page)
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->selectDetailTab(page);
}

// A detail row's tag: the record within its acquisition and the acquisition.
scopeapp::RemoteRowKey MainWindow::detailRowKey(int page, int row) const
{
    WfmSubWnd *sub = activeSubWindow();
    if (!sub)
        return {};
    const EVRowValue tag = sub->detailRowValue(page, row);
    return {tag.frame, tag.waveform};
}

QList<int> MainWindow::detailFailList(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->detailFailRows(page) : QList<int>();
}

QList<int> MainWindow::detailPassList(int page) const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->detailPassRows(page) : QList<int>();
}

QAbstractItemModel *MainWindow::decodeReportModel() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->findReportModel(-1) : nullptr;
}

int MainWindow::decodePageCount() const
{
    WfmSubWnd *sub = activeSubWindow();
    return sub ? sub->decodeReportCount() : 0;
}

void MainWindow::showDecodePage(int page)
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->selectDecodeReport(page);
}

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
