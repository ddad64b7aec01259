// The I2C user-defined plug-in on the I2C plug-in's buses: a 400 kHz bus sampled at 10 MS/s,
// busy with 16-byte write transactions (dense), and one such transaction every 10 ms (sparse);
// its decode follows the edges alone, with no table in use.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture cvtBus(int64_t idle)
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

void cvtConfigure(DecodeHost &host)
{
    host.DefaultSettings();
}

const QStringList kCvtSigrok{"-P", "i2c:scl=0:sda=1", "-A", "i2c=address-write:data-write"};

const bool cvtRegistered =
    RegisterDecodeCase({"dec_i2c_table", "dense", kRate, 0x03, [] { return cvtBus(50); }, cvtConfigure, kCvtSigrok}) &&
    RegisterDecodeCase({"dec_i2c_table", "sparse", kRate, 0x03, [] { return cvtBus(100000); }, cvtConfigure,
                        kCvtSigrok});

} // namespace
