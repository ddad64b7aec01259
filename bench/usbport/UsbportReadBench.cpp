// ReadData of 64 MiB from the simulated oscilloscope on USB 3, bytes per second, beside memcpy
// of the same amount.
#include "libs/usbport/usbport.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Measures a bulk read through the port library against a plain copy of equal size. The simulated
// device is plugged in before the library is initialised and its product ID registered; it is then
// counted, connected and read in a loop, and disconnected before the library is closed.
constexpr size_t kBytes = 64u << 20;

void BM_ReadData64MiB(benchmark::State &state)
{
    ScopeBench bench;
    auto dev = bench.plug(ScopeBench::scope(502, "ZS-BENCH"));
    InitUSBMng();
    RegProductID(9);
    if (GetDeviceCnt() != 1 || !ConnectDev(0, 1)) {
        state.SkipWithError("no simulated oscilloscope");
        CloseUSBMng();
        return;
    }
    const std::vector<uint8_t> data(kBytes, 0x5A);
    std::vector<uint8_t> buf(kBytes);
    for (auto _ : state) {
        // Each read needs its own 64 MiB queued; filling the queue stays off the clock.
        state.PauseTiming();
        dev->queueBulkIn(data);
        state.ResumeTiming();
        // Carries the wanted size in and the received size back, so it is set anew for each read.
        uint32_t length = static_cast<uint32_t>(kBytes);
        if (!ReadData(0, buf.data(), &length) || length != kBytes)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
    ConnectDev(0, 0);
    CloseUSBMng();
}
BENCHMARK(BM_ReadData64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Memcpy64MiB(benchmark::State &state)
{
    const std::vector<uint8_t> data(kBytes, 0x5A);
    std::vector<uint8_t> buf(kBytes);
    for (auto _ : state) {
        std::memcpy(buf.data(), data.data(), kBytes);
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_Memcpy64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
