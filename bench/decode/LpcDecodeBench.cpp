// The LPC plug-in on LCLK, LFRAME# and LAD[3:0] sampled at 200 MS/s with LCLK at 33 MHz (six
// samples a clock): I/O, memory, DMA and firmware cycles back to back (dense), and one cycle
// every 100 us with the bus idle between (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_lpc/tests/LpcSignal.h"

namespace {

constexpr uint64_t kRate = 200000000;

Capture bus(int idleClocks)
{
    LpcSignal g(3);
    uint32_t seed = 1;
    g.Idle(4);
    while (g.Now() < kBenchSamples - 6 * idleClocks - 2000) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t d = uint8_t(seed >> 16);
        switch ((seed >> 8) % 5) {
        case 0: g.IoRead(uint16_t(seed), d, 1); break;
        case 1: g.IoWrite(uint16_t(seed), d); break;
        case 2: g.MemoryRead(seed, d, 2); break;
        case 3: g.DmaRead(seed & 7, 1, {d, uint8_t(d ^ 0x5A)}); break;
        default: g.FirmwareRead(0, seed & 0xFFFFFFF, 2, {d, d, d, d}); break;
        }
        g.Idle(1 + idleClocks);
    }
    return g.ToCapture();
}

// LCLK 0, LFRAME# 1, LAD[0..3] 2..5, the defaults (rising edge).
void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "lpc:lclk=0:lframe=1:lad0=2:lad1=3:lad2=4:lad3=5", "-A", "lpc"};

const bool registered =
    RegisterDecodeCase({"dec_lpc", "dense", kRate, 0x3F, [] { return bus(0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_lpc", "sparse", kRate, 0x3F, [] { return bus(3300); }, configure, kSigrok});

} // namespace
