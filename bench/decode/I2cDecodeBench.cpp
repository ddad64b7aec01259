// The I2C plug-in on a 400 kHz bus sampled at 10 MS/s: busy with 16-byte write transactions
// (dense), and one such transaction every 10 ms (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t idle)
{
    I2cBusGenerator g(0, 1, 12, 100); // 12 samples per half bit: about 400 kHz
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 2000) {
        g.Start();
        g.Address7(0x50, false);
        for (int i = 0; i < 16; ++i)
            g.Byte(value++);
        g.Stop();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
}

const QStringList kSigrok{"-P", "i2c:scl=0:sda=1", "-A", "i2c=address-write:data-write"};

const bool registered =
    RegisterDecodeCase({"dec_i2c", "dense", kRate, 0x03, [] { return bus(50); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_i2c", "sparse", kRate, 0x03, [] { return bus(100000); }, configure, kSigrok});

} // namespace
