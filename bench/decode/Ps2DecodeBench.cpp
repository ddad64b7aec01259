// The PS/2 plug-in in Other mode at 1 MS/s on device frames at 12.5 kHz: bytes back to back
// (dense) and one byte every 10 ms as a keyboard types (sparse); beside sigrok-cli's ps2 decoder
// on the same port, each frame with the extra clock pulse that decoder counts as a twelfth bit.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_ps2/tests/Ps2Port.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture frames(uint64_t idleUs)
{
    Ps2Port::Port p(kRate, 40, true);
    uint32_t seed = 1;
    while (p.Now() + int64_t(idleUs) + 1200 < kBenchSamples) {
        seed = seed * 1103515245u + 12345u;
        p.Device(uint8_t(seed >> 16)).Idle(idleUs);
    }
    return p.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "ps2:clk=0:data=1", "-A", "ps2=fields"};

const bool registered =
    RegisterDecodeCase({"dec_ps2", "dense", kRate, 0x03, [] { return frames(0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_ps2", "sparse", kRate, 0x03, [] { return frames(10000); }, configure, kSigrok});

} // namespace
