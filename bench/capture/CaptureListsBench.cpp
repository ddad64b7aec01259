// Capture lists under load. A synthetic writer turns 10^9 samples at 1 GHz into about 10^8
// transitions (runs of 1 to 19 samples) and appends them the way the capture engine does.
//
//   BM_AppendMapped/0 / BM_AppendRam: the synthetic writer's 10^7 transitions per iteration,
//     appended entry by entry; BM_AppendMapped/1: the same through a CaptureAppender;
//     BM_SyntheticWriterOnly: the writer with nothing stored; BM_AppendMappedRuns: 10^7
//     prepared transitions appended to the lists in runs of up to 1 MiB, through
//     CaptureLists::AppendEntries in batches of 8,192 (/1) or straight into the two lists (/0);
//     BM_PlainWrite: ::write of the same bytes in 64 KiB blocks. Every mapped append states
//     of_write, its speed against the plain write with both files kept, and of_write_unlinked,
//     against the plain write that removes each file at once, both measured in the same run
//     (CPU time).
//   BM_LargeMappedCapture: builds the 10^9-sample capture once in mapped lists and reports its
//     file size and the process's resident memory (anonymous and file-backed).
//   BM_BrowseMapped: 2,000 views of 1,920 columns each over that capture, as CaptureViewRange
//     builds them (/1 a user's zoom-and-pan walk, /0 random places and zooms from the whole
//     capture down to about 1 ns a column); look-ups per second and the resident memory after.
//   BM_FindSampleIndex/{mapped,ram,mapped_bursts}: look-ups at random times over the whole
//     capture; the bursts capture holds the same 10^8 transitions in bursts of 1 ns steps
//     between idle stretches of up to 10 ms. BM_FindSampleIndexByBisection: the plain
//     bisection the look-up replaced, on the same captures; BM_DependentRead: the cost of one
//     read that waits on memory, to read the others by (both move with the machine's load).
#include "apps/mixscope/data/CaptureAppender.h"
#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/data/CaptureViewRange.h"
#include "core/data/TempNameSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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

// Offers the transitions of `samples` samples to append(ts, sample); returns the transition
// count. bursts: 1 ns steps in bursts of up to 20,000 transitions, idle up to 10 ms between.
template <typename Append>
uint64_t WriteSynthetic(uint64_t samples, uint64_t seed, Append append, bool bursts = false)
{
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1, t = 0, done = 0, n = 0, burstLeft = 0;
    uint16_t v = 0;
    while (done < samples) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        v = uint16_t(v ^ (1u + (x >> 48 & 0xFFFE))); // always a change
        const uint8_t s[2] = {uint8_t(v), uint8_t(v >> 8)};
        append(t, s);
        uint64_t run = 1 + (x % 19);
        if (bursts) {
            run = 1;
            if (burstLeft-- == 0) {
                burstLeft = (x >> 20) % 20000;
                run += (x >> 35) % 10000000;
            }
        }
        t += run * kPeriodPs;
        done += bursts ? 10 : run; // as many transitions as the even capture
        ++n;
    }
    return n;
}

uint64_t WriteSynthetic(CaptureLists &lists, uint64_t samples, uint64_t seed, bool bursts = false)
{
    return WriteSynthetic(samples, seed, [&lists](uint64_t t, const uint8_t *s) { lists.AppendEntry(t, s); },
                          bursts);
}

uint64_t WriteSyntheticBatch(CaptureLists &lists, uint64_t samples, uint64_t seed, bool bursts = false)
{
    CaptureAppender appender(lists);
    return WriteSynthetic(samples, seed, [&appender](uint64_t t, const uint8_t *s) { appender.Append(t, s); },
                          bursts);
}

double CpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// ::write of the bytes of `entries` entries (8-byte time stamps and 2-byte samples) to two
// files in 64 KiB blocks; false when a write failed. kept: the files are written side by side
// and removed only once both are complete, as the lists keep theirs (the page cache then holds
// all the bytes at once); else each file is removed as soon as it is written, so the next one
// reuses its freshly freed pages.
bool PlainWrite(uint64_t entries, bool kept)
{
    static std::vector<char> block(65536);
    const uint64_t bytes[2] = {entries * 8, entries * 2};
    QByteArray names[2];
    int fds[2] = {-1, -1};
    bool ok = true;
    for (int f = 0; f < 2; ++f) {
        names[f] = QFile::encodeName(Folder().path() + QStringLiteral("/plain%1").arg(f));
        if (kept || f == 0)
            fds[f] = ::open(names[f].constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    auto finish = [&](int f) {
        ::close(fds[f]);
        if (!kept)
            ::unlink(names[f].constData());
    };
    uint64_t left[2] = {bytes[0], bytes[1]};
    while (left[0] + left[1] > 0) {
        for (int f = 0; f < 2; ++f) {
            if (left[f] == 0 || (!kept && f == 1 && left[0] > 0))
                continue;
            if (fds[f] < 0)
                fds[f] = ::open(names[f].constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Side by side, the sample file takes a block for every four of the time stamps.
            const uint64_t share = kept && f == 0 ? 4 : 1;
            for (uint64_t r = 0; r < share && left[f] > 0; ++r) {
                const size_t k = size_t(std::min<uint64_t>(left[f], block.size()));
                ok = ok && ::write(fds[f], block.data(), k) == ssize_t(k);
                left[f] -= k;
            }
            if (left[f] == 0 && !kept)
                finish(f);
        }
    }
    if (kept) {
        finish(0), finish(1);
        ::unlink(names[0].constData()), ::unlink(names[1].constData());
    }
    return ok;
}

// CPU seconds of PlainWrite for 10^7 entries in this run: the median of five.
double PlainWriteSeconds(bool kept)
{
    static double seconds[2] = {0, 0};
    double &s = seconds[kept ? 1 : 0];
    if (s == 0) {
        std::vector<double> runs;
        for (int k = 0; k < 5; ++k) {
            const double t0 = CpuSeconds();
            PlainWrite(10000000, kept);
            runs.push_back(CpuSeconds() - t0);
        }
        std::sort(runs.begin(), runs.end());
        s = runs[2];
    }
    return s;
}

// The speed of `entries` entries in `seconds` (per iteration) against both plain writes.
void OfWrite(benchmark::State &state, uint64_t entries, double seconds)
{
    state.counters["of_write"] = PlainWriteSeconds(true) * (double(entries) / 1e7) / seconds;
    state.counters["of_write_unlinked"] = PlainWriteSeconds(false) * (double(entries) / 1e7) / seconds;
}

// Fields of /proc/self/status in MiB.
double StatusMiB(const char *field, const char *file = "/proc/self/status")
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0)
            return double(std::stoull(line.substr(std::strlen(field)))) / 1024.0;
    }
    return -1;
}

// The synthetic writer entry by entry (/0) and through the batch path (/1: entries buffered
// in the writer, runs into the lists).
void BM_AppendMapped(benchmark::State &state)
{
    Folder();
    const bool batch = state.range(0) != 0;
    uint64_t n = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        CaptureLists lists;
        lists.UseMappedLists();
        n = batch ? WriteSyntheticBatch(lists, 100000000, 1) : WriteSynthetic(lists, 100000000, 1);
        if (!lists.PrepareForRead())
            state.SkipWithError("mapping failed");
        cpu += CpuSeconds() - t0;
    }
    state.SetBytesProcessed(int64_t(state.iterations() * n * 10));
    state.counters["transitions"] = double(n);
    OfWrite(state, n, cpu / double(state.iterations()));
}
BENCHMARK(BM_AppendMapped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The synthetic writer alone, with nothing stored: what every writer benchmark spends on
// making its transitions.
void BM_SyntheticWriterOnly(benchmark::State &state)
{
    uint64_t n = 0, sum = 0;
    for (auto _ : state)
        n = WriteSynthetic(100000000, 1, [&sum](uint64_t t, const uint8_t *s) { sum += t ^ s[1]; });
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations() * n * 10));
}
BENCHMARK(BM_SyntheticWriterOnly)->Unit(benchmark::kMillisecond);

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

// The lists' own cost: 10^7 prepared transitions, in batches through AppendEntries (/1) or in
// runs of up to 1 MiB straight into each list (/0), as loaders append them.
void BM_AppendMappedRuns(benchmark::State &state)
{
    Folder();
    const uint64_t n = 10000000;
    std::vector<uint64_t> ts(n);
    std::vector<uint8_t> samples(2 * n);
    for (uint64_t i = 0; i < n; ++i)
        ts[i] = i * 7 * kPeriodPs, samples[2 * i] = uint8_t(i), samples[2 * i + 1] = uint8_t(i >> 8);
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        CaptureLists lists;
        lists.UseMappedLists();
        if (state.range(0) != 0) {
            for (uint64_t i = 0; i < n; i += 8192)
                lists.AppendEntries(ts.data() + i, samples.data() + 2 * i, std::min<uint64_t>(8192, n - i));
        } else {
            for (uint64_t i = 0; i < n; i += 131072)
                lists.m_pTimeStamps->AppendArray(ts.data() + i, int32_t(std::min<uint64_t>(131072, n - i)));
            for (uint64_t i = 0; i < 2 * n; i += 1048576)
                lists.m_pSamples->AppendArray(samples.data() + i, int32_t(std::min<uint64_t>(1048576, 2 * n - i)));
        }
        if (!lists.PrepareForRead())
            state.SkipWithError("mapping failed");
        cpu += CpuSeconds() - t0;
    }
    state.SetBytesProcessed(int64_t(state.iterations() * n * 10));
    OfWrite(state, n, cpu / double(state.iterations()));
}
BENCHMARK(BM_AppendMappedRuns)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same bytes (10^7 time stamps and sample pairs) written with ::write in 64 KiB blocks:
// /1 with both files kept until both are written, /0 with each removed once written.
void BM_PlainWrite(benchmark::State &state)
{
    Folder();
    for (auto _ : state) {
        if (!PlainWrite(10000000, state.range(0) != 0))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * 10000000 * 10));
}
BENCHMARK(BM_PlainWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

struct LargeCapture {
    std::unique_ptr<CaptureLists> lists;
    uint64_t transitions = 0;
};

enum class Capture { Ram, Mapped, MappedBursts };

LargeCapture &Large(Capture kind)
{
    static LargeCapture caps[3];
    LargeCapture &c = caps[int(kind)];
    if (!c.lists) {
        Folder();
        c.lists.reset(new CaptureLists());
        if (kind != Capture::Ram)
            c.lists->UseMappedLists();
        c.transitions = WriteSyntheticBatch(*c.lists, 1000000000, 2, kind == Capture::MappedBursts);
        c.lists->PrepareForRead();
    }
    return c;
}

void BM_LargeMappedCapture(benchmark::State &state)
{
    for (auto _ : state) {
        LargeCapture &c = Large(Capture::Mapped);
        benchmark::DoNotOptimize(c.transitions);
    }
    LargeCapture &c = Large(Capture::Mapped);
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

// /1: a user's walk, run first on the fresh mapping: zoom out to the whole capture, zoom in on
// a place step by step (15 % a view), panning by a quarter screen now and then, 20 times.
// /0: views at random places and zooms, which in the end touch the whole time-stamp file.
void BM_BrowseMapped(benchmark::State &state)
{
    CaptureLists &lists = *Large(Capture::Mapped).lists;
    const bool walk = state.range(0) != 0;
    const uint64_t end = lists.TimeStamp(lists.EntryCount() - 1);
    const int width = 1920;
    const uint64_t narrowest = uint64_t(width) * 1000; // about 1 ns a column
    CaptureViewRange view;
    std::mt19937_64 rng(9);
    const double fewest = std::log2(double(narrowest)), most = std::log2(double(end));
    uint64_t views = 0, checksum = 0, place = 0, span = end;
    for (auto _ : state) {
        if (walk) {
            if (views % 100 == 0)
                place = rng() % end, span = end;
            else
                span = std::max<uint64_t>(narrowest, uint64_t(double(span) * 0.85));
            if (views % 7 == 0)
                place = std::min(end - 1, place + span / 4);
        } else {
            span = std::max<uint64_t>(1, uint64_t(std::exp2(fewest + (most - fewest) * double(rng() % 1000000) / 1e6)));
            place = rng() % end;
        }
        view.m_i64DisplaySpan = span;
        view.m_i64DisplayStart = place > span / 2 ? std::min(place - span / 2, end - std::min(end - 1, span)) : 0;
        view.Update(lists, width);
        checksum += view.m_piColumnIndex[size_t(width / 2)];
        ++views;
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(int64_t(views) * (width + 2)); // look-ups: the columns and both ends
    state.SetLabel(walk ? "walk" : "random_views");
    state.counters["rss_anon_MiB"] = StatusMiB("RssAnon:");
    state.counters["rss_file_MiB"] = StatusMiB("RssFile:");
}
BENCHMARK(BM_BrowseMapped)->Arg(1)->Arg(0)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_FindSampleIndex(benchmark::State &state)
{
    const Capture kind = Capture(state.range(0));
    LargeCapture &c = Large(kind);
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
    state.SetLabel(kind == Capture::Ram ? "ram" : kind == Capture::Mapped ? "mapped" : "mapped_bursts");
    if (kind != Capture::Ram) {
        state.counters["rss_anon_MiB"] = StatusMiB("RssAnon:");
        state.counters["rss_file_MiB"] = StatusMiB("RssFile:");
    }
    // How much of the anonymous memory (chiefly the look-up hints) the kernel gave huge pages.
    state.counters["anon_huge_MiB"] = StatusMiB("AnonHugePages:", "/proc/self/smaps_rollup");
}
BENCHMARK(BM_FindSampleIndex)->Arg(int(Capture::Mapped))->Arg(int(Capture::Ram))->Arg(int(Capture::MappedBursts));

// The look-up as it was before, for the ratio in the same run: a plain bisection over the
// whole capture through the same list access.
void BM_FindSampleIndexByBisection(benchmark::State &state)
{
    const Capture kind = Capture(state.range(0));
    CaptureLists &lists = *Large(kind).lists;
    const jXListBase<uint64_t> &ts = *lists.m_pTimeStamps;
    const uint64_t n = lists.EntryCount();
    const uint64_t end = lists.TimeStamp(n - 1);
    std::mt19937_64 rng(5);
    uint64_t sum = 0;
    for (auto _ : state) {
        const uint64_t time = rng() % end;
        lists.m_pTimeStamps->BeginAccess();
        lists.m_pSamples->BeginAccess();
        uint64_t lo = 0, hi = n - 1, i = UINT64_MAX;
        while (lo + 1 < hi) {
            const uint64_t mid = lo + (hi - lo) / 2;
            const uint64_t t = *ts.GetAt(mid);
            if (t > time)
                hi = mid;
            else if (t == time) {
                i = mid;
                break;
            } else
                lo = mid;
        }
        if (i == UINT64_MAX)
            i = *ts.GetAt(lo) >= time ? lo : hi;
        lists.m_pTimeStamps->EndAccess();
        lists.m_pSamples->EndAccess();
        sum += i;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel(kind == Capture::Ram ? "ram" : kind == Capture::Mapped ? "mapped" : "mapped_bursts");
}
BENCHMARK(BM_FindSampleIndexByBisection)->Arg(int(Capture::Mapped))->Arg(int(Capture::MappedBursts));

// What one read costs that waits on memory at this moment: a chain of reads at random places
// of the mapped time stamps, each place taken from the value read before. A look-up's time over
// this is the number of such waits it costs (the machine's load changes both alike).
void BM_DependentRead(benchmark::State &state)
{
    CaptureLists &lists = *Large(Capture::Mapped).lists;
    const jXListBase<uint64_t> &ts = *lists.m_pTimeStamps;
    const uint64_t n = lists.EntryCount();
    uint64_t i = 12345, step = 0;
    for (auto _ : state) {
        // splitmix64 of the value read and the step: the next place depends on the read, and
        // the chain never falls into a short cycle that would stay in cache.
        uint64_t z = *ts.GetAt(i) + ++step * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        i = (z ^ (z >> 31)) % n;
    }
    benchmark::DoNotOptimize(i);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DependentRead);

} // namespace
