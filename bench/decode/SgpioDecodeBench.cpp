// The SGPIO plug-in at 1 MS/s on a bus of 5-sample clock halves: 3-bit drive streams of eight
// drives back to back (dense), and one stream every 20 ms with the clock stopped between them
// (sparse). No sigrok-cli
// decoder reads SGPIO, so no comparison.
#include "bench/decode/DecodeBench.h"
#include "plugins/dec_sgpio/tests/SgpioBus.h"

namespace {

constexpr uint64_t kRate = 1000000;

Capture streams(int64_t pause)
{
    SgpioBus::Bus b(5);
    b.Quiet(5).Bit(true, false, false);
    uint32_t seed = 1;
    const std::vector<int> marker = {23};
    int64_t end = 100;
    while (end + 24 * 12 + pause < kBenchSamples - 100) {
        std::vector<std::pair<uint8_t, uint8_t>> drives;
        for (int d = 0; d < 8; ++d) {
            seed = seed * 1103515245u + 12345u;
            drives.emplace_back(uint8_t(seed >> 16) & 7, uint8_t(seed >> 20) & 7);
        }
        b.Stream(drives, uint8_t(seed >> 24) & 0xF, marker);
        b.Pause(pause);
        end += 24 * 12 + pause;
    }
    return b.ToCapture();
}

void configure(DecodeHost &host) { host.DefaultSettings(); }

const bool registered =
    RegisterDecodeCase({"dec_sgpio", "dense", kRate, 0x0F, [] { return streams(0); }, configure, {}}) &&
    RegisterDecodeCase({"dec_sgpio", "sparse", kRate, 0x0F, [] { return streams(20000); }, configure, {}});

} // namespace
