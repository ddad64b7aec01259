// The RT SWI plug-in at 10 MS/s: standard-speed transactions (break, two command bytes, eight
// data bytes, the turn and four bytes read) and high-speed ones, again and again (dense), and
// that pair once every 50 ms (sparse). No sigrok-cli decoder reads this line, so no comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_rt_swi/tests/RtSwiBus.h"

#include <vector>

namespace {

using namespace RtSwiBus;

constexpr uint64_t kRate = 10000000;

Capture transactions(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(2000000);
    uint8_t seed = 1;
    const auto next = [&] { return seed = uint8_t(seed * 37 + 11); };
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 20000000;
    while (t.Duration() < endNs) {
        for (const Timing *timing : {&kStandard, &kHighSpeed}) {
            Writer w(t, *timing);
            w.Break();
            for (int i = 0; i < 10; ++i)
                w.Write(next());
            w.Turn();
            for (int i = 0; i < 4; ++i)
                w.Read(next());
            w.Idle(1500000 + gapNs);
        }
    }
    t.Mark(50000);
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_rt_swi", "dense", kRate, 0x01, [] { return transactions(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_rt_swi", "sparse", kRate, 0x01, [] { return transactions(50000000); }, configure, {}});

} // namespace
