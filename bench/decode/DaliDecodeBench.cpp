// The DALI plug-in at 20 kS/s (17 samples a bit, enough for sigrok's half-bit timing): queries
// and their answers back to back at the shortest settling times (dense), and single commands
// 100 ms apart, as a quiet bus carries them (sparse); beside sigrok-cli's dali decoder on the
// same bytes.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_dali/tests/DaliLine.h"

namespace {

constexpr uint64_t kRate = 20000;

Capture frames(double answerGapUs, double nextGapUs, bool answered)
{
    DaliLine line(kRate);
    line.IdleUs(10000);
    uint32_t seed = 1;
    const double cycleUs = 17 * DaliLine::kBitUs + answerGapUs + 9 * DaliLine::kBitUs + nextGapUs;
    while (line.NowUs() + 2 * cycleUs < double(kBenchSamples) * 1e6 / double(kRate)) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t address = uint8_t(seed >> 16), command = uint8_t(seed >> 8);
        line.Frame({address, command});
        if (answered)
            line.IdleUs(answerGapUs).Frame({uint8_t(seed >> 24)});
        line.IdleUs(nextGapUs);
    }
    return line.ToCapture(20000);
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const QStringList kSigrok{"-P", "dali:dali=0", "-A", "dali"};

const bool registered =
    RegisterDecodeCase({"dec_dali", "dense", kRate, 0x01, [] { return frames(2920, 9200, true); }, configure,
                        kSigrok}) &&
    RegisterDecodeCase({"dec_dali", "sparse", kRate, 0x01, [] { return frames(0, 100000, false); }, configure,
                        kSigrok});

} // namespace
