// Converts 10^8 trace words (layout A, 32-bit, one sample per word) and reports words/s, beside
// a memcpy of the same bytes through the same 20 MiB buffer. Two streams: a change every 64th
// word (a typical slow bus), and a change on every word (the worst case for the lists).
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint64_t kWords = 100000000;
constexpr uint64_t kBlockWords = KX7QTrWaveConverter::kReadChunk / 4;

// A source that hands out one pre-made 20 MiB block of words again and again, kWords in all;
// block k's first word carries a gap that keeps time rising across repeats.
class RepeatingCapture : public LaCaptureSource
{
public:
    explicit RepeatingCapture(uint32_t changeEvery)
    {
        block.resize(kBlockWords);
        for (uint64_t i = 0; i < kBlockWords; ++i)
            block[i] = 1u << 24 | uint32_t((i / changeEvery) & 0xFFFFFF);
    }
    void ReadCaptureData(uint8_t *buffer, uint64_t &length) override
    {
        const uint64_t words = std::min({length / 4, kBlockWords, kWords - delivered});
        std::memcpy(buffer, block.data(), words * 4);
        delivered += words;
        length = words * 4;
    }
    int LAWorkMode() const override { return 0; }
    void SetDataCut(int) override {}
    std::unique_ptr<StackRecordReader> NewStackRecordReader() override { return nullptr; }
    void rewind() { delivered = 0; }

    std::vector<uint32_t> block;
    uint64_t delivered = 0;
};

void convertWords(benchmark::State &state, uint32_t changeEvery)
{
    RepeatingCapture capture(changeEvery);
    std::vector<uint8_t> buffer(KX7QTrWaveConverter::kReadChunk);
    KX7QTrWaveConverter conv;
    for (auto _ : state) {
        CaptureLists lists;
        capture.rewind();
        conv.setup(1, 0, &lists, 250000000, -1, false);
        conv.convert(buffer.data(), buffer.size(), capture, lists, false);
        benchmark::DoNotOptimize(lists.EntryCount());
    }
    state.counters["words/s"] = benchmark::Counter(double(kWords) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ConvertChangeEvery64Words(benchmark::State &state) { convertWords(state, 64); }
void BM_ConvertChangeEveryWord(benchmark::State &state) { convertWords(state, 1); }

void BM_MemcpySameBytes(benchmark::State &state)
{
    RepeatingCapture capture(64);
    std::vector<uint8_t> buffer(KX7QTrWaveConverter::kReadChunk);
    for (auto _ : state) {
        capture.rewind();
        for (;;) {
            uint64_t length = buffer.size();
            capture.ReadCaptureData(buffer.data(), length);
            if (!length)
                break;
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["words/s"] = benchmark::Counter(double(kWords) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ConvertChangeEvery64Words)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertChangeEveryWord)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->Iterations(2);
