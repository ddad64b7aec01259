// The Qi plug-in: packets back to back at 100 kS/s (a half bit of 25 samples: dense) and a
// packet every 200 ms at 1 MS/s (sparse), beside sigrok-cli's qi decoder on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_qi/tests/QiSignal.h"

#include <vector>

namespace {

using namespace QiSignal;

Capture packets(uint64_t rate, uint64_t gapNs)
{
    PulseTrain t(rate, false);
    t.Space(5000000);
    Writer w(t, 0.05, 9);
    uint8_t seed = 1;
    const uint64_t packetNs = 40 * kBitNs + 25 * kBitNs * 11;
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / rate) - gapNs - packetNs;
    int n = 0;
    while (t.Duration() < endNs) {
        // Signal Strength, Control Error and Identification in turn.
        const uint8_t header = (n % 3 == 0) ? 0x01 : (n % 3 == 1) ? 0x03 : 0x71;
        std::vector<uint8_t> message(size_t(MessageLength(header)));
        for (uint8_t &b : message)
            b = seed = uint8_t(seed * 37 + 11);
        w.Send(header, message, 11 + n % 8, false, -1, gapNs);
        ++n;
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_qi", "dense", 100000, 0x01, [] { return packets(100000, 5 * kBitNs); }, configure,
                        {"-P", "qi:qi=0", "-A", "qi=bytes-data"}}) &&
    RegisterDecodeCase({"dec_qi", "sparse", 1000000, 0x01, [] { return packets(1000000, 200000000); }, configure,
                        {"-P", "qi:qi=0", "-A", "qi=bytes-data"}});

} // namespace
