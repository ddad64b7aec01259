// The DALI module decoding 1,000,000 frames of capture words (JX_BENCH_FRAMES for another count)
// into memory record lists through the session:
//   frames/s          frames decoded per second
//   sigrok_frames/s   sigrok-cli's dali decoder on the first 20,000 of the same frames as a DALI
//                     line at 1200 bit/s (16 samples per half bit; JX_BENCH_SIGROK=0 skips it)
//   x_sigrok          our frames/s over sigrok's
// The frames: queries to short addresses and their answers, group and broadcast commands, arc
// power levels, special commands and 24-bit frames.
#include "apps/mixscope/protocol/modules/dali/DALIModule.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/tests/DALIBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kHalfBit = 16;

int64_t frameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

dalitest::BusWords daliTraffic(int64_t frames)
{
    dalitest::BusWords w;
    for (int64_t i = 0; i < frames; ++i) {
        const uint8_t k = uint8_t(i);
        switch (i % 8) {
        case 0: w.Frame({uint8_t((k & 0x3F) << 1 | 1), 0xA0}); break;
        case 1: w.Frame({uint8_t(k)}); break;
        case 2: w.Frame({uint8_t(0x80 | (k & 0x0F) << 1 | 1), uint8_t(k & 0x1F)}); break;
        case 3: w.Frame({0xFF, 0x90}); break;
        case 4: w.Frame({uint8_t((k & 0x3F) << 1), uint8_t(k)}); break;
        case 5: w.Frame({0xA5, 0x00}); break;
        case 6: w.Frame({0xC1, 0x30, uint8_t(k)}); break;
        default: w.Frame({uint8_t((k & 0x3F) << 1 | 1), 0xFE, uint8_t(k % 73)}); break;
        }
    }
    return w;
}

// Seconds sigrok-cli takes for the frames as a line, 0 when it fails or is skipped.
double sigrokSeconds(int64_t frames)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> line = daliTraffic(frames).Line(kHalfBit);
    QTemporaryDir dir;
    const QString path = dir.filePath("dali.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(line.data()), qint64(line.size())) !=
                                             qint64(line.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    const QString rate = QString::number(1200 * 2 * kHalfBit);
    p.start("sigrok-cli", {"-I", "binary:numchannels=1:samplerate=" + rate, "-i", path, "-P", "dali:dali=0",
                           "-A", "dali=raw:address:command:reply"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void DALIModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const dalitest::BusWords bus = daliTraffic(frames);
    RegisterDALIModule();
    pabench::DecodeEachIteration(state, DALIParamBlock::kProtocolId, bus.Data(), bus.Length());
    state.counters["frames/s"] =
        benchmark::Counter(double(frames) * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokFrames = std::min<int64_t>(frames, 20000);
    static const double sigrok = sigrokSeconds(sigrokFrames);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_frames/s"] = double(sigrokFrames) / sigrok;
        state.counters["x_sigrok"] = benchmark::Counter(double(frames) * double(state.iterations()) /
                                                            (double(sigrokFrames) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

BENCHMARK(DALIModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
