// The MIPI RFFE module decoding 50,000 command sequences of capture words (JX_BENCH_SEQUENCES
// for another count): register writes and reads, extended and long reads with data, masked
// writes, interrupt summaries and a parity error now and then, into memory record lists through
// the session:
//   words/s      capture words decoded per second
//   records/s    records made per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
#include "apps/mixscope/protocol/modules/rffe/RFFEModule.h"
#include "apps/mixscope/protocol/modules/rffe/cPARFFE_FWData.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/tests/RFFEBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int64_t rffeSequenceCount()
{
    const char *v = std::getenv("JX_BENCH_SEQUENCES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 50000;
}

rffetest::BusWords rffeTraffic(int64_t sequences)
{
    rffetest::BusWords w;
    for (int64_t i = 0; i < sequences; ++i) {
        const uint8_t sa = uint8_t(i % 16);
        const uint8_t v = uint8_t(i * 37);
        switch (i % 8) {
        case 0: w.Sequence(sa, {uint8_t(0x40 | (i & 0x1F)), v}); break;
        case 1: w.Sequence(sa, {uint8_t(0x60 | (i & 0x1F)), v}); break;
        case 2: w.Sequence(sa, {0x23, 0x1C, v, uint8_t(v + 1), uint8_t(v + 2), uint8_t(v + 3)}); break;
        case 3: w.Sequence(sa, {0x3F, 0x12, 0x34, 1, 2, 3, 4, 5, 6, 7, 8}); break;
        case 4: w.Sequence(sa, {0x19, 0x2D, 0x0F, v}); break;
        case 5: {
            w.Word(RFFEWord::Address(0));
            w.Word(RFFEWord::Byte(0x1F));
            for (int k = 0; k < 16; ++k)
                w.Word(RFFEWord::kIntResponse | uint32_t(k & 3) << 1);
            w.Word(RFFEWord::kSeqEnd);
            break;
        }
        case 6: w.Sequence(sa, {uint8_t(0x80 | (v & 0x7F))}); break;
        default: w.Word(RFFEWord::Error(1)); break;
        }
    }
    return w;
}

void RFFEModuleDecode(benchmark::State &state)
{
    const rffetest::BusWords bus = rffeTraffic(rffeSequenceCount());
    RegisterRffeModule();
    pabench::DecodeEachIteration(state, RFFEParamBlock::kProtocolId, bus.Data(), bus.Length());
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

BENCHMARK(RFFEModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
