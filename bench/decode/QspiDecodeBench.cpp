// The QSPI plug-in at 100 MS/s with a 10-sample clock: transactions of 32 bytes back to back in
// mode DATA, on one line (beside sigrok-cli's spi decoder on the same capture) and on four lines.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_qspi/tests/QspiBus.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture bus(int width)
{
    QspiBus g;
    uint32_t value = 0x5A;
    while (g.Now() < kBenchSamples - 4000) {
        g.Select();
        for (int i = 0; i < 32; ++i) {
            value = value * 1103515245u + 12345u;
            g.Group(uint8_t(value >> 16), width);
        }
        g.Release();
    }
    return g.Finish(kBenchSamples - 1 - g.Now());
}

// CS 0, CLK 1, D0.. 2..: the defaults, in mode DATA at the bench's width.
template <int Width>
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().dwSettings[1] = 2u << 16 | 0x200u | uint32_t(Width == 1 ? 0 : 2) << 4;
}

const QStringList kSigrokSpi{"-P", "spi:cs=0:clk=1:mosi=2:cs_polarity=active-low:cpol=0:cpha=0:wordsize=8", "-A",
                             "spi=mosi-data"};

const bool registered =
    RegisterDecodeCase({"dec_qspi", "dense-1line", kRate, 0x07, [] { return bus(1); }, configure<1>, kSigrokSpi}) &&
    RegisterDecodeCase({"dec_qspi", "dense-4lines", kRate, 0x3F, [] { return bus(4); }, configure<4>, {}});

} // namespace
