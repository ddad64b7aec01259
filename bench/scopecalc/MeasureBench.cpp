// Measurements per second over a 10^6-point record on the plain path: a whole pass with every
// type 0 to 28 (conversion, level step, cycles, formulas, statistics, rows), and the formulas'
// dispatch alone over the levels and cycles of that pass.
#include "libs/scopecalc/tests/MeasurementAccess.h"

#include "sim/scope/SignalModel.h"

#include <benchmark/benchmark.h>

namespace {

using A = JxMeasurementTest;

WAVE_DATA g_wave;
MEAS_SETTINGS g_meas;
CtrlPanelParam g_settings;

CtrlPanelParam Settings() { return g_settings; }
WAVE_DATA Wave() { return g_wave; }
MEAS_SETTINGS Meas() { return g_meas; }

std::unique_ptr<JxMeasurement> Prepared()
{
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Square, 0.4, 1e6);
    model[0].riseTime = 20e-9;
    model[1] = model[0];
    model[1].phase = -0.2;
    sim::WaveFill fill;
    fill.mask = 3;
    fill.samples = 1000000;
    fill.voltDiv[0] = fill.voltDiv[1] = 100000;
    sim::FillWaveData(g_wave, model, fill);
    g_settings = CtrlPanelParam();
    g_settings.i64TimeDiv = 100000000; // the whole record on screen
    for (int c = 2; c < CtrlPanelParam::kChannels; ++c)
        g_settings.i64ChannelWord[c] |= CtrlPanelParam::kChannelOff;
    g_meas = MEAS_SETTINGS();
    for (int type = 0; type <= 28; ++type) {
        MeasItem e;
        e.type = type;
        e.source1 = 0;
        e.twoSources = type == 21 || type == 24;
        e.source2 = 1;
        e.edgePassCount = 0;
        g_meas.listMeasItem.append(e);
        g_meas.listMeasState.append(1);
    }
    auto m = std::make_unique<JxMeasurement>(Settings, nullptr, Wave, nullptr, Meas, nullptr, nullptr);
    A::StartLoop(*m);
    A::FullPass(*m);
    for (int32_t &state : g_meas.listMeasState)
        state = 0;
    return m;
}

void BM_MeasurementPass(benchmark::State &state)
{
    auto m = Prepared();
    for (auto _ : state) {
        ++g_wave.i64Item31; // a new acquisition each time: nothing is skipped
        benchmark::DoNotOptimize(A::FullPass(*m));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * g_meas.listMeasItem.size());
}
BENCHMARK(BM_MeasurementPass)->Unit(benchmark::kMillisecond);

void BM_MeasurementDispatch(benchmark::State &state)
{
    auto m = Prepared();
    const QList<_OneMeasureData *> list = A::Measures(*m);
    for (auto _ : state)
        for (_OneMeasureData *d : list)
            A::Formula(*m, d, d->levelData1->middle, false);
    state.SetItemsProcessed(int64_t(state.iterations()) * list.size());
}
BENCHMARK(BM_MeasurementDispatch)->Unit(benchmark::kMillisecond);

} // namespace
