// The SWP plug-in at 10 MS/s with 10 µs cells, S2 in use: S1 frames of 16 bytes answered by S2
// frames of 8, back to back (dense), and with 200 idle cells between them (sparse). No sigrok-cli
// decoder reads SWP, so no comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_swp/tests/SwpBus.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 10000000;

Capture frames(int idle)
{
    SwpBus::Writer w(100);
    w.Idle(12);
    uint8_t seed = 1;
    std::vector<uint8_t> s1(16), s2(8);
    // A pair of frames takes about 330 cells of 100 samples.
    while (w.Now() + (330 + idle) * 100 + 5000 < kBenchSamples) {
        for (uint8_t &b : s1)
            b = seed = uint8_t(seed * 37 + 11);
        for (uint8_t &b : s2)
            b = seed = uint8_t(seed * 37 + 11);
        w.S1Frame(s1);
        w.S2Frame(s2);
        if (idle)
            w.Idle(idle);
    }
    return w.Finish();
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwInputCount = 2;
    host.Cfg().iChannelMap[1] = 1;
}

const bool registered =
    RegisterDecodeCase({"dec_swp", "dense", kRate, 0x03, [] { return frames(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_swp", "sparse", kRate, 0x03, [] { return frames(200); }, configure, {}});

} // namespace
