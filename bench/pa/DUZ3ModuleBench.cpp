// The DUZ3 module decoding 50,000 bus frames of capture words (JX_BENCH_FRAMES for another
// count): VID, address, power-state and register packets on SVD, acknowledgements and
// telemetry streams of three regulators on SVT, into memory record lists through the session:
//   words/s      capture words decoded per second
//   records/s    records made per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
#include "apps/mixscope/protocol/modules/duz3/DUZ3Module.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/tests/DUZ3BusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int64_t duz3FrameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 50000;
}

duz3test::BusWords duz3Traffic(int64_t frames)
{
    duz3test::BusWords w;
    for (int64_t i = 0; i < frames; ++i) {
        const uint8_t v = uint8_t(i * 37);
        switch (i % 6) {
        case 0: w.Svd({uint8_t(0x80 | (i % 6 + 1) << 1), v}, int(i & 7)); break;
        case 1: w.Svt({0x10}); break;
        case 2: w.Svd({0x10, uint8_t(0x20 + (i & 7)), v}, 2); break;
        case 3: w.Svt({0xC2, 0x85, v, 0xC1, 0xA0, 0x12, v, 0xC0, 0xB8, 0x10, v}); break;
        case 4: w.Svd({uint8_t(0x08 | (i & 7))}); break;
        default: w.Svd({0x39}); break;
        }
    }
    return w;
}

void DUZ3ModuleDecode(benchmark::State &state)
{
    const duz3test::BusWords bus = duz3Traffic(duz3FrameCount());
    RegisterDuz3Module();
    pabench::DecodeEachIteration(state, DUZ3ParamBlock::kProtocolId, bus.Data(), bus.Length());
    const double words = double(bus.stream.Words().size() / 2) * double(state.iterations());
    state.counters["words/s"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
    uint64_t seen = 0;
    const double reader = pabench::ReaderOnlySeconds(bus.Data(), bus.Length(), seen, true);
    if (reader > 0 && state.iterations() > 0) {
        state.counters["reader_words/s"] = double(seen) / reader;
        state.counters["x_reader"] =
            benchmark::Counter(words / (double(seen) / reader), benchmark::Counter::kIsRate);
    }
}

BENCHMARK(DUZ3ModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
