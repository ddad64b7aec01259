// The TDM plug-in on its default framing (two 16-bit slots a frame, the frame signal high for the
// first slot, latched on falling clock edges) at 48 kHz frames, sampled at 6.144 MS/s (2 samples
// a clock half): a continuous stream (dense) and 10 ms bursts every 100 ms (sparse), against
// sigrok's tdm_audio; and its row drawing (DrawItQ) over a full row of the dense decode's records.
#include "bench/decode/DrawRowBench.h"

#include "common/plugin/PluginGraphics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint64_t kTdmBenchRate = 6144000;

// Changes appended straight into the capture: bit 0 SCK, bit 1 the frame signal, bit 2 SD.
Capture tdmBus(int64_t burst, int64_t gap)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int64_t t = 0;
    uint32_t value = 0x1234;
    while (t < kBenchSamples - gap - 512) {
        const int64_t burstEnd = t + burst;
        while (t < burstEnd && t < kBenchSamples - 512) {
            for (int slot = 0; slot < 2; ++slot) {
                value = value * 1103515245u + 12345u;
                for (int b = 0; b < 16; ++b) {
                    const bool bit = (value >> (15 - b)) & 1;
                    word[0] = uint8_t(1 | (slot == 0 ? 2 : 0) | (bit ? 4 : 0));
                    c.Append(t, word);
                    word[0] &= uint8_t(~1u);
                    c.Append(t + 2, word);
                    t += 4;
                }
            }
        }
        t += gap;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void tdmConfigure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kTdmSigrok{"-P", "tdm_audio:clock=0:frame=1:data=2:bps=16:channels=2:edge=falling", "-A",
                             "tdm_audio"};

const bool tdmRegistered =
    RegisterDecodeCase({"dec_tdm", "dense", kTdmBenchRate, 0x07, [] { return tdmBus(kBenchSamples, 0); }, tdmConfigure,
                        kTdmSigrok}) &&
    RegisterDecodeCase({"dec_tdm", "sparse", kTdmBenchRate, 0x07, [] { return tdmBus(61440, 552960); }, tdmConfigure,
                        kTdmSigrok}) &&
    RegisterDrawRowCase("dec_tdm", "row", kTdmBenchRate, [] { return tdmBus(kBenchSamples, 0); }, tdmConfigure);

} // namespace
