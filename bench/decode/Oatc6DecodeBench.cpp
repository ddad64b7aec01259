// The TC6 plug-in on a MAC-PHY link at 200 MS/s with a 4-sample SPI clock, half the shared
// sample count (5 x 10^7 by default): register reads and writes and 1500-byte frames in 64-byte
// chunks on both lines, back to back (dense), and that traffic once every 5 ms (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_oatc6/tests/Tc6LinkGenerator.h"

#include <vector>

namespace {

constexpr uint64_t kRate = 200000000;

Capture link(int64_t gap)
{
    using namespace Tc6;
    const int64_t samples = kBenchSamples / 2;
    LinkGenerator g(2);
    const std::vector<Chunk> tx = FrameChunks(WithFcs(MakeFrame(1500, 1)), 64, false);
    const std::vector<Chunk> rx = FrameChunks(WithFcs(MakeFrame(1500, 2)), 64, true);
    uint32_t n = 0;
    while (g.Bus().Now() < samples - gap - 200000) {
        g.ControlRead(0, 0x0008, {n}, false);
        g.ControlWrite(1, 0x0010 + (n & 0xF), {n, ~n}, false);
        g.Data(n % 2 ? tx : rx);
        g.Bus().Idle(gap);
        ++n;
    }
    g.Bus().Idle(samples - 51 - g.Bus().Now()); // Build adds 50
    return g.Build();
}

// CLK 0, CS 1, SDI 2, SDO 3 with frames assembled: the plug-in's defaults.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

const QStringList kSigrok{
    "-P", "spi:clk=0:cs=1:mosi=2:miso=3:cpol=0:cpha=0:wordsize=8:bitorder=msb-first:cs_polarity=active-low",
    "-A", "spi=mosi-data:miso-data"};

const bool registered =
    RegisterDecodeCase({"dec_oatc6", "dense", kRate, 0x0F, [] { return link(40); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_oatc6", "sparse", kRate, 0x0F, [] { return link(1000000); }, configure, kSigrok});

} // namespace
