// The measurement engine's per-pass conversion of a four-channel record of 10^6 points (8- and
// 16-bit layouts) and the level step over one channel, in samples per second.
#include "libs/scopecalc/tests/MeasurementAccess.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using A = JxMeasurementTest;

constexpr int64_t kPoints = 1000000;
constexpr int kChannels = 4;

// One device of four channels, one sample per channel a frame (codes 52 and 55).
WAVE_DATA Record(int code)
{
    // One buffer holds all four channels interleaved, so code 52 needs 4,000,000 bytes and code 55
    // needs 8,000,000.
    const int bytes = code == 52 ? 1 : 2;
    WAVE_DATA w;
    w.analogSampleRate = 1000000000;
    w.recordLength = kPoints;
    w.channelsPerDevice = kChannels;
    WaveBuffer buffer = MakeWaveBuffer(kPoints * kChannels * bytes);
    // The fixed seed gives the same bytes on each run, so differences in time do not come from the
    // data.
    std::mt19937 rng(7);
    for (auto &b : *buffer)
        b = uint8_t(rng());
    w.buffers.append(buffer);
    w.bufferSizes.append(kPoints * kChannels * bytes);
    for (int c = 0; c < kChannels; ++c) {
        w.analogCodes.append(code);
        w.scaleRecords.append(WaveScaleRecord());
    }
    w.dataPresent = true;
    return w;
}

CtrlPanelParam WholeRecord()
{
    CtrlPanelParam p;
    // The unit is the picosecond: 100,000,000 is 100 µs a division, and ten divisions make 1 ms.
    p.i64TimeDiv = 100000000; // 10^6 samples at 1 GS/s across ten divisions
    // A zero word leaves kChannelOff clear, so all channels take part in the conversion.
    for (int64_t &word : p.i64ChannelWord)
        word = 0;
    return p;
}

void BM_WaveBase2DSDATA(benchmark::State &state)
{
    auto m = A::Make();
    A::Wave(*m) = Record(int(state.range(0)));
    const CtrlPanelParam p = WholeRecord();
    for (auto _ : state) {
        m->WaveBase2DSDATA(p);
        benchmark::DoNotOptimize(A::Ds(*m)->samples[3]);
    }
    // Each pass counts 4,000,000 items, since a sample of each channel is one item.
    state.SetItemsProcessed(state.iterations() * kPoints * kChannels);
    state.SetLabel(state.range(0) == 52 ? "8-bit" : "16-bit");
}
BENCHMARK(BM_WaveBase2DSDATA)->Arg(52)->Arg(55)->Unit(benchmark::kMillisecond);

void BM_LevelStep(benchmark::State &state)
{
    auto m = A::Make();
    A::Wave(*m) = Record(int(state.range(0)));
    // The conversion runs once, untimed, and must come first: the level step reads its samples and
    // point count.
    m->WaveBase2DSDATA(WholeRecord());
    A::Ds(*m)->adcBits = A::AdcBits(*m);
    const int64_t n = A::PointCounts(*m)[0];
    _OneMeasureSettings s;
    s.source1 = 0;
    s.rangeStart = 0;
    s.rangeEnd = n;
    A::AddMeasure(*m, s);
    for (auto _ : state) {
        // Each iteration needs a fresh level job, and making it is kept out of the timing.
        // qDeleteAll frees the objects but leaves their pointers in the list, so the assignment
        // must follow before the list is used again.
        state.PauseTiming();
        qDeleteAll(A::Jobs(*m, 0));
        A::Jobs(*m, 0) = {new MeasureLevelJob(0, 0, n)};
        state.ResumeTiming();
        benchmark::DoNotOptimize(A::Histogram(*m, 0, A::Ds(*m)->samples[0], 0, n));
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(state.range(0) == 52 ? "8-bit" : "16-bit");
}
BENCHMARK(BM_LevelStep)->Arg(52)->Arg(55)->Unit(benchmark::kMillisecond);

} // namespace
