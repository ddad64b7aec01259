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

void WaveformCaptureControl::SelectSampleStorage(bool mapped)
{
    if (mapped)
        m_view.m_pCaptureLists->UseMappedLists();
    else
        m_view.m_pCaptureLists->UseRamLists();
    // The flag records which lists were picked, so it has to change together with them.
    m_view.m_fMappedStorage = mapped;
}

void WaveformCaptureControl::onDataUpdate()
{
    // The flag is only ever raised here, not overwritten with the result. onStopCaptureEx raises
    // it beforehand, and that request must survive an Update that finds no change of range.
    if (m_view.m_range.Update(*m_view.m_pCaptureLists, m_view.m_rcWaveform.width()))
        m_view.m_range.m_fRangeChanged = true;
    // Analog ranges come with the analog rows.
    m_view.UpdateScrollBars(false);
    if (m_view.m_range.m_fRangeChanged)
        emit m_view.sig_UpdateTimeStamp(m_view.m_range.m_i64DisplayStart, false);
    // Cleared once the signal is out, so the next data update announces the start time only if the
    // range changes again or another caller raises the flag.
    m_view.m_range.m_fRangeChanged = false;
}

void WaveformCaptureControl::onStartCapture()
{
    // The answer decides only about the notes. With No they are kept, and the capture start goes
    // on either way.
    if (m_view.m_iCommentCount > 0) {
        QMessageBox box(QMessageBox::Question, WaveformArea::tr("User Notes"),
                        WaveformArea::tr("Remove all the User Notes?"),
                        QMessageBox::Yes | QMessageBox::No, &m_view);
        if (modalDialogs().execMessageBox(box) == QMessageBox::Yes)
            m_view.onDelAllUserComment();
    }
    // The regions are laid out again only when the last layout was made for another widget size,
    // so the snapshot below is rendered with regions that fit.
    if (m_view.m_rcLayout != QRect(0, 0, m_view.width(), m_view.height())) {
        m_view.LayoutRegions(true);
    }
    m_view.RenderSnapshot();
    m_view.m_gate.SetBusy();
    m_view.m_fZoomAreaActive = m_view.m_fZoomAreaShown = false;
    m_view.m_fCapturePodBMapping = m_view.m_fPodBMapping;
    m_view.m_timing.m_i64CaptureTime = 0;
    m_view.NotifyLabelChange();
    // The view takes no user input from here until onStopCaptureEx enables it again, so each start
    // needs a matching stop.
    m_view.setEnabled(false);
    m_view.update();
}

void WaveformCaptureControl::onStopCapture()
{
    // The pixmap is dropped only after the full stop handling. A direct call of onStopCaptureEx
    // leaves it in place, and with false also skips the decode run.
    onStopCaptureEx(true);
    m_view.m_pixWaveform = QPixmap();
}

void WaveformCaptureControl::onStopCaptureEx(bool fRunDecode)
{
    m_view.m_range.m_fRangeChanged = true;
    // The gate must be cleared before UpdateMaxTimeDivIndex is called below, because that method
    // settles for index 0 while the gate is busy.
    m_view.m_gate.ClearBusy();
    m_view.m_fZoomAreaActive = m_view.m_fZoomAreaShown = false;
    m_view.m_fCapturePodBMapping = m_view.m_fPodBMapping;
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    // Taken before the clamp below, since the trigger branch needs the start the user was looking
    // at, not the corrected one.
    const uint64_t oldStart = m_view.m_range.m_i64DisplayStart;
    if (n > 0) {
        const uint64_t l = m_view.m_pCaptureLists->TimeStamp(n - 1), span = m_view.m_range.m_i64DisplaySpan;
        // A capture shorter than half a span starts the view at 0 rather than wrapping.
        const uint64_t latest = l > span / 2 ? l - span / 2 : 0;
        // Keeps the end of the data no further left than mid-view. With the last stamp at 1000 and
        // a span of 400, latest is 800, so a start of 900 is pulled back to 800 and a start of 300
        // stays.
        if (m_view.m_range.m_i64DisplayStart >= latest)
            m_view.m_range.m_i64DisplayStart = latest;
        m_view.m_range.m_i64CaptureEnd = l;
        if (m_view.m_timing.m_fTrigValid) {
            const int64_t T = m_view.m_timing.m_i64TrigTS, P = m_view.m_i64PrevTrigTS;
            // Every cursor but T follows the trigger's displacement, Z included.
            for (int c = 0; c < kCursorCount; ++c) {
                // A cursor at 0 is left alone, and so is one that the shift would bring to 0 or
                // below. With P = 100 and T = 40, a cursor at 90 moves to 30, while one at 50
                // fails the test against 60 and stays at 50.
                int64_t &pos = m_view.m_CursorInfo.i64Position[c];
                if (c != WaveformArea::kTriggerCursor && pos != 0 && pos > P - T)
                    pos = pos + T - P;
            }
            // If the previous trigger was inside the old view, the new one is placed at the same
            // distance from the left edge. With oldStart 1000, P 1500 and the trigger cursor at
            // 1800, the start becomes 1300, so the trigger stays 500 from the edge. The sum is
            // signed because it can fall below 0, where it is clamped. This result replaces the
            // clamped start from above.
            if (P >= 0 && uint64_t(P) >= oldStart && uint64_t(P) <= oldStart + span) {
                const int64_t s = m_view.m_CursorInfo.i64Position[WaveformArea::kTriggerCursor] + int64_t(oldStart) - P;
                m_view.m_range.m_i64DisplayStart = s < 0 ? 0 : uint64_t(s);
            } else {
                // The previous trigger was out of view, so there is no screen position to keep and
                // the view goes to the new trigger instead.
                m_view.GoToTime(uint64_t(T), false);
            }
        }
    }
    UpdateMaxTimeDivIndex();
    if (fRunDecode)
        RunDecodeAll();
    m_view.setEnabled(true);
    m_view.update();
    m_view.setFocus();
}

void WaveformCaptureControl::StopAllDecodes()
{
    // The decode actions are reached through hooks in the decode rows table. An unset hook makes
    // the call do nothing, here as well as in RunDecode and onbnProtocolSettingClicked.
    if (const auto &stop = GetWaveformDecodeRows().stopDecodes)
        stop(m_view);
}

void WaveformCaptureControl::RunDecodeAll()
{
    // A label of -1 asks for every label instead of a single one.
    RunDecode(-1);
}

void WaveformCaptureControl::RunDecode(int label)
{
    if (const auto &run = GetWaveformDecodeRows().runDecode)
        run(m_view, label);
}

void WaveformCaptureControl::onbnProtocolSettingClicked()
{
    if (const auto &open = GetWaveformDecodeRows().protocolSetting)
        open(m_view);
}

void WaveformCaptureControl::SetDecodeHandler(int i, LaDecodeHandler *handler)
{
    // Setting the handler already in the slot must return early, or the delete below would destroy
    // the object that is then stored. An index out of range leaves the handler with the caller.
    if (i < 0 || i >= m_view.kMaxLabels || m_view.m_pDecodeHandler[i] == handler)
        return;
    // The slot owns its handler, so the old one is deleted on replacement. Passing null just
    // empties the slot.
    delete m_view.m_pDecodeHandler[i];
    m_view.m_pDecodeHandler[i] = handler;
}

void WaveformCaptureControl::onClearWaveform()
{
    // The capture summary is cleared only on this path. Callers of onClearWaveformEx keep it.
    onClearWaveformEx();
    m_view.m_pCaptureSummary->Clear();
}

void WaveformCaptureControl::onClearWaveformEx()
{
    // Decodes are stopped before the lists are emptied, so that they are not left working on
    // entries that are going away.
    StopAllDecodes();
    // A swap-out clears the lists on the busy dialog's worker while the GUI thread may draw.
    {
        const CaptureWriteHold hold = m_view.HoldCaptureLists();
        m_view.m_pCaptureLists->Clear();
    }
    // May run on a worker thread, where a widget must not be touched directly. The auto connection
    // calls the lambda at once on the view's own thread and queues it there otherwise. The hold
    // has already ended by then, so a repaint does not meet it.
    QMetaObject::invokeMethod(&m_view, [this] { m_view.update(); }, Qt::AutoConnection);
}

void WaveformCaptureControl::WaitDataIdle()
{
    m_view.m_gate.WaitDataIdle();
}

void WaveformCaptureControl::ClearBusy()
{
    m_view.m_gate.ClearBusy();
}

void WaveformCaptureControl::onUpdateCaptureTime(qulonglong i64CaptureTime)
{
    m_view.m_timing.m_i64CaptureTime = int64_t(i64CaptureTime);
    m_view.update();
}

void WaveformCaptureControl::SetCaptureTimeRange(const int64_t *pStopClock, const int64_t *pTrigClock)
{
    m_view.m_timing.SetCaptureTimeRange(*m_view.m_pCaptureLists, pStopClock, pTrigClock);
}

void WaveformCaptureControl::onUpdateChActivity(qulonglong i64ChActZero_L, qulonglong i64ChActZero_H,
                                      qulonglong i64ChActOne_L, qulonglong i64ChActOne_H)
{
    // Each channel mask is wider than 64 bits and arrives as a low and a high half. The halves are
    // stored as a set before the repaint is requested.
    m_view.m_i64ChActZeroL = i64ChActZero_L;
    m_view.m_i64ChActZeroH = i64ChActZero_H;
    m_view.m_i64ChActOneL = i64ChActOne_L;
    m_view.m_i64ChActOneH = i64ChActOne_H;
    m_view.update();
}

void WaveformCaptureControl::onUpdatePodConnectMask(qulonglong i64ChMaskL, qulonglong i64ChMaskH)
{
    m_view.m_i64PodConnectL = i64ChMaskL;
    m_view.m_i64PodConnectH = i64ChMaskH;
}

void WaveformCaptureControl::on_setFwDataWidth(qulonglong i64FwDataL, qulonglong i64FwDataH)
{
    m_view.m_i64FwDataL = i64FwDataL;
    m_view.m_i64FwDataH = i64FwDataH;
}

void WaveformCaptureControl::onWaveErrorOccur(qlonglong i64Timestamp, int iCount)
{
    m_view.GoToTime(uint64_t(i64Timestamp), true);
    int cursor = -1;
    // Finds the first visible cursor that sits exactly on the error's time stamp. If there is
    // none, cursor stays -1 and the message leaves out the cursor hint.
    for (int c = 0; c < kCursorCount && cursor < 0; ++c)
        if (m_view.m_CursorInfo.fShow[c] && m_view.m_CursorInfo.i64Position[c] == i64Timestamp)
            cursor = c;
    QString text = WaveformArea::tr("Detecting waveform acquisition timeout error") + ": " + QString::number(iCount);
    // Cursor letters follow the index, so index 2 is shown as C.
    if (cursor >= 0)
        text += QStringLiteral("\r\n") + WaveformArea::tr("Please see waveform at Cursor") + " " + QChar('A' + cursor);
    QMessageBox box(QMessageBox::NoIcon, WaveformArea::tr("Acquisition Error"), text, QMessageBox::Ok, &m_view);
    modalDialogs().execMessageBox(box);
    m_view.update();
}

void WaveformCaptureControl::UpdateMaxTimeDivIndex()
{
    const int W = m_view.m_rcWaveform.width();
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    // Three outcomes: -1 for a negative waveform width, 0 while the gate is busy or no entry
    // exists, and otherwise the computed index.
    if (W < 0) {
        m_view.m_iMaxTimeDivIndex = -1;
        return;
    }
    if (m_view.m_gate.IsBusy() || n == 0) {
        m_view.m_iMaxTimeDivIndex = 0;
        return;
    }
    m_view.m_iMaxTimeDivIndex = ComputeMaxTimeDivIndex();
}

int WaveformCaptureControl::ComputeMaxTimeDivIndex() const
{
    const uint64_t n = m_view.m_pCaptureLists->EntryCount();
    // Guards both the n - 1 below, which would wrap on an empty list, and the division by the
    // pixels per division.
    if (n == 0 || m_view.m_iPixelsPerDiv <= 0)
        return 0;
    const double divisions = double(m_view.m_rcWaveform.width()) / m_view.m_iPixelsPerDiv;
    const double l = double(m_view.m_pCaptureLists->TimeStamp(n - 1));
    // The search starts at entry 2 and stops at the first scale whose full width covers the
    // capture, or at the last entry. With 1000 pixels at 100 per division there are 10 divisions,
    // so a last stamp of 5000 needs a TimeDivPs of at least 500.
    int index = 2;
    while (index < kTimeDivCount - 1 && divisions * double(TimeDivPs(index)) < l)
        ++index;
    // The result is one above the entry found, so it is at least 3 here.
    return index + 1;
}

void WaveformCaptureControl::ReloadDisplay(bool deferDecode)
{
    for (QWidget *w : m_view.m_pStaleLabelWidget) {
        w->hide();
        delete w;
    }
    m_view.m_pStaleLabelWidget.clear();
    // The empty decode report is sent only when handlers were really dropped, so a reload without
    // stale handlers leaves the current report alone.
    if (!m_view.m_pStaleDecodeHandler.isEmpty()) {
        for (LaDecodeHandler *h : m_view.m_pStaleDecodeHandler) {
            h->ClearDecodeData();
            delete h;
        }
        m_view.m_pStaleDecodeHandler.clear();
        emit m_view.sig_UpdateDecodeReport(QString(), nullptr, nullptr);
    }
    for (int j = 0; j < m_view.m_iPendingLabelCount && j < m_view.kMaxLabels; ++j) {
        CHINFO &label = m_view.m_pChInfo[j];
        const int d = GetDecodeIndexFromDecodeName(m_view.m_strPendingDecodeName[j]);
        // A decode name that maps to no catalogue entry leaves the label's display name as it was.
        if (d >= 0 && d < DisplayNames().size()) {
            // Cut to one byte less than the field. Together with the memset this guarantees a
            // terminating zero; a 16-byte field would take at most 15 characters.
            const QByteArray name = DisplayNames()[d].toLatin1().left(int(sizeof label.szDisplayName) - 1);
            std::memset(label.szDisplayName, 0, sizeof label.szDisplayName);
            std::memcpy(label.szDisplayName, name.constData(), size_t(name.size()));
        }
        auto *w = new ChannelLabel(m_view.m_pPendingLabelParent ? m_view.m_pPendingLabelParent : m_view.m_wdLabelArea);
        w->SetTexts(m_view.m_strPendingLabelName[j], QString::fromLatin1(label.szDisplayName));
        w->setGeometry(m_view.m_rcPendingLabel[j]);
        w->m_fExpandable = label.iType == kLabelGroup;
        w->m_fExpanded = label.uiFlags & kChFlagExpanded;
        w->m_iType = label.iType;
        w->m_fShowSettingBtn = !m_view.m_fPAMode;
        w->show();
        // The replacement is fully set up and shown before the old widget goes, and the slot then
        // points at the new one.
        delete m_view.m_pLabelWidget[j];
        m_view.m_pLabelWidget[j] = w;
    }
    m_view.UpdateGlitchMarks();
    m_view.m_wdVScrollBar->setValue(m_view.m_iLabelScroll);
    // All slots are emptied, not only the ones just used. The corner pair (0, 0) and (-1, -1)
    // gives a rectangle of width and height 0.
    for (int j = 0; j < m_view.kMaxLabels; ++j) {
        m_view.m_strPendingLabelName[j].clear();
        m_view.m_strPendingDecodeName[j].clear();
        m_view.m_rcPendingLabel[j] = QRect(QPoint(0, 0), QPoint(-1, -1));
    }
    // With the count at 0, another reload without new pending labels builds no widgets and keeps
    // the present ones.
    m_view.m_iPendingLabelCount = 0;
    m_view.m_pPendingLabelParent = nullptr;
    m_view.ApplyFileStage();
    onDataUpdate();
    m_view.LayoutRegions(true);
    m_view.NotifyLabelChange();
    // A posted event is handled only after control returns to the event loop, so the deferred
    // decode starts after this reload has finished. The event queue takes ownership of the event.
    if (deferDecode)
        QCoreApplication::postEvent(&m_view, new QEvent(QEvent::Type(WaveformArea::kDeferredDecodeEvent)));
    else
        RunDecodeAll();
    emit m_view.sig_CursorUpdate(&m_view.m_CursorInfo);
    emit m_view.sig_UpdateDsoStackInfo(0);
}
