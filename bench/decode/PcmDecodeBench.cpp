// The PCM plug-in on a mode A link of two 16-bit slots a frame (32 clocks, the pulse under each
// frame's last bit), latched on the rising edge and sampled at 12.288 MS/s (2 samples a clock
// half): a continuous stream (dense) and 10 ms bursts every 100 ms (sparse), against sigrok's
// tdm_audio; and its row drawing (DrawItQ) over a full row of the dense decode's records.
#include "bench/decode/DrawRowBench.h"

#include "common/plugin/PluginGraphics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint64_t kPcmBenchRate = 12288000;

// Changes appended straight into the capture: bit 0 SCK, bit 1 CS, bit 2 SD.
Capture pcmLink(int64_t burst, int64_t gap)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int64_t t = 0;
    uint32_t value = 0x1234;
    while (t < kBenchSamples - gap - 512) {
        const int64_t burstEnd = t + burst;
        while (t < burstEnd && t < kBenchSamples - 512) {
            value = value * 1103515245u + 12345u;
            for (int clock = 0; clock < 32; ++clock) {
                const bool bit = (value >> (31 - clock)) & 1;
                word[0] = uint8_t((clock == 31 ? 2 : 0) | (bit ? 4 : 0));
                c.Append(t, word);
                word[0] |= 1;
                c.Append(t + 2, word);
                t += 4;
            }
        }
        word[0] &= uint8_t(~1u);
        c.Append(t, word);
        t += gap;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

// Mode A, two channels of 16 bits, rising latch; no sound, no file.
void configurePcm(DecodeHost &host)
{
    host.DefaultSettings();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 1;
    cfg.dwSettings[0] = 0x1010;
    cfg.dwSettings[2] = 1u << 29;
}

const QStringList kPcmSigrok{"-P", "tdm_audio:clock=0:frame=1:data=2:bps=16:channels=2"};
const bool registeredPcm =
    RegisterDecodeCase({"dec_pcm", "dense", kPcmBenchRate, 0x07, [] { return pcmLink(kBenchSamples, 0); },
                        configurePcm, kPcmSigrok}) &&
    RegisterDecodeCase({"dec_pcm", "sparse", kPcmBenchRate, 0x07, [] { return pcmLink(122880, 1105920); },
                        configurePcm, kPcmSigrok}) &&
    RegisterDrawRowCase("dec_pcm", "row", kPcmBenchRate, [] { return pcmLink(kBenchSamples, 0); }, configurePcm);

} // namespace
