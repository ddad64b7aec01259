// The FlexRay plug-in at 10 Mbit/s, 80 MS/s: frames of 32 payload bytes back to back after 100
// idle bits, beside sigrok-cli's flexray decoder on the same samples.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_flexray/tests/FlexRayBus.h"

namespace {

using namespace FlexRayBus;

constexpr uint64_t kRate = 80000000;
constexpr int64_t kSpb = 8;

Capture frames()
{
    Writer w(kSpb);
    w.Idle(100);
    uint8_t seed = 1;
    int id = 1;
    const int64_t frameSamples = (5 + 32 + 3) * 10 * kSpb + 300 * kSpb;
    while (w.Now() + frameSamples < kBenchSamples) {
        Frame f;
        f.id = id = (id * 13 + 7) & 0x7FF;
        f.cycle = id & 0x3F;
        f.payload.resize(32);
        for (uint8_t &b : f.payload)
            b = seed = uint8_t(seed * 37 + 11);
        w.Send(f).Idle(100);
    }
    const int64_t tail = (kBenchSamples - 1 - w.Now()) / kSpb;
    return w.ToCapture(tail > 10 ? tail : 10);
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = uint16_t(0x1 | 2 << 1);
    host.Cfg().dwSettings[0] = 1000u << 16;
}

const bool registered =
    RegisterDecodeCase({"dec_flexray", "dense", kRate, 0x01, frames, configure,
                        {"-P", "flexray:channel=0:bitrate=10000000", "-A", "flexray=fields"}});

} // namespace
