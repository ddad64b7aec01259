// What every draw pass asks of the active waveform window: a deep copy of its acquisition
// (four devices of 10^6 sample bytes) and its drawing settings laid out for a 1252 x 800 screen.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>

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

} // namespace

BENCHMARK_MAIN();
