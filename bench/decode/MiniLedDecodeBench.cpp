// The Mini/Micro LED plug-in at 100 MS/s in data mode at GCLK x1: 8-bit words back to back at
// 40 samples a DCLK period (dense), and bursts of 16 words 1 ms apart (sparse); beside sigrok-cli's
// spi decoder on the same bytes (DCLK the clock, Data MOSI).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_miniled/tests/MiniLedLine.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture bursts(int words, int64_t gap)
{
    MiniLedLine line(40);
    line.Idle(100);
    uint32_t seed = 1;
    while (line.Now() + 2 * (int64_t(words) * 8 * 40 + gap) < kBenchSamples) {
        std::vector<uint32_t> burst;
        for (int k = 0; k < words; ++k) {
            seed = seed * 1103515245u + 12345u;
            burst.push_back((seed >> 16) & 0xFF);
        }
        line.Words(burst, 8, 1).Idle(gap);
    }
    return line.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "spi:clk=0:mosi=2:cpol=0:cpha=0:wordsize=8", "-A", "spi=mosi-data"};

const bool registered =
    RegisterDecodeCase({"dec_miniled", "dense", kRate, 0x07, [] { return bursts(256, 40); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_miniled", "sparse", kRate, 0x07, [] { return bursts(16, 100000); }, configure, kSigrok});

} // namespace
