// Decoding throughput of the I2C plug-in through the test decode host, next to sigrok-cli on the
// same 50-million-sample capture (50 MS/s, a 400 kHz bus busy with write transactions).
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr uint64_t kRate = 50000000;
constexpr int64_t kSamples = 50000000;

struct BusCapture {
    Capture capture;
    int64_t samples = 0;
};

const BusCapture &busCapture()
{
    static const std::unique_ptr<BusCapture> bus = [] {
        auto b = std::make_unique<BusCapture>();
        I2cBusGenerator g(0, 1, 62, 100); // 62 samples per half bit: about 400 kHz
        uint8_t value = 0;
        while (g.Now() < kSamples - 20000) {
            g.Start();
            g.Address7(0x50, false);
            for (int i = 0; i < 16; ++i)
                g.Byte(value++);
            g.Stop();
            g.Idle(500);
        }
        b->capture = g.Build(kSamples - 1 - g.Now());
        b->samples = b->capture.End() + 1;
        return b;
    }();
    return *bus;
}

void BM_I2cDecodePlugin(benchmark::State &state)
{
    const BusCapture &bus = busCapture();
    DecodeHost host;
    if (!host.Load(DecodeHost::PluginPath("dec_i2c"))) {
        state.SkipWithError(host.Error().toStdString().c_str());
        return;
    }
    host.DefaultSettings();
    host.SetCapture(&bus.capture, kRate);
    int records = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(records = host.Analysis());
    state.SetItemsProcessed(state.iterations() * bus.samples);
    state.counters["samples/s"] = benchmark::Counter(double(bus.samples), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records"] = records;
}

void BM_I2cDecodeSigrok(benchmark::State &state)
{
    const BusCapture &bus = busCapture();
    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        std::vector<char> chunk;
        uint8_t word[16];
        int64_t i = 0;
        while (i < bus.samples) {
            int64_t next = bus.capture.Sample(i, word);
            if (next < 0)
                next = bus.samples;
            chunk.assign(size_t(next - i), char(word[0]));
            f.write(chunk.data(), qint64(chunk.size()));
            i = next;
        }
    }
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("sigrok-cli", {"-I", QString("binary:numchannels=8:samplerate=%1").arg(kRate), "-i", path, "-P",
                               "i2c:scl=0:sda=1", "-A", "i2c=address-write:data-write"});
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
    if (host.Load(DecodeHost::PluginPath("dec_i2c"))) {
        host.DefaultSettings();
        host.SetCapture(&bus.capture, kRate);
        QElapsedTimer timer;
        timer.start();
        host.Analysis();
        const double ours = double(bus.samples) / (double(timer.nsecsElapsed()) / 1e9);
        state.counters["plugin/sigrok"] = ours / sigrokRate;
    }
}

} // namespace

BENCHMARK(BM_I2cDecodePlugin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_I2cDecodeSigrok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
