// The waveform window with a real renderer: its settings slots, its locks across threads, the
// deep copies it hands out, the drawing settings it builds, a demo acquisition of the hardware
// library painted through it and hit by the mouse, and its panels.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "common/format/ScopeNames.h"
#include "libs/scopehw/scopehw.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QListView>

#include <QDir>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// The renderer's host: the callbacks answer for one window, as the main window's do for its
// active one.
WfmSubWnd *g_window = nullptr;
int g_status = DsoStatus::kWaveform | DsoStatus::kRedraw;

void BindHost(DsoDisplay &display, WfmSubWnd *window)
{
    g_window = window;
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
    bind(
        &display, [] { return g_status; }, [](bool l) { return g_window && g_window->lockData(l); },
        [](bool l) { return g_window && g_window->lockDecodeList(l); },
        [](bool l) { return g_window && g_window->lockMathList(l); },
        [](bool l) { return g_window && g_window->lockFFTList(l); },
        [] { return g_window ? g_window->waveData() : WAVE_DATA(); },
        [] { return g_window ? g_window->refChannels() : QList<REF_CH_INFO>(); },
        [] { return g_window ? g_window->decodeHandlers() : QList<dso::LaDecodeHandler *>(); },
        [] { return g_window ? g_window->mathResults() : QList<WAVE_CAL_DATA>(); },
        [] { return g_window ? g_window->fftResults() : QList<WAVE_CAL_DATA>(); },
        [] { return g_window ? g_window->paintSetting() : PAINT_SETTING(); },
        [] { return g_window ? g_window->evSettings() : EV_SETTINGS(); }, [] { return 1; },
        [](int) { return QVariant(); });
}

template <typename F> F HwOrdinal(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

// Two demo channels on, the others off.
CtrlPanelParam DemoSettings()
{
    CtrlPanelParam s;
    s.SetDefault();
    s.iChannelCount = 4;
    for (int ch = 0; ch < 4; ++ch)
        s.i64ChannelWord[ch] = ch < 2 ? 0 : CtrlPanelParam::kChannelOff;
    s.i64VoltDiv[0] = 500000;
    s.i64VoltDiv[1] = 1000000;
    s.dbProbeFactor[0] = s.dbProbeFactor[1] = 1.0;
    s.dbPosition[0] = 2.0;
    s.dbPosition[1] = -2.0;
    s.listDemoSignal[0] = DemoSignal{1, 0, 1000000, 800000, 0};
    s.listDemoSignal[1] = DemoSignal{1, 1, 250000, 1500000, 200000};
    s.i64TimeDiv = 1000000;   // 1 µs: a few periods of each signal on the screen
    return s;
}

// One acquisition of the hardware library's demo instrument with `s`.
bool DemoAcquisition(const CtrlPanelParam &s, WAVE_DATA *out)
{
    using namespace DsoHwOrdinal;
    DsoHwCtrl ctrl{QString()};
    if (HwOrdinal<DevList>(kScanDemoDevices)(&ctrl).isEmpty())
        return false;
    if (HwOrdinal<Open>(kOpenDevices)(&ctrl, {QStringLiteral("Demo 1")}) != 1)
        return false;
    if (!HwOrdinal<Apply>(kApplySettings)(&ctrl, s) || !HwOrdinal<RunFn>(kRun)(&ctrl, 1))
        return false;
    const WAVE_DATA *w = HwOrdinal<Read>(kReadWaveform)(&ctrl, 1);
    if (!w || !w->dataPresent)
        return false;
    *out = DeepCopyWave(*w);
    HwOrdinal<Flag>(kCloseDevices)(&ctrl);
    return true;
}

int CountColour(const QImage &image, const QRect &area, QRgb colour, QPoint *first = nullptr)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == colour) {
                if (n++ == 0 && first)
                    *first = QPoint(x, y);
            }
    return n;
}

QString GrabPath(const QString &name)
{
    const QString dir = QStringLiteral(JX_BUILD_DIR "/grabs");
    QDir().mkpath(dir);
    return dir + '/' + name;
}

// A bounded wait for a condition another thread makes true; no fixed sleep.
template <typename F> bool WaitUntil(F done)
{
    const auto end = std::chrono::steady_clock::now() + jx::test::HangGuard();
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(WfmSubWndSettings, EachWorkModeKeepsItsOwnSlot)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    CtrlPanelParam a;
    a.iChannelCount = 2;
    CtrlPanelParam b;
    b.iChannelCount = 3;
    // Mode 0 stores into the current mode's slot; 1 switches to EV mode and stores there.
    ASSERT_TRUE(wnd.setCtrlParam(a, 0));
    ASSERT_TRUE(wnd.setCtrlParam(b, WfmSubWnd::kEvMode));
    EXPECT_FALSE(wnd.setCtrlParam(b, WfmSubWnd::kWorkModes));
    EXPECT_FALSE(wnd.setCtrlParam(b, -1));
    EXPECT_EQ(wnd.workMode(), WfmSubWnd::kEvMode);
    EXPECT_EQ(wnd.ctrlParam().iChannelCount, 3);
    ASSERT_TRUE(wnd.setWorkMode(WfmSubWnd::kScopeMode));
    EXPECT_EQ(wnd.ctrlParam().iChannelCount, 2);
    ASSERT_TRUE(wnd.setWorkMode(WfmSubWnd::kEvMode));
    EXPECT_EQ(wnd.ctrlParam().iChannelCount, 3);
    EXPECT_EQ(wnd.ctrlParam(WfmSubWnd::kScopeMode).iChannelCount, 2);
    EXPECT_EQ(wnd.ctrlParam(WfmSubWnd::kPowerSeqMode).iChannelCount, CtrlPanelParam().iChannelCount);
    EXPECT_FALSE(wnd.setWorkMode(7));
    EXPECT_EQ(wnd.workMode(), WfmSubWnd::kEvMode);
}

TEST(WfmSubWndSettings, ADemoWindowMarksEverySlotAndWhatIsStoredLater)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    EXPECT_FALSE(wnd.ctrlParam().IsDemo());
    wnd.setDemo(true);
    for (int mode = 0; mode < WfmSubWnd::kWorkModes; ++mode)
        EXPECT_TRUE(wnd.ctrlParam(mode).IsDemo()) << mode;
    CtrlPanelParam plain;
    ASSERT_FALSE(plain.IsDemo());
    wnd.setCtrlParam(plain, WfmSubWnd::kScopeMode);
    EXPECT_TRUE(wnd.ctrlParam().IsDemo());
    EXPECT_TRUE(wnd.paintSetting().param.IsDemo());
}

TEST(WfmSubWndLocks, ALockHeldOnOneThreadBlocksAnotherUntilItsUnlock)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    using Take = bool (WfmSubWnd::*)(bool);
    for (Take take : {&WfmSubWnd::lockData, &WfmSubWnd::lockDecodeList, &WfmSubWnd::lockMathList,
                      &WfmSubWnd::lockFFTList}) {
        ASSERT_TRUE((wnd.*take)(true));
        std::atomic<bool> started{false};
        std::atomic<bool> taken{false};
        auto other = std::async(std::launch::async, [&] {
            started = true;
            const bool locked = (wnd.*take)(true);
            taken = true;
            // The other thread's unlock of a lock it does not hold is refused.
            return locked && (wnd.*take)(false);
        });
        ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
        ASSERT_TRUE(WaitUntil([&] { return wnd.lockWaiters() > 0; }));
        EXPECT_FALSE(taken.load());
        ASSERT_TRUE((wnd.*take)(false));
        ASSERT_EQ(other.wait_for(jx::test::HangGuard()), std::future_status::ready);
        EXPECT_TRUE(other.get());
        EXPECT_TRUE(taken.load());
        // Free again: the owner's pair balanced, and an unpaired unlock is refused.
        EXPECT_FALSE((wnd.*take)(false));
    }
}

TEST(WfmSubWndLocks, AnUnlockFromAThreadThatDoesNotHoldTheLockIsRefused)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    ASSERT_TRUE(wnd.lockData(true));
    auto other = std::async(std::launch::async, [&] { return wnd.lockData(false); });
    ASSERT_EQ(other.wait_for(jx::test::HangGuard()), std::future_status::ready);
    EXPECT_FALSE(other.get());
    // Still held by this thread, which reads under it as a draw pass does.
    EXPECT_FALSE(wnd.waveData().dataPresent);
    EXPECT_TRUE(wnd.lockData(false));
    EXPECT_FALSE(wnd.lockData(false));
}

TEST(WfmSubWndData, CopiesInAndOutAreDeep)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    WAVE_DATA frame;
    frame.dataPresent = true;
    frame.analogCodes = {1};
    frame.buffers.append(MakeWaveBuffer(16));
    frame.bufferSizes.append(16);
    (*frame.buffers[0])[3] = 42;
    wnd.setWaveData(frame);
    (*frame.buffers[0])[3] = 7;   // the acquisition worker reuses its buffer
    WAVE_DATA copy = wnd.waveData();
    ASSERT_EQ(copy.buffers.size(), 1);
    EXPECT_EQ((*copy.buffers[0])[3], 42);
    (*copy.buffers[0])[3] = 9;
    EXPECT_EQ((*wnd.waveData().buffers[0])[3], 42);
    EXPECT_TRUE(wnd.hasWaveData());

    QList<WAVE_CAL_DATA> math{WAVE_CAL_DATA()};
    math[0].values = {1.0, 2.0};
    wnd.setMathResults(math);
    QList<WAVE_CAL_DATA> read = wnd.mathResults();
    read[0].values[0] = 5.0;
    EXPECT_EQ(wnd.mathResults()[0].values[0], 1.0);
    QByteArray bytes("abc");
    wnd.setMeasResult(bytes);
    QByteArray out = wnd.measResult();
    out[0] = 'x';
    EXPECT_EQ(wnd.measResult(), QByteArray("abc"));
}

TEST(WfmSubWndPaintSetting, RectanglesAreTheRenderersLayoutForTheWidgetSize)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    const CtrlPanelParam s = DemoSettings();
    wnd.setCtrlParam(s, WfmSubWnd::kScopeMode);
    wnd.resize(820, 560);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    const QSize size = wnd.drawingWidget()->size();
    ASSERT_FALSE(size.isEmpty());

    struct Case
    {
        bool picture;
        QVariant env5;   // invalid: no environment source
        bool showAcqTime;
    };
    for (const Case &c : {Case{false, QVariant(), false}, Case{true, QVariant(true), true},
                          Case{false, QVariant(false), false}, Case{false, QVariant(1), true}}) {
        if (c.env5.isValid())
            wnd.setEnvSource([v = c.env5](int key) { return key == WfmSubWnd::kEnvShowAcqTime ? v : QVariant(); });
        else
            wnd.setEnvSource(nullptr);
        const PAINT_SETTING ps = wnd.paintSetting(c.picture);
        PAINT_SETTING direct;
        display.RecalculateCtrlRect(&direct, wnd.ctrlParam(), size, wnd.screenFont());
        // One zone in use: its table is the renderer's, the others are not drawn.
        EXPECT_EQ(ps.ctrlRects[0], direct.ctrlRects[0]);
        for (int p = 1; p < kPaintPanes; ++p)
            EXPECT_TRUE(ps.ctrlRects[p].isEmpty()) << "pane " << p;
        // The waveform area is the surface less the zoom view bar at its top.
        const int bar = 3 * QFontMetrics(wnd.screenFont()).height();
        EXPECT_EQ(ps.ctrlRects[0][CtrlRect::kScreen], QRect(QPoint(0, bar), QPoint(size.width() - 1, size.height() - 1)));
        EXPECT_EQ(wnd.hitRects(0), direct.ctrlRects[0]);
        EXPECT_EQ(ps.imageFlags, 7);
        EXPECT_EQ(ps.altImageSet, c.picture);
        EXPECT_EQ(ps.showAcqTime, c.showAcqTime);
        EXPECT_EQ(ps.screenFont, wnd.screenFont());
    }
}

// A shown window on a demo acquisition, its renderer's host bound to it.
class WfmSubWndDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DemoAcquisition(DemoSettings(), &frame));
        BindHost(display, &wnd);
        wnd.setCtrlParam(DemoSettings(), WfmSubWnd::kScopeMode);
        wnd.resize(900, 600);
        wnd.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    }
    void TearDown() override { g_window = nullptr; }

    WAVE_DATA frame;
    DsoDisplay display;
    WfmSubWnd wnd{&display};
};

TEST_F(WfmSubWndDrawing, ADemoAcquisitionIsPaintedGrabbedAndHitByTheMouse)
{
    wnd.setDemo(true);
    wnd.setWaveData(frame);
    display.UpdateThDraw();   // one draw pass through the host callbacks
    ASSERT_TRUE(display.IsDrawnOnce());

    const QImage screen = wnd.grab().toImage();
    ASSERT_TRUE(screen.save(GrabPath("wfm-demo-window.png")));
    const QRect plot = wnd.paintSetting().Rect(0, CtrlRect::kPlot).translated(wnd.drawingWidget()->pos());
    ASSERT_FALSE(plot.isNull());
    QPoint onTrace[2];
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_GT(CountColour(screen, plot, dso::ChannelColor(ch).rgb(), &onTrace[ch]), 100) << ch;
    EXPECT_EQ(CountColour(screen, plot, dso::ChannelColor(2).rgb()), 0);

    // A press on each trace names its channel; one far from both names none.
    QSignalSpy hits(&wnd, &WfmSubWnd::sig_AnalogChannelHit);
    for (int ch = 0; ch < 2; ++ch) {
        const QPoint at = onTrace[ch] - wnd.drawingWidget()->pos();
        EXPECT_EQ(wnd.analogChannelAt(at), ch);
        QTest::mouseClick(wnd.drawingWidget(), Qt::LeftButton, Qt::NoModifier, at);
    }
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0][0].toInt(), 0);
    EXPECT_EQ(hits[1][0].toInt(), 1);
    EXPECT_EQ(wnd.analogChannelAt(QPoint(-5, -5)), -1);

    // The picture: its own layers, the same traces.
    const QImage picture = wnd.GetPixmap(QSize(640, 480)).toImage();
    ASSERT_EQ(picture.size(), QSize(640, 480));
    ASSERT_TRUE(picture.save(GrabPath("wfm-demo-picture.png")));
    const QRect picturePlot = wnd.paintSetting(QSize(640, 480), true).Rect(0, CtrlRect::kPlot);
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_GT(CountColour(picture, picturePlot, dso::ChannelColor(ch).rgb()), 50) << ch;
}

TEST_F(WfmSubWndDrawing, TheRenderersOwnDrawLoopReadsTheWindowWhileTheGuiStoresAcquisitions)
{
    auto start = reinterpret_cast<DsoOrdinal::StartDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStartDrawThread));
    auto stop = reinterpret_cast<DsoOrdinal::StopDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStopDrawThread));
    start(&display);
    // The GUI thread keeps storing and painting while the loop locks and reads on its thread.
    for (int i = 0; i < 20; ++i) {
        wnd.setWaveData(frame);
        wnd.drawingWidget()->repaint();
    }
    ASSERT_TRUE(WaitUntil([&] { return display.IsDrawnOnce(); }));
    stop(&display, true);
    EXPECT_EQ(wnd.lockWaiters(), 0);
    // Every lock is free again: this thread takes and gives each.
    EXPECT_TRUE(wnd.lockData(true) && wnd.lockData(false));
    EXPECT_TRUE(wnd.lockDecodeList(true) && wnd.lockDecodeList(false));
    EXPECT_TRUE(wnd.lockMathList(true) && wnd.lockMathList(false));
    EXPECT_TRUE(wnd.lockFFTList(true) && wnd.lockFFTList(false));
    const QImage screen = wnd.grab().toImage();
    const QRect plot = wnd.paintSetting().Rect(0, CtrlRect::kPlot);
    EXPECT_GT(CountColour(screen, plot, dso::ChannelColor(0).rgb()), 100);
}

TEST_F(WfmSubWndDrawing, ARepaintDoesNotWaitForAPassHoldingTheDataLock)
{
    REF_CH_INFO ref;
    ref.label = QStringLiteral("R1");
    wnd.setRefChannels({ref});
    std::promise<void> release;
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    auto pass = std::async(std::launch::async, [&] {
        wnd.lockData(true);
        held = true;
        // Bounded: a repaint that waited for the lock would end here, and fail below.
        release.get_future().wait_for(jx::test::HangGuard());
        released = true;
        wnd.lockData(false);
    });
    ASSERT_TRUE(WaitUntil([&] { return held.load(); }));
    wnd.drawingWidget()->repaint();
    EXPECT_FALSE(released.load());
    release.set_value();
    ASSERT_EQ(pass.wait_for(jx::test::HangGuard()), std::future_status::ready);
    ASSERT_EQ(wnd.refChannels().size(), 1);
    EXPECT_EQ(wnd.refChannels()[0].label, QStringLiteral("R1"));
}

TEST(WfmSubWndPanels, TheMeasurementPanelShowsHidesAndToggles)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    wnd.show();
    // The panel starts open; hidden, its column keeps only the tab bar.
    EXPECT_TRUE(wnd.isMeasPanelVisible());
    const QListView *times = wnd.findChild<QListView *>(QStringLiteral("TimeMeasList"));
    ASSERT_NE(times, nullptr);
    struct Step
    {
        int show;
        bool visible;
    };
    for (const Step &step : {Step{-1, false}, Step{-1, true}, Step{1, true}, Step{1, true}, Step{0, false},
                             Step{true, true}, Step{false, false}}) {
        wnd.setMeasPanelVisible(step.show);
        EXPECT_EQ(wnd.isMeasPanelVisible(), step.visible) << step.show;
        EXPECT_EQ(times->isVisible(), step.visible) << step.show;
        EXPECT_TRUE(wnd.measPanel()->isVisible()) << step.show;
    }
}

TEST(WfmSubWndPanels, TheReportAreaSplitsEightyToTwentyOnlyWithTabs)
{
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    wnd.resize(800, 1000);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));
    EXPECT_FALSE(wnd.isReportAreaVisible());
    wnd.setReportAreaVisible(true);
    EXPECT_TRUE(wnd.isReportAreaVisible());
    wnd.setReportAreaVisible(false);
    EXPECT_FALSE(wnd.reportTabs()->isVisible());

    wnd.reportTabs()->addTab(new QWidget, QStringLiteral("FFT 1"));
    wnd.setReportAreaVisible(true);
    const QList<int> sizes = wnd.reportSplitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    const int total = sizes[0] + sizes[1];
    EXPECT_NEAR(double(sizes[1]) / total, 0.2, 0.01);
    wnd.grab().save(GrabPath("wfm-report-area.png"));
    wnd.setReportAreaVisible(false);
    EXPECT_FALSE(wnd.reportTabs()->isVisible());
    EXPECT_TRUE(wnd.drawingWidget()->isVisible());
}

} // namespace
