// The DDC/EDID plug-in on a 100 kHz DDC bus sampled at 10 MS/s: EDID reads of 128 bytes after
// their offset write, back to back (dense) and one every 10 ms (sparse), beside sigrok-cli's
// i2c and edid decoders on the same samples.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t idle)
{
    I2cBusGenerator g(0, 1, 50, 100); // 50 samples per half bit: 100 kHz
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 150000) {
        g.Start();
        g.Address7(0x50, false);
        g.Byte(0x00);
        g.RepeatedStart();
        g.Address7(0x50, true);
        for (int i = 0; i < 128; ++i)
            g.Byte(value++, i < 127);
        g.Stop();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "i2c:scl=0:sda=1,edid", "-A", "edid"};

const bool registered =
    RegisterDecodeCase({"dec_edid", "dense", kRate, 0x03, [] { return bus(500); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_edid", "sparse", kRate, 0x03, [] { return bus(100000); }, configure, kSigrok});

} // namespace
