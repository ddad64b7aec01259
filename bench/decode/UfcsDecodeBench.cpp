// The UFCS plug-in on Tx and Rx sampled at 50 MS/s: data messages back to back on both lines at
// 1 Mbit/s (dense: one long run of bytes, cut into 512-entry frames) and one frame every 2 ms at
// 115200 bit/s (sparse), beside sigrok-cli's uart decoder reading both lines of the same bytes in
// one run (rx on Tx, tx on Rx).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_ufcs/tests/UfcsLines.h"

namespace {

constexpr uint64_t kRate = UfcsTest::kRate;

Capture traffic(double baud, double gapSeconds)
{
    UfcsTest::Lines lines(baud);
    uint8_t seed = 1;
    const double bitSamples = double(kRate) / baud;
    const double gapBits = UfcsTest::BitsOf(gapSeconds, baud);
    while (double(std::max(lines.tx.Position(), lines.rx.Position())) <
           double(kBenchSamples) - 400 * bitSamples - gapBits * bitSamples) {
        std::vector<uint32_t> payload;
        for (int k = 0; k < 16; ++k)
            payload.push_back(seed = uint8_t(seed * 37 + 11));
        const std::vector<uint32_t> bytes = UfcsTest::DataMessage(0x01, payload);
        lines.tx.Add({bytes[0], gapBits});
        lines.rx.Add({bytes[0], gapBits + 3});
        for (size_t i = 1; i < bytes.size(); ++i) {
            lines.tx.Add({bytes[i], 1});
            lines.rx.Add({bytes[i], 1});
        }
    }
    const double tail = (double(kBenchSamples - 1) - double(lines.tx.Position())) / bitSamples;
    return lines.Build(tail > 1 ? tail : 1);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kDenseSigrok{"-P", "uart:rx=0:tx=1:baudrate=1000000", "-A", "uart=rx-data:tx-data"};
const QStringList kSparseSigrok{"-P", "uart:rx=0:tx=1:baudrate=115200", "-A", "uart=rx-data:tx-data"};

const bool registered =
    RegisterDecodeCase({"dec_ufcs", "dense", kRate, 0x03, [] { return traffic(1000000, 0); }, configure, kDenseSigrok}) &&
    RegisterDecodeCase({"dec_ufcs", "sparse", kRate, 0x03, [] { return traffic(115200, 0.002); }, configure, kSparseSigrok});

} // namespace
