// The serialized IRQ plug-in on CLOCK and IRQSER sampled at 100 MS/s with the clock at 25 MHz:
// 21-frame cycles in continuous mode back to back (dense), and quiet-mode cycles 100 us apart
// with the clock running (sparse). sigrok-cli has no decoder for the protocol.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_serirq/tests/SerirqSignal.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture bus(int idleClocks)
{
    SerirqSignal g(2);
    uint32_t seed = 1;
    g.Idle(4);
    while (g.Now() < kBenchSamples - 4 * idleClocks - 1000) {
        std::vector<bool> frames(21);
        for (size_t i = 0; i < frames.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            frames[i] = ((seed >> 16) & 7) == 0;
        }
        g.Cycle(frames, idleClocks == 0, 4 + int(seed >> 29));
        g.Idle(2 + idleClocks);
    }
    return g.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_serirq", "dense", kRate, 0x03, [] { return bus(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_serirq", "sparse", kRate, 0x03, [] { return bus(2500); }, configure, {}});

} // namespace
