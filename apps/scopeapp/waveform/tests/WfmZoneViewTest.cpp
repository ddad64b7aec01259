// The cursor readout lines of the paint settings, and the zone view: its single-zone layout,
// its record kept in step with the window, and its picture over a demo acquisition.
#include "apps/scopeapp/waveform/WfmCursorReadouts.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/WfmZoneView.h"

#include "common/format/ScopeNames.h"
#include "libs/scopehw/scopehw.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

namespace {

// Fetches a hardware function by its ordinal and casts it to F. Nothing checks the cast, so F must
// match the signature behind the ordinal n; a wrong type compiles and fails only at the call.
template <typename F> F HwOrdinal(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

// Common starting settings: one layout of four channels with channel 0 selected. The defaults come
// first because the lines after them override parts of them. The scale of 1000000 reads as 1 V per
// division, which is what makes the voltage results below easy to check by hand.
CtrlPanelParam FourChannels()
{
    CtrlPanelParam s;
    s.SetDefault();
    s.SetChannelLayout(1, 4);
    s.iCurChannel = 0;
    for (int ch = 0; ch < 4; ++ch)
        s.i64VoltDiv[ch] = 1000000;
    return s;
}

TEST(WfmCursorReadouts, TimesFrequenciesAndVoltagesPerShownSet)
{
    // One row of the time cursor table: a and b are the times of the two bars, and texts are the
    // lines expected, in order. An empty list means that the set shows nothing.
    struct Case
    {
        const char *what;
        int16_t flags;
        int64_t a, b;
        QStringList texts;
    };
    const QString d = QStringLiteral("%1:").arg(QChar(0x0394));
    // Bit 1 turns the time pair on and the bits in 0xF0 choose its readout: 0 gives time, 0x10
    // frequency, 0xF0 none. Times count picoseconds, so 1000000000 is 1 ms and its reciprocal 1
    // kHz. A time or distance of 0 has no reciprocal and reads as dashes.
    const Case cases[] = {
        {"frequency of a cursor at 0 and of two at the same time", int16_t(1 | 0x10), 0, 0,
         {"@:---", d + "---"}},
        {"time readout off", int16_t(1 | 0xF0), 1000, 0, {}},
        {"frequency of 1 ms", int16_t(1 | 0x10), 1000000000, 0, {"@:1 kHz", d + "1 kHz"}},
        {"time of 1.5 ms", int16_t(1), 1500000000, 0, {"@:1.500 ms", d + "1.500 ms"}},
    };
    for (const Case &c : cases) {
        PAINT_SETTING s;
        s.param = FourChannels();
        s.param.wCursorFlags[0] = c.flags;
        s.param.cCursorSource[0] = -1;
        s.param.i64VBar1[0] = c.a;
        s.param.i64VBar2[0] = c.b;
        // With 0 here the bar in i64VBar1 is the active one, so the "@" line shows the time in a.
        s.param.bCursorByteB[0] = 0;
        WfmFillCursorReadouts(&s, 1);
        EXPECT_EQ(QStringList(s.cursorLineTexts[0]), c.texts) << c.what << ": " << qPrintable(s.cursorLineTexts[0].join('|'));
        // Texts and groups are parallel lists, so their sizes must agree even when both are empty.
        EXPECT_EQ(s.cursorLineGroups[0].size(), s.cursorLineTexts[0].size()) << c.what;
    }
    // A voltage pair: the active cursor's value from the channel's ground, and the distance.
    PAINT_SETTING s;
    s.param = FourChannels();
    s.param.wCursorFlags[0] = 2;
    s.param.cCursorSource[0] = 1;
    // Bars are in divisions. The first stands at 2 and the channel's ground at 1, so the active
    // value is 2 - 1 = 1 division, or 1 V. The distance is 2 - (-1) = 3 V, and the ground position
    // drops out of it.
    s.param.fHBar1[0] = 2.0f;
    s.param.fHBar2[0] = -1.0f;
    s.param.dbPosition[1] = 1.0;
    s.param.bCursorByteA[0] = 0;
    WfmFillCursorReadouts(&s, 1);
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(s.cursorLineTexts[0].size(), 2);
    EXPECT_EQ(s.cursorLineTexts[0][0], QStringLiteral("@:1 V"));
    EXPECT_EQ(s.cursorLineTexts[0][1], d + QStringLiteral("3 V"));
    // The colour follows the cursor's source, channel 1, and not the selected channel 0.
    EXPECT_EQ(s.cursorLineColors[0][0], dso::ChannelColor(1));
    // A set following the selected channel while none is selected has no lines.
    s.param.cCursorSource[0] = -1;
    // A source of -1 falls back to the selected channel, and -1 here leaves nothing to fall back
    // to. The same record held two lines a moment ago, so this also shows that filling removes old
    // lines.
    s.param.iCurChannel = -1;
    WfmFillCursorReadouts(&s, 1);
    EXPECT_TRUE(s.cursorLineTexts[0].isEmpty());
}

TEST(WfmZoneViewLayout, FourChannelsGetEqualBoxesAndOutsideCursorsTheNearestEdge)
{
    const QFont font(QStringLiteral("Arial"), 10);
    CtrlPanelParam s = FourChannels();
    // Bits 1 and 2 together show the time pair and the voltage pair at once.
    s.wCursorFlags[0] = 3;
    s.cCursorSource[0] = 0;
    s.fHBar1[0] = 9.0f;     // above the screen
    s.fHBar2[0] = -9.0f;    // below it
    // A hundred divisions either way lies far outside the plot, so both time cursors have to be
    // held at an edge.
    s.i64VBar1[0] = 100 * s.i64TimeDiv;
    s.i64VBar2[0] = -100 * s.i64TimeDiv;
    ZONE_VIEW_SETTING z;
    z.timePerDiv = s.i64TimeDiv;
    WfmZoneViewInStep(z, s);
    // The layout is computed from the size, font, settings and zone record passed in, so no window
    // is needed to test it.
    const QList<QRect> t = WfmZoneViewLayout(QSize(500, 400), font, s, z);
    ASSERT_EQ(t.size(), kCtrlRectCount);
    const int w0 = t[CtrlRect::ChannelBox(0)].width();
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(t[CtrlRect::ChannelBox(k)].width(), w0) << k;
    EXPECT_FALSE(t[CtrlRect::ChannelBox(4)].isValid());
    const QRect plot = t[CtrlRect::kPlot];
    // Cursor markers are placed half a text height before the edge they mark. With a height of 16,
    // the marker on the top edge starts 8 pixels above the plot.
    const int h = QFontMetrics(font).height();
    EXPECT_EQ(t[27].top(), plot.top() - h / 2);        // voltage cursor A on the top edge
    EXPECT_EQ(t[26].top(), plot.bottom() - h / 2);     // B on the bottom edge
    EXPECT_EQ(t[29].left(), plot.right() - h / 2);     // time cursor A on the right edge
    EXPECT_EQ(t[28].left(), plot.left() - h / 2);      // B on the left edge
    // No overview bar, math boxes, reference markers or icon box in the zone view.
    for (int slot : {6, 7, 8, 9, 47, 50, 51, 54, 312, 313, 314, 315})
        EXPECT_FALSE(t[slot].isValid()) << slot;
    // QRect's corner points are inclusive, so a width of 500 ends at 499 and a height of 400 at
    // 399.
    EXPECT_EQ(t[CtrlRect::kScreen], QRect(QPoint(0, 0), QPoint(499, 399)));

    // Two channels on a narrow view: only as many boxes as fit.
    s.SetChannelLayout(1, 2);
    const QList<QRect> narrow = WfmZoneViewLayout(QSize(180, 300), font, s, z);
    int boxes = 0;
    for (int k = 0; k < 16; ++k)
        boxes += narrow[CtrlRect::ChannelBox(k)].isValid() ? 1 : 0;
    EXPECT_LT(boxes, 2);
    // At most sixteen boxes for many channels.
    s.SetChannelLayout(8, 32);
    // The width of 4000 leaves ample room, so the limit of sixteen is what ends the row here and
    // not the space.
    const QList<QRect> many = WfmZoneViewLayout(QSize(4000, 300), font, s, z);
    EXPECT_TRUE(many[CtrlRect::ChannelBox(15)].isValid());
    // A seventeenth box would fall on the math boxes' slots: they stay empty.
    for (int slot : {6, 7, 8, 9})
        EXPECT_FALSE(many[slot].isValid()) << slot;
}

TEST(WfmZoneViewWindow, AResizeRecomputesTheLayoutAndOtherwiseTheListStays)
{
    DsoDisplay display;
    WfmDisplayDlg dlg(&display, nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zone View"));
    EXPECT_EQ(dlg.size(), QSize(500, 400));
    const CtrlPanelParam s = FourChannels();
    ZONE_VIEW_SETTING z;
    WfmZoneViewInStep(z, s);
    // The first call computes the list and clears the stale flag; later calls return the kept list
    // until something marks it stale again.
    const QList<QRect> first = dlg.layoutRects(s, z);
    EXPECT_FALSE(dlg.isStale());
    CtrlPanelParam moved = s;
    moved.dbPosition[0] = 3.0;
    // Not stale: the cached list, whatever the settings say now.
    EXPECT_EQ(dlg.layoutRects(moved, z), first);
    dlg.show();
    // The window has to be on screen first, because Qt holds back resize events for a hidden
    // widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, jx::test::HangBound()));
    dlg.resize(700, 500);
    QCoreApplication::processEvents();
    // The resize only marks the list stale. The recomputation waits for the next layoutRects call,
    // so the flag must be read before that call.
    EXPECT_TRUE(dlg.isStale());
    const QList<QRect> resized = dlg.layoutRects(s, z);
    EXPECT_EQ(resized[CtrlRect::kScreen], QRect(QPoint(0, 0), QPoint(699, 499)));
}

// The host callbacks below capture nothing and reach the window through this pointer. It must be
// set before the display can call back, and cleared before the window goes away.
WfmSubWnd *g_window = nullptr;

TEST(WfmZoneViewWindow, TheZoneViewOfADemoAcquisitionIsPainted)
{
    using namespace DsoHwOrdinal;
    DsoHwCtrl ctrl{QString()};
    ASSERT_FALSE(HwOrdinal<DevList>(kScanDemoDevices)(&ctrl).isEmpty());
    ASSERT_EQ(HwOrdinal<Open>(kOpenDevices)(&ctrl, {QStringLiteral("Demo 1")}), 1);
    DsoDisplay display;
    {
        WfmSubWnd wnd(4, &ctrl, &display, nullptr);
        g_window = &wnd;
        auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
        // The callbacks are matched by position, and several share the same signature, so swapping
        // two of the lock functions would still compile.
        bind(
            &display, [] { return DsoStatus::kWaveform | DsoStatus::kRedraw; },
            [](bool l) { return g_window->lockData(l); }, [](bool l) { return g_window->lockDecodeList(l); },
            [](bool l) { return g_window->lockMathList(l); }, [](bool l) { return g_window->lockFFTList(l); },
            [] { return g_window->waveData(); }, [] { return g_window->refChannels(); },
            [] { return g_window->decodeHandlers(); }, [] { return g_window->mathResults(); },
            [] { return g_window->fftResults(); }, [] { return g_window->paintSetting(); },
            [] { return g_window->evSettings(); }, [] { return 1; }, [](int) { return QVariant(); });
        CtrlPanelParam s = wnd.ctrlParam();
        s.SetDefault();
        s.SetChannelLayout(1, 4);
        wnd.setCtrlParam(s, 0);
        // The hardware gets the same settings as the window, and acquisition starts only if they
        // were accepted, because && skips the run otherwise.
        ASSERT_TRUE(HwOrdinal<Apply>(kApplySettings)(&ctrl, s) && HwOrdinal<RunFn>(kRun)(&ctrl, 1));
        const WAVE_DATA *w = HwOrdinal<Read>(kReadWaveform)(&ctrl, 1);
        ASSERT_TRUE(w && w->dataPresent);
        wnd.setWaveData(*w);
        wnd.resize(1000, 700);
        wnd.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
        wnd.relayout();
        // Marks the middle half of the width, from 0.25 to 0.75, over the full height.
        wnd.showZoneView(0, 0.25, 0.75, 0.0, 1.0);
        ASSERT_TRUE(wnd.zoneViewDialog());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.zoneViewDialog(), jx::test::HangBound()));
        const ZONE_VIEW_SETTING z = wnd.zoneViewSetting();
        EXPECT_TRUE(z.flags & ZONE_VIEW_SETTING::kOn);
        // Half the screen: the first time base whose ten divisions exceed half the span.
        EXPECT_GT(10 * z.timePerDiv, 5 * s.i64TimeDiv);
        EXPECT_EQ(z.layout.size(), kCtrlRectCount);
        const PAINT_SETTING ps = wnd.paintSetting();
        EXPECT_TRUE(ps.secondWnd.IsShown());
        EXPECT_TRUE(ps.secondWndFrame.isValid());
        // Has the display draw now, so that the grabs below have a picture to show.
        display.UpdateThDraw();
        const QImage grab = wnd.zoneViewDialog()->grab().toImage();
        const QString dir = QStringLiteral(JX_BUILD_DIR "/grabs");
        QDir().mkpath(dir);
        ASSERT_TRUE(grab.save(dir + "/wfm-zone-view.png"));
        ASSERT_TRUE(wnd.grab().save(dir + "/wfm-zone-view-window.png"));
        // Samples every second pixel in both directions, about a quarter of the image, and counts
        // those brighter than 60 of 255. A picture left black would count 0.
        int lit = 0;
        for (int y = 0; y < grab.height(); y += 2)
            for (int x = 0; x < grab.width(); x += 2)
                lit += grab.pixelColor(x, y).lightness() > 60 ? 1 : 0;
        EXPECT_GT(lit, 100);
        // Closing only hides it; the record stays on.
        wnd.zoneViewDialog()->close();
        EXPECT_TRUE(wnd.zoneViewSetting().flags & ZONE_VIEW_SETTING::kOn);
        EXPECT_FALSE(wnd.paintSetting().secondWnd.IsShown());
        g_window = nullptr;
    }
    // The devices are closed only after the inner block has destroyed the window, which was given
    // a pointer to ctrl.
    HwOrdinal<Flag>(kCloseDevices)(&ctrl);
}

} // namespace

namespace {

WfmSubWnd *g_fftWindow = nullptr;

// Only the "FFT 1" tab's drawing area is painted by the window (the renderer's black FFT
// screen); a second FFT tab is left to paint itself.
TEST(WfmFftArea, OnlyTheFirstFftTabIsPaintedByTheWindow)
{
    DsoDisplay display;
    // No hardware object is passed: the test looks only at the background of the drawing areas and
    // needs no acquisition.
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    g_fftWindow = &wnd;
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
    bind(
        &display, [] { return DsoStatus::kWaveform; }, [](bool l) { return g_fftWindow->lockData(l); },
        [](bool l) { return g_fftWindow->lockDecodeList(l); }, [](bool l) { return g_fftWindow->lockMathList(l); },
        [](bool l) { return g_fftWindow->lockFFTList(l); }, [] { return g_fftWindow->waveData(); },
        [] { return g_fftWindow->refChannels(); }, [] { return g_fftWindow->decodeHandlers(); },
        [] { return g_fftWindow->mathResults(); }, [] { return g_fftWindow->fftResults(); },
        [] { return g_fftWindow->paintSetting(); }, [] { return g_fftWindow->evSettings(); }, [] { return 1; },
        [](int) { return QVariant(); });
    CtrlPanelParam s = wnd.ctrlParam();
    s.SetDefault();
    s.SetChannelLayout(1, 4);
    // Clears the list first so that it holds exactly the two items added below, both switched on.
    s.listFftItem.clear();
    for (int i = 0; i < 2; ++i) {
        CtrlPanelSubItem item;
        item.bOn = true;
        s.listFftItem.append(item);
    }
    wnd.setCtrlParam(s, 0);
    auto *first = new QWidget;
    auto *second = new QWidget;
    // Filled white by Qt itself, each area shows who painted it: black means the window drew over
    // it, white means it was left alone.
    first->setAutoFillBackground(true);
    second->setAutoFillBackground(true);
    first->setPalette(QPalette(Qt::white));
    second->setPalette(QPalette(Qt::white));
    // Adding a tab gives the widget a parent, which from then on owns and deletes it.
    wnd.reportTabs()->addTab(first, QStringLiteral("FFT 1"));
    wnd.reportTabs()->addTab(second, QStringLiteral("FFT 2"));
    // The area is named before the window is shown, so the resize that comes with showing it is
    // already handled for this widget.
    wnd.setFftDrawingArea(first);
    wnd.resize(1000, 700);
    wnd.show();
    wnd.showReportPane(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    QCoreApplication::processEvents();
    // The resize of the area laid out the FFT table for its size.
    EXPECT_EQ(wnd.hitRectsExtra().value(0), QRect(QPoint(0, 0), first->size()));
    const QImage painted = first->grab().toImage();
    EXPECT_EQ(painted.pixelColor(2, 2), QColor(Qt::black));
    wnd.reportTabs()->setCurrentIndex(1);
    // Even when the second tab is in front and handed over as the drawing area, the window must
    // not paint it.
    wnd.setFftDrawingArea(second);
    QCoreApplication::processEvents();
    const QImage other = second->grab().toImage();
    EXPECT_EQ(other.pixelColor(2, 2), QColor(Qt::white));
    g_fftWindow = nullptr;
}

} // namespace
