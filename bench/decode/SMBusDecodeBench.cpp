// The SMBus plug-in on a 100 kHz bus sampled at 10 MS/s: Write Byte, Read Word with a repeated
// start and a 32-byte Block Write with PEC checking, back to back (dense) and one group every
// 10 ms (sparse), beside sigrok-cli's i2c decoder on the same samples; and with the SPD, Smart
// Battery and MCTP interpreters on, an SPD EEPROM read byte by byte between MCTP messages, beside
// sigrok-cli's eeprom24xx decoder.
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

// An SPD EEPROM read byte by byte (the byte number written, a repeated START, the byte read)
// between MCTP control messages as Block Writes, with every interpreter of the report on.
Capture interpreted()
{
    I2cBusGenerator g(0, 1, 50, 100);
    int n = 0;
    while (g.Now() < kBenchSamples - 200000) {
        for (int k = 0; k < 8; ++k, ++n) {
            g.Start();
            g.Address7(0x50, false);
            g.Byte(uint8_t(n));
            g.RepeatedStart();
            g.Address7(0x50, true);
            g.Byte(uint8_t(n * 37), false);
            g.Stop();
            g.Idle(200);
        }
        const uint8_t mctp[] = {0x0F, 0x0C, 0x21, 0x01, 0x0A, 0x08, 0xC0, 0x00, 0x00, 0x02, 0x00, 0x0A, 0x11, 0x00};
        g.Start();
        g.Address7(0x10, false);
        for (uint8_t b : mctp)
            g.Byte(b);
        g.Stop();
        g.Idle(200);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configureInterpreters(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x0010 | 0x0020 | 0x0040; // MCTP, Smart Battery, SPD (DDR4)
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x0004; // PEC checking
}

const QStringList kSigrok{"-P", "i2c:scl=0:sda=1", "-A", "i2c"};

const bool registered =
    RegisterDecodeCase({"dec_smbus", "dense", kRate, 0x03, [] { return bus(500); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_smbus", "sparse", kRate, 0x03, [] { return bus(100000); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_smbus", "interpreters", kRate, 0x03, interpreted, configureInterpreters,
                        {"-P", "i2c:scl=0:sda=1,eeprom24xx", "-A", "eeprom24xx"}});

} // namespace
