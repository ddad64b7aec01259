// The LPT (EPP) plug-in on Data0..7 and the four control lines (twelve channels, two bytes a
// sample) at 100 MS/s: reads and writes of addresses and data back to back (dense), and one
// cycle every 100 us (sparse); beside sigrok-cli's parallel decoder clocked by the data strobe.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_lpt/tests/LptSignal.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture port(int64_t gap)
{
    LptSignal g({}, 5);
    uint32_t seed = 1;
    g.Pause(20);
    while (g.Now() < kBenchSamples - gap - 200) {
        seed = seed * 1103515245u + 12345u;
        g.Transfer(((seed >> 12) & 3) == 0, (seed >> 14) & 1, uint8_t(seed >> 16));
        g.Pause(gap);
    }
    return g.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "parallel:clk=10:d0=0:d1=1:d2=2:d3=3:d4=4:d5=5:d6=6:d7=7", "-A", "parallel=items"};

DecodeCase lptCase(const char *density, int64_t gap)
{
    DecodeCase c{"dec_lpt", density, kRate, 0xFF, [gap] { return port(gap); }, configure, kSigrok};
    c.unitSize = 2;
    c.sigrokAbortsAtExit = true;
    return c;
}

const bool registered = RegisterDecodeCase(lptCase("dense", 0)) && RegisterDecodeCase(lptCase("sparse", 10000));

} // namespace
