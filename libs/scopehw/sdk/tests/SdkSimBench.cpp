/*
 * Lets a caller with only a C interface run simulated scopes. SdkSimStart plugs in calibrated ones
 * with sines on two channels, and a global keeps them until SdkSimStop.
 */
#include "libs/scopehw/sdk/tests/SdkSimBench.h"

#include "libs/scopehw/tests/CalibratedScope.h"

#include <memory>
#include <vector>

namespace {

struct Bench
{
    ScopeBench bench;
    std::vector<std::shared_ptr<sim::SimScope>> scopes;
};
std::unique_ptr<Bench> g_bench;

} // namespace

extern "C" {

int32_t SdkSimStart(int32_t count)
{
    g_bench = std::make_unique<Bench>();
    for (int32_t i = 0; i < count; ++i) {
        char serial[16];
        // Numbered from 1, so the first is ZS-C001 and each scope has its own serial.
        std::snprintf(serial, sizeof serial, "ZS-C%03d", int(i + 1));
        sim::SimScope::Options o = ScopeBench::scope(500, serial);
        o.signal[0] = sim::Wave(sim::Waveform::Sine, 0.3, 10e3);
        o.signal[1] = sim::Wave(sim::Waveform::Sine, 0.15, 20e3);
        g_bench->scopes.push_back(scopetest::PlugCalibrated(g_bench->bench, o));
    }
    return count;
}

void SdkSimStop(void)
{
    g_bench.reset();
}

} // extern "C"
