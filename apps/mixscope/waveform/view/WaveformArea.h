#pragma once
// The logic-analyser waveform view: one in every logic-analyser and protocol-analyser window.
// It holds the window's capture (the landed capture lists, their summary and view range), the
// label table with its row widgets, the cursors and the trigger, and paints everything through
// the painters of paint/ into two off-screen images. Capture writers on other threads reach the
// lists only between WaitDataIdle and ClearBusy.

#include "apps/mixscope/data/CaptureBusyGate.h"
#include "apps/mixscope/data/CaptureTiming.h"
#include "apps/mixscope/data/CaptureViewRange.h"
#include "common/labels/CHINFO.h"
#include "core/triggers/channel/LaLabelSource.h"
#include "common/labels/CursorInfo.h"
#include "apps/mixscope/waveform/paint/WaveformScene.h"
#include "apps/mixscope/waveform/view/LabelDefaults.h"
#include "apps/mixscope/services/system/WaveformViewDoor.h"
#include "apps/mixscope/records/view/ReportPictureRequest.h"
#include "core/triggers/clause/dialog/WaveformLabelTable.h"
#include "apps/mixscope/waveform/view/WaveformCommentBoxes.h"
#include "apps/mixscope/waveform/view/WaveformCursorSearch.h"
#include "apps/mixscope/waveform/view/WaveformCaptureControl.h"
#include "apps/mixscope/waveform/files/WaveformAnalogExport.h"
#include "apps/mixscope/waveform/files/WaveformForeignSettings.h"
#include "apps/mixscope/waveform/files/WaveformSwapData.h"
#include "apps/mixscope/waveform/files/WaveformSectionFiles.h"
#include "apps/mixscope/waveform/view/WaveformCsvImport.h"
#include "apps/mixscope/waveform/view/WaveformLabelSets.h"
#include "apps/mixscope/waveform/view/WaveformLabelCompose.h"
#include "apps/mixscope/waveform/view/WaveformLabels.h"
#include "apps/mixscope/waveform/view/WaveformMouse.h"
#include "apps/mixscope/waveform/view/WaveformWheelKeys.h"
#include "apps/mixscope/waveform/view/WaveformHover.h"
#include "apps/mixscope/waveform/view/WaveformCursorMenu.h"
#include "apps/mixscope/waveform/view/WaveformComments.h"
#include "apps/mixscope/waveform/view/WaveformReportPictures.h"
#include "apps/mixscope/waveform/view/WaveformZoomStrip.h"

#include <atomic>
#include <QCursor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CaptureLists;
class CaptureSummary;
class ChannelLabel;
class LaDecodeHandler;
class QAbstractTableModel;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
struct LP4W_DSO_CH_CFG;
class QPainter;
namespace jx::files {
struct SaveAnalogSetting;
}
class QGestureEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class SWFilterBlockFiles;
class WaveFileLoader;
class jXDataStream;
struct WaveformFileStage;
namespace jx::section {
struct ViewSection;
}


// Shows text in the timed hint pop-up over the main window that holds from (none without one).
void ShowHintMessage(QWidget *from, const QString &text);

// The decoder names of a menu under letter separators: a name whose upper-cased initial comes
// after the last group letter opens a new group; itemData goes with each name (the name itself
// when invalid).
void FillDecoderMenu(QMenu *menu, const QStringList &names, const QVariant &itemData);
// A menu taller than the screen runs in columns: a letter heading the column break leaves at the
// foot of one column, away from its entries, goes to the top of the next behind a blank row.
// FillDecoderMenu's menus do this each time they are about to show.
void KeepHeadingsWithTheirEntries(QMenu *menu);

class WaveformArea : public QWidget,
                     public WaveformLabelTable,
                     public LaLabelSource,
                     public CommentHost,
                     public WaveformViewDoor
{
    Q_OBJECT
    // The parts: each holds one kind of work on the view's state and reaches it as a friend.
    friend class WaveformCursorSearch;
    friend class WaveformCaptureControl;
    friend class WaveformAnalogExport;
    friend class WaveformForeignSettings;
    friend class WaveformSwapData;
    friend class WaveformSectionFiles;
    friend class WaveformCsvImport;
    friend class WaveformLabelSets;
    friend class WaveformLabelCompose;
    friend class WaveformLabels;
    friend class WaveformMouse;
    friend class WaveformWheelKeys;
    friend class WaveformHover;
    friend class WaveformCursorMenu;
    friend class WaveformComments;
    friend class WaveformReportPictures;
    friend class WaveformZoomStrip;

public:
    static constexpr int kMaxLabels = WaveformViewDoor::kMaxLabels;

    WaveformArea(bool fPAMode, int channelCount, int podCount, QWidget *parent = nullptr);
    ~WaveformArea() override;

    // ---- The door decode/ and reports/ reach the view through ----------------------------------
    QWidget *ViewWidget() override { return this; }
    const QWidget *ViewWidget() const override { return this; }
    void PassToolbarDisable(bool fDisable) override { emit sig_SetToolbarDisable(fDisable); }
    void PassDecodeProgress(double dbProgress, int iCaptureFlag) override
    {
        emit sig_UpdateDecodeProgress(dbProgress, iCaptureFlag);
    }
    void PassDecodeReport(QString strReportName, QAbstractTableModel *pTable, int *pIndex) override
    {
        emit sig_UpdateDecodeReport(strReportName, pTable, pIndex);
    }
    void PassShowLastSelectedReport() override { emit sig_ShowLastSelectedReport(); }
    void PassLabelUpdate(LPCHINFO lpChInfo, int iLabelCount, LPCHINFO lpBackup) override
    {
        emit sig_LabelUpdate(lpChInfo, iLabelCount, lpBackup);
    }
    void PassDecodeLabelUpdate(bool fNameChangeOnly) override { emit sig_DecodeLabelUpdate(fNameChangeOnly); }

    // Where the add menu's decoder names come from (the decoder registry unless replaced).
    using DecoderNamesSource = std::function<QStringList()>;
    static void SetDecoderNamesSource(DecoderNamesSource source);

    // ---- Capture ------------------------------------------------------------------------------
    CaptureLists *GetCaptureLists() const override { return m_pCaptureLists.get(); }
    CaptureSummary *GetCaptureSummary() const override { return m_pCaptureSummary.get(); }
    void SelectSampleStorage(bool mapped);
    bool IsMappedStorage() const override { return m_fMappedStorage; }
    void WaitDataIdle() override;
    void ClearBusy() override;
    bool IsDataBusy() const override { return m_gate.IsBusy(); }
    CaptureBusyGate &BusyGate() { return m_gate; }
    // Keeps the drawing passes out of the lists while a caller on any thread rewrites them.
    CaptureWriteHold HoldCaptureLists() { return CaptureWriteHold(m_gate, QThread::currentThread() == thread()); }
    void SetCaptureTimeRange(const int64_t *pStopClock, const int64_t *pTrigClock);
    void ReloadDisplay(bool deferDecode);
    void UpdateMaxTimeDivIndex();
    int GetMaxTimeDivIndex() const { return m_iMaxTimeDivIndex; }

    int64_t GetTriggerTimeStamp() const override { return m_timing.GetTriggerTimeStamp(); }
    int64_t GetCaptureTime() const override { return m_timing.GetCaptureTime(); }
    // The last capture holds a valid trigger position.
    bool IsTriggerValid() const { return m_timing.m_fTrigValid; }
    bool IsDecoding() const { return m_iDecodeRunning != 0; }
    bool HasDecodeHandlers() const;
    // Every label's decode report takes the time-stamp display mode again, keeping its time base.
    void RefreshDecodeReportTimeBase();
    bool HasUndecodedLabels() const;
    void ResetLabelCount() { m_iLabelCount = 0; }
    void ClearLastReportLabel() { m_iLastReportLabel = -2; }
    bool HasLastReportLabel() const { return m_iLastReportLabel != -2; }
    bool GetHighLightFocus() const { return m_fHighLightFocus; }
    void SetHighLightFocus(bool f) { m_fHighLightFocus = f; }
    int *GetSelectedLabels() const;
    // Label i's decoder inputs and their count; null without a decode handler.
    const int32_t *GetDecodeChannel(int i, int32_t *count) const override;
    // Label i's decode handler, or null. The view owns the handlers it is given and deletes a
    // label's handler with the label or when another replaces it.
    LaDecodeHandler *DecodeHandler(int i) const override
    {
        return i >= 0 && i < kMaxLabels ? m_pDecodeHandler[i] : nullptr;
    }
    void SetDecodeHandler(int i, LaDecodeHandler *handler) override;
    void GotoCursor(int pos);
    bool SaveViewState(int flags);
    bool RestoreViewState(int flags);

    // ---- Geometry and time base --------------------------------------------------------------
    uint64_t TimeAtX(int x) const;
    // The label kind of the row at view y (0 for a member row of an expanded label), its index
    // and the channel under y (-1 for a bus or decode label's own row); -1 without a drawable row.
    int HitTestRow(int y, int *row, int *channel) const;
    // The pointer's column on the ruler and the tooltip of what lies under view position p.
    void DrawHoverReadout(QPainter &A, QPainter &B, const QPoint &p);
    // The zoom-area selection toned, with its box of label, transitions, interval and frequency.
    void DrawZoomAreaReadout(QPainter &A, QPainter &B);
    // Sets in mask (one bit per capture channel) the channel of row under view point p, with the
    // member's name for an expanded row; false for a row without one channel there.
    bool ZoomAreaChannelMask(std::vector<uint8_t> &mask, int row, const QPoint &p, QString *name) const;
    // Where value v (uV) at time t lies in label row's trace.
    QPoint AnalogPoint(int row, int64_t t, double v) const;
    int XAtTime(uint64_t t) const;
    QString ChannelText(int channel) const;
    void SelectLabels(QList<int> labels);
    // The labels a timing-report row measures (label indexes; others are passed over) are
    // highlighted as the selection.
    void ShowMarks(const QList<int32_t> &labels);
    void SetTimeDivIndex(int index);
    int GetTimeDivIndex() const { return m_iTimeDivIndex; }
    uint64_t GetDisplayStart() const { return m_range.m_i64DisplayStart; }
    void SetDisplayStart(uint64_t t) { m_range.m_i64DisplayStart = t; }
    uint64_t GetDisplaySpan() const { return m_range.m_i64DisplaySpan; }
    const QRect &WaveformRect() const { return m_rcWaveform; }
    const QRect &LabelAreaRect() const { return m_rcLabelArea; }
    const QRect &TimeRulerRect() const { return m_rcTimeRuler; }
    const QRect &CursorBarRect() const { return m_rcCursorBar; }
    const QRect &InfoColumnRect(int c) const { return m_rcColumn[c]; }
    void LayoutRegions(bool force);
    void PlaceCornerButtons();
    void UpdateScrollBars(bool keepEnabled);
    void SetInfoColumns(bool channel, bool value, bool trigger, bool activity);
    void ApplyEnvSettings();
    void RetranslateUi();
    // Centres the view on t when it lies outside the display; with fCursor the first free
    // cursor is placed there unless a shown cursor already sits on it.
    void GoToTime(uint64_t t, bool fCursor);

    // The scene and window the painters draw for the current state (the data update has run).
    jx::waveform::WaveformScene MakeScene() const;
    jx::waveform::WaveformWindow MakeWindow() const;
    // The drawing pass into two painters (background, overlay).
    void DrawView(QPainter &A, QPainter &B);

    bool SetTimeDiv(uint64_t ps);
    void ZoomToRange(uint64_t a, uint64_t b);
    void BuildTimeDivMenu();
    QMenu *TimeDivMenu() const { return m_pMenuTimeDiv; }
    void ScrollLabelRows(int steps);
    // The wheel rules for a turn of delta at pos (view coordinates).
    void WheelAt(const QPoint &pos, int delta);
    bool IsInertiaRunning() const { return m_fNewtonRunning; }
    void StopInertia();
    int LabelScroll() const { return m_iLabelScroll; }
    QScrollBar *HScrollBar() const { return m_wdHScrollBar; }
    QScrollBar *VScrollBar() const { return m_wdVScrollBar; }
    QPushButton *ZoomInButton() const { return m_pBtnZoomIn; }
    QPushButton *ZoomOutButton() const { return m_pBtnZoomOut; }
    uint64_t FirstTimeStamp() const override;
    uint64_t GetCaptureEnd() const override { return m_range.m_i64CaptureEnd; }
    bool IsRangeChanged() const { return m_range.m_fRangeChanged; }
    bool IsGotoMarkerShown() const { return m_fGotoMarker; }
    bool IsZoomAreaShown() const { return m_fZoomAreaShown; }
    bool IsZoomAreaActive() const { return m_fZoomAreaActive; }

    // ---- Mouse (WaveformMouse.cpp) -----------------------------------------------------------
    // Top of row i in view coordinates, and the row that spans view y (-1 none).
    int RowTop(int i) const;
    int RowAtY(int y) const;
    void MoveSelectedLabels(int position);
    int HitTestAnalogOffset(const QPoint &point) const;
    void DragAnalogOffset(int label, const QPoint &point);
    void OpenTriggerSettings();
    void ApplyColumnSettings();
    bool IsPanning() const { return m_fPanning; }
    int64_t DsoStackDelay() const { return m_i64DsoStackDelay; }
    // The analog records of a capture, owned by the capture controller and valid until its next
    // capture starts: mixed-signal channels with their block extremes (null when none), and the
    // stacked oscilloscope's channels. The window hands them over with the capture.
    void SetAnalogData(const AnalogChannelData *zuv, int zuvCount, const AnalogEnvelopeLists *envelope,
                       const AnalogChannelData *dso, int dsoCount);
    // Time of the mixed-signal channels' first sample relative to the first capture entry, ps.
    void SetZuvAnalogDelay(int64_t ps) { m_i64ZuvAnalogDelay = ps; }
    int RowResizeIndex() const { return m_iRowResizeIdx; }
    bool IsLabelDragActive() const { return m_fLabelDragActive; }

    // ---- Cursors and menus (WaveformCursorMenu.cpp) -------------------------------------------
    // x of cursor c in the view (pinned to the waveform's edges outside the window).
    int CursorX(int c) const;
    int HitTestCursor(const QPoint &p) const;
    void MoveCursorTo(const QPoint &point, int i);
    // Menu type 0 labels, 1 Zoom Area, 2 columns; pops up at point without blocking.
    void ShowRightMenu(const QPoint &point, int type);
    QMenu *RightMenu() const { return m_pMenuRight; }
    void AddCopyOfSelectedLabels();
    int SelectedCursor() const { return m_iSelectedCursor; }
    // The decoder display names the menus offer.
    static QStringList DecoderDisplayNames();

    // ---- Cursor search (WaveformCursorSearch.cpp) ----------------------------------------------
    bool GetCursorMoveResult() { return m_fCursorMoveResult; }

    // ---- Zoom strip (WaveformZoomStrip.cpp) ----------------------------------------------------
    int GetZoomWindowHeight(int selection) const;
    QPixmap RenderZoomWindow(int selection, int W, int H);
    void DrawZoomMask(QPainter *p, int W, int H);
    void DrawZoomCursors(QPainter *p, int W, int H);
    // x of cursor c's mark in a strip W wide (-1 without a stretch to map).
    int ZoomCursorX(int c, int W) const;
    QPixmap RenderOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int W, int H, uint64_t t0,
                                 uint64_t t1);
    QPixmap DrawLabelInRange(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture);
    QPixmap DrawLabelWholeCapture(int k, uint64_t t0, uint64_t t1, int W, int H, int y0, QPixmap picture);
    // The labels a zoom selection shows, in label order.
    QList<int> ZoomStripLabels(int selection) const;

    // ---- Report pictures (WaveformReportPictures.cpp) ------------------------------------------
    // The timing-check report's pictures, drawn over windows of their own: the view's state is
    // untouched, so the report's save thread may call them while the view shows its snapshot
    // (images, not pixmaps: pixmaps belong to the GUI thread).
    QImage GetTimingPicture(ReportPictureRequest request) const override;
    QImage GetLevelPicture(ReportPictureRequest request) const override;
    QImage GetTwoAnalogPicture(ReportPictureRequest request) const override;
    QImage GetTwoChannelPicture(ReportPictureRequest request) const override;
    QImage GetSampleCheckPicture(bool *pfFailed, int iUpper, int iLower, quint64 u64Instant, const QRect *pRect,
                                  bool fWholeCapture, int iUpperTextPos, int iLowerTextPos) const override;
    static QImage GetAnalogScaleBox(quint64 u64Span, double dbVoltDiv, double dbOffset, const QString &strName,
                                     bool fOmitTime);
    static QImage GetAnalogScaleBoxes(quint64 u64Span, const double *pdbVoltDiv, const double *pdbOffset,
                                       const QStringList &names, bool fOmitTime);
    static QImage GetTimeScaleBoxes(quint64 u64Span, const QStringList &names, bool fOmitTime);
    QImage GetCompletePicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h, quint64 start,
                               quint64 end, quint64 mark) const override;
    QImage DrawCompleteAnalogRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight, int y,
                                  QImage image) const;
    QImage DrawCompleteChannelRow(int iLabel, quint64 t1, quint64 t2, int iTotalWidth, int iRowHeight, int y,
                                   QImage image) const;
    QImage GetOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h, quint64 start,
                              quint64 end, quint64 mark) const override;
    QImage DrawOverlapTrace(int iLabel, quint64 t1, quint64 t2, int w, int h, int y, QImage image) const;

    // ---- Comments (WaveformComments.cpp) --------------------------------------------------------
    int CommentCount() const { return m_iCommentCount; }
    LPCOMMENT_INFO CommentRecord(int i) const { return i >= 0 && i < kMaxComments ? m_pCommentInfo[i] : nullptr; }
    QWidget *CommentBox(int i) const { return i >= 0 && i < kMaxComments ? m_pCommentWidget[i].data() : nullptr; }
    // Every comment box applies the user font again (after a font change).
    void RefreshCommentFonts();
    QMenu *CommentMenu() const { return m_pMenuComment; }
    int CommentAddState() const { return m_iCommentAddState; }
    // CommentHost
    int64_t CommentTimeAtX(int x) const override;
    int CommentXAtTime(int64_t t) const override;
    void CommentRepaint() override;

    // ---- Files (waveform/files) ---------------------------------------------------------------
    // The swap data with which the window parks its capture while it is in the background.
    bool SaveRawData(jXDataStream *pStream, bool fRelease, std::atomic<int> *piProgress, bool fFromSWFilter);
    bool LoadRawData(jXDataStream *pStream, std::atomic<int> *piProgress);
    // The mixed-signal analog samples a project save between two times stores; false without
    // mixed-signal analog channels.
    bool GetAnalogSaveRange(qint64 i64Start, qint64 i64End, qint64 *pi64First, qint64 *pi64Last) const;
    // The indexes of the instrument's own analog channels and of the stacked oscilloscope's
    // channels that hold samples, ascending.
    void GetAnalogChannelLists(QList<int> *pOwn, QList<int> *pStacked) const;
    // Writes the instrument's own analog channels as the record chooses (progress 0..10000, the
    // stop flag polled); runs on the wait dialog's worker while the window does not capture.
    bool onSaveAnalog(const jx::files::SaveAnalogSetting &cSetting, std::atomic<int> *pFileLoadProgress,
                      const bool *pfForceStop);
    QStringList GetDecodeChannelNames(int iLabel) const;
    static int GetDecodeIndex(const QString &strDecodeName);
    // The glitch filter's block files the savers read instead of the lists (null: none).
    void SetSWFilterFiles(const SWFilterBlockFiles *pFiles) { m_pSWFilterFiles = pFiles; }

    // ---- Cursors and trigger ------------------------------------------------------------------
    CURSOR_INFO &CursorInfo() override { return m_CursorInfo; }
    void SetSelectedCursor(int c) { m_iSelectedCursor = c; }

    // ---- Labels -------------------------------------------------------------------------------
    CHINFO *LabelTable() override { return m_pChInfo; }
    int LabelCount() const override { return m_iLabelCount; }
    int SelectedLabel() const override { return m_iSelectedLabel; }
    ChannelLabel *LabelWidget(int i) const override
    {
        return i >= 0 && i < kMaxLabels ? m_pLabelWidget[i] : nullptr;
    }
    QMenu *AddMenu() const { return m_pMenuAdd; }
    QPushButton *ButtonAddLabel() const override { return m_pBtnAddLabel; }
    QPushButton *ButtonDelLabel() const override { return m_pBtnDelLabel; }
    QPushButton *ButtonDecode() const { return m_pBtnDecode; }
    QPushButton *ButtonStopDecode() const { return m_pBtnStopDecode; }
    bool IsInfoColumnShown(int c) const { return m_fShowColumn[c]; }
    void SetDecodeRunning(int n) override { m_iDecodeRunning = n; }
    int DecodeRunning() const override { return m_iDecodeRunning; }
    bool ApplyLabelChannels() const override { return m_fApplyLabelChannels; }
    void ClearApplyLabelChannels() override { m_fApplyLabelChannels = false; }
    // While set, label changes publish no channel mask (NotifyLabelChange waits for the last).
    void SetLabelBatch(bool f) override { m_fLabelBatch = f; }
    // The label whose report is shown: -1 any, -2 cleared.
    int LastReportLabel() const override { return m_iLastReportLabel; }
    void SetLastReportLabel(int i) override { m_iLastReportLabel = i; }
    bool IsPAMode() const override { return m_fPAMode; }
    bool PodBMapping() const override { return m_fPodBMapping; }
    void SetPodBMapping(bool f) override { m_fPodBMapping = f; }
    void SetCapturePodBMapping(bool f) override { m_fCapturePodBMapping = f; }
    int ChannelCount() const override { return m_iChannelCount; }
    // Binds and starts the decoder of label (-1: every decode label) through the decode rows.
    void RunDecode(int label) override;
    // Opens the label settings pop-up on a copy of record for the focus label, or with apply
    // applies record at once (algorithm of the label table; count must be 1).
    void ShowLabelSetting(LPCHINFO record, int count, LPCHINFO backup, bool apply);
    // Steps an analog label's volts per division by steps places of the scale table (positive:
    // larger trace) and applies it to that label as the only selected one.
    void StepAnalogScale(int i, int steps);
    // The three last settings of label i (as a signal, a bus, a decode label), or null.
    LPCHINFO LabelBackup(int i) const { return i >= 0 && i < kMaxLabels ? m_pChBackup[i] : nullptr; }
    void NotifyLabelChange() override;
    void MakeLabelNameUnique(int i, int depth);
    bool IsSameChInfo(const CHINFO &a, const CHINFO &b) const;
    void UpdateGlitchMarks();
    void SetDeviceChannels(int channels, int pods, bool mixed);

    // WaveformLabelTable
    int GetLabelCount() const override { return m_iLabelCount; }
    LabelView GetLabel(int index) const override;
    const int32_t *GetLabelChannels(int index, int32_t &count) override;
    void GetDecodeSetting(_PLUGINCFG *out, int index) override;
    // LaLabelSource (the channel-trigger dialogs and the cursor-move panel)
    LaLabelSource::Label GetTriggerLabel(int index) const override;
    QString GetChannelName(int channel) const override;

    // Label composition: merges the selected channel and bus labels into label a; replaces bus
    // label a by one channel label per member, in its place.
    void MergeSelectedLabels(int a);
    void DecomposeBusLabel(int a);

signals:
    void QueryDBCnt(quint64 *i64WfmCnt, quint64 *i64DecodeCnt);
    void sig_LabelUpdate(LPCHINFO lpChInfo, int iLabelCount, LPCHINFO lpBackup);
    void sig_CursorUpdate(LPCURSOR_INFO lpCursorInfo);
    void sig_MessageHint(QString strText);
    void sig_CursorMoved();
    void sig_CursorMoved_WithIdx(int iCursorIdx);
    void sig_DisplayRangeChange();
    void sig_ChannelMaskUpdate(qulonglong i64ChMask);
    void sig_ChannelMaskUpdate_128(qulonglong i64ChMask, qulonglong i64ChMaskH);
    void sig_UpdateDecodeReport(QString strReportName, QAbstractTableModel *pTable, int *);
    void sig_UpdateDsoStackInfo(qlonglong i64DsoStackDelay);
    void sig_UpdateDecodeProgress(double dbProgress, int iCaptureFlag);
    void sig_SetToolbarDisable(bool fDisable);
    void sig_ShowLastSelectedReport();
    void sig_UpdateTimeStamp(qulonglong i64TimeStamp, bool fHighLightFocus);
    void sig_DataChange();
    void sig_CloseChSetting();
    void sig_DecodeLabelUpdate(bool fNameChangeOnly);
    void sig_OpenTrigSettingDlg(int iTrigType);

public slots:
    // The view's part of a logic-analyser section (waveform/files). Loads run off the GUI
    // thread and touch no widget: ReloadDisplay turns what they staged into widgets.
    bool onSaveLAW(jXDataStream *pDataStream, bool fSettingOnly = false, std::atomic<int> *pFileProgress = nullptr,
                   qulonglong i64StartTS = ~0ull, qulonglong i64EndTS = ~0ull, int iSWFliterSize = 0,
                   bool *pfForceStop = nullptr);
    bool onLoadLAW(jXDataStream *pDataStream, std::atomic<int> *pFileLoadProgress = nullptr,
                   bool *pfForceStop = nullptr);
    bool onLoadForeignLAW(const WaveFileLoader *pWaveFileLoader);
    bool onCvtSaveLAW(jXDataStream *pDataStream, uint i32FWID, bool fMappingMode, std::atomic<int> *piProgress);
    bool onAddDefaultZUVLabel(bool fFocus = true);
    // Follows the enabled logic and analog channels of a mixed-signal capture (-1: all / leave).
    void onZuvChMaskUpdate(int iLAMask, int iMsMask, int iDevCnt, bool fDelUnused = true,
                           QStringList iaAnalogChName = {}) override;
    void onDsoStackInfoUpdate(QString strSN, int iDsoChNum);
    void on_ResetDsoPhase();
    void onZd5tDsoChCfgUpdate(const LP4W_DSO_CH_CFG *pZd5tDsoChCfg);
    // Shows channels iChMapBegin + j under port name j (fMapping false: their own names again).
    void onUpdateMappingPort(bool fMapping, QStringList strName, int iChMapBegin);
    // Pod B's channels numbered from 0 (or back); fLoadFile records a loaded capture's mapping.
    void onUpdatePodBMapping(bool fPodBMapping, bool fLoadFile);
    void onAddNewCursor();
    void onDelCursor(int iCursorIdx);
    void onRBtnMenuClicked(QAction *pAction);
    void onCursorMoveByEdge(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iChannel,
                            int iEdgeCount, int iEdgeType);
    void onCursorMoveByTime(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, qulonglong i64Time_ps);
    void onCursorMoveByValueMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                  qulonglong i64Value, qulonglong i64Mask);
    void onCursorMoveByTextMatch(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                 QString strText);
    void onCursorMoveByPulseWidth(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                  int iPulseType, int iCondition, qlonglong iT1_ps, qlonglong iT2_ps);
    void onCursorMoveByPulseWidthNew(int iRefCursor, int iCursor, int iCursorCount, bool fMoveRight, int iLabel,
                                     int iPulseType, int iCondition, qlonglong iT1_ps, qlonglong iT2_ps);
    void onMoveToAction(QAction *pAction);
    void ZoomWindowMouseEvent(QEvent *pEvent, int iZoomWidth);
    void onCommentAdd();
    void onFinishAddComment();
    void onFinishAddCommentText(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx);
    void onFinishAddCommentPic(LPCOMMENT_INFO pCmt, QRect rect, int iCmtIdx);
    void onCommentShowHide();
    void onCommentColorChange(QAction *pAction);
    void onCommentGoto();
    void onCommentDelete();
    void onDelUserComment(QWidget *pWidget);
    void onDelAllUserComment();
    void onReloadUserCommentMenu();
    void onCreateCommentColorSelector(QMenu *pMenu, int iIndex);
    void onTimeDivMenuClicked(QAction *pAction);
    void onZoomBtnClicked();
    void onNewtonTimer();
    void onHScroll(int iValue);
    void onHScrollBarDragged(int iValue);
    void onHScrollBarAction(int iAction);
    void onVScroll(int iValue);
    void onSetCenterTimeStamp(qulonglong ui64TimeStamp);
    void onVScrollTimer();
    void onStartCapture();
    void onStopCapture();
    void onStopCaptureEx(bool fRunDecode);
    void onClearWaveform();
    void onClearWaveformEx();
    void onDataUpdate();
    bool onAddLabel(LPCHINFO lpChInfo, bool fTemp = false) override;
    void onLabelUpdate(LPCHINFO lpChInfo);
    void onDelLabel(int iIndex, bool fTemp = false) override;
    bool onAddSpecifiedLabel(int iCh, QString strLabelName);
    bool onAddDefaultLabel(bool fFocus = true);
    bool onAddDefaultParallelBus(bool fFocus = true);
    bool onAddDefaultProtocol(QString strDecodeDisplayName) override;
    bool onAddLabels(QList<int> iaLACh, QList<int> iaZUVCh);
    void onDeleteBnClicked();
    void onbnProtocolSettingClicked();
    void onDelLabelOptionClicked(int iLabelDelOption);
    void onAddMenuSelected(QAction *pAction);
    // Label sets and the CSV label import (WaveformLabelSets.cpp, WaveformCsvImport.cpp).
    void onUpdateLabelSaveRecallList();
    int LabelSaveRecallDialog(int iLabelDialogType);
    void onLabelBtnSaveClicked();
    void onLabelBtnOverwriteClicked();
    void onLabelBtnClearAllClicked();
    void onCloseLabelSaveRecallDialog();
    void onLableBtnImportFromCSVClicked();
    void onLableBtnImportFromCSVCheck();
    void onTrigCursorPosChanged(qulonglong i64TrigPos, bool fTrigValid);
    void onWaveErrorOccur(qlonglong i64Timestamp, int iCount);
    void onDsoStackInfoUpdateVISA(QString strSN, int iDsoChNum);
    void onUpdatePodConnectMask(qulonglong i64ChMaskL, qulonglong i64ChMaskH);
    void onUpdateCaptureTime(qulonglong i64CaptureTime);
    void onUpdateChGlitchFilter(quint8 *pi8FilterOnOff, int iSize, int iValue);
    void onUpdateChActivity(qulonglong i64ChActZero_L, qulonglong i64ChActZero_H, qulonglong i64ChActOne_L,
                            qulonglong i64ChActOne_H);
    void on_ShowMsgHint(QString strText);
    void on_setFwDataWidth(qulonglong i64FwDataL, qulonglong i64FwDataH);

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The event that runs a decode deferred by ReloadDisplay, and the trigger's cursor (T).
    static constexpr int kDeferredDecodeEvent = 1003;
    static constexpr int kTriggerCursor = 19;

    // Files (waveform/files).
    // Raises the data-busy flag and waits for a drawing pass in 50 ms steps; after the 100th the
    // "Err" warning is queued to the GUI thread once and the wait goes on.
    void WaitDrawingForFile();
    // The settings, labels and cursors of a section read from a file (fFile) or taken from the
    // foreign loader; decoder settings staged.
    void ApplyLoadedSection(jx::section::ViewSection &section, bool fFile);
    void SetFileCaptureWidth(int32_t bytes, int64_t n);
    // Labels, decoder settings and comments a load staged, on the GUI thread (ReloadDisplay).
    void ApplyFileStage();
    int ComputeMaxTimeDivIndex() const;
    void BuildAddMenu();
    void RecallLabelSet(const QString &name);
    void DeleteAllLabels();
    void LayoutLabelRows();
    void RunDecodeAll();
    // Channel c lies in the port mapping range.
    bool IsMappedChannel(int c) const;
    // A bus, or a decode label whose decoder allows member rows.
    bool IsLabelExpandable(int i) const;
    int TotalLabelHeight() const;
    void RenderSnapshot();

    // Gestures (WaveformMouse.cpp).
    void OnLeftPress(const QPoint &p, Qt::KeyboardModifiers mods);
    void OnRightPress(const QPoint &p);
    void OnLeftRelease(const QPoint &p, Qt::KeyboardModifiers mods);
    void OnRightRelease(const QPoint &p);
    void OnMouseMove(const QPoint &p);
    void ResizeColumn();
    void EndDrags();
    bool IsPulseCensusKey(QKeyEvent *event) const;
    // The warning box of a label deletion with Yes and No; true for Yes.
    bool ConfirmLabelDeletion(const QString &text);
    // Adds a default label; selects it alone (or nothing without fFocus) and makes it the focus.
    bool AddDefaultLabelRecord(CHINFO &record, bool fFocus);
    // Comments (WaveformComments.cpp).
    QWidget *CommentParent();
    // Each box's marker over the data rectangle (x, y, w, h), for the view's times and row offset.
    void DrawComments(QPainter *p, int x, int y, int w, int h, quint64 viewStart, quint64 viewEnd, int yOffset);
    void ConnectCommentBox(QWidget *box);
    // Deletes every box and record, the menu left as it is.
    void FreeAllComments();
    void PanStep(int dx);
    void StartInertia();
    void OnPinch(QGestureEvent *event);

    // Capture (wrapped data classes).
    std::unique_ptr<CaptureLists> m_pCaptureLists;
    std::unique_ptr<CaptureSummary> m_pCaptureSummary;
    CaptureViewRange m_range;
    mutable CaptureBusyGate m_gate;
    CaptureTiming m_timing;
    bool m_fMappedStorage = false;
    int64_t m_i64PrevTrigTS = -1;
    QPixmap m_pixWaveform;
    bool m_fPAMode;

    // Time base.
    int m_iTimeDivIndex = 25;
    int m_iMaxTimeDivIndex = -1; // negative until computed, 0 for no limit
    int m_iPixelsPerDiv = 100;
    bool m_fHighLightFocus = true;
    bool m_fGotoMarker = false;
    uint64_t m_i64GotoMarkerTS = 0;
    int64_t m_i64SavedDisplayStart = -1;
    int m_iSavedTimeDivIndex = -1;

    // Regions (inclusive corners) and the size of the last layout.
    QRect m_rcCursorBar, m_rcTimeRuler, m_rcWaveform;
    QRect m_rcLabelArea{0, 0, 100, 150};
    QRect m_rcLabelGap;
    QRect m_rcColumn[jx::waveform::kInfoColumnCount] = {{0, 0, 75, 150}, {0, 0, 75, 150}, {0, 0, 75, 150},
                                                        {0, 0, 75, 150}};
    QRect m_rcColumnGap[jx::waveform::kInfoColumnCount];
    QRect m_rcLayout;
    bool m_fShowColumn[jx::waveform::kInfoColumnCount] = {};
    QFont m_fontArial9, m_fontArial7, m_fontCourier8;

    // Widgets.
    QWidget *m_wdLabelArea = nullptr;
    QScrollBar *m_wdHScrollBar = nullptr;
    QScrollBar *m_wdVScrollBar = nullptr;
    QPushButton *m_pBtnAddLabel = nullptr, *m_pBtnDelLabel = nullptr;
    QPushButton *m_pBtnZoomIn = nullptr, *m_pBtnZoomOut = nullptr;
    QCursor m_curUpDown;   // the zero-level handles' pointer, from its cursor file
    QPushButton *m_pBtnStopDecode = nullptr, *m_pBtnDecode = nullptr;
    QPushButton *m_pBtnComment = nullptr;
    QMenu *m_pMenuAdd = nullptr, *m_pMenuDecode = nullptr, *m_pMenuLabelSaveRecall = nullptr;
    QMenu *m_pMenuLabelDelete = nullptr;

    // Label sets and the CSV import.
    QLineEdit *m_edLabelSaveName = nullptr;
    QString m_strLabelSaveName;
    QStringList m_strCsvRows;
    int m_iCsvRow = 0;
    bool m_fCsvRowOk = true;
    bool m_fCsvReportClosed = false;
    QString m_strCsvReportTitle, m_strCsvReportText;
    static QString s_strCsvLastFolder;

    // Labels.
    CHINFO *m_pChInfo;      // kMaxLabels records
    CHINFO (*m_pChBackup)[3]; // per label: as a signal, as a bus, as a decode label
    ChannelLabel *m_pLabelWidget[kMaxLabels] = {};
    LaDecodeHandler *m_pDecodeHandler[kMaxLabels] = {};
    int m_iLabelCount = 0;
    int m_iSelectedLabel = -1;
    int m_iLabelScroll = 0;
    bool m_fLabelBatch = false;
    int m_iLastReportLabel = -1;
    int m_iDecodeRunning = 0;
    int m_iChannelCount;
    int m_iPodCount;
    bool m_fDsoStack = false;
    const AnalogChannelData *m_pZuvAnalog = nullptr;
    int m_iZuvAnalogCount = 0;
    const AnalogEnvelopeLists *m_pZuvEnvelope = nullptr;
    const AnalogChannelData *m_pDsoAnalog = nullptr;
    int m_iDsoAnalogCount = 0;
    int64_t m_i64ZuvAnalogDelay = 0; // ps
    QStringList m_pMappedChNames;
    int m_iMappedChFirst = -1;
    uint8_t m_i8FilterOnOff[16] = {};
    bool m_fApplyLabelChannels = false;

    // What a file load staged for ReloadDisplay, and the glitch filter's files.
    std::unique_ptr<WaveformFileStage> m_pFileStage;
    const SWFilterBlockFiles *m_pSWFilterFiles = nullptr;

    // Staged labels of a load made off the GUI thread.
    int m_iPendingLabelCount = 0;
    QWidget *m_pPendingLabelParent = nullptr;
    QString m_strPendingLabelName[kMaxLabels];
    QString m_strPendingDecodeName[kMaxLabels];
    QRect m_rcPendingLabel[kMaxLabels];
    QList<QWidget *> m_pStaleLabelWidget;
    QList<LaDecodeHandler *> m_pStaleDecodeHandler;

    // Cursors, pods, channel activity.
    CURSOR_INFO m_CursorInfo;
    int m_iSelectedCursor = 0;
    bool m_fPodBMapping = false, m_fCapturePodBMapping = false;
    uint64_t m_i64PodConnectL = ~0ull, m_i64PodConnectH = ~0ull;
    uint64_t m_i64FwDataL = ~0ull, m_i64FwDataH = ~0ull;
    uint64_t m_i64ChActOneL = 0, m_i64ChActOneH = 0, m_i64ChActZeroL = 0, m_i64ChActZeroH = 0;
    bool m_fZoomAreaActive = false, m_fZoomAreaShown = false;
    QMenu *m_pMenuTimeDiv = nullptr;
    QMenu *m_pMenuRight = nullptr;
    QMenu *m_pMenuComment = nullptr;
    bool m_fCursorMoveResult = false;
    LPCOMMENT_INFO m_pCommentInfo[kMaxComments] = {};
    QPointer<QWidget> m_pCommentWidget[kMaxComments];
    int m_iCommentType = 0;
    uint64_t m_i64ZoomAreaTransitions = 0;
    uint64_t m_i64ZoomAreaSpan = 0; // ps from the first to the last counted transition

    // Gesture state.
    bool m_fPanning = false;
    bool m_fDsoDelayDrag = false;
    int64_t m_i64DsoStackDelay = 0;          // ps
    int m_iRowResizeIdx = -1;
    bool m_afColumnDrag[5] = {};             // label area, then the four info columns
    bool m_fLabelPressed = false;
    bool m_fLabelDragActive = false;
    bool m_fLabelDragMoved = false;
    int m_iLabelDragSource = -1;
    int m_iCursorDragIdx = -1;
    int m_iAnalogOffsetDragIdx = -1;
    QPoint m_ptPress, m_ptRelease, m_ptCurrent, m_ptPrevious;
    bool m_fVScrollTimerActive = false;
    quint64 m_uVScrollTimerGen = 0;

    // Pan and inertia (milliseconds on the program clock since the press).
    qint64 m_iDragClockStart = 0;
    qint64 m_iPressTime = 0, m_iLastMoveTime = 0, m_iReleaseTime = 0;
    double m_dbInertiaSpeed = 0, m_dbInertiaDir = 0, m_dbInertiaDecel = 0, m_dbInertiaStep = 0.0005;
    bool m_fNewtonRunning = false;
    quint64 m_uNewtonGen = 0;

    // Zoom-area selection.
    int m_iZoomAreaLabel = -1;
    uint64_t m_i64ZoomAreaT1 = 0, m_i64ZoomAreaT2 = 0;
    QPoint m_ptZoomAreaStart, m_ptZoomAreaEnd;
    bool m_fZoomAreaCounted = false;
    int m_iCommentCount = 0;
    int m_iCommentAddState = 0;
    QPoint m_ptCommentStart, m_ptCommentEnd;

    // The parts (see the friends above). Each holds only the view; the view keeps the state.
    WaveformCursorSearch m_search{*this};
    WaveformCaptureControl m_captureControl{*this};
    WaveformAnalogExport m_analogExport{*this};
    WaveformForeignSettings m_foreignSettings{*this};
    WaveformSwapData m_swapData{*this};
    WaveformSectionFiles m_sectionFiles{*this};
    WaveformCsvImport m_csvImport{*this};
    WaveformLabelSets m_labelSets{*this};
    WaveformLabelCompose m_labelCompose{*this};
    WaveformLabels m_labels{*this};
    WaveformMouse m_mouse{*this};
    WaveformWheelKeys m_wheelKeys{*this};
    WaveformHover m_hover{*this};
    WaveformCursorMenu m_cursorMenu{*this};
    WaveformComments m_comments{*this};
    WaveformReportPictures m_reportPictures{*this};
    WaveformZoomStrip m_zoomStrip{*this};
};
