// The HID over I2C plug-in on a 400 kHz bus and the HID over SPI plug-in on a 1 MHz clock, both
// sampled at 10 MS/s: input reports and GET_REPORT exchanges back to back (dense), and one every
// 10 ms (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_hid_i2c/tests/HidI2cTraffic.h"
#include "plugins/dec_hid_spi/tests/HidSpiTraffic.h"

namespace {

constexpr uint64_t kRate = 10000000;

std::vector<uint8_t> report(uint8_t seed)
{
    std::vector<uint8_t> r;
    for (int i = 0; i < 14; ++i)
        r.push_back(uint8_t(seed + i * 7));
    return r;
}

Capture i2cBus(int64_t idle)
{
    I2cBusGenerator g(0, 1, 12, 100); // 12 samples per half bit: about 400 kHz
    HidI2cTraffic hid(g);
    uint8_t seed = 0;
    while (g.Now() < kBenchSamples - idle - 40000) {
        std::vector<uint8_t> input{16, 0x00};
        const std::vector<uint8_t> body = report(seed++);
        input.insert(input.end(), body.begin(), body.end());
        hid.Read(input);
        hid.GetReport(0x03, report(seed++));
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

Capture spiBus(int64_t idle)
{
    SpiBusGenerator g(SpiBusGenerator::Lines{}, 0, 0, 5); // 5 samples per half clock: 1 MHz
    HidSpiTraffic hid(g);
    uint8_t seed = 0;
    while (g.Now() < kBenchSamples - idle - 40000) {
        const std::vector<uint8_t> body = HidSpiTraffic::Body(0x01, 0x02, report(seed++));
        hid.ReadApproval(0x001000, HidSpiTraffic::Header(uint16_t(body.size())));
        hid.ReadApproval(0x001000, body);
        hid.OutputReport(0x002000, 0x05, 0x04, report(seed++));
        g.Idle(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrokI2c{"-P", "i2c:scl=0:sda=1", "-A", "i2c=address-write:data-write"};
const QStringList kSigrokSpi{"-P", "spi:clk=1:mosi=2:miso=3:cs=0", "-A", "spi=mosi-data:miso-data"};

const bool registered =
    RegisterDecodeCase({"dec_hid_i2c", "dense", kRate, 0x03, [] { return i2cBus(50); }, configure, kSigrokI2c}) &&
    RegisterDecodeCase({"dec_hid_i2c", "sparse", kRate, 0x03, [] { return i2cBus(100000); }, configure, kSigrokI2c}) &&
    RegisterDecodeCase({"dec_hid_spi", "dense", kRate, 0x0F, [] { return spiBus(50); }, configure, kSigrokSpi}) &&
    RegisterDecodeCase({"dec_hid_spi", "sparse", kRate, 0x0F, [] { return spiBus(100000); }, configure, kSigrokSpi});

} // namespace
