// The 24-series EEPROM plug-in on a 400 kHz bus sampled at 10 MS/s: page writes of 16 bytes,
// acknowledge polling and random reads of 16 bytes, back to back (dense) and once every 10 ms
// (sparse), beside sigrok-cli's i2c and eeprom24xx decoders on the same samples.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t idle)
{
    I2cBusGenerator g(0, 1, 12, 100); // 12 samples per half bit: about 400 kHz
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 20000) {
        const uint8_t address = uint8_t(value & 0xF0);
        g.Start();
        g.Byte(0xA0);
        g.Byte(address);
        for (int i = 0; i < 16; ++i)
            g.Byte(value++);
        g.Stop();
        g.Start(); // the write cycle still runs
        g.Byte(0xA0, false);
        g.Stop();
        g.Start();
        g.Byte(0xA0);
        g.Byte(address);
        g.RepeatedStart();
        g.Byte(0xA1);
        for (int i = 0; i < 16; ++i)
            g.Byte(uint8_t(address + i), i < 15);
        g.Stop();
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

// The dialog's default form (control code, width "8") without the glitch filter, as sigrok has none.
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x1502;
    host.Cfg().dwSettings[2] &= ~0xF00000u;
}

const QStringList kSigrok{"-P", "i2c:scl=0:sda=1,eeprom24xx", "-A", "eeprom24xx"};

const bool registered =
    RegisterDecodeCase({"dec_i2ceeprom", "dense", kRate, 0x03, [] { return bus(200); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_i2ceeprom", "sparse", kRate, 0x03, [] { return bus(100000); }, configure, kSigrok});

} // namespace
