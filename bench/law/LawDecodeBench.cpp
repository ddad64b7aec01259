// The older LAW file's sample decoders over 8 MiB chunks, as the conversion runs them.
//
//   BM_PackedSamples: encoding 0, 16-bit samples four to a word, changing every 1 to 4 samples.
//   BM_Run32: encoding 4, one- and two-word records of 32-bit values with runs of 1 to 1024.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/law/LawDecoders.h"

#include <benchmark/benchmark.h>

#include <QtEndian>

namespace {

// Generates one chunk of encoded samples per benchmark and decodes it repeatedly into capture
// lists. The chunk makers also report how many samples they encoded, which the shared runner turns
// into the item rate. Fresh lists are made in every iteration, so their set-up and destruction are
// part of the measured time.
constexpr int kChunkBytes = 8 << 20;

// Xorshift step that updates the caller's state in place. The state must not be zero, since zero
// would stay zero forever.
uint64_t Next(uint64_t &x)
{
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return x;
}

QByteArray PackedChunk(uint64_t *samples)
{
    QByteArray chunk(kChunkBytes, '\0');
    uint64_t x = 0x9E3779B97F4A7C15ull, v = 0;
    int hold = 0;
    for (int w = 0; w < kChunkBytes / 8; ++w) {
        uint64_t word = 0;
        for (int k = 0; k < 4; ++k) {
            // A drawn hold of 0 to 3 makes the value last hold + 1 samples: with 3, the next three
            // samples repeat it and the fourth draws again.
            if (hold-- <= 0) {
                v = Next(x) & 0xFFFF;
                hold = int(x >> 60) & 3;
            }
            word |= v << (16 * k);
        }
        qToLittleEndian<quint64>(word, chunk.data() + 8 * w);
    }
    *samples = kChunkBytes / 2;
    return chunk;
}

QByteArray Run32Chunk(uint64_t *samples)
{
    QByteArray chunk(kChunkBytes, '\0');
    uint64_t x = 0x2545F4914F6CDD1Dull;
    int at = 0;
    *samples = 0;
    // Keeps room for a two-word record, the longest one written.
    while (at + 16 <= kChunkBytes) {
        const uint64_t n = Next(x) >> 54; // 0 .. 1023
        // The repeat count n is split: its low two bits go here above the value, the rest into an
        // optional second word. For n = 10 these are 2 and 2, as 2 + 4 * 2 = 10, making 11
        // samples; n = 3 needs one word.
        qToLittleEndian<quint64>((x & 0xFFFFFFFFull) | ((n & 3) << 32), chunk.data() + at);
        at += 8;
        if (n >> 2) {
            qToLittleEndian<quint64>((2ull << 34) | (n >> 2), chunk.data() + at);
            at += 8;
        }
        *samples += n + 1;
    }
    // Cuts off an unwritten last word, whose zeros would look like another record.
    chunk.resize(at);
    return chunk;
}

void Run(benchmark::State &state, QByteArray (*make)(uint64_t *),
         void (*decode)(CaptureLists &, const QByteArray &, uint64_t, uint64_t))
{
    uint64_t samples = 0;
    const QByteArray chunk = make(&samples);
    for (auto _ : state) {
        CaptureLists lists;
        jx::law::PrepareLawLists(lists);
        decode(lists, chunk, 0, 100000000);
        benchmark::DoNotOptimize(lists.EntryCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * chunk.size());
    state.SetItemsProcessed(int64_t(state.iterations() * samples));
}

void BM_PackedSamples(benchmark::State &state)
{
    // Without captures the lambda converts to the plain function pointer that Run takes, while
    // adding the two fixed arguments.
    Run(state, PackedChunk, [](CaptureLists &l, const QByteArray &c, uint64_t t0, uint64_t r) {
        jx::law::DecodeLawPackedSamples(l, c, 64, 16, t0, r);
    });
}

void BM_Run32(benchmark::State &state)
{
    Run(state, Run32Chunk, jx::law::DecodeLawRun32);
}

} // namespace

BENCHMARK(BM_PackedSamples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run32)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
