// The MIPI SPMI module decoding 50,000 command sequences of capture words (JX_BENCH_SEQUENCES
// for another count): register writes and reads, extended writes and long reads with data,
// register 0 writes, master reads, slave arbitration and a no-acknowledge now and then, into
// memory record lists through the session:
//   words/s      capture words decoded per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
#include "apps/mixscope/protocol/modules/spmi/SPMIModule.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/tests/SPMIBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int64_t spmiSequenceCount()
{
    const char *v = std::getenv("JX_BENCH_SEQUENCES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 50000;
}

spmitest::BusWords spmiTraffic(int64_t sequences)
{
    using spmitest::Arbitration;
    spmitest::BusWords w;
    for (int64_t i = 0; i < sequences; ++i) {
        const uint8_t sa = uint8_t(i % 16);
        const uint8_t v = uint8_t(i * 37);
        const Arbitration arb{i % 5 == 0 ? Arbitration::Slave : Arbitration::Master,
                              uint8_t(i % 5 == 0 ? sa : 1u << (i % 4))};
        switch (i % 8) {
        case 0: w.Sequence(arb, sa, uint8_t(0x40 | (i & 0x1F)), {v}); break;
        case 1: w.Sequence(arb, sa, uint8_t(0x60 | (i & 0x1F)), {v}); break;
        case 2: w.Sequence(arb, sa, 0x03, {0x1C, v, uint8_t(v + 1), uint8_t(v + 2), uint8_t(v + 3)}); break;
        case 3: w.Sequence(arb, sa, 0x3F, {0x12, 0x34, 1, 2, 3, 4, 5, 6, 7, 8}); break;
        case 4: w.Sequence(arb, sa, uint8_t(0x80 | (v & 0x7F)), {}); break;
        case 5: w.Sequence(arb, sa, 0x15, {0x20, v}); break;
        case 6: w.Sequence(arb, sa, 0x10, {}, false, 2); break;
        default: w.Sequence(arb, sa, 0x0B, {0x12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true); break;
        }
    }
    return w;
}

void SPMIModuleDecode(benchmark::State &state)
{
    const spmitest::BusWords bus = spmiTraffic(spmiSequenceCount());
    RegisterSpmiModule();
    pabench::DecodeEachIteration(state, SPMIParamBlock::kProtocolId, bus.Data(), bus.Length());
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

BENCHMARK(SPMIModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
