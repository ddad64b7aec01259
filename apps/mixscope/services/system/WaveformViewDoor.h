#pragma once
// What the decode glue and the reports ask of the logic-analyser window's waveform view: its
// capture lists and time stamps, its label table and label rows, the decode handler and decode
// state of each label, the pictures the reports draw, and the notices the view passes on to its
// window. The view implements it; decode/ and reports/ hold only this door.

#include "apps/mixscope/records/view/ReportPictureRequest.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"
#include "common/plugin/PluginContract.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CaptureLists;
class CaptureSummary;
class ChannelLabel;
class LaDecodeHandler;
class QAbstractTableModel;
class QPushButton;
class QRect;
class QWidget;

class WaveformViewDoor
{
public:
    static constexpr int kMaxLabels = 250;

    virtual ~WaveformViewDoor() = default;

    // The view as a widget: the parent of what lives with it, and what repaints.
    virtual QWidget *ViewWidget() = 0;
    virtual const QWidget *ViewWidget() const = 0;

    // ---- the capture ----
    virtual CaptureLists *GetCaptureLists() const = 0;
    virtual CaptureSummary *GetCaptureSummary() const = 0;
    virtual bool IsMappedStorage() const = 0;
    virtual void WaitDataIdle() = 0;
    virtual void ClearBusy() = 0;
    virtual bool IsDataBusy() const = 0;
    virtual int64_t GetTriggerTimeStamp() const = 0;
    virtual int64_t GetCaptureTime() const = 0;
    virtual uint64_t FirstTimeStamp() const = 0;
    virtual uint64_t GetCaptureEnd() const = 0;
    virtual bool IsPAMode() const = 0;
    virtual int ChannelCount() const = 0;
    virtual CURSOR_INFO &CursorInfo() = 0;

    // ---- labels ----
    virtual CHINFO *LabelTable() = 0;
    virtual int LabelCount() const = 0;
    virtual int SelectedLabel() const = 0;
    virtual ChannelLabel *LabelWidget(int i) const = 0;
    virtual QPushButton *ButtonAddLabel() const = 0;
    virtual QPushButton *ButtonDelLabel() const = 0;
    virtual bool ApplyLabelChannels() const = 0;
    virtual void ClearApplyLabelChannels() = 0;
    virtual void SetLabelBatch(bool f) = 0;
    virtual void NotifyLabelChange() = 0;
    virtual bool PodBMapping() const = 0;
    virtual void SetPodBMapping(bool f) = 0;
    virtual void SetCapturePodBMapping(bool f) = 0;
    virtual bool onAddLabel(LPCHINFO lpChInfo, bool fTemp = false) = 0;
    virtual void onDelLabel(int iIndex, bool fTemp = false) = 0;
    virtual bool onAddDefaultProtocol(QString strDecodeDisplayName) = 0;
    virtual void onZuvChMaskUpdate(int iLAMask, int iMsMask, int iDevCnt, bool fDelUnused = true,
                                   QStringList iaAnalogChName = {}) = 0;

    // ---- decoding ----
    virtual LaDecodeHandler *DecodeHandler(int i) const = 0;
    virtual void SetDecodeHandler(int i, LaDecodeHandler *handler) = 0;
    virtual const int32_t *GetDecodeChannel(int i, int32_t *count) const = 0;
    virtual void GetDecodeSetting(_PLUGINCFG *out, int index) = 0;
    virtual int DecodeRunning() const = 0;
    virtual void SetDecodeRunning(int n) = 0;
    virtual int LastReportLabel() const = 0;
    virtual void SetLastReportLabel(int i) = 0;
    virtual void RunDecode(int label) = 0;

    // ---- the reports' pictures ----
    virtual QImage GetTimingPicture(ReportPictureRequest request) const = 0;
    virtual QImage GetLevelPicture(ReportPictureRequest request) const = 0;
    virtual QImage GetTwoAnalogPicture(ReportPictureRequest request) const = 0;
    virtual QImage GetTwoChannelPicture(ReportPictureRequest request) const = 0;
    virtual QImage GetSampleCheckPicture(bool *pfFailed, int iUpper, int iLower, quint64 u64Instant, const QRect *pRect,
                                         bool fWholeCapture, int iUpperTextPos, int iLowerTextPos) const = 0;
    virtual QImage GetCompletePicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h, quint64 start,
                                      quint64 end, quint64 mark) const = 0;
    virtual QImage GetOverlapPicture(const QList<int> &kinds, const QList<int> &indexes, int w, int h, quint64 start,
                                     quint64 end, quint64 mark) const = 0;

    // ---- what the view passes on to its window (its signals) ----
    virtual void PassToolbarDisable(bool fDisable) = 0;
    virtual void PassDecodeProgress(double dbProgress, int iCaptureFlag) = 0;
    virtual void PassDecodeReport(QString strReportName, QAbstractTableModel *pTable, int *pIndex) = 0;
    virtual void PassShowLastSelectedReport() = 0;
    virtual void PassLabelUpdate(LPCHINFO lpChInfo, int iLabelCount, LPCHINFO lpBackup) = 0;
    virtual void PassDecodeLabelUpdate(bool fNameChangeOnly) = 0;
};
