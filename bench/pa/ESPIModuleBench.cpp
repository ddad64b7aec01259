// The eSPI module decoding 50,000 transactions of capture words (JX_BENCH_SEQUENCES for another
// count): GET_STATUS, configuration reads and writes, short I/O and memory cycles, virtual wire
// puts, flash reads with their completions and WAIT_STATE runs, into memory record lists
// through the session:
//   words/s      capture words decoded per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"
#include "apps/mixscope/protocol/modules/espi/cPAeSPI_FWData.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/tests/eSPIBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int64_t espiTransactionCount()
{
    const char *v = std::getenv("JX_BENCH_SEQUENCES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 50000;
}

espitest::BusWords espiTraffic(int64_t count)
{
    using espitest::Exchange;
    espitest::BusWords w;
    w.Word(eSPIWord::End());
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t v = uint8_t(i * 37);
        switch (i % 8) {
        case 0: w.Transaction(Exchange({0x25}, {0x08})); break;
        case 1: w.Transaction(Exchange({0x21, 0x00, 0x08}, {0x08, 0x07, 0x00, 0x00, 0x80})); break;
        case 2: w.Transaction(Exchange({0x44, 0x00, 0x80, v}, {0x08})); break;
        case 3: w.Transaction(Exchange({0x4B, 0xFE, 0xDC, 0xBA, v}, {0x08, 1, 2, 3, 4})); break;
        case 4: w.Transaction(Exchange({0x04, 0x01, 0x02, 0x71, 0x03, v}, {0x08})); break;
        case 5: w.Transaction(Exchange({0x0A, 0x00, 0x20, 0x40, 0x00, 0x10, 0x00, v}, {0x08})); break;
        case 6: w.Transaction(Exchange({0x0B}, {0x08, 0x0F, 0x20, 0x04, 1, 2, 3, v})); break;
        default: w.Transaction(Exchange({0x25}, {0x08}, 3)); break;
        }
    }
    return w;
}

void ESPIModuleDecode(benchmark::State &state)
{
    const espitest::BusWords bus = espiTraffic(espiTransactionCount());
    RegisterEspiModule();
    pabench::DecodeEachIteration(state, eSPIParamBlock::kProtocolId, bus.Data(), bus.Length());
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

BENCHMARK(ESPIModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
