// Capture lists under load. A synthetic writer turns 10^9 samples at 1 GHz into about 10^8
// transitions (runs of 1 to 19 samples) and appends them the way the capture engine does.
//
//   BM_AppendMapped / BM_AppendRam: the synthetic writer's 10^7 transitions per iteration,
//     appended entry by entry; BM_AppendMappedRuns: 10^7 prepared transitions appended in
//     runs of up to 1 MiB; BM_PlainWrite: ::write of the same bytes in 64 KiB blocks.
//   BM_LargeMappedCapture: builds the 10^9-sample capture once in mapped lists and reports its
//     file size and the process's resident memory (anonymous and file-backed).
//   BM_FindSampleIndex/{Ram,Mapped}: look-ups at random times over that capture.
#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/data/TempNameSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kPeriodPs = 1000; // 1 GHz

QTemporaryDir &Folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_capture_XXXXXX"));
    static bool named = [] {
        const QString path = dir.path();
        jx::data::SetTempNameFunction([path] {
            static int counter = 0;
            return path + QStringLiteral("/Jx%1%2.tmp").arg(::getpid()).arg(counter++);
        });
        return true;
    }();
    (void)named;
    return dir;
}

// Writes the transitions of `samples` samples; returns the transition count.
uint64_t WriteSynthetic(CaptureLists &lists, uint64_t samples, uint64_t seed)
{
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1, t = 0, done = 0, n = 0;
    uint16_t v = 0;
    while (done < samples) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        v = uint16_t(v ^ (1u + (x >> 48 & 0xFFFE))); // always a change
        const uint8_t s[2] = {uint8_t(v), uint8_t(v >> 8)};
        lists.AppendEntry(t, s);
        const uint64_t run = 1 + (x % 19);
        t += run * kPeriodPs;
        done += run;
        ++n;
    }
    return n;
}

// Fields of /proc/self/status in MiB.
double StatusMiB(const char *field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0)
            return double(std::stoull(line.substr(std::strlen(field)))) / 1024.0;
    }
    return -1;
}

void BM_AppendMapped(benchmark::State &state)
{
    Folder();
    uint64_t n = 0;
    for (auto _ : state) {
        CaptureLists lists;
        lists.UseMappedLists();
        n = WriteSynthetic(lists, 100000000, 1);
        if (!lists.PrepareForRead())
            state.SkipWithError("mapping failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * n * 10));
    state.counters["transitions"] = double(n);
}
BENCHMARK(BM_AppendMapped)->Unit(benchmark::kMillisecond);

void BM_AppendRam(benchmark::State &state)
{
    uint64_t n = 0;
    for (auto _ : state) {
        CaptureLists lists;
        n = WriteSynthetic(lists, 100000000, 1);
        benchmark::DoNotOptimize(lists.EntryCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * n * 10));
}
BENCHMARK(BM_AppendRam)->Unit(benchmark::kMillisecond);

// The lists' own cost: 10^7 prepared transitions appended in runs of up to 1 MiB, as loaders
// and the capture engine append them.
void BM_AppendMappedRuns(benchmark::State &state)
{
    Folder();
    const uint64_t n = 10000000;
    std::vector<uint64_t> ts(n);
    std::vector<uint8_t> samples(2 * n);
    for (uint64_t i = 0; i < n; ++i)
        ts[i] = i * 7 * kPeriodPs, samples[2 * i] = uint8_t(i), samples[2 * i + 1] = uint8_t(i >> 8);
    for (auto _ : state) {
        CaptureLists lists;
        lists.UseMappedLists();
        for (uint64_t i = 0; i < n; i += 131072)
            lists.m_pTimeStamps->AppendArray(ts.data() + i, int32_t(std::min<uint64_t>(131072, n - i)));
        for (uint64_t i = 0; i < 2 * n; i += 1048576)
            lists.m_pSamples->AppendArray(samples.data() + i, int32_t(std::min<uint64_t>(1048576, 2 * n - i)));
        if (!lists.PrepareForRead())
            state.SkipWithError("mapping failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * n * 10));
}
BENCHMARK(BM_AppendMappedRuns)->Unit(benchmark::kMillisecond);

// The same bytes (10^7 time stamps and sample pairs) written with ::write in 64 KiB blocks.
void BM_PlainWrite(benchmark::State &state)
{
    const QString base = Folder().path() + QStringLiteral("/plain");
    const uint64_t n = 10000000;
    std::vector<char> block(65536);
    for (auto _ : state) {
        for (const char *suffix : {"ts", "smp"}) {
            const QByteArray name = QFile::encodeName(base + suffix);
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            uint64_t left = n * (suffix[0] == 't' ? 8 : 2);
            while (left > 0) {
                const size_t k = size_t(std::min<uint64_t>(left, block.size()));
                if (::write(fd, block.data(), k) != ssize_t(k))
                    state.SkipWithError("write failed");
                left -= k;
            }
            ::close(fd);
            ::unlink(name.constData());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations() * n * 10));
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

struct LargeCapture {
    std::unique_ptr<CaptureLists> lists;
    uint64_t transitions = 0;
};

LargeCapture &Large(bool mapped)
{
    static LargeCapture caps[2];
    LargeCapture &c = caps[mapped ? 1 : 0];
    if (!c.lists) {
        Folder();
        c.lists.reset(new CaptureLists());
        if (mapped)
            c.lists->UseMappedLists();
        c.transitions = WriteSynthetic(*c.lists, 1000000000, 2);
        c.lists->PrepareForRead();
    }
    return c;
}

void BM_LargeMappedCapture(benchmark::State &state)
{
    for (auto _ : state) {
        LargeCapture &c = Large(true);
        benchmark::DoNotOptimize(c.transitions);
    }
    LargeCapture &c = Large(true);
    qint64 fileBytes = 0;
    for (const QFileInfo &f : QDir(Folder().path()).entryInfoList({QStringLiteral("Jx*.tmp")}, QDir::Files))
        fileBytes += f.size();
    state.counters["transitions"] = double(c.transitions);
    state.counters["file_MiB"] = double(fileBytes) / 1048576.0;
    state.counters["rss_MiB"] = StatusMiB("VmRSS:");
    state.counters["rss_anon_MiB"] = StatusMiB("RssAnon:");
    state.counters["rss_file_MiB"] = StatusMiB("RssFile:");
}
BENCHMARK(BM_LargeMappedCapture)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FindSampleIndex(benchmark::State &state)
{
    const bool mapped = state.range(0) != 0;
    LargeCapture &c = Large(mapped);
    CaptureLists &lists = *c.lists;
    const uint64_t n = lists.EntryCount();
    const uint64_t end = lists.TimeStamp(n - 1);
    std::mt19937_64 rng(5);
    uint64_t sum = 0;
    for (auto _ : state) {
        sum += jx::data::FindSampleIndex(lists, 0, n - 1, rng() % end);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel(mapped ? "mapped" : "ram");
    if (mapped) {
        state.counters["rss_anon_MiB"] = StatusMiB("RssAnon:");
        state.counters["rss_file_MiB"] = StatusMiB("RssFile:");
    }
}
BENCHMARK(BM_FindSampleIndex)->Arg(1)->Arg(0);

} // namespace
