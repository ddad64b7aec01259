// The time window of the view: wheel, buttons, keys' zoom, pinch, the time/div menu, zoom to a
// range, jumps, panning with its inertia, and both scroll bars.
#include "apps/mixscope/waveform/view/WaveformArea.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/waveform/view/WaveformOwner.h"
#include "core/seams/ProgramClock.h"

#include <QAction>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPinchGesture>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace jx::waveform;

namespace {

constexpr int kTimeDivLimit = 50;       // 5e16 ps, the largest step
constexpr qint64 kNewtonPeriodMs = 50;
constexpr int kMaxScrollPositions = 1000000;

// One remembered pinch scale for every view: the gesture is the pointer's, not the view's.
qreal &PinchScale()
{
    static qreal scale = 1.0;
    return scale;
}

} // namespace

uint64_t WaveformArea::FirstTimeStamp() const
{
    return m_pCaptureLists->EntryCount() ? m_pCaptureLists->TimeStamp(0) : 0;
}

uint64_t WaveformArea::MinSamplePeriod() const
{
    WaveformOwner *owner = FindWaveformOwner(this);
    const int64_t rate = owner ? owner->MaxSampleRate() : 0;
    return rate > 0 ? uint64_t(1000000000000LL / rate) : 0;
}

bool WaveformArea::IsUnderPeriodLimit(int i) const
{
    return TimeDivPs(i) <= MinSamplePeriod() / 100;
}

uint64_t WaveformArea::SpanOfStep(int i) const
{
    return std::max<uint64_t>(1, uint64_t(double(m_rcWaveform.width()) / m_iPixelsPerDiv * double(TimeDivPs(i)) + 0.5));
}

uint64_t WaveformArea::ClampStart(int64_t start) const
{
    const uint64_t first = FirstTimeStamp(), end = m_range.m_i64CaptureEnd, half = m_range.m_i64DisplaySpan / 2;
    if (end < half)
        return first;
    if (start >= 0 && uint64_t(start) >= end - half)
        return end - half;
    return start < 0 ? 0 : uint64_t(start);
}

void WaveformArea::WheelAt(const QPoint &pos, int delta)
{
    m_fZoomAreaShown = false;
    m_fGotoMarker = false;
    StopInertia();
    int n = delta / 120;
    if (n == 0 && delta != 0)
        n = delta > 0 ? 1 : -1;
    if (n == 0)
        return;
    const int analog = HitTestAnalogOffset(pos);
    if (analog >= 0) {
        // A positive turn makes the trace larger: a smaller scale value.
        StepAnalogScale(analog, n);
    } else if (m_rcLabelArea.contains(pos)) {
        ScrollLabelRows(n);
    } else if (FindOwnerSubWindow(this)) {
        ZoomStep(pos, n);
    }
    update();
}

void WaveformArea::ZoomStep(const QPoint &pos, int steps)
{
    int index = m_iTimeDivIndex;
    if (steps < 0) {
        if (m_iMaxTimeDivIndex < 0)
            UpdateMaxTimeDivIndex();
        if (index >= kTimeDivLimit || (m_iMaxTimeDivIndex != 0 && index > m_iMaxTimeDivIndex))
            return;
        ++index;
    } else {
        if (IsUnderPeriodLimit(index))
            return;
        --index;
    }
    const uint64_t oldSpan = m_range.m_i64DisplaySpan, span = SpanOfStep(index);
    const double W = std::max(1, m_rcWaveform.width());
    const int dx = pos.x() - m_rcWaveform.left();
    // The time under the pointer keeps its pixel.
    const int64_t oOld = int64_t(double(oldSpan) / W * dx), oNew = int64_t(double(span) / W * dx);
    const int64_t start = int64_t(m_range.m_i64DisplayStart) + oOld - oNew;
    m_iTimeDivIndex = index;
    m_range.m_i64DisplaySpan = span;
    const uint64_t end = m_range.m_i64CaptureEnd;
    if (span > end || start < 0)
        m_range.m_i64DisplayStart = 0;
    else if (uint64_t(start) + span / 2 > end)
        m_range.m_i64DisplayStart = end - span / 2;
    else
        m_range.m_i64DisplayStart = uint64_t(start);
    m_range.m_fRangeChanged = true;
    update();
    emit sig_DisplayRangeChange();
}

void WaveformArea::wheelEvent(QWheelEvent *event)
{
    if (m_gate.IsBusy())
        return;
    const QPoint d = event->angleDelta();
    WheelAt(event->position().toPoint(), d.y() != 0 ? d.y() : d.x());
    event->accept();
}

void WaveformArea::onZoomBtnClicked()
{
    const QPoint centre((m_rcWaveform.left() + m_rcWaveform.right()) / 2,
                        (m_rcWaveform.top() + m_rcWaveform.bottom()) / 2);
    WheelAt(centre, sender() == m_pBtnZoomOut ? -120 : 120);
}

void WaveformArea::OnPinch(QGestureEvent *event)
{
    auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    m_fPanning = false;
    const QPoint at = pinch->centerPoint().toPoint();
    if (HitTestAnalogOffset(at) < 0 && !m_rcLabelArea.contains(at) &&
        (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)) {
        if (pinch->state() == Qt::GestureStarted)
            PinchScale() = pinch->totalScaleFactor();
        const qreal now = pinch->totalScaleFactor();
        if (now > PinchScale() + 0.1) {
            WheelAt(at, 120);
            PinchScale() = now;
        } else if (now < PinchScale() - 0.1) {
            WheelAt(at, -120);
            PinchScale() = now;
        }
    }
    update();
    event->accept();
}

// ---- Time/div menu and set by value ----------------------------------------------------------

void WaveformArea::BuildTimeDivMenu()
{
    const uint64_t p = MinSamplePeriod();
    if (!FindOwnerSubWindow(this) || p == 0)
        return;
    if (!m_pMenuTimeDiv) {
        m_pMenuTimeDiv = new QMenu(this);
        connect(m_pMenuTimeDiv, &QMenu::triggered, this, &WaveformArea::onTimeDivMenuClicked);
    }
    m_pMenuTimeDiv->clear();
    if (m_iMaxTimeDivIndex < 0)
        UpdateMaxTimeDivIndex();
    const int limit = m_iMaxTimeDivIndex;
    for (int i = 0; i <= limit && i < kTimeDivCount; ++i) {
        const uint64_t step = TimeDivPs(i);
        if ((i % 3 == 0 || i == limit) && step > p / 100 && step > 10000)
            m_pMenuTimeDiv->addAction(FormatTimePs(step, false, false, false))->setData(i);
    }
}

void WaveformArea::SetStepKeepingCentre(int index)
{
    const uint64_t oldSpan = m_range.m_i64DisplaySpan, span = SpanOfStep(index);
    m_iTimeDivIndex = index;
    m_range.m_i64DisplaySpan = span;
    const int64_t start = int64_t(m_range.m_i64DisplayStart + oldSpan / 2) - int64_t(span / 2);
    m_range.m_i64DisplayStart = start < 0 ? 0 : uint64_t(start);
    m_range.m_fRangeChanged = true;
    update();
    emit sig_DisplayRangeChange();
}

void WaveformArea::onTimeDivMenuClicked(QAction *pAction)
{
    if (pAction)
        SetStepKeepingCentre(std::clamp(pAction->data().toInt(), 0, kTimeDivCount - 1));
}

bool WaveformArea::SetTimeDiv(uint64_t ps)
{
    if (!FindOwnerSubWindow(this))
        return false;
    int i = 0;
    while (i < kTimeDivCount && TimeDivPs(i) < ps)
        ++i;
    if (i == kTimeDivCount)
        i = m_iTimeDivIndex;
    if (i == m_iTimeDivIndex)
        return true;
    if (m_iMaxTimeDivIndex < 0)
        UpdateMaxTimeDivIndex();
    if (i >= kTimeDivLimit || (m_iMaxTimeDivIndex != 0 && i >= m_iMaxTimeDivIndex) || IsUnderPeriodLimit(i))
        return false;
    const uint64_t c = m_range.m_i64DisplayStart + m_range.m_i64DisplaySpan / 2, span = SpanOfStep(i);
    m_iTimeDivIndex = i;
    m_range.m_i64DisplaySpan = span;
    const uint64_t end = m_range.m_i64CaptureEnd;
    m_range.m_i64DisplayStart = span > end || c < span / 2 ? 0 : std::min(c, end) - span / 2;
    m_range.m_fRangeChanged = true;
    update();
    emit sig_DisplayRangeChange();
    return true;
}

void WaveformArea::ZoomToRange(uint64_t a, uint64_t b)
{
    const uint64_t R = a > b ? a - b : b - a;
    m_fZoomAreaShown = false;
    StopInertia();
    if (!FindOwnerSubWindow(this))
        return;
    const double d = double(m_rcWaveform.width()) / m_iPixelsPerDiv;
    int index = m_iTimeDivIndex;
    while (index > 0 && double(TimeDivPs(index)) * d > double(R) && !IsUnderPeriodLimit(index))
        --index;
    index = std::min(index + 1, kTimeDivCount - 1);
    const uint64_t span = SpanOfStep(index);
    m_iTimeDivIndex = index;
    m_range.m_i64DisplaySpan = span;
    const uint64_t mid = a / 2 + b / 2 + (a % 2 + b % 2) / 2;
    m_range.m_i64DisplayStart = mid > span / 2 ? mid - span / 2 : 0;
    m_range.m_fRangeChanged = true;
    update();
    emit sig_DisplayRangeChange();
}

// ---- Jumps -----------------------------------------------------------------------------------

void WaveformArea::GoToTime(uint64_t t, bool fCursor)
{
    StopInertia();
    const uint64_t span = m_range.m_i64DisplaySpan, first = FirstTimeStamp(), end = m_range.m_i64CaptureEnd;
    if (t < m_range.m_i64DisplayStart || t > m_range.m_i64DisplayStart + span) {
        if (span > end || t < span / 2)
            m_range.m_i64DisplayStart = first;
        else if (t > end)
            m_range.m_i64DisplayStart = end - span / 2;
        else
            m_range.m_i64DisplayStart = t - span / 2;
        t = std::max(t, first);
    }
    m_fGotoMarker = m_fHighLightFocus;
    m_i64GotoMarkerTS = t;
    if (fCursor) {
        for (int c = 0; c < kCursorCount; ++c) {
            if (m_CursorInfo.fShow[c] && uint64_t(m_CursorInfo.i64Position[c]) == t)
                break;
            if (!m_CursorInfo.fShow[c]) {
                m_CursorInfo.fShow[c] = 1;
                m_CursorInfo.i64Position[c] = int64_t(t);
                emit sig_CursorUpdate(&m_CursorInfo);
                break;
            }
        }
    }
    update();
    emit sig_DisplayRangeChange();
}

void WaveformArea::onSetCenterTimeStamp(qulonglong ui64TimeStamp)
{
    GoToTime(ui64TimeStamp, true);
}

void WaveformArea::CentreOnCursor(int c)
{
    StopInertia();
    const uint64_t t = uint64_t(m_CursorInfo.i64Position[c]), half = m_range.m_i64DisplaySpan / 2;
    const uint64_t end = m_range.m_i64CaptureEnd;
    if (m_pCaptureLists->EntryCount() == 0 || t < half)
        m_range.m_i64DisplayStart = 0;
    else if (t + half > end)
        m_range.m_i64DisplayStart = end > half ? end - half : 0;
    else
        m_range.m_i64DisplayStart = t - half;
    update();
    emit sig_DisplayRangeChange();
}

// ---- Panning and inertia ---------------------------------------------------------------------

void WaveformArea::PanStep(int dx)
{
    const double W = std::max(1, m_rcWaveform.width());
    const int64_t d = int64_t(double(m_range.m_i64DisplaySpan) / W * dx);
    const uint64_t start = m_range.m_i64DisplayStart;
    int64_t candidate = int64_t(start) - d;
    if (d > 0 && uint64_t(d) > start)
        candidate = int64_t(FirstTimeStamp());
    m_range.m_i64DisplayStart = ClampStart(candidate);
    m_iLastMoveTime = programClock().elapsedMs() - m_iDragClockStart;
    update();
    emit sig_DisplayRangeChange();
}

void WaveformArea::StartInertia()
{
    const qint64 T = m_iReleaseTime, held = T - m_iPressTime;
    const int dx = m_ptRelease.x() - m_ptPress.x();
    if (held < 100 || std::abs(dx) < 100 || T - m_iLastMoveTime > 200)
        return;
    const double v = double(dx) / double(held);
    m_dbInertiaDir = v < 0 ? 1.0 : 0.0;
    m_dbInertiaSpeed = std::fabs(v) * 0.5;
    m_dbInertiaDecel = m_dbInertiaSpeed * 5 / double(held);
    m_dbInertiaStep = 0.0005;
    m_fNewtonRunning = true;
    ++m_uNewtonGen;
    ArmNewtonTick();
}

void WaveformArea::ArmNewtonTick()
{
    const quint64 gen = m_uNewtonGen;
    programClock().singleShot(kNewtonPeriodMs, this, [this, gen] {
        if (!m_fNewtonRunning || gen != m_uNewtonGen)
            return;
        onNewtonTimer();
        if (m_fNewtonRunning && gen == m_uNewtonGen)
            ArmNewtonTick();
    });
}

void WaveformArea::StopInertia()
{
    m_fNewtonRunning = false;
    ++m_uNewtonGen;
}

void WaveformArea::onNewtonTimer()
{
    const double s = m_dbInertiaDecel;
    m_dbInertiaDecel -= m_dbInertiaStep;
    const double W = std::max(1, m_rcWaveform.width());
    const int64_t dt = int64_t((s * 5000 + m_dbInertiaSpeed) * double(m_range.m_i64DisplaySpan) / W);
    if (dt < 0) {
        StopInertia();
        return;
    }
    const uint64_t start = m_range.m_i64DisplayStart, first = FirstTimeStamp(), end = m_range.m_i64CaptureEnd;
    const uint64_t half = m_range.m_i64DisplaySpan / 2;
    uint64_t next;
    if (m_dbInertiaDir == 0.0)
        next = start < uint64_t(dt) ? first : start - uint64_t(dt);
    else
        next = start + uint64_t(dt);
    if (next < first) {
        StopInertia();
        next = first;
    } else if (end >= half && next >= end - half) {
        // One picosecond short of the right limit, as the coast always stopped.
        StopInertia();
        next = end - half - 1;
    } else if (end < half) {
        StopInertia();
        next = first;
    }
    m_range.m_i64DisplayStart = next;
    update();
    emit sig_DisplayRangeChange();
}

// ---- Scroll bars -----------------------------------------------------------------------------

void WaveformArea::UpdateScrollBars(bool keepEnabled)
{
    const uint64_t n = m_pCaptureLists->EntryCount(), span = m_range.m_i64DisplaySpan;
    int maximum = 0, position = 0;
    if (n > 0 && span > 0) {
        const uint64_t first = FirstTimeStamp(), end = m_range.m_i64CaptureEnd;
        const uint64_t L = end > first ? end - first : 0;
        maximum = int(std::min<uint64_t>(L / span, kMaxScrollPositions));
        const uint64_t start = m_range.m_i64DisplayStart;
        int g = 0;
        if (first < end && L > 0)
            g = int(std::min(1.0, double(start > first ? start - first : 0) / double(L)) * maximum + 0.5);
        if (start + span >= m_pCaptureLists->TimeStamp(n - 1))
            position = maximum;
        else if (g == 0 && start != 0)
            position = 1;
        else
            position = g;
    }
    if (m_wdHScrollBar->maximum() != maximum || m_wdHScrollBar->minimum() != 0 || m_wdHScrollBar->pageStep() != 1 ||
        m_wdHScrollBar->value() != position) {
        const QSignalBlocker block(m_wdHScrollBar);
        m_wdHScrollBar->setRange(0, maximum);
        m_wdHScrollBar->setPageStep(1);
        m_wdHScrollBar->setSliderPosition(position);
    }
    const int vMax = std::max(0, m_iLabelCount + TotalLabelHeight() + 50 - m_rcLabelArea.height());
    m_wdVScrollBar->setRange(0, vMax);
    if (!keepEnabled) {
        m_wdHScrollBar->setEnabled(maximum != 0);
        m_wdVScrollBar->setEnabled(TotalLabelHeight() > 0);
        PlaceCornerButtons();
    }
}

void WaveformArea::onHScrollBarDragged(int iValue)
{
    const uint64_t first = FirstTimeStamp(), end = m_range.m_i64CaptureEnd;
    if (m_rcWaveform.width() == 0 || m_pCaptureLists->EntryCount() == 0 || m_range.m_i64DisplaySpan == 0 || end == 0)
        return;
    const int maximum = std::max(1, m_wdHScrollBar->maximum());
    uint64_t t = first + uint64_t(double(iValue) / maximum * double(end > first ? end - first : 0));
    t = std::max(t, first);
    m_range.m_i64DisplayStart = ClampStart(int64_t(t));
    m_range.m_fRangeChanged = true;
    update();
}

void WaveformArea::onHScrollBarAction(int iAction)
{
    const int W = m_rcWaveform.width();
    if (W == 0 || m_pCaptureLists->EntryCount() == 0)
        return;
    const uint64_t span = m_range.m_i64DisplaySpan, start = m_range.m_i64DisplayStart;
    // One major division of the ruler.
    const int64_t step = int64_t(span / uint64_t(W)) * int64_t(m_iPixelsPerDiv / 4 * 4);
    int64_t v = int64_t(start);
    switch (iAction) {
    case QAbstractSlider::SliderSingleStepAdd: v += step; break;
    case QAbstractSlider::SliderSingleStepSub: v -= step; break;
    case QAbstractSlider::SliderPageStepAdd: v += int64_t(span); break;
    case QAbstractSlider::SliderPageStepSub: v -= int64_t(span); break;
    case QAbstractSlider::SliderToMinimum: v = int64_t(FirstTimeStamp()); break;
    case QAbstractSlider::SliderToMaximum: v = int64_t(m_range.m_i64CaptureEnd); break;
    default: break;
    }
    v = std::max(v, int64_t(FirstTimeStamp()));
    m_range.m_i64DisplayStart = ClampStart(v);
    m_range.m_fRangeChanged = true;
    update();
}

void WaveformArea::onHScroll(int iValue)
{
    uint64_t start = uint64_t(uint32_t(iValue)) << 32;
    const uint64_t span = m_range.m_i64DisplaySpan, end = m_range.m_i64CaptureEnd;
    if (end < span)
        start = FirstTimeStamp();
    else if (end < start + span / 2)
        start = end - span / 2;
    m_range.m_i64DisplayStart = start;
    update();
}

void WaveformArea::onVScroll(int iValue)
{
    m_iLabelScroll = iValue;
    LayoutLabelRows();
    update();
}

void WaveformArea::ScrollLabelRows(int steps)
{
    const int v = std::clamp(m_wdVScrollBar->value() - 10 * steps, m_wdVScrollBar->minimum(), m_wdVScrollBar->maximum());
    {
        const QSignalBlocker block(m_wdVScrollBar);
        m_wdVScrollBar->setValue(v);
    }
    m_iLabelScroll = v;
    LayoutLabelRows();
    update();
}

// ---- Keys ------------------------------------------------------------------------------------

void WaveformArea::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !ctrl) {
        const int c = key - Qt::Key_A;
        if (!shift) {
            if (m_CursorInfo.fShow[c])
                CentreOnCursor(c);
        } else {
            // The pointer as the last move over the view left it.
            MoveCursorTo(m_ptCurrent, c);
            emit sig_CursorUpdate(&m_CursorInfo);
        }
        return;
    }
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
        WheelAt(m_ptCurrent, key == Qt::Key_Plus ? 120 : -120);
        return;
    }
    if (key == Qt::Key_Escape) {
        const bool dragging = m_iRowResizeIdx >= 0 || m_afColumnDrag[0] || m_afColumnDrag[1] || m_iCursorDragIdx >= 0 ||
                              m_iAnalogOffsetDragIdx >= 0 || m_fLabelDragActive;
        if (!dragging) {
            event->ignore();
            return;
        }
        // The Value, Trigger and Activity column drags end as well: a drag the user called off
        // should not go on under the button.
        EndDrags();
        m_fLabelDragActive = m_fLabelDragMoved = false;
        m_iLabelDragSource = -1;
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (key == Qt::Key_Delete && !m_fPAMode) {
        emit sig_CloseChSetting();
        onDeleteBnClicked();
        return;
    }
    if (key == Qt::Key_F12 && shift) {
        m_search.RunPulseCensus();
        return;
    }
    if (key == Qt::Key_F3 && ctrl) {
        m_search.RunPulseSearchPrompts();
        return;
    }
    if (ctrl && (key == Qt::Key_9 || key == Qt::Key_0)) {
        if (key == Qt::Key_9) {
            std::fill(std::begin(m_CursorInfo.fShow), std::end(m_CursorInfo.fShow), uint8_t(0));
        } else {
            for (int c : {0, 1, 2, 3, 4, 19})
                m_CursorInfo.fShow[c] = 1;
        }
        update();
        return;
    }
    event->ignore();
}
