// The MII module decoding 20,000 Ethernet frames of capture words (64 to 1518 bytes, both
// directions, every eighth with a CRC error; JX_BENCH_FRAMES for another count) into a memory
// record list through the session:
//   words/s      capture words decoded per second
//   records/s    frame records made per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
#include "apps/mixscope/protocol/modules/mii/MIIModule.h"
#include "apps/mixscope/protocol/modules/mii/cMIIParam.h"
#include "apps/mixscope/protocol/modules/mii/tests/MIIBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

int64_t miiFrameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 20000;
}

miitest::BusWords miiTraffic(int64_t frames)
{
    static const int kSizes[] = {64, 128, 256, 512, 1024, 1518, 72, 590};
    miitest::BusWords w;
    for (int64_t i = 0; i < frames; ++i) {
        if (i % 8 == 7)
            w.errorCode = 1;
        w.Frame(miitest::SizedFrame(kSizes[i % 8], i % 3 ? 0x0800 : 0x86DD, uint8_t(2 * (i % 40))), (i & 1) != 0);
    }
    return w;
}

void MIIModuleDecode(benchmark::State &state)
{
    const miitest::BusWords bus = miiTraffic(miiFrameCount());
    RegisterMiiModule();
    pabench::DecodeEachIteration(state, MIIParamBlock::kProtocolId, bus.Data(), bus.Length());
    const double words = double(bus.stream.Words().size()) * double(state.iterations());
    state.counters["words/s"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
    uint64_t seen = 0;
    const double reader = pabench::ReaderOnlySeconds(bus.Data(), bus.Length(), seen);
    if (reader > 0 && state.iterations() > 0) {
        state.counters["reader_words/s"] = double(seen) / reader;
        state.counters["x_reader"] =
            benchmark::Counter(words / (double(seen) / reader), benchmark::Counter::kIsRate);
    }
}

BENCHMARK(MIIModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
