// The SD/SDIO plug-in at 1 GS/s with a 50 MHz clock: Command analysis over an SD card's CMD13
// and CMD17 traffic with their R1 answers on the CMD line, beside sigrok-cli's SD-mode decoder
// on the same capture.
#include "bench/decode/DecodeBench.h"

#include "plugins/dec_mmc/tests/MmcTraffic.h"

#include <cstdint>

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

void commandMode(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x2009;
    host.Cfg().dwSettings[2] = 0x00400000;
}

const QStringList kSigrok{"-P", "sdcard_sd:cmd=1:clk=0", "-A", "sdcard_sd"};

const bool registered =
    RegisterDecodeCase({"dec_sdio", "command-dense", kRate, 0x03, commands, commandMode, kSigrok, 2});

} // namespace
