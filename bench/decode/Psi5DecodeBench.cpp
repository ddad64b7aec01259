// The PSI5 plug-in on a sensor line at 125 kbit/s sampled at 10 MS/s, 16-bit frames with CRC-3
// back to back after the shortest idle gap (dense), and one frame every millisecond (sparse).
// No sigrok decoder has the protocol.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_psi5/tests/Psi5Signal.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture line(double gapNs)
{
    Psi5Signal signal(Psi5Line{kRate, 8000.0, false});
    signal.Idle(30000);
    uint32_t value = 1;
    const double frameNs = 21 * 8000.0 + gapNs;
    for (double ns = 30000; ns + frameNs < double(kBenchSamples) * 1e9 / double(kRate); ns += frameNs) {
        value = value * 1103515245u + 12345u;
        signal.Frame(value & 0xFFFF, 16, Crc3Bits(value >> 29)).Idle(gapNs);
    }
    return signal.ToCapture();
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    uint32_t &o = host.Cfg().dwSettings[0];
    o = (o & ~(0x3Fu << 10) & ~(7u << 16)) | 16u << 10 | 2u << 16;
}

const bool registered =
    RegisterDecodeCase({"dec_psi5", "dense", kRate, 0x01, [] { return line(20000); }, configure, {}}) &&
    RegisterDecodeCase({"dec_psi5", "sparse", kRate, 0x01, [] { return line(1000000); }, configure, {}});

} // namespace
