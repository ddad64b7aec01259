// The time window: wheel and pinch zoom about the pointer, the step limits, the time/div menu,
// set by value, zoom to a range, jumps, panning with its fling, and the scroll bars. Expected
// starts are computed here from the time-at-pixel rule (time = start + span / W * (x - x1),
// truncated).
#include "InteractionFixture.h"

#include "apps/mixscope/waveform/paint/TimeText.h"

#include <QAction>
#include <QGestureEvent>
#include <QMenu>
#include <QPinchGesture>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using jx::waveform::TimeDivPs;

// Drives a view that holds a synthetic capture through wheel, pinch, drag, menu and scroll bar
// input, then compares its start, span and step index with values worked out here. A test first
// builds the view and usually a capture, since both the limits and the reachable starts depend on
// the entries. Times are in picoseconds and come from T(k), so at the 1 us step a drag of one
// pixel shifts the start by one entry. Coasting depends on m_clock, which moves just when a test
// advances it.
class ZoomScroll : public InteractionTest
{
public:
    // A capture of n entries one pixel (10 ns) apart at the 1 us step.
    void MakeCapture(int n = 200000)
    {
        MakeOwnedView();
        // Entry k lies at T(k) and toggles channel 0, so the last time stamp is T(n - 1), not
        // T(n); the end limits in the tests below rest on that.
        for (int k = 0; k < n; ++k)
            Append(T(k), uint16_t(k & 1));
        Prepare();
    }
    void Wheel(QPoint at, int delta)
    {
        // The pointer is moved first so that its last known position agrees with the one carried
        // by the wheel event.
        QTest::mouseMove(m_view, at);
        QWheelEvent e(QPointF(at), QPointF(m_view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view, &e);
    }
    int W() const { return m_view->WaveformRect().width(); }
    // A division is 100 pixels, so the span is W / 100 steps, rounded to the nearest picosecond:
    // 1000 pixels at 1 us give 10,000,000 ps.
    uint64_t SpanOf(int index) const { return uint64_t(double(W()) / 100 * double(TimeDivPs(index)) + 0.5); }
    // Advances the clock by 50 ms ticks until the coast stops (at most limit ticks).
    int Coast(int limit = 2000)
    {
        // The tick limit keeps a coast that never ends from hanging the test; 2000 ticks are 100 s
        // of clock time.
        int ticks = 0;
        while (m_view->IsInertiaRunning() && ticks < limit) {
            m_clock.advance(50);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(ZoomScroll, WheelZoomKeepsTheTimeUnderThePointerOnItsPixel)
{
    MakeCapture();
    m_view->SetDisplayStart(T(50000));
    const int x = m_view->WaveformRect().left() + 317;
    for (int delta : {120, 30, 360, -120, -30}) {
        SCOPED_TRACE(delta);
        const uint64_t start = m_view->GetDisplayStart(), span = m_view->GetDisplaySpan();
        const int index = m_view->GetTimeDivIndex(), next = delta > 0 ? index - 1 : index + 1;
        const uint64_t newSpan = SpanOf(next);
        // Both offsets are truncated on their own before they are subtracted, as one truncation of
        // the difference could be 1 ps off. At the 1 us step oOld is 10000 * 317 = 3,170,000 ps.
        // They are signed because oOld - oNew is negative when zooming out.
        const int64_t oOld = int64_t(double(span) / W() * 317), oNew = int64_t(double(newSpan) / W() * 317);
        Wheel(QPoint(x, m_view->WaveformRect().center().y()), delta);
        EXPECT_EQ(m_view->GetTimeDivIndex(), next) << "one step whatever the delta";
        EXPECT_EQ(m_view->GetDisplaySpan(), newSpan);
        EXPECT_EQ(m_view->GetDisplayStart(), uint64_t(int64_t(start) + oOld - oNew));
        EXPECT_TRUE(m_view->IsRangeChanged());
    }
}

TEST_F(ZoomScroll, ZoomInStopsAtTheSamplePeriodLimit)
{
    // The last step is a hundredth of the sample period: 1 GHz has a period of 1000 ps and stops
    // at 10 ps, 200 MHz has 5000 ps and stops at 50 ps.
    struct Case {
        int64_t rate;
        uint64_t lastPs;
    } cases[] = {{1000000000, 10}, {200000000, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        MakeCapture(100);
        m_owner->maxRate = c.rate;
        // More notches than there are steps left, so the surplus ones press against the limit.
        for (int k = 0; k < 30; ++k)
            Wheel(m_view->WaveformRect().center(), 120);
        EXPECT_EQ(TimeDivPs(m_view->GetTimeDivIndex()), c.lastPs);
    }
}

TEST_F(ZoomScroll, ZoomOutStopsAtIndexFiftyAndOneStepPastTheLimit)
{
    MakeOwnedView(); // no capture: no zoom-out limit
    for (int k = 0; k < 40; ++k)
        Wheel(m_view->WaveformRect().center(), -120);
    EXPECT_EQ(m_view->GetTimeDivIndex(), 50);
    MakeCapture(1000); // 10 us of capture: the limit is one step above the first step covering it
    m_view->UpdateMaxTimeDivIndex();
    const int L = m_view->GetMaxTimeDivIndex();
    ASSERT_GT(L, 0);
    for (int k = 0; k < 40; ++k)
        Wheel(m_view->WaveformRect().center(), -120);
    EXPECT_EQ(m_view->GetTimeDivIndex(), L + 1);
}

TEST_F(ZoomScroll, TimeDivMenuOffersDecadesFromHundredNanosecondsAndTheLimit)
{
    MakeCapture(50000); // 500 us
    m_view->UpdateMaxTimeDivIndex();
    const int L = m_view->GetMaxTimeDivIndex();
    m_view->BuildTimeDivMenu();
    ASSERT_NE(m_view->TimeDivMenu(), nullptr);
    QStringList texts;
    QList<int> data;
    for (QAction *a : m_view->TimeDivMenu()->actions()) {
        texts << a->text();
        data << a->data().toInt();
    }
    QList<int> expected;
    // Every third index is a decade, 15 being 100 ns and 18 being 1 us. The limit L is listed even
    // between decades, and just once when it is a decade itself.
    for (int i = 15; i <= L; ++i)
        if (i % 3 == 0 || i == L)
            expected << i;
    EXPECT_EQ(data, expected);
    EXPECT_EQ(texts.first(), QStringLiteral("100 ns"));
    EXPECT_EQ(texts.value(1), QStringLiteral("1 us"));
    // Choosing an entry keeps the centre.
    m_view->SetDisplayStart(T(20000));
    // The centre is taken before the click because the click changes the span; the new start is
    // then half the new span before it.
    const uint64_t centre = m_view->GetDisplayStart() + m_view->GetDisplaySpan() / 2;
    m_view->onTimeDivMenuClicked(m_view->TimeDivMenu()->actions().first());
    EXPECT_EQ(m_view->GetTimeDivIndex(), 15);
    EXPECT_EQ(m_view->GetDisplayStart(), centre - m_view->GetDisplaySpan() / 2);
}

TEST_F(ZoomScroll, SetTimeDivTakesTheFirstStepAtOrAboveTheValue)
{
    MakeCapture(200000);
    EXPECT_TRUE(m_view->SetTimeDiv(150));
    EXPECT_EQ(TimeDivPs(m_view->GetTimeDivIndex()), 200u);
    // A true result does not mean that the step changed: this value is accepted and the step stays
    // at 200 ps, while the two refused values below leave it alone as well.
    EXPECT_TRUE(m_view->SetTimeDiv(uint64_t(6e16)));
    EXPECT_EQ(TimeDivPs(m_view->GetTimeDivIndex()), 200u);
    EXPECT_FALSE(m_view->SetTimeDiv(5)); // under the 1 GHz period limit
    EXPECT_FALSE(m_view->SetTimeDiv(uint64_t(1e15)));
    EXPECT_EQ(TimeDivPs(m_view->GetTimeDivIndex()), 200u);
}

TEST_F(ZoomScroll, ZoomToARangeFromTheCaptureStartStartsAtZero)
{
    MakeCapture();
    // Ten divisions of 100 ns would show just 1 us of the 1.5 us, and 200 ns shows 2 us. Centred
    // on the range, that span would begin before time 0, which an unsigned start cannot hold,
    // hence the expected 0.
    m_view->ZoomToRange(0, T(150)); // 1.5 us
    EXPECT_EQ(m_view->GetDisplayStart(), 0u);
    // One step wider than the first step whose ten divisions do not exceed 1.5 us (100 ns).
    EXPECT_EQ(TimeDivPs(m_view->GetTimeDivIndex()), 200000u);
}

TEST_F(ZoomScroll, GoToTimeInViewOnlyPlacesTheMarker)
{
    MakeCapture();
    m_view->SetDisplayStart(T(1000));
    m_view->GoToTime(T(1500), false);
    EXPECT_EQ(m_view->GetDisplayStart(), T(1000));
    EXPECT_TRUE(m_view->IsGotoMarkerShown());
    // This time lies beyond the window's end, so the view has to move and centres on it.
    m_view->GoToTime(T(9000), false);
    EXPECT_EQ(m_view->GetDisplayStart(), T(9000) - m_view->GetDisplaySpan() / 2);
}

TEST_F(ZoomScroll, PanningNeverPassesTheCaptureEndLessHalfASpan)
{
    MakeCapture(3000);
    const uint64_t end = T(2999), half = m_view->GetDisplaySpan() / 2;
    const QPoint p = m_view->WaveformRect().center();
    // The clock stands still during the drag, so the release cannot start a coast and the start
    // checked is the one the drag left. The 3000 pixels ask for more than the 2999 entries less
    // half a span allow.
    Press(p);
    for (int k = 0; k < 30; ++k)
        Move(p - QPoint(100 * (k + 1), 0));
    Release(p - QPoint(3000, 0));
    EXPECT_EQ(m_view->GetDisplayStart(), end - half);
    // A capture shorter than half a span pins the start to its first time stamp.
    MakeOwnedView();
    Append(T(7), 0);
    Append(T(20), 1);
    Prepare();
    Press(p);
    Move(p - QPoint(300, 0));
    Release(p - QPoint(300, 0));
    // Here the end less half a span would be below zero, so the first time stamp takes over as the
    // limit.
    EXPECT_EQ(m_view->GetDisplayStart(), T(7));
}

struct FlingCase {
    const char *name;
    qint64 heldMs;  // press to release
    int dx;         // release x - press x
    qint64 stillMs; // last move to release
    bool coasts;
};

TEST_F(ZoomScroll, FlingsBelowTheThresholdsDoNotCoast)
{
    // Each failing case misses a single threshold. heldMs includes stillMs: in the fourth case the
    // move comes 299 ms after the press and the release 201 ms later.
    const FlingCase cases[] = {
        {"quick and long enough", 150, 300, 0, true},
        {"shorter than 100 ms", 90, 300, 0, false},
        {"shorter than 100 px", 150, 99, 0, false},
        {"held still for more than 200 ms", 500, 300, 201, false},
        {"held still for 200 ms exactly", 500, 300, 200, true},
    };
    for (const FlingCase &c : cases) {
        SCOPED_TRACE(c.name);
        MakeCapture();
        m_view->SetDisplayStart(T(100000));
        const QPoint p(m_view->WaveformRect().left() + 100, m_view->WaveformRect().center().y());
        Press(p);
        m_clock.advance(c.heldMs - c.stillMs);
        Move(p + QPoint(c.dx, 0));
        m_clock.advance(c.stillMs);
        Release(p + QPoint(c.dx, 0));
        EXPECT_EQ(m_view->IsInertiaRunning(), c.coasts);
        m_view->StopInertia();
    }
}

TEST_F(ZoomScroll, ACoastStopsAtTheFirstTimeStampOrJustShortOfTheRightLimit)
{
    MakeCapture(20000);
    const QPoint p(m_view->WaveformRect().left() + 100, m_view->WaveformRect().center().y());
    m_view->SetDisplayStart(T(3000));
    Press(p);
    m_clock.advance(120);
    Move(p + QPoint(600, 0));
    Release(p + QPoint(600, 0));
    // Without this check a coast that never began would satisfy the stopped check below.
    ASSERT_TRUE(m_view->IsInertiaRunning());
    Coast();
    EXPECT_FALSE(m_view->IsInertiaRunning());
    EXPECT_EQ(m_view->GetDisplayStart(), 0u);

    const uint64_t limit = T(19999) - m_view->GetDisplaySpan() / 2;
    m_view->SetDisplayStart(limit - T(3000));
    const QPoint q(m_view->WaveformRect().right() - 100, p.y());
    Press(q);
    m_clock.advance(120);
    Move(q - QPoint(600, 0));
    Release(q - QPoint(600, 0));
    ASSERT_TRUE(m_view->IsInertiaRunning());
    Coast();
    // A coast ends 1 ps before the limit, whereas a drag or the scroll bar's maximum lands on the
    // limit itself.
    EXPECT_EQ(m_view->GetDisplayStart(), limit - 1);
}

TEST_F(ZoomScroll, ScrollBarNeverHasMoreThanAMillionPositions)
{
    MakeOwnedView();
    const uint64_t span = m_view->GetDisplaySpan();
    Append(0, 0);
    // Two entries are enough, as the positions follow from the stretch of time between them; three
    // million spans would exceed the cap at one position per span.
    Append(span * 3000000, 1);
    Prepare();
    EXPECT_EQ(m_view->HScrollBar()->maximum(), 1000000);
    EXPECT_TRUE(m_view->HScrollBar()->isEnabled());
    // Shorter than one span: no positions, disabled.
    MakeOwnedView();
    Append(0, 0);
    Append(span / 2, 1);
    Prepare();
    EXPECT_EQ(m_view->HScrollBar()->maximum(), 0);
    EXPECT_FALSE(m_view->HScrollBar()->isEnabled());
}

TEST_F(ZoomScroll, ScrollBarActionsStayWithinTheCapture)
{
    MakeCapture(20000);
    const uint64_t span = m_view->GetDisplaySpan(), limit = T(19999) - span / 2;
    m_view->onHScrollBarAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(m_view->GetDisplayStart(), limit);
    m_view->onHScrollBarAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(m_view->GetDisplayStart(), limit - span);
    m_view->onHScrollBarAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(m_view->GetDisplayStart(), limit - span - T(100)); // one ruler division
    m_view->onHScrollBarAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(m_view->GetDisplayStart(), 0u);
    // A page back from 0 must stay at 0; a plain unsigned subtraction would wrap to a huge start.
    m_view->onHScrollBarAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(m_view->GetDisplayStart(), 0u);
}

TEST_F(ZoomScroll, APinchZoomsOneStepPerTenthOfScale)
{
    MakeCapture();
    const int index = m_view->GetTimeDivIndex();
    QPinchGesture pinch;
    pinch.setCenterPoint(QPointF(m_view->WaveformRect().center()));
    auto send = [&](qreal scale) {
        pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
        pinch.setTotalScaleFactor(scale);
        QGestureEvent e(QList<QGesture *>{&pinch});
        QApplication::sendEvent(m_view, &e);
    };
    send(1.15);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index - 1);
    // The scale is compared with the one at the last step, not with 1.0: 1.2 is just 0.05 past
    // 1.15 and does nothing, then 1.0 is 0.15 below it and zooms out once.
    send(1.2);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index - 1);
    send(1.0);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index);
    // Over the label area a pinch does nothing.
    pinch.setCenterPoint(QPointF(m_view->LabelAreaRect().center()));
    send(1.5);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index);
}

TEST_F(ZoomScroll, ZoomButtonsZoomAboutTheCentre)
{
    MakeCapture();
    const int index = m_view->GetTimeDivIndex();
    QTest::mouseClick(m_view->ZoomInButton(), Qt::LeftButton);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index - 1);
    QTest::mouseClick(m_view->ZoomOutButton(), Qt::LeftButton);
    // The second click out goes past the starting step, so the net result of one in and two out is
    // index + 1.
    QTest::mouseClick(m_view->ZoomOutButton(), Qt::LeftButton);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index + 1);
}

} // namespace
