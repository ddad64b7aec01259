// Decoding throughput of the SPI plug-in through the test decode host, next to sigrok-cli on the
// same 20-million-sample capture (50 MS/s, a 4-wire bus at about 2 MHz clock, 8-bit words in
// frames of 16 words).
#include "plugins/dec_spi/tests/SpiBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr uint64_t kRate = 50000000;
constexpr int64_t kSamples = 20000000;

struct BusCapture {
    Capture capture;
    QByteArray raw;
    int64_t samples = 0;
};

const BusCapture &busCapture()
{
    static const std::unique_ptr<BusCapture> bus = [] {
        auto b = std::make_unique<BusCapture>();
        SpiBusGenerator g({0, 1, 2, 3}, 0, 0, 12, true, 100);
        uint8_t value = 0;
        while (g.Now() < kSamples - 20000) {
            g.Select();
            for (int i = 0; i < 16; ++i, ++value)
                g.Word(value, uint8_t(~value), 8);
            g.Deselect();
            g.Idle(400);
        }
        const int64_t tail = kSamples - g.Now();
        b->capture = g.Build(tail);
        b->raw = g.Raw(tail);
        b->samples = b->capture.End() + 1;
        return b;
    }();
    return *bus;
}

// Mode 0 (CS 0, SDI 2, SDO 3, SCK 1), rising edges, 8-bit words.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x1 | 0x2 | 0x40 | 0x100 | 0x800;
    host.Cfg().iChannelMap[0] = 0;
    host.Cfg().iChannelMap[1] = 2;
    host.Cfg().iChannelMap[2] = 3;
    host.Cfg().iChannelMap[3] = 1;
    host.Cfg().dwInputCount = 4;
}

void BM_SpiDecodePlugin(benchmark::State &state)
{
    const BusCapture &bus = busCapture();
    DecodeHost host;
    if (!host.Load(DecodeHost::PluginPath("dec_spi"))) {
        state.SkipWithError(host.Error().toStdString().c_str());
        return;
    }
    configure(host);
    host.SetCapture(&bus.capture, kRate);
    int records = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(records = host.Analysis());
    state.SetItemsProcessed(state.iterations() * bus.samples);
    state.counters["samples/s"] = benchmark::Counter(double(bus.samples), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records"] = records;
}

void BM_SpiDecodeSigrok(benchmark::State &state)
{
    const BusCapture &bus = busCapture();
    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bus.raw) != bus.raw.size()) {
            state.SkipWithError("cannot write the capture");
            return;
        }
    }
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("sigrok-cli", {"-I", QString("binary:numchannels=8:samplerate=%1").arg(kRate), "-i", path, "-P",
                               "spi:cs=0:clk=1:mosi=2:miso=3", "-A", "spi=mosi-data:miso-data"});
        if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("sigrok-cli failed");
            return;
        }
        seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * bus.samples);
    const double sigrokRate = double(bus.samples) / seconds;
    state.counters["samples/s"] = sigrokRate;

    // One decode of ours on the same capture, for the ratio.
    DecodeHost host;
    if (host.Load(DecodeHost::PluginPath("dec_spi"))) {
        configure(host);
        host.SetCapture(&bus.capture, kRate);
        QElapsedTimer timer;
        timer.start();
        host.Analysis();
        const double ours = double(bus.samples) / (double(timer.nsecsElapsed()) / 1e9);
        state.counters["plugin/sigrok"] = ours / sigrokRate;
    }
}

} // namespace

BENCHMARK(BM_SpiDecodePlugin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpiDecodeSigrok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
