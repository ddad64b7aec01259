// The SWD plug-in on SWCLK and SWDIO sampled at 10 MS/s with SWCLK at 1 MHz: DP and AP reads and
// writes back to back (dense), and one transaction every 10 ms with the clock stopped between
// (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_swd/tests/SwdSignal.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture port(int64_t gap)
{
    SwdSignal g(5);
    uint32_t seed = 1;
    g.LineReset();
    g.Sequence(0xE79E);
    g.LineReset();
    g.Idle(2);
    while (g.Now() < kBenchSamples - gap - 100000) {
        seed = seed * 1103515245u + 12345u;
        SwdTransaction t;
        t.ap = (seed >> 9) & 1;
        t.read = (seed >> 10) & 1;
        t.address = ((seed >> 11) & 3) * 4;
        t.ack = ((seed >> 13) & 7) == 0 ? 2 : 4;
        t.data = seed;
        g.Transaction(t);
        g.Pause(gap);
    }
    g.Pause(kBenchSamples - 1 - g.Now() - 100);
    return g.ToCapture();
}

// SWCLK 0, SWDIO 1, the defaults: AP kind other, no bit-field lines.
void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "swd:swclk=0:swdio=1", "-A", "swd"};

const bool registered =
    RegisterDecodeCase({"dec_swd", "dense", kRate, 0x03, [] { return port(0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_swd", "sparse", kRate, 0x03, [] { return port(100000); }, configure, kSigrok});

} // namespace
