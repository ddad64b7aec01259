// Mouse and wheel on a shown waveform window holding a demo acquisition: marker, cursor, level
// and pan drags, information-box clicks and the wheel on scales, each edit recorded as it
// reaches the main window (sigUpdateData and its change flags); and the drag tracker's steps.
#include "apps/scopeapp/waveform/DragTracker.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "libs/scopehw/scopehw.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

// Fetches a function of the hardware library by its ordinal and casts it to the pointer type F
// named at the call. The compiler cannot compare F with the real function, so the type and the
// ordinal constant must be chosen as a pair; a mismatched pair compiles and then calls through the
// wrong signature.
template <typename F> F HwOrdinal(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

// Each test gets a fresh fixture with its own device, window and signal record. A test aims with
// rectangles from slot(), sends its events straight to the window, and then reads the result from
// ctrlParam() and from the recorded signals. QApplication::sendEvent returns only after the event
// was handled, so results can be checked on the next line.
class WfmMouse : public ::testing::Test
{
protected:
    // The window is filled, sized and shown before the tests ask it for rectangles. A failed
    // ASSERT here makes GoogleTest skip the test body but still run TearDown, so TearDown has to
    // cope with a window that was never created.
    void SetUp() override
    {
        using namespace DsoHwOrdinal;
        ASSERT_FALSE(HwOrdinal<DevList>(kScanDemoDevices)(&ctrl).isEmpty());
        ASSERT_EQ(HwOrdinal<Open>(kOpenDevices)(&ctrl, {QStringLiteral("Demo 1")}), 1);
        wnd = std::make_unique<WfmSubWnd>(4, &ctrl, &display, nullptr);
        CtrlPanelParam s = wnd->ctrlParam();
        s.SetDefault();
        s.SetChannelLayout(1, 4);
        s.iZoomView = 1;
        for (int ch = 0; ch < 4; ++ch) {
            s.dbProbeFactor[ch] = 1.0;
            // The middle of the volt/div list leaves steps on both sides, so a wheel turn in a
            // test can change the scale.
            s.SetVoltDiv(s.listVoltDiv.size() / 2, ch);
        }
        s.iCurChannel = 0;
        s.SetTrigType(0);
        if (TrigParam *trig = s.GetTrigParam()) {
            trig->SetSource(0, 0);
            trig->SetLevel(0, s.i64VoltDiv[0]);   // one division above channel 1's ground
        }
        wnd->setCtrlParam(s, 0);
        // The && keeps the run from starting when the settings were not accepted.
        ASSERT_TRUE(HwOrdinal<Apply>(kApplySettings)(&ctrl, s) && HwOrdinal<RunFn>(kRun)(&ctrl, 1));
        const WAVE_DATA *w = HwOrdinal<Read>(kReadWaveform)(&ctrl, 1);
        ASSERT_TRUE(w && w->dataPresent);
        wnd->setWaveData(*w);
        wnd->resize(1100, 760);
        wnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get(), jx::test::HangBound()));
        // The tests have no main window to lay the screen out after a change, so the fixture does
        // it. slot() would otherwise answer from a layout made before the final size.
        wnd->relayout();
        // The spy is made last, so signals sent while the window was being set up are not in the
        // record that the tests check.
        updates = std::make_unique<QSignalSpy>(wnd.get(), &WfmSubWnd::sigUpdateData);
    }
    // The window was given pointers to ctrl and display, so it is destroyed before the devices
    // behind ctrl are closed. Resetting an empty pointer does nothing, which covers a SetUp that
    // stopped early.
    void TearDown() override
    {
        wnd.reset();
        HwOrdinal<DsoHwOrdinal::Flag>(DsoHwOrdinal::kCloseDevices)(&ctrl);
    }

    // A point of the drawing surface in the window's coordinates.
    QPoint at(QPoint surface) const { return surface - wnd->surfaceOrigin(); }
    // The rectangle comes from the last layout and is in surface coordinates, so it must pass
    // through at() before it is used for an event. A slot without an entry gives a default QRect,
    // which is not valid; the tests check isValid() before they aim at it.
    QRect slot(int s, int zone = 0) const { return wnd->hitRects(zone).value(s); }
    // Edits a copy of the parameters and hands the whole set back, then lays the window out again
    // so that the rectangles read afterwards fit the edit.
    void store(const std::function<void(CtrlPanelParam &)> &edit)
    {
        CtrlPanelParam s = wnd->ctrlParam();
        edit(s);
        wnd->setCtrlParam(s, 0);
        wnd->relayout();
    }
    void wheel(QPoint surface, bool up)
    {
        const QPoint p = at(surface);
        // 120 is one notch of an ordinary wheel in Qt's eighths of a degree (15 degrees). The
        // pixel delta stays empty, so the handler has only the angle to go by.
        QWheelEvent e(QPointF(p), QPointF(wnd->mapToGlobal(p)), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(wnd.get(), &e);
    }
    // A move with the buttons given held (QTest's own move only places the pointer).
    void move(QPoint surface, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPoint p = at(surface);
        // A move changes no button, so the button argument is NoButton, and the held ones are
        // passed in the buttons argument. A drag is recognised by the latter.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(wnd->mapToGlobal(p)), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(wnd.get(), &e);
    }
    // Takes the first argument of each recorded sigUpdateData, the change flags, in the order
    // sent. The list covers everything since SetUp or the last updates->clear().
    QList<int> flagsSeen() const
    {
        QList<int> seen;
        for (const QList<QVariant> &call : *updates)
            seen << call[0].toInt();
        return seen;
    }

    // Members are destroyed in reverse order, so ctrl and display must stay declared before wnd,
    // which holds pointers to them.
    DsoHwCtrl ctrl{QString()};
    DsoDisplay display;
    std::unique_ptr<WfmSubWnd> wnd;
    std::unique_ptr<QSignalSpy> updates;
};

TEST(WfmDragTracker, StepsOfOffsetsLevelsAndCursors)
{
    DragTracker t;
    t.setupOffsetDrag(QRect(0, 0, 100, 400), 1.0, QPoint(10, 200), 8);
    EXPECT_DOUBLE_EQ(t.dragY(150), 1.0);    // 50 pixels up: one division
    // A step counts from the previous call and not from the press: 150 to 175 is 25 pixels down,
    // half of a 50-pixel division (400 / 8), hence -0.5 and not +0.5.
    EXPECT_DOUBLE_EQ(t.dragY(175), -0.5);
    t.setupLevelDrag(QRect(0, 0, 100, 400), 0, 1000, 0, 0, QPoint(0, 200), 8);
    // 25 pixels up is half a division of 50 pixels, and half of 1000 is 500.
    EXPECT_EQ(t.dragLevel(175), 500);
    // Halves round upwards: -2.5 gives -2.
    t.setupLevelDrag(QRect(0, 0, 100, 800), 0, 5, 0, 0, QPoint(0, 0), 8);
    // Here a division has 100 pixels (800 / 8), so 50 pixels down at 5 per division is exactly
    // -2.5, the case where the rounding direction shows.
    EXPECT_EQ(t.dragLevel(50), -2);
    t.setupPan(100, 0);
    // The step is the old x minus the new one, 100 - 90 = 10, so a move to the left counts as
    // positive.
    EXPECT_EQ(t.dragX(90), 10);
    // A cursor dragged out of range keeps moving; moving back snaps it to the nearer limit.
    t.setupCursorDrag(0, true, 0.1, 3.5, QPoint(0, 100), 4.0, -4.0, false, false);
    // 10 pixels up at 0.1 per pixel adds 1.0 to the starting 3.5, past the limit of 4.0.
    EXPECT_DOUBLE_EQ(t.dragCursor(QPoint(0, 90)), 4.5);
    EXPECT_DOUBLE_EQ(t.dragCursor(QPoint(0, 80)), 5.5);
    // Five pixels back from 5.5 would be 5.0, still out of range. The turn towards the range is
    // what puts the value on 4.0.
    EXPECT_DOUBLE_EQ(t.dragCursor(QPoint(0, 85)), 4.0);
    // Clamped to the maximum (the roll modes): it stops at +4.
    t.setupCursorDrag(0, true, 0.1, 3.5, QPoint(0, 100), 4.0, -4.0, true, false);
    // Unclamped, 20 pixels up would give 3.5 + 2.0 = 5.5.
    EXPECT_DOUBLE_EQ(t.dragCursor(QPoint(0, 80)), 4.0);
}

TEST_F(WfmMouse, AMarkerDragPutsTheMarkersCentreUnderTheMouseAtTheFirstMove)
{
    const QRect marker = slot(CtrlRect::ChannelGround(1));
    ASSERT_TRUE(marker.isValid());
    const double before = wnd->ctrlParam().dbPosition[1];
    const QPoint press = marker.topLeft() + QPoint(1, 1);   // off the centre
    QTest::mousePress(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(press));
    EXPECT_EQ(wnd->pressSlot(), CtrlRect::ChannelGround(1));
    EXPECT_EQ(wnd->ctrlParam().iCurChannel, 1);
    EXPECT_EQ(wnd->lastSelectedChannel(), 1);
    // The target is measured from the marker's centre, while the press was near its top left
    // corner. With a marker 20 pixels high the mouse travels only 32 pixels, yet the marker must
    // move 40; a drag that kept the grab offset would fail the check below.
    const QPoint to(press.x(), marker.center().y() - 40);
    move(to);
    const QRect plot = slot(CtrlRect::kPlot);
    // The integer division gives whole pixels per division, and the expected value depends on it:
    // a plot 605 pixels high has 75, and 40 / 75 is 0.533. Dividing by 75.625 would give 0.529,
    // far outside the 1e-9 tolerance.
    const double expected = before + 40.0 / (plot.height() / 8);
    EXPECT_NEAR(wnd->ctrlParam().dbPosition[1], expected, 1e-9);
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(to));
    EXPECT_EQ(wnd->pressSlot(), -1);
    ASSERT_FALSE(updates->isEmpty());
    EXPECT_EQ(flagsSeen().last(), int(ChangeFlag::kPosition));
    // The main window lays the screen out again on the edit: the marker is where it now is.
    wnd->relayout();
    EXPECT_NEAR(slot(CtrlRect::ChannelGround(1)).center().y(), to.y(), 2);
}

TEST_F(WfmMouse, VoltageCursorsLeaveTheScreenExceptInTheRollModes)
{
    for (bool roll : {false, true}) {
        store([roll](CtrlPanelParam &s) {
            s.wCursorFlags[0] = 2;   // voltage cursors
            s.cCursorSource[0] = -1;
            s.fHBar1[0] = 3.5f;
            s.fHBar2[0] = -1.0f;
            // The flags are assigned as a whole, so the first pass runs with no mode flag and the
            // second with roll alone.
            s.uModeFlags = roll ? ModeFlag::kRoll : 0;
        });
        const QRect a = slot(27);   // voltage cursor A of set 0
        ASSERT_TRUE(a.isValid()) << roll;
        const QRect plot = slot(CtrlRect::kPlot);
        const QPoint press(plot.center().x(), a.center().y());
        QTest::mousePress(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(press));
        ASSERT_EQ(wnd->pressSlot(), 27) << roll;
        // A division and a half upwards: past +4.
        const int up = plot.height() * 3 / 16;
        move(press - QPoint(0, up));
        // With 8 divisions to the plot's height, 3/16 of it is 1.5 divisions, so the cursor aims
        // at 3.5 + 1.5 = 5.0. That stays clear of the 4.5 bound below even when the pixels round,
        // and in a roll mode it is cut to 4.0.
        const float value = wnd->ctrlParam().fHBar1[0];
        if (roll)
            EXPECT_FLOAT_EQ(value, 4.0f);
        else
            EXPECT_GT(value, 4.5f);
        QTest::mouseRelease(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(press - QPoint(0, up)));
        EXPECT_EQ(flagsSeen().last(), 1024);
        // Laid out on the plot's edge, clamped.
        wnd->relayout();
        // Outside the roll modes the value is near 5.0, which would lie about a division above the
        // plot. The bound allows the rectangle's centre to stand at most its own height above the
        // plot's top.
        EXPECT_GE(slot(27).center().y(), plot.top() - slot(27).height());
    }
}

TEST_F(WfmMouse, ChannelBoxesMapToTheChannelsThatAreOnForClickAndWheel)
{
    // With channel index 0 off, box 0 belongs to channel index 1. Code that took the box number
    // for the channel number would report 0 in the click below and step the wrong scale under the
    // wheel.
    store([](CtrlPanelParam &s) { s.SetChannelOn(0, false); });
    QSignalSpy clicks(wnd.get(), &WfmSubWnd::sigVoltDivClicked);
    const QRect first = slot(CtrlRect::ChannelBox(0));
    ASSERT_TRUE(first.isValid());
    QTest::mouseClick(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(first.center()));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[0][1].toRect(), first);
    EXPECT_FALSE(clicks[0][2].toBool());

    const int64_t before = wnd->ctrlParam().i64VoltDiv[1];
    const int64_t off = wnd->ctrlParam().i64VoltDiv[0];
    wheel(first.center(), true);
    EXPECT_NE(wnd->ctrlParam().i64VoltDiv[1], before);
    // The channel that is off must keep its scale; this catches a wheel step applied by box
    // number.
    EXPECT_EQ(wnd->ctrlParam().i64VoltDiv[0], off);
    ASSERT_FALSE(updates->isEmpty());
    EXPECT_TRUE(flagsSeen().last() & int(ChangeFlag::kVoltDiv));
}

TEST_F(WfmMouse, TheWheelAtTheEndOfTheListChangesAndEmitsNothing)
{
    // A wheel notch up goes towards the end of the volt/div list, so from the last entry there is
    // nowhere left to step.
    store([](CtrlPanelParam &s) { s.SetVoltDiv(s.listVoltDiv.size() - 1, 0); });
    const int64_t before = wnd->ctrlParam().i64VoltDiv[0];
    // Clears the record so that only signals caused by the wheel count from here on.
    updates->clear();
    wheel(slot(CtrlRect::ChannelBox(0)).center(), true);
    EXPECT_EQ(wnd->ctrlParam().i64VoltDiv[0], before);
    EXPECT_TRUE(updates->isEmpty());
    // The other way it steps.
    wheel(slot(CtrlRect::ChannelBox(0)).center(), false);
    EXPECT_NE(wnd->ctrlParam().i64VoltDiv[0], before);
    EXPECT_EQ(updates->size(), 1);
}

// A level drag moves the level outside the EV modes; in them, and when the source's scale is
// not a listed volt/div step (after a drag that did prepare the tracker), the moves change
// nothing and nothing is announced.
TEST_F(WfmMouse, ATriggerLevelDragMovesTheLevelOutsideTheEvModesOnly)
{
    struct Case
    {
        const char *what;
        bool ev;
        bool listedScale;
        bool moves;
    };
    // Taken before the loop because the last case overwrites the scale; each case then sets the
    // scale again from this value.
    const int64_t listed = wnd->ctrlParam().i64VoltDiv[0];
    for (const Case &c : {Case{"EV mode", true, true, false}, Case{"standard mode", false, true, true},
                          Case{"a scale off the list", false, false, false}}) {
        store([&c, listed](CtrlPanelParam &s) {
            s.SetTrigType(0);
            s.uModeFlags = c.ev ? ModeFlag::kValidation : 0;
            s.i64VoltDiv[0] = c.listedScale ? listed : listed + 1;
        });
        // One unit beside a listed step is taken to be off the list. This makes sure that each
        // case really has the scale it claims.
        ASSERT_EQ(wnd->ctrlParam().listVoltDiv.contains(wnd->ctrlParam().i64VoltDiv[0]), c.listedScale) << c.what;
        const QRect level = slot(CtrlRect::TrigLevel(0));
        ASSERT_TRUE(level.isValid()) << c.what;
        TrigParam *trig = wnd->ctrlParam().GetTrigParam();
        ASSERT_TRUE(trig);
        const int64_t before = trig->GetLevel(0);
        updates->clear();
        QTest::mousePress(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(level.center()));
        ASSERT_EQ(wnd->pressSlot(), CtrlRect::TrigLevel(0)) << c.what;
        move(level.center() - QPoint(0, 30));
        QTest::mouseRelease(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(level.center() - QPoint(0, 30)));
        // The trigger parameters are fetched anew, so the level comes from the window's state
        // after the drag and not through the earlier pointer.
        const int64_t after = wnd->ctrlParam().GetTrigParam()->GetLevel(0);
        if (c.moves) {
            EXPECT_GT(after, before) << c.what;
            // The press, the single move and the release together announce exactly one change.
            EXPECT_EQ(flagsSeen(), QList<int>{-1}) << c.what;
        } else {
            EXPECT_EQ(after, before) << c.what;
            EXPECT_TRUE(updates->isEmpty()) << c.what;
        }
    }
}

TEST_F(WfmMouse, APanMovesThePositionAndTheWheelOnThePlotStepsTheTimeBase)
{
    const QRect plot = slot(CtrlRect::kPlot);
    // The press has to land on bare plot. A marker, cursor or level under it would start its own
    // drag instead of a pan, which the panning() check below would show.
    const QPoint start(plot.left() + plot.width() / 4, plot.center().y() + plot.height() / 3);
    const int64_t before = wnd->ctrlParam().i64HorzPos;
    QTest::mousePress(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(start));
    EXPECT_TRUE(wnd->dragTracker()->panning());
    move(start + QPoint(40, 0));
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(start + QPoint(40, 0)));
    EXPECT_FALSE(wnd->dragTracker()->panning());
    const CtrlPanelParam s = wnd->ctrlParam();
    // Time per pixel over ten divisions, cut to a whole number before it is multiplied by the
    // distance. With 1,000,000 per division and 900 pixels it is 11,111, so 40 pixels give
    // 444,440; multiplying first would give 444,444 and fail the comparison.
    const int64_t step = s.i64TimeDiv * 10 / plot.width();
    EXPECT_EQ(s.i64HorzPos, std::max(s.i64HorzPosMin, std::min(s.i64HorzPosMax, before + step * 40)));

    const int64_t timeDiv = s.i64TimeDiv;
    updates->clear();
    wheel(plot.center(), true);
    EXPECT_LT(wnd->ctrlParam().i64TimeDiv, timeDiv);
    ASSERT_EQ(updates->size(), 1);
    EXPECT_TRUE(flagsSeen()[0] & int(ChangeFlag::kTimeDiv));
}

TEST_F(WfmMouse, MovingWithoutAButtonChangesOnlyTheCursorShape)
{
    const CtrlPanelParam before = wnd->ctrlParam();
    struct Case
    {
        QRect where;
        Qt::CursorShape shape;
    };
    // Moves without a button reach the window only while the pointer is inside it.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(wnd.get(), &enter);
    EXPECT_TRUE(wnd->hasMouseTracking());
    EXPECT_TRUE(wnd->drawingWidget()->hasMouseTracking());
    for (const Case &c : {Case{slot(CtrlRect::kPlot), Qt::OpenHandCursor},
                          Case{slot(CtrlRect::ChannelGround(0)), Qt::PointingHandCursor},
                          Case{slot(CtrlRect::TrigLevel(0)), Qt::SizeVerCursor}}) {
        // A slot that this layout does not show has no point to hover over, so its case is passed
        // over.
        if (!c.where.isValid())
            continue;
        move(c.where.center(), Qt::NoButton);
        EXPECT_EQ(wnd->cursor().shape(), c.shape);
    }
    EXPECT_TRUE(updates->isEmpty());
    // Comparing the saved forms covers every parameter that Save writes, without listing fields
    // here.
    EXPECT_EQ(CtrlPanelParam::Save(wnd->ctrlParam()), CtrlPanelParam::Save(before));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(wnd.get(), &leave);
    EXPECT_FALSE(wnd->drawingWidget()->hasMouseTracking());
}

TEST_F(WfmMouse, InformationBoxesAskForTheirPopUps)
{
    QSignalSpy trig(wnd.get(), &WfmSubWnd::sigTrigInfoClicked);
    QSignalSpy horz(wnd.get(), &WfmSubWnd::sigHorzInfoClicked);
    QTest::mouseClick(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(slot(CtrlRect::kStatusBox).center()));
    QTest::mouseClick(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(slot(CtrlRect::kTimeBox).center()));
    ASSERT_EQ(trig.size(), 1);
    ASSERT_EQ(horz.size(), 1);
    EXPECT_EQ(trig[0][0].toRect(), slot(CtrlRect::kStatusBox));
    EXPECT_EQ(horz[0][0].toRect(), slot(CtrlRect::kTimeBox));
    // A press in the information bar outside every box starts nothing.
    const QRect bar = slot(CtrlRect::kTopBar);
    const QPoint gap(slot(CtrlRect::kTimeBox).left() - 2, bar.center().y());
    // Whether the point two pixels left of the time box is free bar depends on the layout, so the
    // press is tried only where the hit test says so.
    if (wnd->hitTest(gap) == CtrlRect::kTopBar) {
        QTest::mousePress(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(gap));
        move(gap + QPoint(0, 30));
        QTest::mouseRelease(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(gap + QPoint(0, 30)));
        // The record was not cleared in this test, so the two box clicks above must not have
        // announced an edit either.
        EXPECT_TRUE(updates->isEmpty());
    }
}

TEST_F(WfmMouse, AnFftDragDecidesItsDirectionOnceAndTheWheelZoomsTheSpan)
{
    store([](CtrlPanelParam &s) {
        s.listFftItem.clear();
        CtrlPanelSubItem fft;
        fft.bOn = true;
        fft.i64StartFreq = 100000000;
        fft.i64EndFreq = 300000000;
        s.listFftItem.append(fft);
    });
    // The tab widget takes ownership of the page in addTab, so the test does not delete it.
    auto *page = new QWidget;
    wnd->reportTabs()->addTab(page, QStringLiteral("FFT 1"));
    wnd->showReportPane(true);
    // The page gets its real size only when the pending layout events run; layoutFFTScreen below
    // works from that size.
    QCoreApplication::processEvents();
    ASSERT_GT(page->height(), 0);
    wnd->layoutFFTScreen(page->size());
    const QRect plot = wnd->hitRectsExtra().value(2);
    ASSERT_TRUE(plot.isValid());
    ASSERT_EQ(wnd->shownFftIndex(), 0);
    // A report-tab point of the plot in the window's coordinates.
    auto onPlot = [&](QPoint q) {
        // The plot rectangle counts from the top of the page, while the tab widget's coordinates
        // start at its tab bar. A visible bar therefore adds its height, and a hidden one adds
        // nothing.
        const QTabBar *bar = wnd->reportTabs()->tabBar();
        return wnd->reportTabs()->mapTo(wnd.get(), q + QPoint(0, bar->isVisible() ? bar->height() : 0));
    };
    const QPoint start = onPlot(plot.center());
    EXPECT_EQ(wnd->fftHitTest(wnd->toReportPoint(start), 0), 2);
    EXPECT_EQ(wnd->fftHitTest(wnd->toReportPoint(start), 1), -1);   // only FFT 1 has a table
    updates->clear();
    QTest::mousePress(wnd.get(), Qt::LeftButton, Qt::NoModifier, start);
    // A press on the spectrum takes none of the main surface's slots, so pressSlot() stays at -1
    // during this drag.
    EXPECT_EQ(wnd->pressSlot(), -1);
    // The first move is mostly horizontal: the drag pans the frequency window, also when the
    // next moves are vertical.
    const QPoint first = start + QPoint(-30, 4);
    // The points are already window coordinates. The fixture's move() would subtract the surface
    // origin from them, so the event is built by hand; the wheel event below is built for the same
    // reason.
    QMouseEvent m1(QEvent::MouseMove, QPointF(first), QPointF(wnd->mapToGlobal(first)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(wnd.get(), &m1);
    EXPECT_TRUE(wnd->fftDragHorizontal());
    const CtrlPanelSubItem moved = wnd->ctrlParam().listFftItem[0];
    EXPECT_EQ(moved.i64EndFreq - moved.i64StartFreq, 200000000);
    // Dragging left raises the start frequency by the same share of the span as of the plot's
    // width. For a plot 600 pixels wide, 30 pixels are 10,000,000, so the start becomes
    // 110,000,000 and the span stays 200,000,000.
    EXPECT_EQ(moved.i64StartFreq, 100000000 + int64_t(30.0 * 200000000 / plot.width()));
    const QPoint second = first + QPoint(0, -40);
    QMouseEvent m2(QEvent::MouseMove, QPointF(second), QPointF(wnd->mapToGlobal(second)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wnd.get(), &m2);
    EXPECT_TRUE(wnd->fftDragHorizontal());
    // Forty pixels straight up would move the reference level if the direction were decided again
    // on each move.
    EXPECT_EQ(wnd->ctrlParam().listFftItem[0].i64RefLevel[0], moved.i64RefLevel[0]);
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(flagsSeen(), (QList<int>{-1, -1}));

    // The wheel up over the plot narrows the span around the mouse.
    const int64_t span = wnd->ctrlParam().listFftItem[0].i64EndFreq - wnd->ctrlParam().listFftItem[0].i64StartFreq;
    QWheelEvent e(QPointF(start), QPointF(wnd->mapToGlobal(start)), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(wnd.get(), &e);
    const CtrlPanelSubItem zoomed = wnd->ctrlParam().listFftItem[0];
    EXPECT_LT(zoomed.i64EndFreq - zoomed.i64StartFreq, span);
    EXPECT_EQ(flagsSeen().last(), -1);
}

TEST_F(WfmMouse, TheDecodeRowsHandleStopsWhereItsRowsOfTheEnvironmentsHeightMeetTheBottom)
{
    // Other keys get an invalid QVariant, so the row height is the only setting this source
    // supplies.
    wnd->setEnvSource([](int key) { return key == WfmSubWnd::kEnvRowHeight ? QVariant(40) : QVariant(); });
    store([](CtrlPanelParam &s) {
        s.bBusPanel = 0;
        s.listBus = QList<_BUS_DECODE_CFG>() << _BUS_DECODE_CFG() << _BUS_DECODE_CFG();
        s.dbBusPos = 0;
    });
    const QRect handle = slot(CtrlRect::kDecodeLabels);
    ASSERT_TRUE(handle.isValid());
    EXPECT_EQ(handle.height(), 2 * 40 + 2);
    const int plotH = slot(CtrlRect::kPlot).height();
    const QPoint press = handle.center();
    QTest::mousePress(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(press));
    ASSERT_EQ(wnd->pressSlot(), int(CtrlRect::kDecodeLabels));
    // Far down: the two 40-pixel rows stop at the plot's bottom, far up at four divisions.
    move(press + QPoint(0, 2000));
    // The position is that of the rows' top edge, in divisions from the plot's centre, whose
    // bottom is -4. In a plot 640 pixels high the 80 pixels of rows are one division, so the top
    // stops at 1.0 - 4.0 = -3.0.
    EXPECT_NEAR(wnd->ctrlParam().dbBusPos, 2 * 40 * 8.0 / plotH - 4.0, 1e-9);
    move(press + QPoint(0, -4000));
    EXPECT_DOUBLE_EQ(wnd->ctrlParam().dbBusPos, 4.0);
    QTest::mouseRelease(wnd.get(), Qt::LeftButton, Qt::NoModifier, at(press));
    EXPECT_EQ(flagsSeen().last(), 64);
}

TEST_F(WfmMouse, WithTheWaveformPaneCollapsedTheSpectrumFollowsTheHoveringMouse)
{
    store([](CtrlPanelParam &s) {
        CtrlPanelSubItem fft;
        fft.bOn = true;
        s.listFftItem = {fft};
    });
    auto *page = new QWidget;
    wnd->reportTabs()->addTab(page, QStringLiteral("FFT 1"));
    wnd->showReportPane(true);
    QCoreApplication::processEvents();
    const int total = wnd->reportSplitter()->height();
    wnd->reportSplitter()->setSizes({0, total});
    QCoreApplication::processEvents();
    // A splitter may hold a pane at a minimum size whatever setSizes asks for, so the collapse is
    // checked before anything relies on it.
    ASSERT_EQ(wnd->reportSplitter()->sizes().value(0), 0);
    wnd->layoutFFTScreen(page->size());
    const QRect plot = wnd->hitRectsExtra().value(2);
    ASSERT_TRUE(plot.isValid());
    const QTabBar *bar = wnd->reportTabs()->tabBar();
    const QPoint over =
        wnd->reportTabs()->mapTo(wnd.get(), plot.center() + QPoint(0, bar->isVisible() ? bar->height() : 0));
    ASSERT_EQ(wnd->fftHitTest(wnd->toReportPoint(over), 0), 2);
    ASSERT_EQ(wnd->shownFftIndex(), 0);
    // The mouse comes in: the window follows it from then on without a button held.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(wnd.get(), &enter);
    ASSERT_TRUE(wnd->hasMouseTracking());
    // The parameter hides the fixture's at() inside this lambda; it takes window coordinates and
    // sends them unshifted.
    auto hover = [&](QPoint at) {
        QMouseEvent m(QEvent::MouseMove, QPointF(at), QPointF(wnd->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(wnd.get(), &m);
    };
    updates->clear();
    hover(over);
    EXPECT_EQ(wnd->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(flagsSeen(), QList<int>{-1});
    // Off the plot (the tab bar): nothing under the mouse, nothing repainted.
    hover(wnd->reportTabs()->mapTo(wnd.get(), QPoint(2, 2)));
    EXPECT_EQ(wnd->cursor().shape(), Qt::ArrowCursor);
    // The list still holds only the entry from the first hover, so leaving the plot added no
    // signal.
    EXPECT_EQ(flagsSeen(), QList<int>{-1});
    // With the pane open again the same spot is still the spectrum's, but hovering repaints nothing.
    wnd->reportSplitter()->setSizes({total / 2, total / 2});
    QCoreApplication::processEvents();
    // Opening the pane changed the page's size, so the spectrum is laid out again before its plot
    // rectangle is read; the old one would give a wrong point.
    wnd->layoutFFTScreen(page->size());
    const QRect again = wnd->hitRectsExtra().value(2);
    const QPoint over2 =
        wnd->reportTabs()->mapTo(wnd.get(), again.center() + QPoint(0, bar->isVisible() ? bar->height() : 0));
    updates->clear();
    hover(over2);
    EXPECT_EQ(wnd->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_TRUE(updates->isEmpty());
}

} // namespace
