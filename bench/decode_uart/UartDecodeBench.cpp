// Decoding throughput of the UART plug-in through the test decode host, next to sigrok-cli on the
// same 20-million-sample capture (10 MS/s, a 115200 bit/s 8N1 line sending text back to back).
#include "plugins/dec_uart/UartSettings.h"
#include "plugins/framework/uart/tests/UartLineGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// Builds one synthetic UART line once and decodes it two ways, in process through the plug-in and
// as a child sigrok-cli process reading the raw bytes from a temporary file. Both benchmarks share
// the cached line and take their rates from its length in samples. The second one also times a
// single plug-in decode, so that it can report the ratio of the two rates.
constexpr uint64_t kRate = 10000000;
constexpr int64_t kSamples = 20000000;

struct LineCapture {
    Capture capture;
    std::vector<uint8_t> raw;
    int64_t samples = 0;
};

const LineCapture &lineCapture()
{
    static const std::unique_ptr<LineCapture> line = [] {
        auto l = std::make_unique<LineCapture>();
        UartLineFormat f;
        f.sampleRate = kRate;
        f.bitRate = 115200;
        UartLineGenerator gen(f, 0);
        const std::string text = "The quick brown fox jumps over the lazy dog 0123456789\r\n";
        size_t i = 0;
        // A character takes about 911 samples: 10 bits plus the half-bit gap at 10,000,000 /
        // 115200 = 86.8 samples per bit. Stopping 2000 samples early therefore leaves room for the
        // last one.
        while (gen.Position() < kSamples - 2000) {
            UartChar c;
            c.value = uint8_t(text[i++ % text.size()]);
            c.gapBits = 0.5;
            gen.Add(c);
        }
        l->capture = gen.Build(10);
        l->raw = gen.RawBytes(10);
        l->samples = l->capture.End() + 1;
        return l;
    }();
    return *line;
}

// The plug-in with a known format (no detection), as sigrok-cli is told it.
bool loadPlugin(DecodeHost &host, const LineCapture &line)
{
    if (!host.Load(DecodeHost::PluginPath("dec_uart")))
        return false;
    host.DefaultSettings();
    // Set after the defaults, which would otherwise replace the bit rate.
    host.Cfg().dwSettings[0] = 115200;
    // The host gets a pointer, so the capture has to outlive it; the static line does.
    host.SetCapture(&line.capture, kRate);
    return true;
}

void BM_UartDecodePlugin(benchmark::State &state)
{
    const LineCapture &line = lineCapture();
    DecodeHost host;
    if (!loadPlugin(host, line)) {
        state.SkipWithError(host.Error().toStdString().c_str());
        return;
    }
    int records = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(records = host.Analysis());
    state.SetItemsProcessed(state.iterations() * line.samples);
    // The library multiplies this by the iterations and divides by the time, so the samples of one
    // decode are the right value.
    state.counters["samples/s"] = benchmark::Counter(double(line.samples), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records"] = records;
}

void BM_UartDecodeSigrok(benchmark::State &state)
{
    const LineCapture &line = lineCapture();
    QTemporaryDir dir;
    const QString path = dir.filePath("line.bin");
    {
        // The inner scope closes the file, and so flushes it, before sigrok-cli opens it.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char *>(line.raw.data()), qint64(line.raw.size()));
    }
    double seconds = 0;
    for (auto _ : state) {
        // The measured time covers the whole child process: start-up, file reading, decoding and
        // writing the discarded output.
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("sigrok-cli", {"-I", QString("binary:numchannels=8:samplerate=%1").arg(kRate), "-i", path, "-P",
                               "uart:rx=0:baudrate=115200", "-A", "uart=rx-data"});
        // The -1 lifts the default 30-second limit of waitForFinished.
        if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("sigrok-cli failed");
            return;
        }
        seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * line.samples);
    const double sigrokRate = double(line.samples) / seconds;
    state.counters["samples/s"] = sigrokRate;

    // One decode of ours on the same capture, for the ratio.
    DecodeHost host;
    if (loadPlugin(host, line)) {
        QElapsedTimer timer;
        timer.start();
        host.Analysis();
        const double ours = double(line.samples) / (double(timer.nsecsElapsed()) / 1e9);
        // Above 1 the plug-in is faster; the counter is missing if the plug-in does not load.
        state.counters["plugin/sigrok"] = ours / sigrokRate;
    }
}

} // namespace

BENCHMARK(BM_UartDecodePlugin)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Manual time is needed because the decoding happens in another process, whose CPU time is not
// counted here.
BENCHMARK(BM_UartDecodeSigrok)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
