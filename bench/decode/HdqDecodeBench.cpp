// The HDQ plug-in at 10 MS/s: a break, then register writes and reads one after the other without
// a break between them, again and again (dense), and one such transaction every 50 ms (sparse),
// decoded with the register layout of model 2. No sigrok-cli decoder reads this line, so no
// comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_hdq/tests/HdqBus.h"

namespace {

using namespace HdqBus;

constexpr uint64_t kRate = 10000000;

Capture transactions(uint64_t gapNs)
{
    PulseTrain t(kRate, true);
    t.Space(500000);
    uint8_t seed = 1;
    const auto next = [&] { return seed = uint8_t(seed * 37 + 11); };
    const uint64_t endNs = uint64_t(kBenchSamples) * (1000000000 / kRate) - gapNs - 20000000;
    while (t.Duration() < endNs) {
        Writer w(t);
        w.Break();
        for (int i = 0; i < 8; ++i) {
            const uint8_t address = uint8_t(next() & 0x7F);
            if (i & 1)
                w.ReadRegister(address, next());
            else
                w.WriteRegister(address, next());
        }
        w.Idle(300000 + gapNs);
    }
    const int64_t tail = kBenchSamples - 1 - t.SampleAt(t.Duration());
    return t.ToCapture(0, tail > 1000 ? tail : 1000);
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] = 1 + 2 * 2; // the register layout of model 2
}

const bool registered =
    RegisterDecodeCase({"dec_hdq", "dense", kRate, 0x01, [] { return transactions(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_hdq", "sparse", kRate, 0x01, [] { return transactions(50000000); }, configure, {}});

} // namespace
