// The i8080 plug-in on WR, RD, CS, an 8-bit bus and D/C (twelve channels, two bytes a sample) at
// 50 MS/s: command and data writes back to back with a read now and then (dense), and one write
// every 100 us (sparse); beside sigrok-cli's parallel decoder clocked by the rising WR strobe.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i80/tests/I80Bus.h"

#include <utility>

namespace {

constexpr uint64_t kRate = 50000000;

Capture bus(int64_t gap)
{
    I80Bus b;
    b.Select();
    uint32_t seed = 1;
    while (b.Now() < kBenchSamples - gap - 40) {
        seed = seed * 1103515245u + 12345u;
        const bool dc = ((seed >> 12) & 7) != 0;
        if (((seed >> 20) & 15) == 0)
            b.Read((seed >> 16) & 0xFF, dc, 2, 1);
        else
            b.Write((seed >> 16) & 0xFF, dc, 2, 1);
        b.Pause(gap);
    }
    return std::move(b).ToCapture();
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    // The D/C line on channel 11, after the eight data lines.
    host.Cfg().wDecoderFlags = 3;
    host.Cfg().dwInputCount = 12;
    host.Cfg().iChannelMap[27] = 11;
}

const QStringList kSigrok{"-P", "parallel:clk=0:d0=3:d1=4:d2=5:d3=6:d4=7:d5=8:d6=9:d7=10:clock_edge=rising", "-A",
                          "parallel=items"};

DecodeCase i80Case(const char *density, int64_t gap)
{
    DecodeCase c{"dec_i80", density, kRate, 0xFF, [gap] { return bus(gap); }, configure, kSigrok};
    c.unitSize = 2;
    c.sigrokAbortsAtExit = true;
    return c;
}

const bool registered = RegisterDecodeCase(i80Case("dense", 0)) && RegisterDecodeCase(i80Case("sparse", 5000));

} // namespace
