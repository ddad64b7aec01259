// The LCD1602 plug-in on RS, RW, E and eight data lines (eleven channels, two bytes a sample) at
// 1 MS/s: instructions and data writes back to back (dense) and one transfer every 5 ms (sparse),
// in the merged report; beside sigrok-cli's parallel decoder clocked by E's falling edge.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_lcd1602/tests/Lcd1602Bus.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture bus(int64_t gap)
{
    Lcd1602Bus b;
    uint32_t seed = 1;
    for (int64_t at = 0; at < kBenchSamples - gap - 40; at += 8 + gap) {
        seed = seed * 1103515245u + 12345u;
        const bool data = ((seed >> 12) & 3) != 0;
        b.Transfer(data, false, uint8_t(seed >> 16));
        b.Pause(gap);
    }
    return b.ToCapture();
}

void configure(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0x0B; // valid, merged report
}

const QStringList kSigrok{"-P", "parallel:clk=2:d7=3:d6=4:d5=5:d4=6:d3=7:d2=8:d1=9:d0=10:clock_edge=falling", "-A",
                          "parallel=items"};

DecodeCase lcdCase(const char *density, int64_t gap)
{
    DecodeCase c{"dec_lcd1602", density, kRate, 0xFF, [gap] { return bus(gap); }, configure, kSigrok};
    c.unitSize = 2;
    c.sigrokAbortsAtExit = true;
    return c;
}

const bool registered = RegisterDecodeCase(lcdCase("dense", 0)) && RegisterDecodeCase(lcdCase("sparse", 5000));

} // namespace
