// The BSD plug-in on the regulator bus's one line at 1 MS/s with the 1200 bit/s unit (83
// samples): frames back to back (dense) and one frame every 100 ms (sparse). No sigrok decoder
// has this bus.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_bsd/tests/BsdBus.h"

namespace {

constexpr uint64_t kRate = 1000000;
constexpr int64_t kUnit = 83;

Capture bus(int gapUnits)
{
    using namespace bsdtest;
    BsdBus b(kUnit);
    uint32_t seed = 3;
    // A frame of 3 syncs and 19 bits lasts 220 units.
    const int64_t frame = (220 + gapUnits) * kUnit;
    for (int64_t at = 40 * kUnit; at + frame + 100 * kUnit < kBenchSamples; at += frame) {
        seed = seed * 1103515245u + 12345u;
        b.Send(Frame{(seed >> 10 & 1) != 0, int(seed >> 11 & 7), (seed >> 14 & 1) != 0, int(seed >> 15 & 7),
                     uint8_t(seed >> 18), int(seed >> 26 & 1)});
        if (gapUnits)
            b.Idle(gapUnits);
    }
    b.Close();
    return b.ToCapture();
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] = 0x100; // 1200 bit/s
}

const bool registered =
    RegisterDecodeCase({"dec_bsd", "dense", kRate, 0x01, [] { return bus(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_bsd", "sparse", kRate, 0x01, [] { return bus(1200); }, configure, {}});

} // namespace
