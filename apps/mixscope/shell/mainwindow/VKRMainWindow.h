#pragma once
// The analyser program's single main window: a tabbed area of analyser windows (one
// VirtualSubWindow each, created through SubWindowKinds), the start page when none is open, the
// colour themes of the two analyser modes, the language, the capture lock, and the devices: the
// device manager, device start-up with its worker, slot assignment for new windows, slot release
// at exit, suspend and resume, and the working-directory check after start-up.

#include "apps/mixscope/files/logger/LoggerConversionHost.h"
#include "apps/mixscope/subwindow/MainWindowDoor.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/protocol/WaitStopHost.h"
#include "core/remote/JxVISAMonitorDlg.h"   // completes RemoteControlSettings.h
#include "apps/mixscope/remote/RemoteControlSettings.h"
#include "apps/mixscope/shell/mainwindow/cSysEnv.h"
#include "apps/mixscope/services/system/MainWindowInfo.h"
#include "apps/mixscope/services/project/SAVE_AS_OPTION.h"
#include "apps/mixscope/shell/startpage/StartPageHost.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QDropEvent;
class QSaveFile;
class QSystemTrayIcon;
class jXDataStream;
class QDialog;
class QGridLayout;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;
class VirtualSubWindow;
class cDeviceManager;
class cMemManager;
class PowerEventSource;
class vkrNewPageWidget;
class vkrStartMenu;
class StartPageLink;

class VKRMainWindow : public QMainWindow,
                      public cSysEnv,
                      public SubWindowHost,
                      public StartPageHost,
                      public WaitStopHost,
                      public LoggerConversionHost,
                      public MainWindowDoor,
                      public MainWindowInfo
{
    Q_OBJECT

public:
    static constexpr int kMaxSubWindows = 32;
    static constexpr int kLogicAnalyserProtocol = 2730;
    static constexpr int kIdleProtocol = 19;
    static constexpr int kDemoModel = 403;
    static constexpr qint64 kMinimumFreeBytes = 0xC80000000LL;   // 50 GiB
    // The language table: index i is also the run time's language number.
    static constexpr const char *kLanguageNames[] = {"en", "zh_TW", "zh_CN"};

    // Job kinds of the busy dialog that the main window runs.
    enum JobKind { JobFileSave = 0, JobFileOpen = 1, JobSwitchWindow = 2, JobSaveAs = 3, JobConvertToLa = 4,
                   JobReconnect = 6, JobAnalogSave = 7 };
    // The arguments of the file job the busy dialog is about to run.
    struct FileJob
    {
        VirtualSubWindow *view = nullptr;
        QString fileName;
        QMdiSubWindow *okWindow = nullptr;
        int value = 0;                // the window number of an open
        SAVE_AS_OPTION option;
        QByteArray analogRecord;
        QWidget *waveformArea = nullptr;   // of a conversion
        bool ran = false;                  // results of a conversion
        bool saved = false;
    };
    // Load results (iLoadError).
    enum LoadError { LoadOk = 0, LoadOpenFailed = 1, LoadRefused = 2, LoadDeviceSetup = 3, LoadCorrupt = 6 };

    // Options: the command line's remote-server choice; without them no server is started.
    explicit VKRMainWindow(const RemoteServerOptions *options = nullptr, QWidget *parent = nullptr);
    ~VKRMainWindow() override;

    // ---- Sub-window management -----------------------------------------------------------------
    int subWindowCount() const;
    VirtualSubWindow *subWindowAt(int n) const;
    QMdiSubWindow *activeSubWindow();
    VirtualSubWindow *currentOrFirstSubWindow() const;
    bool checkWindowLimit();
    void activateSubWindow(QMdiSubWindow *w);
    void onSubWindowActivated(QMdiSubWindow *w);
    void showSubWindow(QMdiSubWindow *w);
    void markSubWindowSaved(QMdiSubWindow *w);
    void updateTabToolTips();
    void updateTabColors();
    void applyModeStyle(bool fPA);
    void updateWindowTitle();
    void setLanguage(const QString &name);
    void notifySubWinClose();
    // The window kind's new analyser window, added to the area and wired; null when the kind is
    // not registered.
    QMdiSubWindow *createSubWindow(int kind);
    // Gives the instrument to w's view and swaps every other view out (w may be null).
    void switchDeviceWindow(QMdiSubWindow *w);

    // Hides the main window behind a tray icon whose one menu entry "Show" brings it back (the
    // remote command that hides the window calls it); one icon at most.
    void hideToTray();
    QSystemTrayIcon *trayIcon() const { return pTrayIcon; }

    // ---- Remote commands -------------------------------------------------------------------------
    // 0, or the refusal code of the first precondition that the flag bits name and the windows
    // do not meet (1002-1008, 1018, 1019).
    int checkCommandPreconditions(uint uiFlag);

    static void showTempCleanupError();
    bool runCrashReport(const QString &text, QWidget *parent);

    // ---- Devices ---------------------------------------------------------------------------------
    void startUp();
    bool assignDevices(QMdiSubWindow *w, int reopen, int kind, bool release);
    void applyDeviceToSubWindow(VirtualSubWindow *view, unsigned int slot);
    bool reloadRuntimeAndReconnect();
    void checkWorkingDirectory();
    // Runs a busy-dialog job of the main window (on the dialog's worker thread).
    void runJob(int kind, QMdiSubWindow *w);
    bool lastJobResult() const { return m_fJobResult; }
    cDeviceManager *deviceManager() const { return pDevMng; }
    cMemManager *memoryManager() const { return pMemMng; }
    bool isStartupDone() const { return fStartupDone.load(); }
    static bool systemSuspended() { return s_fSystemSuspended.load(); }

    // Power notifications come from here (logind on the system bus unless replaced; not owned
    // when given, null stops listening).
    void setPowerSource(PowerEventSource *source);
    void onSuspend();
    void onResume();
    // Bytes free for the user on the volume of a folder (the working-directory check).
    void setFreeSpaceQuery(std::function<qint64(const QString &folder)> query) { m_freeSpace = std::move(query); }

    // ---- SubWindowHost ---------------------------------------------------------------------------
    int deviceIndexOf(int n) const override;
    void scan(bool interactive, int dialogOption) override;
    bool activeSubWindowState() const override;
    bool isMainBusy() const override { return fWinBusy; }
    std::atomic<int> *progressValue() override { return &iFileProgress; }
    bool fSystemSuspended() const override { return systemSuspended(); }

    // ---- MainWindowDoor --------------------------------------------------------------------------
    QString LoggerFolder() const override { return strLaLogDir; }
    void KeepLoggerFolder(const QString &folder) override
    {
        strLaLogDir = folder;
        save();
    }
    bool DecodingForbidden() const override { return fForbidDecoding; }
    void CaptureStopped() override { on_actionStop_triggered(); }
    bool AutoSaveActiveWindow() override { return onAutoSave_triggered(); }
    void SubWindowClosing() override { notifySubWinClose(); }
    void HandOverDevice(VirtualSubWindow *closing, unsigned int slot) override { applyDeviceToSubWindow(closing, slot); }
    void UpdateMemoryStatus() override;
    int UsableMemoryKB() override;
    void SetMemoryLimitPercent(int percent) override;

    // ---- StartPageHost ---------------------------------------------------------------------------
    QStringList recentFiles() override;
    void storeRecentFiles(const QStringList &files) override;
    void openFile(const QString &fileName) override { onOpenFile(fileName); }
    int windowCount() const override { return subWindowCount(); }

    // ---- MainWindowInfo: what the windows' toolbars show of the program ---------------------------
    int CurrentLanguageIndex() const override { return iLanguage; }
    QStringList RecentFiles() const override;

    // ---- WaitStopHost: the busy dialog's jobs ------------------------------------------------------
    WaitStopSignals *waitStopSignals() override { return &m_waitSignals; }
    int fileProgress() const override { return iFileProgress; }
    void OnFileProcFinish(QMdiSubWindow *w) override;
    bool ReconnectAfterResume() override;
    void OnFileProcFinish(VirtualSubWindow *view, const QString &fileName, QMdiSubWindow *okWindow) override;
    void OnFileProcFinish(const QString &fileName, int n) override;
    void OnFileProcFinishSaveAs(VirtualSubWindow *view, QMdiSubWindow *okWindow, SAVE_AS_OPTION *option) override;
    // The analog export is the logic-analyser window's, reached through the file-command parts.
    void SaveAnalogData(VirtualSubWindow *view, QMdiSubWindow *okWindow, const uint8_t *record) override;
    void CancelFileOpen() override;
    const FileJob &pendingFileJob() const { return m_fileJob; }

    // ---- Project files ---------------------------------------------------------------------------
    bool writeFileHeader(jXDataStream &stream, VirtualSubWindow *view, int winType, bool compress);
    // The head of a file into the hidden load window of its type; null when refused.
    QMdiSubWindow *readFileHeader(jXDataStream &stream, qint64 fileSize, const QString &fileName, bool acceptWaveOnly);
    // The batch converter's load: 1 the first window took the file, 2 the second, 0 failure.
    int loadFileIntoWindows(const QString &fileName, QMdiSubWindow *laWindow, QMdiSubWindow *paWindow);
    QMdiSubWindow *loadWindowFile(const QString &fileName, int n);
    QMdiSubWindow *loadIntoNewWindows(const QString &path, int mode);
    // The saves: the old file stays whole unless every step succeeded. stop, when set, is the
    // window's cancel request.
    bool saveWindowFile(VirtualSubWindow *view, const QString &path, const bool *stop);
    bool saveWindowSettingsFile(VirtualSubWindow *view, const QString &path);
    bool saveWindowFileAs(VirtualSubWindow *view, const QString &path, int rangeStart, int rangeEnd);
    // ---- LoggerConversionHost (see the .cpp; its fileProgress is the busy dialog's, above) -----
    QString convertLoggerFile(const QString &loggerFile, const QString &outputFolder, const QList<int> *parts, int k,
                              std::atomic<int> *converted, std::atomic<int> *progress,
                              const std::atomic<bool> *cancel, bool *allLoaded) override;
    unsigned int readLoggerSplitCount(const QString &path) override;
    VirtualSubWindow *loggerConversionWindow() const;

    // ---- File commands ---------------------------------------------------------------------------
    // The remote file commands' saves: the window's save-as under the busy dialog (true when it
    // succeeded), and the analog export of a 305-byte SaveAnalogSetting record.
    bool saveWindowAs(VirtualSubWindow *view, const SAVE_AS_OPTION &option);
    bool saveAnalogData(VirtualSubWindow *view, const QByteArray &record);
    // The devices the next logic-analyser window opens on, by serial number (an empty list: the
    // first device); false when one of them is not attached. Cleared after the window opened.
    bool selectDevicesBySerial(const QStringList &serials);
    // The remote logger conversion: a temporary logic-analyser window is the conversion window
    // while the conversion dialog runs (parts: null for all); false when it cannot run.
    bool runLoggerConversion(const QString &logFile, const QString &destination, const QList<int> *parts);
    void clearDeviceSelection();
    void openFile(const QString &fileName, int n, bool *loaded);
    void runSaveJob(VirtualSubWindow *view, const QString &fileName, QMdiSubWindow *okWindow, const QString &titleSuffix);
    void runSaveAsJob(VirtualSubWindow *view, QMdiSubWindow *okWindow, const SAVE_AS_OPTION &option);
    bool saveEnvironmentPages();
    // The next existing page of the last environment opened; the page count when it was read
    // (0 when no environment was kept).
    int resumeNextPage();
    int loadError() const { return iLoadError; }
    bool fileJobOk() const { return fFileJobOk; }
    uint32_t fileFormat() const { return uiFileFormat; }
    int resumePage() const { return iResumePage; }
    // The folder of the newest system recent entry ("" when the list is empty).
    QString recentFolder();
    // The number of the name "untitled<n>.MSW" for the window being named: the smallest that no
    // other open window is named after and that names no file in the folder a first save
    // proposes.
    int freeUntitledNumber(const VirtualSubWindow *naming);

    // ---- State read by tests and by the start-up ---------------------------------------------------
    QString strStartFile;
    bool fResumeLast = false;
    // While set, the analyser windows start no decoding at the end of a capture.
    bool fForbidDecoding = false;
    QMdiArea *mdiArea() const { return m_pMdiArea; }
    vkrStartMenu *startPage() const { return pStartMenu; }
    vkrNewPageWidget *newPageWidget() const { return pNewPage; }
    QTabBar *tabBar() const { return pTabBar; }
    QString languageName() const { return strLanguage; }
    int languageLoads() const { return m_iLanguageLoads; }
    int viewState() const { return iViewState; }
    bool isCapturing() const { return fCapturing; }

signals:
    void sig_SubWinClose();
    void sig_ForceStop();
    void sig_OnFileProcStart(bool fLoading, QString strFileName);
    void sig_OnFileNameChange(bool fLoading, QString strFileName);
    void sig_OnSetMsg2(QString strFileName);
    void exited();
    void storeResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QByteArray baResponse);
    void storeJSONResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QString strConfigType, QByteArray baResponse);

public slots:
    void UpdateStatusBar() {}
    void onAddLA_triggered();
    void onAddPA_triggered();
    void on_actionClose_triggered();
    void on_actionClose_All_triggered();
    void on_actionRun_triggered() { fCapturing = true; }
    void on_actionStop_triggered() { fCapturing = false; }
    void on_actionPause_triggered() {}
    void on_action_About_triggered();
    void on_actionConnect_triggered() {}
    void on_actionConfigure_triggered() {}
    // The protocol settings dialog of the current protocol-analyser window.
    void on_actionProtocol_triggered();
    void on_actionProtocol_Configuration_triggered();
    void on_subWindowActivated(QMdiSubWindow *pWin);
    void OnShowStartupText(QString text);
    void on_actionCh2Language(QString &name) { setLanguage(name); }
    void on_CheckToolbarEnable();
    void onSubWndSetCapture(bool fCapture);
    void onNewPageBtnClicked(bool) {}
    void onEnvSettingClicked();
    void onFontSettingClicked();
    void onDsoStackUpdate(QString, int) {}
    void onUpdateRecentFileList(QStringList iaRecentFileList);
    void on_actionOpen_triggered();
    void on_actionOpenSelFile_triggered(QString strFile);
    void onOpenFile(QString strFileName);
    void onSave_triggered();
    bool onSave_triggered(QMdiSubWindow *pWin);
    bool onSaveAll_triggered(bool fClose);
    bool onSaveAll_triggered();
    void onSaveAs_triggered();
    void onSaveAnalog_triggered();
    bool onAutoSave_triggered();
    bool onAutoSave_triggered(QMdiSubWindow *pWin);
    void onAutoSave_triggered(QMdiSubWindow *pWin, bool fPALogger);
    void onImportSetting();
    void onResumeLast_triggered();
    void onCvtToLA_triggered(VirtualSubWindow *pSub, QWidget *pWfmArea, bool fStackDSO);
    void receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara, QStringList iaRegExpStr);
    void receivedJSONFile(uint uiJobId, QByteArray szPayload);
    void requestJSONFile(uint uiJobId, int iConfigType, qlonglong i64Count);
    void on_VISAMonitorSaveCommand(QStringList strCommands);
    void on_VISAMonitorSaveConfig(uint uiHostType, QString strIP, ushort uiPort);
    void onVISAMonitorClicked();

protected slots:
    void OnStartupBuild();

private slots:
    void onSysTrayIconMenuTrigger(QAction *pAction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm(const RemoteServerOptions *options);
    void retranslateForm();
    void findTabBar();
    void placeNewPageWidget();
    void centreOnScreen();
    void addWindow(int kind);
    void removeSubWindow(QMdiSubWindow *w);
    VirtualSubWindow *viewOf(QMdiSubWindow *w) const;
    QList<QMdiSubWindow *> subWindows() const;
    bool isLogicAnalyserView(const VirtualSubWindow *view) const;
    bool connectDemoSlot(VirtualSubWindow *view, bool release);
    // Every device position of every window (below its device count).
    void forEachDevicePosition(const std::function<void(VirtualSubWindow *view, int position)> &fn) const;
    static void trace(int step);
    // File commands' helpers.
    void runFileJob(int kind, const FileJob &job, const QString &title);
    bool saveProject(VirtualSubWindow *view, const QString &path, bool settingsOnly, int rangeStart, int rangeEnd);
    void offerUnfinishedFile();
    bool convertLawStep(QString &name);
    void openChosenFile(const QString &name);
    void addRecentFile(const QString &name);
    QMdiSubWindow *createLoadWindow(int kind);
    // Every analyser window the main window holds is made here: the kind's window, with a
    // logic-analyser window's toolbar commands wired to the main window.
    VirtualSubWindow *makeSubWindow(int kind, QWidget *parent);
    void startupBuildPages(int *opened, QMdiSubWindow **last);
    void showLoadError(int code);
    void showUnavailable(const QString &what);

    // The form.
    QWidget *m_pCentralWidget = nullptr;
    QGridLayout *m_pGridLayout = nullptr;
    QMdiArea *m_pMdiArea = nullptr;
    QLabel *lbLAModeStyleCarrier = nullptr;
    QLabel *lbPAModeStyleCarrier = nullptr;
    QList<QAction *> m_actions;

    QTranslator translator;
    QString strLanguage;
    QDialog *pInitDlg = nullptr;
    cDeviceManager *pDevMng = nullptr;
    cMemManager *pMemMng = nullptr;
    vkrStartMenu *pStartMenu = nullptr;
    StartPageLink *m_pStartLink = nullptr;   // child of the start page
    vkrNewPageWidget *pNewPage = nullptr;
    QTabBar *pTabBar = nullptr;
    QSystemTrayIcon *pTrayIcon = nullptr;
    RemoteControlSettings *m_remote = nullptr;   // child of the window
    std::unique_ptr<PowerEventSource> m_ownPower;
    QPointer<PowerEventSource> m_power;
    std::function<qint64(const QString &)> m_freeSpace;
    WaitStopSignals m_waitSignals;   // the busy dialog listens here; fed by the signals above

    std::atomic<bool> fStartupDone{false};
    bool fFirstShow = true;
    bool fClosing = false;
    bool fWinBusy = false;
    bool fCapturing = false;
    bool fInResize = false;
    int iViewState = 2;
    bool fRecenter = true;
    std::atomic<int> iFileProgress{0};   // written by the file workers, read by the GUI
    int iLoadError = 0;
    bool fFileJobOk = false;
    int iReportError = 0;
    uint32_t uiFileFormat = 0;
    int iSaveAllAnswer = 0;
    int iResumePage = 0;
    QMdiSubWindow *pLoadLaWin = nullptr;
    QMdiSubWindow *pLoadPaWin = nullptr;
    QMdiSubWindow *m_pLoadResult = nullptr;
    VirtualSubWindow *pLogCvtWin = nullptr;
    FileJob m_fileJob;
    std::unique_ptr<QSaveFile> m_pUnfinished;   // a save the window gave up, kept or discarded
    int m_iLanguageLoads = 0;
    std::atomic<bool> m_fJobResult{false};

    static std::atomic<bool> s_fSystemSuspended;
};
