// The DMX512 plug-in at 1 MS/s (4 samples a bit): packets of 512 slots back to back, each after
// a break of 100 us and a mark of 12 us (dense), and packets of 24 slots with 40 us of mark
// between slots and 20 ms between packets, as a slow desk sends them (sparse); beside sigrok-cli's
// dmx512 decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_dmx512/tests/DmxLine.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture packets(int channels, double gapBits, double idleUs)
{
    DmxLine line(kRate);
    // Below sigrok's 88 us, so that it does not take the idle for a break.
    line.MarkUs(60);
    uint32_t seed = 1;
    const double packetUs = 112 + double(channels + 1) * (44 + gapBits * 4) + idleUs;
    while (double(line.Now()) + packetUs * 2 < double(kBenchSamples)) {
        line.SpaceUs(100).MarkUs(12).Slot(0x00, gapBits);
        for (int k = 0; k < channels; ++k) {
            seed = seed * 1103515245u + 12345u;
            line.Slot(uint8_t(seed >> 16), gapBits);
        }
        line.MarkUs(idleUs);
    }
    return line.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "dmx512:dmx=0", "-A", "dmx512"};

const bool registered =
    RegisterDecodeCase({"dec_dmx512", "dense", kRate, 0x01, [] { return packets(512, 0, 40); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_dmx512", "sparse", kRate, 0x01, [] { return packets(24, 10, 20000); }, configure, kSigrok});

} // namespace
