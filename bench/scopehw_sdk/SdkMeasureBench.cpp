// The SDK engine measuring all 31 ids on a 10^6-point record of a noisy square (measurements
// per second), and uDsoSDKGetFFTData at 65,536 points.
#include "libs/scopehw/sdk/JxSDKMeasurement.h"
#include "libs/scopehw/sdk/SdkState.h"
#include "libs/usbport/tests/ScopeBench.h"
#include "sim/scope/SignalModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kRate = 100e6;

std::vector<int16_t> Square(int n, double phaseDeg)
{
    sim::SignalModel model;
    // At 100 kHz and 100 MS/s a period is 1000 samples, so the million-point record holds about
    // 1000 cycles. The phase comes in degrees and is turned into radians.
    model[0] = sim::Wave(sim::Waveform::Square, 1.0, 100e3, 0, phaseDeg * M_PI / 180);
    model[0].riseTime = 100e-9;
    model[0].ringing = 0.1;
    model[0].noise = 0.002;
    std::vector<int16_t> x(static_cast<size_t>(n));
    // One code is 0.001 of the model's unit, so a level of 1.0 becomes 1000. Clamping to
    // -2048..2047 comes before the narrowing, which could otherwise wrap; the bounds are long to
    // match lround.
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = int16_t(std::clamp(std::lround(model.sample(0, i, kRate) / 0.001), -2048L, 2047L));
    return x;
}

void BM_MeasureAllIdsOnAMillionPoints(benchmark::State &state)
{
    const int n = 1000000;
    // The phases differ by 37 degrees, about 103 samples, so the edges of the channels do not
    // coincide. The source keeps only pointers, so both vectors must outlive the loop.
    const std::vector<int16_t> a = Square(n, -70), b = Square(n, -107);
    SdkMeasureSource source;
    source.sampleRate = int64_t(kRate);
    source.channel[0].samples = a.data();
    source.channel[1].samples = b.data();
    // This gain undoes the division by 0.001 in Square.
    source.channel[0].gain = source.channel[1].gain = 0.001;
    JxSDKMeasurement engine(2);
    for (int k = 0; k < kMeasSlots; ++k)
        engine.AddType(0, k, true, false);
    engine.SetRange(-1, 0, n);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.StartCal(source, 1, true, nullptr));
    state.counters["measurements/s"] =
        benchmark::Counter(double(state.iterations()) * kMeasSlots, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeasureAllIdsOnAMillionPoints)->Unit(benchmark::kMillisecond);

void BM_GetFFTData65536(benchmark::State &state)
{
    ScopeBench bench;
    // The simulated scope is plugged in and the library folder set before uDsoSDKInit, which has
    // to find both.
    bench.plug(ScopeBench::scope(500, "ZS-0500"));
    scopesdk::Sdk().libraryFolder = QStringLiteral(JX_BUILD_DIR "/lib");
    if (uDsoSDKInit() != 1) {
        state.SkipWithError("no simulated scope");
        return;
    }
    std::vector<double> samples(65536), out(65536);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 300 * std::sin(0.0371 * 2 * M_PI * double(i));
    // The counter makes the window argument run 2, 3, 2, 3.
    int window = 0;
    for (auto _ : state) {
        // Alternating windows: each call recomputes its window, as a caller switching them would.
        benchmark::DoNotOptimize(uDsoSDKGetFFTData(samples.data(), 65536, 0, 2 + (window++ & 1), out.data()));
    }
    // The SDK is shut down while the simulated scope still exists, since bench is destroyed only
    // on return; then the shared folder setting is cleared.
    uDsoSDKShutdown();
    scopesdk::Sdk().libraryFolder.clear();
}
BENCHMARK(BM_GetFFTData65536)->Unit(benchmark::kMicrosecond);

} // namespace
