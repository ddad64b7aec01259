// The X-Y view on two 8-bit sine buses at 10 MS/s (a new point every 4 samples, dense) and a new
// point every 4,000 samples (sparse): its Analysis makes points, not records, so the note's
// changes per second are its points per second.
#include "bench/decode/DecodeBench.h"

#include <cmath>

namespace {

constexpr uint64_t kRate = 10000000;

Capture sineBuses(int64_t hold)
{
    std::vector<LevelChange> changes;
    uint32_t value = 0;
    int64_t i = 0;
    for (int64_t t = 10; t < kBenchSamples - hold - 10; t += hold, ++i) {
        const double a = double(i) * 0.01;
        const uint32_t x = uint32_t(std::lround(120 * std::sin(3 * a))) & 0xFF;
        const uint32_t y = uint32_t(std::lround(120 * std::sin(2 * a))) & 0xFF;
        const uint32_t next = x | (y << 8);
        for (int c = 0; c < 16; ++c)
            if (((next ^ value) >> c) & 1)
                changes.push_back({t, c, bool((next >> c) & 1)});
        value = next;
    }
    return Capture::FromLevels(changes, kBenchSamples);
}

void xyConfigure(DecodeHost &host)
{
    host.DefaultSettings();
}

const bool xyRegistered =
    RegisterDecodeCase({"dec_xy", "dense", kRate, 0xFF, [] { return sineBuses(4); }, xyConfigure, {}, 2}) &&
    RegisterDecodeCase({"dec_xy", "sparse", kRate, 0xFF, [] { return sineBuses(4000); }, xyConfigure, {}, 2});

} // namespace
