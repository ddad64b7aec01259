// The capture cycle of one waveform view: the storage its lists use, a capture's start and
// stop, clearing, the data updates and the capture's times, and the reload that turns a landed
// capture or a load into what the view shows.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "apps/mixscope/waveform/view/AddMenuCodes.h"
#include "apps/mixscope/services/system/AnalyserWindowDoor.h"
#include "apps/mixscope/waveform/files/WaveformFileStage.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/widgets/panels/ChannelLabel.h"
#include "apps/mixscope/waveform/paint/AnalogRows.h"
#include "apps/mixscope/waveform/paint/PaintPictures.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "apps/mixscope/widgets/HintMsgWidget.h"
#include "common/pictures/CursorFile.h"
#include "common/pictures/Pictures.h"
#include "common/triggers/LaTrigRecord.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/format/DataValueFormat.h"
#include "core/seams/ModalDialogs.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cstring>

using namespace jx::waveform;

// ---- Capture cycle -------------------------------------------------------------------------

void WaveformArea::SelectSampleStorage(bool mapped)
{
    if (mapped)
        m_pCaptureLists->UseMappedLists();
    else
        m_pCaptureLists->UseRamLists();
    m_fMappedStorage = mapped;
}

void WaveformArea::onDataUpdate()
{
    if (m_range.Update(*m_pCaptureLists, m_rcWaveform.width()))
        m_range.m_fRangeChanged = true;
    // Analog ranges come with the analog rows.
    UpdateScrollBars(false);
    if (m_range.m_fRangeChanged)
        emit sig_UpdateTimeStamp(m_range.m_i64DisplayStart, false);
    m_range.m_fRangeChanged = false;
}

void WaveformArea::onStartCapture()
{
    if (m_iCommentCount > 0) {
        QMessageBox box(QMessageBox::Question, tr("User Notes"), tr("Remove all the User Notes?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        if (modalDialogs().execMessageBox(box) == QMessageBox::Yes)
            onDelAllUserComment();
    }
    if (m_rcLayout != QRect(0, 0, width(), height())) {
        LayoutRegions(true);
    }
    RenderSnapshot();
    m_gate.SetBusy();
    m_fZoomAreaActive = m_fZoomAreaShown = false;
    m_fCapturePodBMapping = m_fPodBMapping;
    m_timing.m_i64CaptureTime = 0;
    NotifyLabelChange();
    setEnabled(false);
    update();
}

void WaveformArea::onStopCapture()
{
    onStopCaptureEx(true);
    m_pixWaveform = QPixmap();
}

void WaveformArea::onStopCaptureEx(bool fRunDecode)
{
    m_range.m_fRangeChanged = true;
    m_gate.ClearBusy();
    m_fZoomAreaActive = m_fZoomAreaShown = false;
    m_fCapturePodBMapping = m_fPodBMapping;
    const uint64_t n = m_pCaptureLists->EntryCount();
    const uint64_t oldStart = m_range.m_i64DisplayStart;
    if (n > 0) {
        const uint64_t l = m_pCaptureLists->TimeStamp(n - 1), span = m_range.m_i64DisplaySpan;
        // A capture shorter than half a span starts the view at 0 rather than wrapping.
        const uint64_t latest = l > span / 2 ? l - span / 2 : 0;
        if (m_range.m_i64DisplayStart >= latest)
            m_range.m_i64DisplayStart = latest;
        m_range.m_i64CaptureEnd = l;
        if (m_timing.m_fTrigValid) {
            const int64_t T = m_timing.m_i64TrigTS, P = m_i64PrevTrigTS;
            // Every cursor but T follows the trigger's displacement, Z included.
            for (int c = 0; c < kCursorCount; ++c) {
                int64_t &pos = m_CursorInfo.i64Position[c];
                if (c != kTriggerCursor && pos != 0 && pos > P - T)
                    pos = pos + T - P;
            }
            if (P >= 0 && uint64_t(P) >= oldStart && uint64_t(P) <= oldStart + span) {
                const int64_t s = m_CursorInfo.i64Position[kTriggerCursor] + int64_t(oldStart) - P;
                m_range.m_i64DisplayStart = s < 0 ? 0 : uint64_t(s);
            } else {
                GoToTime(uint64_t(T), false);
            }
        }
    }
    UpdateMaxTimeDivIndex();
    if (fRunDecode)
        RunDecodeAll();
    setEnabled(true);
    update();
    setFocus();
}

void WaveformArea::StopAllDecodes()
{
    if (const auto &stop = GetWaveformDecodeRows().stopDecodes)
        stop(*this);
}

void WaveformArea::RunDecodeAll()
{
    RunDecode(-1);
}

void WaveformArea::RunDecode(int label)
{
    if (const auto &run = GetWaveformDecodeRows().runDecode)
        run(*this, label);
}

void WaveformArea::onbnProtocolSettingClicked()
{
    if (const auto &open = GetWaveformDecodeRows().protocolSetting)
        open(*this);
}

void WaveformArea::SetDecodeHandler(int i, LaDecodeHandler *handler)
{
    if (i < 0 || i >= kMaxLabels || m_pDecodeHandler[i] == handler)
        return;
    delete m_pDecodeHandler[i];
    m_pDecodeHandler[i] = handler;
}

void WaveformArea::onClearWaveform()
{
    onClearWaveformEx();
    m_pCaptureSummary->Clear();
}

void WaveformArea::onClearWaveformEx()
{
    StopAllDecodes();
    // A swap-out clears the lists on the busy dialog's worker while the GUI thread may draw.
    {
        const CaptureWriteHold hold = HoldCaptureLists();
        m_pCaptureLists->Clear();
    }
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::AutoConnection);
}

void WaveformArea::WaitDataIdle()
{
    m_gate.WaitDataIdle();
}

void WaveformArea::ClearBusy()
{
    m_gate.ClearBusy();
}

void WaveformArea::onUpdateCaptureTime(qulonglong i64CaptureTime)
{
    m_timing.m_i64CaptureTime = int64_t(i64CaptureTime);
    update();
}

void WaveformArea::SetCaptureTimeRange(const int64_t *pStopClock, const int64_t *pTrigClock)
{
    m_timing.SetCaptureTimeRange(*m_pCaptureLists, pStopClock, pTrigClock);
}

void WaveformArea::onUpdateChActivity(qulonglong i64ChActZero_L, qulonglong i64ChActZero_H,
                                      qulonglong i64ChActOne_L, qulonglong i64ChActOne_H)
{
    m_i64ChActZeroL = i64ChActZero_L;
    m_i64ChActZeroH = i64ChActZero_H;
    m_i64ChActOneL = i64ChActOne_L;
    m_i64ChActOneH = i64ChActOne_H;
    update();
}

void WaveformArea::onUpdatePodConnectMask(qulonglong i64ChMaskL, qulonglong i64ChMaskH)
{
    m_i64PodConnectL = i64ChMaskL;
    m_i64PodConnectH = i64ChMaskH;
}

void WaveformArea::on_setFwDataWidth(qulonglong i64FwDataL, qulonglong i64FwDataH)
{
    m_i64FwDataL = i64FwDataL;
    m_i64FwDataH = i64FwDataH;
}

void WaveformArea::onDsoStackInfoUpdateVISA(QString, int) {}

void WaveformArea::onWaveErrorOccur(qlonglong i64Timestamp, int iCount)
{
    GoToTime(uint64_t(i64Timestamp), true);
    int cursor = -1;
    for (int c = 0; c < kCursorCount && cursor < 0; ++c)
        if (m_CursorInfo.fShow[c] && m_CursorInfo.i64Position[c] == i64Timestamp)
            cursor = c;
    QString text = tr("Detecting waveform acquisition timeout error") + ": " + QString::number(iCount);
    if (cursor >= 0)
        text += QStringLiteral("\r\n") + tr("Please see waveform at Cursor") + " " + QChar('A' + cursor);
    QMessageBox box(QMessageBox::NoIcon, tr("Acquisition Error"), text, QMessageBox::Ok, this);
    modalDialogs().execMessageBox(box);
    update();
}

void WaveformArea::UpdateMaxTimeDivIndex()
{
    const int W = m_rcWaveform.width();
    const uint64_t n = m_pCaptureLists->EntryCount();
    if (W < 0) {
        m_iMaxTimeDivIndex = -1;
        return;
    }
    if (m_gate.IsBusy() || n == 0) {
        m_iMaxTimeDivIndex = 0;
        return;
    }
    m_iMaxTimeDivIndex = ComputeMaxTimeDivIndex();
}

int WaveformArea::ComputeMaxTimeDivIndex() const
{
    const uint64_t n = m_pCaptureLists->EntryCount();
    if (n == 0 || m_iPixelsPerDiv <= 0)
        return 0;
    const double divisions = double(m_rcWaveform.width()) / m_iPixelsPerDiv;
    const double l = double(m_pCaptureLists->TimeStamp(n - 1));
    int index = 2;
    while (index < kTimeDivCount - 1 && divisions * double(TimeDivPs(index)) < l)
        ++index;
    return index + 1;
}

void WaveformArea::ReloadDisplay(bool deferDecode)
{
    for (QWidget *w : m_pStaleLabelWidget) {
        w->hide();
        delete w;
    }
    m_pStaleLabelWidget.clear();
    if (!m_pStaleDecodeHandler.isEmpty()) {
        for (LaDecodeHandler *h : m_pStaleDecodeHandler) {
            h->ClearDecodeData();
            delete h;
        }
        m_pStaleDecodeHandler.clear();
        emit sig_UpdateDecodeReport(QString(), nullptr, nullptr);
    }
    for (int j = 0; j < m_iPendingLabelCount && j < kMaxLabels; ++j) {
        CHINFO &label = m_pChInfo[j];
        const int d = GetDecodeIndexFromDecodeName(m_strPendingDecodeName[j]);
        if (d >= 0 && d < DisplayNames().size()) {
            const QByteArray name = DisplayNames()[d].toLatin1().left(int(sizeof label.szDisplayName) - 1);
            std::memset(label.szDisplayName, 0, sizeof label.szDisplayName);
            std::memcpy(label.szDisplayName, name.constData(), size_t(name.size()));
        }
        auto *w = new ChannelLabel(m_pPendingLabelParent ? m_pPendingLabelParent : m_wdLabelArea);
        w->SetTexts(m_strPendingLabelName[j], QString::fromLatin1(label.szDisplayName));
        w->setGeometry(m_rcPendingLabel[j]);
        w->m_fExpandable = label.iType == kLabelGroup;
        w->m_fExpanded = label.uiFlags & kChFlagExpanded;
        w->m_iType = label.iType;
        w->m_fShowSettingBtn = !m_fPAMode;
        w->show();
        delete m_pLabelWidget[j];
        m_pLabelWidget[j] = w;
    }
    UpdateGlitchMarks();
    m_wdVScrollBar->setValue(m_iLabelScroll);
    for (int j = 0; j < kMaxLabels; ++j) {
        m_strPendingLabelName[j].clear();
        m_strPendingDecodeName[j].clear();
        m_rcPendingLabel[j] = QRect(QPoint(0, 0), QPoint(-1, -1));
    }
    m_iPendingLabelCount = 0;
    m_pPendingLabelParent = nullptr;
    ApplyFileStage();
    onDataUpdate();
    LayoutRegions(true);
    NotifyLabelChange();
    if (deferDecode)
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kDeferredDecodeEvent)));
    else
        RunDecodeAll();
    emit sig_CursorUpdate(&m_CursorInfo);
    emit sig_UpdateDsoStackInfo(0);
}
