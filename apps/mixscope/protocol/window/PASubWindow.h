#pragma once
// One protocol-analyser window: the records of one protocol capture (or of a loaded project) in
// one or two record tables with a detail pane, navigator and statistics trees, the side lists
// and the "Hide Items" pane. The window owns its protocol session, the table models, the side
// lists and the search workers for its whole life; the main window reaches it through the
// VirtualSubWindow operations and SetModel, the shared toolbar (a child of the window) sends it
// the user's commands.

#include "apps/mixscope/protocol/PaCaptureStopDoor.h"
#include "apps/mixscope/protocol/PaReportSaveDoor.h"
#include "apps/mixscope/protocol/bases/PAStatItem.h"
#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/protocol/bases/PAStatItem.h"
#include "apps/mixscope/protocol/settings/PAProtocolDlgHost.h"
#include "apps/mixscope/services/binding/QNP_FW_TRIG_INFO.h"
#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "core/decode/DecodeHostRecords.h"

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
class cPAPtlWorkTh;
class PACaptureHost;
class PADataModel;
class PAFilterModel;
class PAProtocolSession;
class PAProtocolSettingsSet;
class PASearchThreads;
class PASideLists;
class PaSideListPart;
class PaSettingsPart;
class PaTablesPart;
class PaSectionPart;
class PaWaveformPart;
class PaStatisticsPart;
class PaStatusPart;
class PaCapturePart;
class PaExportPart;
class QLabel;
class QProgressBar;
class QTableView;
class QAbstractItemModel;
class QThread;
class QAction;
class QDockWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class JxGraphicContainer;
class cCommonFilterDlg;
class Ui_PASubWindow;
class WaveformArea;
class cCommonFilterDlg;
class cRecordList;
class WaitStopHost;
struct PAReportRecord;
enum class PacketFileFormat;
class cPALogger;
class cPAMonitor;

class PASubWindow : public VirtualSubWindow, public PaCaptureStopDoor, public PaReportSaveDoor, public PAProtocolDlgHost
{
    Q_OBJECT

public:
    static constexpr uint32_t kInitialProtocolId = 2240;
    static constexpr uint32_t kDpMainLinkId = 0x210044C;          // DisplayPort main link (two tables)
    static constexpr uint32_t kDpMainLinkWaveformId = 0x210047E;  // its firmware mode with the waveform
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
    qint64 GetSampleRate() override;
    void ApplyEnvSettings(QList<int> ids) override;
    void SelectDataStorage(int depth) override;
    void SpareOperation() override {}
    void ClearWaveform() override;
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
    bool SaveHtmlReport(SAVE_AS_OPTION *, int *) override { return false; }
    std::atomic<int> *GetProgressPtr() override { return &m_progress; }
    int GetProgress() override { return m_progress.load(); }
    QString GetReportIcon() override;
    bool SetupDevice() override;
    bool SetupProtocol(int sessionId, int protocolId) override;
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
    // Item 29 of the first device for the protocol: whether the over-sampling option applies at
    // this rate under the limit byte (32 / (rate / its base clock) below the limit).
    bool RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit);
    // Item 19 of the device, as the last capture set-up read it.
    int32_t StatusItem19() const { return m_iStatusItem19.load(); }
    // Selects the window's protocol on its first devices for a capture, in the form the
    // protocol and its options ask for.
    void SelectCaptureProtocol(int devices);
    void AddMarkerRow(const QString &text);
    // The marker rows added so far, and how often a stop waited for its worker with the dialog.
    const QStringList &MarkerRows() const { return m_strMarkers; }
    int StopWaits() const { return m_iStopWaits; }
    // The limit-stop and drain-stop flags the periodic checks set.
    void SetLimitStop(bool on) { m_fLimitStop = on; }
    void SetDrainStop(bool on) { m_fDrainStop = on; }

    // ---- Protocol settings and protocol switching ----------------------------------------
    // The settings dialog's door: the window's device, protocol, session and settings set.
    QWidget *DialogParent() override { return this; }
    uint32_t CurrentProtocolId() const override { return uint32_t(ProtocolId()); }
    int32_t FirstDeviceSlot() const override { return DeviceSlot(0); }
    PAProtocolSession *ProtocolSession() override { return m_pSession.get(); }
    PAProtocolSettingsSet *ProtocolSettings() override { return m_pSettings.get(); }
    void AssignProtocolSettings(const PAProtocolSettingsSet &settings) override;
    bool HasModifiedRecords() override;
    void SaveModifiedRecords() override;
    // The module of id and the table count it fills; false (nothing changed) for an unknown id.
    bool SelectProtocol(PAProtocolSession *session, int id) override;
    void SetDisplayKind(bool graphic) override { m_iDisplayKind = graphic ? 1 : 0; }
    int DisplayKind() const { return m_iDisplayKind; }
    // The protocol id and the toolbar's waveform kind it allows.
    void SetFWID(uint32_t dwID, bool fSecondary = false) override;
    void ClearGraphicItem() override;
    void RestoreGraphicItem() override;
    // Kind 1: a new chart container in place of the record tables, bound to the module.
    void ShowGraphicItem();
    // An empty chart container in place of the record tables.
    void MakeGraphicContainer();
    void SetGraphicContainer(JxGraphicContainer *container) { m_pGraphicContainer = container; }
    JxGraphicContainer *GraphicContainer() const { return m_pGraphicContainer; }
    // true: the mode settings (80 bytes from 276) of the protocol's stored block into the
    // window; false: back into the stored block of the window's protocol, stored again.
    void SaveModeSettings(bool fSave);
    bool SettingsDialogOpen() const { return m_fSettingDlg; }
    // The stored filter state given back to the module after its filter widgets were made again.
    void ReapplyFilterState();
    // A fresh module for the window's protocol (a device that came back), which takes over the
    // old one's parameter and filter blocks, statistics and trigger marks. False when the
    // module could not be made.
    bool RebuildProtocolModule();
    // The window's parts that reach into the module made again on the one that replaced it,
    // keeping the records shown: the tables' columns, the filter models, the filter pane, the
    // module's record lists and decode targets, the chart. Runs before anything paints again.
    void AdoptRebuiltModule();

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

    // ---- commands of the toolbar and the form --------------------------------------------
    void onProtocolSetting();
    void onMemorySetting();
    void onTunningClicked() {}
    void on_ShowSearchResult(bool on) { ShowSideLists(0, on); }
    void on_ShowTrigger(bool on) { ShowSideLists(1, on); }
    void on_ShowStatistic(bool on) { ShowSideLists(2, on); }
    void on_ShowBookmark(bool on) { ShowSideLists(3, on); }
    void OnSetEnableCaptureBtn(bool enabled);
    void on_ShowWarning(QString &strTitle, QString &stText);
    void on_statTreeWidget_clicked(const QModelIndex &) {}
    void on_splitterMoved(int, int) { PlaceNavSaveButton(); }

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
    void DoDir_PauseCaptureRunning(bool *pBusyFlag, bool fLastFile);
    void BreakBackgroundThread();

    // ---- Statistics panel, status bar and the periodic capture checks ----------------------
public:
    // Where the status refresh reads the device's trigger information (paGetInfo item 12); a
    // test puts a scripted reader in, none restores the run time's.
    using TrigInfoReader = std::function<bool(int slot, QNP_FW_TRIG_INFO &info)>;
    static void SetTrigInfoReader(TrigInfoReader reader);
    // What ends a logger capture from the status refresh: sets the logger page's stop flag when
    // asked (device memory full) and emits its sig_Run (false). The logger page installs it;
    // without one the capture is stopped as in the other modes.
    using LoggerStop = std::function<void(bool setStopFlag)>;
    void SetLoggerStop(LoggerStop stop) { m_loggerStop = std::move(stop); }
    int PacketCount();
    void ShowElapsedTime();
    void ShowBuffering();
    void ShowDeviceMemory();
    void CheckStopConditions();
    void ShowSearchMessage();
    void ShowFilterState();
    // The statistics over the range of record numbers [start, end] (1-based) of L: every node
    // with only the records in the range, its transaction count their number, no byte count.
    static std::unique_ptr<PAStatList> CopyStatisticsInRange(const PAStatList *list, qint64 start, qint64 end);
    // The last range copy the navigator shows (owned by the window until the next range refresh).
    const PAStatList *UpdateStatisticsByRange();
    qint64 RangeStart() const { return m_i64RangeStart; }
    qint64 RangeEnd() const { return m_i64RangeEnd; }
    // The item last clicked in the statistics trees (a copy), or none.
    const QTreeWidgetItem *StatisticsSelection() const { return m_pStatSelection.get(); }
    int DeviceFillPercent() const { return m_iDeviceFillPercent; }
    bool DeviceFull() const { return m_fDeviceFull; }
    bool RepeatStop() const { return m_fRepeatStop; }
    void SetDeviceBufferSize(int units) { m_iDeviceBufferSize = units > 0 ? units : 65536; }
    int DeviceBufferSize() const { return m_iDeviceBufferSize; }
    // The device-memory position span the status update reads the write position in: 65536, halved
    // once for each doubling a memory below 1024 MiB needs to reach 1024 (not reported: 65536).
    static int DevicePositionSpan(qint64 memoryMiB);

public slots:
    const PAStatList *UpdateStatistics();
    void ClearStatistics(int iIdx);
    void on_statTreeWidget_itemClicked(QTreeWidgetItem *item, int column);
    void onNavTreeWidget_Changed();
    void onEnableRangeToggled(bool checked);
    void onRangeStartChanged();
    void onRangeEndChanged();

private:
    void InitStatisticsPanel();
    // A new capture starts with no stop requested and nothing known of the device's memory.
    void ResetStatusChecks();
    int StatisticsTable() const { return m_fSharedStore ? 0 : m_iCurrentTable; }
    QProgressBar *StatusBar(int i) const;
    QLabel *StatusLabel(int i) const;
    qint64 m_i64RangeStart = 0;
    qint64 m_i64RangeEnd = 0;
    std::unique_ptr<QTreeWidgetItem> m_pStatSelection;
    std::unique_ptr<PAStatList> m_pRangeStatistics;
    int m_iStatisticsTable = 0;            // the table the navigator was last filled for
    int m_iDeviceBufferSize = 65536;       // device memory in position units
    int m_iDeviceFillPercent = 0;
    bool m_fStopRequested = false;
    bool m_fDeviceFull = false;
    bool m_fRepeatStop = false;
    bool m_fForceStopUnderflow = false;
    uint64_t m_u64MemoryCheckPoint = 0;
    QString m_strElapsed;
    LoggerStop m_loggerStop;
    QNP_FW_TRIG_INFO m_trigInfo;           // the device's last trigger information

    // ---- Exports: packet files, text and CSV files, the navigator's statistics -------------
public slots:
    void on_SavePCAP();
    void on_SaveCSV();
    void on_SaveRptList(int iType, cPASaveCSVDat SaveDat);
    void on_NavSaveBtnClicked();

public:
    // The export list of the export table as a PCAP or PCAPNG file; false when nothing was written.
    bool WritePcapFile(const QString &fileName);
    bool WritePcapngFile(const QString &fileName);
    static QByteArray BuildEthernetFrame(const PAReportRecord &record, int lastColumn, bool *valid);
    uint64_t PcapTimestamp(uint64_t time, int table);
    // The text export the record describes, under the busy dialog (at once without a main window
    // that runs such jobs).
    void StartCsvExport(const cPASaveCSVDat &SaveDat);
    void RunCsvExport(const cPASaveCSVDat &SaveDat);
    void ShowExportProgress(int lines, bool withFile);
    QString SideListCellText(int kind, int row, int column, int table);
    // The side list a report query reads (-1: the record table): the one being saved, if any.
    int SelectedSideList() const { return m_iSideListExport; }
    // The record table's shown rows (the filter's when it is active) and its columns.
    QAbstractItemModel *RecordModel() const;
    // The window's export choices, offered again by the next export.
    cPASaveCSVDat &CsvSaveDat();
    QString NavSaveFileName() const { return m_strNavSaveFile; }
    // Bytes free where an export part goes (negative: storage not ready); tests install their own.
    using FreeSpaceProbe = std::function<int64_t(const QString &fileName)>;
    static void SetExportFreeSpaceProbe(FreeSpaceProbe probe);
    // PaReportSaveDoor: the busy dialog's report-list job and its cancel.
    void RunReportSave(const cPASaveCSVDat &record) override { RunCsvExport(record); }
    void CancelReportSave() override { m_fExportCancel = true; }

private:
    bool WritePacketExport(const QString &fileName, PacketFileFormat format);
    QString DefaultExportName() const;
    void ExportWarning(const QString &title, const QString &text);
    std::unique_ptr<cPASaveCSVDat> m_pSaveDat;
    std::atomic<bool> m_fExportCancel{false};
    int m_iSideListExport = -1;
    WaitStopHost *m_pExportHost = nullptr;
    QString m_strNavSaveFile;

    // ==== Side lists, bookmarks, goto, search, filters and view toggles ====================
    // (PaWindowSideLists.cpp, PaWindowSearch.cpp, PaWindowFilters.cpp, PaFilterWidgets.cpp,
    // PaWindowDevice.cpp)
signals:
    void sig_FilterApplyClick();
    void sig_FilterClearClick();
    void sig_FilterUpdate2UI();
    void sig_FilterApplyOnly();

public:
    // A new side list of kind (0 search, 1 trigger, 2 statistics, 3 bookmarks) bound to view
    // (the first table when null), docked and tabified below the waveform dock.
    cRecordList *CreateSideList(int kind, QTableView *view);
    int NextSideListNumber(int kind) const;
    void RemoveSideLists();
    // One list of each kind again (a second search and bookmark list with two tables), keeping
    // each kind's visibility.
    void RebuildSideLists();
    void UpdateStatisticsLists();
    void ResetRecordLists(int kind);
    void ShowRecordLists(int kind, bool on) { ShowSideLists(kind, on); }
    void StartSearchWorkers(bool fReset);
    void StopSearchWorkers();
    // Empties a table's record store while no search step reads it (the steps read without the
    // table lock, as appends go on beside them, but a store's clearing frees its records).
    void ClearRecordStore(int table);
    // A table's rows reset for a new capture, its own store emptied as above (one port's second
    // table shows the first table's store, which the first empties).
    void ResetTableRows(int table);
    void BuildTableMenus();
    void FillSearchFields();
    // The table actions: 0 "Copy", 1 "Add Bookmark", 2 "Delete Bookmark", 3 "Delele All Bookmarks".
    QAction *TableAction(int table, int which) const;
    // The stored filter block of the current protocol and port has its enable byte set.
    bool IsFilterActive() const;
    int FilterPort() const { return m_fSharedStore ? 0 : m_iCurrentTable; }
    void SaveCurrentFilterBlock();
    bool AnyFilterEnabled();
    void DisableCurrentFilter();
    cCommonFilterDlg *FilterWidget(int t) const { return m_pFilterWidget[size_t(t & 1)]; }
    // How often the searches and bookmarks were refreshed after a filter change.
    int SearchResets() const { return m_iSearchResets; }

public slots:
    void onQueryDisplayData(QVariant &dat, QModelIndex index, int iType, int iID);
    QModelIndex QueryRealIdx(QModelIndex index, int iType, int &iRowColumn, int &iNewRow, int iID);
    int onGotoRecord(QModelIndex index, int iType, int iID, bool fDoit = true);
    void onIsBookmark(bool &fBMKState, QModelIndex index, int iType, int iID);
    void onBMKOper(int iOper, int iType, int iLine, int iID);
    void OnUpdateResultWinData();
    void doLineAddBMK();
    void doLineDelBMK();
    void doLineDelAllBMK();
    void onGotoRec(int iRec, int iID = -1);
    void onPALineTextEdited(QString txt);
    void onRuntimeWidgetUpdateFocusRow(int iFocusRow);
    void onRuntimeWidgetSettingChanged();
    void on_SearchChange(const QString &Txt, QLabel *pStatus, int iFieldSelect);
    void on_SearchNext(bool fNext);
    void on_SearchReset();
    void CloseSearch() {}
    void CloseSearchUI() {}
    void onShowFindingUI();
    void onShowFindItemsUI();
    void onShowFindMsg(int) {}
    void ApplyCurrFilter() {}
    void OnFilterApply();
    void OnFilterClear();
    void on_m_FilterApply_clicked();
    void on_m_FilterClear_clicked();
    void on_ShowExtraRuntimeWnd(int iIndex);
    void onConnectDevice();
    void on_FinishLoad();
    void ResetFilterSettings();

private:
    friend class PaSideListPart;
    friend class PaSettingsPart;
    friend class PaTablesPart;
    friend class PaSectionPart;
    friend class PaWaveformPart;
    friend class PaStatisticsPart;
    friend class PaStatusPart;
    friend class PaCapturePart;
    friend class PaExportPart;
    void RetranslateTableMenus();
    std::array<QList<QAction *>, 2> m_tableActions;
    std::array<cCommonFilterDlg *, 2> m_pFilterWidget{{nullptr, nullptr}};
    bool m_fFillingSearchFields = false;
    int m_iSearchResets = 0;
    // ==== end of side lists, bookmarks, goto, search, filters ==============================


    // ==== Waveform panel and conversion to a logic-analyser window (PaWaveformPanel.cpp) ====
public:
    static constexpr int kChannelInfoSize = 1024;
    static constexpr int kLabelDataSize = 16384;
    static constexpr int kHwConfigArea = 8192;   // the 390-byte entries, one per decode label
    static constexpr int kHwEntrySize = 390;
    static constexpr int kMaxWaveLabels = 16;
    static constexpr int kLabelNameSize = 32;
    static constexpr int kDecodeNamesAt = 8192;
    static constexpr int kDisplayNamesAt = 8704;
    void ApplyWaveformLabels(bool fDoAnalysis);
    // The port names of the window's protocol when its port flag asks for a mapping.
    bool PortMapping(bool fPortFlag, int *piCode, QStringList *pList) const;
    void ApplyWaveformMode();
    // "Convert to LA" is offered while the waveform area holds samples.
    void SetConvertButton();
    bool ApplyStoredFilter();
    void ShowDetailPane();
    bool GetConversionInfo(uint32_t *pProtocolId, uint64_t *pu64Value, uint32_t *pu32Value, QList<int> *pChannels,
                           bool *pfFlag, uint16_t *pu16Value);
    // What the last label rebuild handed the waveform area (the tests read them).
    const uint8_t *ChannelInfo() const { return m_channelInfo.data(); }
    const uint8_t *LabelData() const { return m_labelData.data(); }
    int LastLabelCount() const { return m_iLastLabelCount; }
    int LabelRebuilds() const { return m_iLabelRebuilds; }

signals:
    void sig_ConvertLaSave(PASubWindow *pSub, WaveformArea *pWfmArea, bool fStackDSO);
    void ChannelLabelChanged(quint8 *bLabelData, int iDecodeCount, DecodeDataSetting *pSetting,
                             const char **pszDecodeName, const char **pszDispTxt, bool fDoAnalysis);

public slots:
    void On_ConvertLaSave(bool fStackDSO);
    void on_IncludeWavefrom(int mode, bool fLabelChange, bool fRefeshDecode);
    void on_waveformShow(bool visible);

private:
    // The module's labels into the buffers; false without a protocol module.
    bool ReadWaveformLabels(int *primary, int *secondary);
    void ApplyPortMapping();
    void WriteIncludeWaveform(int mode);
    std::array<uint8_t, kChannelInfoSize> m_channelInfo{};
    std::vector<uint8_t> m_labelData = std::vector<uint8_t>(kLabelDataSize, 0);
    std::array<const char *, kMaxWaveLabels> m_decodeNames{};
    std::array<const char *, kMaxWaveLabels> m_displayNames{};
    int m_iLastLabelCount = 0;
    int m_iLabelRebuilds = 0;
    // ==== end of waveform panel and conversion ==============================================

public:
    // ---- operating-mode dialog (onMemorySetting above) -----------------------------------
    // The parameter block of the current protocol in the settings set gets the module's live
    // block, with the PC-memory limit on at 50 % (device set-up).
    void StoreCurrentParamBlock();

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
    // A logger part's head after the project header (window tag 12337): the settings and columns
    // its capture had, its logger header, then the device's stream decoded into the tables.
    bool LoadLoggerFile(jXDataStream *stream);
    // A finished part of a logger file's decode handed to the window's thread: saved, and unless
    // it is the last one, the tables emptied for the next.
    void WaitCaptureDirectory(bool fLastFile);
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

    // ==== Window section of project, swap and settings files (PaWindowSection.cpp) =========
public:
    static constexpr int32_t kWindowTag = 101, kOldWindowTag = 100, kLoggerWindowTag = 12337;
    static constexpr int kMaxDocks = 16;
    bool SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int startCursor, int endCursor,
                      char *errorText) override;
    bool SaveSettings(jXDataStream *stream) override;
    bool LoadFromStream(jXDataStream *stream, bool fSwap) override;
    void SetProgress(int value) override;
    void PrepareFileProcess() override;
    bool FinishFileLoad() override;
    // Each writes with fSave and reads otherwise; start and end are the 1-based, inclusive
    // records of a range save (-1 both: everything).
    bool SaveColumns(jXDataStream &stream, bool fSave);
    bool SaveRecords(jXDataStream &stream, bool fSave, int start, int end);
    bool SaveStatistics(jXDataStream &stream, bool fSave, int start, int end);
    bool SaveStatisticsList(jXDataStream &stream, bool fSave, PAStatList &list, int start, int end);
    bool SaveBookmarks(jXDataStream &stream, bool fSave);
    bool SaveLayout(jXDataStream &stream, bool fSave);
    bool SaveMisc(jXDataStream &stream, bool fSave, int start, int end);
    bool SaveSideLists(jXDataStream &stream, bool fSave, int start, int end);
    bool SaveGraphic(jXDataStream &stream, bool fSave);
    // The saved records among indices, re-based to the range's first record.
    static QList<int32_t> StatisticsIndicesInRange(const QList<int32_t> &indices, int start, int end);
    // "true" 1, "false" 0, anything else its decimal value.
    static qint64 TextCellValue(const char *text);
    void ApplyLoadedSettings();
    void RestoreStatisticsCopies();
    void StoreStatisticsCopies();
    QList<QDockWidget *> FindDockWidgets() const;
    int WindowTag() const { return m_iWindowTag; }
    bool OlderSections() const { return m_fOlderSections; }
    bool IsLoaded() const { return m_fLoaded; }
    int SavedCurrentRow() const { return m_iSavedCurrentRow; }
    int DockCount() const { return m_iDockCount; }
    int DockCountdown() const { return m_iDockCountdown; }
    QByteArray SavedGeometry() const { return m_savedGeometry; }
    bool StatisticsLoaded() const { return m_fStatLoaded; }

private slots:
    void on_UpdateDockWidgetGeo();

private:
    bool ReadColumnList(jXDataStream &stream, QStringList *titles, QList<int> *kinds, bool older);
    bool ReadStatisticsList(jXDataStream &stream, PAStatList &list, int depth);
    struct DockEntry
    {
        qint32 width = 0, height = 0, x = 0, y = 0;
        QString name;
    };
    int32_t m_iWindowTag = kWindowTag;
    bool m_fOlderSections = false;
    bool m_fLoaded = false;
    bool m_fStatLoaded = false;
    int m_iSavedCurrentRow = 0;
    std::array<bool, 20> m_storedAsText{}; // per record cell: an older file kept it as text
    QByteArray m_savedGeometry, m_savedState;
    std::array<DockEntry, kMaxDocks> m_docks;
    int m_iDockCount = 0;
    int m_iDockCountdown = -1;
    QList<int> m_navColumnWidths, m_statColumnWidths;
    qint16 m_iViewValue = -1;
    QString m_strElapsedText;
    // ==== end of window section ===========================================================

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
    // ---- Protocol work thread (PaWorkThread.cpp) -------------------------------------------
public:
    void StartWorkThread();
    void StopWorkThread();
    // 0: run the module's hook once now; 1: once a second (during a capture).
    void WakeWorkThread(int mode);
    void ResetWorkThreadRun();
    bool HasWorkThread() const { return m_pWorker != nullptr; }
    bool WorkThreadAlive() const { return m_fWorkerAlive.load(); }
private:
    QThread *m_pWorkThread = nullptr;
    cPAPtlWorkTh *m_pWorker = nullptr;
    std::atomic<bool> m_fWorkerAlive{false};
    void StartCapture();
    void FinishCaptureStop(bool fDevFull);
    void EndCaptureUi(bool stopped);
    void WaitForCaptureEnd();
    void CheckProbe();
    uint8_t *ModeSettings() const;
    void StopWorkers();

    std::unique_ptr<Ui_PASubWindow> m_pUi;
    std::unique_ptr<PaSideListPart> m_pSideListPart;
    std::unique_ptr<PaSettingsPart> m_pPaSettingsPart;
    std::unique_ptr<PaTablesPart> m_pPaTablesPart;
    std::unique_ptr<PaSectionPart> m_pPaSectionPart;
    std::unique_ptr<PaWaveformPart> m_pPaWaveformPart;
    std::unique_ptr<PaStatisticsPart> m_pPaStatisticsPart;
    std::unique_ptr<PaStatusPart> m_pPaStatusPart;
    std::unique_ptr<PaCapturePart> m_pPaCapturePart;
    std::unique_ptr<PaExportPart> m_pPaExportPart;
    // The device services the capture worker's set-up calls from its thread, over the slot the
    // capture started with.
    std::unique_ptr<PACaptureHost> m_pCaptureHost;
    std::atomic<int32_t> m_iStatusItem19{0};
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

    // Protocol settings: what the dialog's run saves and puts back or replaces.
    uint8_t m_savedModeSettings[80] = {}; // the mode settings' carried-over range
    bool m_fModeSettingsSaved = false;
    std::array<PAStatList, 2> m_savedStat;
    QList<uint32_t> m_savedMarks[2];
    JxGraphicContainer *m_pGraphicContainer = nullptr;
};

// Every part of the window wires through this, so that the construction counts its connections.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
void PASubWindow::Wire(Sender *sender, Signal signal, Receiver *receiver, Slot slot, Qt::ConnectionType type)
{
    if (QObject::connect(sender, signal, receiver, slot, type))
        ++m_iMadeConnections;
    else
        ++m_iFailedConnections;
}
