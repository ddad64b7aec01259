// The TC6 plug-in on a MAC-PHY link at 200 MS/s with a 4-sample SPI clock, half the shared
// sample count (5 x 10^7 by default): register reads and writes and 1500-byte frames in 64-byte
// chunks on both lines, back to back (dense), and that traffic once every 5 ms (sparse).
// Report/dec_oatc6/registers: register reads of 16 words in memory maps 0, 1, 4 and 10 with
// "Show Ctrl Detail" and timestamps on; lines/s is the report pass alone (the decode with the
// report less the decode without it).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_oatc6/tests/Tc6LinkGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr uint64_t kRate = 200000000;

Capture link(int64_t gap)
{
    using namespace Tc6;
    const int64_t samples = kBenchSamples / 2;
    LinkGenerator g(2);
    const std::vector<Chunk> tx = FrameChunks(WithFcs(MakeFrame(1500, 1)), 64, false);
    const std::vector<Chunk> rx = FrameChunks(WithFcs(MakeFrame(1500, 2)), 64, true);
    uint32_t n = 0;
    while (g.Bus().Now() < samples - gap - 200000) {
        g.ControlRead(0, 0x0008, {n}, false);
        g.ControlWrite(1, 0x0010 + (n & 0xF), {n, ~n}, false);
        g.Data(n % 2 ? tx : rx);
        g.Bus().Idle(gap);
        ++n;
    }
    g.Bus().Idle(samples - 51 - g.Bus().Now()); // Build adds 50
    return g.Build();
}

// CLK 0, CS 1, SDI 2, SDO 3 with frames assembled: the plug-in's defaults.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

const QStringList kSigrok{
    "-P", "spi:clk=0:cs=1:mosi=2:miso=3:cpol=0:cpha=0:wordsize=8:bitorder=msb-first:cs_polarity=active-low",
    "-A", "spi=mosi-data:miso-data"};

Capture registerReads()
{
    using namespace Tc6;
    const int64_t samples = kBenchSamples / 10;
    LinkGenerator g(2);
    struct Run {
        uint32_t mms, address;
    };
    const Run runs[] = {{0, 0x0000}, {0, 0x0008}, {1, 0x0020}, {4, 0x0060}, {10, 0x0200}, {10, 0x0220}};
    uint32_t n = 0;
    while (g.Bus().Now() < samples - 20000) {
        const Run &r = runs[n % std::size(runs)];
        std::vector<uint32_t> words(16);
        for (uint32_t k = 0; k < 16; ++k)
            words[k] = (n + k) * 0x9E3779B9u;
        g.ControlRead(r.mms, r.address, words, false);
        g.Bus().Idle(40);
        ++n;
    }
    g.Bus().Idle(samples - 51 - g.Bus().Now()); // Build adds 50
    return g.Build();
}

void reportCase(benchmark::State &state)
{
    static const Capture capture = registerReads();
    DecodeHost host;
    if (!host.Load(DecodeHost::PluginPath("dec_oatc6")) || !host.DefaultSettings()) {
        state.SkipWithError("dec_oatc6 not loaded");
        return;
    }
    host.Cfg().dwSettings[0] |= 1u << 10 | 1u << 16; // timestamps and the field lines
    host.SetCapture(&capture, kRate);
    using Clock = std::chrono::steady_clock;
    auto fastest = [&](bool report, int runs) {
        host.SetWantReport(report);
        double best = 1e30;
        for (int i = 0; i < runs; ++i) {
            const auto t0 = Clock::now();
            host.Analysis();
            best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        return best;
    };
    const double decodeOnly = fastest(false, 3);
    double withReport = 1e30;
    for (auto _ : state)
        withReport = std::min(withReport, fastest(true, 1));
    const double lines = double(std::max<qsizetype>(host.Report().count("\r\n") - 1, 0));
    state.counters["report_lines"] = lines;
    state.counters["decode_ms"] = decodeOnly * 1e3;
    state.counters["report_ms"] = (withReport - decodeOnly) * 1e3;
    state.counters["lines/s"] = withReport > decodeOnly ? lines / (withReport - decodeOnly) : 0;
}

const bool registeredReport = [] {
    benchmark::RegisterBenchmark("Report/dec_oatc6/registers", reportCase)->Unit(benchmark::kMillisecond)->MinTime(1.5);
    return true;
}();

const bool registered =
    RegisterDecodeCase({"dec_oatc6", "dense", kRate, 0x0F, [] { return link(40); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_oatc6", "sparse", kRate, 0x0F, [] { return link(1000000); }, configure, kSigrok});

} // namespace
