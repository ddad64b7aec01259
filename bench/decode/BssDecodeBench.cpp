// The BSS plug-in on the regulator bus's one line: frames back to back at 50 kS/s (a cell of about
// 41 samples, dense) and one frame every 20 ms at 1 MS/s (sparse), with the detail report. No
// sigrok decoder has this bus.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_bss/tests/BssBus.h"

namespace {

Capture bus(uint64_t rate, uint64_t gapUs)
{
    using namespace bsstest;
    BssBus b(rate);
    uint32_t seed = 7;
    // A frame of 3 syncs and 19 bits lasts 22 cells.
    const uint64_t frameUs = 22 * kPeriodUs + gapUs;
    const uint64_t totalUs = uint64_t(kBenchSamples) * 1000000 / rate;
    for (uint64_t at = 2000; at + frameUs + 4000 < totalUs; at += frameUs) {
        seed = seed * 1103515245u + 12345u;
        b.Send(Frame{(seed >> 10 & 1) != 0, int(seed >> 11 & 7), (seed >> 14 & 1) != 0, int(seed >> 15 & 7),
                     uint8_t(seed >> 18), int(seed >> 26 & 1)});
        if (gapUs)
            b.Idle(gapUs);
    }
    return b.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_bss", "dense", 50000, 0x01, [] { return bus(50000, 0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_bss", "sparse", 1000000, 0x01, [] { return bus(1000000, 20000); }, configure, {}});

} // namespace
