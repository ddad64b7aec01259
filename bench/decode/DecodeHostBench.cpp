// The analyser's decode host on the hot paths: dec_i2c through LaDecodeHandler on a capture of
// 5 x 10^7 samples (in memory and in mapped storage) beside the test host on the same samples,
// the record-flag pass and DecodeDataCvt in records per second, and the decode report model
// over a million rows (SetReportData, then every cell read once).
#include "core/data/CaptureLists.h"
#include "core/data/MappedFile.h"
#include "core/data/TempNameSource.h"
#include "core/data/jXListRAM.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/decode/LaDecodeReport.h"
#include "core/decode/LaDecodeThread.h"
#include "core/decode/tests/RawCapture.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

constexpr int64_t kSamples = 50000000;
constexpr uint64_t kRate = 10000000;

QCoreApplication &app()
{
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static rather than locals of the first call.
    static int argc = 1;
    static char name[] = "bench_decode_host";
    static char *argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

QString tempFolder()
{
    static QTemporaryDir dir;
    // Runs once, on the first call, and points temporary file names into dir. The counter is
    // atomic, so calls from several threads still get distinct names.
    static const bool set = [] {
        jx::data::SetTempNameFunction([] {
            static std::atomic<int> n{0};
            return dir.path() + QStringLiteral("/bench%1.tmp").arg(n++);
        });
        return true;
    }();
    (void)set;
    return dir.path();
}

const QByteArray &rawBus()
{
    static const QByteArray raw = [] {
        I2cBusGenerator g(0, 1, 12, 100);
        uint8_t value = 0;
        // The last pass can start at sample kSamples - 2101, which leaves Build 2100 samples less
        // the length of that pass. A longer transfer needs a larger margin here, or the tail below
        // goes negative.
        while (g.Now() < kSamples - 2100) {
            g.Start();
            g.Address7(0x50, false);
            for (int i = 0; i < 16; ++i)
                g.Byte(value++);
            g.Stop();
            g.Idle(50);
        }
        g.Build(kSamples - 1 - g.Now());
        return g.Raw();
    }();
    return raw;
}

std::unique_ptr<CaptureLists> capture(bool mapped)
{
    // Called for its side effect: the name function has to be in place before mapped storage is
    // asked for.
    tempFolder();
    return CaptureFromRaw(rawBus(), 1, kRate, mapped);
}

QString plugin() { return QStringLiteral(JX_BUILD_DIR "/plugin/x64/dec_i2c.so"); }

void prepare(LaDecodeHandler &h, CaptureLists *c)
{
    // With h as the context object, a signal emitted on another thread is queued and the lambda
    // runs on h's own thread, once events are handled there.
    QObject::connect(&h, &LaDecodeHandler::sig_resultReady, &h, [&h](QObject *o, int n) { h.onThreadFinished(o, n); });
    h.SetDecodeData(c, nullptr, false, kRate, 0, 0);
    h.SetDecodeName(plugin());
    h.DefaultSetting();
}

void decode(LaDecodeHandler &h)
{
    h.StartDecode();
    // Blocking here without handling events would keep a queued onThreadFinished from running. The
    // caller must have made the application through app() first.
    while (h.IsDecodeProcessing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void BM_HostDecode(benchmark::State &state)
{
    app();
    auto c = capture(state.range(0) != 0);
    LaDecodeHandler h;
    prepare(h, c.get());
    for (auto _ : state)
        decode(h);
    // The count is per iteration and the library scales it: four decodes in 2 s give 4 x 5e7 / 2 =
    // 1e8 samples/s.
    state.counters["samples/s"] = benchmark::Counter(double(kSamples), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records"] = double(h.RecordCount());
    state.SetLabel(state.range(0) ? "mapped" : "memory");
}
// Real time, because the default CPU time covers the main thread alone and would leave out work
// done on others.
BENCHMARK(BM_HostDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TestHostDecode(benchmark::State &state)
{
    const Capture c = Capture::FromRaw(rawBus(), 1);
    DecodeHost host;
    host.Load(plugin());
    host.DefaultSettings();
    host.SetCapture(&c, kRate);
    for (auto _ : state)
        host.Analysis();
    state.counters["samples/s"] = benchmark::Counter(double(kSamples), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TestHostDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// One decode's records, kept for the record passes below.
struct Decoded {
    // Members are destroyed in reverse order, so the lists outlast the handler, which holds a bare
    // pointer to them.
    std::unique_ptr<CaptureLists> lists = capture(false);
    LaDecodeHandler handler;
    Decoded()
    {
        prepare(handler, lists.get());
        decode(handler);
    }
};
Decoded &decoded()
{
    // Comes before d because the decode in d's constructor handles events, and because statics are
    // destroyed in reverse order, so the handler goes while the application still exists.
    app();
    static Decoded d;
    return d;
}

void BM_RecordFlagPass(benchmark::State &state)
{
    Decoded &d = decoded();
    // dataConv points into this library, so lib has to stay in scope until the last pass.
    PluginLibrary lib(plugin());
    auto dataConv = lib.Bind<PFN_DataConv>(PluginExportName::DataConv);
    const int32_t n = int32_t(d.handler.RecordCount());
    std::vector<uint32_t> codes(d.handler.RecordCodes(), d.handler.RecordCodes() + n);
    std::vector<int64_t> pos(d.handler.RecordPositions(), d.handler.RecordPositions() + n);
    DecodeRunResults results;
    std::atomic<bool> indexing{false};
    for (auto _ : state)
        BuildRecordFlags(&d.handler.Settings(), dataConv, codes.data(), pos.data(), n, results, indexing);
    state.counters["records/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RecordFlagPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeDataCvt(benchmark::State &state)
{
    Decoded &d = decoded();
    // One sample is 1e12 / 1e7 = 100000 ps, so the window ends at 5e7 x 100000 = 5e12 ps, the full
    // 5 s of the capture.
    const uint64_t end = uint64_t(kSamples) * (1000000000000ull / kRate);
    // The low bit goes 0, 1, 0, 1, so within a run the window ends at 5e12 and 5e12 + 1 in turn,
    // and no two successive calls ask for the same one.
    uint64_t shift = 0;
    uint64_t converted = 0;
    for (auto _ : state) {
        // A new window each time: the handler converts again.
        converted += d.handler.DecodeDataCvt(0, end + (shift++ & 1))->GetCount();
    }
    state.counters["records/s"] = benchmark::Counter(double(converted), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeDataCvt)->Unit(benchmark::kMillisecond)->UseRealTime();

const QByteArray &millionRowReport()
{
    static const QByteArray text = [] {
        QByteArray t = "||000000FFFFFF0000FF00FF00||Clock,Status,Address,Data,Information\r\n";
        // The longest row is 49 bytes, with an eight-digit clock and two hex digits, so 70 a row
        // spares the array from growing in the loop.
        t.reserve(70 * 1000000);
        for (int i = 0; i < 1000000; ++i)
            t += "|@012301XX|@" + QByteArray::number(i * 37) + ",\"Start\",\"Wr 50\",\"" +
                 QByteArray::number(i & 0xFF, 16) + "\",\"ack\"\r\n";
        return t;
    }();
    return text;
}

void BM_ReportSetData(benchmark::State &state)
{
    const QByteArray &text = millionRowReport();
    LaDecodeReport model;
    for (auto _ : state)
        model.SetReportData(text.constData(), true, 1000, 0, true);
    state.counters["rows/s"] = benchmark::Counter(1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReportSetData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReportCellScan(benchmark::State &state)
{
    const QByteArray &text = millionRowReport();
    LaDecodeReport model;
    model.SetReportData(text.constData(), true, 1000, 0, true);
    int64_t cells = 0;
    for (auto _ : state) {
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        cells += int64_t(model.rowCount()) * model.columnCount();
    }
    state.counters["cells/s"] = benchmark::Counter(double(cells), benchmark::Counter::kIsRate);
}
// One iteration only, so that no cell is read a second time, when a model that keeps its results
// could answer faster.
BENCHMARK(BM_ReportCellScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
