// A 100-million-byte waveform block from the simulated scope through our VISA transport: bytes
// per second, and the same block read by pyvisa-py on the same instrument (x_pyvisa: our rate
// over theirs).
#include "platform/visa/VisaApi.h"
#include "sim/scpi/SimScpiScope.h"
#include "testing/python/RunPython.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// Times the same waveform query over a local socket, first through the C++ VISA layer and then
// from a Python process, and reports how the two compare. BenchScope() keeps one simulated
// instrument alive for both clients, which find it by its port. BM_VisaBlockRead averages its own
// clock over the iterations and calls PyvisaSeconds once, after the timed loop, so the Python run
// does not enter the benchmark's time.
constexpr long long kBlockBytes = 100000000;

sim::SimScpiScope &BenchScope()
{
    static std::unique_ptr<sim::SimScpiScope> scope = [] {
        sim::SimScpiScope::Config c;
        c.points = kBlockBytes;
        c.waveform = {std::vector<unsigned char>(size_t(kBlockBytes))};
        // Only the low byte of k * 7 is kept: k = 36 gives 252 and k = 37 gives 259 - 256 = 3, so
        // the data is a repeating ramp and not constant.
        for (size_t k = 0; k < c.waveform[0].size(); ++k)
            c.waveform[0][k] = static_cast<unsigned char>(k * 7);
        return std::make_unique<sim::SimScpiScope>(c);
    }();
    return *scope;
}

// Seconds pyvisa-py takes for the same query and counted reads.
double PyvisaSeconds(int port)
{
    // The script starts its clock after opening the resource, so interpreter start and connecting
    // are left out of the figure it prints.
    const QString script = QStringLiteral(
        "import sys, time, pyvisa\n"
        "rm = pyvisa.ResourceManager('@py')\n"
        "i = rm.open_resource('TCPIP0::127.0.0.1::%1::SOCKET')\n"
        "i.timeout = 60000\n"
        "i.write_termination = '\\n'\n"
        "t = time.perf_counter()\n"
        "i.write(':WAVeform:DATA?')\n"
        "h = rm.visalib.read(i.session, 10)[0]\n"
        "n = int(bytes(h[2:]))\n"
        "got = 0\n"
        "while got < n:\n"
        "    d, s = rm.visalib.read(i.session, n - got)\n"
        "    got += len(d)\n"
        "rm.visalib.read(i.session, 1)\n"
        "print(time.perf_counter() - t)\n")
                               .arg(port);
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral("-c"), script}, 300000);
    // 0 stands for a failed run or unreadable output; the caller then leaves the ratio out.
    return run.ok() ? run.out.trimmed().toDouble() : 0.0;
}

void BM_VisaBlockRead(benchmark::State &state)
{
    sim::SimScpiScope &scope = BenchScope();
    const jxvisa::VisaApi &visa = jxvisa::SocketVisa();
    jxvisa::ViSession rm = 0, vi = 0;
    visa.viOpenDefaultRM(&rm);
    const std::string resource = "TCPIP0::127.0.0.1::" + std::to_string(scope.port()) + "::SOCKET";
    if (visa.viOpen(rm, resource.c_str(), 0, 0, &vi) < 0) {
        state.SkipWithError("no simulated scope");
        return;
    }
    visa.viSetAttribute(vi, jxvisa::kAttrTimeoutValue, 60000);
    std::vector<uint8_t> block(size_t(kBlockBytes) + 16);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const char query[] = ":WAVeform:DATA?\n";
        jxvisa::ViUInt32 n = 0;
        // The count leaves out the closing NUL of the literal: 17 bytes of array, 16 sent, newline
        // included.
        visa.viWrite(vi, reinterpret_cast<const uint8_t *>(query), sizeof query - 1, &n);
        visa.viRead(vi, block.data(), 10, &n);
        visa.viRead(vi, block.data(), jxvisa::ViUInt32(kBlockBytes), &n);
        visa.viRead(vi, block.data(), 1, &n);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(block.data());
    }
    visa.viClose(rm);
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlockBytes);
    const double ours = seconds / double(state.iterations());
    const double theirs = PyvisaSeconds(scope.port());
    // Above 1 means this transport is faster: 0.5 s theirs and 0.1 s ours give 5.
    if (theirs > 0 && ours > 0)
        state.counters["x_pyvisa"] = theirs / ours;
}
BENCHMARK(BM_VisaBlockRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
