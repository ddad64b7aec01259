// The SVID module decoding 50,000 transactions of capture words (JX_BENCH_SEQUENCES for another
// count): SetVIDs of the three kinds with alerts after them, register set-up and data, reads of
// the registers with texts of their own (STATUS1, PROTOCOL_ID, slew rates, VID_MAX), SetPS and
// SetWP, a not acknowledged read now and then, into memory record lists through the session:
//   words/s      capture words decoded per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
#include "apps/mixscope/protocol/modules/svid/SVIDModule.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/modules/svid/tests/SVIDBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int64_t svidTransactionCount()
{
    const char *v = std::getenv("JX_BENCH_SEQUENCES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 50000;
}

svidtest::BusWords svidTraffic(int64_t transactions)
{
    svidtest::BusWords w;
    for (int64_t i = 0; i < transactions; ++i) {
        const uint8_t a = uint8_t(i % 4);
        const uint8_t v = uint8_t(0x40 + i % 0x80);
        switch (i % 10) {
        case 0: w.Send({a, 0x01, v, 2, 0}); w.Alert(600); break;
        case 1: w.Send({a, 0x07, 0x10, 2, uint8_t(i & 0x9F)}); break;
        case 2: w.Send({a, 0x02, v, 2, 0}); w.Alert(900); break;
        case 3: w.Send({a, 0x07, 0x11, uint8_t(i % 3), uint8_t(i & 7)}); break;
        case 4: w.Send({a, 0x05, 0x30, 2, 0}); break;
        case 5: w.Send({a, 0x06, v, 2, 0}); break;
        case 6: w.Send({a, 0x07, uint8_t(i % 3 == 0 ? 0x05 : i % 3 == 1 ? 0x24 : 0x25), 2, uint8_t(1 + i % 12)}); break;
        case 7: w.Send({a, 0x04, uint8_t(i % 5), 2, 0}); break;
        case 8: w.Send({a, 0x09, uint8_t(i & 0x3F), 1, 0}); break;
        default: w.Send({a, 0x03, v, 2, 0}); break;
        }
    }
    return w;
}

void SVIDModuleDecode(benchmark::State &state)
{
    const svidtest::BusWords bus = svidTraffic(svidTransactionCount());
    RegisterSvidModule();
    pabench::DecodeEachIteration(state, SVIDParamBlock::kProtocolId, bus.Data(), bus.Length());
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

BENCHMARK(SVIDModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
