// The CEC plug-in at 1 MS/s: 16-block messages back to back after the signal-free time (dense)
// and a 4-block message every 200 ms (sparse), beside sigrok-cli's cec decoder on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_cec/tests/CecBus.h"

#include <vector>

namespace {

using namespace CecBus;

constexpr uint64_t kRate = 1000000;

Capture messages(int blocks, uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(5000000);
    Writer w(t);
    uint8_t seed = 1;
    std::vector<uint8_t> bytes(static_cast<size_t>(blocks));
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - uint64_t(blocks + 2) * 10 * kBit;
    while (t.Duration() < endNs) {
        bytes[0] = 0x40;
        for (size_t i = 1; i < bytes.size(); ++i)
            bytes[i] = seed = uint8_t(seed * 37 + 11);
        w.Message(bytes, std::vector<bool>(bytes.size(), true), gapNs);
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_cec", "dense", kRate, 0x01, [] { return messages(16, kFreeTime); }, configure,
                        {"-P", "cec:cec=0", "-A", "cec=bytes"}}) &&
    RegisterDecodeCase({"dec_cec", "sparse", kRate, 0x01, [] { return messages(4, 200000000); }, configure,
                        {"-P", "cec:cec=0", "-A", "cec=bytes"}});

} // namespace
