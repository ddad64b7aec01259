// What a decode costs apart from its changes: a plug-in's whole Analysis through the test decode
// host on a capture with no change (no records, no report) and on one with a single frame (a few
// records and a report), in microseconds a decode. It is the floor under every capture's
// ns/change: at the infrared decoders' 9-30 thousand changes 200 us is some 10 ns a change.
// The report goes through the host's line callback, as these plug-ins ask, or ("mapped") into
// the named shared memory of a host without the callback: NEC writes that through its temporary
// report, I2C and RC-5 straight into the mapping.
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "plugins/dec_nec_ir/tests/NecSignal.h"
#include "plugins/dec_rc5/tests/Rc5Signal.h"
#include "testing/decodehost/DecodeHost.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

struct FixedCase {
    const char *plugin;
    const char *what; // "empty", "small" or "small-mapped"
    uint64_t rate;
    std::function<Capture()> build;
    bool mapped = false; // the report into the named shared memory, not the line callback
};

Capture i2cSmall()
{
    I2cBusGenerator g(0, 1, 12, 100);
    g.Start();
    g.Address7(0x50, false);
    for (int i = 0; i < 4; ++i)
        g.Byte(uint8_t(i));
    g.Stop();
    return g.Build(200);
}

Capture necSmall()
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendNecFrame(train, 0x12, 0x34);
    train.Space(40000000);
    return train.ToCapture(0, 1000);
}

Capture rc5Small()
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendRc5Frame(train, {1, 0, 5, 3});
    train.Space(40000000);
    return train.ToCapture(0, 1000);
}

// 60 000 samples of an idle line at the plug-in's channels' idle level (high).
Capture idle()
{
    PulseTrain train(1000000, true);
    train.Space(60000000);
    return train.ToCapture(0, 0);
}

Capture i2cIdle()
{
    I2cBusGenerator g(0, 1, 12, 100);
    return g.Build(60000);
}

// This build's plug-in, or JX_BENCH_PLUGIN_DIR's (an earlier build), as the other cases take it.
QString fixedPluginPath(const char *plugin)
{
    const char *dir = std::getenv("JX_BENCH_PLUGIN_DIR");
    if (dir && *dir)
        return QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(plugin) + QStringLiteral(".so");
    return DecodeHost::PluginPath(QLatin1String(plugin));
}

void runFixed(benchmark::State &state, const FixedCase &c)
{
    const Capture capture = c.build();
    DecodeHost host;
    if (!host.Load(fixedPluginPath(c.plugin))) {
        state.SkipWithError(host.Error().toStdString().c_str());
        return;
    }
    host.DefaultSettings();
    if (c.mapped)
        host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    host.SetCapture(&capture, c.rate);
    int records = 0;
    double best = 1e30;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(records = host.Analysis());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["records"] = records;
    state.counters["changes"] = double(capture.ChangeCount());
    state.counters["us/decode"] = best * 1e6; // the fastest: the others carry the machine's load
}

const FixedCase kCases[] = {
    {"dec_i2c", "empty", 10000000, i2cIdle},
    {"dec_i2c", "small", 10000000, i2cSmall},
    {"dec_i2c", "small-mapped", 10000000, i2cSmall, true},
    {"dec_nec_ir", "empty", 1000000, idle},
    {"dec_nec_ir", "small", 1000000, necSmall},
    {"dec_nec_ir", "small-mapped", 1000000, necSmall, true},
    {"dec_rc5", "empty", 1000000, idle},
    {"dec_rc5", "small", 1000000, rc5Small},
    {"dec_rc5", "small-mapped", 1000000, rc5Small, true},
};

const bool registered = [] {
    for (const FixedCase &c : kCases) {
        const std::string name = std::string("DecodeFixed/") + c.plugin + "/" + c.what;
        benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State &state) { runFixed(state, c); })
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.5);
    }
    return true;
}();

} // namespace
