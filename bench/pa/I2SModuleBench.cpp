// The I2S protocol module decoding 10^6 sample words (16 bits, Left and Right alternating, in
// I2S framing; JX_BENCH_FRAMES for another count) into a memory record list through the session:
//   records/s    sample records made per second
//   x_sigrok     our records/s over sigrok-cli's i2s decoder on the same words as CLK/WS/Data
//                samples, timed on the first 20,000 of them (JX_BENCH_SIGROK=0 leaves it out)
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"
#include "apps/mixscope/protocol/modules/i2s/tests/I2SBusWords.h"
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

using i2stest::I2SStream;

namespace {

int64_t i2sFrameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

I2SStream i2sTraffic(int64_t frames)
{
    I2SStream s;
    s.bits = 16;
    s.halfBit = 1;
    s.samples.reserve(size_t(frames));
    s.Fill(int(frames), 12345);
    return s;
}

// Seconds sigrok-cli takes for the first frames of the traffic, 0 when it fails.
double i2sSigrokSeconds(int64_t frames)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> trace = i2sTraffic(frames).LogicTrace();
    QTemporaryDir dir;
    const QString path = dir.filePath("i2s.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())) !=
                                             qint64(trace.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=1000000", "-i", path, "-P", "i2s:sck=0:ws=1:sd=2",
                           "-A", "i2s=left:right"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void I2SModuleDecode(benchmark::State &state)
{
    const int64_t frames = i2sFrameCount();
    const i2stest::BusWords bus = i2sTraffic(frames).Words();
    RegisterI2SModule();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(2310);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(bus.Data(), bus.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount();
        session.reset();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(records) * int64_t(state.iterations()));
    state.counters["records/s"] = benchmark::Counter(double(records) * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokFrames = 20000;
    static const double sigrok = i2sSigrokSeconds(sigrokFrames);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_records/s"] = double(sigrokFrames) / sigrok;
        // Our rate from the loop's own time, over sigrok's.
        state.counters["x_sigrok"] = benchmark::Counter(double(records) * double(state.iterations()) /
                                                            (double(sigrokFrames) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

BENCHMARK(I2SModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
