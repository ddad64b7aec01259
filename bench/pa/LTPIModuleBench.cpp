// The LTPI module decoding 20,000 frames of capture words (JX_BENCH_FRAMES for another count):
// both directions, Link Speed, Advertise, Default Data and Default I/O frames whose I2C codes,
// GPIO banks and UART samples feed the tunnel decoders, into memory record lists through the
// session:
//   words/s      capture words decoded per second
//   records/s    records of both tables made per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"
#include "apps/mixscope/protocol/modules/ltpi/LTPIModule.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/modules/ltpi/cPALTPI_FWData.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int64_t ltpiFrameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 20000;
}

patest::CaptureStreamWriter ltpiTraffic(int64_t frames)
{
    patest::CaptureStreamWriter w;
    for (int64_t i = 0; i < frames; ++i) {
        uint8_t f[16] = {};
        switch (i % 8) {
        case 0: f[0] = 0xBC; f[1] = 0x01; f[2] = 0x21; f[4] = 0x80; break;
        case 1: f[0] = 0xDC; f[1] = 0x00; f[4] = 0x81; break;
        case 2: f[0] = 0xFC; f[1] = 0x01; f[5] = uint8_t(i % 5); break;
        default:
            f[0] = 0xFC;
            f[2] = uint8_t(i);
            f[3] = uint8_t(i >> 3);
            f[7] = uint8_t(0x77 ^ (i & 0x11));
            f[8] = uint8_t((i >> 2) & 1 ? 0x75 : 0x57);
            break;
        }
        f[15] = LTPIFrameCrc(false, f);
        const bool rx = (i & 1) != 0;
        for (int k = 0; k < 16; ++k)
            w.AddWide(1, false, rx ? LTPIWord::Rx(f[k], k == 0) : LTPIWord::Tx(f[k], k == 0));
    }
    return w;
}

void LTPIModuleDecode(benchmark::State &state)
{
    const patest::CaptureStreamWriter bus = ltpiTraffic(ltpiFrameCount());
    RegisterLtpiModule();
    pabench::DecodeEachIteration(state, LTPIParamBlock::kProtocolId, bus.Data(), bus.Length());
    const double words = double(bus.Words().size() / 2) * double(state.iterations());
    state.counters["words/s"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
    uint64_t seen = 0;
    const double reader = pabench::ReaderOnlySeconds(bus.Data(), bus.Length(), seen, true);
    if (reader > 0 && state.iterations() > 0) {
        state.counters["reader_words/s"] = double(seen) / reader;
        state.counters["x_reader"] =
            benchmark::Counter(words / (double(seen) / reader), benchmark::Counter::kIsRate);
    }
}

BENCHMARK(LTPIModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
