// One waveform window: a page of the main window's waveform tabs. It keeps the window's
// settings per work mode, its copy of the acquired data, its reference channels, the analysis
// results shown in it and its report tabs, and paints itself through the renderer it is given
// (the main window's: the active window paints through it, and the renderer's callbacks answer
// for the active window).
//
// Rooms. What the window holds apart from its widgets (settings slots, acquisition copy, wave
// buffers, result lists) is its model, WfmSubWndModel. The work is done by its parts in parts/:
// WfmPainter (painting, layout, the drawing's events), WfmMouse (hit tests and drags, also on the
// FFT plot), WfmContextMenu (the band's menu and quick saves), WfmExports (data exports and the
// waveform file's records), WfmReportTabs (report tabs and their tables), WfmSummary (report
// sections), WfmMeasPanel (the measurement panel) and WfmEvNav (EV navigation and marks). The
// members below keep their names for the main window, the file jobs and the tests, and hand
// their calls to the model or the part that does the work.
//
// Threads. The GUI thread builds the window, owns its widgets and calls the widget operations
// (visibility of the panels, report tabs, eventFilter, layout, GetPixmap), setWaveData from the
// acquisition-finished slot and the wave-buffer files. Everything else may be called from any
// thread: the renderer's draw thread takes lockData and the three result locks, reads the copies
// and paintSetting; the analysis workers store results and read settings. Those operations
// touch no widget: the drawing widget's size is kept in a member the GUI thread updates on
// resize. Lock order: the data lock, then the settings; the FFT list lock, then the settings;
// nothing takes the data lock while it holds the settings. The plain locks are the C++
// library's, whose hand-overs the thread checker sees. The owner stops every thread that reads
// a window (draw loop, workers) before it deletes the window.
#pragma once

#include "apps/scopeapp/waveform/RefChInfoHelper.h"
#include "apps/scopeapp/files/AutoSaveSetting.h"
#include "apps/scopeapp/files/WaveReportWriter.h"
#include "apps/scopeapp/reports/EVExclusionMark.h"
#include "apps/scopeapp/reports/EVRowValue.h"
#include "apps/scopeapp/reports/JxEVHtmlReport.h"
#include "apps/scopeapp/reports/JxPwrSeqHtmlReportDlg.h"
#include "apps/scopeapp/waveform/WaveBufferStore.h"
#include "apps/scopeapp/waveform/WfmLock.h"
#include "apps/scopeapp/waveform/WfmSubWndModel.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/PaintSetting.h"
#include "common/scope/RefChInfo.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/ev/PowerSeqList.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopedraw/scopedraw.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <mutex>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class DsoAnalysis;
class DsoHwCtrl;
class QAbstractItemModel;
class QTextStream;
class QMenu;
class QAction;
class jXDataStream;
struct SAVEAS_SETTING;
class DragTracker;
class FFTReport;
class JxEVDetailDialog;
class JxRichTextTable;
struct EVParamRecord;
class JxRptTableView;
class QAbstractItemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QToolButton;
class QTableView;
class QSplitter;
class QTabWidget;
class QListView;
class QMouseEvent;
class QWheelEvent;
struct WfmSubWndForm;
struct ZONE_VIEW_SETTING;
class WfmDisplayDlg;
class WfmEvNav;
class WfmMeasPanel;
class WfmSummary;
class WfmReportTabs;
class WfmExports;
class WfmContextMenu;
class WfmMouse;
class WfmPainter;

class WfmSubWnd : public QWidget, public RefChInfoHelper
{
    Q_OBJECT

public:
    // Work modes, each with its own settings slot.
    enum WorkMode : int { kScopeMode = 0, kEvMode = 1, kPowerSeqMode = 2 };
    static constexpr int kWorkModes = WfmSubWndModel::kWorkModes;
    static constexpr int kHitRadius = 10;      // pixels around a trace that still hit it
    static constexpr int kEnvRowHeight = 1;    // environment value: decode and digital row height, pixels
    static constexpr int kEnvShowAcqTime = 5;  // environment value: draw the acquisition time
    static constexpr int32_t kImageFlags = 7;  // every PAINT_SETTING this window builds

    // An environment value by key (the main window's EnvValue).
    using EnvSource = WfmSubWndModel::EnvSource;

    static constexpr int kZones = 4;
    static constexpr int kFftRectCount = 23;
    static constexpr int kMaxWindows = 10;      // the main window opens no eleventh
    static constexpr int kTrigProtocolFirst = 4097;
    static constexpr int kTrigProtocolLast = 4128;
    static constexpr int kDeviceParamId = 4098; // device value read into the settings

    // The hardware-control, renderer and analysis objects stay the caller's and must outlive
    // the window; any of them may be null (a window without instruments, the tests).
    WfmSubWnd(int channelCount, DsoHwCtrl *hwCtrl, DsoDisplay *display, DsoAnalysis *analysis,
              QWidget *parent = nullptr);
    explicit WfmSubWnd(DsoDisplay *display, QWidget *parent = nullptr);
    ~WfmSubWnd() override;

    // The widget's repaint and the reference store's entry change share the name.
    using QWidget::update;
    using RefChInfoHelper::update;

    // ---- Name, status text, splitter (GUI thread).
    QString windowName() const;
    void setWindowName(const QString &name);
    QString statusText() const;
    void setStatusText(const QString &text);
    QList<int> splitterSizes() const;
    void setSplitterSizes(const QList<int> &sizes);
    int lastSelectedChannel() const;
    int channelCount() const { return iChCount; }
    DsoHwCtrl *hwCtrl() const { return pHwCtrl; }
    DsoAnalysis *analysis() const { return pAnalysis; }
    // The trigger-parameter objects the standard slot carries, in creation order.
    QList<int32_t> trigTypeIds() const { return lstTrigTypeIds; }
    QList<TrigParamPtr> trigParams() const { return lstTrigParams; }
    // Reads the device tables of device 0 into the standard slot and copies it to the others.
    void fillDeviceTables();
    void initEvSettings();
    // Removes the report tab of that title and destroys its page (GUI thread); a title starting
    // with "EV" (any case) resets every EV report instead.
    void removeReportTab(const QString &title);
    // The user's language changed.
    void retranslateUi();

    DsoDisplay *display() const { return m_display; }
    void setEnvSource(EnvSource source);
    // Demo instruments: every settings slot carries the demo mark from now on.
    void setDemo(bool demo);
    bool isDemo() const;
    // The screen font of the drawing (the layout measures it).
    void setScreenFont(const QFont &font);
    QFont screenFont() const;

    // ---- Settings per work mode (any thread).
    // Stores a whole record into the slot of the current work mode; a `mode` of 1 or 2 first
    // switches the work mode to EV or power sequence. Report tabs of decoders the record no
    // longer holds are removed. False, nothing stored, for a mode outside 0..2.
    bool setCtrlParam(const CtrlPanelParam &settings, int mode);
    CtrlPanelParam ctrlParam() const;               // the slot of the current work mode
    // Changes the slot of the current work mode in place, under the settings lock: the analysis
    // threads store their own lists this way, so that a copy they took never puts back what the
    // GUI thread changed meanwhile (a position set between their read and their write).
    void editCtrlParam(const std::function<void(CtrlPanelParam &)> &edit);
    CtrlPanelParam ctrlParam(int workMode) const;   // default settings for an unknown mode
    // Sets the work mode; the measurement panel's controls show only in the standard mode.
    // False for a mode outside 0..2.
    bool setWorkMode(int workMode);
    int workMode() const;
    MEAS_SETTINGS measSettings() const;
    void setMeasSettings(const MEAS_SETTINGS &settings);
    QList<MathItem> mathSettings() const;
    void setMathSettings(const QList<MathItem> &items);
    QList<CtrlPanelSubItem> fftSettings() const;
    void setFFTSettings(const QList<CtrlPanelSubItem> &items);

    // ---- The data lock over the wave data and the reference-channel store (any thread; pairs
    // on one thread). Answers true; an unlock the calling thread does not hold answers false.
    bool lockData(bool lock);

    // ---- The acquisition: a deep copy in and out (buffers included), under the data lock.
    // A new acquisition (GUI thread) opens the horizontal position range of the current mode's
    // slot; in the standard mode a stopped run state is kept stopped, the position re-clamped
    // and its change flags emitted (sigUpdateData). Null, or a record without data, keeps the
    // shown data and only forgets the loaded file's name.
    void setWaveData(const WAVE_DATA *data);
    void setWaveData(const WAVE_DATA &frame);
    WAVE_DATA waveData() const;
    // Empties the samples of the window's acquisition copy (the Clear button); the settings,
    // the history and the persistence list kept with the acquisition stay.
    void clearWaveData();
    // Deletes the entries of the persistence list kept with the acquisition (the list the
    // high-update-rate persistence display draws from; shared with the acquisition it came with).
    void clearPersistence();
    bool hasWaveData() const;
    QString loadedFile() const;
    void setLoadedFile(const QString &path);
    bool hasLoadedFile() const;

    // ---- Wave-buffer files of an EV or power-sequence run (GUI thread).
    // Keeps the shown acquisition in a new file; the number of files afterwards.
    int storeWaveBufferFile();
    // Loads file `index` as the shown data; true at once for the file already shown.
    bool loadWaveBufferFile(int index);
    bool addWaveBufferFile(const QByteArray &bytes);
    int waveBufferFileCount() const;
    QByteArray waveBufferFileBytes(int index) const;
    QStringList waveBufferFiles() const;
    int waveBufferIndex() const;
    void removeTempFiles();
    // The folder the files go to (the working folder's "Temp/" by default; the tests' own).
    void setTempFolderSource(std::function<QString()> folder);

    // ---- Result locks, pairs on one thread like lockData.
    bool lockDecodeList(bool lock);
    bool lockMathList(bool lock);
    bool lockFFTList(bool lock);
    // Threads waiting for any of the four locks (for tests and diagnostics).
    int lockWaiters() const;

    // ---- Lists, read by copy under their lock. The decode handlers and the references'
    // loaded waveforms are shared, not copied.
    QList<dso::LaDecodeHandler *> decodeHandlers() const;
    // The window owns the handlers it holds: the next setDecodeHandlers or updateDecodeTabs, or
    // its destruction, deletes the ones it no longer holds.
    void setDecodeHandlers(const QList<dso::LaDecodeHandler *> &handlers);
    QList<WAVE_CAL_DATA> mathResults() const;
    void setMathResults(const QList<WAVE_CAL_DATA> &results);
    QList<WAVE_CAL_DATA> fftResults() const;
    void setFFTResults(const QList<WAVE_CAL_DATA> &results);
    QList<REF_CH_INFO> refChannels() const;
    void setRefChannels(const QList<REF_CH_INFO> &refs);
    QByteArray measResult() const;
    void setMeasResult(const QByteArray &bytes);

    EV_SETTINGS evSettings() const;
    // False, nothing stored, when one of the record's lines names a channel the standard slot
    // does not have (a negative source means none).
    bool setEvSettings(const EV_SETTINGS &settings);
    QList<PowerSeqItem> powerSeqSettings() const;
    void setPowerSeqSettings(const QList<PowerSeqItem> &items);
    // The table is copied; the name is not kept. Always true.
    bool setPowerSeqSettings(const QList<PowerSeqItem> &table, const QString &name);
    // The window keeps no report note: always empty.
    QString reportNote() const { return QString(); }

    // ---- Panels (GUI thread). 1 shows, 0 hides, -1 toggles.
    void setMeasPanelVisible(int show);
    bool isMeasPanelVisible() const;
    // Shown: split 80 to 20 with the drawing when report tabs exist.
    void setReportAreaVisible(bool show);
    bool isReportAreaVisible() const;
    QWidget *measPanel() const { return m_measPanel; }
    QTabWidget *reportTabs() const { return m_reportTabs; }
    QSplitter *reportSplitter() const { return m_reportSplit; }
    QWidget *drawingWidget() const { return m_canvas; }

    // ---- Drawing.
    // The renderer's settings of this window for the drawing widget's size (any thread);
    // `picture` chooses the picture layers.
    PAINT_SETTING paintSetting(bool picture = false) const;
    // The same for a picture of `size`.
    PAINT_SETTING paintSetting(const QSize &size, bool picture) const;
    // A picture of the window's screen; the drawing widget's size when `size` is empty.
    QPixmap GetPixmap(QSize size = QSize());
    // Pictures for reports, files and remote commands: the renderer's flags (0x8000 lays the
    // screen out for a size other than the window's), a white background, "Arial" 10 pt;
    // the second form paints with the given settings instead of the window's.
    QPixmap GetPixmap(int drawFlags, bool whiteBackground, int width, int height);
    QPixmap GetPixmap(int drawFlags, bool whiteBackground, CtrlPanelParam param, int width, int height);
    // Lays the screen out again and forgets the highlighted range.
    void relayoutClearRange();
    // The analog channel whose trace lies under `point` of the drawing widget, or -1.
    int analogChannelAt(QPoint point);

    // ---- Screen layout (GUI thread lays out; any thread copies).
    // The zone tables for `size` (null: the drawing widget's size).
    void layoutScreen(const QSize *size = nullptr);
    void layoutFFTScreen(const QSize &size);
    void relayout();
    // Copies of the zone tables (empty for a zone not in use) and of the FFT table.
    QList<QRect> hitRects(int zone) const;
    QList<QRect> hitRectsExtra() const;
    // The highlighted time range (sample indices) and whether it was zoomed to.
    void zoomToTimeRange(double t1, double t2, bool on);
    // The highlighted range over `plot` (zone 0's plot area), x relative to the plot; null when
    // no range is highlighted or the data is being replaced.
    QRect highlightedRange(const CtrlPanelParam &settings, const QRect &plot) const;

    // ---- Mouse (GUI thread).
    // zone x 65536 + slot under a point of the drawing widget, -1 for none.
    int hitTest(QPoint point) const;
    QPoint surfaceOrigin() const;
    int pressSlot() const;
    DragTracker *dragTracker() const;
    bool bandActive() const;
    // Empties the roll display's history of the shown acquisition.
    void clearHistory();
    // 2 when `q` (report-tab coordinates) lies on the plot of FFT `index` (only FFT 1 has a
    // table), else -1.
    int fftHitTest(QPoint q, int index) const;
    // The FFT entry of the report tab shown ("FFT 1" to "FFT 4"), -1 for any other tab.
    int shownFftIndex() const;
    QPoint toReportPoint(QPoint windowPoint) const;
    bool fftDragHorizontal() const;
    // Shows the report pane at a fifth of the window's height, or gives all to the waveforms.
    void showReportPane(bool show);
    // The FFT report's drawing area (GUI thread): the window paints the spectrum into it while
    // "FFT 1" is the tab shown, and lays out the FFT table on its resizes.
    void setFftDrawingArea(QWidget *area);
    QWidget *fftDrawingArea() const { return m_fftArea; }

    // ---- Measurement panel (GUI thread; parts/WfmMeasPanel). The icon lists beside the
    // drawing add a measurement of the selected channel; the overlay buttons show and hide the
    // panel, scroll the lists and act on the rows of the "Measurement" tab.
    void buildMeasPanel();
    void addMeasurement(int channel, int id);
    void on_btnShowMeasClicked();
    void on_MeasTabWidgetCurrentChanged(int tab);
    void on_MeasTabWidgetClicked(int tab);
    void on_MeasUIResize();
    void on_MeasBtnShow(bool fShow);
    void on_splitterMoved(int pos, int index);
    void on_TimelistScrollChange(int value);
    void on_VerticallistScrollChange(int value);
    void on_btnScrollTimeUpClicked();
    void on_btnScrollTimeDownClicked();
    void on_btnScrollVerticalUpClicked();
    void on_btnScrollVerticalDownClicked();
    void on_TimelistDoubleClicked(const QModelIndex &index);
    void on_VerticallistDoubleClicked(const QModelIndex &index);
    void on_btnMeasClrStaticClicked(bool checked = false);
    void on_btnMeasClrDataClicked(bool checked = false);
    void on_btnMeasEditDataClicked(bool checked = false);
    QToolButton *btnShowMeasButton() const;
    QToolButton *measButton(int which) const;   // 0 reset statistics, 1 delete, 2 edit
    // 0 time up, 1 time down, 2 vertical up, 3 vertical down
    QToolButton *scrollButton(int which) const;
    QStandardItemModel *measListModel(bool vertical) const;

    // ---- Report tabs (GUI thread; parts/WfmReportTabs). Creates the tab the title names, or
    // refreshes it; the model stays the caller's. `pRptColWidth` is null or widths ended by 0.
    void showReport(const QString &strRptTitle, QAbstractItemModel *pModel, int iRptType, int iRptFlag,
                    const int *pRptColWidth);
    void clearModifiedTabSuffix();
    void onFFTSetReport(const QString &strRptTitle);
    void onFFTRemoveReport(const QString &strRptTitle);
    void on_ReportTabSelectChanged(int index);
    JxRptTableView *measRptView() const;
    FFTReport *fftReport() const;
    // The FFT page of tab "FFT k" (k from 1), null when there is none.
    FFTReport *fftReportPage(int k) const;
    bool measSelReset() const;
    // Highlight records (48 bytes each) from a measurement row's double click.
    void setHighlights(const QList<QByteArray> &records);
    QList<QByteArray> highlights() const;

    // ---- Decode tabs, row actions, EV tables and accessors (parts/WfmReportTabs).
    void removeDecodeReportTabs();
    // Takes ownership of the handlers: the held ones are destroyed.
    void updateDecodeTabs(const QList<dso::LaDecodeHandler *> &handlers);
    // Stage true keeps the block's tables; stage false builds the EV tabs from them. False for
    // a block that does not read whole (the held tables are then dropped).
    bool loadReportTables(const QByteArray &bytes, bool stage);
    QByteArray saveReportTables() const;
    void on_RptTableClicked(int iRptType, const QModelIndex &index);
    void on_RptTableDbClicked(int iRptType, const QModelIndex &index);
    int currentReportTab() const;
    int decodeReportCount() const;
    QAbstractItemModel *findReportModel(int n) const;
    void selectDecodeReport(int n);
    QAbstractItemModel *overviewReportModel(bool plainText) const;
    QAbstractItemModel *modOverviewReportModel() const;
    int detailTableCount() const;
    QAbstractItemModel *reportModel(int n) const;
    QAbstractItemModel *detailReportModel(int n, bool plainText) const;
    JxRichTextTable *detailTable(int n) const;
    JxEVDetailDialog *evDetailDialog() const;
    // The detail dialog of one EV detail row: the parameter name of overview row iItemIdx, the
    // first five header/cell pairs of row iRowIdx of detail table iItemIdx and the row's
    // occurrences (the caller's records, which must outlive the dialog's showing of them).
    void showEvDetailRow(int iItemIdx, int iRowIdx, const QList<const EVParamRecord *> &records);
    QString detailTabName(int n) const;
    int currentDetailTab() const;
    void selectDetailTab(int n);
    EVRowValue detailRowValue(int n, int row) const;
    int detailRowRefCount(int n, int row) const;
    int findDetailRow(int n, int acquisition, int frame) const;
    QList<int> detailFailRows(int n) const;
    QList<int> detailPassRows(int n) const;
    int modDetailTableCount() const;
    QAbstractItemModel *modDetailReportModel(int n) const;
    int modDetailRowFrame(int n, int row) const;
    int modDetailRowWave(int n, int row) const;
    JxRichTextTable *evOverviewTable() const;
    // Empty the EV report tables (the rows go, the tables and tabs stay); a table not present
    // is passed over.
    void clearEvOverviewTable();
    void clearEvDetailTables();
    void clearEvOverviewModTable();
    void clearEvDetailModTables();
    JxRichTextTable *evOverviewModTable() const;
    QTabWidget *evDetailTabs() const;
    QTabWidget *evDetailModTabs() const;
    JxRichTextTable *modDetailTable(int n) const;

    // ---- EV navigation and exclusion marks (parts/WfmEvNav).
    void setExclusionMarks(const QList<EVExclusionMark> &marks) { m_model.lstExclusionMarks = marks; }
    QList<EVExclusionMark> exclusionMarks() const { return m_model.lstExclusionMarks; }
    // The report dialogs' per-row options of this window's results, kept from one export to the
    // next; the reference file the power-sequence settings came from.
    QList<EVReportItemOption> evReportOptions() const { return m_model.lstEvReportOptions; }
    void setEvReportOptions(const QList<EVReportItemOption> &options) { m_model.lstEvReportOptions = options; }
    QList<PwrSeqItemOption> powerSeqReportOptions() const { return m_model.lstPowerSeqReportOptions; }
    void setPowerSeqReportOptions(const QList<PwrSeqItemOption> &options) { m_model.lstPowerSeqReportOptions = options; }
    QString powerSeqReferenceFile() const { return m_model.strPowerSeqReferenceFile; }
    void setPowerSeqReferenceFile(const QString &name) { m_model.strPowerSeqReferenceFile = name; }
    void buildEvNavBar();
    void updateEvNavKindButton();
    JxRichTextTable *currentEvDetailTable() const;
    void evNavStep(bool next);
    void updateEvNavCounter();
    void enableEvReportMenu(JxRichTextTable *table);
    void setDetailRowMarkState(int detailIdx, int row, int state);
    bool isDetailRowExcluded(int detailIdx, int row, JxRichTextTable *table) const;
    // False when nothing was written; csvCancelled() tells a cancelled file dialog from a failure.
    bool saveEvReportCsv(JxRichTextTable *table);
    bool csvCancelled() const;
    QString evReportCsvFileName(JxRichTextTable *table) const;
    void onEVNavPrev();
    void onEVNavNext();
    void onEVNavToggleKind();
    void onEVNavJump();
    void onEVDetailSubTabChanged(int iIdx);
    void OnEVReportContextMenuRequested(const QPoint &pos);
    int evNavKind() const;
    QWidget *evNavBar() const;
    QLineEdit *evNavPos() const;
    QLabel *evNavTotal() const;
    QPushButton *evNavButton(int which) const;   // 0 previous, 1 kind, 2 next

    // ---- Zone view (GUI thread shows it; the paint settings bring it in step).
    // Shows the part x0..x1, y0..y1 (fractions of zone `zone`'s plot area) in the zone view.
    void showZoneView(int zone, double x0, double x1, double y0, double y1);
    WfmDisplayDlg *zoneViewDialog() const { return pZoneViewDlg; }
    ZONE_VIEW_SETTING zoneViewSetting() const;

    // ---- Waveform file (any thread: the file jobs run on a pool thread).
    // The standard slot's settings, a null reserved array and the trigger objects' bytes.
    bool saveSettingsRecord(jXDataStream &stream) const;
    // Into the standard slot, stopped; the path becomes the loaded file and the window's name
    // when the settings and every trigger object loaded.
    bool loadSettingsRecord(const QString &path, jXDataStream &stream);
    // A presence flag and the waveform; the shown data is replaced by what was read.
    bool loadWaveData(jXDataStream &stream, double *percent, const std::atomic<bool> *cancel);
    // The shown acquisition with its sample buffers shared, not copied: a new acquisition
    // replaces the buffers, it never writes into them.
    WAVE_DATA sharedWaveData() const;
    QByteArray measResultArray() const { return measResult(); }
    void setMeasResultArray(const QByteArray &bytes) { setMeasResult(bytes); }
    // The measurement table the last waveform file held (owned by the window; null for none).
    void setSavedMeasTable(std::shared_ptr<QAbstractItemModel> model);
    std::shared_ptr<QAbstractItemModel> savedMeasTable() const;
    bool hasSavedMeas() const;
    // First and last sample index of a save range and the count of samples the writers take
    // (SaveRange values; 0 without data or for another value).
    int64_t sampleRange(int range, int64_t &first, int64_t &last) const;

    // ---- Data exports (any thread; the save-as and auto-save callers pause the acquisition).
    // The sample table of the channels `settings` selects, separated by `separator` ("," for
    // CSV, a tab for text); `percent` grows by 8 per tenth of the rows. False without an
    // acquisition or without channels; a raised `cancel` stops after the current row.
    bool saveSampleTable(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent,
                         const std::atomic<bool> &cancel, QChar separator = QLatin1Char(','));
    // One array per channel (and the time stamps) as a script MATLAB and Octave run.
    bool saveMatlabFile(const SAVEAS_SETTING &settings, QTextStream &stream, std::atomic<double> &percent,
                        const std::atomic<bool> &cancel);
    // Renders the waveforms into `picture` at its size (the window's own renderer); true.
    bool renderPicture(const SAVEAS_SETTING &settings, QPixmap &picture);
    // The label of channel `channel` (0-based) in the standard slot, empty for none.
    QString channelLabel(int channel) const;

    // ---- Waveform reports (any thread: the report job runs on a pool thread).
    // Each appends one section to `info` (a placeholder when it has nothing to report) and sets
    // its mask bit; the report job calls them in this order. The decode summary appends one
    // section per decode table. All answer true.
    bool summarizeHorizontal(ReportInfo &info) const;
    bool summarizeAcquire(ReportInfo &info) const;
    bool summarizeTrigger(ReportInfo &info) const;
    bool summarizeChannels(ReportInfo &info) const;
    bool summarizeMath(ReportInfo &info) const;
    bool summarizeFFT(ReportInfo &info) const;
    bool summarizeMeasurements(ReportInfo &info) const;
    bool summarizeDecode(ReportInfo &info) const;
    // The window's report writer: one report at a time, prepared and written by the job.
    WaveReportWriter &reportWriter() { return stReportDoc; }

    // ---- Auto save (GUI thread).
    AUTOSAVE_SETTING autoSaveSetting() const { return *pAutoSaveSetting; }
    // The record and the nine rows' save requests that the auto-save dialog gave back.
    void setAutoSaveSetting(const AUTOSAVE_SETTING &setting, const QList<SAVEAS_SETTING> &types);
    QList<SAVEAS_SETTING> autoSaveTypes() const { return lstAutoSaveTypes; }
    void stopAutoSave()
    {
        pAutoSaveSetting->fStart = 0;
        m_autoSaveStarted = false;
    }

    // ---- The right-button menu that ends a rubber band, and its two quick saves (GUI thread).
    // The menu's entries: "Zoom in Zone View", a separator, "Save as CSV", "Save as Image",
    // each action carrying its id (3, 4, 5) as data.
    static constexpr int kMenuZoneView = 3;
    static constexpr int kMenuSaveCsv = 4;
    static constexpr int kMenuSaveImage = 5;
    // Runs the menu at `pos` (window coordinates) through the dialogs seam and the chosen
    // entry's action; the band ends when the menu closes.
    void showContextMenu(QPoint pos);
    QMenu *contextMenu() const;
    // The whole waveform as CSV (time in ns, values in mV, header and units) under a name the
    // user chooses; false without an acquisition (no chooser then), on a cancelled chooser or
    // when the file cannot be written.
    bool saveWaveformCsv();
    // The waveforms at the drawing's size as a PNG, BMP or JPEG picture by the name's ending
    // (".png" appended to another); false on a cancelled chooser or a failed save.
    bool saveWaveformImage();
    // The settings both quick saves start from.
    static SAVEAS_SETTING quickSaveSetting();

public slots:
    void onRBtnMenuClicked(QAction *action);
    void onRBtnMenuClose();

public:

signals:
    // A mouse press on an analog channel's trace.
    void sig_AnalogChannelHit(int channel);
    void sigRepaintRequire();
    void sigUpdateData(int iUpdateItem);
    void sigResizeMeasUi();
    void sigVoltDivClicked(int iCh, QRect rcVoltDiv, bool fSwitchOnOff);
    void sigHorzInfoClicked(QRect rcHorzInfo);
    void sigTrigInfoClicked(QRect rcHorzInfo);
    void sigKeyPress(int iKey);
    void sig_FFTSetReport(QString strRptTitle);
    void sig_FFTRemoveReport(QString strRptTitle);
    void sigEVDetailReportClicked(int iItemIdx, int iRowIdx, int iNo, int iTestIdx);
    void sigPSTestOverviewReportClicked(int iWavIdx);
    void sigPSDetailReportClicked(int iRowIdx, int iWfmIdx);
    void sig_EVDetailBulkMarkChanged(int iDetailTabIdx, int iRowIdx, int iWavIdx, int iFrameIdx, int iRefCount,
                                     bool fMark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createTrigParams();

public:
    // Where the status box is drawn on the drawing widget; null without a status text.
    QRect statusBoxRect() const;

private:

    DsoDisplay *m_display;
    int iChCount = 0;
    DsoHwCtrl *pHwCtrl = nullptr;
    DsoAnalysis *pAnalysis = nullptr;
    QList<int32_t> lstTrigTypeIds;
    QList<TrigParamPtr> lstTrigParams;
    WfmSubWndForm *ui = nullptr;
    QString strWndName;
    QString strStatusText;
    // The zone view: its record and the window's knowledge of the dialog, kept here so that
    // the renderer's thread never asks the dialog itself.
    mutable std::mutex mtxPaintSetting;
    ZONE_VIEW_SETTING *pZoneState = nullptr;   // under mtxPaintSetting
    WfmDisplayDlg *pZoneViewDlg = nullptr;
    bool m_zoneShown = false;                  // under mtxPaintSetting
    QSize m_zoneSize;                          // under mtxPaintSetting
    mutable bool m_zoneStale = true;           // under mtxPaintSetting

    // The zone tables and the FFT table, read by the renderer's thread.
    mutable std::mutex mtxHitRects;
    QList<QRect> lstHitRects[kZones];
    mutable std::mutex mtxHitRectsExtra;
    QList<QRect> lstHitRectsExtra;

    // What the window holds apart from its widgets.
    WfmSubWndModel m_model;
    bool m_syncingRefs = false;      // the store's copy is being taken (GUI thread)

    // Widgets of the form (GUI thread), also held in `ui`.
    QSplitter *m_reportSplit = nullptr;   // "splitter": drawing row over the report tabs
    QWidget *m_canvas = nullptr;          // "wdWave"
    QWidget *m_measPanel = nullptr;       // "MeasWidget"
    QTabWidget *m_reportTabs = nullptr;   // "tabReport"
    QPointer<QWidget> m_fftArea;          // the FFT report's drawing area

    WaveReportWriter stReportDoc;                       // the report being written, if any
    std::unique_ptr<AUTOSAVE_SETTING> pAutoSaveSetting; // loaded at construction, never started
    QList<SAVEAS_SETTING> lstAutoSaveTypes;             // the rows of the last accepted dialog
    std::atomic<bool> m_autoSaveStarted{false};         // fStart, for the draw thread's saving icon

    // The parts that do the window's work (parts/), each holding a reference to the window: the
    // members above of the same names hand their calls to them.
    friend class WfmPainter;
    friend class WfmMouse;
    friend class WfmContextMenu;
    friend class WfmExports;
    friend class WfmReportTabs;
    friend class WfmSummary;
    friend class WfmMeasPanel;
    friend class WfmEvNav;
    std::unique_ptr<WfmPainter> m_painter;
    std::unique_ptr<WfmMouse> m_mouse;
    std::unique_ptr<WfmContextMenu> m_menu;
    std::unique_ptr<WfmExports> m_exports;
    std::unique_ptr<WfmReportTabs> m_reports;
    std::unique_ptr<WfmSummary> m_summary;
    std::unique_ptr<WfmMeasPanel> m_meas;
    std::unique_ptr<WfmEvNav> m_evNav;
};

// A deep copy of an acquisition: the sample buffers are copied, not shared.
WAVE_DATA DeepCopyWave(const WAVE_DATA &wave);

// The height of one decode or digital row from the environment (15 to 100 pixels; 15 when the
// value is missing).
int WfmRowHeight(const WfmSubWnd::EnvSource &env);
