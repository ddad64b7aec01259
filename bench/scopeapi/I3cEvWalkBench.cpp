// Throughput of the I3C EV tests' evaluation: 10^7 samples of SCL and SDA at 1 GS/s (the EV bus
// kit's I3C traffic, over and over) walked once per pass with every definition of a mixed bus
// selected, in samples per second; decode_ratio is the walk's time over the time the shipped I3C
// decoder takes for its two decodes of the same acquisition.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/i3c/I3cEv.h"
#include "testing/evbus/EvBusI3c.h"
#include "testing/evbus/EvPanel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

// A wave of generated I3C traffic and a temporary plug-in folder for the decoder are set up once,
// and both benchmarks reach them through Prepared(). The first measures the decode alone. The
// second decodes once before its loop, which gives the ratio its divisor, and then times
// CommitAcquisition on cleared results. At 1 GS/s the 10^7 samples cover 10 ms of bus time.
constexpr int64_t kRate = 1000000000;
constexpr int64_t kSamples = 10000000;

int g_argc = 1;
char g_name[] = "bench_scopeapi_i3c_ev";
// Writable arrays of static storage, because QCoreApplication takes a char ** and goes on
// referring to it and to g_argc.
char *g_argv[] = {g_name, nullptr};
QCoreApplication g_app(g_argc, g_argv);

struct Setup
{
    // Members are destroyed in reverse order, so the input goes before the wave and panel it was
    // prepared from, and this folder goes last.
    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<I3C_EV> ev;
    std::unique_ptr<EV_SETTINGS> settings = std::make_unique<EV_SETTINGS>();
    CtrlPanelParam param = evbus::FourChannelPanel(1);
    std::unique_ptr<WAVE_DATA> wave;
    std::unique_ptr<EvAnalysisInput> input;
};

Setup &Prepared()
{
    static std::unique_ptr<Setup> s;
    if (s)
        return *s;
    s = std::make_unique<Setup>();
    // The decoder catalogue finds the plug-in below the current folder.
    QDir().mkpath(s->dir.path() + "/plugin/x64");
    // QFile::copy neither creates folders nor overwrites a file: mkpath has to run first, and the
    // new temporary folder guarantees that the name is free.
    QFile::copy(JX_BUILD_DIR "/plugin/x64/dec_i3c.so", s->dir.path() + "/plugin/x64/dec_i3c.so");
    // This holds for the whole process, so later relative paths resolve in the temporary folder
    // too. It has to precede the first use of the decoder.
    QDir::setCurrent(s->dir.path());
    RegisterI3CEV();
    s->ev.reset(static_cast<I3C_EV *>(VirtualEV::Create("MIPI I3C", s->dir.path() + "/")));
    InitEVSettingsDefaults(s->settings.get());
    // Clears the defaults just written, so that the selections below are the only nonzero bytes of
    // the block. Moved further down, it would wipe them out.
    std::memset(s->settings->limitBlock, 0, sizeof s->settings->limitBlock);
    std::memset(s->settings->busBlockA, 0, sizeof s->settings->busBlockA);
    s->settings->lines[0].sSource = 0;
    s->settings->lines[1].sSource = 1;
    uint8_t *b = s->settings->limitBlock;
    b[50] = 0x07;
    // Sets bits 0 to 51, that is 52 selections in one word. The cast to 64 bits is needed because
    // a plain int cannot be shifted by 52.
    qToLittleEndian<uint64_t>((uint64_t(1) << 52) - 1, b + 904);
    b[946] = 0x03;
    b[947] = 0x05;       // mixed bus, limits as given
    qToLittleEndian<int64_t>(1800000, s->settings->busBlockA);
    qToLittleEndian<int64_t>(12500000, s->settings->busBlockA + 8);
    evbus::I3cDeviceList(s->settings->busBlockA, 0x50);
    s->ev->SetSettings(s->settings.get());
    s->ev->ApplyToCtrlPanel(&s->param);
    // Comes after ApplyToCtrlPanel, which may write to the panel, and before PrepareAnalysis,
    // which reads it; it has to match the rate the wave is generated at.
    s->param.i64SampleRate = kRate;
    s->wave = evbus::I3cWaveData(sim::BenchI3cTraffic(true), kRate, kSamples);
    // Setup takes ownership of the input. Preparing it here keeps that work out of the time
    // DecodeSeconds measures.
    s->input.reset(s->ev->PrepareAnalysis(s->wave.get(), &s->param));
    return *s;
}

double DecodeSeconds(Setup &s)
{
    const auto t0 = std::chrono::steady_clock::now();
    s.ev->Analyse(s.input.get(), &s.param, s.dir.path() + "/", nullptr, nullptr);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_I3cDecode(benchmark::State &state)
{
    Setup &s = Prepared();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeSeconds(s));
    state.counters["packets"] = double(s.ev->packetStart().size());
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_I3cDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_I3cSampleWalk(benchmark::State &state)
{
    Setup &s = Prepared();
    // Measured outside the loop, so the library's timer does not include it.
    const double decode = DecodeSeconds(s);
    double walked = 0.0;
    int64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the results while the timer is paused keeps the cost of freeing them out of the
        // figure and lets each pass start from the same state.
        s.ev->ClearResult();
        s.ev->SetSettings(s.settings.get());
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        if (!s.ev->CommitAcquisition(s.wave.get(), &s.param, false))
            state.SkipWithError("the walk failed");
        walked += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // Reset per pass, so the counter reports one walk; the loops below add up the sizes of 3 x
        // 128 = 384 lists.
        records = 0;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 128; ++k)
                records += s.ev->results(c, k).size();
        state.ResumeTiming();
    }
    state.counters["definitions"] = double(s.ev->limitList().size());
    state.counters["records"] = double(records);
    // Walk seconds per pass divided by the seconds of the single Analyse call above; a value below
    // 1 means that the walk is the faster of the two.
    state.counters["decode_ratio"] = walked / double(state.iterations()) / decode;
    state.SetItemsProcessed(state.iterations() * kSamples);
}
// The fixed count of 3 passes stops the library from choosing its own number of iterations for so
// long a walk.
BENCHMARK(BM_I3cSampleWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
