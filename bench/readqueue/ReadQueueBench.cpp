// Bytes per second through the reader, the staging ring and the parser into the caller's
// buffer, and through the read queue to a consumer, each against one memcpy of the same bytes
// measured in the same run (x_memcpy), with the minor page faults and the voluntary context
// switches per block the path costs per 256 MiB.
//
// Each path runs as a device slot runs it: one read thread or read queue per slot for the whole
// program, started and ended once per iteration. The time counts from the start until the last
// byte is in the caller's hands (the read thread stopped, every queue block taken); the end of
// the capture after that (laStop, which gives the staging pages back; paCloseReadQueue) is
// reported apart (teardown_ms), as are the faults of a slot's first capture (first_faults) and
// the cores the path had (cpus: CPU seconds per second, which a loaded machine holds below 2).
#include "libs/acqlink/readqueue/ReadQueue.h"
#include "libs/acqlink/readqueue/ReadSource.h"
#include "libs/acqlink/readqueue/ReadThread.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr uint64_t kStream = 256ull << 20;

// A device that hands out `total` bytes of a fixed pattern as fast as it is asked.
class MemorySource : public acqlink::ReadSource
{
public:
    explicit MemorySource(int32_t family) : family_(family), pattern_(1 << 20)
    {
        for (size_t i = 0; i < pattern_.size(); ++i)
            pattern_[i] = static_cast<uint8_t>(i * 13 + (i >> 8)) & 0xBF;   // no trigger bit in any word
    }
    void rewind(uint64_t total)
    {
        std::lock_guard<std::mutex> lock(doneMutex_);
        left_ = total;
        offset_ = 0;
        done_ = false;
    }
    void waitDone()
    {
        std::unique_lock<std::mutex> lock(doneMutex_);
        doneEvent_.wait(lock, [this] { return done_; });
    }
    std::recursive_timed_mutex &mutex() override { return mutex_; }
    int32_t family() const override { return family_; }
    bool isDemo() const override { return false; }
    bool laMode() const override { return false; }
    uint32_t protocolId() const override { return 0; }
    uint32_t modelId() const override { return 313; }
    uint64_t sampleRate() const override { return 100000000; }
    void prepare(uint32_t) override {}
    bool refreshPresent() override { return true; }
    int32_t linkCheck() override { return 0; }
    int32_t read(uint8_t *buffer, int32_t length) override
    {
        const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(length), left_.load());
        if (n == 0) {
            {
                std::lock_guard<std::mutex> lock(doneMutex_);
                done_ = true;
            }
            doneEvent_.notify_all();
            return 0;
        }
        std::memcpy(buffer, pattern_.data() + (offset_ % (pattern_.size() - 65536)), n);
        offset_ += n;
        left_ -= n;
        return static_cast<int32_t>(n);
    }
    int32_t receiveDirect(uint8_t *buffer, int32_t length) override { return read(buffer, length); }
    uint16_t modeWord() const override { return 0; }
    void setModeWord(uint16_t) override {}
    bool ddrCapture() const override { return false; }
    bool sendMode(uint16_t) override { return true; }
    bool run() override { return true; }
    bool stop() override { return true; }
    bool streamStart() override { return true; }
    bool stopped() const override { return false; }
    void clearStopped() override {}
    void wake() override {}
    void setTransferBlockSize(int32_t) override {}
    void setTrigInfo(const uint8_t *) override {}

private:
    int32_t family_;
    std::atomic<uint64_t> left_{0};
    uint64_t offset_ = 0;
    std::vector<uint8_t> pattern_;
    std::recursive_timed_mutex mutex_;
    std::mutex doneMutex_;
    std::condition_variable doneEvent_;
    bool done_ = false;
};

// Minor faults and voluntary context switches of the whole process (all its threads).
struct Usage
{
    Usage()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        faults = u.ru_minflt;
        switches = u.ru_nvcsw;
        cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
    }
    long faults, switches;
    double cpu;
};

// The faults of the first capture a slot ever ran.
struct FirstRun
{
    long faults = -1;
    void note(const Usage &before)
    {
        if (faults < 0)
            faults = Usage().faults - before.faults;
    }
};

double g_memcpyBytesPerSecond = 0;

// The memcpy rate of this run, measured once when no plain-copy case ran before.
double memcpyRate()
{
    if (g_memcpyBytesPerSecond == 0) {
        std::vector<uint8_t> from(kStream, 0x5A), to(kStream);
        double best = 0;
        for (int i = 0; i < 3; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            std::memcpy(to.data(), from.data(), kStream);
            benchmark::DoNotOptimize(to.data());
            const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
            best = std::max(best, double(kStream) / s.count());
        }
        g_memcpyBytesPerSecond = best;
    }
    return g_memcpyBytesPerSecond;
}

double elapsed(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds of the capture and of its end, summed over the iterations.
struct Times
{
    double capture = 0, teardown = 0;
};

void report(benchmark::State &state, const Usage &before, const Times &t, double blocks, const FirstRun &first)
{
    const Usage after;
    const double runs = double(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStream));
    state.counters["faults/256MiB"] = double(after.faults - before.faults) / runs * double(256ull << 20) / double(kStream);
    state.counters["first_faults"] = double(first.faults);
    state.counters["wakes/block"] = double(after.switches - before.switches) / (runs * blocks);
    state.counters["cpus"] = (after.cpu - before.cpu) / (t.capture + t.teardown);
    state.counters["teardown_ms"] = 1e3 * t.teardown / runs;
    state.counters["x_memcpy"] = double(kStream) * runs / t.capture / memcpyRate();
}

void BM_PlainCopy(benchmark::State &state)
{
    std::vector<uint8_t> from(kStream, 0x5A), to(kStream);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kStream);
        benchmark::DoNotOptimize(to.data());
    }
    g_memcpyBytesPerSecond = double(kStream) * double(state.iterations()) / elapsed(t0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStream));
}

// Runs one capture per iteration: `capture` from the start until the last byte is in the
// caller's hands (timed), then `end`, the end of the capture (timed apart).
template <typename Capture, typename End>
void runCaptures(benchmark::State &state, FirstRun &first, double blockBytes, Capture capture, End end)
{
    const Usage before;
    Times times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        capture();
        const auto t1 = std::chrono::steady_clock::now();
        end();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        times.capture += seconds;
        times.teardown += elapsed(t1);
        first.note(before);
    }
    report(state, before, times, double(kStream) / blockBytes, first);
}

// Family 3: the word parser and the pre-trigger window (no trigger: the window keeps wrapping);
// family 1: the copy parser.
void BM_ReadThread(benchmark::State &state)
{
    std::vector<uint32_t> dest(kStream / 4);
    MemorySource src(static_cast<int32_t>(state.range(0)));
    static acqlink::ReadThread t;
    static FirstRun first;
    runCaptures(
        state, first, 51200,
        [&] {
            src.rewind(kStream);
            t.start(src, dest.data(), kStream, false, 50);
            src.waitDone();
            t.stop();
            benchmark::DoNotOptimize(dest.data());
        },
        [&] { t.releaseStaging(); });
}

void BM_ReadQueue(benchmark::State &state)
{
    MemorySource src(0);
    static acqlink::ReadQueue q;
    static FirstRun first;
    runCaptures(
        state, first, 65536,
        [&] {
            src.rewind(kStream);
            q.init(src, 64, 65536);
            uint64_t got = 0;
            while (got < kStream) {
                uint8_t *b = nullptr;
                int32_t n = 0;
                if (!q.take(&b, &n))
                    break;
                if (b)
                    got += static_cast<uint64_t>(n);
                benchmark::DoNotOptimize(b);
            }
        },
        [&] { q.close(); });
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadThread)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ReadQueue)->Unit(benchmark::kMillisecond)->UseManualTime();
