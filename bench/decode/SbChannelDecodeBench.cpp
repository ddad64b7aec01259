// The USB4/Thunderbolt 3 sideband plug-in on SBTX and SBRX at 1 Mbit/s sampled at 50 MS/s: AT
// transactions back to back on both lines (dense) and one every 2 ms (sparse), beside sigrok-cli's
// uart decoder reading both lines of the same bytes in one run (rx on SBTX, tx on SBRX).
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_sbchannel/tests/SbLines.h"

namespace {

constexpr uint64_t kRate = SbTest::kRate;

Capture traffic(double gapBits)
{
    SbTest::Lines lines;
    uint8_t seed = 1;
    const double bitSamples = double(kRate) / 1000000.0;
    while (double(std::max(lines.tx.Position(), lines.rx.Position())) < double(kBenchSamples) - 400 * bitSamples - gapBits * bitSamples) {
        std::vector<uint8_t> payload{0x0C, 0x84};
        for (int k = 0; k < 4; ++k)
            payload.push_back(seed = uint8_t(seed * 37 + 11));
        const std::vector<uint32_t> bytes = SbTest::Transaction(0x01, payload);
        lines.tx.Add({bytes[0], gapBits});
        lines.rx.Add({bytes[0], gapBits + 3});
        for (size_t i = 1; i < bytes.size(); ++i) {
            lines.tx.Add({bytes[i], 2});
            lines.rx.Add({bytes[i], 2});
        }
    }
    const double tail = (double(kBenchSamples - 1) - double(lines.tx.Position())) / bitSamples;
    return lines.Build(tail > 1 ? tail : 1);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "uart:rx=0:tx=1:baudrate=1000000", "-A", "uart=rx-data:tx-data"};

const bool registered =
    RegisterDecodeCase({"dec_sbchannel", "dense", kRate, 0x03, [] { return traffic(2); }, configure, kSigrok}) &&
    RegisterDecodeCase({"dec_sbchannel", "sparse", kRate, 0x03, [] { return traffic(2000); }, configure, kSigrok});

} // namespace
