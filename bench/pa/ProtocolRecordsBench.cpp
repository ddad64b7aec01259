// Protocol record lists: appending 10^6 records to the memory and the file store against a plain
// buffered write of the same images, random and sequential reads of a file store, the filter
// worker over 10^6 records passing one in ten, and a search over 10^6 records that finds nothing.
#include "core/data/TempNameSource.h"
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Times the record stores and the filter over one shared set of synthetic records. RecordOf
// derives each record from its index alone, SharedRecords builds the whole set once, and the
// benchmarks append it to a store, read it back, search it or filter it. TempFolder must be
// constructed before a file store, so that the store's files land in its folder and the store is
// gone before the folder is. Rates count records per second of wall time, except that a random
// read counts singly.
constexpr uint64_t kRecords = 1000000;

// Time, a byte number, a byte array and a text: the kinds a bus decoder writes.
const PAColumnDesc kColumns[] = {{1, 2, "Time", 200, 0, {}},
                                 {6, 3, "Number", 80, 0, {}},
                                 {3, 4, "Data", 300, 1, {}},
                                 {1, 1, "Text", 100, 0, {}},
                                 {0, 0, "", 0, 0, {}}};

// Both table slots point at the same column table through one shared pointer, so records of either
// table are laid out alike.
PARecordContext Context()
{
    PARecordContext c;
    c.tables[0] = std::make_shared<PAColumnTable>(kColumns);
    c.tables[1] = c.tables[0];
    return c;
}

// Everything follows from the index: i = 300 gives time 3000, number 44 (300 & 0xFF), four data
// bytes of 2Ch and the text ACK. Time has its own member, so the cells start at the Number column.
// OneInTen relies on the step of 10 in the times.
PAReportRecord RecordOf(uint64_t i)
{
    PAReportRecord r;
    r.m_u64Time = i * 10;
    r.m_u8Flags = 15;
    r.m_cells[0] = uint(i & 0xFF);
    r.m_cells[1] = QByteArray(4, char(i));
    r.m_cells[2] = QStringLiteral("ACK");
    return r;
}

std::vector<PAReportRecord> Records()
{
    std::vector<PAReportRecord> v;
    v.reserve(kRecords);
    for (uint64_t i = 0; i < kRecords; ++i)
        v.push_back(RecordOf(i));
    return v;
}

// Built on the first call and kept until exit. Callers fetch it outside their timed loops, so
// generating the records is never measured.
const std::vector<PAReportRecord> &SharedRecords()
{
    static const std::vector<PAReportRecord> records = Records();
    return records;
}

// The stores' temporary files go to a folder of the bench's own.
struct TempFolder
{
    // The installed function captures this, so the object has to stay in place while stores ask
    // for names; the counter keeps the names distinct (Jx0.tmp, Jx1.tmp).
    TempFolder()
    {
        const QString folder = dir.path();
        jx::data::SetTempNameFunction([folder, this] { return folder + QStringLiteral("/Jx%1.tmp").arg(counter++); });
    }
    // Runs before the members are destroyed, so the function that refers to them is replaced while
    // folder and counter still exist.
    ~TempFolder() { jx::data::SetTempNameFunction({}); }
    QTemporaryDir dir;
    int counter = 0;
};

// The table model draws its flag pictures, which needs a GUI application (offscreen here).
QGuiApplication &App()
{
    // QGuiApplication keeps references to argc and argv, so they must live as long as the
    // application does; hence the statics.
    static int argc = 1;
    static char name[] = "bench_pa";
    static char *argv[] = {name, nullptr};
    // Has to happen before the application is constructed, which is when Qt picks its platform. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

template <typename Store>
void AppendTo(benchmark::State &state)
{
    const auto &records = SharedRecords();
    TempFolder folder;
    for (auto _ : state) {
        // A new store per iteration, so its construction, context and destruction count in the
        // time along with the appends.
        Store store;
        store.SetContext(Context());
        for (const PAReportRecord &r : records)
            store.Append(&r);
        benchmark::DoNotOptimize(store.GetCount());
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations() * kRecords), benchmark::Counter::kIsRate);
}

void AppendMemoryStore(benchmark::State &state) { AppendTo<PAMemoryRecordStore>(state); }
void AppendFileStore(benchmark::State &state) { AppendTo<PAFileRecordStore>(state); }

// What the file store cannot beat: each record's image written once into a buffered file.
void PlainImageWrite(benchmark::State &state)
{
    const auto &records = SharedRecords();
    const PARecordContext context = Context();
    TempFolder folder;
    // WriteImage gets no buffer size, so an image must fit in these 4096 bytes; enlarge this if
    // RecordOf makes bigger records.
    std::vector<char> image(4096);
    for (auto _ : state) {
        QFile file(folder.dir.filePath(QStringLiteral("plain.bin")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot write the plain file");
            return;
        }
        for (const PAReportRecord &r : records) {
            const int n = r.WriteImage(image.data(), context.Table(0));
            file.write(image.data(), n);
        }
        // Closing flushes QFile's buffer inside the timed loop, so the last buffered bytes are
        // paid for too.
        file.close();
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations() * kRecords), benchmark::Counter::kIsRate);
}

void RandomAtFileStore(benchmark::State &state)
{
    TempFolder folder;
    PAFileRecordStore store;
    store.SetContext(Context());
    for (const PAReportRecord &r : SharedRecords())
        store.Append(&r);
    // The fixed seed repeats the same sequence of positions in every run; the distribution
    // includes both bounds, hence kRecords - 1.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<uint64_t> pick(0, kRecords - 1);
    uint64_t sum = 0;
    for (auto _ : state)
        sum += store.GetAt(pick(random))->m_u64Time;
    benchmark::DoNotOptimize(sum);
    state.counters["reads/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Every record of a file store in order, as a table scrolled or exported reads them.
void SequentialAtFileStore(benchmark::State &state)
{
    TempFolder folder;
    PAFileRecordStore store;
    store.SetContext(Context());
    for (const PAReportRecord &r : SharedRecords())
        store.Append(&r);
    uint64_t sum = 0;
    for (auto _ : state) {
        for (uint64_t i = 0; i < kRecords; ++i)
            sum += store.GetAt(i)->m_u64Time;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["reads/s"] =
        benchmark::Counter(double(state.iterations() * kRecords), benchmark::Counter::kIsRate);
}

void FindNothingMemoryStore(benchmark::State &state)
{
    PAMemoryRecordStore store;
    store.SetContext(Context());
    for (const PAReportRecord &r : SharedRecords())
        store.Append(&r);
    PAReportRecord pattern;
    // No record holds NAK in any cell. The rate below credits kRecords per call, which is only
    // right while the pattern matches nothing.
    pattern.m_cells[0] = QStringLiteral("NAK");
    for (auto _ : state)
        benchmark::DoNotOptimize(store.FindNext(&pattern, 0));
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations() * kRecords), benchmark::Counter::kIsRate);
}

class OneInTen : public cProtocolFilter
{
public:
    explicit OneInTen(PAProtocolSession *s) : cProtocolFilter(s, nullptr) {}
    void PrepareFilter(int) override {}
    // Times are multiples of 10, so indexes 0, 10, 20 and so on pass (times 0, 100, 200): 100,000
    // of the 10^6 records, the count FilterWorker checks.
    bool RecordPasses(const PAReportRecord *record, int) override { return record->m_u64Time % 100 == 0; }
};

void FilterWorker(benchmark::State &state)
{
    App();
    TempFolder folder;
    RegisterAllTestModules();
    {
        PAProtocolSession session;
        if (session.Create(2240) != 1) {
            state.SkipWithError("no test module");
            return;
        }
        // The session gets the bench's own columns and filter before the model is built on it, so
        // the test module serves only as a host.
        session.m_pColumns = std::make_unique<PAColumnTable>(kColumns);
        session.m_pFilter = std::make_unique<OneInTen>(&session);
        PADataModel model(&session, nullptr, nullptr, 0);
        model.SetColumns({"Time", "Number", "Data", "Text"}, {1, 6, 3, 1});
        model.ApplyTimeMode(0);
        for (const PAReportRecord &r : SharedRecords()) {
            // The table lock is taken for each append, not once around the loop.
            QMutexLocker lock(model.TableLock());
            model.Store()->Append(&r);
        }
        model.doUpdateUI();
        PAFilterModel filter;
        filter.setSourceModel(&model);
        filter.SetSourceStore(model.Store());
        model.SetFilterModel(&filter);
        for (auto _ : state) {
            filter.ApplyFilter();
            // The bound is in milliseconds, ten minutes, so a stalled filter cannot hang the
            // bench. Until then this thread keeps handling its events while it polls the examined
            // count.
            QDeadlineTimer bound(600000);
            while (filter.ExaminedCount() < kRecords && !bound.hasExpired()) {
                QCoreApplication::processEvents();
                QThread::yieldCurrentThread();
            }
            // The check and the stop stay out of the time; the passed count is read before
            // StopFilter.
            state.PauseTiming();
            if (filter.PassedCount() != kRecords / 10)
                state.SkipWithError("wrong number of passing records");
            filter.StopFilter();
            state.ResumeTiming();
        }
        // The worker is stopped and the filter detached from the model while both still exist; the
        // filter, declared last, is then destroyed first. The enclosing block ends before the
        // modules are unregistered.
        filter.StopWorker();
        model.SetFilterModel(nullptr);
        session.Release();
    }
    UnregisterAllTestModules();
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations() * kRecords), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(AppendMemoryStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AppendFileStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainImageWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RandomAtFileStore)->UseRealTime();
BENCHMARK(SequentialAtFileStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FindNothingMemoryStore)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time matters here because the filtering is done by a worker, whose CPU time the benchmark
// thread's own clock would not show.
BENCHMARK(FilterWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
