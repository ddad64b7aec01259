// The CAN / CAN FD and 10BASE-T1S modules decoding 1,000,000 frames of capture words each
// (JX_BENCH_FRAMES for another count), handed over in the capture road's 4 MiB blocks, into
// memory record lists through the session:
//   frames/s       frames decoded per second
//   words/s        capture words decoded per second
//   x_reader       our words/s over the bare reader's (NextWord over the same block, no module)
//   x_sigrok       CAN: our frames/s over sigrok-cli's can decoder on the classic data and remote
//                  frames of the same traffic as a CAN line, timed on the first 20,000 of them
//                  (JX_BENCH_SIGROK=0 leaves it out)
//   x_test_module  10BASE-T1S: our words/s over the core's test module decoding capture words
//                  (one record per word), timed on as many words as ours, at most 2^20 of them
//                  (a record per word of a million frames would not fit in memory)
// CAN: base and extended data frames, remote frames, CAN FD frames and an error state now and
// then. 10BASE-T1S: IPv4 frames, short frames, frames with errors and BEACONs between them.
#include "apps/mixscope/protocol/modules/can/CANModule.h"
#include "apps/mixscope/protocol/modules/can/cCANParam.h"
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"
#include "apps/mixscope/protocol/modules/t1s/XBaseT1SModule.h"
#include "apps/mixscope/protocol/modules/t1s/cPAXBaseT1S_FWData.h"
#include "apps/mixscope/protocol/modules/t1s/cXBaseT1SParam.h"
#include "apps/mixscope/protocol/modules/t1s/tests/XBaseT1SBusWords.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The capture road's block (4 MiB, PACaptureUI's chunk).
constexpr int64_t kBlock = 4194304;

int64_t frameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

cantest::Frame canFrame(int64_t i)
{
    cantest::Frame f;
    f.id = uint32_t(i * 7919) & 0x7FF;
    f.dlc = int(i % 9);
    f.crc = uint32_t(i) & 0x7FFF;
    switch (i % 8) {
    case 1: f.extended = true; f.id = uint32_t(i * 104729) & 0x1FFFFFFF; break;
    case 2: f.remote = true; break;
    case 3: f.fd = true; f.dlc = 9 + int(i % 7); f.crc = uint32_t(i) & 0x1FFFFF; f.stuffCount = int(i & 7); break;
    case 7: f.errorAt = 2; f.errorCode = 1 + int(i % 7); break;
    default: break;
    }
    return f;
}

cantest::BusWords canTraffic(int64_t frames)
{
    cantest::BusWords w;
    for (int64_t i = 0; i < frames; ++i)
        w.Add(canFrame(i));
    return w;
}

// Seconds sigrok-cli takes for the classic data and remote frames among the first frames of the
// traffic (their count in `decoded`), at 500 kbit/s and ten samples per bit; 0 when it fails.
double canSigrokSeconds(int64_t frames, int64_t &decoded)
{
    decoded = 0;
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    std::vector<uint8_t> samples(200, 1);
    for (int64_t i = 0; i < frames; ++i) {
        cantest::Frame f = canFrame(i);
        if (f.fd || f.errorAt >= 0)
            continue;
        if (f.remote)
            f.dlc = 0;   // sigrok reads a data field after a remote frame's length code
        f.crc = cantest::ClassicCrc15(cantest::ClassicFrameBits(f));
        cantest::RenderClassicLine(samples, f, 10);
        samples.insert(samples.end(), 20, 1);
        ++decoded;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("can.raw");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size())) != qint64(samples.size()))
        return 0;
    file.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=5000000", "-i", path, "-P",
                           "can:can_rx=0:nominal_bitrate=500000:sample_point=50", "-A", "can=data:id:ext-id:dlc"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

// Seconds the core's test module takes for as many capture words (one record each), decoded
// through a session the same way.
double testModuleSeconds(uint64_t words)
{
    std::vector<uint32_t> block(static_cast<size_t>(words));
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = 1u << 24 | (uint32_t(i) & 0xFFFFFF);
    constexpr uint32_t kTestModuleId = 2240;
    RegisterTestModule(kTestModuleId);
    PAProtocolSession session;
    session.Create(kTestModuleId);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    const auto start = std::chrono::steady_clock::now();
    const auto *bytes = reinterpret_cast<const uint8_t *>(block.data());
    const int64_t length = int64_t(block.size() * 4);
    for (int64_t at = 0; at < length; at += kBlock)
        session.RunProtocolDecode(bytes + at, std::min(kBlock, length - at), at == 0 ? 3 : 2);
    session.RunProtocolDecode(nullptr, 0, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    session.Release();
    PAUnregisterProtocolModule(kTestModuleId);
    return list.GetCount() > 0 ? seconds : 0;
}

t1stest::BusWords t1sTraffic(int64_t frames)
{
    t1stest::BusWords w;
    const uint8_t a[4] = {192, 168, 1, 10}, b[4] = {10, 0, 0, 1};
    t1stest::Frame ip;
    ip.type = 0x0800;
    ip.body = t1stest::Ipv4(17, a, b, 0, 26);
    t1stest::Frame small;
    small.body = {1, 2, 3, 4};
    t1stest::Frame bad = small;
    bad.errors = {{5, 4}};
    for (int64_t i = 0; i < frames; ++i) {
        t1stest::Frame &f = i % 4 == 0 ? small : i % 4 == 1 ? bad : ip;
        f.src[5] = uint8_t(i & 15);
        w.Add(f);
        if (i % 16 == 0)
            w.Event(XBaseT1SWord::Beacon);
    }
    return w;
}

template <typename Bus>
uint64_t report(benchmark::State &state, const Bus &bus, int64_t frames)
{
    const double words = double(bus.stream.Words().size() / 2) * double(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(double(frames) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["words/s"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
    uint64_t seen = 0;
    const double reader = pabench::ReaderOnlySeconds(bus.Data(), bus.Length(), seen, true, kBlock);
    if (reader > 0 && state.iterations() > 0) {
        state.counters["reader_words/s"] = double(seen) / reader;
        state.counters["x_reader"] = benchmark::Counter(words / (double(seen) / reader), benchmark::Counter::kIsRate);
    }
    return seen;
}

void CANModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const cantest::BusWords bus = canTraffic(frames);
    RegisterCanModule();
    pabench::DecodeEachIterationInBlocks(state, CANParamBlock::kProtocolId, bus.Data(), bus.Length(), kBlock);
    report(state, bus, frames);
    static int64_t sigrokFrames = 0;
    static const double sigrok = canSigrokSeconds(20000, sigrokFrames);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_frames/s"] = double(sigrokFrames) / sigrok;
        // Our rate from the loop's own time, over sigrok's.
        state.counters["x_sigrok"] = benchmark::Counter(double(frames) * double(state.iterations()) /
                                                            (double(sigrokFrames) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

void XBaseT1SModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const t1stest::BusWords bus = t1sTraffic(frames);
    RegisterXBaseT1SModule();
    pabench::DecodeEachIterationInBlocks(state, XBaseT1SParamBlock::kProtocolId, bus.Data(), bus.Length(), kBlock);
    const uint64_t words = report(state, bus, frames);
    const uint64_t testWords = std::min<uint64_t>(words, uint64_t(1) << 20);
    const double test = testModuleSeconds(testWords);
    if (test > 0 && state.iterations() > 0) {
        state.counters["test_module_words/s"] = double(testWords) / test;
        state.counters["x_test_module"] = benchmark::Counter(double(words) * double(state.iterations()) /
                                                                 (double(testWords) / test),
                                                             benchmark::Counter::kIsRate);
    }
}

BENCHMARK(CANModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(XBaseT1SModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
