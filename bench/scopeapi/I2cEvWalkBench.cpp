// Throughput of the I2C EV test's evaluation: 10^7 samples of SCL and SDA at 500 MS/s (400 kHz
// write traffic through the simulated front end) walked once per pass with every timing and
// level parameter enabled, in samples per second; the counter decode_ratio is the walk's time
// over the time the shipped I2C decoder takes to decode the same acquisition.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/i2c/I2cEv.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "sim/scope/SignalModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

// Two benchmarks share one lazily built Setup: a synthetic two-line bus is rendered into a wave
// once, and the EV object then either decodes that wave or walks it. A decode leaves its words in
// the EV object and the walk in CommitAcquisition relies on them, so a decode has to come before
// each walk. Wave, settings and prepared input stay the same from pass to pass; the results and
// the decode are renewed. At 500 MS/s the 10^7 samples cover 20 ms of bus time.
constexpr int64_t kRate = 500000000;
constexpr int64_t kSamples = 10000000;

// The decode host posts to the application's thread machinery.
int g_argc = 1;
char g_name[] = "bench_scopeapi_i2c_ev";
// QCoreApplication keeps references to argc and argv, so both sit at namespace scope ahead of
// g_app and live as long as it does.
char *g_argv[] = {g_name, nullptr};
QCoreApplication g_app(g_argc, g_argv);

struct Setup
{
    // Declared first and so destroyed last: the folder is removed only after ev, which was given
    // its path, is gone.
    QTemporaryDir dir;
    std::unique_ptr<I2C_EV> ev;
    std::unique_ptr<EV_SETTINGS> settings = std::make_unique<EV_SETTINGS>();
    CtrlPanelParam param;
    WAVE_DATA wave;
    std::unique_ptr<EvAnalysisInput> input;
};

// Write transfers at 400 kHz with 120 ns rises and 12 ns falls, one after the other.
sim::ChannelSignal Line(const QByteArray &raw, int bit, double step)
{
    // A level change becomes two points: the old level held up to sample i, then the new level at
    // the end of the ramp. With 2 ns steps a rise at sample 625 gives 0 V at 1.25 us and 3.3 V at
    // 1.37 us. The times stay in ascending order only if the next change comes more than 60
    // samples after a rise or 6 after a fall. raw must hold at least one byte.
    std::vector<sim::TablePoint> points;
    bool level = (uint8_t(raw.at(0)) >> bit) & 1;
    points.push_back({0.0, level ? 3.3 : 0.0});
    for (int i = 1; i < raw.size(); ++i) {
        const bool now = (uint8_t(raw.at(i)) >> bit) & 1;
        if (now == level)
            continue;
        points.push_back({i * step, level ? 3.3 : 0.0});
        points.push_back({i * step + (now ? 120e-9 : 12e-9), now ? 3.3 : 0.0});
        level = now;
    }
    points.push_back({raw.size() * step, level ? 3.3 : 0.0});
    return sim::TableWave(points);
}

Setup &Prepared()
{
    // Filled on the first call, when g_app already exists, and therefore destroyed before it at
    // exit.
    static std::unique_ptr<Setup> s;
    if (s)
        return *s;
    s = std::make_unique<Setup>();
    RegisterI2CEV();
    // The cast is unchecked, so the name passed to Create has to be the one that yields an I2C_EV.
    s->ev.reset(static_cast<I2C_EV *>(VirtualEV::Create("I2C", s->dir.path() + "/")));
    InitEVSettingsDefaults(s->settings.get());
    s->settings->lines[0].sSource = 0;
    s->settings->lines[1].sSource = 1;
    s->settings->general.iClockCount = 100;
    s->settings->general.i64ClockPeriod = 2500000;
    uint8_t *b = s->settings->limitBlock;
    std::memcpy(b, "I2CV", 4);
    b[26] = 0xFF;                                   // frequency
    // One bit selects one time: 16 here and 6 in the next byte make 22, the bound of the index i
    // where BM_I2cSampleWalk counts records.
    qToLittleEndian<uint16_t>(0xFFFF, b + 388);     // times 0..15
    b[754] = 0x3F;                                  // times 16..21
    b[650] = 0xFF;                                  // voltages 0..7
    qToLittleEndian<uint64_t>(0xFF, b + 904);       // voltages 8..15
    qToLittleEndian<uint64_t>(3300000, s->settings->busBlockA + 8);
    s->ev->SetSettings(s->settings.get());
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    s->param.listResolution = {r};
    s->param.listRecordLength = {kSamples};
    s->param.i64MemorySize = int64_t(1) << 32;
    s->param.listVoltDiv = {500000};
    s->param.SetChannelLayout(1, 4);
    s->ev->ApplyToCtrlPanel(&s->param);
    // Set after ApplyToCtrlPanel, which gets the panel by pointer and could change it; the rate
    // must equal fill.rate below, or times would be computed on the wrong scale.
    s->param.i64SampleRate = kRate;

    const double step = 1.0 / kRate;
    // 625 + 625 samples of 2 ns make a clock period of 2.5 us, which is 400 kHz.
    I2cBusGenerator bus(0, 1, 625, 625);
    bus.Start();
    bus.Address7(0x50, false);
    for (int i = 0; i < 6; ++i)
        bus.Byte(uint8_t(0x11 * i));
    bus.Stop();
    const QByteArray raw = bus.Raw(1250);
    sim::SignalModel model;
    model[0] = Line(raw, 0, step);
    model[1] = Line(raw, 1, step);
    sim::WaveFill fill;
    // Bits 0 and 1 stand for model[0] and model[1], the same channels that the two line sources
    // name above.
    fill.mask = 0x3;
    fill.samples = kSamples;
    fill.rate = kRate;
    for (int c = 0; c < 4; ++c) {
        fill.voltDiv[c] = 500000;
        fill.offsetDiv[c] = -3.0;
    }
    sim::FillWaveData(s->wave, model, fill);
    s->input.reset(s->ev->PrepareAnalysis(&s->wave, &s->param));
    return *s;
}

double DecodeSeconds(Setup &s)
{
    const auto t0 = std::chrono::steady_clock::now();
    s.ev->Analyse(s.input.get(), &s.param, s.dir.path() + "/", nullptr, nullptr);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_I2cDecode(benchmark::State &state)
{
    Setup &s = Prepared();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeSeconds(s));
    state.counters["words"] = double(s.ev->evpStates().size());
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_I2cDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_I2cSampleWalk(benchmark::State &state)
{
    Setup &s = Prepared();
    // Serves twice: as the divisor of decode_ratio and as the decode that the first pass walks.
    const double decode = DecodeSeconds(s);
    double walked = 0.0;
    int64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.ev->ClearResult();
        s.ev->SetSettings(s.settings.get());
        state.ResumeTiming();
        // Timed separately from the library's own timer because the ratio needs the walk's seconds
        // as a number inside this function.
        const auto t0 = std::chrono::steady_clock::now();
        if (!s.ev->CommitAcquisition(&s.wave, &s.param, false))
            state.SkipWithError("the walk failed");
        walked += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        // Starts again at zero each pass, so the counter shows the records of the last pass and
        // not a sum over the passes.
        records = 0;
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 22; ++i)
                records += s.ev->resultList(g, i).size();
        // The decoder goes to the kept slot with each commit: decode again for the next pass.
        DecodeSeconds(s);
        state.ResumeTiming();
    }
    state.counters["records"] = double(records);
    // Mean walk time over one decode: 1.2 s walked in 3 passes against a decode of 0.2 s gives 0.4
    // / 0.2 = 2.
    state.counters["decode_ratio"] = walked / double(state.iterations()) / decode;
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_I2cSampleWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
