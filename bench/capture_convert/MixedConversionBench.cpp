// Mixed-signal conversions of a 64 MiB capture held in memory.
//
//   BM_SplitMemory: the series' interleaved words (LA 250 MHz with DSO 125 MHz, the pattern LA,
//     DSO, LA; lanes 0 and 2, two samples each per DSO word), logic changing every 7 samples.
//   BM_ConvertStream/0: analog channels 0, 8 and 9 without logic (slot list 1, 9, empty, 10);
//     /1: logic channels 0-3 with analog channel 0 at equal rates (slot list 1, 0).
// Each states input bytes per second (bytes_per_second) and samples per second (samples: logic
// samples read plus analog samples stored).
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/convert/SeriesCaptureSplitter.h"
#include "apps/mixscope/logicanalyser/capture/convert/ZuvFrameDecoder.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kBytes = 64u << 20;

const std::vector<uint8_t> &SeriesRing()
{
    static const std::vector<uint8_t> ring = [] {
        std::vector<uint8_t> out(kBytes);
        uint64_t la = 0;
        for (size_t w = 0; w < kBytes / 4; ++w) {
            uint32_t word;
            if (w % 3 == 1)
                word = static_cast<uint32_t>(w * 2654435761u) | 0x01010101u;
            else
                word = static_cast<uint32_t>((la++ / 7) & 0xFF);
            std::memcpy(out.data() + 4 * w, &word, 4);
        }
        return out;
    }();
    return ring;
}

void BM_SplitMemory(benchmark::State &state)
{
    const std::vector<uint8_t> &ring = SeriesRing();
    int64_t samples = 0;
    for (auto _ : state) {
        SeriesCaptureSplitter splitter;
        splitter.Setup(0x00FF, 0x5, 250000000, 125000000, nullptr, 1);
        CaptureLists lists;
        splitter.SplitMemory(ring.data(), ring.size(), lists, 0, ring.size(), ring.size() / 2, ring.size());
        std::unique_ptr<AnalogChannelData[]> records(splitter.TakeRecords());
        samples += static_cast<int64_t>(kBytes / 4 / 3 * 2)   // logic samples
                   + 2 * records[0].sampleCount;              // two lanes
        benchmark::DoNotOptimize(lists.EntryCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplitMemory)->Unit(benchmark::kMillisecond);

const std::vector<uint8_t> &NibbleStream()
{
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> out(kBytes);
        for (size_t i = 0; i < kBytes; ++i)
            out[i] = static_cast<uint8_t>((i * 37 / 11) ^ (i >> 9));
        return out;
    }();
    return data;
}

void BM_ConvertStream(benchmark::State &state)
{
    const bool logic = state.range(0) != 0;
    const std::vector<uint8_t> &data = NibbleStream();
    int64_t samples = 0;
    for (auto _ : state) {
        ZuvFrameDecoder decoder;
        decoder.Setup(logic ? 0x000F : 0, logic ? 0x0001 : 0x0301, 100000000, 100000000, nullptr, nullptr, 1);
        CaptureLists lists;
        decoder.ConvertStream(data.data(), data.size(), lists, 0, data.size(), data.size() / 2, data.size(), 0);
        std::unique_ptr<AnalogChannelData[]> records(decoder.TakeRecords());
        int64_t stored = 0;
        for (int r = 0; r < 16; ++r)
            stored += records[r].samples.empty() ? 0 : records[r].sampleCount;
        samples += stored + (logic ? records[0].sampleCount : 0);
        benchmark::DoNotOptimize(lists.EntryCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConvertStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

