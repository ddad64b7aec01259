// The 3-Wire plug-in on an LED driver's bus with a 10-sample clock at 10 MS/s: writes of 16
// nibbles one after another (dense), and one write every 10 ms (sparse). sigrok-cli has no such
// decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_3wire/tests/ThreeWireBusGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t gap)
{
    ThreeWireBusGenerator g;
    uint32_t value = 0;
    while (g.Now() < kBenchSamples - gap - 2000) {
        g.Select();
        g.Bits(0x5, 3); // WRITE
        g.Bits(value & 0x7F, 7);
        for (int i = 0; i < 16; ++i)
            g.Nibble(value++ & 0xF);
        g.Release();
        g.Gap(gap);
    }
    g.Gap(kBenchSamples - 21 - g.Now()); // Build adds 20
    return g.Build();
}

// Write without the RD line.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[2] = 4 | 8;
}

const bool registered =
    RegisterDecodeCase({"dec_3wire", "dense", kRate, 0x0F, [] { return bus(20); }, configure, {}}) &&
    RegisterDecodeCase({"dec_3wire", "sparse", kRate, 0x0F, [] { return bus(100000); }, configure, {}});

} // namespace
