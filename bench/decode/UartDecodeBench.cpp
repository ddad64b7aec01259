// The UART plug-in on an 8N1 line sampled at 10 MS/s: text back to back at 1 Mbit/s (dense), and
// at 115200 bit/s with one character a millisecond (sparse).
#include "bench/decode/DecodeBench.h"
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <string>

namespace {

constexpr uint64_t kRate = 10000000;

Capture line(double bitRate, double gapBits)
{
    UartLineFormat f;
    f.sampleRate = kRate;
    f.bitRate = bitRate;
    UartLineGenerator gen(f, 0);
    const std::string text = "The quick brown fox jumps over the lazy dog 0123456789\r\n";
    const int64_t gapSamples = int64_t(gapBits * double(kRate) / bitRate);
    size_t i = 0;
    while (gen.Position() < kBenchSamples - gapSamples - 20000) {
        UartChar c;
        c.value = uint8_t(text[i++ % text.size()]);
        c.gapBits = gapBits;
        gen.Add(c);
    }
    return gen.Build(double(kBenchSamples - 1 - gen.Position()) * bitRate / double(kRate));
}

// A known format (no detection), as sigrok-cli is told it.
BenchConfigure configure(uint32_t bitRate)
{
    return [bitRate](DecodeHost &host) {
        host.DefaultSettings();
        host.Cfg().dwSettings[0] = bitRate;
    };
}

const bool registered =
    RegisterDecodeCase({"dec_uart", "dense", kRate, 0x01, [] { return line(1000000, 0); }, configure(1000000),
                        {"-P", "uart:rx=0:baudrate=1000000", "-A", "uart=rx-data"}}) &&
    RegisterDecodeCase({"dec_uart", "sparse", kRate, 0x01, [] { return line(115200, 105.2); }, configure(115200),
                        {"-P", "uart:rx=0:baudrate=115200", "-A", "uart=rx-data"}});

} // namespace
