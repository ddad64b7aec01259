// The MDIO protocol module decoding 10^6 management frames of capture words (Clause 22 reads
// and writes, Clause 45 address, write, read and read-increment frames in turn; JX_BENCH_FRAMES
// for another count) into a memory record list through the session:
//   records/s    frame records made per second
//   x_sigrok     our records/s over sigrok-cli's mdio decoder on the same frames as MDC/MDIO
//                samples, timed on the first 20,000 of them (JX_BENCH_SIGROK=0 leaves it out)
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/mdio/MDIOModule.h"
#include "apps/mixscope/protocol/modules/mdio/tests/MDIOBusWords.h"
#include "bench/pa/ModuleDecodeLoop.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "core/data/jXListRAM.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

using mdiotest::BusWords;

namespace {

int64_t mdioFrameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

BusWords mdioTraffic(int64_t frames)
{
    BusWords w;
    w.words.reserve(size_t(frames) * 4);
    for (int64_t i = 0; i < frames; ++i) {
        const uint8_t phy = uint8_t(i & 31), reg = uint8_t((i >> 5) & 31);
        const uint16_t value = uint16_t(i * 40503);
        switch (i % 6) {
        case 0:
            w.Clause22(2, phy, reg, value);
            break;
        case 1:
            w.Clause22(1, phy, reg, value);
            break;
        case 2:
            w.Clause45(0, phy, uint8_t(1 + (i >> 3) % 5), uint16_t(i % 2000));
            break;
        case 3:
            w.Clause45(1, phy, uint8_t(1 + (i >> 3) % 5), value);
            break;
        case 4:
            w.Clause45(3, phy, uint8_t(1 + (i >> 3) % 5), value);
            break;
        default:
            w.Clause45(2, phy, uint8_t(1 + (i >> 3) % 5), value);
            break;
        }
    }
    return w;
}

// Seconds sigrok-cli takes for the first frames of the traffic, 0 when it fails.
double mdioSigrokSeconds(int64_t frames)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> trace = mdioTraffic(frames).LogicTrace(2);
    QTemporaryDir dir;
    const QString path = dir.filePath("mdio.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())) !=
                                             qint64(trace.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli",
            {"-I", "binary:numchannels=8:samplerate=1000000", "-i", path, "-P", "mdio:mdc=0:mdio=1", "-A", "mdio=decode"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void MDIOModuleDecode(benchmark::State &state)
{
    const int64_t frames = mdioFrameCount();
    const BusWords bus = mdioTraffic(frames);
    RegisterMDIOModule();
    const uint64_t records = pabench::DecodeEachIteration(state, 2330, bus.Data(), bus.Length());
    static const int64_t sigrokFrames = 20000;
    static const double sigrok = mdioSigrokSeconds(sigrokFrames);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_records/s"] = double(sigrokFrames) / sigrok;
        // Our rate from the loop's own time, over sigrok's.
        state.counters["x_sigrok"] = benchmark::Counter(double(records) * double(state.iterations()) /
                                                            (double(sigrokFrames) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

BENCHMARK(MDIOModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
