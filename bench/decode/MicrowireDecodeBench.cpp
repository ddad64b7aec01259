// The Microwire plug-in on a 93xx46 EEPROM bus with a 10-sample clock at 10 MS/s: sequential
// reads of 16 words one after another (dense), and one read every 10 ms (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_microwire/tests/MicrowireBusGenerator.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t gap)
{
    MicrowireBusGenerator g;
    std::vector<uint32_t> words(16);
    uint32_t value = 0;
    while (g.Now() < kBenchSamples - gap - 2000) {
        for (uint32_t &w : words)
            w = value++ & 0xFF;
        g.Select();
        g.Read(value & 0x7F, 7, words, 8);
        g.Release();
        g.Gap(gap);
    }
    g.Gap(kBenchSamples - 21 - g.Now()); // Build adds 20
    return g.Build();
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

const QStringList kSigrok{"-P", "microwire:cs=0:sk=1:si=2:so=3", "-A", "microwire=si-bit:so-bit"};

const bool registered =
    RegisterDecodeCase({"dec_microwire", "dense", kRate, 0x0F, [] { return bus(20); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_microwire", "sparse", kRate, 0x0F, [] { return bus(100000); }, configure, kSigrok});

} // namespace
