// The SMI plug-in at 10 MS/s with 2 µs bits: write transfers of eight data bytes back to back
// with reads chained after them (dense), and one transfer every 5 ms (sparse). No sigrok-cli
// decoder reads SMI, so no comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_smi/tests/SmiBus.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture transfers(int gapPeriods)
{
    SmiBus::Writer w(20);
    w.Idle(2);
    uint8_t seed = 1;
    SmiBus::Transfer t;
    t.data.resize(8);
    // Each transfer takes about 120 periods of 20 samples.
    while (w.Now() + (120 + gapPeriods) * 20 + 10000 < kBenchSamples) {
        for (uint8_t &b : t.data)
            b = seed = uint8_t(seed * 37 + 11);
        t.address = seed;
        t.write = (seed & 1) != 0;
        t.attention = true;
        w.Write(t);
        if (gapPeriods)
            w.Idle(gapPeriods);
    }
    return w.Finish(100);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_smi", "dense", kRate, 0x03, [] { return transfers(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_smi", "sparse", kRate, 0x03, [] { return transfers(2500); }, configure, {}});

} // namespace
