// Throughput of the UART and SPI EV tests' evaluations: 10^7 samples of the EV bus kit's traffic
// through the simulated front end (a 115,200 bit/s +-5 V line at 50 MS/s; a 10 MHz 4-wire bus at
// 250 MS/s), walked once per pass with every parameter enabled, in samples per second. The walks
// follow records laid out from the kit's own traffic, so that no decode is timed with them.
#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettingsDefaults.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/spi/SpiEv.h"
#include "libs/scopeapi/ev/serial/uart/UartEv.h"
#include "sim/scope/SignalModel.h"
#include "testing/evbus/EvBusSpi.h"
#include "testing/evbus/EvBusUart.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int64_t kSamples = 10000000;

int g_argc = 1;
char g_name[] = "bench_scopeapi_serial_ev";
char *g_argv[] = {g_name, nullptr};
QCoreApplication g_app(g_argc, g_argv);

CtrlPanelParam Panel()
{
    CtrlPanelParam p;
    ResolutionInfo r;
    r.i64MaxRate = 1000000000;
    r.iAdcBits = 8;
    r.sMaxChannels = 4;
    p.listResolution = {r};
    p.listRecordLength = {kSamples};
    p.i64MemorySize = int64_t(1) << 32;
    p.listVoltDiv = {2000000, 500000};
    p.SetChannelLayout(1, 4);
    return p;
}

// Fills the wave with `samples` of the model at `rate`, `voltDiv` per division.
void Fill(WAVE_DATA &wave, const sim::SignalModel &model, uint32_t mask, int64_t rate, int32_t voltDiv, double offset)
{
    sim::WaveFill fill;
    fill.mask = mask;
    fill.samples = kSamples;
    fill.rate = rate;
    for (int c = 0; c < 4; ++c) {
        fill.voltDiv[c] = voltDiv;
        fill.offsetDiv[c] = offset;
    }
    sim::FillWaveData(wave, model, fill);
}

// One pass of a test's evaluation of the wave, its results cleared between passes.
void Walk(benchmark::State &state, SerialBusEV &ev, EV_SETTINGS &settings, WAVE_DATA &wave, CtrlPanelParam &param,
          const std::function<void()> &records)
{
    int64_t measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ev.ClearResult();
        ev.SetSettings(&settings);
        records();
        state.ResumeTiming();
        if (!ev.CommitAcquisition(&wave, &param, false))
            state.SkipWithError("the walk failed");
        state.PauseTiming();
        measured = 0;
        for (int g = 0; g < ev.groups(); ++g)
            for (int p = 0; p < 20; ++p)
                measured += ev.results(g, p).size();
        state.ResumeTiming();
    }
    state.counters["records"] = double(measured);
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_UartSampleWalk(benchmark::State &state)
{
    static QTemporaryDir dir;
    RegisterUARTEV();
    std::unique_ptr<UART_EV> ev(static_cast<UART_EV *>(VirtualEV::Create("UART(RS232)", dir.path() + "/")));
    constexpr int64_t kRate = 50000000;
    EV_SETTINGS s;
    InitEVSettingsDefaults(&s);
    s.lines[0].sSource = 0;
    uint8_t *b = s.busBlockA;
    qToLittleEndian<int64_t>(kRate, b);
    qToLittleEndian<int64_t>(5000000, b + 8);
    qToLittleEndian<int64_t>(5000000, b + 16);
    qToLittleEndian<int64_t>(-5000000, b + 24);
    qToLittleEndian<int64_t>(115200, b + 32);
    b[40] = 4;
    std::memset(s.limitBlock, 0, sizeof s.limitBlock);
    std::memcpy(s.limitBlock, "UART", 4);
    for (int at : {90, 114, 186, 210})
        s.limitBlock[at] = 0x1F;
    CtrlPanelParam param = Panel();
    ev->SetSettings(&s);
    ev->ApplyToCtrlPanel(&param);
    param.i64SampleRate = kRate;

    evbus::UartBus bus;
    for (int i = 0; i < 16; ++i)
        bus.bytes.push_back(uint8_t(0x3B * i + 0x55));
    bus.bitRate = 115200;
    bus.rise = bus.fall = 200e-9;
    bus.lead = 20e-6;
    bus.gap = 10e-6;
    const evbus::UartAnalog line = evbus::UartAnalogLine(bus);
    sim::SignalModel model;
    model[0] = line.line;
    WAVE_DATA wave;
    Fill(wave, model, 0x1, kRate, 2000000, 0.0);
    // The records of every frame of every period within the samples, as a decoder gives them.
    QList<int64_t> positions;
    QList<int32_t> states;
    const double bit = double(kRate) / bus.bitRate;
    const double frame = 10 * bit + bus.gap * double(kRate);
    for (double period = 0; period < double(kSamples); period += line.period * double(kRate))
        for (size_t f = 0; f < bus.bytes.size(); ++f) {
            const double start = period + bus.lead * double(kRate) + double(f) * frame;
            if (start + frame >= double(kSamples))
                break;
            positions << int64_t(start - 1) << int64_t(start) << int64_t(start + bit) << int64_t(start + 9 * bit);
            states << UART_EV::kIdle << UART_EV::kStart << UART_EV::kData << UART_EV::kStop;
        }
    Walk(state, *ev, s, wave, param, [&] { ev->SetRecords(positions, states); });
}
BENCHMARK(BM_UartSampleWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SpiSampleWalk(benchmark::State &state)
{
    static QTemporaryDir dir;
    RegisterSPIEV();
    std::unique_ptr<SPI_EV> ev(static_cast<SPI_EV *>(VirtualEV::Create("SPI", dir.path() + "/")));
    constexpr int64_t kRate = 250000000;
    EV_SETTINGS s;
    InitEVSettingsDefaults(&s);
    for (int l = 0; l < 4; ++l)
        s.lines[l].sSource = int16_t(l);
    uint8_t *b = s.busBlockA;
    qToLittleEndian<int64_t>(3300000, b);
    b[17] = 1;
    b[18] = 8;
    b[33] = b[35] = 20;
    b[34] = b[36] = 80;
    std::memset(s.limitBlock, 0, sizeof s.limitBlock);
    s.limitBlock[0x82] = 1;
    qToLittleEndian<uint16_t>(0x3FFF, s.limitBlock + 0x18C);
    s.limitBlock[0x212] = 3;
    CtrlPanelParam param = Panel();
    ev->SetSettings(&s);
    ev->ApplyToCtrlPanel(&param);
    param.i64SampleRate = kRate;

    evbus::SpiBus bus;
    for (int t = 0; t < 4; ++t)
        bus.transfers.push_back({{uint32_t(0xA5 + t), uint32_t(0x3C ^ t)}, {uint32_t(0x0F * t), 0xFF}});
    const evbus::SpiAnalog lines = evbus::SpiAnalogLines(bus);
    sim::SignalModel model;
    model[0] = lines.sclk;
    model[1] = lines.cs;
    model[2] = lines.sdi;
    model[3] = lines.sdo;
    WAVE_DATA wave;
    Fill(wave, model, 0xF, kRate, 500000, -3.0);
    // Two word groups are enough for the walk to go through the whole acquisition.
    Walk(state, *ev, s, wave, param, [&] { ev->SetRecords({0, 0, 0, 100, 100, 100}, {1, 0xA5, 0x3C, 1, 0x0F, 0xFF}); });
}
BENCHMARK(BM_SpiSampleWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
