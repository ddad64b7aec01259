// ReadWaveform of a 64 MiB block from the simulated oscilloscope through libscopehw.so, as read,
// with averaging and with high resolution, bytes per second beside memcpy of the same amount.
// The simulator makes each acquisition while the timing is paused.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace DsoHwOrdinal;

constexpr int64_t kBytes = int64_t(64) << 20;

template <typename F> F ord(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

void readWaveform(benchmark::State &state, int32_t mode)
{
    ScopeBench bench;
    sim::SimScope::Options o = ScopeBench::scope(502, "ZS-RDBENCH");
    o.controller.storeMode = 1;
    o.waitForTrigger = true;
    o.sample = [](int, int64_t k) { return uint8_t(k * 7); };
    auto scope = bench.plug(o);
    DsoHwCtrl ctrl{QString()};
    ord<DevList>(kScanDevices)(&ctrl);
    if (ord<Open>(kOpenDevices)(&ctrl, {QStringLiteral("ZS-RDBENCH")}) != 1) {
        state.SkipWithError("no simulated oscilloscope");
        return;
    }
    CtrlPanelParam s;
    s.SetDefault();
    s.iChannelCount = 4;
    s.iGroupCount = 1;
    s.i64SampleRate = 1000000000;
    s.i64RecordLength = 64000000;
    s.iAcqMode = mode;
    s.iAvgCount = 16;
    s.iHiResBits = 2;
    for (int k = 0; k < 4; ++k) {
        s.i64ChannelWord[k] = k == 0 ? 0 : CtrlPanelParam::kChannelOff;
        s.dbProbeFactor[k] = 1.0;
        s.i64VoltDiv[k] = 100000;
    }
    ord<Apply>(kApplySettings)(&ctrl, s);
    ord<RunFn>(kRun)(&ctrl, 1);
    // One read before timing: the averages are made from the first frame (and its pages touched),
    // so the figure is the steady state of a running acquisition.
    scope->trigger();
    ord<Count>(kGetAcqStatus)(&ctrl);
    ord<Read>(kReadWaveform)(&ctrl, 1);
    int64_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scope->trigger();
        ord<Count>(kGetAcqStatus)(&ctrl);
        state.ResumeTiming();
        WAVE_DATA *w = ord<Read>(kReadWaveform)(&ctrl, 1);
        if (!w->dataPresent || w->bufferSizes.isEmpty() || w->bufferSizes[0] < kBytes - 16) {
            state.SkipWithError("short block");
            break;
        }
        read += w->bufferSizes[0];
        benchmark::DoNotOptimize(w->buffers[0]->data());
    }
    state.SetBytesProcessed(read);
    ord<Flag>(kStop)(&ctrl);
}

void BM_ReadWaveform64MiB(benchmark::State &state)
{
    readWaveform(state, 0x100);
}
BENCHMARK(BM_ReadWaveform64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadWaveform64MiBAveraged(benchmark::State &state)
{
    readWaveform(state, 0x200);
}
BENCHMARK(BM_ReadWaveform64MiBAveraged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadWaveform64MiBHighResolution(benchmark::State &state)
{
    readWaveform(state, 0x500);
}
BENCHMARK(BM_ReadWaveform64MiBHighResolution)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Memcpy64MiB(benchmark::State &state)
{
    const std::vector<uint8_t> data(size_t(kBytes), 0x5A);
    std::vector<uint8_t> buf(static_cast<size_t>(kBytes));
    for (auto _ : state) {
        std::memcpy(buf.data(), data.data(), size_t(kBytes));
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_Memcpy64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
