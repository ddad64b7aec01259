// The capture data of a waveform section (element count, width, time stamps, samples) written
// from the capture lists into a compressed data stream in memory and read back into the lists,
// 2 * 10^6 entries of 2 and 8 bytes with time stamps of irregular steps.
//
//   BM_Save/<bytes>: the chunked copy out of the lists and the stream's compression.
//   BM_Load/<bytes>: the stream's uncompression and the appends into the lists.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "apps/mixscope/waveform/files/WaveformCaptureData.h"
#include "common/stream/jXDataStream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint64_t kEntries = 2000000;

void Fill(CaptureLists &lists, uint16_t bytes)
{
    lists.Clear();
    lists.SetChannelBits(uint16_t(bytes * 8));
    uint64_t x = 0x9E3779B97F4A7C15ull, t = 0;
    std::vector<uint8_t> s(bytes);
    for (uint64_t i = 0; i < kEntries; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        t += 250 * (1 + (x & 15));
        for (uint16_t b = 0; b < bytes; ++b)
            s[b] = uint8_t(x >> (8 * (b % 8)));
        lists.AppendEntry(t, s.data());
    }
    lists.PrepareForRead();
}

QByteArray Saved(CaptureLists &lists)
{
    QByteArray out;
    jXDataStream s(&out, QIODevice::WriteOnly);
    s.setCompressMode(true);
    WriteCaptureData(s, CaptureDataWrite{lists, 0, lists.EntryCount(), nullptr, nullptr});
    s.finish();
    return out;
}

void BM_Save(benchmark::State &state)
{
    CaptureLists lists;
    Fill(lists, uint16_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Saved(lists));
    state.SetItemsProcessed(int64_t(state.iterations() * kEntries));
    state.SetBytesProcessed(int64_t(state.iterations() * kEntries * (8 + state.range(0))));
}

void BM_Load(benchmark::State &state)
{
    CaptureLists lists;
    Fill(lists, uint16_t(state.range(0)));
    QByteArray bytes = Saved(lists);
    for (auto _ : state) {
        jXDataStream s(&bytes, QIODevice::ReadOnly);
        s.setCompressMode(true);
        jx::section::ViewSection data;
        data.version = jx::section::kViewPartVersion;
        CaptureListsSink sink(lists, [&](int32_t w, int64_t) { lists.SetChannelBits(uint16_t(w * 8)); });
        if (!jx::section::ReadCaptureData(s, data, sink, nullptr, nullptr))
            state.SkipWithError("the data did not load");
    }
    state.SetItemsProcessed(int64_t(state.iterations() * kEntries));
    state.SetBytesProcessed(int64_t(state.iterations() * kEntries * (8 + state.range(0))));
}

BENCHMARK(BM_Save)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
