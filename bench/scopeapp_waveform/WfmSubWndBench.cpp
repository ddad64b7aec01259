// What every draw pass asks of the active waveform window: a deep copy of its acquisition
// (four devices of 10^6 sample bytes) and its drawing settings laid out for a 1252 x 800 screen;
// and a whole frame of such a window (its paint settings and the renderer's paint) beside the
// renderer's own picture of the same record.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

namespace {

constexpr int64_t kBytesPerDevice = 1000000;
constexpr int kDevices = 4;

// Widgets need the application; the benchmark main makes none.
void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_scopeapp_waveform";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

WAVE_DATA MakeWave()
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.analogSampleRate = 1000000000;
    w.recordLength = kBytesPerDevice;
    for (int d = 0; d < kDevices; ++d) {
        w.buffers.append(MakeWaveBuffer(kBytesPerDevice));
        w.bufferSizes.append(kBytesPerDevice);
        w.analogCodes.append(50);
    }
    return w;
}

void BM_WaveDataCopy(benchmark::State &state)
{
    EnsureApp();
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    wnd.setWaveData(MakeWave());
    for (auto _ : state) {
        WAVE_DATA copy = wnd.waveData();
        benchmark::DoNotOptimize(copy.buffers.constFirst()->data());
    }
    state.SetBytesProcessed(state.iterations() * kDevices * kBytesPerDevice);
}
BENCHMARK(BM_WaveDataCopy)->Unit(benchmark::kMicrosecond);

void BM_PaintSetting(benchmark::State &state)
{
    EnsureApp();
    DsoDisplay display;
    WfmSubWnd wnd(&display);
    CtrlPanelParam s;
    s.iChannelCount = 4;
    s.iDisplayLayout = static_cast<int32_t>(state.range(0));
    wnd.setCtrlParam(s, WfmSubWnd::kScopeMode);
    for (auto _ : state) {
        PAINT_SETTING p = wnd.paintSetting(QSize(1252, 800), false);
        benchmark::DoNotOptimize(p.ctrlRects[0].constFirst());
    }
    state.SetItemsProcessed(state.iterations());
}
// One pane, and the four-pane layout.
BENCHMARK(BM_PaintSetting)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// A window of 1252 x 800 with four channels on: the paint settings it builds and the renderer's
// paint of the screen with them, one frame an iteration (items per second: frames per second).
WfmSubWnd *g_window = nullptr;

void BindHost(DsoDisplay &display, WfmSubWnd *wnd)
{
    g_window = wnd;
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
    bind(
        &display, [] { return DsoStatus::kWaveform | DsoStatus::kRedraw; },
        [](bool l) { return g_window->lockData(l); }, [](bool l) { return g_window->lockDecodeList(l); },
        [](bool l) { return g_window->lockMathList(l); }, [](bool l) { return g_window->lockFFTList(l); },
        [] { return g_window->waveData(); }, [] { return g_window->refChannels(); },
        [] { return g_window->decodeHandlers(); }, [] { return g_window->mathResults(); },
        [] { return g_window->fftResults(); }, [] { return g_window->paintSetting(); },
        [] { return g_window->evSettings(); }, [] { return 1; }, [](int) { return QVariant(); });
}

CtrlPanelParam FourChannels()
{
    CtrlPanelParam s;
    s.SetDefault();
    s.SetChannelLayout(4, 4);
    for (int ch = 0; ch < 4; ++ch) {
        s.i64VoltDiv[ch] = 1000000;
        s.dbProbeFactor[ch] = 1.0;
        s.dbPosition[ch] = ch - 1.5;
    }
    s.i64TimeDiv = 100000;
    return s;
}

void BM_WindowFrame(benchmark::State &state)
{
    EnsureApp();
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    BindHost(display, &wnd);
    wnd.setCtrlParam(FourChannels(), 0);
    wnd.setWaveData(MakeWave());
    display.UpdateThDraw();
    const QSize size(1252, 800);
    QImage screen(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        PAINT_SETTING p = wnd.paintSetting(size, false);
        QPainter painter(&screen);
        display.Paint(QRect(QPoint(0, 0), size), &painter, {}, &p);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetItemsProcessed(state.iterations());
    g_window = nullptr;
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

// The renderer's own picture of the same record and settings, for comparison.
void BM_RendererPixmap(benchmark::State &state)
{
    EnsureApp();
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    wnd.setCtrlParam(FourChannels(), 0);
    WAVE_DATA wave = MakeWave();
    PAINT_SETTING p = wnd.paintSetting(QSize(1252, 800), true);
    p.imageFlags |= PAINT_SETTING::kImageRelayout;
    for (auto _ : state) {
        QPixmap picture = display.GetPixmap(1252, 800, &wave, {}, p);
        benchmark::DoNotOptimize(picture.cacheKey());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RendererPixmap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
