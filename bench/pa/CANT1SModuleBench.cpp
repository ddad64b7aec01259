// The CAN / CAN FD and 10BASE-T1S modules decoding 1,000,000 frames of capture words each
// (JX_BENCH_FRAMES for another count) into memory record lists through the session:
//   frames/s     frames decoded per second
//   words/s      capture words decoded per second
//   x_reader     our words/s over the bare reader's (NextWord over the same block, no module)
// CAN: base and extended data frames, remote frames, CAN FD frames and an error state now and
// then. 10BASE-T1S: IPv4 frames, short frames, frames with errors and BEACONs between them.
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"
#include "apps/mixscope/protocol/modules/t1s/cPAXBaseT1S_FWData.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/tests/XBaseT1SBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int64_t frameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

cantest::BusWords canTraffic(int64_t frames)
{
    cantest::BusWords w;
    for (int64_t i = 0; i < frames; ++i) {
        cantest::Frame f;
        f.id = uint32_t(i * 7919) & 0x7FF;
        f.dlc = int(i % 9);
        f.crc = uint32_t(i) & 0x7FFF;
        switch (i % 8) {
        case 1: f.extended = true; f.id = uint32_t(i * 104729) & 0x1FFFFFFF; break;
        case 2: f.remote = true; break;
        case 3: f.fd = true; f.dlc = 9 + int(i % 7); f.crc = uint32_t(i) & 0x1FFFFF; f.stuffCount = int(i & 7); break;
        case 7: f.errorAt = 2; f.errorCode = 1 + int(i % 7); break;
        default: break;
        }
        w.Add(f);
    }
    return w;
}

t1stest::BusWords t1sTraffic(int64_t frames)
{
    t1stest::BusWords w;
    const uint8_t a[4] = {192, 168, 1, 10}, b[4] = {10, 0, 0, 1};
    t1stest::Frame ip;
    ip.type = 0x0800;
    ip.body = t1stest::Ipv4(17, a, b, 0, 26);
    t1stest::Frame small;
    small.body = {1, 2, 3, 4};
    t1stest::Frame bad = small;
    bad.errors = {{5, 4}};
    for (int64_t i = 0; i < frames; ++i) {
        t1stest::Frame &f = i % 4 == 0 ? small : i % 4 == 1 ? bad : ip;
        f.src[5] = uint8_t(i & 15);
        w.Add(f);
        if (i % 16 == 0)
            w.Event(XBaseT1SWord::Beacon);
    }
    return w;
}

template <typename Bus>
void report(benchmark::State &state, const Bus &bus, int64_t frames)
{
    const double words = double(bus.stream.Words().size() / 2) * double(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(double(frames) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["words/s"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
    uint64_t seen = 0;
    const double reader = pabench::ReaderOnlySeconds(bus.Data(), bus.Length(), seen, true);
    if (reader > 0 && state.iterations() > 0) {
        state.counters["reader_words/s"] = double(seen) / reader;
        state.counters["x_reader"] = benchmark::Counter(words / (double(seen) / reader), benchmark::Counter::kIsRate);
    }
}

void CANModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const cantest::BusWords bus = canTraffic(frames);
    RegisterCanModule();
    pabench::DecodeEachIteration(state, CANParamBlock::kProtocolId, bus.Data(), bus.Length());
    report(state, bus, frames);
}

void XBaseT1SModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const t1stest::BusWords bus = t1sTraffic(frames);
    RegisterXBaseT1SModule();
    pabench::DecodeEachIteration(state, XBaseT1SParamBlock::kProtocolId, bus.Data(), bus.Length());
    report(state, bus, frames);
}

BENCHMARK(CANModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(XBaseT1SModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
