// The I2C protocol module decoding 10^6 frames of capture words (START, address, two data bytes,
// STOP; JX_BENCH_FRAMES for another count) into a memory record list through the session:
//   records/s    frame records made per second
//   x_sigrok     our records/s over sigrok-cli's i2c decoder on the same frames as SCL/SDA
//                samples, timed on the first 20,000 of them (JX_BENCH_SIGROK=0 leaves it out)
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CModule.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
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

using i2ctest::BusWords;

namespace {

int64_t frameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

BusWords traffic(int64_t frames)
{
    BusWords w;
    w.words.reserve(size_t(frames) * 5);
    for (int64_t i = 0; i < frames; ++i)
        w.Frame({uint8_t(0xA0 | ((i & 7) << 1) | (i & 1)), uint8_t(i), uint8_t(i >> 8)});
    return w;
}

// Seconds sigrok-cli takes for the first frames of the traffic, 0 when it fails.
double sigrokSeconds(int64_t frames)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> trace = traffic(frames).LogicTrace(2);
    QTemporaryDir dir;
    const QString path = dir.filePath("i2c.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())) !=
                                             qint64(trace.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=1000000", "-i", path, "-P", "i2c:scl=0:sda=1", "-A",
                           "i2c=address-read:address-write:data-read:data-write"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void I2CModuleDecode(benchmark::State &state)
{
    const int64_t frames = frameCount();
    const BusWords bus = traffic(frames);
    RegisterI2CModule();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(2240);
        QMutex lock;
        auto list = std::make_unique<jXListRAM<PAReportRecord>>();
        session->GetFwData()->SetRecordLists(&lock, &lock, list.get(), list.get());
        state.ResumeTiming();
        session->RunProtocolDecode(bus.Data(), bus.Length(), 3);
        session->RunProtocolDecode(nullptr, 0, 0);
        state.PauseTiming();
        records = list->GetCount() - 1;
        session.reset();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(records) * int64_t(state.iterations()));
    state.counters["records/s"] = benchmark::Counter(double(records) * double(state.iterations()), benchmark::Counter::kIsRate);
    static const int64_t sigrokFrames = 20000;
    static const double sigrok = sigrokSeconds(sigrokFrames);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_records/s"] = double(sigrokFrames) / sigrok;
        // Our rate from the loop's own time, over sigrok's.
        state.counters["x_sigrok"] = benchmark::Counter(double(records) * double(state.iterations()) /
                                                            (double(sigrokFrames) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

BENCHMARK(I2CModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
