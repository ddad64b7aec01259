// The IrDA plug-in on SIR pulses at 115200 bit/s sampled at 10 MS/s: characters back to back
// (dense), and one a millisecond (sparse). sigrok-cli has no IrDA decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_irda/tests/IrdaGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;
constexpr double kBitRate = 115200;

Capture pulses(double gapBits)
{
    IrdaGenerator g(kRate, kBitRate);
    uint8_t value = 0;
    const double bits = double(kBenchSamples) * kBitRate / double(kRate);
    while (g.Time() < bits - gapBits - 100)
        g.SirChar(value++, 3.0 / 16, gapBits);
    return g.Build(bits - 1 - g.Time());
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[2] = 1; // SIR
    host.Cfg().dwSettings[3] = uint32_t(kBitRate);
}

const bool registered =
    RegisterDecodeCase({"dec_irda", "dense", kRate, 0x01, [] { return pulses(1); }, configure, {}}) &&
    RegisterDecodeCase({"dec_irda", "sparse", kRate, 0x01, [] { return pulses(105); }, configure, {}});

} // namespace
