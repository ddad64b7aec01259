// The S/PDIF plug-in on a stereo 16-bit line at 48 kHz frames captured at 24.576 MS/s (4 samples a
// unit interval, the bit rate measured): a continuous stream (dense) and 10 ms bursts every
// 100 ms (sparse), against sigrok's spdif decoder on the same captures.
#include "bench/decode/DecodeBench.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr uint64_t kRate = 24576000;
constexpr int64_t kUnit = 4;

// Changes appended straight into the capture: biphase mark on bit 0, a tone in both channels,
// B every 192 frames, even parity.
Capture line(int64_t burst, int64_t gap)
{
    static const uint8_t kPatterns[3] = {0xE8, 0xE2, 0xE4};
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    bool level = false;
    int64_t t = 4;
    int64_t n = 0;
    auto put = [&](bool now) {
        if (now != level) {
            level = now;
            word[0] = uint8_t(level ? 1 : 0);
            c.Append(t, word);
        }
    };
    while (t < kBenchSamples - gap - 64 * kUnit * 2) {
        const int64_t burstEnd = t + burst;
        while (t < burstEnd && t < kBenchSamples - 64 * kUnit * 2) {
            for (int ch = 0; ch < 2; ++ch) {
                const int type = ch == 1 ? 2 : (n % 192 == 0 ? 0 : 1);
                const bool after = level;
                for (int i = 7; i >= 0; --i) {
                    put(bool((kPatterns[type] >> i) & 1) != after);
                    t += kUnit;
                }
                const uint32_t sample = uint32_t(int32_t(20000 * std::sin(double(n) * (ch ? 0.013 : 0.021)))) & 0xFFFF;
                const uint32_t bits = sample << 8; // aux 0, the 16 bits on top of the 20-bit field
                int ones = 0;
                for (int slot = 4; slot < 32; ++slot) {
                    int b = slot < 28 ? int((bits >> (slot - 4)) & 1) : 0;
                    if (slot == 31)
                        b = ones & 1;
                    ones += b;
                    put(!level);
                    t += kUnit;
                    if (b)
                        put(!level);
                    t += kUnit;
                }
            }
            ++n;
        }
        put(!level);
        t += gap;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

// Measured bit rate, 16-bit words, no playback.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = uint16_t(0x0144 & ~0x100);
}

const QStringList kSigrok{"-P", "spdif:data=0", "-A", "spdif"};

const bool registered =
    RegisterDecodeCase({"dec_spdif", "dense", kRate, 0x01, [] { return line(kBenchSamples, 0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_spdif", "sparse", kRate, 0x01, [] { return line(245760, 2211840); }, configure, kSigrok});

} // namespace
