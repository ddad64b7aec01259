// The waveform window across threads: the renderer's own draw loop, an analysis worker and the
// GUI thread reach the window at once, the draw loop and the worker through the host callbacks
// with the four locks in their order (data, decode, math, FFT), the GUI thread storing
// acquisitions, settings and layouts. Run under ThreadSanitizer with the thread tests.
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QTest>

#include <atomic>
#include <thread>

namespace {

WfmSubWnd *g_window = nullptr;

WAVE_DATA Record(int64_t position)
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.analogCodes = {1};
    w.recordLength = 2000;
    w.i64Item4 = 2000;
    w.analogSampleRate = 1000000000;
    w.i64Item7 = 200000;
    w.acqHorzPosition = position;
    w.channelsPerDevice = 1;
    w.buffers.append(MakeWaveBuffer(4000));
    w.bufferSizes.append(4000);
    for (int i = 0; i < 4000; ++i)
        (*w.buffers[0])[size_t(i)] = uint8_t(i * 7);
    return w;
}

TEST(WfmSubWndThreads, DrawLoopWorkerAndGuiShareTheWindowInTheirLockOrder)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    g_window = &wnd;
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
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
    wnd.resize(900, 600);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd, jx::test::HangBound()));

    auto start = reinterpret_cast<DsoOrdinal::StartDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStartDrawThread));
    auto stop = reinterpret_cast<DsoOrdinal::StopDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kStopDrawThread));
    auto wake = reinterpret_cast<DsoOrdinal::WakeDrawThread>(DsoDisplayOrdinal(DsoOrdinal::kWakeDrawThread));
    start(&display);

    std::atomic<bool> done{false};
    std::atomic<int> workerRounds{0};
    std::thread worker([&] {
        // The analysis worker: the data lock, the results in the renderer's order, settings.
        while (!done.load()) {
            wnd.lockData(true);
            const WAVE_DATA w = wnd.waveData();
            wnd.lockDecodeList(true);
            wnd.lockMathList(true);
            wnd.lockFFTList(true);
            wnd.lockFFTList(false);
            wnd.lockMathList(false);
            wnd.lockDecodeList(false);
            wnd.lockData(false);
            MEAS_SETTINGS meas = wnd.measSettings();
            meas.i64MeasParam1 = w.recordLength;
            wnd.setMeasSettings(meas);
            wnd.setMathResults({WAVE_CAL_DATA()});
            wnd.setFFTResults({});
            wnd.setMeasResult(QByteArray(8, char(workerRounds.load() & 0x7F)));
            (void)wnd.paintSetting();
            ++workerRounds;
        }
    });
    for (int i = 0; i < 200; ++i) {
        wnd.setWaveData(Record(i * 1000));
        CtrlPanelParam p = wnd.ctrlParam();
        p.dbPosition[i % 4] = (i % 7) - 3;
        wnd.setCtrlParam(p, 0);
        wnd.relayout();
        (void)wnd.hitTest(QPoint(100 + i, 200));
        wake(&display);
        if (i % 20 == 0)
            wnd.drawingWidget()->repaint();
    }
    // Bounded: the worker has taken its turns alongside.
    for (int i = 0; i < 2000 && workerRounds.load() < 20; ++i)
        std::this_thread::yield();
    done = true;
    worker.join();
    stop(&display, true);
    g_window = nullptr;
    EXPECT_GE(workerRounds.load(), 1);
    EXPECT_EQ(wnd.lockWaiters(), 0);
    EXPECT_EQ(wnd.waveData().acqHorzPosition, 199000);
    EXPECT_TRUE(wnd.lockData(true) && wnd.lockData(false));
}

} // namespace
