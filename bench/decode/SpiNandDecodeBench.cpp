// The SPI NAND plug-in on a W25N01GV bus at 100 MS/s with an 8-sample bit cell: page data reads,
// polled Get Features and buffer reads of 64 bytes on one line, back to back (dense) and once
// every 10 ms (sparse), beside sigrok-cli's spi decoder (mode 0, CS# active low) on the same
// samples.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_spi_nand/tests/SpiNandBusGenerator.h"

namespace {

constexpr uint64_t kRate = 100000000;

Capture bus(int64_t idle)
{
    SpiNandBusGenerator g(4, 40);
    uint8_t value = 0;
    while (g.Now() < kBenchSamples - idle - 20000) {
        g.Select();
        g.HostBytes({0x13, 0x00, 0x00, value});
        g.Deselect(20);
        for (int i = 0; i < 3; ++i) {
            g.Select();
            g.HostBytes({0x0F, 0xC0});
            g.DeviceByte(i < 2 ? 0x01 : 0x00);
            g.Deselect(20);
        }
        g.Select();
        g.HostBytes({0x03, 0x00, 0x00, 0x00});
        for (int i = 0; i < 64; ++i)
            g.DeviceByte(value++);
        g.Deselect(idle);
    }
    return g.Build(kBenchSamples - 1 - g.Now());
}

// W25N01GV in buffer-read mode (Read with a column address and a dummy byte).
void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 1;
    host.Cfg().dwSettings[0] = 0x01 | 1u << 15;
}

const QStringList kSigrok{"-P", "spi:cs=0:clk=1:mosi=2:miso=3:cs_polarity=active-low", "-A",
                          "spi=mosi-data:miso-data"};

const bool registered =
    RegisterDecodeCase({"dec_spi_nand", "dense", kRate, 0x3F, [] { return bus(20); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_spi_nand", "sparse", kRate, 0x3F, [] { return bus(1000000); }, configure, kSigrok});

} // namespace
