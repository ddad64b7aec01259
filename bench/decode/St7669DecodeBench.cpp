// The ST7669 plug-in on /CS, SCL, MPU SI and A0 at 10 MS/s (2.5 MHz SCL): commands with four
// parameters each back to back (dense) and one every 5 ms (sparse), in the 8-bit interface;
// beside sigrok-cli's st7735 decoder.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_st7669/tests/St7669Bus.h"

namespace {

constexpr uint64_t kRate = 10000000;

Capture bus(int64_t gap)
{
    St7669Bus b;
    uint32_t seed = 1;
    // A command and its parameters: 5 bytes of 32 samples, /CS around them.
    for (int64_t at = 0; at < kBenchSamples - gap - 200; at += 5 * 32 + 6 + gap) {
        b.Select();
        b.Byte(0x2A, false);
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            b.Byte(uint8_t(seed >> 16), true);
        }
        b.Deselect();
        b.Pause(gap);
    }
    return b.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "st7735:cs=0:clk=1:mosi=2:dc=3", "-A", "st7735=command:data"};

const bool registered =
    RegisterDecodeCase({"dec_st7669", "dense", kRate, 0x0F, [] { return bus(0); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_st7669", "sparse", kRate, 0x0F, [] { return bus(50000); }, configure, kSigrok});

} // namespace
