// Throughput of the measurement worker: the edge count walks 10^8 stored changes of a capture in
// memory (samples per second = changes walked), and the analog statistics read 10^8 samples.
#include "core/data/CaptureLists.h"
#include "core/measure/LaMeasThread.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// One capture per size, built once: channel 0 toggles at every entry, channel 1 every 7th.
CaptureLists &Capture(int64_t n)
{
    // Only the latest size is kept. Asking for another size destroys the old lists, so a reference
    // from an earlier call must not be used after that.
    static std::unique_ptr<CaptureLists> lists;
    static int64_t built = -1;
    if (built != n) {
        lists = std::make_unique<CaptureLists>();
        lists->UseRamLists();
        lists->SetChannelBits(8);
        constexpr int64_t kBatch = 1 << 16;
        std::vector<uint64_t> ts(kBatch);
        std::vector<uint8_t> samples(kBatch);
        for (int64_t i = 0; i < n; i += kBatch) {
            // The last batch may be short: 10,000,000 entries make 152 full batches and one of
            // 38,528.
            const int64_t m = std::min(kBatch, n - i);
            for (int64_t k = 0; k < m; ++k) {
                ts[size_t(k)] = uint64_t(i + k) * 1000;
                // Entry 7 gives 1 | 2 = 3 and entry 8 gives 0 | 2 = 2: bit 0 follows the parity,
                // bit 1 flips at multiples of 7.
                samples[size_t(k)] = uint8_t(((i + k) & 1) | ((((i + k) / 7) & 1) << 1));
            }
            lists->AppendEntries(ts.data(), samples.data(), uint64_t(m));
        }
        lists->PrepareForRead();
        // Recorded last, once the lists are complete and ready for reading.
        built = n;
    }
    return *lists;
}

void BM_EdgeCountWalk(benchmark::State &state)
{
    const int64_t n = state.range(0);
    CaptureLists &lists = Capture(n);
    LaMeasThread worker;
    worker.SetCaptureLists(&lists);
    worker.BeginRun();
    for (auto _ : state) {
        // A new request each time, so an earlier result cannot satisfy the check below.
        LA_RUNTIME_MEAS_VAR r;
        r.type = kMeasEdgeCount;
        r.chA = r.chB = 0;
        r.start = 0;
        // One step past the last entry at (n - 1) * 1000, so the range covers them all. The first
        // entry only sets the level, which leaves n - 1 edges.
        r.end = uint64_t(n) * 1000;
        worker.Compute(r);
        // The count itself is the result kept from the optimiser.
        if (r.textTotal != QString::number(n - 1)) {
            state.SkipWithError("wrong edge count");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EdgeCountWalk)->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WaveStats(benchmark::State &state)
{
    const int64_t n = state.range(0);
    std::vector<AnalogChannelData> records(1);
    AnalogChannelData &rec = records[0];
    rec.zeroLevel = 2048;
    rec.scale = -0.001;
    rec.probeFactor = 1;
    rec.samplePeriodPs = 1000;
    // At two bytes a sample, the larger run holds 200 MB.
    rec.samples.resize(size_t(n));
    // A square wave with a period of 100 samples: 50 near 3000, then 50 near 1000. The small
    // remainders add ripple, so the levels are not perfectly flat; sample 57 is 1000 + 2.
    for (int64_t i = 0; i < n; ++i)
        rec.samples[size_t(i)] = int16_t((i / 50) % 2 ? 1000 + (i % 5) : 3000 - (i % 3));
    rec.sampleCount = n;
    LaMeasThread worker;
    worker.SetAnalogData(records.data(), 1, 0);
    LA_RUNTIME_MEAS_VAR r;
    r.chA = r.chB = kMeasAnalogChannelBase;
    r.start = 0;
    r.end = uint64_t(n) * 1000;
    for (auto _ : state) {
        // Calls the engine directly instead of going through Compute, so only the statistics are
        // timed.
        const ANALOG_WAVE_STATS s = worker.Engine().GetWaveStats(r);
        benchmark::DoNotOptimize(s.top);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WaveStats)->Arg(10000000)->Arg(100000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
