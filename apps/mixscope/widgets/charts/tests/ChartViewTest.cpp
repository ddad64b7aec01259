/*
 * Exercises JxGraphicView as a shown window: the fixture attaches series with known points, puts
 * the view into a mode with setMode() or by mouse, wheel and settings dialog, and the tests read
 * back the X and Y ranges, labels, pixels and refresh state. Modes are numbers: 0 shows all data,
 * 1 the newest points, 2 the newest period and 3 a selected X range. Tests that check the
 * automatic Y range call paint() first, so that it reflects the current data. Drag timing comes
 * from a ScriptedClock, and a fling is advanced by calling its timer slot directly, so no test has
 * to wait for one.
 */
#include "apps/mixscope/widgets/charts/GraphSavedRecords.h"
#include "apps/mixscope/widgets/charts/JxGraphicSettingDlg.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"
#include "apps/mixscope/widgets/charts/tests/ChartTestSupport.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "testing/EventLoopWait.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedModalDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ChartViewTest : public ChartFolderTest
{
protected:
    // The base fixture comes first because it prepares the folder that the series' store files go
    // to. The window must be exposed before a test starts, as mouse events are sent through its
    // window handle; if that fails, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        ChartFolderTest::SetUp();
        freshView();
        view->SetRefreshInterval(500);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), jx::test::HangBound()));
        QApplication::processEvents();
    }

    // A shown view of the form's size, without series.
    void freshView()
    {
        series.clear();
        view = std::make_unique<JxGraphicView>();
        view->resize(495, 461);
        view->SetUnitTexts("%", "ps");
        view->show();
    }

    // The view was handed raw pointers to the series, so it is destroyed before them, and both are
    // gone before the base fixture tears down.
    void TearDown() override
    {
        view.reset();
        series.clear();
        ChartFolderTest::TearDown();
    }

    // The fixture owns the series and the view gets a plain pointer. The returned pointer stays
    // valid when more series are attached, since a growing vector moves the unique_ptrs and not
    // the objects they own.
    GraphSeries *attach(const std::vector<GraphPoint> &points, const QString &name = "S")
    {
        series.push_back(SeriesOf(points, name));
        view->AttachSeries(series.back().get());
        return series.back().get();
    }

    // Pending layout and repaint events are handled first, so the grab shows the state after the
    // latest change. Grabbing also renders the view, which brings its shown ranges up to date.
    QImage paint()
    {
        QApplication::processEvents();
        return view->grab().toImage();
    }

    // Goes through RestoreState(), the route for saved records. Fields not set here stay zero from
    // the memset, and no line settings are passed. The defaults of 1 for period and points matter
    // only to modes 2 and 1.
    void setMode(int mode, quint64 xStart = 0, quint64 xEnd = 0, quint64 period = 1, quint64 points = 1)
    {
        GraphViewRecord record;
        std::memset(&record, 0, sizeof record);
        record.iViewMode = mode;
        record.u64XStart = xStart;
        record.u64XEnd = xEnd;
        record.u64Period = period;
        record.u64Points = points;
        view->RestoreState(record, nullptr, 0);
    }

    // Mouse events go in through the window, as the platform delivers them: to the widget under
    // the pointer first (the plot area, which leaves them to the view), then to the grabber.
    void press(QPoint at) { QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, inWindow(at)); }
    void move(QPoint at) { QTest::mouseMove(window(), inWindow(at)); }
    void release(QPoint at) { QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, inWindow(at)); }
    void click(QPoint at) { QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, inWindow(at)); }
    QWindow *window() const { return view->window()->windowHandle(); }
    // Tests give positions in view coordinates, while QTest expects them relative to the window.
    QPoint inWindow(QPoint at) const { return view->mapTo(view->window(), at); }

    QString text(const char *label) const { return view->findChild<QLabel *>(label)->text(); }

    QPoint plotMiddle() const { return view->PlotRect().center(); }

    // Sent straight to the view and not through the window, so the position is in view
    // coordinates. A delta of 120 is one notch of a common mouse wheel.
    void wheel(QPoint at, int delta)
    {
        QWheelEvent event(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    }

    // A left drag by dx pixels in `steps` moves spread over moveMs, released releaseMs after the press.
    void drag(QPoint from, int dx, int steps, qint64 moveMs, qint64 releaseMs, ScriptedClock &clock)
    {
        press(from);
        for (int k = 1; k <= steps; ++k) {
            // The clock moves before the event, so each move is handled at its own time: 100 ms in
            // 5 steps gives moves at 20, 40, 60, 80 and 100 ms.
            clock.advance(moveMs / steps);
            // Multiplying before dividing makes the last step land exactly on dx, even when dx is
            // not a multiple of steps.
            move(from + QPoint(dx * k / steps, 0));
        }
        // Subtracts the time really spent, which can be less than moveMs because the division
        // above truncates. For 100 and 120 ms the release follows the last move by 20 ms.
        clock.advance(releaseMs - (moveMs / steps) * steps);
        release(from + QPoint(dx, 0));
    }

    // Counts exact matches of the zero line's colour in one pixel row, so blended pixels do not
    // count.
    static int tealPixels(const QImage &image, int row, const QRect &plot)
    {
        int n = 0;
        for (int x = plot.left(); x <= plot.right(); ++x)
            n += image.pixelColor(x, row) == QColor(0, 128, 128);
        return n;
    }

    std::unique_ptr<JxGraphicView> view;
    std::vector<std::unique_ptr<GraphSeries>> series;
};

// Eleven points from x = 0 to x = 1000, all at the same height.
std::vector<GraphPoint> flat(double y)
{
    return MakePoints(11, 0, 100, [y](size_t) { return y; });
}

} // namespace

TEST_F(ChartViewTest, WithoutSeriesNothingIsPainted)
{
    const QImage image = paint();
    EXPECT_NE(image.pixelColor(plotMiddle()), QColor(Qt::black));
}

TEST_F(ChartViewTest, TheYRangeOfEachMode)
{
    struct Case
    {
        const char *name;
        double y;        // flat data at y, or a ramp from 0 to 0.5 when negative
        int mode;
        double yMin, yMax;
    };
    // Flat data has no height of its own, so the view must open a range around it, and the lower
    // end depends on the mode: 3 when all data is shown, 3.8 in the other three. The ramp gets
    // 0.05 of room on both sides in either mode tested.
    const Case cases[] = {
        {"flat 5, all", 5, 0, 3, 7},
        {"flat 5, newest points", 5, 1, 3.8, 7},
        {"flat 5, newest period", 5, 2, 3.8, 7},
        {"flat 5, selected range", 5, 3, 3.8, 7},
        {"0 to 0.5, all", -1, 0, -0.05, 0.55},
        {"0 to 0.5, newest points", -1, 1, -0.05, 0.55},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new view per case, since a series left from the previous case would take part in the
        // range.
        freshView();
        attach(c.y < 0 ? MakePoints(11, 0, 100, [](size_t i) { return double(i) * 0.05; }) : flat(c.y));
        // All parameters are passed and the mode picks its own. The 100 points exceed the 11
        // available, so mode 1 still covers the whole ramp.
        setMode(c.mode, 0, 1000, 500, 100);
        paint();
        EXPECT_NEAR(view->ShownYMin(), c.yMin, 1e-12);
        EXPECT_NEAR(view->ShownYMax(), c.yMax, 1e-12);
        EXPECT_EQ(text("lbYAxisUnit_Max"), QString::number(c.yMax) + " %");
        EXPECT_EQ(text("lbYAxisUnit_Min"), QString::number(c.yMin) + " %");
    }
}

TEST_F(ChartViewTest, TheZeroLineSitsWhereZeroIs)
{
    attach(MakePoints(11, 0, 100, [](size_t i) { return double(i) * 0.05; }));
    const QRect plot = view->PlotRect();
    QImage image = paint();
    SaveWidgetGrab(QPixmap::fromImage(image), "chart_view_zero_line");
    // -0.05 to 0.55: a twelfth of the height above the bottom.
    const int row = int(plot.bottom() - 0.05 / 0.6 * (plot.bottom() - plot.top() + 1));
    EXPECT_GT(tealPixels(image, row, plot), plot.width() / 2);
    // The neighbouring rows must be free of the colour: the line is one pixel thick and sits on
    // exactly this row.
    EXPECT_EQ(tealPixels(image, row - 1, plot), 0);
    EXPECT_EQ(tealPixels(image, row + 1, plot), 0);
    // The newest x is 1000 in the "ps" unit set by freshView(), and the label moves up to the next
    // unit.
    EXPECT_EQ(text("lbXAxisUnit_Max"), "1ns");
    EXPECT_EQ(text("lbXAxisUnit_Min"), "0ps");

    // 3.8 to 7 has no zero: the line runs through the middle.
    freshView();
    attach(flat(5));
    view->ShowLastPoints(5);
    image = paint();
    // The rectangle is read again because freshView() replaced the view.
    const QRect plot2 = view->PlotRect();
    EXPECT_GT(tealPixels(image, (plot2.top() + plot2.bottom()) / 2, plot2), plot2.width() / 2);
    // The flat line at 5 lies on the row the series' scale gives it.
    const double sy = plot2.height() / (view->ShownYMax() - view->ShownYMin());
    // The value lies (5 - 3.8) / 3.2 = 0.375 of the height above the bottom. The 0.5 turns the
    // truncating cast into rounding to the nearest row.
    const int lineRow = int(plot2.top() + plot2.height() + view->ShownYMin() * sy - 5 * sy + 0.5);
    EXPECT_EQ(image.pixelColor(plot2.center().x(), lineRow), GraphColorTable()[0]);
    EXPECT_NE(image.pixelColor(plot2.center().x(), lineRow - 2), GraphColorTable()[0]);
}

// The data ends at 1000, so a period of 5000 would put the start below zero, which an unsigned x
// cannot hold. The start becomes 0, not the first point's 100. A period of 300 fits and gives 1000
// - 300 = 700.
TEST_F(ChartViewTest, ANewestPeriodLongerThanTheDataStartsAtZero)
{
    attach(MakePoints(10, 100, 100, [](size_t i) { return double(i); }));
    setMode(2, 0, 0, 5000);
    paint();
    EXPECT_EQ(view->XStart(), 0u);
    EXPECT_EQ(view->XEnd(), 1000u);
    setMode(2, 0, 0, 300);
    paint();
    EXPECT_EQ(view->XStart(), 700u);
}

TEST_F(ChartViewTest, WheelZoomKeepsTheMouseXAndStopsAtAHalfSpanOfTen)
{
    attach(MakePoints(1001, 0, 1, [](size_t i) { return double(i % 7); }));
    paint();
    ASSERT_EQ(view->XStart(), 0u);
    ASSERT_EQ(view->XEnd(), 1000u);
    const QRect plot = view->PlotRect();
    // Half the width is added to the left edge because QRect::center() counts from right(), which
    // is left + width - 1, and would miss the exact half by a pixel when the width is even.
    const QPoint middle(plot.left() + plot.width() / 2, plot.center().y());
    wheel(middle, 120);
    // One notch halves the span of 1000 around the x under the mouse: 500 - 250 and 500 + 250.
    EXPECT_EQ(view->XStart(), 250u);
    EXPECT_EQ(view->XEnd(), 750u);
    EXPECT_EQ(view->ViewMode(), 3);
    EXPECT_FALSE(view->IsRefreshing());
    // More zoom than is needed to reach the limit, so the later rounds check that the span stays
    // there. Around x = 500 a half span of 10 leaves 490 to 510.
    for (int i = 0; i < 12; ++i) {
        wheel(middle, 240);
        EXPECT_GE(view->XEnd() - view->XStart(), 20u);
    }
    EXPECT_EQ(view->XStart(), 490u);
    EXPECT_EQ(view->XEnd(), 510u);
    // Zooming out again stops at the data's ends.
    wheel(middle, -120 * 8);
    EXPECT_EQ(view->XStart(), 0u);
    EXPECT_EQ(view->XEnd(), 1000u);
    // Outside the plot the wheel does nothing.
    wheel(QPoint(plot.left() - 3, plot.top() - 3), 120);
    EXPECT_EQ(view->XEnd(), 1000u);
}

TEST_F(ChartViewTest, AFastLongDragFlingsAndTheFlingStopsAtTheNewestData)
{
    struct Case
    {
        const char *name;
        int dx;
        qint64 moveMs, releaseMs;
        bool flings;
    };
    // The last three cases each miss a condition of a fling: the distance is too short, the button
    // is released too early, or the mouse rested too long before the release.
    const Case cases[] = {
        {"150 px in 120 ms", -150, 100, 120, true},
        {"150 px rightwards", 150, 100, 120, true},
        {"80 px in 120 ms", -80, 100, 120, false},
        {"released before 100 ms", -150, 80, 90, false},
        {"last move 250 ms before the release", -150, 150, 400, false},
    };
    attach(MakePoints(100001, 0, 1, [](size_t i) { return double(i % 100); }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedClock clock;
        // Puts the window back to the same 10000 wide stretch, well away from both ends of the
        // data, so that a case does not start where the last one stopped.
        setMode(3, 40000, 50000);
        // Starting 80 pixels off the middle, against the direction of the drag, lets 150 pixels
        // end only 70 beyond it, so the drag stays inside the plot.
        const QPoint from = plotMiddle() + QPoint(c.dx < 0 ? 80 : -80, 0);
        drag(from, c.dx, 5, c.moveMs, c.releaseMs, clock);
        EXPECT_EQ(view->IsFlinging(), c.flings);
        EXPECT_EQ(view->ViewMode(), 3);
        // The drag itself moved the window by the dragged share of the span.
        const qint64 moved = qint64(view->XStart()) - 40000;
        // Dragging right pulls older data into view, so the start decreases. The difference above
        // is signed because an unsigned one would wrap in that case.
        EXPECT_EQ(moved < 0, c.dx > 0);
        if (!c.flings)
            continue;
        int ticks = 0;
        // The cap turns a fling that does not die down into a failed check instead of an endless
        // loop.
        while (view->IsFlinging() && ticks < 10000) {
            view->onNewtonTimer();
            ++ticks;
        }
        EXPECT_FALSE(view->IsFlinging());
        EXPECT_LT(ticks, 10000);
        if (c.dx < 0) {
            EXPECT_EQ(view->XEnd(), 100000u) << "a leftward fling coasts to the newest data";
        } else {
            EXPECT_LT(view->XStart(), 40000u);
        }
        // Drag, fling and the stop at the newest data shift the window but must not change its
        // span.
        EXPECT_EQ(view->XEnd() - view->XStart(), 10000u);
    }
}

TEST_F(ChartViewTest, AfterADragTheViewStandsStillInModeThree)
{
    ScriptedClock clock;
    attach(MakePoints(1001, 0, 1, [](size_t i) { return double(i); }));
    paint();
    wheel(plotMiddle(), 120);
    paint();
    ASSERT_TRUE(view->SetLineSetting(0, Qt::red, 1, 0));
    // The wheel zoom stopped the refresh. It has to run again here, or the check after the drag
    // would prove nothing.
    view->ShowLatestPeriod();
    ASSERT_TRUE(view->IsRefreshing());
    // 40 pixels in 400 ms is too short for a fling, so only the drag itself acts on the view.
    drag(plotMiddle(), -40, 4, 400, 400, clock);
    EXPECT_EQ(view->ViewMode(), 3);
    EXPECT_FALSE(view->IsRefreshing());
    EXPECT_FALSE(view->IsFlinging());
    // A release without a drag (pressed outside the plot) does not restart it in mode 3.
    click(QPoint(2, 2));
    EXPECT_FALSE(view->IsRefreshing());
}

TEST_F(ChartViewTest, AClickInsideThePlotStopsTheRefreshAndKeepsTheMode)
{
    attach(flat(1));
    // Mode 3 is left out because a release there does not restart the refresh.
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        view->SetRefreshInterval(500);
        click(plotMiddle());
        EXPECT_FALSE(view->IsRefreshing());
        EXPECT_EQ(view->ViewMode(), mode);
        // Pressed outside the plot: the release restarts it.
        click(QPoint(2, 2));
        EXPECT_TRUE(view->IsRefreshing());
    }
}

TEST_F(ChartViewTest, TheUserRangeIsOnExactlyWhenItsEndsDiffer)
{
    // Set before a series is attached, so the check below also shows that attaching data does not
    // replace the user range with the 3 to 7 of flat data.
    view->SetYRange(0, 100);
    EXPECT_TRUE(view->IsUserRange());
    attach(flat(5));
    paint();
    EXPECT_EQ(view->ShownYMin(), 0.0);
    EXPECT_EQ(view->ShownYMax(), 100.0);
    // Equal ends are the way to switch the user range off and return to automatic scaling.
    view->SetYRange(5, 5);
    EXPECT_FALSE(view->IsUserRange());
}

TEST_F(ChartViewTest, TheSettingsDialogSetsModeRangeAndColours)
{
    attach(flat(5), "PWM #1");
    attach(flat(6), "PWM #2");
    ScriptedModalDialogs dialogs;
    // The answers are scripted before the click, because the dialog is modal and has to be
    // operated while the click is still being handled.
    dialogs.actOnNextDialog([](QDialog &dialog) {
        dialog.findChild<QComboBox *>("cbViewRange")->setCurrentIndex(1);
        dialog.findChild<QLineEdit *>("edXRange")->setText("250");
        dialog.findChild<QComboBox *>("cbYRange")->setCurrentIndex(1);
        dialog.findChild<QDoubleSpinBox *>("spYMax")->setValue(40);
        dialog.findChild<QDoubleSpinBox *>("spYMin")->setValue(-2);
        dialog.findChild<QComboBox *>("cbModelSel")->setCurrentIndex(1);
        QMenu *menu = dialog.findChild<QPushButton *>("bnColorSel")->menu();
        menu->actions().at(5)->trigger();
        dialog.findChild<QPushButton *>("pbOK")->click();
    });
    // Mode 3 and a click inside the plot leave the refresh stopped, so that its return after OK
    // can be put down to the dialog's change to mode 1.
    setMode(3, 0, 1000);
    click(plotMiddle());
    ASSERT_FALSE(view->IsRefreshing());
    view->findChild<QToolButton *>("pbSetting")->click();
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].title, "Graphic Settings");
    EXPECT_EQ(view->ViewMode(), 1);
    EXPECT_EQ(view->PointCount(), 250u);
    EXPECT_TRUE(view->IsUserRange());
    EXPECT_EQ(view->UserYMax(), 40.0);
    EXPECT_EQ(view->UserYMin(), -2.0);
    EXPECT_EQ(view->LineSetting(1).color, QColor(0, 162, 232));
    EXPECT_EQ(view->LineSetting(0).color, GraphColorTable()[0]);
    EXPECT_TRUE(view->IsRefreshing());

    // Accepted in mode 3, the refresh stays off.
    click(plotMiddle());
    ASSERT_FALSE(view->IsRefreshing());
    // Choosing index 0 for the Y range drops the 40 and -2 accepted before and returns to
    // automatic scaling.
    dialogs.actOnNextDialog([](QDialog &dialog) {
        dialog.findChild<QComboBox *>("cbViewRange")->setCurrentIndex(3);
        dialog.findChild<QComboBox *>("cbYRange")->setCurrentIndex(0);
        dialog.findChild<QPushButton *>("pbOK")->click();
    });
    view->findChild<QToolButton *>("pbSetting")->click();
    EXPECT_EQ(view->ViewMode(), 3);
    EXPECT_FALSE(view->IsUserRange());
    EXPECT_FALSE(view->IsRefreshing());

    // Cancelled, nothing changes.
    dialogs.rejectNextDialog();
    view->findChild<QToolButton *>("pbSetting")->click();
    EXPECT_EQ(view->ViewMode(), 3);
}

TEST_F(ChartViewTest, HideButtonsCarryTheNameAndHideTheSeries)
{
    attach(flat(5), "PWM #1");
    attach(flat(50), "PWM #2");
    ASSERT_EQ(view->HideButton(1)->text(), "PWM #2");
    EXPECT_TRUE(view->HideButton(1)->isCheckable());
    paint();
    EXPECT_EQ(view->ShownYMax(), 55.0);
    // Buttons follow the order of attaching, so index 1 hides the series at 50. The maximum then
    // falls from 55 to 7, the value for flat data at 5 alone.
    QTest::mouseClick(view->HideButton(1), Qt::LeftButton);
    paint();
    EXPECT_EQ(view->ShownYMax(), 7.0);
    // A series that is already attached is refused the second time.
    EXPECT_FALSE(view->AttachSeries(series[0].get()));
}

TEST_F(ChartViewTest, ACollapsedPlotTakesNoPanFlingOrWheelStep)
{
    ScriptedClock clock;
    attach(MakePoints(100001, 0, 1, [](size_t i) { return double(i % 100); }));
    setMode(3, 40000, 50000);
    drag(plotMiddle() + QPoint(80, 0), -150, 5, 100, 120, clock);
    ASSERT_TRUE(view->IsFlinging());
    // A drag under way as well.
    press(plotMiddle());
    view->onNewtonTimer();
    // Collapsed inside a parent that leaves it no room.
    QWidget holder;
    holder.resize(200, 200);
    view->setParent(&holder);
    // A minimum size would otherwise keep setGeometry() from shrinking the view to nothing.
    view->setMinimumSize(0, 0);
    view->setGeometry(0, 0, 0, 0);
    // setParent() hides a widget, so the view has to be shown again in its new parent.
    view->show();
    holder.show();
    QApplication::processEvents();
    ASSERT_LE(view->PlotRect().width(), 0) << view->PlotRect().width();
    // Taken after the collapse, so only the three steps below can make a difference.
    const quint64 start = view->XStart();
    const quint64 end = view->XEnd();

    // Built by hand with the left button held, because a view without area cannot be hit through
    // the window. It continues the drag begun by the press above.
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QPointF(0, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &move);
    view->onNewtonTimer();
    wheel(QPoint(0, 0), 120);
    EXPECT_EQ(view->XStart(), start);
    EXPECT_EQ(view->XEnd(), end);
    // The test's mouse lets go of its button for the tests after this one.
    QTest::mouseRelease(holder.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // The holder is a local and deletes its children when it goes out of scope. Detaching the view
    // first leaves the fixture's unique_ptr as its only owner and avoids a second delete in
    // TearDown().
    view->setParent(nullptr);
}
