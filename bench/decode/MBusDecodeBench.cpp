// The M-Bus plug-in at 1 MS/s on the Master line: REQ_UD2 and variable data responses at
// 100 kbit/s, one after another 11 bits apart (dense), and at 2400 baud one exchange every 50 ms
// (sparse), beside sigrok-cli's uart decoder (8E1) on the same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_mbus/tests/MBusLines.h"

namespace {

using namespace MBusTest;

Capture traffic(double baud, double gapBits)
{
    UartLineGenerator line(Format(baud, true), kMasterChannel);
    const double bit = double(kRate) / baud;
    const MBusTest::Bytes request = RequestUd2(), response = MeterResponse();
    const double exchange = double(request.size() + response.size()) * 11 + 2 * gapBits;
    while (double(line.Position()) + exchange * bit < double(kBenchSamples) - 40 * bit) {
        AddTelegram(line, request, gapBits);
        AddTelegram(line, response, gapBits);
    }
    const double tail = (double(kBenchSamples - 1) - double(line.Position())) / bit;
    return line.Build(tail > 1 ? tail : 1);
}

// A fixed rate, even parity, the line idling high.
BenchConfigure fixedRate(uint32_t baud)
{
    return [baud](DecodeHost &host) {
        host.DefaultSettings();
        host.Cfg().dwSettings[0] = 2u << 15 | 1u << 18;
        host.Cfg().dwSettings[2] = baud;
    };
}

QStringList sigrok(int baud)
{
    return {"-P", QString("uart:rx=0:baudrate=%1:parity=even").arg(baud), "-A", "uart=rx-data"};
}

const bool registered =
    RegisterDecodeCase({"dec_mbus", "dense", kRate, 0x01, [] { return traffic(100000, 11); }, fixedRate(100000),
                        sigrok(100000)}) &&
    RegisterDecodeCase({"dec_mbus", "sparse", kRate, 0x01, [] { return traffic(2400, 120); }, fixedRate(2400),
                        sigrok(2400)});

} // namespace
