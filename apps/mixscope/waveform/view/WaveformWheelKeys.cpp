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

// Moves and scales the time window, whose start, span and capture end lie in the view's m_range.
// Wheel, zoom buttons, pinch and the plus and minus keys all go to WheelAt, which picks trace
// scale, row scrolling or ZoomStep by the pointer's place. The span is derived from the time/div
// step by SpanOfStep, so step index and span must change together. PanStep shifts the window by
// pixels, and StartInertia may carry it on in timer ticks until it slows down, meets an edge or
// StopInertia is called. Zooms, jumps, pans and coast ticks store the new window before they emit
// sig_DisplayRangeChange.
constexpr int kTimeDivLimit = 50;       // 5e16 ps, the largest step
// The coast's speeds are distances per tick, so a change of this period also changes how fast and
// how long it runs.
constexpr qint64 kNewtonPeriodMs = 50;
constexpr int kMaxScrollPositions = 1000000;

// One remembered pinch scale for every view: the gesture is the pointer's, not the view's.
qreal &PinchScale()
{
    static qreal scale = 1.0;
    return scale;
}

} // namespace

// An empty capture gives 0, which spares the callers a check before TimeStamp(0).
uint64_t WaveformWheelKeys::FirstTimeStamp() const
{
    return m_view.m_pCaptureLists->EntryCount() ? m_view.m_pCaptureLists->TimeStamp(0) : 0;
}

// One second is 10^12 ps, so a rate of 1 GHz gives 1000 ps. No owner window or an unknown rate
// gives 0, which callers read as no limit.
uint64_t WaveformWheelKeys::MinSamplePeriod() const
{
    WaveformOwner *owner = FindWaveformOwner(&m_view);
    const int64_t rate = owner ? owner->MaxSampleRate() : 0;
    return rate > 0 ? uint64_t(1000000000000LL / rate) : 0;
}

// The finest step allowed is just above a hundredth of the sample period: at 1 GHz the period is
// 1000 ps, so steps of 10 ps and less are under the limit. With a period of 0 no step above 0 ps
// is.
bool WaveformWheelKeys::IsUnderPeriodLimit(int i) const
{
    return TimeDivPs(i) <= MinSamplePeriod() / 100;
}

// The divisions that fit the width times the step, rounded to the nearest ps: 1000 pixels at 50
// per division and a 1000 ps step give 20000 ps. The lower bound of 1 keeps the span usable as a
// divisor.
uint64_t WaveformWheelKeys::SpanOfStep(int i) const
{
    return std::max<uint64_t>(1,
                              uint64_t(double(m_view.m_rcWaveform.width()) / m_view.m_iPixelsPerDiv * double(TimeDivPs(i)) + 0.5));
}

// Lets the capture's end come no further left than the middle of the window: with an end of 1000
// and a span of 400, a start of 900 becomes 800. A negative start becomes 0 and not the first time
// stamp, so a caller that wants the first stamp as its lower limit must pass it in.
uint64_t WaveformWheelKeys::ClampStart(int64_t start) const
{
    const uint64_t first = FirstTimeStamp(), end = m_view.m_range.m_i64CaptureEnd, half = m_view.m_range.m_i64DisplaySpan / 2;
    if (end < half)
        return first;
    if (start >= 0 && uint64_t(start) >= end - half)
        return end - half;
    return start < 0 ? 0 : uint64_t(start);
}

void WaveformWheelKeys::WheelAt(const QPoint &pos, int delta)
{
    m_view.m_fZoomAreaShown = false;
    m_view.m_fGotoMarker = false;
    // Stopped before the turn is looked at, as a running coast would go on moving the start that a
    // zoom has just set.
    StopInertia();
    // A wheel notch is 120. Finer devices send less, which the division would turn into 0, so a
    // delta of 60 still counts as one step; 240 gives two.
    int n = delta / 120;
    if (n == 0 && delta != 0)
        n = delta > 0 ? 1 : -1;
    if (n == 0)
        return;
    // The trace offset test comes first, so it wins where its place overlaps the label area.
    const int analog = m_view.HitTestAnalogOffset(pos);
    if (analog >= 0) {
        // A positive turn makes the trace larger: a smaller scale value.
        m_view.StepAnalogScale(analog, n);
    } else if (m_view.m_rcLabelArea.contains(pos)) {
        ScrollLabelRows(n);
    } else if (FindOwnerSubWindow(&m_view)) {
        ZoomStep(pos, n);
    }
    m_view.update();
}

// Only the sign of steps counts: one call moves the index by one, however far the wheel turned.
// Negative zooms out to a larger step.
void WaveformWheelKeys::ZoomStep(const QPoint &pos, int steps)
{
    int index = m_view.m_iTimeDivIndex;
    if (steps < 0) {
        // A negative maximum means it has not been worked out yet. A maximum of 0 sets no limit in
        // the test below, where kTimeDivLimit still holds.
        if (m_view.m_iMaxTimeDivIndex < 0)
            m_view.UpdateMaxTimeDivIndex();
        if (index >= kTimeDivLimit || (m_view.m_iMaxTimeDivIndex != 0 && index > m_view.m_iMaxTimeDivIndex))
            return;
        ++index;
    } else {
        if (IsUnderPeriodLimit(index))
            return;
        --index;
    }
    const uint64_t oldSpan = m_view.m_range.m_i64DisplaySpan, span = SpanOfStep(index);
    const double W = std::max(1, m_view.m_rcWaveform.width());
    const int dx = pos.x() - m_view.m_rcWaveform.left();
    // The time under the pointer keeps its pixel.
    const int64_t oOld = int64_t(double(oldSpan) / W * dx), oNew = int64_t(double(span) / W * dx);
    const int64_t start = int64_t(m_view.m_range.m_i64DisplayStart) + oOld - oNew;
    m_view.m_iTimeDivIndex = index;
    m_view.m_range.m_i64DisplaySpan = span;
    const uint64_t end = m_view.m_range.m_i64CaptureEnd;
    // The edges take precedence over the pointer. A span longer than the capture's end starts at
    // 0, and otherwise the end may come no further left than mid-window.
    if (span > end || start < 0)
        m_view.m_range.m_i64DisplayStart = 0;
    else if (uint64_t(start) + span / 2 > end)
        m_view.m_range.m_i64DisplayStart = end - span / 2;
    else
        m_view.m_range.m_i64DisplayStart = uint64_t(start);
    m_view.m_range.m_fRangeChanged = true;
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
}

void WaveformWheelKeys::wheelEvent(QWheelEvent *event)
{
    if (m_view.m_gate.IsBusy())
        return;
    const QPoint d = event->angleDelta();
    // A sideways turn is used only when there is no vertical part.
    WheelAt(event->position().toPoint(), d.y() != 0 ? d.y() : d.x());
    event->accept();
}

void WaveformWheelKeys::onZoomBtnClicked()
{
    const QPoint centre((m_view.m_rcWaveform.left() + m_view.m_rcWaveform.right()) / 2,
                        (m_view.m_rcWaveform.top() + m_view.m_rcWaveform.bottom()) / 2);
    // Relies on sender(), so it has to run from a button's signal; a sender other than the
    // zoom-out button zooms in.
    WheelAt(centre, m_view.sender() == m_view.m_pBtnZoomOut ? -120 : 120);
}

void WaveformWheelKeys::OnPinch(QGestureEvent *event)
{
    auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    m_view.m_fPanning = false;
    const QPoint at = pinch->centerPoint().toPoint();
    if (m_view.HitTestAnalogOffset(at) < 0 && !m_view.m_rcLabelArea.contains(at) &&
        (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)) {
        // The scale at the gesture's start is the base for the first step. Without this reset, the
        // last gesture's base would trigger a step at once.
        if (pinch->state() == Qt::GestureStarted)
            PinchScale() = pinch->totalScaleFactor();
        const qreal now = pinch->totalScaleFactor();
        // A zoom step needs a change of more than 0.1 from the base, and the base then moves to
        // the current scale. From 1.0, a scale of 1.05 does nothing, 1.15 zooms in once, and the
        // next step in comes above 1.25.
        if (now > PinchScale() + 0.1) {
            WheelAt(at, 120);
            PinchScale() = now;
        } else if (now < PinchScale() - 0.1) {
            WheelAt(at, -120);
            PinchScale() = now;
        }
    }
    m_view.update();
    event->accept();
}

// ---- Time/div menu and set by value ----------------------------------------------------------

void WaveformWheelKeys::BuildTimeDivMenu()
{
    const uint64_t p = MinSamplePeriod();
    if (!FindOwnerSubWindow(&m_view) || p == 0)
        return;
    // The menu is made once and refilled afterwards, so triggered is connected a single time and
    // one click gives one call.
    if (!m_view.m_pMenuTimeDiv) {
        m_view.m_pMenuTimeDiv = new QMenu(&m_view);
        QObject::connect(m_view.m_pMenuTimeDiv, &QMenu::triggered, &m_view, &WaveformArea::onTimeDivMenuClicked);
    }
    m_view.m_pMenuTimeDiv->clear();
    if (m_view.m_iMaxTimeDivIndex < 0)
        m_view.UpdateMaxTimeDivIndex();
    const int limit = m_view.m_iMaxTimeDivIndex;
    for (int i = 0; i <= limit && i < kTimeDivCount; ++i) {
        const uint64_t step = TimeDivPs(i);
        // Offers every third step plus the last one: a limit of 10 leaves 0, 3, 6, 9 and 10 as
        // candidates. Steps of 10 ns or less, or under the sample period limit, are left out. The
        // entry carries its index, which onTimeDivMenuClicked reads back.
        if ((i % 3 == 0 || i == limit) && step > p / 100 && step > 10000)
            m_view.m_pMenuTimeDiv->addAction(FormatTimePs(step, false, false, false))->setData(i);
    }
}

void WaveformWheelKeys::SetStepKeepingCentre(int index)
{
    const uint64_t oldSpan = m_view.m_range.m_i64DisplaySpan, span = SpanOfStep(index);
    m_view.m_iTimeDivIndex = index;
    m_view.m_range.m_i64DisplaySpan = span;
    // The subtraction is signed because a longer span may reach below zero. Start 1000 and span
    // 400 have their centre at 1200: a span of 800 starts at 800, while 4000 would start at -800
    // and is set to 0.
    const int64_t start = int64_t(m_view.m_range.m_i64DisplayStart + oldSpan / 2) - int64_t(span / 2);
    m_view.m_range.m_i64DisplayStart = start < 0 ? 0 : uint64_t(start);
    m_view.m_range.m_fRangeChanged = true;
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
}

void WaveformWheelKeys::onTimeDivMenuClicked(QAction *pAction)
{
    // An entry whose data is not a number gives 0, and the clamp keeps the index inside the step
    // table.
    if (pAction)
        SetStepKeepingCentre(std::clamp(pAction->data().toInt(), 0, kTimeDivCount - 1));
}

// Takes the first step that is not smaller than ps. A value beyond the whole table keeps the
// present step. Returns true when the step is set or was already in use, and false without a
// window or when a limit forbids the step.
bool WaveformWheelKeys::SetTimeDiv(uint64_t ps)
{
    if (!FindOwnerSubWindow(&m_view))
        return false;
    int i = 0;
    while (i < kTimeDivCount && TimeDivPs(i) < ps)
        ++i;
    if (i == kTimeDivCount)
        i = m_view.m_iTimeDivIndex;
    if (i == m_view.m_iTimeDivIndex)
        return true;
    if (m_view.m_iMaxTimeDivIndex < 0)
        m_view.UpdateMaxTimeDivIndex();
    if (i >= kTimeDivLimit || (m_view.m_iMaxTimeDivIndex != 0 && i >= m_view.m_iMaxTimeDivIndex)
        || IsUnderPeriodLimit(i))
        return false;
    const uint64_t c = m_view.m_range.m_i64DisplayStart + m_view.m_range.m_i64DisplaySpan / 2, span = SpanOfStep(i);
    m_view.m_iTimeDivIndex = i;
    m_view.m_range.m_i64DisplaySpan = span;
    const uint64_t end = m_view.m_range.m_i64CaptureEnd;
    // Keeps the old centre c, pulled back to the capture's end if it lay beyond. The two tests
    // ahead of the subtraction make sure that it cannot wrap below zero.
    m_view.m_range.m_i64DisplayStart = span > end || c < span / 2 ? 0 : std::min(c, end) - span / 2;
    m_view.m_range.m_fRangeChanged = true;
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
    return true;
}

void WaveformWheelKeys::ZoomToRange(uint64_t a, uint64_t b)
{
    // The ends may come in either order; the unsigned difference is taken from the larger one.
    const uint64_t R = a > b ? a - b : b - a;
    m_view.m_fZoomAreaShown = false;
    StopInertia();
    if (!FindOwnerSubWindow(&m_view))
        return;
    const double d = double(m_view.m_rcWaveform.width()) / m_view.m_iPixelsPerDiv;
    int index = m_view.m_iTimeDivIndex;
    // Goes finer from the present step until the window is no longer than the range, then takes
    // one step back so that there is room around it. With 10 divisions and a range of 3500 ps,
    // steps above 350 ps are passed over.
    while (index > 0 && double(TimeDivPs(index)) * d > double(R) && !IsUnderPeriodLimit(index))
        --index;
    index = std::min(index + 1, kTimeDivCount - 1);
    const uint64_t span = SpanOfStep(index);
    m_view.m_iTimeDivIndex = index;
    m_view.m_range.m_i64DisplaySpan = span;
    // The middle without forming a + b, which could overflow. The last term restores what the two
    // halvings drop: 3 and 5 give 1 + 2 + 1 = 4.
    const uint64_t mid = a / 2 + b / 2 + (a % 2 + b % 2) / 2;
    m_view.m_range.m_i64DisplayStart = mid > span / 2 ? mid - span / 2 : 0;
    m_view.m_range.m_fRangeChanged = true;
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
}

// ---- Jumps -----------------------------------------------------------------------------------

void WaveformWheelKeys::GoToTime(uint64_t t, bool fCursor)
{
    StopInertia();
    const uint64_t span = m_view.m_range.m_i64DisplaySpan, first = FirstTimeStamp(), end = m_view.m_range.m_i64CaptureEnd;
    // A time already in the window leaves the window where it is. Otherwise t goes to the middle
    // if the edges allow: a span of 400 and t at 700 give a start of 500.
    if (t < m_view.m_range.m_i64DisplayStart || t > m_view.m_range.m_i64DisplayStart + span) {
        if (span > end || t < span / 2)
            m_view.m_range.m_i64DisplayStart = first;
        else if (t > end)
            m_view.m_range.m_i64DisplayStart = end - span / 2;
        else
            m_view.m_range.m_i64DisplayStart = t - span / 2;
        t = std::max(t, first);
    }
    m_view.m_fGotoMarker = m_view.m_fHighLightFocus;
    m_view.m_i64GotoMarkerTS = t;
    if (fCursor) {
        // Uses the first hidden cursor, and stops without a new one if a shown cursor met on the
        // way already stands at t. When all are shown, none is moved.
        for (int c = 0; c < kCursorCount; ++c) {
            if (m_view.m_CursorInfo.fShow[c] && uint64_t(m_view.m_CursorInfo.i64Position[c]) == t)
                break;
            if (!m_view.m_CursorInfo.fShow[c]) {
                m_view.m_CursorInfo.fShow[c] = 1;
                m_view.m_CursorInfo.i64Position[c] = int64_t(t);
                emit m_view.sig_CursorUpdate(&m_view.m_CursorInfo);
                break;
            }
        }
    }
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
}

void WaveformWheelKeys::onSetCenterTimeStamp(qulonglong ui64TimeStamp)
{
    GoToTime(ui64TimeStamp, true);
}

// The caller must make sure that cursor c is shown, since its stored position is used unchecked.
void WaveformWheelKeys::CentreOnCursor(int c)
{
    StopInertia();
    const uint64_t t = uint64_t(m_view.m_CursorInfo.i64Position[c]), half = m_view.m_range.m_i64DisplaySpan / 2;
    const uint64_t end = m_view.m_range.m_i64CaptureEnd;
    if (m_view.m_pCaptureLists->EntryCount() == 0 || t < half)
        m_view.m_range.m_i64DisplayStart = 0;
    else if (t + half > end)
        m_view.m_range.m_i64DisplayStart = end > half ? end - half : 0;
    else
        m_view.m_range.m_i64DisplayStart = t - half;
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
}

// ---- Panning and inertia ---------------------------------------------------------------------

void WaveformWheelKeys::PanStep(int dx)
{
    // Pixels become time by the span per pixel, and a move to the right shows earlier time: a span
    // of 10000 over 1000 pixels and dx of 20 take 200 off the start.
    const double W = std::max(1, m_view.m_rcWaveform.width());
    const int64_t d = int64_t(double(m_view.m_range.m_i64DisplaySpan) / W * dx);
    const uint64_t start = m_view.m_range.m_i64DisplayStart;
    int64_t candidate = int64_t(start) - d;
    // A pan past zero goes to the first time stamp; passed on as a negative value it would end at
    // 0 in ClampStart.
    if (d > 0 && uint64_t(d) > start)
        candidate = int64_t(FirstTimeStamp());
    m_view.m_range.m_i64DisplayStart = ClampStart(candidate);
    // StartInertia compares this with the release time to tell a throw from a drag that came to
    // rest, so both must count from the same clock start.
    m_view.m_iLastMoveTime = programClock().elapsedMs() - m_view.m_iDragClockStart;
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
}

void WaveformWheelKeys::StartInertia()
{
    const qint64 T = m_view.m_iReleaseTime, held = T - m_view.m_iPressTime;
    const int dx = m_view.m_ptRelease.x() - m_view.m_ptPress.x();
    // Coasts only after a press of at least 100 ms, a move of at least 100 pixels and a last
    // movement within 200 ms of the release. The first test also keeps held from being 0 in the
    // divisions below.
    if (held < 100 || std::abs(dx) < 100 || T - m_view.m_iLastMoveTime > 200)
        return;
    const double v = double(dx) / double(held);
    // Direction 0 coasts to earlier time, after a drag to the right, and 1 to later time. A drag
    // of 300 pixels in 200 ms gives v = 1.5, a speed of 0.75 and a starting decel of 0.01875.
    m_view.m_dbInertiaDir = v < 0 ? 1.0 : 0.0;
    m_view.m_dbInertiaSpeed = std::fabs(v) * 0.5;
    m_view.m_dbInertiaDecel = m_view.m_dbInertiaSpeed * 5 / double(held);
    m_view.m_dbInertiaStep = 0.0005;
    m_view.m_fNewtonRunning = true;
    ++m_view.m_uNewtonGen;
    ArmNewtonTick();
}

void WaveformWheelKeys::ArmNewtonTick()
{
    // The shot remembers the generation it was armed in. StopInertia raises the count, so a shot
    // still waiting from an old coast does nothing; the running flag alone would let it join a new
    // coast and double the ticks.
    const quint64 gen = m_view.m_uNewtonGen;
    programClock().singleShot(kNewtonPeriodMs, &m_view, [this, gen] {
        if (!m_view.m_fNewtonRunning || gen != m_view.m_uNewtonGen)
            return;
        onNewtonTimer();
        // Tested again because the tick itself may have ended the coast.
        if (m_view.m_fNewtonRunning && gen == m_view.m_uNewtonGen)
            ArmNewtonTick();
    });
}

void WaveformWheelKeys::StopInertia()
{
    m_view.m_fNewtonRunning = false;
    ++m_view.m_uNewtonGen;
}

void WaveformWheelKeys::onNewtonTimer()
{
    const double s = m_view.m_dbInertiaDecel;
    m_view.m_dbInertiaDecel -= m_view.m_dbInertiaStep;
    const double W = std::max(1, m_view.m_rcWaveform.width());
    // The bracket is in pixels per tick. With a decel of 0.01875 and a speed of 0.75 the first
    // tick moves 94.5 pixels, and each later one 2.5 fewer, until the value turns negative after
    // 38 ticks, about 1.9 seconds.
    const int64_t dt = int64_t((s * 5000 + m_view.m_dbInertiaSpeed) * double(m_view.m_range.m_i64DisplaySpan) / W);
    if (dt < 0) {
        StopInertia();
        return;
    }
    const uint64_t start = m_view.m_range.m_i64DisplayStart, first = FirstTimeStamp(), end = m_view.m_range.m_i64CaptureEnd;
    const uint64_t half = m_view.m_range.m_i64DisplaySpan / 2;
    uint64_t next;
    // Compared before subtracting, as the unsigned start would wrap to a huge time.
    if (m_view.m_dbInertiaDir == 0.0)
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
    m_view.m_range.m_i64DisplayStart = next;
    m_view.update();
    emit m_view.sig_DisplayRangeChange();
}

// ---- Scroll bars -----------------------------------------------------------------------------

void WaveformWheelKeys::UpdateScrollBars(bool keepEnabled)
{
    const uint64_t n = m_view.m_pCaptureLists->EntryCount(), span = m_view.m_range.m_i64DisplaySpan;
    int maximum = 0, position = 0;
    if (n > 0 && span > 0) {
        const uint64_t first = FirstTimeStamp(), end = m_view.m_range.m_i64CaptureEnd;
        const uint64_t L = end > first ? end - first : 0;
        // The bar counts whole windows in the capture, capped to fit an int. A length of 10000 and
        // a span of 1000 give 10 positions, and a start 2600 in rounds to position 3.
        maximum = int(std::min<uint64_t>(L / span, kMaxScrollPositions));
        const uint64_t start = m_view.m_range.m_i64DisplayStart;
        int g = 0;
        if (first < end && L > 0)
            g = int(std::min(1.0, double(start > first ? start - first : 0) / double(L)) * maximum + 0.5);
        // Rounding must not hide the ends: a window that reaches the last entry shows the bar at
        // its maximum, and a start other than 0 does not show position 0, so the bar can still be
        // moved left.
        if (start + span >= m_view.m_pCaptureLists->TimeStamp(n - 1))
            position = maximum;
        else if (g == 0 && start != 0)
            position = 1;
        else
            position = g;
    }
    if (m_view.m_wdHScrollBar->maximum() != maximum || m_view.m_wdHScrollBar->minimum() != 0
        || m_view.m_wdHScrollBar->pageStep() != 1 ||
        m_view.m_wdHScrollBar->value() != position) {
        // Setting the bar would emit valueChanged. A listener that turned this rounded position
        // back into a time would shift the window.
        const QSignalBlocker block(m_view.m_wdHScrollBar);
        m_view.m_wdHScrollBar->setRange(0, maximum);
        m_view.m_wdHScrollBar->setPageStep(1);
        m_view.m_wdHScrollBar->setSliderPosition(position);
    }
    // Allows one pixel for each label and 50 spare below the rows: 8 labels, a total height of 400
    // and an area of 300 give 158.
    const int vMax = std::max(0, m_view.m_iLabelCount + m_view.TotalLabelHeight() + 50 - m_view.m_rcLabelArea.height());
    m_view.m_wdVScrollBar->setRange(0, vMax);
    if (!keepEnabled) {
        m_view.m_wdHScrollBar->setEnabled(maximum != 0);
        m_view.m_wdVScrollBar->setEnabled(m_view.TotalLabelHeight() > 0);
        m_view.PlaceCornerButtons();
    }
}

void WaveformWheelKeys::onHScrollBarDragged(int iValue)
{
    const uint64_t first = FirstTimeStamp(), end = m_view.m_range.m_i64CaptureEnd;
    if (m_view.m_rcWaveform.width() == 0 || m_view.m_pCaptureLists->EntryCount() == 0
        || m_view.m_range.m_i64DisplaySpan == 0 || end == 0)
        return;
    const int maximum = std::max(1, m_view.m_wdHScrollBar->maximum());
    // The inverse of UpdateScrollBars: position 3 of 10 over a length of 10000 is 3000 after the
    // first stamp. The maximum is raised to 1 above to avoid dividing by 0.
    uint64_t t = first + uint64_t(double(iValue) / maximum * double(end > first ? end - first : 0));
    t = std::max(t, first);
    m_view.m_range.m_i64DisplayStart = ClampStart(int64_t(t));
    m_view.m_range.m_fRangeChanged = true;
    m_view.update();
}

void WaveformWheelKeys::onHScrollBarAction(int iAction)
{
    const int W = m_view.m_rcWaveform.width();
    if (W == 0 || m_view.m_pCaptureLists->EntryCount() == 0)
        return;
    const uint64_t span = m_view.m_range.m_i64DisplaySpan, start = m_view.m_range.m_i64DisplayStart;
    // One major division of the ruler.
    const int64_t step = int64_t(span / uint64_t(W)) * int64_t(m_view.m_iPixelsPerDiv / 4 * 4);
    int64_t v = int64_t(start);
    switch (iAction) {
    case QAbstractSlider::SliderSingleStepAdd: v += step; break;
    case QAbstractSlider::SliderSingleStepSub: v -= step; break;
    case QAbstractSlider::SliderPageStepAdd: v += int64_t(span); break;
    case QAbstractSlider::SliderPageStepSub: v -= int64_t(span); break;
    case QAbstractSlider::SliderToMinimum: v = int64_t(FirstTimeStamp()); break;
    case QAbstractSlider::SliderToMaximum: v = int64_t(m_view.m_range.m_i64CaptureEnd); break;
    default: break;
    }
    // Stepping left ends at the first stamp, which ClampStart does not see to. Going to the
    // maximum leaves the capture's end in mid-window.
    v = std::max(v, int64_t(FirstTimeStamp()));
    m_view.m_range.m_i64DisplayStart = ClampStart(v);
    m_view.m_range.m_fRangeChanged = true;
    m_view.update();
}

void WaveformWheelKeys::onHScroll(int iValue)
{
    // The value holds the upper 32 bits of the start, so one position is 2^32 ps, about 4.3 ms.
    // The cast to uint32_t keeps a negative int from spreading its sign into the 64-bit value.
    uint64_t start = uint64_t(uint32_t(iValue)) << 32;
    const uint64_t span = m_view.m_range.m_i64DisplaySpan, end = m_view.m_range.m_i64CaptureEnd;
    if (end < span)
        start = FirstTimeStamp();
    else if (end < start + span / 2)
        start = end - span / 2;
    m_view.m_range.m_i64DisplayStart = start;
    m_view.update();
}

void WaveformWheelKeys::onVScroll(int iValue)
{
    m_view.m_iLabelScroll = iValue;
    m_view.LayoutLabelRows();
    m_view.update();
}

void WaveformWheelKeys::ScrollLabelRows(int steps)
{
    // Ten pixels per step, and a positive turn goes up: from 45, two steps lead to 25. The clamp
    // holds the value to the bar's range, so the stored offset and the bar agree.
    const int v = std::clamp(m_view.m_wdVScrollBar->value() - 10 * steps, m_view.m_wdVScrollBar->minimum(),
                             m_view.m_wdVScrollBar->maximum());
    {
        // With the signal blocked, the offset and the layout are updated by hand below, just as
        // onVScroll does.
        const QSignalBlocker block(m_view.m_wdVScrollBar);
        m_view.m_wdVScrollBar->setValue(v);
    }
    m_view.m_iLabelScroll = v;
    m_view.LayoutLabelRows();
    m_view.update();
}

// ---- Keys ------------------------------------------------------------------------------------

void WaveformWheelKeys::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier;
    const int key = event->key();
    // A letter names a cursor by its place in the alphabet, so C is 2. Plain, it centres on a
    // cursor that is shown; with Shift it moves that cursor to the pointer. The key counts as
    // handled even when the cursor is hidden.
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !ctrl) {
        const int c = key - Qt::Key_A;
        if (!shift) {
            if (m_view.m_CursorInfo.fShow[c])
                CentreOnCursor(c);
        } else {
            // The pointer as the last move over the view left it.
            m_view.MoveCursorTo(m_view.m_ptCurrent, c);
            emit m_view.sig_CursorUpdate(&m_view.m_CursorInfo);
        }
        return;
    }
    if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
        // Acts as a wheel notch at the pointer's last place, so over the labels it scrolls the
        // rows instead of zooming.
        WheelAt(m_view.m_ptCurrent, key == Qt::Key_Plus ? 120 : -120);
        return;
    }
    if (key == Qt::Key_Escape) {
        const bool dragging = m_view.m_iRowResizeIdx >= 0 || m_view.m_afColumnDrag[0] || m_view.m_afColumnDrag[1] || m_view.m_iCursorDragIdx >= 0 ||
                              m_view.m_iAnalogOffsetDragIdx >= 0 || m_view.m_fLabelDragActive;
        if (!dragging) {
            // With no drag to end, Escape is left for the parent widget.
            event->ignore();
            return;
        }
        // The Value, Trigger and Activity column drags end as well: a drag the user called off
        // should not go on under the button.
        m_view.EndDrags();
        m_view.m_fLabelDragActive = m_view.m_fLabelDragMoved = false;
        m_view.m_iLabelDragSource = -1;
        m_view.setCursor(Qt::ArrowCursor);
        return;
    }
    // In m_fPAMode the key falls through to the end and is ignored.
    if (key == Qt::Key_Delete && !m_view.m_fPAMode) {
        emit m_view.sig_CloseChSetting();
        m_view.onDeleteBnClicked();
        return;
    }
    if (key == Qt::Key_F12 && shift) {
        m_view.m_search.RunPulseCensus();
        return;
    }
    if (key == Qt::Key_F3 && ctrl) {
        m_view.m_search.RunPulseSearchPrompts();
        return;
    }
    if (ctrl && (key == Qt::Key_9 || key == Qt::Key_0)) {
        if (key == Qt::Key_9) {
            std::fill(std::begin(m_view.m_CursorInfo.fShow), std::end(m_view.m_CursorInfo.fShow), uint8_t(0));
        } else {
            // Shows cursors A to E and T at the positions they already hold.
            for (int c : {0, 1, 2, 3, 4, 19})
                m_view.m_CursorInfo.fShow[c] = 1;
        }
        m_view.update();
        return;
    }
    event->ignore();
}
