// The PMBus plug-in on a 100 kHz bus sampled at 10 MS/s with PEC checking: Write Word
// (VOUT_COMMAND), Read Word (READ_VOUT) with a repeated start and a 16-byte Block Read
// (MFR_MODEL), back to back (dense) and one group every 10 ms (sparse), beside sigrok-cli's
// i2c decoder on the same samples.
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
        g.Address7(0x40, false);
        g.Byte(0x21);
        g.Byte(value++);
        g.Byte(0x0C);
        g.Byte(0x5A); // PEC
        g.Stop();
        g.Start();
        g.Address7(0x40, false);
        g.Byte(0x8B);
        g.RepeatedStart();
        g.Address7(0x40, true);
        g.Byte(value++);
        g.Byte(0x0C);
        g.Byte(0x77, false);
        g.Stop();
        g.Start();
        g.Address7(0x40, false);
        g.Byte(0x9A);
        g.RepeatedStart();
        g.Address7(0x40, true);
        g.Byte(16);
        for (int i = 0; i < 16; ++i)
            g.Byte(value++);
        g.Byte(0x3C, false);
        g.Stop();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x0002; // PEC checking
}

const QStringList kSigrok{"-P", "i2c:scl=0:sda=1", "-A", "i2c"};

const bool registered =
    RegisterDecodeCase({"dec_pmbus", "dense", kRate, 0x03, [] { return bus(500); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_pmbus", "sparse", kRate, 0x03, [] { return bus(100000); }, configure, kSigrok});

} // namespace
