#pragma once
// The analyser program's single main window: a tabbed area of analyser windows (one
// VirtualSubWindow each, created through SubWindowKinds), the start page when none is open, the
// colour themes of the two analyser modes, the language, the capture lock, and the devices: the
// device manager, device start-up with its worker, slot assignment for new windows, slot release
// at exit, suspend and resume, and the working-directory check after start-up.

#include "apps/mixscope/logicanalyser/SubWindowHost.h"
#include "apps/mixscope/protocol/WaitStopHost.h"
#include "apps/mixscope/remote/JxVISAMonitorDlg.h"   // completes RemoteControlSettings.h
#include "apps/mixscope/remote/RemoteControlSettings.h"
#include "apps/mixscope/shell/mainwindow/cSysEnv.h"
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
                      public WaitStopHost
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
    enum JobKind { JobSwitchWindow = 2, JobReconnect = 6 };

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
    int *progressValue() override { return &iFileProgress; }
    bool fSystemSuspended() const override { return systemSuspended(); }

    // ---- StartPageHost ---------------------------------------------------------------------------
    QStringList recentFiles() override;
    void storeRecentFiles(const QStringList &files) override;
    // Opening files belongs to the file commands, which take it over when they are built.
    void openFile(const QString &) override {}
    int windowCount() const override { return subWindowCount(); }

    // ---- WaitStopHost: the busy dialog's jobs ------------------------------------------------------
    WaitStopSignals *waitStopSignals() override { return &m_waitSignals; }
    int fileProgress() const override { return iFileProgress; }
    void OnFileProcFinish(QMdiSubWindow *w) override;
    bool ReconnectAfterResume() override;
    // Saving, opening and save as belong to the file commands, which take these over; until then
    // such a job only ends.
    void OnFileProcFinish(VirtualSubWindow *, const QString &, QMdiSubWindow *) override { emit sig_ForceStop(); }
    void OnFileProcFinish(const QString &, int) override { emit sig_ForceStop(); }
    void OnFileProcFinishSaveAs(VirtualSubWindow *, QMdiSubWindow *, SAVE_AS_OPTION *) override { emit sig_ForceStop(); }
    void SaveAnalogData(VirtualSubWindow *, QMdiSubWindow *, const uint8_t *) override { emit sig_ForceStop(); }
    void CancelFileOpen() override {}

    // ---- State read by tests and by the start-up ---------------------------------------------------
    QString strStartFile;
    bool fResumeLast = false;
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
    void on_actionProtocol_triggered() {}
    void on_actionProtocol_Configuration_triggered() {}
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
    void receivedCommand(uint uiJobId, uint uiFnpIndex, uint uiFlag, QStringList iaPara, QStringList iaRegExpStr);
    void receivedJSONFile(uint uiJobId, QByteArray szPayload);
    void requestJSONFile(uint uiJobId, int iConfigType, qlonglong i64Count);
    void on_VISAMonitorSaveCommand(QStringList strCommands);
    void on_VISAMonitorSaveConfig(uint uiHostType, QString strIP, ushort uiPort);

protected slots:
    void OnStartupBuild();

private slots:
    void onVISAMonitorClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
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
    int iFileProgress = 0;
    int m_iLanguageLoads = 0;
    std::atomic<bool> m_fJobResult{false};

    static std::atomic<bool> s_fSystemSuspended;
};
