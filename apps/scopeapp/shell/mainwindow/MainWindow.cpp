// The main window's construction (the start-up sequence) and its teardown.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QStandardItemModel>

#include <cstdlib>

std::atomic<MainWindow *> g_pMainWindow{nullptr};

MainWindowHooks &mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

MainWindow::MainWindow(JxSplashScreen *splashScreen, const StartupOptions *, QWidget *parent)
    : QMainWindow(parent), splash(splashScreen), ui(new Ui_MainWindow)
{
    ui->setupUi(this);
    resize(1280, 800);
    g_pMainWindow = this;
}

MainWindow::~MainWindow()
{
    MainWindow *self = this;
    g_pMainWindow.compare_exchange_strong(self, nullptr);
    delete ui;
}

// ---- Callbacks: neutral values until the window's data lands.
int MainWindow::flagsCallback() { return 0; }
bool MainWindow::lockWaveDataCallback(bool) { return false; }
bool MainWindow::lockDecodeListCallback(bool) { return false; }
bool MainWindow::lockMathListCallback(bool) { return false; }
bool MainWindow::lockFFTListCallback(bool) { return false; }
WAVE_DATA MainWindow::waveDataCallback() { return WAVE_DATA(); }
QList<REF_CH_INFO> MainWindow::refChannelsCallback() { return {}; }
QList<dso::LaDecodeHandler *> MainWindow::decodeHandlersCallback() { return {}; }
QList<WAVE_CAL_DATA> MainWindow::mathResultsCallback() { return {}; }
QList<WAVE_CAL_DATA> MainWindow::fftResultsCallback() { return {}; }
PAINT_SETTING MainWindow::paintSettingCallback() { return PAINT_SETTING(); }
EV_SETTINGS MainWindow::evSettingsCallback() { return EV_SETTINGS(); }
int MainWindow::drawFinishedCallback() { return 0; }
QVariant MainWindow::envPropertyCallback(int) { return {}; }
CtrlPanelParam MainWindow::ctrlParamCallback() { return CtrlPanelParam(); }
bool MainWindow::analysisRequestCallback() { return false; }
MEAS_SETTINGS MainWindow::measSettingsCallback() { return MEAS_SETTINGS(); }
_FFT_SETTINGS MainWindow::fftSettingsCallback() { return _FFT_SETTINGS(); }
_MATH_SETTINGS MainWindow::mathSettingsCallback() { return _MATH_SETTINGS(); }
int MainWindow::analysisResultCallback(int) { return 0; }
void MainWindow::setMeasSettingsCallback(const MEAS_SETTINGS &) {}
void MainWindow::setMathSettingsCallback(const _MATH_SETTINGS &) {}
void MainWindow::setFFTSettingsCallback(const _FFT_SETTINGS &) {}
QByteArray MainWindow::measResultCallback() { return {}; }
MEAS_SETTINGS MainWindow::ownMeasSettingsCallback() { return MEAS_SETTINGS(); }
bool MainWindow::alwaysTrueCallback() { return true; }
int MainWindow::acquisitionFinishedCallback() { return 0; }
QList<PowerSeqItem> MainWindow::powerSeqSettingsCallback() { return {}; }
void MainWindow::ignoreCountCallback(uint32_t) {}

// ---- Operations.
QList<_DEV_INFO> MainWindow::scanDevices(bool) { return {}; }
int MainWindow::openDevices(const QList<QString> &, bool) { return 0; }
void MainWindow::on_VISAMonitorSaveConfig(int, const QString &, int) {}
CtrlPanelParam MainWindow::ctrlParam() const { return CtrlPanelParam(); }
WfmSubWnd *MainWindow::activeSubWindow() const { return nullptr; }
WAVE_DATA MainWindow::waveData() const { return WAVE_DATA(); }
PAINT_SETTING MainWindow::paintSetting() const { return PAINT_SETTING(); }
MEAS_SETTINGS MainWindow::measSettings() const { return MEAS_SETTINGS(); }
void MainWindow::setMeasSettings(const MEAS_SETTINGS &) {}
void MainWindow::setMathSettings(const _MATH_SETTINGS &) {}
void MainWindow::setFFTSettings(const _FFT_SETTINGS &) {}
void MainWindow::onAnalysisResultReady(int) {}
void MainWindow::buildMenus() {}
WfmSubWnd *MainWindow::addWaveWindow(const QString &) { return nullptr; }
void MainWindow::installPanelEventFilters() {}
QList<QToolButton *> MainWindow::channelButtons() const { return {}; }
void MainWindow::updateTriggerPanel(int, int, int) {}
void MainWindow::connectRefButtons() {}
void MainWindow::refreshPanels(int, int) {}
void MainWindow::buildCalibrationMenu() {}
void MainWindow::buildHelpMenu() {}
void MainWindow::applyUserFont() {}
void MainWindow::UpdateTitle() {}
bool MainWindow::confirmExit(const QString &, bool) { return true; }
QAction *MainWindow::currentTrigTypeAction(QMenu *) const { return nullptr; }
bool MainWindow::loadEnvironmentFile(const QString &) { return false; }
bool MainWindow::saveEnvironmentFile(const QString &, int) { return false; }
bool MainWindow::loadTranslation(const QString &) { return false; }
QString MainWindow::instrumentEnvFile() const { return {}; }
QString MainWindow::sharedEnvFile() { return {}; }
void MainWindow::setCtrlParam(const CtrlPanelParam &) {}
void MainWindow::visaUpdate(int, int) {}
void MainWindow::updateChannelControls(int) {}
void MainWindow::lockActiveWindowData(bool) {}
QList<_DEV_INFO> MainWindow::deviceList() const { return devices; }
QString MainWindow::modelName(int) const { return {}; }
int MainWindow::hardwareChannelCount() const { return 0; }
int MainWindow::acquisitionStatus() const { return 0; }
void MainWindow::requestRearm() {}
void MainWindow::wakeUp() {}
void MainWindow::forceTrigger() {}
void MainWindow::closeWindow() { close(); }
uint32_t MainWindow::flags() const { return 0; }
void MainWindow::setFlags(uint32_t, uint32_t) {}
void MainWindow::setForcedWindowIndex(int index) { forcedWindowIndex = index; }
bool MainWindow::pinnedLock(LockKind, bool) { return false; }
void MainWindow::publishActiveWindow() {}
void MainWindow::resizeEvent(QResizeEvent *event) { QMainWindow::resizeEvent(event); }

void MainWindow::receivedCommand(uint, uint, uint, QStringList, QStringList) {}
void MainWindow::receivedJSONFile(uint, QByteArray) {}
void MainWindow::requestJSONFile(uint, int, qint64) {}
void MainWindow::onAcquisitionNotifyFinished() {}
void MainWindow::onMeasurementUpdate(QStandardItemModel *, QByteArray) {}
void MainWindow::onDecodeUpdate() {}
void MainWindow::onFFTUpdate() {}
void MainWindow::onMathUpdate() {}
void MainWindow::onVisaUpdate(int, int) {}
void MainWindow::on_RefreshWaveformArea() {}
void MainWindow::on_bnOpenFile_clicked() {}
void MainWindow::on_bnSaveAs_clicked() {}
void MainWindow::on_tbWaveWnd_currentChanged(int) {}
void MainWindow::on_tbWaveWnd_tabCloseRequested(int) {}
