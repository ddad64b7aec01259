// The I2S plug-in on a 48 kHz stereo bus of 32 clocks a word, sampled at 12.288 MS/s (2 samples a
// clock half): a continuous stream (dense) and 10 ms bursts every 100 ms (sparse), against sigrok's
// i2s; and its row drawing (DrawItQ) over a full row of the dense decode's records.
#include "bench/decode/DrawRowBench.h"

#include "common/plugin/PluginGraphics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint64_t kRate = 12288000;

// Changes appended straight into the capture: bit 0 SCK, bit 1 WS, bit 2 SD.
Capture bus(int64_t burst, int64_t gap)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int64_t t = 0;
    uint32_t value = 0x1234;
    int phase = 0;
    while (t < kBenchSamples - gap - 512) {
        const int64_t burstEnd = t + burst;
        while (t < burstEnd && t < kBenchSamples - 512) {
            value = value * 1103515245u + 12345u;
            for (int clock = 0; clock < 32; ++clock) {
                const bool bit = clock < 16 && ((value >> (15 - clock)) & 1);
                const bool ws = clock == 31 ? (phase + 1) % 2 : phase % 2;
                word[0] = uint8_t((ws ? 2 : 0) | (bit ? 4 : 0));
                c.Append(t, word);
                word[0] |= 1;
                c.Append(t + 2, word);
                t += 4;
            }
            ++phase;
        }
        word[0] &= uint8_t(~1u);
        c.Append(t, word);
        t += gap;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "i2s:sck=0:ws=1:sd=2", "-A", "i2s=left:right"};

const bool registered =
    RegisterDecodeCase({"dec_i2s", "dense", kRate, 0x07, [] { return bus(kBenchSamples, 0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_i2s", "sparse", kRate, 0x07, [] { return bus(122880, 1105920); }, configure, kSigrok}) &&
    RegisterDrawRowCase("dec_i2s", "row", kRate, [] { return bus(kBenchSamples, 0); }, configure);

} // namespace
