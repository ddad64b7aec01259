// The X-Y view on two 8-bit sine buses at 10 MS/s (a new point every 4 samples, dense) and a new
// point every 4,000 samples (sparse): its Analysis makes points, not records, so the note's
// changes per second are its points per second.
#include "bench/decode/DecodeBench.h"

#include <cmath>

namespace {

constexpr uint64_t kRate = 10000000;

Capture sineBuses(int64_t hold)
{
    // The buses' word at every point, appended as it comes (a list of single-line changes would
    // take gigabytes).
    Capture capture;
    capture.Reserve(size_t(kBenchSamples / hold) + 2);
    capture.AppendLow(0, 0);
    int64_t i = 0;
    for (int64_t t = 10; t < kBenchSamples - hold - 10; t += hold, ++i) {
        const double a = double(i) * 0.01;
        const uint32_t x = uint32_t(std::lround(120 * std::sin(3 * a))) & 0xFF;
        const uint32_t y = uint32_t(std::lround(120 * std::sin(2 * a))) & 0xFF;
        capture.AppendLow(t, x | (y << 8));
    }
    capture.Finish(kBenchSamples);
    return capture;
}

void xyConfigure(DecodeHost &host)
{
    host.DefaultSettings();
}

const bool xyRegistered =
    RegisterDecodeCase({"dec_xy", "dense", kRate, 0xFF, [] { return sineBuses(4); }, xyConfigure, {}, 2}) &&
    RegisterDecodeCase({"dec_xy", "sparse", kRate, 0xFF, [] { return sineBuses(4000); }, xyConfigure, {}, 2});

} // namespace
