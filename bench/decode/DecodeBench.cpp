#include "bench/decode/DecodeBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

bool loadPlugin(DecodeHost &host, const BenchCapture &bus, const char *plugin, const BenchConfigure &configure)
{
    if (!host.Load(DecodeHost::PluginPath(plugin)))
        return false;
    configure(host);
    host.SetCapture(&bus.capture, bus.rate);
    return true;
}

} // namespace

QByteArray RawSamples(const Capture &capture, int64_t samples)
{
    QByteArray raw = capture.ToRaw(1);
    // A longer run holds the last sample to its end, as the decoders see it.
    if (raw.size() < samples)
        raw.append(int(samples - raw.size()), raw.isEmpty() ? '\0' : raw.back());
    raw.truncate(int(samples));
    return raw;
}

void RunPluginDecode(benchmark::State &state, const BenchCapture &bus, const char *plugin,
                     const BenchConfigure &configure)
{
    DecodeHost host;
    if (!loadPlugin(host, bus, plugin, configure)) {
        state.SkipWithError(host.Error().toStdString().c_str());
        return;
    }
    int records = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(records = host.Analysis());
    state.SetItemsProcessed(state.iterations() * bus.samples);
    state.counters["samples/s"] = benchmark::Counter(double(bus.samples), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records"] = records;
}

void RunSigrokDecode(benchmark::State &state, const BenchCapture &bus, const char *plugin,
                     const BenchConfigure &configure, const QStringList &decoder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("capture.bin");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bus.raw) != bus.raw.size()) {
            state.SkipWithError("cannot write the capture");
            return;
        }
    }
    const QStringList arguments =
        QStringList{"-I", QString("binary:numchannels=8:samplerate=%1").arg(bus.rate), "-i", path} + decoder;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start("sigrok-cli", arguments);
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
    if (loadPlugin(host, bus, plugin, configure)) {
        QElapsedTimer timer;
        timer.start();
        host.Analysis();
        const double ours = double(bus.samples) / (double(timer.nsecsElapsed()) / 1e9);
        state.counters["plugin/sigrok"] = ours / sigrokRate;
    }
}
