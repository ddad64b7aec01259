#pragma once
// The logic-analyser document of the main window: the waveform area with its toolbar above, the
// report pane below, and the capture engine it drives. The window never blocks: decoding and the
// repeat delay are waited for by re-posting its own events 1004 and 1005.

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"
#include "apps/mixscope/services/project/LoggerPartWindow.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "common/labels/CHINFO.h"

#include "apps/mixscope/protocol/export/cPASaveCSVDat.h"
#include "apps/mixscope/reports/custom/CustRptColumn.h"

#include <QByteArray>
#include <QPixmap>
#include <QAbstractTableModel>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace jx::files {
struct ExportSource;
struct ExportControl;
struct SaveAnalogSetting;
} // namespace jx::files
class JxTableView;
class LaCursorMeas;
class LaCustomizeRptHandler;
class LaMeasDataSource;
class AnalogEnvelopeLists;
class LaMeasReport;
class LaTimingMeasReport;
class AdvSearchHandler;
class QAbstractItemView;
class LaRptSaveThread;
struct ReportSaveExtras;
class LaToolBar;
class MainWindowDoor;
class QAbstractItemModel;
class QAbstractTableModel;
class QAction;
class QMenu;
class QModelIndex;
struct QuickSetCaptureParam;
class QProgressBar;
class QToolButton;
class Ui_LaSubWindow;
class WaveformArea;
class ZUV_LaCapture;
struct WindowLayoutRecord;
struct CURSOR_INFO;

class LaSubWindow : public VirtualSubWindow, public LaCaptureWindow, public WaveformOwner, public LoggerPartWindow
{
    Q_OBJECT

public:
    static constexpr int kEventZoomUpdate = 1001;
    static constexpr int kEventReportStart = 1004;
    static constexpr int kEventRepeatCycle = 1005;
    static constexpr int kEventRestoreLayout = 1007;

    explicit LaSubWindow(SubWindowHost *mainWindow, QWidget *parent = nullptr);
    ~LaSubWindow() override;

    // ---- The main window's contract ----
    void StartStatusTimer() override;
    void StopStatusTimer() override;
    void OnStatusTimer() override;
    void UpdateStatusBar() override;
    qint64 GetSampleRate() override;
    qint64 GetEffectiveSampleRate() override;
    qint64 GetMinSampleRate(int clockMode, int n) override;
    void ApplyEnvSettings(QList<int> ids) override;
    void SelectDataStorage(int depth) override;
    void SpareOperation() override {}
    void ClearWaveform() override;
    void ForceStopDecode() override;
    void ReleaseCaptureData() override;
    QString GetTitleText() override;
    // Waveform exports (LaExports.cpp): cursor numbers below 1 leave that end open; false when
    // the file could not be written.
    bool SaveTransText(QString file, qint64 start, qint64 end, int flags) override;
    bool SaveSampleText(QString file, qint64 start, qint64 end, int flags) override;
    bool SaveMatlabFile(QString file, qint64 start, qint64 end, int flags) override;
    bool SaveBinFile(QString file, qint64 start, qint64 end, int flags) override;
    bool SaveVCDFile(QString file, qint64 start, qint64 end, int flags) override;
    bool SaveTrBinFile(QString file, qint64 start, qint64 end, int flags, int dataBits) override;
    // The save dialog's size estimates of the exports over the cursor range (LaExports.cpp);
    // the VCD file's is not estimated.
    qint64 GetEstimateTransFileSize(int startCursor, int endCursor) override;
    qint64 GetEstimateSampleFileSize(int startCursor, int endCursor) override;
    qint64 GetEstimateMatlabFileSize(int startCursor, int endCursor) override;
    qint64 GetEstimateBinFileSize(int startCursor, int endCursor) override;
    qint64 GetEstimateVCDFileSize(int, int) override { return 0; }
    bool SaveToStream(jXDataStream *stream, bool fSwap, bool fRelease, int startCursor, int endCursor,
                      char *errorText) override;
    bool SaveSettings(jXDataStream *stream) override;
    bool LoadFromStream(jXDataStream *stream, bool fSwap) override;
    // The report written beside a project saved with its report: ".TXT", or ".html" for the
    // timing-check report; piProgress takes the save status (3: no report to save).
    bool SaveHtmlReport(SAVE_AS_OPTION *option, int *piProgress) override;
    // The instrument's own analog channels as the analog dialog's record chooses, on the wait
    // dialog's worker; the cancel flag is cleared first and then polled.
    bool SaveAnalogData(const jx::files::SaveAnalogSetting &setting, std::atomic<int> *piProgress);
    std::atomic<int> *GetProgressPtr() override;
    int GetProgress() override { return *GetProgressPtr(); }
    void SetProgress(int value) override { *GetProgressPtr() = value; }
    QString GetReportIcon() override { return QStringLiteral(":/icon/res/WZK_LARpt.png"); }
    bool SetupDevice() override;
    void PrepareFileProcess() override {}
    // After a swap-in the zoom window and the shown report come back; a project's own load is
    // finished by its section (not here yet).
    bool FinishFileLoad() override;
    bool IsBusy() override;

    // ---- What the capture engine asks of its window ----
    int32_t GetPortCount(int device) override { return VirtualSubWindow::GetPortCount(device); }
    int32_t GetChannelsPerPort(int device) override { return VirtualSubWindow::GetChannelsPerPort(device); }
    uint64_t GetMemorySize(int device) override;
    int64_t UsableMemoryKiB() override;
    int64_t GetMaxSampleRate(int clockMode, int device) override
    {
        return VirtualSubWindow::GetMaxSampleRate(clockMode, device);
    }
    int32_t GetModelId(int device) override { return VirtualSubWindow::GetModelId(device); }
    bool IsDeviceConnected() override { return DeviceSlot(0) != kNoDevice; }
    QString SerialText(int device) override { return SerialNumber(device); }
    QWidget *DialogParent() override { return this; }
    // The channel-trigger dialogs offer the waveform area's labels.
    LaLabelSource *LabelSource() override;
    // The waveform area's labels, in their order (the series' analog scales follow them).
    QList<const CHINFO *> ChannelLabels() override;

    // ---- What the waveform area asks of its window ----
    bool IsOffline() override { return DeviceSlot(0) == kNoDevice; }
    const jx::triggers::LaTrigRecord *GetLaTrigRecord(int *) override { return nullptr; }
    bool HasClockMode() override { return IsClockedMode(); }
    QString MiiProtocolName() override { return MiiProtocolDisplayName(); }
    int64_t MaxSampleRate() override { return GetMaxSampleRate(0, -1); }

    // ---- The logger conversion's part (LaWindowData.cpp) ----
    int32_t SplitBaseSizeForModel(int) override { return LogSplitBaseSize(0); }
    // One part of a log, on the conversion's worker: the engine converts it into the waveform
    // area's lists, which stay in RAM when the usable memory exceeds 1.5 x the part's size and
    // use mapped files otherwise; the display follows on the window's thread. The engine takes
    // the part's settings from the section the conversion loaded before, so the data flag and
    // the part's label are not needed here.
    bool LoadLoggerPart(const QString &partFile, int32_t dataFlag, const QByteArray &extra, qint64 usableMemory,
                        const QString &label) override;

    // ---- Services for other subsystems ----
    int LabelCount() const;
    LPCHINFO Labels() const;
    bool IsClockedMode() const;
    void CaptureTimes(quint64 *stop, quint64 *trigger) const;
    static int LogSplitBaseSize(int) { return 64; }
    void SetReportBusy(bool busy);
    // Report pane (LaReportPane.cpp): the buttons' state for a busy or idle window.
    void UpdateReportButtons(bool busy);
    // Saves model's report with the options on the save thread (also the remote control's).
    void SaveReportFile(QAbstractItemModel *model, const cPASaveCSVDat &options);
    // The same with the choices the record does not carry (cursors, header, a duration end).
    void SaveReportFile(QAbstractItemModel *model, const cPASaveCSVDat &options, const ReportSaveExtras &extras);
    // The transition report of the given labels (indexes into the waveform area's labels),
    // shown as the window's report; false when this build has no transition report.
    bool ShowTransitionReportOf(const QVector<int> &labels);
    QAbstractTableModel *TransitionReport() const { return m_pTransReport; }
    // Timing-check settings from a file (LaTimingPane.cpp) or a JSON document: loaded, the
    // report built and shown; 0, 1008 without a timing report, 1016 when the settings are
    // refused or give no report. The result text says "OK" or why not.
    int LoadTimingSettingsFile(const QString &file);
    int applyTimingSettingsJson(const QByteArray &document);
    const QString &TimingLoadResult() const { return m_strTimingResult; }
    // The timing export's record, kept between remote exports (their HTML options too).
    cPASaveCSVDat &TimingExportRecord() { return m_TimingExportDat; }
    // The customized-report columns a remote client chooses from (none until prepared) and the
    // number of columns it has chosen.
    QList<CUST_RPT_COLUMN> *FetchColumns() const { return m_pFetchColumns.get(); }
    void SetFetchColumns(std::unique_ptr<QList<CUST_RPT_COLUMN>> columns) { m_pFetchColumns = std::move(columns); }
    int &FetchSelectionCounter() { return m_iFetchCounter; }

    // How the window has itself saved from its close question (the main window's save of the
    // window's frame); true when the save succeeded. Without one a Yes cannot save and the
    // window stays open.
    using SaveRequest = std::function<bool(LaSubWindow *window)>;
    static void SetSaveRequest(SaveRequest request);

    // ---- State the main window and the tests read ----
    Ui_LaSubWindow *Form() const { return m_pUi; }
    LaToolBar *ToolBar() const { return m_pToolBar; }
    ZUV_LaCapture *Capture() const { return m_pCapture; }
    WaveformArea *Waveform() const { return m_pWaveArea; }
    QProgressBar *ProgressBar() const { return m_pProgressBar; }
    QToolButton *CancelButton() const { return m_pCancelButton; }
    bool IsCaptureRunning() const { return m_fCaptureRunning; }
    // The phase of the window's last progress report (its capture flag) and the progress that
    // came with it (the trigger progress while waiting for the trigger).
    int ProgressStatus() const { return int16_t(m_iLastCaptureFlag & 0xFFFF); }
    double TriggerProgress() const { return m_dbLastProgress; }
    // Set by a remote stop: the finished stream-to-disk file is then not opened; the engine
    // clears it when that capture ends.
    bool remoteStopFlag() const { return m_fRemoteStop; }
    void setRemoteStopFlag(bool on) { m_fRemoteStop = on; }
    bool DoNotOpenLoggerFile() override { return m_fRemoteStop; }
    void ClearDoNotOpenLoggerFile() override { m_fRemoteStop = false; }
    bool IsSWFilterRunning() const { return m_fSWFilterRunning; }
    bool IsRepeat() const { return m_fRepeat; }
    bool IsEnterBlocked() const { return m_fEnterBlocked; }
    int ZoomSelection() const { return m_i32ZoomSel; }
    int ReportKind() const { return m_iReportKind; }
    // The reports that show themselves (timing check, project load) set the kind they show.
    void SetReportKind(int kind) { m_iReportKind = kind; }
    JxTableView *ReportView() const { return m_pReportView; }
    QMenu *TransReportMenu() const { return m_pTransMenu; }
    QMenu *DecodeReportMenu() const { return m_pDecodeMenu; }
    LaCustomizeRptHandler *CustomReport() const { return m_pCustRpt; }
    LaMeasReport *MeasReport() const { return m_pMeasReport; }
    LaTimingMeasReport *TimingReport() const { return m_pTimingReport; }
    AdvSearchHandler *SearchHandler() const { return m_pSearch; }
    const cPASaveCSVDat &ReportSaveOptions() const { return m_SaveDat; }
    bool IsReportSaving() const { return m_fReportSaving; }
    const QTimer &RepeatDelayTimer() const { return m_RepeatDelayTimer; }
    const QTimer &ChannelActivityTimer() const { return m_ChActivityTimer; }
    // Sample bytes of one capture entry plus its time stamp: what a capture of depth samples
    // needs in memory, in MiB.
    static qint64 CaptureMemoryNeedMiB(qint64 depth, int sampleBytes);
    // Cursor number n (1 for A) to its time stamp; below 1 or past Z, an open end (all ones).
    static uint64_t CursorTimeStamp(const CURSOR_INFO &cursors, qint64 number);
    // The project section (LaWindowData.cpp): its version, the oldest one read, and what a load
    // leaves (byte 0 an error, byte 2 the settings format changed, byte 3 the data reduced).
    static constexpr qint64 kSectionVersion = 20181225;
    static constexpr qint64 kOldestSection = 20150918;
    const uint8_t *LoadResult() const { return m_LoadResult; }
    const WindowLayoutRecord *StoredLayout() const { return m_pStoredLayout.get(); }
    // The layout event 1007 applies next (a load stores the one its file held).
    void StoreLayout(const WindowLayoutRecord &record);
    const QByteArray &SettingsSnapshot() const { return m_SettingsSnapshot; }
    LaCursorMeas *CursorMeas() const { return m_pCursorMeas; }
    // Set by the open path for a file another analyser family wrote: the load takes the
    // settings through the loader of such files instead of reading the section.
    void SetForeignFile(bool foreign) override { m_fForeignFile = foreign; }

signals:
    void UpdateDisplayTS(qulonglong i64Timestamp);
    void sigStopSearchThread();
    void sig_SWFilterDisplayUpdate(QString text);
    void sig_BtnThresClicked(int iRow);

public slots:
    void onConnectDevice();
    void onRepeatStartCapture();
    void onStartCapture();
    void onStopCapture() override;
    void onStopCapture(bool fDevFull);
    void onBreakCapture();
    void onFinishedCapture();
    void onCaptureProgress(double dbProgress, int iCaptureFlag);
    void onStopButtonClicked();
    void onRequestResetDevice();
    void on_ChActivityTimer();
    void onUpdateZoomWindow(int i32ZoomSel);
    void onZoomUpdate_Entire() { onUpdateZoomWindow(m_i32ZoomSel); }
    void onZoomUpdate_Mask();
    // A cursor moved in the waveform area: the measurement report, the report view and the zoom
    // window follow.
    void on_CursorMoved();
    void onZoomWndMouseEvent(QEvent *pEvent);
    // A key that another widget hands on is the window's own.
    void onRedirKeyEvent(QEvent *pEvent);
    void onSetToolbarDisable(bool fDisable);
    void on_LabelChanged(LPCHINFO lpChInfo, int iLabelCount, LPCHINFO lpChBackup);
    void onConnectButtonClicked() {}
    void on_QuickEnvSel(int, bool) {}
    // A decoder's quick environment (LaQuickEnv.cpp): capture settings and labels for it.
    void on_QuickEnvSelLA(QString strDecodeName);
    void on_QuickEnvSelQNP(int iQuickEnvIndex, int iTipSel);
    // The toolbar's automatic thresholds: the engine detects them, the result is shown as a tip
    // at the window's centre.
    void on_AutoThresholBtnClicked();

    // The report pane (LaReportPane.cpp).
    void onTransRptMenuSel(QAction *action);
    void onDecodeRptMenuSel(QAction *action);
    void onDecodeReportSel(QString strLabel);
    void onShowLastSelReport();
    void onReportWindowUpdate(QString strName, QAbstractTableModel *pModel, int *piSizeHints);
    void onReportWindowScrollTS(qulonglong i64Timestamp, bool fHighLightFocus);
    void onReportDoubleClicked(const QModelIndex &index);
    void on_DecodeLabelModified(bool fNameChangeOnly);
    void on_TableViewColWidthChanged();
    void on_tbGoto_clicked();
    void on_bnRefreshDecode_clicked();
    void on_tbSaveReport_clicked();
    void on_SaveThreadFinished();
    // Conversion jobs (LaConversions.cpp).
    void on_SaveDGclicked();
    void on_BatchConvert();
    void onUpdateConvertInfo(quint64 i64StartTimestamp, quint64 i64EndTimestamp, quint64 i64StartIndex,
                             quint64 i64EndIndex);
    // The measurement report (LaMeasPane.cpp).
    void on_tbMeasRpt_clicked();
    // A click in the measurement report edits the cell (an empty row's type list opens at once).
    void on_tbMeasReport_clicked(const QModelIndex &index);
    // The zoom window for the stored selection, and the report shown again over the data now
    // held: "All Label" when nothing else was shown, the ticked transition entry, or the decode
    // of labels whose decode did not complete run again.
    void on_ReloadZoomWndAndReport();
    // The report search: busy while it runs; a hit (by its index, or the last one found) becomes
    // the current cell of the shown report.
    void on_AdvSearchStart(bool fUpward);
    void on_AdvSearchJpTo(int iIndex);
    void on_AdvSearchEnd();
    // The tool bar's timing check: a configuration file chosen, loaded and its report shown.
    void on_TimingMeasSetupClicked();
    void on_bnTimingMeas_clicked() { ShowTimingReport(nullptr); }
    // The timing-check report of the loaded configuration: its labels, capture settings and
    // checks applied, then its table shown. False with the error text (in *errorText when
    // given, else in a message box) when a part of the configuration is refused.
    bool ShowTimingReport(QString *errorText);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void BuildStatusBar();
    void BuildReportPane();
    void ConnectReportPane();
    void BuildSearch();
    // The table that shows the report of the current kind, and its current cell.
    QAbstractItemView *ShownReportTable() const;
    void ShowSearchHit(bool found, qint64 row, int column);
    // The transition report of all or of the selected labels; quiet: no hint when the
    // transition report is unavailable.
    void ShowTransitionReport(bool all, bool quiet);
    // Empties the transition report before the capture or the labels it shows change; from a
    // swap on the busy dialog's worker thread the reset is queued to the window's thread.
    void ResetTransitionReport();
    // After a label change the shown transition report is filled again over the new labels,
    // once the change has settled (a batch of labels is one refill).
    void RefillTransitionReportLater();
    // The measurement report's labels, cursors and capture from the waveform area.
    void FeedMeasReport();
    // The window's side of both measurement reports, made on first use.
    LaMeasDataSource *MeasSource();
    // The timing-check report's labels, cursors and capture from the waveform area.
    void FeedTimingReport();
    // After a capture: the transition report when no label decodes, or again when it is shown.
    void ShowReportAfterCapture();
    void WarnNoReportToSave();
    // The model of the shown report by the report kind, or null.
    QAbstractItemModel *ShownReportModel() const;
    int ShownReportRows() const;
    // One waveform export over the cursors' range (time stamps, all ones for an open end) with
    // the window's progress word and stop flag.
    using ExportCall = std::function<bool(const jx::files::ExportSource &, const jx::files::ExportControl &,
                                          uint64_t startTS, uint64_t endTS)>;
    bool RunWaveformExport(qint64 startCursor, qint64 endCursor, const ExportCall &call);
    // One size estimate over the cursors' range, at the capture's sample rate and clock mode.
    using EstimateCall = std::function<uint64_t(const jx::files::ExportSource &, uint64_t startTS, uint64_t endTS,
                                                uint64_t rate, bool stateMode)>;
    qint64 EstimateExport(int startCursor, int endCursor, const EstimateCall &call);
    void ConnectParts();
    void CheckDevice(int n);
    bool ConfirmClose();
    // The trigger-channel question before a start; false when the user does not go on.
    bool ConfirmTriggerChannels();
    void PostSelf(int type);
    // The quick environment's confirm step: the proposal merged with the current settings by
    // the user's choices; the result word (0 when cancelled).
    int ConfirmQuickEnv(const QString &decoder, QuickSetCaptureParam &proposal, int decoderChannels);
    void GiveEngineDevices();
    // The section's parts (LaWindowData.cpp).
    void WriteSection(jXDataStream &stream, bool settingsOnly, qulonglong startTS, qulonglong endTS,
                      bool *viewOk, char *errorText);
    bool LoadSection(jXDataStream &stream);
    bool LoadForeignFile();
    // The measurement and timing reports, made on the window's thread when a load needs them.
    void MakeReportsForLoad();
    // A load's report blocks: a load on another thread (the busy dialog's or the logger
    // conversion's worker) leaves them here, and the window's thread takes them into its
    // reports by a queued call or at FinishFileLoad, whichever comes first; the worker never
    // waits for the window's thread. Until then a section written keeps these blocks.
    void StageLoadedReports(QByteArray measBlock, bool hasTiming, QByteArray timingSettings);
    void AdoptLoadedReports();
    void SetWatchDogs(int on);
    // Event 1007: the stored layout applied to the main window, the tool bars and the splitter.
    void ApplyStoredLayout();
    void ApplyStoredGeometry(const WindowLayoutRecord &record);
    int RepeatIntervalMs() const;
    // The main window's auto-save of the active window after a capture (setting 5); true when
    // it ran.
    bool AutoSaveAfterCapture();
    // The main window that holds the window, when it is the program's (not a test's host).
    MainWindowDoor *HostMainWindow() const;
    // After the capture configuration dialog: a logger folder chosen there becomes the main
    // window's, which keeps it in its system settings for the next window and run.
    void WriteBackLoggerFolder();
    // The toolbar's memory button: the capture configuration dialog over the capture's record
    // (parented to the button's widget), and what the user chose handed to the capture.
    void AskCaptureConfig(QWidget *parent);
    void WarnMemoryFull();
    // After a capture or a filter pass: the engine's analog records to the view, and the shown
    // report brought up to date with the filtered samples.
    void HandAnalogListsToView();
    void RefreshReportsAfterFilter();
    // The status tick's look at the settings: a fresh snapshot, or sig_DataChange when they differ.
    void TakeOrCompareSettingsSnapshot();
    // A loaded file whose samples the engine had to shorten says so.
    void WarnDataReduced();

    Ui_LaSubWindow *m_pUi;
    LaToolBar *m_pToolBar = nullptr;
    ZUV_LaCapture *m_pCapture = nullptr;
    WaveformArea *m_pWaveArea = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    QToolButton *m_pCancelButton = nullptr;

    bool m_fCaptureRunning = false;
    bool m_fRepeat = false;
    bool m_fStartRequested = false;
    bool m_fClosing = false;
    bool m_fSWFilterRunning = false;
    bool m_fResetRequest = false;
    bool m_fStopPressed = false;
    bool m_fEnterBlocked = true;
    bool m_fTakeSnapshot = false;
    bool m_fWritingSnapshot = false; // the settings written are the unsaved-change snapshot
    bool m_fFirstTick = true;
    int m_i32ZoomSel = 4;
    int m_iReportKind = 0;
    double m_dbLastProgress = 0;
    int m_iLastCaptureFlag = 4;
    bool m_fRemoteStop = false;
    int m_iReportControlsState = -1;
    QPixmap m_ZoomPixmap;
    QByteArray m_SettingsSnapshot;
    QTimer m_StatusTimer;
    QTimer m_ChActivityTimer;
    QTimer m_RepeatDelayTimer;
    std::atomic<int> m_iOwnProgress{0};

    JxTableView *m_pReportView = nullptr;
    QMenu *m_pTransMenu = nullptr;
    QMenu *m_pDecodeMenu = nullptr;
    QAction *m_pAllLabel = nullptr;
    QAction *m_pSelectedLabel = nullptr;
    QPointer<QAbstractTableModel> m_pTransReport;
    bool m_fTransRefillPending = false;
    LaCustomizeRptHandler *m_pCustRpt = nullptr;
    bool m_fCustomReportShown = false;
    qint64 m_i64LastScrollTS = -1;
    QTimer m_ProgressTimer;
    cPASaveCSVDat m_SaveDat;
    bool m_fReportSaving = false;
    QPointer<LaRptSaveThread> m_pSaveThread;
    LaMeasReport *m_pMeasReport = nullptr;
    std::unique_ptr<LaMeasDataSource> m_pMeasSource; // shared by both measurement reports
    std::unique_ptr<AnalogEnvelopeLists> m_pAnalogEnvelope; // the series' analog overview, built by the engine
    LaTimingMeasReport *m_pTimingReport = nullptr;    // made by the first timing set-up
    bool m_fTimingSetupChanged = false;
    AdvSearchHandler *m_pSearch = nullptr;            // the search bar's search, child of the window
    std::atomic<bool> m_fSwappedIn{false};            // set by a swap-in, taken by FinishFileLoad
    std::atomic<bool> m_fFileLoaded{false};           // set by a section's load, taken by FinishFileLoad
    bool m_fForeignFile = false;
    uint8_t m_LoadResult[4] = {};
    std::unique_ptr<WindowLayoutRecord> m_pStoredLayout; // the layout a file held, until superseded
    LaCursorMeas *m_pCursorMeas = nullptr;            // its settings travel with the section
    struct StagedReports
    {
        bool staged = false;
        QByteArray meas;           // the measurement report's block as SaveItems writes it
        bool hasTiming = false;
        QByteArray timing;         // the timing report's settings, the payload of block 257
    };
    std::mutex m_StagedMutex;      // guards m_Staged and the reports' blocks while they are taken
    StagedReports m_Staged;
    QString m_strTimingResult;                        // of the last remote timing-settings load
    cPASaveCSVDat m_TimingExportDat;
    std::unique_ptr<QList<CUST_RPT_COLUMN>> m_pFetchColumns;
    int m_iFetchCounter = 0;
    // The load and build shared by the file and the JSON document.
    int ApplyLoadedTimingSettings();
    // The window takes the name of the configuration it checks against (see LaTimingPane.cpp).
    void NameAfterTimingConfig();
};
