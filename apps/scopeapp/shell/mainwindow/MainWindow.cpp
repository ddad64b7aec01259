// The main window's construction (the start-up sequence) and its teardown; the ribbon's small
// operations: the button menus made once at start-up, the help and language menus, the user
// fonts, and the remote-control monitor's settings in the user environment file.

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"
#include "apps/scopeapp/shell/mainwindow/MainWindowNotes.h"

#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "apps/scopeapp/acquisition/DsoAcquisition.h"
#include "apps/scopeapp/acquisition/ScopeApiPort.h"
#include "apps/scopeapp/acquisition/stacking/cMultiDevDlg.h"
#include "apps/scopeapp/dialogs/EnvValue.h"
#include "apps/scopeapp/dialogs/FontSettingDlg.h"
#include "apps/scopeapp/dialogs/JxMessageBox.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/files/AutoSaveSetting.h"
#include "apps/scopeapp/files/SettingsFiles.h"
#include "apps/scopeapp/remote/RemoteCommandTree.h"
#include "apps/scopeapp/remote/RemoteInterpreter.h"
#include "apps/scopeapp/shell/app/JxApplication.h"
#include "apps/scopeapp/shell/app/StartupOptions.h"
#include "apps/scopeapp/shell/cursors/CursorPanel.h"
#include "apps/scopeapp/shell/display/DisplayPanel.h"
#include "apps/scopeapp/shell/display/RefChannelButtons.h"
#include "apps/scopeapp/shell/remotemonitor/RemoteMonitor.h"
#include "apps/scopeapp/shell/keys/KeyControls.h"
#include "apps/scopeapp/shell/ribbon/RibbonWindows.h"
#include "apps/scopeapp/shell/session/PanelMenus.h"
#include "apps/scopeapp/shell/windows/WaveWindows.h"
#include "apps/scopeapp/shell/files/FileReports.h"
#include "apps/scopeapp/shell/form/Ui_MainWindow.h"
#include "apps/scopeapp/shell/horizontal/HorizontalPanel.h"
#include "apps/scopeapp/shell/measure/MeasurePanel.h"
#include "apps/scopeapp/shell/runcontrols/RunControls.h"
#include "apps/scopeapp/shell/selftest/AcquisitionWatch.h"
#include "apps/scopeapp/shell/session/ScopeSession.h"
#include "apps/scopeapp/shell/splash/JxSplashScreen.h"
#include "apps/scopeapp/shell/trigger/TriggerPanel.h"
#include "apps/scopeapp/shell/vertical/VerticalPanel.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "core/remote/JsonSchemaTable.h"
#include "core/remote/JxVISA.h"
#include "core/remote/JxVISAMonitorDlg.h"
#include "core/remote/RemoteFileAccess.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/ScopePaths.h"
#include "libs/scopecalc/DsoAnalysis.h"
#include "libs/scopecalc/scopecalc.h"
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopehw/scopehw.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

// Null means that no window can be called. The constructor stores the window here once its form
// and panel parts exist, and the destructor takes it out before anything else is dismantled. It is
// atomic because library threads may read it while the GUI thread changes it.
std::atomic<MainWindow *> g_pMainWindow{nullptr};

// The static is built on the first call, so a hook can be set before a window exists, whatever the
// order of static initialisation. The reference leads to the one shared set. A hook may stay
// empty: the code here tests exitProcess, makeAutomation and teardownStep before it calls them.
MainWindowHooks &mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

namespace {

// The analysis object as the acquisition worker sees it.
class AnalysisPort final : public AcqAnalysis
{
public:
    // The port borrows the analysis object and never deletes it. The window makes the port after
    // the object and resets it before deleting the object.
    explicit AnalysisPort(DsoAnalysis *analysis) : m_analysis(analysis) {}
    void Run_Single(const CtrlPanelParam &p, WAVE_DATA *w, bool stored, QByteArray extra, bool edit) override
    {
        m_analysis->Run_Single(p, w, stored, extra, edit);
    }
    void StopAllThreads(bool wait) override
    {
        // This entry is looked up by ordinal and called as a plain function, so the object goes in
        // as the first argument. The compiler cannot check the cast: the Stop type must agree with
        // the library's real signature.
        reinterpret_cast<DsoAnalysisOrdinalNo::Stop>(DsoAnalysisOrdinal(DsoAnalysisOrdinalNo::kStopAllThreads))(m_analysis,
                                                                                                               wait);
    }
    DsoAnalysis *facade() const override { return m_analysis; }

private:
    DsoAnalysis *m_analysis;
};

// Finds a display library function by ordinal and casts it to F. The caller picks F and the
// ordinal as a pair and passes the display object as first argument; a mismatched pair still
// compiles but calls the function with the wrong arguments.
template <typename F> F DisplayEntry(int ordinal)
{
    return reinterpret_cast<F>(DsoDisplayOrdinal(ordinal));
}

// The configuration types of the JSON exchange.
const JsonSchemaEntry kConfigTypes[] = {{1, "Electrical Validation"}, {2, "Power Sequence"}};

// The splash stays above every other window, so a box or dialog of the start-up would open
// hidden behind it and the program would seem to hang: the splash steps aside while one is up.
class SplashAside
{
public:
    // A null or already hidden splash is stored as null, which makes the destructor do nothing. So
    // these objects can be nested: the inner one finds the splash hidden and leaves it to the
    // outer one to bring back.
    explicit SplashAside(QWidget *splash) : m_splash(splash && splash->isVisible() ? splash : nullptr)
    {
        if (m_splash)
            m_splash->hide();
    }
    ~SplashAside()
    {
        if (m_splash) {
            m_splash->show();
            // Showing alone need not put the splash back in front of windows opened in the
            // meantime, hence the raise.
            m_splash->raise();
        }
    }
    // A copy would show the splash again when the first of the two objects ends, while the box is
    // still up.
    SplashAside(const SplashAside &) = delete;
    SplashAside &operator=(const SplashAside &) = delete;

private:
    QWidget *m_splash;
};

// A standard one-button box through the modal seam.
void StandardBox(QWidget *splash, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // Declared before the box, so it is destroyed after it: the splash returns when the box has
    // gone.
    SplashAside aside(splash);
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    modalDialogs().execMessageBox(box);
}

} // namespace

// Runs the start-up in a fixed order, as later steps use what earlier ones made. It can return
// early, after step 8 or 9, with startupExit set to 1; the display, analysis, acquisition and
// measurement objects have then not been made and the timers do not run. Whoever creates the
// window has to look at startupExit before going on, and the destructor has to cope with the
// half-built state.
MainWindow::MainWindow(JxSplashScreen *splashScreen, const StartupOptions *options, QWidget *parent)
    : QMainWindow(parent), splash(splashScreen), ui(new Ui_MainWindow)
{
    // 1. The form, and the panel parts on it.
    ui->setupUi(this);
    resize(1280, 800);
    buildParts();

    // 2. From here on the callbacks find the window.
    showStatus(tr("Preparing Environment"));
    g_pMainWindow = this;
    interpreter = std::make_unique<scopeapp::RemoteInterpreter>(*this);
    registerRemoteCommandGroups();
    connect(interpreter.get(), &scopeapp::RemoteInterpreter::storeResponse, this, &MainWindow::storeResponse);
    connect(interpreter.get(), &scopeapp::RemoteInterpreter::storeJSONResponse, this, &MainWindow::storeJSONResponse);

    // Stays alive until the constructor ends, so that opts can refer to it when the caller passes
    // no options.
    const StartupOptions defaults;
    const StartupOptions &opts = options ? *options : defaults;

    // 3. Remote-control server; 4. the pool.
    startRemoteServer(opts);
    // A fixed limit for the application's global pool, in place of Qt's default, which follows the
    // number of processors.
    QThreadPool::globalInstance()->setMaxThreadCount(16);

    // 5. Temp/ belongs to the primary: a second instance would empty it under the first one's feet.
    showStatus(tr("Loading Environment Settings"));
    const QString temp = dso::TempFolder();
    if (opts.primaryInstance)
        ClearFolder(temp);

    // 6. The window's own connections.
    connect(this, &MainWindow::sig_AcquisitionFinished, this, &MainWindow::onAcquisitionNotifyFinished, Qt::QueuedConnection);
    // These connections are queued: the slot runs later, in the window's thread, even when another
    // thread emits the signal, and the emitter does not wait for it. Widgets may therefore be
    // touched in the slots but not at the place of the emit.
    connect(this, &MainWindow::sig_MeasurementUpdate, this, &MainWindow::onMeasurementUpdate, Qt::QueuedConnection);
    connect(this, &MainWindow::sig_DecodeUpdate, this, &MainWindow::onDecodeUpdate, Qt::QueuedConnection);
    connect(this, &MainWindow::sig_FFTUpdate, this, &MainWindow::onFFTUpdate, Qt::QueuedConnection);
    connect(this, &MainWindow::sig_MathUpdate, this, &MainWindow::onMathUpdate, Qt::QueuedConnection);
    connect(this, &MainWindow::sig_VisaUpdate, this, &MainWindow::onVisaUpdate, Qt::QueuedConnection);
    connect(this, &MainWindow::sig_VisaOpenFile, this, &MainWindow::on_bnOpenFile_clicked, Qt::QueuedConnection);
    // A queued signal stores its arguments in an event, for which Qt must know their types by
    // name. For these types just the pointer is stored, so what it points to must still exist when
    // the slot runs.
    qRegisterMetaType<int *>("int*");
    qRegisterMetaType<QStandardItemModel *>("QStandardItemModel*");
    connect(this, &MainWindow::sig_FFTReportUpdate, this, &MainWindow::onFFTReportUpdate, Qt::QueuedConnection);
    connect(this, &MainWindow::sig_VisaSaveFile, this, &MainWindow::on_bnSaveAs_clicked, Qt::QueuedConnection);

    // 7. Hardware control.
    showStatus(tr("Detecting H/W Connection"));
    hwCtrl = new DsoHwCtrl(dso::PathWithSlash(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
    // This temporary port serves for one call. The callback is in place before the lasting port is
    // made and before devices are scanned or opened.
    ScopeHwPort(hwCtrl).SetEnvCallback(&MainWindow::envPropertyCallback);
    // The lasting port, which the device dialog and the acquisition worker are given. It refers to
    // hwCtrl and must go before it.
    hwPort = std::make_unique<ScopeHwPort>(hwCtrl);

    // 8. Device choice; 9. open.
    QList<QString> names;
    if (!chooseDevices(opts.primaryInstance, &names)) {
        failStartup(QStringLiteral("!!"));
        return;
    }
    showStatus(tr("Initializing H/W"));
    // Zero is a failure too: the start goes on only with a positive result.
    if (openDevices(names, true) <= 0) {
        failStartup(QStringLiteral("!"));
        return;
    }
    // The divisor is kept at 1 or more, so an empty device list cannot cause a division by zero.
    // With 8 channels on 2 devices this gives 4.
    channelsPerDevice = hardwareChannelCount() / std::max(1, int(devices.size()));

    // 10. Calibration state.
    checkCalibrationState();

    // 11. The library objects, each handed its callbacks.
    showStatus(tr("Initializing Environment Components"));
    createLibraryObjects();

    // 12. Form wiring and the first window.
    wireForm();

    // 13. Repaint timer: each tick repaints the waveform area only when the renderer drew a pass
    // that has not been asked to be shown yet. The rest of the window repaints itself as its
    // widgets change; repainting all of it on every tick kept a processor busy for pictures
    // that never changed.
    connect(&repaintTimer, &QTimer::timeout, this, &MainWindow::onRepaintTimer);
    // 33 ms gives about 30 ticks a second.
    repaintTimer.start(33);

    // 14. Language.
    const QVariant lang = EnvValue(DSO_ENV_LANG);
    // English is used when the setting is missing or cannot be read as text.
    setLanguage(lang.isValid() && lang.canConvert<QString>() ? lang.toString() : QStringLiteral("en"));

    // 15. Panels, title and menus.
    refreshPanels(-1, 7);
    UpdateTitle();
    buildCalibrationMenu();
    buildHelpMenu();
    applyUserFont();

    // 16. Last user settings.
    loadLastUserSettings();

    // 17. Measurement object and one analysis pass without a waveform.
    ui->btnSaveHtml_Detail->hide();
    // Created before the measurement object, which is handed ownMeasSettingsCallback in the next
    // statement. The window owns both and deletes them in its destructor.
    ownMeasSettings = new MEAS_SETTINGS();
    measurement = new JxMeasurement(&MainWindow::ctrlParamCallback, nullptr, &MainWindow::waveDataCallback,
                                    &MainWindow::alwaysTrueCallback, &MainWindow::ownMeasSettingsCallback,
                                    &MainWindow::envPropertyCallback, &MainWindow::measResultCallback);
    measurement->SetSingleRun(true);
    // Uses the analysis object from step 11 and the control parameters as they stand after the
    // last user settings were loaded, so this call has to stay behind both.
    analysis->Run_Single(ctrlParam(), nullptr, true, QByteArray(), false);

    // 18. Command-line files, opened one by one once the event loop runs.
    if (!opts.positionalArguments.isEmpty()) {
        pendingOpenFiles = opts.positionalArguments;
        // Qt takes over a posted event and deletes it after delivery, so it must be made with new
        // and not be deleted here.
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kOpenPendingFileEvent)));
    }

    // 19. Watchdog.
    connect(&watchdogTimer, &QTimer::timeout, this, &MainWindow::onWatchDogTimer);
    watchdogTimer.start(1000);
}

void MainWindow::showStatus(const QString &text)
{
    if (splash)
        splash->showStatus(text, Qt::AlignLeft | Qt::AlignBottom, Qt::black);
}

// Chooses how remote commands reach the program. A primary instance with host type grpc opens the
// network server, and falls back to the local one if that does not start; with another host type
// it opens the local server at once. A second instance opens neither and uses the internal start.
// Without a JxApplication or its VISA object nothing is set up, the JSON types included.
void MainWindow::startRemoteServer(const StartupOptions &options)
{
    JxApplication *app = JxApplication::instance();
    JxVISA *visa = app ? app->visa() : nullptr;
    if (!visa)
        return;
    visa->setCommandTable(scopeapp::RemoteCommandTree, scopeapp::RemoteCommandTreeRows);
    // One string serves both the local server started below and the monitor's later return to it,
    // so the two cannot drift apart.
    const QString localName = QString::fromLatin1(JxApplication::ownershipKey());
    // The monitor gives this name back to the local socket when it stops a network host.
    visa->setLocalServerName(localName);
    // A network client's file commands reach the working folder and the folder auto save
    // writes to, as they are when the command runs.
    RemoteFileAccess::setFolderSource([] {
        // The function captures nothing, neither the window nor a local, so it stays valid for as
        // long as it is kept. It builds the list anew at each call.
        QStringList folders{dso::WorkingFolder()};
        const QString autoSave = loadAutoSaveSetting().saveDir();
        // With no auto save folder set, the working folder is the only entry.
        if (!autoSave.isEmpty())
            folders.append(autoSave);
        return folders;
    });
    if (options.primaryInstance) {
        // Upper and lower case count as equal here, so "GRPC" selects the network server as well.
        if (options.hostType.compare(QLatin1String("grpc"), Qt::CaseInsensitive) == 0) {
            // The monitor settings are saved only after the server has started, so a port that
            // could not be opened is not recorded. They are saved with the loopback address.
            if (visa->startRPCServer(options.port))
                on_VISAMonitorSaveConfig(JxVISAHostRPC, QStringLiteral("127.0.0.1"), options.port);
            else
                visa->startLocalServer(localName);
        } else {
            visa->startLocalServer(localName);
        }
    } else {
        // The local server name is left to the primary instance.
        visa->startInternal();
    }
    // The table is passed as a pointer and a count, here 2. The array has namespace scope, so the
    // pointer stays valid however long it is kept.
    app->jsonConfigTypes()->setTable(kConfigTypes, int(std::size(kConfigTypes)));
}

// Fills names and devices in step: entry i of one belongs to entry i of the other. Real devices
// are looked for only by the primary instance; if there are none, the demo devices are taken.
// False comes back only when the selection dialog is not accepted. True does not promise a device,
// as the dialog may be accepted with nothing usable selected.
bool MainWindow::chooseDevices(bool primary, QList<QString> *names)
{
    QList<_DEV_INFO> found;
    if (primary) {
        found = scanDevices(true);
        for (const _DEV_INFO &d : found) {
            if (d.usbType != 3) {
                StandardBox(splash, QMessageBox::Information, tr("USB connection"),
                            tr("For the best experience, please use a USB 3.0 cable and port."));
                // One hint is enough, however many devices are on a slower connection.
                break;
            }
        }
    } else {
        // The second instance does not scan, so found stays empty and the code below takes the
        // demo path.
        StandardBox(splash, QMessageBox::Warning, tr("Warning"),
                    tr("Another") + QStringLiteral(" DSO ") +
                        tr("process detected, this program will continue in DEMO mode to avoid device ownership conflict!"));
    }

    if (found.isEmpty()) {
        found = ScopeHwPort(hwCtrl).ScanDemoDevices();
        // Read again by loadLastUserSettings, which loads nothing in demo mode.
        inDemoMode = true;
    } else {
        // The tab goes by its position on the form. A tab inserted before it, or removed earlier
        // in the start, would make 7 mean another page.
        ui->tabWidget->removeTab(7);
    }

    if (inDemoMode) {
        for (int i = 0; i < found.size(); ++i) {
            // Names count from 1: the first demo device is "Demo 1". Every demo device found is
            // taken, without a selection dialog.
            names->append(QStringLiteral("Demo %1").arg(i + 1));
            devices.append(found.at(i));
        }
        SplashAside aside(splash);
        ShowJxMessageBox(tr("Demo Mode"), tr("Instrument not found, this program will continue in DEMO mode") + QLatin1Char('!'),
                         1, tr("OK"), QString(), nullptr);
        return true;
    }
    // With a single instrument there is nothing to choose, so no dialog appears.
    if (found.size() == 1) {
        names->append(found.first().name);
        devices.append(found.first());
        return true;
    }
    // The dialog takes a pointer and a count, hence the contiguous copy. It is declared before the
    // dialog so that it outlives it.
    const std::vector<_DEV_INFO> records(found.begin(), found.end());
    cMultiDevDlg dialog(hwPort.get(), int(records.size()), records.data(), true, nullptr);
    {
        // The inner block ends before the selection is read, so the splash is back for the status
        // texts of the steps that follow.
        SplashAside aside(splash);
        if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return false;
    }
    for (int index : dialog.GetSelectedDevices()) {
        // An index outside the scan result is skipped. With 3 devices found, 0 to 2 are accepted.
        if (index < 0 || index >= found.size())
            continue;
        names->append(found.at(index).name);
        devices.append(found.at(index));
    }
    return true;
}

// Reports the failure and records it, but does not end the program itself: it returns to the
// constructor, which must return at once. The ending differs by cause, "!!" when the device choice
// was not accepted and "!" when opening failed. If an exitProcess hook is set, it receives the
// exit code.
void MainWindow::failStartup(const QString &ending)
{
    SplashAside aside(splash);
    ShowJxMessageBox(tr("Error"),
                     tr("Unable to connect to the selected device(s)") + QStringLiteral("...\r\n") +
                         tr("Program terminated") + ending,
                     3, tr("OK"), QString(), this);
    // The constructor returns at once; the program entry ends the start with its objects'
    // destructors run, so that the server's socket and the instance marker go with it.
    startupExit = 1;
    if (auto &exitHook = mainWindowHooks().exitProcess)
        exitHook(startupExit);
}

// Asks each open device in turn and shows a box for each one that reports the corrupted state, so
// two such devices give two boxes. A query that fails counts as no finding. The start goes on in
// either case.
void MainWindow::checkCalibrationState()
{
    ScopeHwPort hw(hwCtrl);
    for (int i = 0; i < hw.GetDeviceCount(); ++i) {
        int64_t value = 0;
        if (hw.GetDeviceParam(i, DsoHwQuery::kCalibrationState, &value) && value == 4135) {
            SplashAside aside(splash);
            ShowJxMessageBox(tr("Error"),
                             tr("Calibration data corrupted, please restore calibration data back to factory settings "
                                "to solve this issue, if the problem still exist, please contact your local "
                                "distributor for further information") +
                                 QStringLiteral("!!"),
                             3, tr("OK"), QString(), this);
        }
    }
}

// Builds the display, the analysis and the acquisition worker in that order, because the worker's
// constructor takes pointers to the other two parts and to the ports. The library callbacks are
// passed without an object, so they have to find the window by themselves.
void MainWindow::createLibraryObjects()
{
    display = new DsoDisplay();
    DisplayEntry<DsoOrdinal::SetHostCallbacks>(DsoOrdinal::kSetHostCallbacks)(
        display, &MainWindow::flagsCallback, &MainWindow::lockWaveDataCallback, &MainWindow::lockDecodeListCallback,
        &MainWindow::lockMathListCallback, &MainWindow::lockFFTListCallback, &MainWindow::waveDataCallback,
        &MainWindow::refChannelsCallback, &MainWindow::decodeHandlersCallback, &MainWindow::mathResultsCallback,
        &MainWindow::fftResultsCallback, &MainWindow::paintSettingCallback, &MainWindow::evSettingsCallback,
        &MainWindow::drawFinishedCallback, &MainWindow::envPropertyCallback);
    // The draw thread starts after its callbacks are set, as it may call them from its first pass
    // on.
    DisplayEntry<DsoOrdinal::StartDrawThread>(DsoOrdinal::kStartDrawThread)(display);

    analysis = new DsoAnalysis(&MainWindow::flagsCallback, &MainWindow::lockWaveDataCallback,
                               &MainWindow::waveDataCallback, &MainWindow::ctrlParamCallback,
                               &MainWindow::analysisRequestCallback, &MainWindow::measSettingsCallback,
                               &MainWindow::fftSettingsCallback, &MainWindow::mathSettingsCallback,
                               &MainWindow::analysisResultCallback, &MainWindow::setMeasSettingsCallback,
                               &MainWindow::setMathSettingsCallback, &MainWindow::setFFTSettingsCallback,
                               &MainWindow::envPropertyCallback, &MainWindow::measResultCallback);
    analysisPort = std::make_unique<AnalysisPort>(analysis);

    // The validation runs go through the automation library, over this program's own objects.
    if (mainWindowHooks().makeAutomation)
        automationPort = mainWindowHooks().makeAutomation();
    // Covers both an unset hook and a hook that returned nothing, so the worker gets a port in
    // every case.
    if (!automationPort)
        automationPort = std::make_unique<ScopeApiPort>();
    acquisition = new DsoAcquisition(hwPort.get(), display, analysisPort.get(), automationPort.get());
    DsoAcquisition::Callbacks cb;
    cb.ctrlParam = &MainWindow::ctrlParamCallback;
    // Captures nothing and goes through the static callback, unlike evStandardRefused below, which
    // holds the window itself.
    cb.finished = [] { MainWindow::acquisitionFinishedCallback(); };
    cb.hostFlags = &MainWindow::flagsCallback;
    cb.errorCode = &MainWindow::ignoreCountCallback;
    cb.envProperty = &MainWindow::envPropertyCallback;
    cb.evSettings = &MainWindow::evSettingsCallback;
    cb.psList = &MainWindow::powerSeqSettingsCallback;
    cb.evStandardRefused = [this](uint32_t busType) {
        // Moves the call into the window's thread, since it opens the way to widgets. The bus type
        // is copied into the call. With the window as context object, Qt drops a call still
        // waiting when the window is destroyed.
        QMetaObject::invokeMethod(this, [this, busType] { onEVStandardRefused(busType); }, Qt::QueuedConnection);
    };
    // Callbacks and frame interval are set before Start, so that the worker has them from its
    // first pass.
    acquisition->SetCallbacks(cb);
    acquisition->SetFrameInterval(kLiveFrameIntervalMs);
    acquisition->Start();
}

// Runs after the library objects exist and the devices are open, since it adds the first waveform
// window and asks the hardware for its model. The menus are connected first, and the widgets not
// meant to be seen at start are hidden last.
void MainWindow::wireForm()
{
    buildMenus();
    addWaveWindow(QString());
    for (QPushButton *b : {ui->bnStdTrigThresA, ui->bnStdTrigThresB, ui->bnPtcTrigSrcDsThresA, ui->bnPtcTrigSrcDsThresB})
        connect(b, &QPushButton::clicked, this, &MainWindow::on_ThresBtnClicked);
    connect(this, &MainWindow::sig_UpdateRequired, this, &MainWindow::on_RefreshWaveformArea);
    for (QToolButton *b : channelButtons())
        connect(b, &QToolButton::clicked, this, &MainWindow::on_ChBtnClicked);
    connect(&autoSaveTimer, &QTimer::timeout, this, &MainWindow::onAutoSaveTimer);
    installPanelEventFilters();
    horizontal->setPanelUpdating(false);

    readHardwareCapability();

    ui->tabWidget->setCurrentIndex(0);
    on_WidthSettingMouseWheelPre(0);
    on_TrigCountSettingMouseWheelPre(0);
    updateTriggerPanel(0, 0, 0);
    connectRefButtons();

    const QList<QWidget *> hidden = {ui->gbRGB,   ui->lbDebugInfo,  ui->bnOnlineUpdate, ui->lbClockSource,
                                     ui->lbLogger, ui->lbTrigLaunch, ui->lbPassFail,     ui->bnSelfTest};
    for (QWidget *w : hidden)
        w->hide();
}

// Asks the first device only. A model code above 16 allows decoding and one above 18 also allows
// electrical validation: 17 and 18 give decoding alone, 19 gives both. If the query fails both
// stay off. Buttons are only disabled here, never enabled again, so the function suits a single
// call at start-up.
void MainWindow::readHardwareCapability()
{
    int64_t version = -1;
    const bool read = ScopeHwPort(hwCtrl).GetDeviceParam(0, DsoHwQuery::kModelCode, &version);
    decodeCapable = read && version > 16;
    evCapable = read && version > 18;
    if (!decodeCapable)
        ui->bnDecode->setEnabled(false);
    if (!evCapable) {
        ui->btnEV->setEnabled(false);
        ui->bnOpenMEVFile->setEnabled(false);
    }
}

// Restores the settings of the last session, preferring the instrument's own file to the shared
// one. Nothing happens in demo mode, without either file, or when the user asked for defaults.
void MainWindow::loadLastUserSettings()
{
    const QString own = instrumentEnvFile();
    const QString shared = sharedEnvFile();
    const bool ownExists = QFile::exists(own);
    if ((!ownExists && !QFile::exists(shared)) || inDemoMode)
        return;
    // A marker left at 1 by a start that ended while loading means: start with defaults.
    if (EnvValue(DSO_LOAD_LAST_ENV).toInt() != 0 || EnvValue(kEnvUseDefaultSettings).toBool())
        return;
    // Has to be set before the file is loaded and cleared only after the panels are refreshed. If
    // the program ends anywhere in between, the 1 stays behind for the next start to find.
    SetEnvValue(DSO_LOAD_LAST_ENV, 1);
    showStatus(tr("Loading Last User Settings...."));
    loadEnvironmentFile(ownExists ? own : shared);

    // This is a copy: the changes below have no effect until setCtrlParam hands it to the active
    // window.
    CtrlPanelParam p = ctrlParam();
    if (p.IsValidationMode()) {
        // Settings saved in validation mode are replaced as a whole. Otherwise the loaded values
        // are kept and just roll and stream mode are switched off.
        p.SetDefault();
    } else {
        if (p.uModeFlags & ModeFlag::kRoll)
            p.SetRollMode(false);
        if (p.uModeFlags & ModeFlag::kStream)
            p.SetRollModeEx(false);
    }
    // Comes after both branches, so that the run state is the same whether the settings were
    // loaded or reset by SetDefault.
    p.iRunState = -1;
    if (WfmSubWnd *sub = activeSubWindow())
        sub->setCtrlParam(p, WfmSubWnd::kScopeMode);
    refreshPanels(-1, 3);
    SetEnvValue(DSO_LOAD_LAST_ENV, 0);
    // The shared file is used for one start at most: it is removed even when the instrument's own
    // file was the one loaded.
    if (QFile::exists(shared))
        QFile::remove(shared);
}

// Called after a step is finished, with the name of what has just gone, so a hook can follow the
// order of the teardown. Without a hook it does nothing.
void MainWindow::teardownStep(const char *step)
{
    if (mainWindowHooks().teardownStep)
        mainWindowHooks().teardownStep(step);
}

// Takes the window apart from the users of each object to the object itself: first the callbacks'
// way in, then the threads, then what they worked on. The library pointers are tested because a
// start that failed never made them. Members that destroy themselves, such as the interpreter and
// the automation port, go after this body has run.
MainWindow::~MainWindow()
{
    // The library threads still running would otherwise call into a window being taken apart.
    MainWindow *self = this;
    // Clears the pointer only if it still names this window, so another window registered since
    // then is left alone. A failed exchange writes the value found into its first argument, hence
    // the local variable.
    g_pMainWindow.compare_exchange_strong(self, nullptr);
    teardownStep("g_pMainWindow");

    // A draw pass that read the window pointer before it was cleared may still be inside a
    // callback that reads the acquisition worker: end the draw loop before the worker goes.
    if (display) {
        DisplayEntry<DsoOrdinal::StopDrawThread>(DsoOrdinal::kStopDrawThread)(display, true);
        teardownStep("draw loop");
    }
    if (acquisition) {
        // The worker holds the hardware port, the display, the analysis port and the automation
        // port, so it goes before all four.
        delete acquisition;
        acquisition = nullptr;
        teardownStep("acquisition");
    }
    if (display) {
        delete display;
        display = nullptr;
        teardownStep("display");
    }
    if (hwCtrl) {
        // The port refers to the controller, so it is reset first. The analysis port below follows
        // the same rule.
        hwPort.reset();
        delete hwCtrl;
        hwCtrl = nullptr;
        teardownStep("hwCtrl");
    }
    if (analysis) {
        analysisPort.reset();
        delete analysis;
        analysis = nullptr;
        teardownStep("analysis");
    }
    // Cleared before the windows are deleted, so that code run while one closes cannot reach a
    // deleted window through it.
    activeWindow = nullptr;
    while (!waveWindows.isEmpty()) {
        // The window leaves the list before it is closed, so anything that walks the list during
        // close() no longer meets it.
        WfmSubWnd *sub = waveWindows.takeFirst();
        sub->close();
        delete sub;
    }
    teardownStep("windows");

    if (JxApplication *app = JxApplication::instance()) {
        if (JxVISA *visa = app->visa()) {
            // Exactly one host is stopped: TCP if it listens, else RPC if that listens, else the
            // local one, which is not asked first.
            if (visa->isListening(JxVISAHostTCP))
                visa->stop(JxVISAHostTCP);
            else if (visa->isListening(JxVISAHostRPC))
                visa->stop(JxVISAHostRPC);
            else
                visa->stop(JxVISAHostLocal);
        }
    }
    teardownStep("remote");

    // Deleting null is allowed in C++, so a start that failed before step 17 needs no test here.
    delete ownMeasSettings;
    ownMeasSettings = nullptr;
    delete measurement;
    measurement = nullptr;
    teardownStep("measurement");
    // Frees the form's record of pointers. The widgets themselves are children of the window and
    // are deleted by the Qt base class, after this. Nothing may use ui from here on.
    delete ui;
    ui = nullptr;
}

// ---- The ribbon's small operations: the button menus made once at start-up, the help and language
// menus, the user fonts, the trigger page fitting, and the remote-control monitor's settings in
// the user environment file.

namespace {

using panelmenus::OwnMenu;

// The button's own menu, connected once to `slot`.
template <typename Button, typename Slot> void MenuTo(Button *button, MainWindow *window, Slot slot)
{
    // Connecting again would not replace the first connection: a second call for the same button
    // makes the slot run twice for each choice. A button for which OwnMenu gives null is left
    // without a connection.
    if (QMenu *menu = OwnMenu(button))
        QObject::connect(menu, &QMenu::triggered, window, slot);
}

} // namespace

// Connects each menu as a whole rather than its single entries, so parts that fill or refill a
// menu later need no further wiring.
void MainWindow::SetupButtonMenus()
{
    MenuTo(ui->bnLang, this, &MainWindow::on_bnLangMenuTriggered);
    if (QMenu *lang = ui->bnLang->menu()) {
        lang->clear();
        // The order matters: on_bnLangMenuTriggered turns the entry's position into a code with a
        // list of its own and does not read the data stored here. A language added or moved must
        // change in both places.
        for (const char *code : {"en", "zh_TW", "zh_CN"}) {
            auto *action = new QWidgetAction(lang);
            auto *picture = new QLabel(lang);
            // By default scaled() ignores the picture's proportions, so each flag fills the 85 by
            // 22 label exactly.
            picture->setPixmap(QPixmap(QStringLiteral(":/Pic/res/%1.png").arg(QLatin1String(code))).scaled(85, 22));
            picture->setFixedSize(85, 22);
            action->setDefaultWidget(picture);
            action->setData(QString::fromLatin1(code));
            lang->addAction(action);
        }
    }
    MenuTo(ui->bnHelp, this, &MainWindow::on_FileInformationMenuTriggered);
    MenuTo(ui->bnInterpolation, this, &MainWindow::on_DisplayIntpMenuTriggered);
    MenuTo(ui->bnDrawType, this, &MainWindow::on_DisplayDrawTypeMenuTriggered);
    MenuTo(ui->bnPersistence, this, &MainWindow::on_DisplayPersistMenuTriggered);
    MenuTo(ui->bnZoomView, this, &MainWindow::on_DisplaypZoomViewMenuTriggered);
    MenuTo(ui->bnCursorGrpIdx, this, &MainWindow::on_CursorIdxMenuTriggered);
    MenuTo(ui->bnCursor, this, &MainWindow::on_CursorMenuTriggered);
    MenuTo(ui->bnHCursorInfo, this, &MainWindow::on_HCsrInfoMenuTriggered);
    MenuTo(ui->bnVCursorInfo, this, &MainWindow::on_VCsrInfoMenuTriggered);
    MenuTo(ui->bnCursorTrack, this, &MainWindow::on_CsrTrackMenuTriggered);
    MenuTo(ui->bnCursorTargetCh, this, &MainWindow::on_CsrTargetMenuTriggered);
    MenuTo(ui->bnADCBit, this, &MainWindow::on_ADCBitMenuTriggered);      // filled by the acquisition panel
    MenuTo(ui->bnAcquireMode, this, &MainWindow::on_AcquireMenuTriggered); // likewise
    MenuTo(ui->bnCalibration, this, &MainWindow::on_CabMenuTriggered);
    // The demo signals are edited inside their submenus: the menu itself reaches no slot.
    if (QMenu *demo = OwnMenu(ui->bnDemoSignals))
        demo->setFocusPolicy(Qt::NoFocus);
    MenuTo(ui->bnSampleRate, this, &MainWindow::on_SampleRateMenuTriggered);
    MenuTo(ui->bnTimeDiv, this, &MainWindow::on_TimeDivMenuTriggered);
    // Lets a list too long for the screen scroll in one column, where a style might otherwise
    // spread it over several.
    if (QMenu *timeDiv = OwnMenu(ui->bnTimeDiv))
        timeDiv->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    MenuTo(ui->bnTimeOfs, this, &MainWindow::on_TimeOfsMenuTriggered);
    MenuTo(ui->bnRecordLength, this, &MainWindow::on_RecLenMenuTriggered);
}

void MainWindow::buildMenus()
{
    // The test keeps a second call from replacing the menu, which the window owns as its parent.
    // SetupButtonMenus has no such test, so buildMenus is still meant to run once.
    if (!trigTypeMenu)
        trigTypeMenu = new QMenu(this);
    SetupButtonMenus();
}

void MainWindow::buildCalibrationMenu() { acquisitionWatch->buildCalibrationMenu(); }
void MainWindow::buildHelpMenu() { ribbonWindows->buildHelpMenu(); }
void MainWindow::openHelpDocument(int document) { ribbonWindows->openHelpDocument(document); }

void MainWindow::on_bnLangMenuTriggered(QAction *action)
{
    // The sender is the menu, as the connection was made from it. In a direct call there is no
    // sender, the position becomes -1 and the language stays as it is.
    auto *menu = qobject_cast<QMenu *>(sender());
    const int at = menu ? menu->actions().indexOf(action) : -1;
    static const char *codes[] = {"en", "zh_TW", "zh_CN"};
    if (at < 0 || at > 2)
        return;
    // The third entry has position 2 and gives "zh_CN".
    setLanguage(QString::fromLatin1(codes[at]));
}

void MainWindow::on_FontSettingAccepted()
{
    // This gives the new screen font to every waveform window; the layout is then redone for the
    // active one alone.
    applyUserFont();
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
}

// The environment values the window draws with (grid, labels, time stamps) may have changed.
void MainWindow::on_EnvSettingAccepted()
{
    if (WfmSubWnd *sub = activeSubWindow())
        sub->relayout();
    // Asked for even when there is no active window to lay out.
    setFlags(kRedraw, 0);
}

// Spreads the user font over the window in three forms: plain for the panels and channel buttons,
// one point smaller for the horizontal information, italic for the run and default buttons. The
// waveform windows take a second user font. It needs the form and is called at start-up and again
// whenever the font dialog is accepted.
void MainWindow::applyUserFont()
{
    const QFont font = UserFont(1);
    QFont smaller = font;
    // A 9 point font becomes 8. A size of 1 stays, and so does a font set in pixels, for which Qt
    // reports -1; setPointSize does not accept zero or less.
    if (smaller.pointSize() > 1)
        smaller.setPointSize(smaller.pointSize() - 1);
    QFont italic = font;
    italic.setItalic(true);
    for (QWidget *w : {static_cast<QWidget *>(ui->tabWidget), static_cast<QWidget *>(ui->tbWaveWnd),
                       static_cast<QWidget *>(ui->wdCtrlPanel)})
        if (w)
            w->setFont(font);
    for (QToolButton *b : channelButtons())
        b->setFont(font);
    ui->lbHorzInfo->setFont(smaller);
    for (QWidget *w : {static_cast<QWidget *>(ui->bnDefault), static_cast<QWidget *>(ui->bnAutoset),
                       static_cast<QWidget *>(ui->bnForceTrig), static_cast<QWidget *>(ui->bnSingle),
                       static_cast<QWidget *>(ui->bnClear), static_cast<QWidget *>(ui->bnRunStop)})
        w->setFont(italic);
    // The minimum height depends on the fonts, so it is measured after they are set. Done earlier,
    // the ribbon would keep the height of the old font.
    ui->tabWidget->setFixedHeight(ui->tabWidget->minimumSizeHint().height());
    FitTriggerPanel();
    for (WfmSubWnd *sub : waveWindows)
        sub->setScreenFont(UserFont(2));
    update();
}

// ---- Remote-control monitor (the remote-monitor part's but for the dialog's slot).

void MainWindow::on_VISAMonitorSaveConfigSlot(uint uiHostType, QString strIP, ushort uiPort)
{
    // Bridges the dialog's argument types to the function that startRemoteServer also calls. A
    // port held in a ushort, up to 65535, fits an int unchanged.
    on_VISAMonitorSaveConfig(int(uiHostType), strIP, int(uiPort));
}
