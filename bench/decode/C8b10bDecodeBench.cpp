// The 8b/10b plug-in on one line at 100 MS/s: random bytes with a K28.5 every 16 symbols at 10
// samples a bit (dense, the rate measured) and at 50 samples a bit (sparse, the rate entered).
// No sigrok-cli decoder has 8b/10b.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_8b10b/tests/Line8b10b.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture stream(double samplesPerBit)
{
    const int symbols = int(double(kBenchSamples) / samplesPerBit / 10) - 4;
    return Line8b10b::ToLine(Line8b10b::RandomStream(7, symbols), samplesPerBit).capture;
}

void measured(DecodeHost &host) { host.DefaultSettings(); }

void entered(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] &= ~0x400u;
    host.Cfg().dwSettings[3] = 2000000;
}

const bool registered =
    RegisterDecodeCase({"dec_8b10b", "dense", kRate, 0x01, [] { return stream(10); }, measured, {}}) &&
    RegisterDecodeCase({"dec_8b10b", "sparse", kRate, 0x01, [] { return stream(50); }, entered, {}});

} // namespace
