// The MMC/eMMC plug-in at 1 GS/s with a 50 MHz clock: command analysis over CMD17/R1 pairs on
// the CMD line (beside sigrok-cli's SD-mode decoder on the same capture), and data analysis over
// CMD18 reads of 512-byte blocks on an 8-bit SDR bus, block after block.
#include "bench/decode/DecodeBench.h"

#include "plugins/dec_mmc/tests/MmcTraffic.h"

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
        t.Command(17, address);
        t.R1(17, 0x00000900);
        t.Idle(8);
        address += 512;
    }
    return t.Finish();
}

Capture blocks()
{
    mmctest::MmcTraffic t(20);
    t.Idle(10);
    t.Command(18, 0);
    t.R1(18, 0x00000900);
    std::vector<uint8_t> data(512);
    mmctest::BlockShape s;
    s.width = 8;
    int n = 0;
    while (t.Rise(t.Clock()) < int64_t(kBenchSamples) - 20000) {
        for (int i = 0; i < 512; ++i)
            data[size_t(i)] = uint8_t(i * 13 + n);
        t.Block(data, s);
        ++n;
    }
    return t.Finish();
}

void commandMode(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x2005;
    host.Cfg().dwSettings[0] = 0x62 | 0x02000000;
}

void dataMode(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x2019;
    host.Cfg().dwSettings[0] = 0x62 | 0x02000000 | (1u << 18) | (1u << 19) | (1u << 20);
}

const QStringList kSigrok{"-P", "sdcard_sd:cmd=1:clk=0", "-A", "sdcard_sd"};

const bool registered =
    RegisterDecodeCase({"dec_mmc", "command-dense", kRate, 0x03, commands, commandMode, kSigrok, 2}) &&
    RegisterDecodeCase({"dec_mmc", "data8-dense", kRate, 0xFF, blocks, dataMode, {}, 2});

} // namespace
