#include "bench/decode/DecodeBench.h"
#include "bench/decode/CaseProcess.h"
#include "bench/decode/SigrokRun.h"
#include "testing/decodehost/OutputDigests.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int64_t samplesWanted()
{
    const char *v = std::getenv("JX_BENCH_SAMPLES");
    const long long n = v ? std::atoll(v) : 0;
    return n >= 1000000 ? int64_t(n) : int64_t(100000000);
}

} // namespace

const int64_t kBenchSamples = samplesWanted();

namespace {

using Clock = std::chrono::steady_clock;

// What one case may hold, so that cases can run side by side on a shared machine.
constexpr double kResidentBoundMiB = 2048;

// Decodes a case times at least, the first of which also pays for making its pages.
constexpr int64_t kLeastDecodes = 3;

// One capture is kept at a time: the case that asks for another lets the last one go.
const BenchCapture &captureOf(const DecodeCase &c)
{
    static std::unique_ptr<BenchCapture> held;
    static const DecodeCase *owner = nullptr;
    if (owner != &c || !held) {
        held.reset();
        auto b = std::make_unique<BenchCapture>();
        b->capture = c.build();
        b->samples = b->capture.End() + 1;
        b->unitSize = c.unitSize == 2 ? 2 : 1;
        b->raw = b->unitSize == 1 ? RawSamples(b->capture, b->samples) : b->capture.ToRaw(b->unitSize);
        b->rate = c.rate;
        held = std::move(b);
        owner = &c;
    }
    return *held;
}

QString pluginPath(const char *plugin)
{
    const char *dir = std::getenv("JX_BENCH_PLUGIN_DIR");
    if (dir && *dir)
        return QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(plugin) + QStringLiteral(".so");
    return DecodeHost::PluginPath(QLatin1String(plugin));
}

// JX_BENCH_DIGESTS=1 prints the digests of each case's records and report, so that a decoder made
// faster can be shown to hand over the same output as the one before it (JX_BENCH_PLUGIN_DIR).
bool digestsWanted()
{
    const char *v = std::getenv("JX_BENCH_DIGESTS");
    return v && std::strcmp(v, "1") == 0;
}

bool sigrokWanted()
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    return !v || std::strcmp(v, "0") != 0;
}

// Every change of the masked samples, counted, and its position summed so that the loop must
// visit each sample.
template <typename Unit>
__attribute__((noinline)) int64_t plainScan(const Unit *units, int64_t n, Unit mask, int64_t *sum)
{
    int64_t changes = 0, positions = 0;
    Unit last = n > 0 ? Unit(units[0] & mask) : 0;
    for (int64_t i = 1; i < n; ++i) {
        const Unit b = Unit(units[i] & mask);
        if (b != last) {
            ++changes;
            positions += i;
            last = b;
        }
    }
    *sum = positions;
    return changes;
}

// Seconds of the best of three scans.
double scanSeconds(const BenchCapture &bus, uint8_t mask)
{
    double best = 1e30;
    for (int k = 0; k < 3; ++k) {
        int64_t sum = 0;
        const auto t0 = Clock::now();
        if (bus.unitSize == 2)
            benchmark::DoNotOptimize(plainScan(reinterpret_cast<const uint16_t *>(bus.raw.constData()),
                                               int64_t(bus.raw.size() / 2), uint16_t(0xFFFF), &sum));
        else
            benchmark::DoNotOptimize(plainScan(reinterpret_cast<const uint8_t *>(bus.raw.constData()),
                                               int64_t(bus.raw.size()), mask, &sum));
        benchmark::DoNotOptimize(sum);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// A registered case with the reference timings of its capture, each taken once (the benchmark
// library calls a case more than once while it settles the iteration count).
struct CaseRun {
    DecodeCase c;
    double scan = 0;    // seconds of the plain scan
    double sigrok = -1; // seconds of sigrok-cli, 0 failed, -1 not run yet
    QString sigrokInvalid; // why sigrok-cli's timing does not count
};

std::string caseName(const DecodeCase &c)
{
    return std::string("Decode/") + c.plugin + "/" + c.density;
}

void runCase(benchmark::State &state, CaseRun &run)
{
    const DecodeCase &c = run.c;
    if (CasesInChildren()) {
        RunCaseInChild(state, caseName(c));
        return;
    }
    const BenchCapture &bus = captureOf(c);
    // The peak so far is the capture's making: what the case holds before its first decode.
    const double builtResident = PeakResidentMiB();
    DecodeHost host;
    const QString path = c.pausesAfterDecode
                             ? QStringLiteral(JX_BENCH_HOOKS_DIR "/") + QLatin1String(c.plugin) + QStringLiteral("_hooks.so")
                             : pluginPath(c.plugin);
    if (!host.Load(path)) {
        state.SkipWithError(host.Error().toStdString().c_str());
        return;
    }
    if (c.pausesAfterDecode) {
        auto record = reinterpret_cast<int32_t (*)(int32_t)>(host.Symbol("JxTestPauseRecord"));
        if (!record) {
            state.SkipWithError("the hooks build has no JxTestPauseRecord");
            return;
        }
        record(1);
    }
    c.configure(host);
    host.SetCapture(&bus.capture, bus.rate);
    // The host keeps no copy of the report or the records: a dense case's run to gigabytes, and
    // their digests (or sizes) are all the case needs of them.
    const DecodeHost::Kept kept = digestsWanted() ? DecodeHost::Kept::Digest : DecodeHost::Kept::Size;
    host.SetReportKept(kept);
    host.SetRecordsKept(kept);
    int records = 0;
    // The fastest decode: on a shared machine the others carry the load of the moment.
    double perDecode = 1e30;
    const auto decode = [&] {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(records = host.Analysis());
        perDecode = std::min(perDecode, std::chrono::duration<double>(Clock::now() - t0).count());
    };
    for (auto _ : state)
        decode();
    // A long capture's decode outlasts the library's minimum time at once, and the one decode it
    // times is the first, which also makes the stores' and the host's pages: the fastest of at
    // least kLeastDecodes.
    for (int64_t k = int64_t(state.iterations()); k < kLeastDecodes && !state.error_occurred(); ++k)
        decode();
    if (digestsWanted()) {
        std::fprintf(stderr, "digests Decode/%s/%s records %llu %016llx report %llu %016llx\n", c.plugin, c.density,
                     (unsigned long long)host.RecordCount(), (unsigned long long)host.RecordDigest(),
                     (unsigned long long)host.ReportLength(), (unsigned long long)host.ReportDigest());
    }
    const double rate = double(bus.samples) / perDecode;
    state.SetItemsProcessed(state.iterations() * bus.samples);
    state.counters["changes"] = double(bus.capture.ChangeCount());
    state.counters["records"] = records;
    state.counters["ns/change"] = perDecode * 1e9 / double(std::max<uint64_t>(bus.capture.ChangeCount(), 1));
    state.counters["samples/s"] = rate;
    if (run.scan <= 0)
        run.scan = scanSeconds(bus, c.channels);
    state.counters["x_scan"] = perDecode > 0 ? run.scan / perDecode : 0;
    std::string label;
    if (!c.sigrok.isEmpty() && sigrokWanted()) {
        if (run.sigrok < 0) {
            const SigrokTiming t = SigrokBestOfTwo(bus, c.sigrok, c.sigrokAbortsAtExit, c.sigrokFromSession);
            run.sigrok = t.seconds;
            run.sigrokInvalid = t.invalid;
        }
        if (run.sigrok > 0)
            state.counters["x_sigrok"] = run.sigrok / perDecode;
        else
            label = "x_sigrok invalid: " + run.sigrokInvalid.toStdString();
    }
    const double resident = PeakResidentMiB();
    state.counters["MiB_resident"] = resident;
    state.counters["MiB_built"] = builtResident;
    if (resident > kResidentBoundMiB)
        label += std::string(label.empty() ? "" : "; ") + "over 2 GiB resident";
    if (!label.empty())
        state.SetLabel(label);
}

} // namespace

QByteArray RawSamples(const Capture &capture, int64_t samples)
{
    QByteArray raw(int(samples), 0);
    uint8_t word[16];
    int64_t i = 0;
    while (i < samples) {
        int64_t next = capture.Sample(i, word);
        if (next < 0 || next > samples)
            next = samples;
        std::memset(raw.data() + i, word[0], size_t(next - i));
        i = next;
    }
    return raw;
}

bool RegisterDecodeCase(const DecodeCase &c)
{
    // The case lives as long as the registry.
    CaseRun *kept = new CaseRun{c, 0, -1, QString()};
    const std::string name = caseName(c);
    auto *b = benchmark::RegisterBenchmark(name.c_str(), [kept](benchmark::State &state) { runCase(state, *kept); })
                  ->Unit(benchmark::kMillisecond);
    // Long enough for a few decodes of a dense capture: the first one also pays for the first
    // touch of the result stores and the report mapping. The parent of the case's process takes
    // the child's fastest decode as its one iteration.
    if (CasesInChildren())
        b->Iterations(1)->UseManualTime();
    else
        b->MinTime(1.5);
    return true;
}
