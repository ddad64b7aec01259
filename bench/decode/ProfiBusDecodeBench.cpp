// The PROFIBUS plug-in at 100 MS/s: SD1, SD2, SD3, SD4 and SC telegrams at 12 Mbit/s, 33 bits
// apart (dense), and at 187.5 kbit/s one every millisecond (sparse), beside sigrok-cli's uart
// decoder (8E1) on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_profibus/tests/ProfiBusLines.h"

namespace {

using namespace ProfiBusTest;

Capture traffic(double baud, double gapBits)
{
    Line line(baud);
    const double bit = double(kRate) / baud;
    uint32_t t = 0;
    while (double(line.Generator().Position()) + (gapBits + 15 * 11) * bit < double(kBenchSamples) - 40 * bit) {
        const uint32_t station = 2 + t % 100;
        switch (t++ % 5) {
        case 0: line.Send(Sd1(station, 0x01, 0x49), gapBits); break;
        case 1: line.Send(Sd2(0x01, station, 0x08, {0x3E, 0x00, t & 0xFF, 0x55}), gapBits); break;
        case 2: line.Send(Sd3(station, 0x01, 0x5D, {1, 2, 3, 4, 5, 6, 7, t & 0xFF}), gapBits); break;
        case 3: line.Send(Sd4(station, 0x01), gapBits); break;
        default: line.Send(Sc(), gapBits); break;
        }
    }
    const double tail = (double(kBenchSamples - 1) - double(line.Generator().Position())) / bit;
    return line.Generator().Build(tail > 1 ? tail : 1);
}

// The fixed rate, "Start bit High".
BenchConfigure fixedRate(uint32_t baud)
{
    return [baud](DecodeHost &host) {
        host.DefaultSettings();
        host.Cfg().wDecoderFlags = 0x8000;
        host.Cfg().dwSettings[1] |= 1u << 30;
        host.Cfg().dwSettings[2] = baud;
    };
}

QStringList sigrok(int baud)
{
    return {"-P", QString("uart:rx=0:baudrate=%1:parity=even").arg(baud), "-A", "uart=rx-data"};
}

const bool registered =
    RegisterDecodeCase({"dec_profibus", "dense", kRate, 0x01, [] { return traffic(12000000, 33); },
                        fixedRate(12000000), sigrok(12000000)}) &&
    RegisterDecodeCase({"dec_profibus", "sparse", kRate, 0x01, [] { return traffic(187500, 187.5); },
                        fixedRate(187500), sigrok(187500)});

} // namespace
