// The FFT back ends: a 2^20-point transform on the processor (the shared radix-2 module, and the
// real-input transform the spectrum takes) and on the OpenCL device (PoCL's CPU device here), and
// a 2^19-point spectrum through the FFT worker's pass; points per second.
#include "libs/scopecalc/scopecalc.h"

#include "common/dsp/Radix2Fft.h"
#include "libs/scopecalc/fft/FftOpenCL.h"
#include "libs/scopecalc/fft/RealFft.h"
#include "sim/scope/SignalModel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <thread>

namespace {

// The radix-2 tables need a power of two; 1 << 20 is 1,048,576 points, used by the first three
// benchmarks so that their rates compare directly.
constexpr int32_t kTransform = 1 << 20;

// The input is the same on each run. The steps are in radians per sample, so the slow sine makes
// about 166.9 cycles in 2^20 points; it does not end on a whole cycle.
std::vector<double> Tone(int32_t n)
{
    std::vector<double> x(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        x[size_t(i)] = std::sin(0.001 * i) + 0.25 * std::sin(0.37 * i);
    return x;
}

void BM_FftProcessor(benchmark::State &state)
{
    jxdsp::Radix2Tables t;
    // The angle is 2 pi rounded to single precision. BM_FftOpenCL passes the same value, so both
    // back ends start from equal tables.
    jxdsp::BuildRadix2Tables(t, kTransform, 6.2831854820251465);
    const std::vector<double> x = Tone(kTransform);
    std::vector<double> re, im;
    for (auto _ : state) {
        // The transform overwrites re and im, so both are restored before each pass; otherwise the
        // second pass would transform the first one's spectrum. This copying is inside the timed
        // loop.
        re = x;
        im.assign(x.size(), 0.0);
        jxdsp::Radix2Forward(t, re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
    }
    state.SetItemsProcessed(state.iterations() * kTransform);
}
BENCHMARK(BM_FftProcessor)->Unit(benchmark::kMillisecond);

void BM_FftProcessorRealInput(benchmark::State &state)
{
    const std::vector<double> x = Tone(kTransform);
    // Input and output are separate here, so x needs no restoring between passes, unlike in
    // BM_FftProcessor.
    std::vector<double> re(x.size()), im(x.size());
    RealFft fft;
    fft.Forward(x.data(), kTransform, re.data(), im.data());   // the plan, made once per length
    for (auto _ : state) {
        fft.Forward(x.data(), kTransform, re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
    }
    state.SetItemsProcessed(state.iterations() * kTransform);
}
BENCHMARK(BM_FftProcessorRealInput)->Unit(benchmark::kMillisecond);

void BM_FftOpenCL(benchmark::State &state)
{
    FftOpenCL device([](const QString &) {});
    // The ini path names no real file, so no stored device choice can steer the run. SkipWithError
    // only records the failure; the return is what leaves the function.
    if (!device.SelectFFTDevice(QStringLiteral("/nonexistent/FFT_Platform_IDX.ini"))) {
        state.SkipWithError("no OpenCL device with FP64");
        return;
    }
    jxdsp::Radix2Tables t;
    jxdsp::BuildRadix2Tables(t, kTransform, 6.2831854820251465);
    const std::vector<double> x = Tone(kTransform);
    // Complex values lie as real, imaginary pairs: sample 3 goes to packed[6], and packed[7] keeps
    // its zero.
    std::vector<double> packed(2 * x.size(), 0.0), out;
    for (size_t i = 0; i < x.size(); ++i)
        packed[2 * i] = x[i];
    for (auto _ : state) {
        if (!device.TransformOpenCL(packed, t.reversed, out)) {
            state.SkipWithError("transform failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kTransform);
}
// By default the library rates a benchmark by the calling thread's processor time, which would
// miss work done on the device's threads; wall-clock time includes it.
BENCHMARK(BM_FftOpenCL)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lambdas given to JxFFT capture nothing, so the settings and the wave they return by value
// must live at namespace scope. Both are filled before Start.
CtrlPanelParam g_settings;
WAVE_DATA g_wave;

void BM_FftWorkerSpectrum(benchmark::State &state)
{
    constexpr int64_t kPoints = 1 << 19;
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Sine, 0.3, 10e6);
    sim::WaveFill fill;
    fill.samples = kPoints;
    sim::FillWaveData(g_wave, model, fill);
    g_settings.i64TimeDiv = 100000000;
    for (int64_t &w : g_settings.i64ChannelWord)
        w = 0;
    CtrlPanelSubItem f;
    f.iSource = 0;
    f.iWindow = 2;
    f.iVertUnit = 1;
    f.bOn = true;
    g_settings.listFftItem = {f};
    ScopecalcSetLogSink(nullptr, nullptr);
    JxFFT fft([] { return g_settings; }, nullptr, [] { return g_wave; }, nullptr, nullptr, nullptr, nullptr);
    fft.Start();
    for (auto _ : state) {
        // SetStartCal only asks for a pass; yielding until the worker reports idle makes the
        // iteration cover the calculation too.
        fft.SetStartCal();
        while (!fft.IsIdle())
            std::this_thread::yield();
    }
    fft.Stop(true);
    state.SetItemsProcessed(state.iterations() * kPoints);
    // The worker settles on a back end itself, so rates compare only between runs with the same
    // label.
    state.SetLabel(fft.OnDevice() ? "OpenCL" : "processor");
}
BENCHMARK(BM_FftWorkerSpectrum)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
