// The IST Manchester plug-in on one line at 10 MS/s: frames back to back with 300 samples of idle
// between them at a half-bit time of 10 samples (dense), and with 20,000 samples between them
// (sparse). No sigrok-cli decoder has IST.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_ist/tests/IstLine.h"

#include "common/crc/CrcIst.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture frames(int64_t gap)
{
    IstLine::Line l(0);
    l.Idle(gap);
    uint32_t seed = 1;
    while (l.Now() + 600 + gap < kBenchSamples) {
        seed = seed * 1103515245u + 12345u;
        const bool read = (seed >> 16) & 1;
        const uint32_t address = (seed >> 17) & 0x7F, data = (seed >> 24) & 0xFF;
        l.Bits(IstLine::FrameBits(read, address, data, CrcIst::Frame(read, address, data)), 10).Idle(gap);
    }
    return l.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_ist", "dense", kRate, 0x01, [] { return frames(300); }, configure, {}}) &&
    RegisterDecodeCase({"dec_ist", "sparse", kRate, 0x01, [] { return frames(20000); }, configure, {}});

} // namespace
