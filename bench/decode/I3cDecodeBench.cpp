// The MIPI I3C plug-in on a 12.5 MHz SDR bus sampled at 100 MS/s: a broadcast ENEC, a private
// write of 16 bytes and a private read of 8 bytes with a repeated start, back to back (dense) and
// one group every 1 ms (sparse), beside sigrok-cli's i2c decoder on the same samples.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i3c/tests/I3cTraffic.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture bus(int64_t idle)
{
    I3cBus g(0, 1, 4);
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 2000) {
        g.Start();
        g.Address(0x7E, 0);
        g.Byte(0x00);
        g.Byte(0x0B);
        g.Restart();
        g.Address(0x32, 0);
        for (int i = 0; i < 16; ++i)
            g.Byte(value++);
        g.Restart();
        g.Address(0x32, 1);
        for (int i = 0; i < 8; ++i)
            g.ReadByte(value++, i < 7 ? 1 : 0);
        g.Stop();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "i2c:scl=0:sda=1", "-A", "i2c"};

const bool registered =
    RegisterDecodeCase({"dec_i3c", "dense", kRate, 0x03, [] { return bus(20); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_i3c", "sparse", kRate, 0x03, [] { return bus(100000); }, configure, kSigrok});

} // namespace
