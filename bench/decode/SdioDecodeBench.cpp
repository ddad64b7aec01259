// The SD/SDIO plug-in at 1 GS/s with a 50 MHz clock: Command analysis over an SD card's CMD13
// and CMD17 traffic with their R1 answers on the CMD line, beside sigrok-cli's SD-mode decoder
// on the same capture; Data analysis over CMD18 reads of 512-byte blocks on a 4-bit bus; SPI mode over CMD17 reads of 512-byte blocks beside sigrok-cli's spi and
// sdcard_spi decoders.
#include "bench/decode/DecodeBench.h"

#include "plugins/dec_mmc/tests/MmcTraffic.h"
#include "plugins/dec_sdio/tests/SdSpiTraffic.h"

#include <cstdint>
#include <vector>

namespace {

constexpr uint64_t kRate = 1000000000;

Capture commands()
{
    mmctest::MmcTraffic t(20);
    t.Idle(10);
    uint32_t address = 0;
    while (t.Rise(t.Clock()) < int64_t(kBenchSamples) - 4000) {
        t.Command(13, 0xB3680000);
        t.R1(13, 0x00000900);
        t.Idle(4);
        t.Command(17, address);
        t.R1(17, 0x00000900);
        t.Idle(8);
        address += 512;
    }
    return t.Finish();
}

Capture spiReads()
{
    sdiotest::SdSpiTraffic t(20);
    t.Select(true);
    t.Idle(2);
    std::vector<uint8_t> data(512);
    uint32_t address = 0;
    while (t.Now() < int64_t(kBenchSamples) - 120000) {
        for (int i = 0; i < 512; ++i)
            data[size_t(i)] = uint8_t(i * 13 + address);
        t.Command(17, address);
        t.Answer({0xFF, 0x00, 0xFF, 0xFE});
        t.Answer(sdiotest::WithCrc16(data));
        t.Idle(2);
        address += 512;
    }
    t.Select(false);
    return t.Finish();
}

Capture dataBlocks()
{
    mmctest::MmcTraffic t(20);
    t.Idle(10);
    t.Command(55, 0);
    t.R1(55, 0x120);
    t.Command(6, 2);
    t.R1(6, 0x920);
    t.Command(18, 0);
    t.R1(18, 0x00000900);
    std::vector<uint8_t> data(512);
    mmctest::BlockShape s;
    s.width = 4;
    int n = 0;
    while (t.Rise(t.Clock()) < int64_t(kBenchSamples) - 40000) {
        for (int i = 0; i < 512; ++i)
            data[size_t(i)] = uint8_t(i * 13 + n);
        t.Block(data, s);
        ++n;
    }
    return t.Finish();
}

void dataMode(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x2025;
    host.Cfg().dwSettings[0] = 0x40000000;
    host.Cfg().dwSettings[2] = 0x00400000;
    host.Cfg().dwInputCount = 6;
}

void spiMode(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x2041;
    host.Cfg().dwSettings[2] = 0x10400000;
    host.Cfg().dwInputCount = 4;
}

void commandMode(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x2009;
    host.Cfg().dwSettings[2] = 0x00400000;
}

const QStringList kSigrok{"-P", "sdcard_sd:cmd=1:clk=0", "-A", "sdcard_sd"};

const QStringList kSigrokSpi{"-P", "spi:cs=0:clk=1:mosi=2:miso=3:cs_polarity=active-low,sdcard_spi", "-A",
                              "sdcard_spi"};

const bool registered =
    RegisterDecodeCase({"dec_sdio", "command-dense", kRate, 0x03, commands, commandMode, kSigrok, 2}) &&
    RegisterDecodeCase({"dec_sdio", "data4-dense", kRate, 0x3F, dataBlocks, dataMode, kSigrok, 2}) &&
    RegisterDecodeCase({"dec_sdio", "spi-reads", kRate, 0x0F, spiReads, spiMode, kSigrokSpi, 2});

} // namespace
