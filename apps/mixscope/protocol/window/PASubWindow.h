#pragma once
// One protocol-analyser window: the records of one protocol capture (or of a loaded project) in
// one or two record tables with a detail pane, navigator and statistics trees, the side lists
// and the "Hide Items" pane. The window owns its protocol session, the table models, the side
// lists and the search workers for its whole life; the main window reaches it through the
// VirtualSubWindow operations and SetModel, the shared toolbar (a child of the window) sends it
// the user's commands.

#include "apps/mixscope/protocol/PaCaptureStopDoor.h"
#include "apps/mixscope/services/binding/QNP_FW_TRIG_INFO.h"
#include "apps/mixscope/subwindow/VirtualSubWindow.h"

#include <QModelIndex>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class LaCursorMeas;
class LaToolBar;
class PACapture;
class PADataModel;
class PAFilterModel;
class PAProtocolSession;
class PAProtocolSettingsSet;
class PASearchThreads;
class PASideLists;
class QLabel;
class QProgressBar;
class QTableView;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class Ui_PASubWindow;
class WaveformArea;
class cRecordList;
class cPALogger;
class cPAMonitor;

class PASubWindow : public VirtualSubWindow, public PaCaptureStopDoor
{
    Q_OBJECT

public:
    static constexpr uint32_t kInitialProtocolId = 2240;
    static constexpr int kRefreshMs = 500;
    static constexpr int kStatusMs = 1000;
    static constexpr int kHintMs = 500;
    static constexpr int kHintLines = 20;

    explicit PASubWindow(SubWindowHost *mainWindow, QWidget *parent = nullptr);
    ~PASubWindow() override;

    // Asked to save a modified window that is closing ("Yes"); true when it was saved.
    using SaveRequest = std::function<bool(PASubWindow *window)>;
    static void SetSaveRequest(SaveRequest request);

    // ---- VirtualSubWindow ----------------------------------------------------------------
    void StartStatusTimer() override;
    void StopStatusTimer() override;
    void OnStatusTimer() override;
    void UpdateStatusBar() override;
    qint64 GetSampleRate() override { return 0; }
    void ApplyEnvSettings(QList<int>) override {}
    void SelectDataStorage(int) override {}
    void SpareOperation() override {}
    void ClearWaveform() override {}
    void ForceStopDecode() override;
    void ReleaseCaptureData() override;
    QString GetTitleText() override;
    bool SaveTransText(QString, qint64, qint64, int) override { return false; }
    bool SaveSampleText(QString, qint64, qint64, int) override { return false; }
    bool SaveMatlabFile(QString, qint64, qint64, int) override { return false; }
    bool SaveBinFile(QString, qint64, qint64, int) override { return false; }
    bool SaveVCDFile(QString, qint64, qint64, int) override { return false; }
    qint64 GetEstimateTransFileSize(int, int) override { return 0; }
    qint64 GetEstimateSampleFileSize(int, int) override { return 0; }
    qint64 GetEstimateMatlabFileSize(int, int) override { return 0; }
    qint64 GetEstimateBinFileSize(int, int) override { return 0; }
    qint64 GetEstimateVCDFileSize(int, int) override { return 0; }
    bool SaveToStream(jXDataStream *, bool, bool, int, int, char *) override { return false; }
    bool SaveSettings(jXDataStream *) override { return false; }
    bool LoadFromStream(jXDataStream *, bool) override { return false; }
    bool SaveHtmlReport(SAVE_AS_OPTION *, int *) override { return false; }
    std::atomic<int> *GetProgressPtr() override { return &m_progress; }
    int GetProgress() override { return m_progress.load(); }
    void SetProgress(int value) override { m_progress.store(value); }
    QString GetReportIcon() override;
    bool SetupDevice() override;
    bool SetupProtocol(int sessionId, int protocolId) override;
    void PrepareFileProcess() override {}
    bool FinishFileLoad() override { return true; }
    bool IsBusy() override;

    // ---- What the other parts and the tests read -----------------------------------------
    Ui_PASubWindow *Ui() const { return m_pUi.get(); }
    LaToolBar *ToolBar() const { return m_pToolBar; }
    WaveformArea *Waveform() const { return m_pWaveArea; }
    PAProtocolSession *Session() const { return m_pSession.get(); }
    PADataModel *DataModel(int t) const { return m_pModel[size_t(t & 1)]; }
    PAFilterModel *FilterModel(int t) const { return m_pFilter[size_t(t & 1)]; }
    PASideLists *SideLists() const { return m_pSideLists.get(); }
    PAProtocolSettingsSet *SettingsSet() const { return m_pSettings.get(); }
    const std::vector<cRecordList *> &SideListPanels() const { return m_panels; }
    QTableView *Table(int t) const;
    QToolButton *NavSaveButton() const { return m_pNavSaveButton; }
    QTimer *UpdateTimer() { return &m_UpdateTimer; }
    QTimer *StatusTimer() { return &m_StatusTimer; }
    int CurrentTable() const { return m_iCurrentTable; }
    int TableCount() const { return m_iTableCount; }
    void SetTableCount(int n);
    bool FollowLatest(int t) const { return m_fFollowLatest[size_t(t & 1)]; }
    void SetFollowLatest(int t, bool on) { m_fFollowLatest[size_t(t & 1)] = on; }
    bool IsCaptureRunning() const { return m_fCaptureRunning.load(); }
    void SetSettingsDialogOpen(bool open) { m_fSettingDlg = open; }
    int DataLostCount() const { return m_iDataLost; }
    // The labels and bars of the status bar, in the order they were added.
    const QList<QWidget *> &StatusFields() const { return m_statusFields; }
    // Every connection the construction asked for, and how many of them did not connect.
    int FailedConnections() const { return m_iFailedConnections; }
    int MadeConnections() const { return m_iMadeConnections; }
    // The text the last hint showed (empty when none); what the clipboard copy took.
    QString LastHintText() const { return m_strLastHint; }
    QModelIndex HintIndex(int t) const { return m_hintIndex[size_t(t & 1)]; }
    QTimer *HintTimer(int t) { return &m_HintTimer[size_t(t & 1)]; }
    bool HasRecords();
    QVariant RecordData(const QModelIndex &index, int table, int role);
    void ShowDetail(const QString &text);
    void ShowRecordDetail();
    void PlaceNavSaveButton();
    void CopyCurrentRow();
    // Runs the device's protocol list into a new settings set (the device's list as read from
    // paGetInfo item 1 and 2 normally; tests hand one in).
    struct DeviceProtocol
    {
        uint32_t id;
        QString name;
    };
    void BuildSettingsSet(const QList<DeviceProtocol> &protocols);
    // The capture worker while a capture runs, and the stop every close and stop path uses.
    bool HasCaptureWorker() const;
    void CancelDecode() override;
    // What the wait dialog of a capture stop watches (from its worker thread).
    bool StopCaptureRunning() const override { return m_fCaptureRunning.load(); }
    bool StopHasWorker() const override { return HasCaptureWorker(); }
    bool StopDecodeIdle() const override;
    bool StopMonitorTransferring() const override;
    int StopMonitorProgress() const override;
    QString StopPhaseText() const override;
    int StopBufferFillPercent() const override;
    int StopSummaryProgress() const override;
    bool StopWaveformDecodeFollows() const override;
    QObject *StopWaveformArea() const override;
    void StopUpdateStatusBar() override { emit sig_UpdateStatusBar(); }
    // Analyser 0, logger 1, monitor 2 (the mode pages come with their own part).
    int OperatingMode() const { return m_iOperatingMode; }
    bool RepeatSetting(int *limit) const;
    int RecordLimit() const;
    bool DoubleRateFlag();
    void AddMarkerRow(const QString &text);
    // The marker rows added so far, and how often a stop waited for its worker with the dialog.
    const QStringList &MarkerRows() const { return m_strMarkers; }
    int StopWaits() const { return m_iStopWaits; }
    // The limit-stop and drain-stop flags the periodic checks set.
    void SetLimitStop(bool on) { m_fLimitStop = on; }
    void SetDrainStop(bool on) { m_fDrainStop = on; }

signals:
    void sig_SetTabViewIndex(QModelIndex);
    void sig_UpdateStatusBar();
    void sig_UpdateStatistics();
    void sig_SetEnableCaptureBtn(bool);
    void sig_DoDir_PauseCaptureRunning(bool *, bool);
    void sig_OnUpdateResultWinData();
    void sig_UpdateDockWidgetGeo();
    void sig_ShowWarning(QString &strTitle, QString &stText);
    void sig_FinishLoad();
    void sig_TableView_Show(int);
    void sig_ChangeWindowMenu(QStringList);

public slots:
    // ---- records and tables --------------------------------------------------------------
    void AddRow(QList<QVariant> *);
    void AddRowWfm(QList<QVariant> *, QList<QVariant> *);
    void BeginAddRow() {}
    void EndAddRow();
    void GenPrepareCmd(int) {}
    void SetModel() override;
    void ResetFilterModel();
    void SetCurrProtocolFieldInfo();
    void SetModelConnect();
    void ToBottom(bool fBottom);
    void TableViewDBClicked(QModelIndex index);
    void TableView2DBClicked(QModelIndex index);
    void TableViewDBClicked_Proc(QModelIndex index, int iRptIdx);
    void onTableView_Show(int mode);
    void UpdateDataModelUI();
    void on_SetTabViewIndex(QModelIndex &index);
    void OnNeedRepiant();
    void OnDataLost(int iCnt) { m_iDataLost = iCnt; }
    void doCopyAction();
    void on_tableView_clicked(const QModelIndex &index);
    void on_tableView_2_clicked(const QModelIndex &index);
    void on_tableView_pressed(const QModelIndex &) {}
    void on_tableView_2_pressed(const QModelIndex &) {}
    void on_tableView_entered(const QModelIndex &index);
    void on_tableView_2_entered(const QModelIndex &index);
    void on_TableViewcurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void on_TableView2currentChanged(const QModelIndex &current, const QModelIndex &previous);
    void on_ShowLatest();
    void OnScrollBarPress();
    void OnScrollBarRelease();
    void OnScrollBarTriggered(int iAction);
    void on_TableViewHintTimer();
    void on_TableView2HintTimer();
    void onGotoRec(int row, int table = -1);

    // ---- commands of the toolbar and the form --------------------------------------------
    void onProtocolSetting() {}
    void onMemorySetting() {}
    void On_ConvertLaSave(bool) {}
    void onConnectDevice() {}
    void onTunningClicked() {}
    void on_IncludeWavefrom(int, bool, bool) {}
    void on_SearchChange(QString, QLabel *, int) { OnNeedRepiant(); }
    void on_SearchNext(bool) {}
    void on_SearchReset() {}
    void on_SaveCSV() {}
    void on_SavePCAP() {}
    void on_ShowSearchResult(bool on) { ShowSideLists(0, on); }
    void on_ShowTrigger(bool on) { ShowSideLists(1, on); }
    void on_ShowStatistic(bool on) { ShowSideLists(2, on); }
    void on_ShowBookmark(bool on) { ShowSideLists(3, on); }
    void on_ShowExtraRuntimeWnd(int) {}
    void onPALineTextEdited(QString text);
    void OnSetEnableCaptureBtn(bool enabled);
    void on_ShowWarning(QString &strTitle, QString &stText);
    void on_FinishLoad() { OnNeedRepiant(); }
    void on_m_FilterApply_clicked() {}
    void on_m_FilterClear_clicked() {}
    void on_statTreeWidget_clicked(const QModelIndex &) {}
    void on_statTreeWidget_itemClicked(QTreeWidgetItem *, int) {}
    void onNavTreeWidget_Changed() {}
    void on_NavSaveBtnClicked() {}
    void onEnableRangeToggled(bool on);
    void onRangeStartChanged() {}
    void onRangeEndChanged() {}
    void on_splitterMoved(int, int) { PlaceNavSaveButton(); }
    void UpdateStatistics() {}

    // ---- capture control -----------------------------------------------------------------
    void onCaptureStart();
    void onCaptureStopCheck();
    void onCaptureStopCheck(bool fDevFull);
    void onCapturePause();
    void SetCaptureRunning();
    void ClearCaptureRunning();
    bool PauseCaptureRunning();
    void onSetTotalTimeStamp(qulonglong ui64ms);
    void onSetCaptureForceStop(QNP_FW_TRIG_INFO info);
    void DoDir_PauseCaptureRunning(bool *pfPaused, bool fPause);
    void BreakBackgroundThread();

    // ---- Logger and monitor modes (PaModePages.cpp) -----------------------------------------
public:
    // The window's logger and monitor pages (children of the window, made when first asked for).
    cPALogger *LoggerPage();
    cPAMonitor *MonitorPage();
    // The window's settings section at the head of every logger part; empty until a writer is
    // given (the project-file writer gives it), as for a window without settings set.
    using LoggerPrefixWriter = std::function<QByteArray(PASubWindow *window)>;
    static void SetLoggerPrefixWriter(LoggerPrefixWriter writer);
    QByteArray LoggerPrefixBlock();
    // Opens a finished logger file for decoding into a window (the program's file loading);
    // true when it did. Without one, a finished file is only offered in the file manager.
    using LoggerFileOpen = std::function<bool(PASubWindow *window, const QString &file)>;
    static void SetLoggerFileOpen(LoggerFileOpen open);
    // "Log%1_%2_n.tmp" or ".LOG" as a project name: the text before the extension + ".MSW".
    static QString ProjectNameFromLogName(const QString &name);
public slots:
    // The operating mode written into the current protocol's block (live and stored) and made
    // the window's: 0 analyser, 1 logger, 2 monitor.
    void SetOperatingMode(int mode);
private:
    // Capture start, before the worker is made: the pages set up from the mode settings, and
    // their stop signals wired to the window's stop.
    void PrepareModePages();
    // The logger's read-queue budget: 80 % of the memory free now, in KiB.
    static int64_t LoggerBudgetKiB();
    // A stop in logger or monitor mode while a worker exists; false when neither applies.
    bool FinishModeStop(bool fDevFull);
    void CompleteLogger(bool fDevFull);
    cPALogger *m_pLogger = nullptr;
    cPAMonitor *m_pMonitor = nullptr;
    bool m_fModeStopping = false;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    template <typename Sender, typename Signal, typename Receiver, typename Slot>
    void Wire(Sender *sender, Signal signal, Receiver *receiver, Slot slot,
              Qt::ConnectionType type = Qt::AutoConnection);
    void WireByName(QObject *sender, const char *signal, QObject *receiver, const char *slot,
                    Qt::ConnectionType type = Qt::AutoConnection);
    void BuildStatusFields();
    void ConnectToolBar();
    void ConnectWindow();
    void BuildSideLists();
    void ShowSideLists(int kind, bool on);
    void RefreshTables();
    void ActivateTable();
    void SelectRecordRow(const QModelIndex &index, bool fSearchFields);
    void CurrentChanged(int table, const QModelIndex &current);
    void TrackHint(const QModelIndex &index, int table);
    void ShowHint(int table);
    void SetPcapButton();
    int DetailColumn(int table) const;
    void ScrollToRow(int row);
    void StopCaptureWorker();
    void StartCapture();
    void FinishCaptureStop(bool fDevFull);
    void EndCaptureUi(bool stopped);
    void WaitForCaptureEnd();
    void CheckProbe();
    uint8_t *ModeSettings() const;
    void StopWorkers();

    std::unique_ptr<Ui_PASubWindow> m_pUi;
    std::unique_ptr<PAProtocolSession> m_pSession;
    std::unique_ptr<PAProtocolSettingsSet> m_pSettings;
    std::unique_ptr<PASideLists> m_pSideLists;
    std::array<std::unique_ptr<PASearchThreads>, 2> m_search;
    LaToolBar *m_pToolBar = nullptr;
    WaveformArea *m_pWaveArea = nullptr;
    LaCursorMeas *m_pCursorMeas = nullptr;
    std::array<PADataModel *, 2> m_pModel{{nullptr, nullptr}};
    std::array<PAFilterModel *, 2> m_pFilter{{nullptr, nullptr}};
    std::vector<cRecordList *> m_panels;
    QToolButton *m_pNavSaveButton = nullptr;
    QList<QWidget *> m_statusFields;
    QLabel *m_pPacketLabel = nullptr;
    QLabel *m_pProtocolLabel = nullptr;
    mutable QMutex m_captureLock;      // the worker pointer, cleared from the capture thread
    PACapture *m_pCapture = nullptr;
    QPointer<QThread> m_pCaptureThread;
    std::atomic<bool> m_fCaptureThreadStopped{true};
    int m_iOperatingMode = 0;
    bool m_fPaused = false;
    bool m_fStopHandled = false;
    bool m_fDrainStop = false;
    bool m_fLimitStop = false;
    bool m_fForceStopReceived = false;
    uint8_t m_forceStopInfo[1024] = {};
    QStringList m_strMarkers;
    int m_iStopWaits = 0;

    bool m_fSharedStore = true;
    int m_iTableCount = 1;
    int m_iCurrentTable = 0;
    bool m_fSuppressCurrent = false;
    std::array<bool, 2> m_fFollowLatest{{false, false}};
    bool m_fSettingDlg = false;
    std::array<QTimer, 2> m_HintTimer;
    std::array<QModelIndex, 2> m_hintIndex;
    QTimer m_UpdateTimer;
    QTimer m_StatusTimer;
    std::atomic<bool> m_fCaptureRunning{false};
    bool m_fRefreshEnabled = false;
    int m_iDataLost = 0;
    int m_iDisplayKind = 0;
    std::array<QString, 2> m_strSearch;
    std::array<int, 2> m_iSearchField{{0, 0}};
    std::array<QList<bool>, 2> m_navTreeState, m_statTreeState;
    std::atomic<int> m_progress{0};
    int m_iFailedConnections = 0;
    int m_iMadeConnections = 0;
    QString m_strLastHint;
    bool m_fClosing = false;
};
