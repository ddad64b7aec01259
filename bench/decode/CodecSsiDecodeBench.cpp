// The CODEC SSI plug-in on its control port at a 5 MHz clock sampled at 50 MS/s (5 samples a
// clock half): back-to-back reads and writes (dense) and a burst of them every 10 ms (sparse).
// sigrok has no decoder for this port, so there is no second opinion to time.
#include "bench/decode/DecodeBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint64_t kRate = 50000000;
constexpr int64_t kHalf = 5;

// Changes appended straight into the capture: bit 0 CLK, bit 1 DATA, DATA set in the low half.
Capture traffic(int64_t burst, int64_t gap)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int64_t t = 10;
    uint32_t n = 0;
    bool data = false;
    auto clock = [&](int b) {
        word[0] = uint8_t(data ? 2 : 0);
        c.Append(t, word); // CLK falls
        if (bool(b) != data) {
            data = b != 0;
            word[0] = uint8_t(data ? 2 : 0);
            c.Append(t + kHalf / 2, word);
        }
        word[0] = uint8_t(1 | (data ? 2 : 0));
        c.Append(t + kHalf, word); // CLK rises
        t += 2 * kHalf;
    };
    while (t < kBenchSamples - gap - 80 * kHalf) {
        const int64_t burstEnd = t + burst;
        while (t < burstEnd && t < kBenchSamples - 80 * kHalf) {
            const bool read = n & 1;
            const uint32_t address = (n * 37) & 0x1FF, value = (n * 101) & 0xFF;
            clock(1);
            clock(read ? 1 : 0);
            for (int i = 8; i >= 0; --i)
                clock(int((address >> i) & 1));
            if (read) {
                clock(0);
                clock(0);
                clock(1);
            }
            for (int i = 7; i >= 0; --i)
                clock(int((value >> i) & 1));
            clock(0);
            ++n;
        }
        t += gap;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_codec_ssi", "dense", kRate, 0x03, [] { return traffic(kBenchSamples, 0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_codec_ssi", "sparse", kRate, 0x03, [] { return traffic(50000, 450000); }, configure, {}});

} // namespace
