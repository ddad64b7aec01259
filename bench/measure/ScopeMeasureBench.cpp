// Throughput of the measurement engine on an oscilloscope acquisition: 10^8 samples of one 8-bit
// channel (a 1 MHz square at 1 GS/s through the simulated front end) turned into the engine's
// analog record, and the engine's period walk over all of them (samples per second each).
#include "common/scope/wave/WaveRecords.h"
#include "core/measure/LaMeasScopeInput.h"
#include "core/measure/LaMeasThread.h"
#include "sim/scope/SignalModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One acquisition per size, built once.
const WAVE_DATA &Acquisition(int64_t n)
{
    static std::unique_ptr<WAVE_DATA> wave;
    static int64_t built = -1;
    if (built != n) {
        sim::SignalModel model;
        model[0] = sim::Wave(sim::Waveform::Square, 1.5, 1e6);
        sim::WaveFill fill;
        fill.mask = 1;
        fill.samples = n;
        fill.rate = 1000000000;
        wave = std::make_unique<WAVE_DATA>();
        sim::FillWaveData(*wave, model, fill);
        built = n;
    }
    return *wave;
}

void BM_ScopeInputBuild(benchmark::State &state)
{
    const int64_t n = state.range(0);
    const WAVE_DATA &wave = Acquisition(n);
    for (auto _ : state) {
        LaMeasScopeInput input;
        input.Build(wave);
        benchmark::DoNotOptimize(input.Analog().data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScopeInputBuild)->Arg(100000000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ScopePeriodWalk(benchmark::State &state)
{
    const int64_t n = state.range(0);
    LaMeasScopeInput input;
    input.Build(Acquisition(n));
    LaMeasThread worker;
    input.BindTo(worker);
    worker.BeginRun();
    for (auto _ : state) {
        LA_RUNTIME_MEAS_VAR r;
        r.type = kMeasAPeriod;
        r.chA = r.chB = kMeasAnalogChannelBase;
        r.start = 0;
        r.end = ~uint64_t(0);
        worker.Compute(r);
        benchmark::DoNotOptimize(r.value);
        if (!r.valid)
            state.SkipWithError("no period found");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScopePeriodWalk)->Arg(100000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
