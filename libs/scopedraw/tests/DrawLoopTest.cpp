// The draw loop and the draw pass against the host double: one loop per renderer, stopping,
// suspension and pictures against passes, lock order and what an empty acquisition does.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/TestHost.h"

#include "common/format/ScopeNames.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Runs the renderer's draw loop against a host double that records its callbacks, and checks
// threading and ordering by the recorded events. A test binds the host to a display, sets the
// status the loop will read, starts the loop and waits for events or turns. Closing the host's
// gate holds a pass after its first lock, so that stopping, suspending or destroying can be tried
// in the middle of one; the gate has to be opened again before anything waits for that pass. Tests
// about a single pass call UpdateThDraw directly, without a loop.
constexpr int kDraw = DsoStatus::kWaveform | DsoStatus::kRedraw;

// The function is looked up by ordinal and called through a pointer, so the cast type has to match
// its real signature; the object goes in as the first argument.
void Start(DsoDisplay &d) { reinterpret_cast<DsoOrdinal::StartDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStartDrawThread))(&d); }
// With wait the call returns once the loop has ended; without it the loop is only told to stop and
// may still be inside a pass.
void Stop(DsoDisplay &d, bool wait)
{
    reinterpret_cast<DsoOrdinal::StopDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStopDrawThread))(&d, wait);
}

class DrawLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Code 128 is the zero code of MakeAnalogWave, so this is a flat trace at 0 V.
        host.wave = MakeAnalogWave({QByteArray(1000, char(128))}, 100000000);
        host.paint = MakePaintSetting(QRect(10, 10, 200, 100), QRect(), 1);
    }

    // Turns of the loop counted from now, waited for.
    bool Turns(int n)
    {
        // The counter keeps running across loops, so the wait is for a rise: at 7 calls, Turns(4)
        // waits for 11.
        const int from = host.StatusCalls();
        return host.WaitFor([&] { return host.StatusCalls() >= from + n; });
    }

    // Declared before the display so that it is destroyed after it; the display's loop may call
    // the host until the display is gone.
    TestHost host;
    DsoDisplay display;
};

TEST_F(DrawLoop, WithoutCallbacksNoLoopStartsAndPaintDrawsNothing)
{
    DsoDisplay bare;
    Start(bare);
    EXPECT_FALSE(bare.IsDrawRunning());
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    PAINT_SETTING s = MakePaintSetting(QRect(0, 0, 40, 40), QRect(), 1);
    bare.Paint(image.rect(), &painter, {}, &s);
    painter.end();
    // The pixel lies inside the plot, so a drawn background or trace would have changed it.
    EXPECT_EQ(image.pixelColor(25, 25), QColor(1, 2, 3));
}

TEST_F(DrawLoop, StartingTwiceRunsOneLoop)
{
    host.Bind(display);
    Start(display);
    Start(display);
    ASSERT_TRUE(Turns(4));
    // Four turns give a second loop, if there were one, time to ask for the status from its own
    // thread.
    EXPECT_EQ(host.StatusThreads(), 1u);
    Stop(display, true);
    EXPECT_FALSE(display.IsDrawRunning());
    // Once stopped, it may start again.
    Start(display);
    ASSERT_TRUE(Turns(2));
    Stop(display, true);
}

TEST_F(DrawLoop, StopWithoutWaitReturnsAtOnceAndWithWaitAfterTheLoop)
{
    host.Bind(display);
    host.status = kDraw;
    host.CloseGate();
    Start(display);
    // The recorded lock proves that the pass has begun; stopping earlier could end the loop before
    // it drew.
    ASSERT_TRUE(host.WaitFor([&] { return host.Count("lockWave(1)") == 1; }));
    Stop(display, false);
    EXPECT_TRUE(display.IsDrawRunning()); // still inside its pass
    // Opened before the waiting stop, which would otherwise wait for a pass that cannot finish.
    host.OpenGate();
    Stop(display, true);
    EXPECT_FALSE(display.IsDrawRunning());
    // The pass under way is completed and no further one starts.
    EXPECT_EQ(host.Count("drawPassDone"), 1);
}

TEST_F(DrawLoop, ClosingStatusEndsTheLoopWithoutAPass)
{
    host.Bind(display);
    host.status = 0x8101;
    Start(display);
    ASSERT_TRUE(host.WaitFor([&] { return !display.IsDrawRunning(); }));
    EXPECT_EQ(host.StatusCalls(), 1);
    EXPECT_EQ(host.Count("lockWave(1)"), 0);
}

// Releases that an earlier suspension did not take add no resource: one suspension still
// keeps every turn from drawing until it is released.
TEST_F(DrawLoop, SuspendedTurnsDrawNothingUntilReleased)
{
    // Both rounds must behave alike. If a stray release were counted, two of them would outweigh
    // the one suspension and the loop would draw.
    for (int unpaired : {0, 2}) {
        host.Bind(display);
        // Without this the second round would count the locks and passes of the first.
        host.ClearEvents();
        for (int i = 0; i < unpaired; ++i)
            display.SetSuspend(false);
        display.SetSuspend(true);
        host.status = kDraw;
        Start(display);
        // The loop keeps asking for the status while suspended; it is only the pass that is held
        // back.
        ASSERT_TRUE(Turns(4));
        EXPECT_EQ(host.Count("lockWave(1)"), 0) << unpaired << " unpaired releases";
        display.SetSuspend(false);
        EXPECT_TRUE(host.WaitFor([&] { return host.Count("drawPassDone") >= 1; }));
        Stop(display, true);
        host.status = 0;
    }
}

TEST_F(DrawLoop, TwoSuspensionsMakeAPictureWaitUntilOneIsReleased)
{
    host.Bind(display);
    display.SetSuspend(true);
    display.SetSuspend(true);
    std::atomic<bool> done{false};
    // The picture is made on its own thread because the call blocks while both suspensions are
    // held.
    std::thread picture([&] {
        WAVE_DATA empty;
        PAINT_SETTING s = MakePaintSetting(QRect(0, 0, 30, 30), QRect(), 1);
        s.altImageSet = true;
        const QImage image = display.GetPixmap(64, 48, &empty, {}, s).toImage();
        done = image.size() == QSize(64, 48);
        host.Record("picture");
    });
    // Waits the full 150 ms on success: the picture must not appear in that time.
    EXPECT_FALSE(host.WaitFor([&] { return host.Count("picture") > 0; }, 150ms));
    // One suspension is still held, and the picture goes through all the same; a pass would not.
    display.SetSuspend(false);
    EXPECT_TRUE(host.WaitFor([&] { return host.Count("picture") > 0; }));
    picture.join();
    EXPECT_TRUE(done);
    // Pairs the second suspension, so none is left when the display is destroyed.
    display.SetSuspend(false);
}

TEST_F(DrawLoop, SuspendingDuringAPassWaitsForItsEnd)
{
    host.Bind(display);
    host.status = kDraw;
    host.CloseGate();
    Start(display);
    ASSERT_TRUE(host.WaitFor([&] { return host.Count("lockWave(1)") == 1; }));
    // SetSuspend blocks until the pass ends, so this thread has to stay free to open the gate.
    std::thread suspender([&] {
        display.SetSuspend(true);
        host.Record("suspended");
    });
    EXPECT_FALSE(host.WaitFor([&] { return host.Count("suspended") > 0; }, 150ms));
    host.OpenGate();
    ASSERT_TRUE(host.WaitFor([&] { return host.Count("suspended") > 0; }));
    suspender.join();
    const std::vector<std::string> events = host.Events();
    const auto done = std::find(events.begin(), events.end(), "drawPassDone");
    const auto suspended = std::find(events.begin(), events.end(), "suspended");
    // If drawPassDone were missing, its position would be the end of the list and the comparison
    // would fail as well.
    EXPECT_LT(done - events.begin(), suspended - events.begin());
    display.SetSuspend(false);
    Stop(display, true);
}

TEST_F(DrawLoop, DestroyingMidPassWaitsForTheLoop)
{
    // Held by pointer so that the destructor can run on another thread while this one works the
    // gate.
    auto renderer = std::make_unique<DsoDisplay>();
    host.Bind(*renderer);
    host.status = kDraw;
    host.CloseGate();
    Start(*renderer);
    ASSERT_TRUE(host.WaitFor([&] { return host.Count("lockWave(1)") == 1; }));
    std::thread destroyer([&] {
        renderer.reset();
        host.Record("destroyed");
    });
    EXPECT_FALSE(host.WaitFor([&] { return host.Count("destroyed") > 0; }, 150ms));
    host.OpenGate();
    ASSERT_TRUE(host.WaitFor([&] { return host.Count("destroyed") > 0; }));
    destroyer.join();
    const std::vector<std::string> events = host.Events();
    // Being last shows that no callback reaches the host once the destructor has returned.
    EXPECT_EQ(events.back(), "destroyed");
    EXPECT_EQ(host.Count("drawPassDone"), 1);
}

TEST_F(DrawLoop, APassLocksInOrderAndReleasesInOrder)
{
    host.Bind(display);
    host.status = kDraw;
    Start(display);
    ASSERT_TRUE(host.WaitFor([&] { return host.Count("drawPassDone") >= 1; }));
    Stop(display, true);
    std::vector<std::string> locks;
    for (const std::string &e : host.Events()) {
        if (e.rfind("lock", 0) == 0 || e == "drawPassDone")
            locks.push_back(e);
        // Stops at the first pass, as the loop may have begun others before it was stopped.
        if (e == "drawPassDone")
            break;
    }
    // The wave lock encloses the rest: taken first, released last. The other three are released in
    // the order they were taken, not in reverse.
    const std::vector<std::string> expected = {"lockWave(1)",     "lockDecoders(1)", "lockMath(1)", "lockFFT(1)",
                                               "lockDecoders(0)", "lockMath(0)",     "lockFFT(0)",  "lockWave(0)",
                                               "drawPassDone"};
    EXPECT_EQ(locks, expected);
    EXPECT_TRUE(display.IsDrawnOnce());
}

TEST_F(DrawLoop, AFailedWaveLockEndsThePassWithNothingElseCalled)
{
    host.Bind(display);
    host.lockWaveAnswer = false;
    display.UpdateThDraw();
    // A lock that was refused must not be released, so lockWave(0) is missing too.
    EXPECT_EQ(host.Events(), std::vector<std::string>{"lockWave(1)"});
}

TEST_F(DrawLoop, AnAcquisitionWithoutDataEmptiesEveryLayerWithoutPassDone)
{
    host.Bind(display);
    // The fixture has no zoom view, and without one the zoom layer checked below would have
    // nothing to show.
    host.paint.ctrlRects[0][CtrlRect::kZoomView] = QRect(0, 0, 100, 10);
    display.UpdateThDraw();
    ASSERT_EQ(display.AnalogLayers(false).size(), 1);
    ASSERT_FALSE(display.ZoomLayer(false).isNull());
    auto param = reinterpret_cast<DsoOrdinal::GetCtrlParam>(DsoDisplayOrdinal(DsoOrdinal::kGetCtrlParam));
    // Writes into the renderer's own settings. A pass that took over the host's settings would
    // overwrite 77, so its survival shows that the pass without data left them alone.
    param(&display)->iChannelCount = 77; // marks the settings of the last pass
    host.ClearEvents();
    host.wave.dataPresent = false;
    display.UpdateThDraw();
    EXPECT_TRUE(display.AnalogLayers(false).isEmpty());
    EXPECT_TRUE(display.ZoomLayer(false).isNull());
    EXPECT_TRUE(display.SecondWndLayer().isNull());
    // The wave lock is still given back, although the pass ends early.
    EXPECT_EQ(host.Events(), (std::vector<std::string>{"lockWave(1)", "getWaveData", "lockWave(0)"}));
    EXPECT_EQ(param(&display)->iChannelCount, 77);
}

TEST_F(DrawLoop, AnEmptyFftListIsTakenAndLeavesTheFftLayer)
{
    host.Bind(display);
    display.UpdateThDraw();
    const QList<QImage> before = display.FftLayers();
    display.UpdateThDraw();
    EXPECT_EQ(host.Count("getFFTResults"), 2);
    EXPECT_EQ(display.FftLayers().size(), before.size());
}

TEST_F(DrawLoop, ResetPersistenceAndClearWaveformKeepTheListLengths)
{
    host.Bind(display);
    host.paint.param.iPanelCount = 2;
    host.paint.ctrlRects[1] = host.paint.ctrlRects[0];
    display.UpdateThDraw();
    ASSERT_EQ(display.AnalogLayers(false).size(), 2);
    display.ClearWaveform();
    const QList<QImage> cleared = display.AnalogLayers(false);
    // The layers become null but keep their places, so an index by pane stays valid.
    ASSERT_EQ(cleared.size(), 2);
    EXPECT_TRUE(cleared[0].isNull() && cleared[1].isNull());
    reinterpret_cast<DsoOrdinal::ResetPersistence>(DsoDisplayOrdinal(DsoOrdinal::kResetPersistence))(&display);
    EXPECT_TRUE(display.IsPersistClearPending());
    EXPECT_FALSE(display.IsStateLoaded());
}

} // namespace

namespace {

// The screen paints from the last pass's layers while the loop replaces them.
TEST_F(DrawLoop, PaintingWhileTheLoopDrawsReadsWholeLayers)
{
    // Two long channels: the pass gathers them side by side.
    host.wave = MakeAnalogWave({QByteArray(300000, char(150)), QByteArray(300000, char(100))}, 100000000);
    host.paint.param.i64TimeDiv = 300000000;
    host.paint.param.i64VoltDiv[0] = 200000;
    host.paint.param.iPanelMask[1] = 1;
    host.paint.ctrlRects[0][CtrlRect::kZoomView] = QRect(0, 0, 300, 30);
    host.Bind(display);
    host.status = kDraw;
    Start(display);
    int painted = 0;
    // The second limit ends the test if the loop stops making passes.
    while (host.Count("drawPassDone") < 6 && painted < 100000) {
        // Read before painting: a pass that ended during the paint would not guarantee that this
        // paint saw its layers.
        const bool passed = host.Count("drawPassDone") > 0;
        QImage image(220, 120, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        display.Paint(image.rect(), &painter, {}, nullptr);
        painter.end();
        ++painted;
        // Once a pass has ended, every paint shows its flat trace 1.1 divisions above the centre.
        if (passed) {
            // Code 150 is 22 above zero, or 0.22 V, which at 0.2 V a division gives the 1.1
            // divisions. If this fails the test leaves with the loop running, and the display's
            // destructor has to end it.
            ASSERT_EQ(image.pixel(110, 47), dso::ChannelColor(0).rgb()) << "paint " << painted;
        }
    }
    Stop(display, true);
    EXPECT_GE(host.Count("drawPassDone"), 6);
    EXPECT_GT(painted, 0);
}

// Pictures made on another thread (a file-saving task) never run inside a pass.
TEST_F(DrawLoop, PicturesFromAnotherThreadWaitForThePass)
{
    host.wave = MakeAnalogWave({QByteArray(100000, char(150))}, 100000000);
    host.paint.param.i64TimeDiv = 100000000;
    host.paint.param.i64VoltDiv[0] = 200000;
    host.Bind(display);
    host.status = kDraw;
    Start(display);
    std::thread saver([&] {
        for (int i = 0; i < 24; ++i) {
            PAINT_SETTING s = host.paint;
            // Sends the picture's layers to the separate picture set, so the ones the screen
            // paints from are not replaced.
            s.altImageSet = true;
            s.imageFlags = PAINT_SETTING::kImageMath | PAINT_SETTING::kImageDecode;
            WAVE_DATA data = host.wave;
            const QImage picture = display.GetPixmap(240, 130, &data, {}, s).toImage();
            // Recorded only when the trace is where it belongs, so the count of 24 checks the
            // content as well as the number of pictures.
            if (picture.pixel(110, 47) == dso::ChannelColor(0).rgb())
                host.Record("picture");
        }
    });
    saver.join();
    // The loop must still get its passes; a stream of pictures may delay them but not shut them
    // out.
    ASSERT_TRUE(host.WaitFor([&] { return host.Count("drawPassDone") >= 3; }));
    Stop(display, true);
    EXPECT_EQ(host.Count("picture"), 24);
    EXPECT_EQ(host.Overlaps(), 0);
}

} // namespace
