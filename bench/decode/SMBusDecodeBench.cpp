// The SMBus plug-in on a 100 kHz bus sampled at 10 MS/s: Write Byte, Read Word with a repeated
// start and a 32-byte Block Write with PEC checking, back to back (dense) and one group every
// 10 ms (sparse), beside sigrok-cli's i2c decoder on the same samples.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t idle)
{
    I2cBusGenerator g(0, 1, 50, 100);
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 150000) {
        g.Start();
        g.Address7(0x0B, false);
        g.Byte(0x21);
        g.Byte(value++);
        g.Stop();
        g.Start();
        g.Address7(0x0B, false);
        g.Byte(0x09);
        g.RepeatedStart();
        g.Address7(0x0B, true);
        g.Byte(value++);
        g.Byte(value++, false);
        g.Stop();
        g.Start();
        g.Address7(0x0B, false);
        g.Byte(0x40);
        g.Byte(32);
        for (int i = 0; i < 32; ++i)
            g.Byte(value++);
        g.Byte(0x5A); // PEC
        g.Stop();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x0004; // PEC checking
}

const QStringList kSigrok{"-P", "i2c:scl=0:sda=1", "-A", "i2c"};

const bool registered =
    RegisterDecodeCase({"dec_smbus", "dense", kRate, 0x03, [] { return bus(500); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_smbus", "sparse", kRate, 0x03, [] { return bus(100000); }, configure, kSigrok});

} // namespace
