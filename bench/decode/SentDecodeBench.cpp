// The SENT plug-in on a sensor line with a 3 µs tick sampled at 1 MS/s (3 samples a tick): fast-channel frames of
// six data nibbles back to back (dense), and the same frames with a 300-tick pause pulse and the
// decoder's pause on (sparse). No sigrok decoder has the protocol.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_sent/tests/SentSignal.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture line(double pause)
{
    SentSignal signal({kRate, 3.0, true});
    signal.Idle(20);
    uint32_t value = 7;
    const double frameTicks = 56 + 8 * 27 + pause;
    for (double ticks = 20; (ticks + frameTicks) * 3 < double(kBenchSamples); ticks += frameTicks) {
        value = value * 1103515245u + 12345u;
        std::vector<uint32_t> data;
        for (int k = 0; k < 6; ++k)
            data.push_back((value >> (4 * k)) & 0xF);
        signal.Frame(value >> 28, data, int(value >> 24) & 0xF, pause);
    }
    signal.Pulse(56);
    return signal.ToCapture();
}

BenchConfigure configure(bool pause)
{
    return [pause](DecodeHost &host) {
        host.DefaultSettings();
        if (pause)
            host.Cfg().dwSettings[0] |= 1u << 26;
    };
}

const bool registered =
    RegisterDecodeCase({"dec_sent", "dense", kRate, 0x01, [] { return line(0); }, configure(false), {}}) &&
    RegisterDecodeCase({"dec_sent", "sparse", kRate, 0x01, [] { return line(300); }, configure(true), {}});

} // namespace
