// Builds an FFT worker and prints what it logged, whether it transforms on a device, and one
// spectrum value: the back-end test runs it with its own OpenCL environment.
#include "libs/scopecalc/scopecalc.h"

#include "sim/scope/SignalModel.h"

#include <cstdio>
#include <thread>

namespace {
void Print(const char *line, void *) { std::printf("log: %s\n", line); }
CtrlPanelParam g_settings;
WAVE_DATA g_wave;
} // namespace

int main()
{
    ScopecalcSetLogSink(Print, nullptr);
    ScopecalcSetFftDeviceFile("/nonexistent/FFT_Platform_IDX.ini");
    // An 80 V sine on bin 4 of a 16-sample record, Hann, linear.
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Sine, 80.0, 1e9 / 4);
    sim::WaveFill fill;
    fill.samples = 16;
    fill.voltDiv[0] = 20000000;
    sim::FillWaveData(g_wave, model, fill);
    g_settings.i64TimeDiv = 1000000;
    for (int64_t &w : g_settings.i64ChannelWord)
        w = 0;
    CtrlPanelSubItem f;
    f.iSource = 0;
    f.iWindow = 2;
    f.bOn = true;
    g_settings.listFftItem = {f};
    JxFFT fft([] { return g_settings; }, nullptr, [] { return g_wave; }, nullptr, nullptr, nullptr, nullptr);
    std::printf("device: %d\n", fft.OnDevice() ? 1 : 0);
    fft.SetStartCal();
    fft.Start();
    while (!fft.IsIdle())
        std::this_thread::yield();
    const QList<WAVE_CAL_DATA> r = fft.GetResults();
    fft.Stop(true);
    if (r.size() != 1 || r[0].values.size() != 9)
        return 1;
    std::printf("bin 4 of 16: %.6f\n", r[0].values[4]);
    return 0;
}
