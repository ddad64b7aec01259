// The UNI/O plug-in at 10 MS/s with 20 µs bits: READ frames of 16 data bytes after a standby
// pulse, back to back (dense), and one every 50 ms (sparse). No sigrok-cli decoder reads UNI/O,
// so no comparison.
#include "bench/decode/DecodeBench.h"
#include "testing/decodehost/SingleWireBus.h"

#include <vector>

namespace {

using namespace SingleWireBus;

constexpr uint64_t kRate = 10000000;

Capture frames(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 20000000;
    uint8_t seed = 1;
    std::vector<uint8_t> bytes = {0xA0, 0x03, 0x00, 0x00};
    bytes.resize(4 + 16);
    {
        UnioWriter u(t, 20000);
        while (t.Duration() < endNs) {
            for (size_t i = 2; i < bytes.size(); ++i)
                bytes[i] = seed = uint8_t(seed * 37 + 11);
            u.Standby(700000).Header(10000).Frame(bytes).Idle(gapNs);
            u.Flush();
        }
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_unio", "dense", kRate, 0x01, [] { return frames(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_unio", "sparse", kRate, 0x01, [] { return frames(50000000); }, configure, {}});

} // namespace
