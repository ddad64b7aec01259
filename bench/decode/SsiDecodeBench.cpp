// The SSI plug-in at 10 MS/s on a 2.5 MHz bit clock (2 samples a half period), the receive side
// of Network frames of four words after their frame sync: back to back (dense) and one every
// 100 us (sparse), beside sigrok's tdm_audio decoder (8 bits a sample, taken on the falling edge)
// on the same bytes.
#include "bench/decode/DecodeBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint64_t kRate = 10000000;
constexpr int64_t kHalf = 2;

// Changes appended straight into the capture: bit 0 SCK (idle low), bit 1 FS, bit 2 DATA set at
// SCK's rising edge; the frame sync seen at the falling edge before a frame's first bit.
Capture frames(int64_t pause)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    int64_t t = 8;
    uint32_t n = 0;
    const auto cycle = [&](int data, int fsAtFall) {
        word[0] = uint8_t(1 | data << 2);
        c.Append(t, word);
        t += kHalf;
        word[0] = uint8_t(fsAtFall << 1 | data << 2);
        c.Append(t, word);
        t += kHalf;
    };
    while (t < kBenchSamples - pause - 80 * kHalf) {
        cycle(0, 1); // the sync slot
        for (int w = 0; w < 4; ++w) {
            const uint32_t value = ((n * 4 + w) * 2654435761u) >> 24;
            for (int i = 7; i >= 0; --i)
                cycle(int((value >> i) & 1), 0);
        }
        t += pause;
        ++n;
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 1 | 2 | 4; // Network, receive side
}

const QStringList kTdm = {"-P", "tdm_audio:clock=0:frame=1:data=2:bps=8:edge=falling"};

const bool registered =
    RegisterDecodeCase({"dec_ssi", "dense", kRate, 0x07, [] { return frames(0); }, configure, kTdm}) &&
    RegisterDecodeCase({"dec_ssi", "sparse", kRate, 0x07, [] { return frames(1000); }, configure, kTdm});

} // namespace
