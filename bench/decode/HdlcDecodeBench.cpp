// The HDLC plug-in on an NRZI line sampled at 10 MS/s at 960 kbit/s: frames of 32 information
// bytes back to back (dense), and one frame every 10 ms (sparse). sigrok-cli has no HDLC decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_hdlc/tests/HdlcLineGenerator.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 10000000;
constexpr uint32_t kBaud = 960000;
constexpr double kBit = 10.4; // the line's bit period in samples at kBaud

Capture line(double idleBits)
{
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    std::vector<uint8_t> body{0xA1, 0x03};
    for (int i = 0; i < 32; ++i)
        body.push_back(uint8_t(i * 7));
    const std::vector<uint8_t> frame = HdlcLineGenerator::WithFcs(body, false);
    while (double(g.Now()) < double(kBenchSamples) - (idleBits + 400) * kBit) {
        g.Frame(frame, 1);
        g.Idle(idleBits);
    }
    return g.Build((double(kBenchSamples - 1) - double(g.Now())) / kBit);
}

// NRZI-0, most significant bit first, FCS-16, 8-bit address and control.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[0] = 0x02000000;
    host.Cfg().dwSettings[1] = 0x546C8321;
    host.Cfg().dwSettings[2] = 4u | kBaud << 4;
}

const bool registered =
    RegisterDecodeCase({"dec_hdlc", "dense", kRate, 0x01, [] { return line(24); }, configure, {}}) &&
    RegisterDecodeCase({"dec_hdlc", "sparse", kRate, 0x01, [] { return line(9600); }, configure, {}});

} // namespace
