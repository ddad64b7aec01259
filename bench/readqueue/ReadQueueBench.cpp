// Bytes per second through the reader, the staging ring and the parser into the caller's
// buffer, and through the read queue to a consumer, against one memcpy of the same bytes.
#include "libs/acqlink/readqueue/ReadQueue.h"
#include "libs/acqlink/readqueue/ReadSource.h"
#include "libs/acqlink/readqueue/ReadThread.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

constexpr uint64_t kStream = 256ull << 20;

// A device that hands out `total` bytes of a fixed pattern as fast as it is asked.
class MemorySource : public acqlink::ReadSource
{
public:
    MemorySource(int32_t family, uint64_t total) : family_(family), left_(total), pattern_(1 << 20)
    {
        for (size_t i = 0; i < pattern_.size(); ++i)
            pattern_[i] = static_cast<uint8_t>(i * 13 + (i >> 8)) & 0xBF;   // no trigger bit in any word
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
            done_ = true;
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
    bool done() const { return done_.load(); }

private:
    int32_t family_;
    std::atomic<uint64_t> left_;
    uint64_t offset_ = 0;
    std::vector<uint8_t> pattern_;
    std::recursive_timed_mutex mutex_;
    std::atomic<bool> done_{false};
};

void BM_PlainCopy(benchmark::State &state)
{
    std::vector<uint8_t> from(kStream, 0x5A), to(kStream);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kStream);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStream));
}

// Family 3: the word parser and the pre-trigger window (no trigger: the window keeps wrapping).
void BM_ReadThread(benchmark::State &state)
{
    std::vector<uint32_t> dest(kStream / 4);
    for (auto _ : state) {
        MemorySource src(static_cast<int32_t>(state.range(0)), kStream);
        acqlink::ReadThread t;
        t.start(src, dest.data(), kStream, false, 50);
        while (!src.done())
            std::this_thread::yield();
        t.stop();
        benchmark::DoNotOptimize(dest.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStream));
}

void BM_ReadQueue(benchmark::State &state)
{
    for (auto _ : state) {
        MemorySource src(0, kStream);
        acqlink::ReadQueue q;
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
        q.close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStream));
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThread)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadQueue)->Unit(benchmark::kMillisecond)->UseRealTime();
