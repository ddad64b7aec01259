// The PDM plug-in on stereo PDM at a 3072 kHz clock (4 samples a clock half at 24.576 MS/s, a bit
// on every edge), decimated by 64 to 48 kHz: a continuous stream (dense) and 10 ms bursts every
// 100 ms (sparse). sigrok has no PDM decoder, so there is no second opinion to time.
#include "bench/decode/DecodeBench.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr uint64_t kRate = 24576000;

// Changes appended straight into the capture: bit 0 the clock, bit 1 the data, a first-order
// sigma-delta stream of a tone, the data set two samples before each edge.
Capture stream(int64_t burst, int64_t gap)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int64_t t = 0, n = 0;
    double integrator = 0;
    int y = 0;
    bool clock = false;
    while (t < kBenchSamples - gap - 64) {
        const int64_t burstEnd = t + burst;
        while (t < burstEnd && t < kBenchSamples - 64) {
            const double x = 0.5 * std::sin(double(n++) * 0.002);
            integrator += x - (y ? 1.0 : -1.0);
            y = integrator >= 0 ? 1 : 0;
            word[0] = uint8_t((clock ? 1 : 0) | (y ? 2 : 0));
            c.Append(t + 2, word);
            clock = !clock;
            word[0] = uint8_t((clock ? 1 : 0) | (y ? 2 : 0));
            c.Append(t + 4, word);
            t += 4;
        }
        t += gap;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

// Stereo, decimation x64, no detection, no playback or file.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 1;
    cfg.dwSettings[0] = 0x100031;
    cfg.dwSettings[1] = 3072u | 48u << 16 | 4u << 24;
}

const bool registered =
    RegisterDecodeCase({"dec_pdm", "dense", kRate, 0x03, [] { return stream(kBenchSamples, 0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_pdm", "sparse", kRate, 0x03, [] { return stream(245760, 2211840); }, configure, {}});

} // namespace
