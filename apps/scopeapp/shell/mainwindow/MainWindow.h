#pragma once
// The oscilloscope program's one top-level window. Its constructor is the start-up sequence: form,
// remote-control server, instruments (or demo instruments), the four library objects with their
// host callbacks, the first waveform window, the last user settings and the timers. The library
// threads reach it only through the static host callbacks, which answer for the active waveform
// window and give neutral values while there is no main window.

#include "apps/scopeapp/files/AutoSaveSetting.h"
#include "apps/scopeapp/reports/EVExclusionMark.h"
#include "apps/scopeapp/reports/JxEVMarkListPanel.h"
#include "apps/scopeapp/ev/JxEVDetailDialog.h"
#include "libs/scopeapi/ev/VirtualEV.h"
#include "apps/scopeapp/remote/RemoteHost.h"
#include "apps/scopeapp/shell/ev/EvValidation.h"
#include "apps/scopeapp/shell/files/FileReports.h"
#include "common/scope/AnalysisSettings.h"
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqList.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/DevInfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMutex>
#include <QReadWriteLock>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class DsoAcquisition;
class DsoAnalysis;
class DsoDisplay;
class DsoHwCtrl;
class JxMeasurement;
class JxSplashScreen;
class QAction;
class QAbstractItemModel;
class QEvent;
class QKeyEvent;
class QLabel;
class QSpacerItem;
class QMenu;
class QStandardItemModel;
class QSystemTrayIcon;
class QToolButton;
class Ui_MainWindow;
class WfmSubWnd;
struct StartupOptions;
namespace dso {
class LaDecodeHandler;
}
namespace scopeapp {
class RemoteInterpreter;
}
class AcqAnalysis;
class AcqAutomation;
class AcqHardware;
class HorizontalPanel;
class RunControls;
class DisplayPanel;
class CursorPanel;
class VerticalPanel;
class MeasurePanel;
class TriggerPanel;
class AcquisitionWatch;
class ScopeSession;
class RefChannelButtons;
class RemoteMonitor;
class RibbonWindows;
class KeyControls;
class WaveWindows;

class MainWindow;
// The process's main window; null before construction and from the close sequence on.
extern std::atomic<MainWindow *> g_pMainWindow;

// What the start-up and the close sequence use of the files subsystem, and the exit of a failed
// start. Until that subsystem lands the file operations do nothing (and answer false); tests put
// recording doubles here.
struct MainWindowHooks
{
    std::function<bool(MainWindow &, const QString &path)> loadEnvironmentFile;
    std::function<bool(MainWindow &, const QString &path, int windowIndex)> saveEnvironmentFile;
    // The open operation with a file name (the command-line files); false when it failed.
    std::function<bool(MainWindow &, const QString &path)> openFile;
    // The open operation without a name (it asks), and the save-as operation.
    std::function<void(MainWindow &)> askOpenFile;
    std::function<void(MainWindow &)> saveAs;
    // Told the exit code of a failed start (MainWindow::startupExitCode keeps it as well).
    std::function<void(int code)> exitProcess;
    // Called at each teardown step with its name, for the close-order tests.
    std::function<void(const char *step)> teardownStep;
    // Called by the operations that come with later parts of the program (name, integer arguments).
    std::function<void(const char *name, int a, int b)> operationCalled;
    // Called by the change-mask dispatcher and each panel builder it runs (name, mask or update type).
    std::function<void(const char *name, int a, int b)> panelBuilt;
    // The automation library the validation runs go through: the library itself unless a test
    // hands in a stand-in.
    std::function<std::unique_ptr<AcqAutomation>()> makeAutomation;
};
MainWindowHooks &mainWindowHooks();

class EnvSettingDlg;
class JxAbout;
class DvmDlg;
class FontSettingDlg;

class MainWindow : public QMainWindow, public scopeapp::RemoteHost
{
    Q_OBJECT

public:
    // State bits of stateFlags.
    static constexpr uint32_t kWaveform = 0x1, kUnsaved = 0x10, kDecodePosted = 0x20, kRedraw = 0x100,
                              kMeasPending = 0x200, kMathPending = 0x400, kFFTPending = 0x800,
                              kDecodePending = 0x1000, kAcqFinished = 0x4000, kClosing = 0x8000;
    // The custom event that opens the next command-line file.
    static constexpr int kOpenPendingFileEvent = 1001;
    // Environment keys read and written here.
    static constexpr int DSO_ENV_LANG = 0x1234567, DSO_LOAD_LAST_ENV = 0x133064;
    static constexpr int kEnvUseDefaultSettings = 4;
    // The live view's pace: at most five acquisitions a second are armed and shown. Each one
    // costs the draw pass and the painting of the waveform area (about 13 ms of a processor), so
    // an idle program stays well below a tenth of one.
    static constexpr int kLiveFrameIntervalMs = 200;

    MainWindow(JxSplashScreen *splash, const StartupOptions *options, QWidget *parent = nullptr);
    ~MainWindow() override;

    // ---- Host callbacks (plain function pointers for the libraries).
    static int flagsCallback();
    static bool lockWaveDataCallback(bool lock);
    static bool lockDecodeListCallback(bool lock);
    static bool lockMathListCallback(bool lock);
    static bool lockFFTListCallback(bool lock);
    static WAVE_DATA waveDataCallback();
    static QList<REF_CH_INFO> refChannelsCallback();
    static QList<dso::LaDecodeHandler *> decodeHandlersCallback();
    static QList<WAVE_CAL_DATA> mathResultsCallback();
    static QList<WAVE_CAL_DATA> fftResultsCallback();
    static PAINT_SETTING paintSettingCallback();
    static EV_SETTINGS evSettingsCallback();
    static int drawFinishedCallback();
    static QVariant envPropertyCallback(int key);
    static CtrlPanelParam ctrlParamCallback();
    static bool analysisRequestCallback();
    static MEAS_SETTINGS measSettingsCallback();
    static _FFT_SETTINGS fftSettingsCallback();
    static _MATH_SETTINGS mathSettingsCallback();
    static int analysisResultCallback(int kind);
    static void setMeasSettingsCallback(const MEAS_SETTINGS &settings);
    static void setMathSettingsCallback(const _MATH_SETTINGS &settings);
    static void setFFTSettingsCallback(const _FFT_SETTINGS &settings);
    static QByteArray measResultCallback();
    static MEAS_SETTINGS ownMeasSettingsCallback();
    static bool alwaysTrueCallback();
    static int acquisitionFinishedCallback();
    static QList<PowerSeqItem> powerSeqSettingsCallback();
    static void ignoreCountCallback(uint32_t count);

    // ---- Operations the construction, callbacks and events use.
    QList<_DEV_INFO> scanDevices(bool onPool);
    int openDevices(const QList<QString> &names, bool onPool);
    void on_VISAMonitorSaveConfig(int hostKind, const QString &address, int port);
    CtrlPanelParam ctrlParam() const override;
    // The window of the current tab (or of forcedWindowIndex); GUI thread only.
    WfmSubWnd *activeSubWindow() const;
    WAVE_DATA waveData() const override;
    PAINT_SETTING paintSetting() const;
    MEAS_SETTINGS measSettings() const override;
    void setMeasSettings(const MEAS_SETTINGS &settings) override;
    void setMathSettings(const _MATH_SETTINGS &settings);
    void setFFTSettings(const _FFT_SETTINGS &settings);
    void onAnalysisResultReady(int kind);
    void buildMenus();
    WfmSubWnd *addWaveWindow(const QString &name);
    void installPanelEventFilters();
    QList<QToolButton *> channelButtons() const;
    void updateTriggerPanel(int a, int b, int c);
    void connectRefButtons();
    void refreshPanels(int windowIndex, int mask);
    void buildCalibrationMenu();
    void buildHelpMenu();
    void applyUserFont();
    Q_INVOKABLE void UpdateTitle();
    bool confirmExit(const QString &title, bool unsavedWork);
    QAction *currentTrigTypeAction(QMenu *menu) const;
    bool loadEnvironmentFile(const QString &path);
    bool saveEnvironmentFile(const QString &path, int windowIndex);
    bool loadTranslation(const QString &file);
    void setLanguage(const QString &code);

    // ---- Save as (the files part's) and auto save (GUI thread).
    // The save-as dialog for the current window, then the job of the chosen type under the wait
    // dialog; the saved file is shown in the desktop's file browser. False when nothing was saved.
    bool saveAsCurrentWindow();
    bool saveValidationProject();
    bool saveRemoteProject(const QString &path);
    void finishProjectOpen(bool ev);
    void showSaveFailure();
    // The auto-save pass over the current window: kind 0 after an acquisition, 1 on the timer.
    void runAutoSave(const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types, int kind);
    // The save-as record kept from one dialog to the next while the program runs.
    SAVEAS_SETTING lastSaveAsSetting() const { return stSaveAsSetting; }
    // The configured size of exported pictures (0 in a dimension: its default).
    QSize pictureSize() const { return szPicture; }
    void setPictureSize(const QSize &size) { szPicture = size; }
    // An auto-save pass is writing (its pictures are 800 x 600).
    bool isSaving() const { return fSaving.load(); }
    bool isAutoSaveTimerActive() const { return autoSaveTimer.isActive(); }
    // ---- Control-panel state: every control-panel operation changes a copy of the active
    // window's settings, stores it back and hands the setter's change mask here.
    void ApplyChangeFlags(int iUpdateItem, int iUpdateType);
    void UpdateRunStopButtons();
    void EnableControlsForRollMode();
    void UpdateEvSidePanel();
    void SelectWaveWindow(int index, int previousIndex, int closedIndex);
    void SetStateFlags(int mask, bool set) { setFlags(set ? uint32_t(mask) : 0, set ? 0 : uint32_t(mask)); }
    static QAction *NextMenuAction(QMenu *menu, bool &passedChecked);
    // The tab text of a window showing `fileName` (folder and ".MOW" dropped, cut at 32).
    static QString WaveTabText(const QString &fileName);
    bool hasRealDevice() const;

    // The group builders ApplyChangeFlags runs, in its order (iUpdateType: 1 value lists,
    // 2 texts and states, 4 fixed menus).
    void RefreshTimeDivPanel(int iUpdateType);
    void RefreshHorzPosPanel(int iUpdateType);
    void RefreshSampleRatePanel(int iUpdateType);
    void RefreshHorzInfo(int iUpdateType);
    void RefreshRecordLengthPanel(int iUpdateType);
    void RefreshChannelButtons(int iUpdateType);
    void RefreshDemoSignalPanel(int iUpdateType);
    void RefreshMathSettings(int iUpdateType);
    void RefreshTriggerTypePanel(int iUpdateType);
    void RefreshTriggerPanel(int iUpdateType);
    void RefreshAcquirePanel(int iUpdateType);
    void RefreshDisplayPanel(int iUpdateType);
    void RefreshCursorPanel(int iUpdateType);
    void RefreshRefChButtons();
    void SetupButtonMenus();

    // ---- Vertical side.
    static QPixmap MakeChannelButtonIcon(int index, const QColor &colour, bool bandwidthLimited, bool acCoupled,
                                         bool on, bool enabled);
    static QPixmap MakeChannelMenuIcon(int index, const QColor &colour, bool on);
    static QPixmap RefChButtonIcon(int slot, const QColor &colour, bool shown, bool loaded);
    void OpenAdditionalChannelSettings(int page);
    // The High Update Rate report: one line per listed setting that differs.
    static QString DescribeHURChanges(const CtrlPanelParam &before, const CtrlPanelParam &after);
    // Picks the trigger page of the current record and fits the trigger group to it.
    void FitTriggerPanel();

    // ---- Trigger panel (shell/trigger).
    // Checks the entries (in submenus too) whose number is `value`; true when one was.
    static bool CheckMenuEntries(QMenu *menu, int value);
    static void MakeMenuCheckable(QMenu *menu);
    void RefreshTriggerTypeIcons();
    void BuildWidthTypeMenus(const QStringList &first, const QStringList &second);
    void RebuildWidthTypeMenu(int type, int firstGroup);
    void UpdateWidthTypeIcons(int index, int holdIndex);
    // Moves the current trigger's times onto the width and hold grids; true when one moved.
    bool AlignTriggerTimes(const CtrlPanelParam &p);
    // The current protocol trigger's own dialog; true when it was closed with OK.
    bool openProtocolTriggerSettings(const QString &titleBase);
    int triggerWidthGranularity() const;
    int triggerHoldGranularity() const;
    void on_TrigWaitModeMenuTriggered(QAction *action);
    void on_StdTrigSrcMenuTriggered(QAction *action);
    void on_StdTrigSlopeMenuTriggered(QAction *action);
    void on_StdTrigVideoMenuTriggered(QAction *action);
    void on_PatternThresBtnMouseWheel(int index, int delta);
    void on_StdTrigWidthMethodTriggered(int method);
    void on_StdTrigWidthMenuTriggered(QAction *action);
    void on_StdTrigWidthMenuTriggered2(QAction *action);
    void on_WidthSettingMouseWheel(int iTrig, int iDelta, int iType, double &dValue, int iUnit, double &dValue2,
                                   int iUnit2, int iMin);
    void on_bnTrigWidthValueUpdate(int iTrig, int iTrigOn, int &iType, double &dValue, int &iUnit, double &dValue2,
                                   int &iUnit2, bool fEnableUI);
    void on_TrigWidthValueUpdate(int iTrigType, int iIdx, int iType, double dValue, int iUnit, double dValue2,
                                 int iUnit2);
    void on_TrigCountSettingMouseWheel(int iDelta, int32_t &iValue, int iUnit);
    void on_TrigCountUpdate(double dValue);
    void RefreshPatternPanel();
    void BuildPatternValueMenu(int input);
    void BuildPatternIconMenu(int input);
    void on_PatternMenuTriggered(QAction *action);
    void on_PatternTrigTriggered(int condition);
    void on_PatternWidthSettingMouseWheel(int iTrig, int iPatternIdx, int iDelta, int iType, double &dValue,
                                          int iUnit, int iMin);
    void on_bnTrigPatternWidthValueUpdate(int iIdx, int iTrigOn, int &iType, double &dValue, int &iUnit);
    void on_PatternBtnMouseWheel(int iSrc, int iDelta);
    QMenu *patternPictureMenu() const;
    // Opens online document 1-4 of the help menu in the current language's set.
    void openHelpDocument(int document);

    // ---- Remote-control monitor settings in the user environment file.
    bool LoadRemoteMonitorConfig(int &hostType, QString &address, ushort &port);
    QStringList LoadRemoteCommandTemplates();
    bool remoteCommandRunning() const { return inRemoteCommand; }
    void setRemoteCommandRunning(bool on) { inRemoteCommand = on; }

    // The title state that the validation operations set.
    void setReAnalysisMode(bool on) { reAnalysisMode = on; }
    void setReportModified(bool on) { evReportModified = on; }
    bool reportModified() const { return evReportModified; }
    // The automation library's calls; null before the library objects exist.
    AcqAutomation *automation() const { return automationPort.get(); }
    int selfTestCounter() const;
    QList<QToolButton *> refChannelButtons() const;

    // The instrument file of the last user settings, and the older shared one.
    QString instrumentEnvFile() const;
    static QString sharedEnvFile();

    // ---- RemoteHost.
    void setCtrlParam(const CtrlPanelParam &param) override;
    void visaUpdate(int item, int type) override;
    void updateChannelControls(int mask) override;
    void lockActiveWindowData(bool lock) override;
    QList<_DEV_INFO> deviceList() const override;
    QString modelName(int productId) const override;
    int hardwareChannelCount() const override;
    int acquisitionStatus() const override;
    void requestRearm() override;
    void wakeUp() override;
    void forceTrigger() override;
    void closeWindow() override;
    // The rest of RemoteHost (the validation side is the validation part's, the remote save the files part's).
    scopeapp::RemoteFileRequest &remoteFileRequest() override;
    void saveAs() override;
    void openFileQueued() override;
    void saveHtmlReport() override;
    QSize minimumWindowSize() const override;
    QSize availableScreenSize() const override;
    void resizeWindow(int width, int height) override;
    void hideToTray() override;
    void showFromTray() override;
    void clearPersistence() override;
    bool evMode() const override;
    bool hasActiveWindow() const override;
    bool realInstrumentOpen() const override;
    void evOperation(scopeapp::RemoteEvOperation operation) override;
    uint64_t evTestCount() const override;
    uint64_t evFailCount() const override;
    void setEvControlChecked(scopeapp::RemoteEvControl control, bool checked) override;
    void setEvControlValue(scopeapp::RemoteEvControl control, int value) override;
    int evControlValue(scopeapp::RemoteEvControl control) const override;
    int evBrowseMaximum() const override;
    EV_SETTINGS evSettings() const override;
    bool setEvSettings(const EV_SETTINGS &settings) override;
    void setWorkMode(int mode) override;
    void clearEvResults() override;
    void setEvSettingsChanged() override;
    bool loadEvSettingsFile(const QString &path, EV_SETTINGS &settings) override;
    bool saveEvSettingsFile(const QString &path, const EV_SETTINGS &settings) override;
    bool loadEvSettingsJsonFile(const QString &path, EV_SETTINGS &settings) override;
    bool loadEvSettingsJson(const QByteArray &document, EV_SETTINGS &settings) override;
    QByteArray saveEvSettingsJson(const EV_SETTINGS &settings, qint64 maximum) override;
    CtrlPanelParam automationCtrlParam() const override;
    bool loadEvAcquisition(int acquisition, int page, int parameter, QList<scopeapp::RemoteEvRecord> *records) override;
    void reloadEvBrowse(int acquisition) override;
    void setDetailRecords(const QList<scopeapp::RemoteEvRecord> &records) override;
    void zoomToTimeRange(double start, double end) override;
    void redrawWindow() override;
    QAbstractItemModel *overviewModel() const override;
    std::unique_ptr<QAbstractItemModel> overviewPlainCopy() const override;
    int detailPageCount() const override;
    int currentDetailPage() const override;
    QAbstractItemModel *detailPageModel(int page) const override;
    std::unique_ptr<QAbstractItemModel> detailPagePlainCopy(int page) const override;
    void showDetailPage(int page) override;
    scopeapp::RemoteRowKey detailRowKey(int page, int row) const override;
    QList<int> detailFailList(int page) const override;
    QList<int> detailPassList(int page) const override;
    QAbstractItemModel *decodeReportModel() const override;
    int decodePageCount() const override;
    void showDecodePage(int page) override;
    void updateEditMeasSettings(const MEAS_SETTINGS &settings) override;
    QString measData(int item, int statistic, bool valueOnly) override;
    void setRemoteMeasSettings(const MEAS_SETTINGS &settings) override;
    bool runRemoteMeasurement(int channel, int type, QString *text) override;
    // The save and open operations of a remote request (the request is cleared first).
    bool saveRemoteFile();
    bool openRemoteFile();

    // ---- Validation runs, browse and files (the validation part in shell/ev, the files part in shell/files).
    // True with a connected instrument; else the "Device Required" box and false.
    bool RequireEVDevice();
    // True unless the automation library answered that it has no test for the standard of the
    // active window's EV settings; then a box naming the standard and false.
    bool RequireEVStandard();
    // The worker found no test for the standard of the run it was asked for and started nothing:
    // a run still asked for is stopped and the box names the standard (GUI thread).
    void onEVStandardRefused(uint32_t busType);
    // Stops the EV run the active window's copy asks for; false when none runs.
    bool stopRefusedEVRun();
    // Waits (events served, input held back) until the worker reports itself stopped, at most 10 s.
    void WaitForVaUtilBackgroundStop();
    // The ribbon and splitter for the validation side panel or the standard controls.
    void UpdateVaUtilLayout();
    bool HasFlags(uint32_t mask) const { return (flags() & mask) != 0; }
    // The automation library's work folder (the document folder without one).
    QString validationWorkFolder() const;
    // Replays an EV capture log through the EV decoder (GUI thread, behind a progress dialog).
    void EVReplay(const QString &path);

private:
    // The validation part, made with the window so that the names below reach the state it owns
    // from the start; buildParts() attaches it to the session.
    std::unique_ptr<EvValidation> evPart{std::make_unique<EvValidation>()};

public:
    EvValidation &validation() const { return *evPart; }
    // ---- Exclusion marks: the current tab's list, in order (the validation part's).
    QList<EVExclusionMark> &lstExclusionMarks{evPart->lstExclusionMarks};
    bool &fExclusionMarksChanged{evPart->fExclusionMarksChanged};  // changed since the last re-analysis
    bool &fExclusionMarksLocked{evPart->fExclusionMarksLocked};    // a loaded modified report: no changes
    void RefreshExclusionVisual(int item, int acquisition, int frame);
    Q_INVOKABLE void PersistExclusionMarksToCurrentTab();
    // The "Exclude List" of the side panel (the validation part's), made on first use.
    void EnsureExclusionPanel();
    void SetExclusionPanelVisible(bool show);
    bool isExclusionPanelVisible() const { return exclusionPanelVisible; }
    JxEVMarkListPanel *exclusionPanel() const { return evPart->pExclusionPanel; }
    QLabel *exclusionPanelTitle() const { return evPart->pExclusionPanelTitle; }
    Q_INVOKABLE void RefreshExclusionPanel();
    Q_INVOKABLE void ReapplyAllExclusionVisuals();
    Q_INVOKABLE void RefreshExclusionMarkUiState();
    // Re-analysis: the modified reports from the originals and the marks.
    Q_INVOKABLE void BuildModifiedReportsFromOriginal();
    Q_INVOKABLE void ApplyExclusionMarksToReport();
    Q_INVOKABLE void RefreshModifiedBanner();
    void ReanalyseEVResults();
    // EV settings opened from a file into the active window.
    void ApplyOpenedEvSettings(const EV_SETTINGS &settings);
    // The automation library's occurrences of parameter `row` in a packet of an acquisition.
    bool LoadEVAcquisition(int acquisition, int row, int packet, QList<EV_PARAM_RECORD> *records);
    // The HTML report exports (the files and reports part's).
    void ExportEVHtmlReport();
    void ExportPowerSeqHtmlReport();
    // The power-sequence report tabs of acquisition k (-1 the last kept).
    void ShowPowerSeqReports(int k);
    // The report header's model text (each connected model once, each followed by "; ") and the
    // connected instruments' serial numbers joined by ",".
    QString reportModelText() const;
    QString reportSerialText() const;
    QString reportHeaderLine(uint32_t busType) const;
    // The capture log of the work folder.
    QString evCaptureLogPathOfWorkFolder() const;
    QString evCaptureLog() const { return evCaptureLogPath; }
    // The validation part of a finished acquisition: reports, browse range, counts, stop conditions.
    void takeValidationAcquisition(WfmSubWnd *sub);
    // The open of one file into a new window (the status of the load: 0 or 256-262).
    int openFileIntoNewWindow(const QString &path, bool fromRemote);
    // The status message of a failed open (none for 0).
    void reportOpenStatus(int status);
    // The largest number of waveform windows.
    static constexpr int kMaxWaveWindows = FileReports::kMaxWaveWindows;

    // Validation mode of the main window, and new validation settings waiting for the next
    // acquisition to rebuild the report tabs (the validation part's).
    bool &bEVMode{evPart->bEVMode};
    bool &bEVSettingsChanged{evPart->bEVSettingsChanged};

    // ---- Read access for the program entry and tests.
    Ui_MainWindow *form() const { return ui; }
    DsoHwCtrl *hardware() const { return hwCtrl; }
    DsoDisplay *renderer() const { return display; }
    DsoAnalysis *analyser() const { return analysis; }
    DsoAcquisition *acquisitionWorker() const { return acquisition; }
    const QList<WfmSubWnd *> &waveformWindows() const { return waveWindows; }
    bool demoMode() const { return inDemoMode; }
    // The exit code of a start that failed (the device choice cancelled, the instruments not
    // opened), -1 while it went on: the window is not built further and the program ends.
    int startupExitCode() const { return startupExit; }
    uint32_t flags() const;
    void setFlags(uint32_t set, uint32_t clear);
    bool hasDecodeCapability() const { return decodeCapable; }
    bool hasEvCapability() const { return evCapable; }
    int forcedIndex() const { return forcedWindowIndex; }
    void setForcedWindowIndex(int index);
    // The window the library threads see: written by the GUI thread whenever the current tab,
    // the forced index or the window list changes, so that no worker reads the tab widget.
    WfmSubWnd *activeWindowForWorkers() const { return activeWindow.load(); }
    // A library thread's use of the published window: a closing tab waits for every use to end
    // before its window goes, so a copy is never made from a deleted window.
    class WindowUse
    {
    public:
        explicit WindowUse(const MainWindow &w) : guard(&w.windowsGuard), window(w.activeWindow.load()) {}
        WfmSubWnd *get() const { return window; }

    private:
        QReadLocker guard;
        WfmSubWnd *window;
    };
    // Drawn passes since start (each completed draw-finished call).
    uint64_t drawnPasses() const { return drawPasses.load(); }
    // Acquisitions handed to a waveform window since start.
    uint64_t shownFrames() const { return framesShown; }

signals:
    void sig_CloseChSetting();
    void sig_UpdateCtrlParamToChSetting(CtrlPanelParam *param);
    void sig_UpdateCtrlParamToDataGenSetting(CtrlPanelParam *param);
    void sig_AcquisitionFinished();
    void sig_MeasurementUpdate(QStandardItemModel *model, QByteArray results);
    void sig_DecodeUpdate();
    void sig_FFTUpdate();
    void sig_MathUpdate();
    void sig_VisaUpdate(int item, int type);
    void sig_VisaOpenFile();
    void sig_VisaSaveFile();
    void sig_UpdateRequired();
    void sig_FFTReportUpdate(QString title, QStandardItemModel *model, int a, int b, int *widths);
    // The interpreter's answers, for the remote-control server.
    void storeResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QByteArray baResponse);
    void storeJSONResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QString strConfigType, QByteArray baResponse);

public slots:
    // The remote-control server's commands, handed to the interpreter.
    void receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara, QStringList iaRegExpStr);
    void receivedJSONFile(uint uiJobId, QByteArray szPayload);
    void requestJSONFile(uint uiJobId, int iConfigType, qint64 i64Count);
    // The tray icon's menu: the icon goes and the window shows again.
    void on_SysTrayIconMenuTrigger(QAction *action);

    void onAcquisitionNotifyFinished();
    void onMeasurementUpdate(QStandardItemModel *model, QByteArray results);
    void showAcquiredMeasurement();
    void onDecodeUpdate();
    void onFFTUpdate();
    void onMathUpdate();
    void onFFTReportUpdate(QString title, QStandardItemModel *model, int a, int b, int *widths);
    void onVisaUpdate(int item, int type);
    void on_UpdateWfm(int iUpdateItem);
    void on_ThresBtnClicked();
    void on_RefreshWaveformArea();
    void onRepaintTimer();
    void on_ChBtnClicked();
    void onAutoSaveTimer();
    void onWatchDogTimer();
    void on_ThresBtnMouseWheel(int index, int delta);
    void on_SampleRateMouseWheel(int delta);
    void on_TimeScaleMouseWheel(int delta);
    void on_TimeOfsMouseWheel(int delta);
    void on_WidthSettingMouseWheelPre(int delta);
    void on_Pattern1WidthSettingMouseWheelPre(int delta);
    void on_Pattern2WidthSettingMouseWheelPre(int delta);
    void on_TrigCountSettingMouseWheelPre(int delta);
    void on_bnTrigWidthTypeWheel(int delta);
    void on_bnTrigWidthTypeWheel2(int delta);
    void on_ChBtnMouseWheel(int channel, int delta);
    void on_ChBtnMouseRClick(int channel);
    void on_TrigTypeMenuTriggered(QAction *action);
    void on_AcquireMenuTriggered(QAction *action);
    void on_ADCBitMenuTriggered(QAction *action);
    void on_SampleRateMenuTriggered(QAction *action);
    void on_RecLenMenuTriggered(QAction *action);
    void on_TimeDivMenuTriggered(QAction *action);
    void on_TimeOfsMenuTriggered(QAction *action);
    void on_WfmWndHorzInfoClicked(QRect rcHorzInfo);
    void on_WfmWndTrigInfoClicked(QRect rcTrigInfo);
    void on_PatternMainTriggered(QAction *action);
    void on_bnRefChClicked();
    void on_RefChInfoUpdated(REF_CH_INFO cRefChInfo, int iRefIdx);
    void onWfmSubNotifyRepaint();
    void onTimer_SelfTest();
    void on_WfmWndKeyPress(int iKey);
    void on_WfmWndVoltDivClicked(int iCh, QRect rect, bool fSwitchOnOff);
    void on_ThresClickLineEditUpdated(int iCustData, QString strText);
    void on_ChSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);
    void on_TrigAdvSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);
    void on_DataGenSettingChanged(CtrlPanelParam *pCtrlParam, int iChangeItem);
    void on_DisplayIntpMenuTriggered(QAction *action);
    void on_DisplayDrawTypeMenuTriggered(QAction *action);
    void on_DisplayPersistMenuTriggered(QAction *action);
    void on_DisplaypZoomViewMenuTriggered(QAction *action);
    void on_CursorIdxMenuTriggered(QAction *action);
    void on_CursorMenuTriggered(QAction *action);
    void on_HCsrInfoMenuTriggered(QAction *action);
    void on_VCsrInfoMenuTriggered(QAction *action);
    void on_CsrTrackMenuTriggered(QAction *action);
    void on_CsrTargetMenuTriggered(QAction *action);
    void on_bnLangMenuTriggered(QAction *action);
    void on_FontSettingAccepted();
    void on_EnvSettingAccepted();
    void on_VISAMonitorSaveCommand(QStringList strCommands);
    void on_VISAMonitorSaveConfigSlot(uint uiHostType, QString strIP, ushort uiPort);

    // Connected by object name by the form.
    void on_bnOpenFile_clicked();
    void on_bnSaveAs_clicked();
    void on_bnAutoSave_clicked();
    void on_bnEnvSetting_clicked();
    void on_bnFontSetting_clicked();
    void on_bnPersistenceClear_clicked();
    void on_bnOpenREF_clicked();
    void on_btnMeasurement_clicked();
    void on_btnDVM_clicked();
    // The menus of the Help and Calibration buttons (their entries' data choose).
    void on_FileInformationMenuTriggered(QAction *action);
    void on_CabMenuTriggered(QAction *action);
    void on_btnMath_clicked();
    void on_btnFFT_clicked();
    void on_btnDecode_clicked();
    void on_bnTimingSeq_clicked();
    void on_btnEV_clicked();
    void on_bnOpenMEVFile_clicked();
    void on_btnReplayEVCaptureLog_clicked();
    void on_bnRollMode_clicked();
    void on_bnSelfTest_clicked();
    void on_btnVISAMonitor_clicked();
    void on_tbWaveWnd_currentChanged(int index);
    void on_tbWaveWnd_tabCloseRequested(int index);
    void on_bnAutoset_clicked();
    void on_bnClear_clicked();
    void on_bnDecode_clicked();
    void on_bnDefault_clicked();
    void on_bnDigital_clicked();
    void on_bnEVBrowseFirst_clicked();
    void on_bnEVBrowseLast_clicked();
    void on_bnEVBrowseNext_clicked();
    void on_bnEVBrowsePrev_clicked();
    void on_bnEVClear_clicked();
    void on_bnExitEV_clicked();
    void on_bnFFT_clicked();
    void on_bnForceTrig_clicked();
    void on_bnFreeRunEV_clicked();
    void on_bnImportPS_clicked();
    void on_bnMath_clicked();
    void on_bnPatternP1_clicked();
    void on_bnPatternP2_clicked();
    void on_bnPatternR1_clicked();
    void on_bnPatternR2_clicked();
    void on_bnRunStopEV_clicked();
    void on_bnRunStop_clicked();
    void on_bnScrnType1x1_clicked();
    void on_bnScrnType1x2_clicked();
    void on_bnScrnType1x3_clicked();
    void on_bnScrnType1x4_clicked();
    void on_bnScrnType2x1_clicked();
    void on_bnScrnType2x2_clicked();
    void on_bnScrnType3x1_clicked();
    void on_bnScrnType4x1_clicked();
    void on_bnSingleEV_clicked();
    void on_bnSingle_clicked();
    void on_bnStopEV_clicked();
    void on_bnTrigAdv_clicked();
    void on_bnTrigCount_clicked();
    void on_bnTrigPattern1_pressed();
    void on_bnTrigPattern2_pressed();
    void on_bnTrigPattern3_pressed();
    void on_bnTrigPattern4_pressed();
    void on_bnTrigPatternP2Posi_clicked();
    void on_bnTrigSetDlg_clicked();
    void on_bnTrigType_clicked();
    void on_bnTrigWidthValue_clicked();
    void on_btnApplyColor_clicked();
    void on_btnEVMarkList_clicked();
    void on_btnEV_2_clicked();
    void on_btnSaveEVPrj_clicked();
    void on_btnSaveHtml_Detail_clicked();
    void on_btnSaveHtml_clicked();
    void on_spEVBrowse_editingFinished();
    void on_ReloadEVBrowse(int iIndex, bool fAnalysis = true);
    void on_EVDetailMarkChanged(int iType, int iItem, int iAcqIdx, int iFrameIdx, int iSubIdx, bool fMark);
    void on_EVDetailBulkMarkChanged(int iDetailTabIdx, int iRowIdx, int iWavIdx, int iFrameIdx, int iRefCount,
                                    bool fMark);
    void on_EVDetailReportClicked(int iItemIdx, int iRowIdx, int iWavIdx, int iFrameIdx);
    void on_EVDetailDataClicked(double dbPt_1, double dbPt_2);
    void on_PSTestOverviewReportClicked(int iWavIdx);
    void on_PSDetailReportClicked(int iRowIdx, int iWavIdx);
    void on_ExclusionPanelClearRequested(const QList<JxEVMarkListPanel::Entry> &selected);
    void on_ExclusionPanelNavigateRequested(const JxEVMarkListPanel::Entry &entry);
    void on_stackedWidget_currentChanged(int index);

protected:
    // The event handling (its own source file).
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Fixes the tool tabs' height to their minimum (not part of the event handling's file).
    void resizeEvent(QResizeEvent *event) override;

private:

    // One of the four window locks the renderer takes in pairs. The window a thread's lock took
    // stays that thread's target until the matching unlock, whatever tab became current meanwhile.
    struct PinnedLock
    {
        struct Pin
        {
            WfmSubWnd *window = nullptr;
            int depth = 0;
        };
        QMutex guard;
        QHash<Qt::HANDLE, Pin> byThread;
    };
    enum LockKind { kLockWave, kLockDecode, kLockMath, kLockFFT, kLockKinds };
    static bool pinnedLock(LockKind kind, bool lock);
    WfmSubWnd *workerWindow() const { return activeWindowForWorkers(); }
    void publishActiveWindow();

    // The repaint notice: a redraw is wanted, and the draw loop wakes unless the window closes.
    void requestRedraw();
    void showStatus(const QString &text);
    void startRemoteServer(const StartupOptions &options);
    bool chooseDevices(bool primary, QList<QString> *names);
    void checkCalibrationState();
    void createLibraryObjects();
    void wireForm();
    void readHardwareCapability();
    void loadLastUserSettings();
    void failStartup(const QString &ending);
    void teardownStep(const char *step);

    JxSplashScreen *splash = nullptr;
    int startupExit = -1;

    // A standard mutex, whose waits a thread checker sees (the state word is read by the library
    // threads while the GUI thread writes it).
    mutable std::mutex stateMutex;
    uint32_t stateFlags = 0;
    // Held while a library thread emits one of this window's queued signals, and taken by the
    // window's event handler before it looks at an event: Qt's posted-event queue hands the
    // event over under a futex lock a thread checker cannot see, this lock it sees. Recursive: a
    // signal emitted on the GUI thread runs its direct slots, which may send the window events.
    mutable std::recursive_mutex postedEventsHandOver;
    template <typename Emit> void emitAcrossThreads(Emit emitSignal)
    {
        const std::lock_guard<std::recursive_mutex> handOver(postedEventsHandOver);
        emitSignal();
    }
    QString language;
    QTranslator translator;
    int forcedWindowIndex = -1;
    std::atomic<WfmSubWnd *> activeWindow{nullptr};
    mutable QReadWriteLock windowsGuard{QReadWriteLock::Recursive};
    // Process-wide: an unlock must find its pin after the window pointer has been cleared at exit.
    static PinnedLock pinnedLocks[kLockKinds];
    std::atomic<uint64_t> drawPasses{0};
    std::atomic<int> channelsPerDevice{0};
    uint64_t framesShown = 0;
    uint64_t repaintedPasses = 0;   // the draw passes whose picture was asked to be painted

    DsoAnalysis *analysis = nullptr;
    DsoDisplay *display = nullptr;
    DsoHwCtrl *hwCtrl = nullptr;
    DsoAcquisition *acquisition = nullptr;
    std::unique_ptr<AcqHardware> hwPort;
    std::unique_ptr<AcqAnalysis> analysisPort;
    std::unique_ptr<AcqAutomation> automationPort;
    QList<_DEV_INFO> devices;
    bool inDemoMode = false;

    mutable QMutex measSettingsLock;
    mutable QMutex measResultLock;
    mutable QMutex mathSettingsLock;
    mutable QMutex fftSettingsLock;

    Ui_MainWindow *ui = nullptr;
    QList<WfmSubWnd *> waveWindows;
    int untitledWindows = 0;   // windows without a file created in this run
    QMenu *trigTypeMenu = nullptr;
    bool decodeCapable = false;
    bool evCapable = false;
    MEAS_SETTINGS *ownMeasSettings = nullptr;
    JxMeasurement *measurement = nullptr;
    // The panel parts and the session they are built on (MainWindowParts.cpp).
    std::unique_ptr<ScopeSession> session;
    std::unique_ptr<HorizontalPanel> horizontal;
    std::unique_ptr<RunControls> runControls;
    std::unique_ptr<DisplayPanel> displayPanel;
    std::unique_ptr<RefChannelButtons> refChannels;
    std::unique_ptr<RemoteMonitor> remoteMonitor;
    std::unique_ptr<RibbonWindows> ribbonWindows;
    std::unique_ptr<CursorPanel> cursorPanel;
    std::unique_ptr<VerticalPanel> vertical;
    std::unique_ptr<MeasurePanel> measurePanel;
    std::unique_ptr<TriggerPanel> trigger;
    std::unique_ptr<AcquisitionWatch> acquisitionWatch;
    std::unique_ptr<FileReports> fileReports;
    std::unique_ptr<KeyControls> keyControls;
    std::unique_ptr<WaveWindows> waveWindowsPart;
    void buildParts();
    // The dispatch's steps after the group builders.
    void afterChange(uint32_t mask);
    QList<QWidget *> thresholdButtons;
    QList<int> thresholdButtonChannels;
    QList<QWidget *> patternButtons;
    QList<int> patternButtonIndexes;
    QList<QWidget *> patternThresholdButtons;
    QList<int> patternThresholdIndexes;
    MEAS_SETTINGS lastMeasSettings;
    QTimer repaintTimer;
    QTimer autoSaveTimer;
    SAVEAS_SETTING stSaveAsSetting;           // empty at start: FILE_WFM, nothing chosen
    QSize szPicture;                          // configured picture size
    std::atomic<bool> fSaving{false};         // an auto-save pass is writing
    uint64_t u64LastAutoSaveMs = 0;           // the last auto-save pass, ms since the epoch
    QTimer watchdogTimer;
    std::atomic<uint8_t> analysisRequest{0};
    QStringList pendingOpenFiles;
    bool openingPendingFile = false;

    std::unique_ptr<scopeapp::RemoteInterpreter> interpreter;
    // The command groups beyond the interpreter's own, and the validation settings exchange.
    void registerRemoteCommandGroups();
    // What the remote save and open read; the tray icon of a hidden window and its menu.
    scopeapp::RemoteFileRequest remoteFile;
    QSystemTrayIcon *trayIcon = nullptr;
    QMenu *trayMenu = nullptr;

    // Control-panel state.
    bool closingTab = false;         // a tab is being removed: current-tab notices are ignored
    bool inRemoteCommand = false;    // a remote command runs: no confirmation questions
    // The validation part's title state, capture log and exclusion-list state.
    bool &reAnalysisMode{evPart->reAnalysisMode};        // title part " - Re-Analysis Mode"
    bool &evReportModified{evPart->evReportModified};    // title part " [Modified - not original]"
    QString &evCaptureLogPath{evPart->evCaptureLogPath}; // the validation capture log being replayed
    int &exclusionMarkCount{evPart->exclusionMarkCount}; // exclusion marks of the current tab
    bool &exclusionPanelVisible{evPart->exclusionPanelVisible};

    friend class MainWindowTestAccess;
};
