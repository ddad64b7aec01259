// The LIN protocol module decoding 10^6 frames of capture words (break, sync, protected
// identifier, two to eight data bytes, checksum, frame end; JX_BENCH_FRAMES for another count)
// into a memory record list through the session:
//   records/s    frame records made per second
//   x_sigrok     our records/s over sigrok-cli's lin decoder (on its uart decoder) on the same
//                frames as UART samples, timed on the first 20,000 of them (JX_BENCH_SIGROK=0
//                leaves it out)
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/lin/LINModule.h"
#include "apps/mixscope/protocol/modules/lin/tests/LINBusWords.h"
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

using lintest::BusWords;

namespace {

int64_t linFrameCount()
{
    const char *v = std::getenv("JX_BENCH_FRAMES");
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1000000;
}

BusWords linTraffic(int64_t frames)
{
    BusWords w;
    w.words.reserve(size_t(frames) * 12);
    std::vector<uint8_t> data;
    for (int64_t i = 0; i < frames; ++i) {
        const uint8_t pid = lintest::LinPid(uint8_t(i % 60));
        data.assign(size_t(2 + i % 7), 0);
        for (size_t k = 0; k < data.size(); ++k)
            data[k] = uint8_t(i + int64_t(k) * 31);
        w.Frame(pid, data, lintest::LinChecksum(pid, data, true));
    }
    return w;
}

// Seconds sigrok-cli takes for the first frames of the traffic, 0 when it fails.
double linSigrokSeconds(int64_t frames)
{
    const char *v = std::getenv("JX_BENCH_SIGROK");
    if (v && std::strcmp(v, "0") == 0)
        return 0;
    const std::vector<uint8_t> trace = linTraffic(frames).LogicTrace(4);
    QTemporaryDir dir;
    const QString path = dir.filePath("lin.raw");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(trace.data()), qint64(trace.size())) !=
                                             qint64(trace.size()))
        return 0;
    f.close();
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("sigrok-cli", {"-I", "binary:numchannels=8:samplerate=76800", "-i", path, "-P",
                           "uart:rx=0:baudrate=19200,lin", "-A", "lin"});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void LINModuleDecode(benchmark::State &state)
{
    const int64_t frames = linFrameCount();
    const BusWords bus = linTraffic(frames);
    RegisterLINModule();
    uint64_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<PAProtocolSession>();
        session->Create(2320);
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
    static const double sigrok = linSigrokSeconds(sigrokFrames);
    if (sigrok > 0 && state.iterations() > 0) {
        state.counters["sigrok_records/s"] = double(sigrokFrames) / sigrok;
        // Our rate from the loop's own time, over sigrok's.
        state.counters["x_sigrok"] = benchmark::Counter(double(records) * double(state.iterations()) /
                                                            (double(sigrokFrames) / sigrok),
                                                        benchmark::Counter::kIsRate);
    }
}

BENCHMARK(LINModuleDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
