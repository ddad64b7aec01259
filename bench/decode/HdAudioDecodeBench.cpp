// The HD Audio link plug-in on a 24 MHz BCLK sampled at 200 MS/s (about 4 samples between
// edges): frames of a frame sync, a command and stream bytes with an outbound stream tag, every
// edge carrying data (SDO, dense), and SDI frames of a response and a stream packet (sparse in
// bits: one a falling edge). sigrok has no decoder for this link, so there is no second opinion
// to time.
#include "bench/decode/DecodeBench.h"

#include <benchmark/benchmark.h>

namespace {

constexpr uint64_t kRate = 200000000;

// Changes appended straight into the capture: bit 0 SYNC, bit 1 BCLK, bit 2 the data line.
Capture link(bool sdo)
{
    Capture c;
    uint8_t word[16] = {};
    c.Append(0, word);
    double t = 10;
    bool clock = false;
    uint32_t x = 0x2545F491u;
    auto edge = [&](int sync, int data) {
        word[0] = uint8_t(sync | (clock ? 2 : 0) | data << 2);
        c.Append(int64_t(t) - 2, word); // SYNC and data between the edges
        clock = !clock;
        word[0] = uint8_t(sync | (clock ? 2 : 0) | data << 2);
        c.Append(int64_t(t), word);
        t += 200.0 / 48.0; // 24 MHz BCLK: an edge every 4.17 samples
    };
    auto bit = [&](int sync) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        // SDI lines change at falling edges only.
        edge(sync, (sdo || !clock) ? int(x & 1) : int(word[0] >> 2 & 1));
    };
    while (t < double(kBenchSamples) - 600 * 5) {
        for (int i = 0; i < 8; ++i)
            bit(1); // frame sync
        for (int i = 0; i < 8; ++i)
            bit(0);
        for (int i = 0; i < 200; ++i)
            bit(0);
        if (sdo)
            for (int i = 0; i < 8; ++i)
                edge((0xE5 >> (7 - i)) & 1, 0); // stream tag 5
        for (int i = 0; i < 280; ++i)
            bit(0);
    }
    c.Finish(kBenchSamples - 1);
    return c;
}

void configureSdo(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x03;
}
void configureSdi(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_hdaudio", "dense", kRate, 0x07, [] { return link(true); }, configureSdo, {}}) &&
    RegisterDecodeCase({"dec_hdaudio", "sparse", kRate, 0x07, [] { return link(false); }, configureSdi, {}});

} // namespace
