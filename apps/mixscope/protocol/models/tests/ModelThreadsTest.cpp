// The decoder's thread appending while the views, the filter worker and other readers read.
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/models/tests/ModelFixture.h"
#include "testing/EventLoopWait.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace models_test;

namespace {

// Enough pages (2048 records each) for the readers to meet the appender on many page turns,
// while the thread-checking pass stays short.
constexpr int kRecords = 200000;
// The model tester walks every row at each change, so it watches a shorter capture.
constexpr int kTestedRecords = 5000, kRefreshStep = 250;

// Passes one record in ten (first cell divisible by 10).
class TenthFilter : public cProtocolFilter
{
public:
    explicit TenthFilter(PAProtocolSession *s) : cProtocolFilter(s, nullptr) {}
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int) override { return record->m_cells[0].toInt() % 10 == 0; }
};

// Collects what the model tester complains about.
std::mutex g_complaintLock;
std::vector<std::string> g_complaints;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && std::string(context.category) == "qt.modeltest") {
        std::lock_guard<std::mutex> lock(g_complaintLock);
        g_complaints.push_back(message.toStdString());
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

PAReportRecord Numbered(int k)
{
    PAReportRecord r = MakeRecord(uint64_t(k) * 1000, uint8_t(k % 16), k);
    r.m_cells[1] = QByteArray(1 + k % 7, char(k));
    return r;
}

struct ModelThreads : ModelFixture
{
    void SetUp() override
    {
        ModelFixture::SetUp();
        g_complaints.clear();
        g_previous = qInstallMessageHandler(collect);
    }
    void TearDown() override
    {
        qInstallMessageHandler(g_previous);
        ModelFixture::TearDown();
    }
};

TEST_F(ModelThreads, ModelTesterFindsNothingWhileAThreadAppends)
{
    session.m_pFilter = std::make_unique<TenthFilter>(&session);
    PAFilterModel filter;
    filter.setSourceModel(model.get());
    filter.SetSourceStore(model->Store());
    model->SetFilterModel(&filter);
    QAbstractItemModelTester modelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester filterTester(&filter, QAbstractItemModelTester::FailureReportingMode::Warning);
    filter.ApplyFilter();

    std::atomic<bool> done{false};
    std::atomic<int> refreshes{0};
    std::thread decoder([&] {
        for (int k = 0; k < kTestedRecords; ++k) {
            // Halfway, the decoder waits for the window's first refresh, so that the refreshes
            // overlap the appends even when this thread could run through them all at once.
            if (k == kTestedRecords / 2)
                while (refreshes.load() == 0)
                    std::this_thread::yield();
            const PAReportRecord r = Numbered(k);
            {
                QMutexLocker lock(model->TableLock());
                model->Store()->Append(&r);
            }
            if (k % kRefreshStep == 0)
                emit model->UpdateUI(); // queued to the model's thread
        }
        done = true;
    });
    // The window's refresh: the decoder's UpdateUI lets the views learn the new rows, the worker
    // is woken; a few rows are read as a view would.
    while (!done.load()) {
        filter.UpdateRecordSize();
        QCoreApplication::processEvents();
        const int rows = model->rowCount();
        if (rows > 0) {
            model->data(model->index(rows - 1, 0), Qt::DisplayRole);
            model->data(model->index(rows / 2, 2), Qt::DisplayRole);
        }
        ++refreshes;
    }
    decoder.join();
    emit model->UpdateUI();
    EXPECT_EQ(model->rowCount(), kTestedRecords);
    EXPECT_TRUE(WaitUntil([&] {
        filter.UpdateRecordSize();
        return filter.ExaminedCount() == uint32_t(kTestedRecords);
    })) << "waited for the filter to examine every record; it examined " << filter.ExaminedCount();
    // The window's next refresh tells the table what the worker examined since.
    emit model->UpdateUI();
    QCoreApplication::processEvents();
    EXPECT_EQ(filter.PassedCount(), uint32_t(kTestedRecords / 10));
    EXPECT_EQ(filter.MapToSource(int64_t(kTestedRecords / 10 - 1)), kTestedRecords - 10);
    EXPECT_EQ(model->data(model->index(kTestedRecords - 10, 0), PADataModel::kRawRole).toULongLong(),
              uint64_t(kTestedRecords - 10) * 1000);

    filter.StopFilter();
    model->ResetRows();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(filter.rowCount(), 0);
    QCoreApplication::processEvents();
    model->SetFilterModel(nullptr);
    EXPECT_GT(refreshes.load(), 0);
    std::lock_guard<std::mutex> lock(g_complaintLock);
    EXPECT_TRUE(g_complaints.empty()) << g_complaints.size() << " complaints, first: " << g_complaints.front();
}

TEST(StoreThreads, EightReadersSeeEveryRecordAsWrittenWhileOneAppends)
{
    PAFileRecordStore store;
    store.Clear();
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    std::atomic<uint64_t> reads{0};
    std::thread appender([&] {
        for (int k = 0; k < kRecords; ++k) {
            const PAReportRecord r = Numbered(k);
            store.Append(&r);
        }
        done = true;
    });
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t) {
        readers.emplace_back([&, t] {
            // Each reader walks its own share of the records behind the appender (in the page
            // being written as often as in finished ones), now and then jumping back anywhere.
            std::mt19937 random(uint32_t(t) + 1);
            uint64_t next = uint64_t(t);
            bool last = false;
            while (!last) {
                last = done.load();
                const uint64_t n = store.GetCount();
                for (; next < n; next += 8) {
                    const uint64_t i = next % 4096 == 0 ? random() % n : next;
                    const PAReportRecord got = *store.GetAt(i);
                    const PAReportRecord want = Numbered(int(i));
                    if (got.m_u64Time != want.m_u64Time || got.m_u8Flags != want.m_u8Flags ||
                        got.m_cells[0].toInt() != want.m_cells[0].toInt() ||
                        got.m_cells[1].toByteArray() != want.m_cells[1].toByteArray())
                        ++mismatches;
                    ++reads;
                }
                // Caught up: let the appender run instead of spinning on its count.
                std::this_thread::yield();
            }
            store.ReleaseReader();
        });
    }
    appender.join();
    for (std::thread &r : readers)
        r.join();
    EXPECT_EQ(store.GetCount(), uint64_t(kRecords));
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_GT(reads.load(), 0u);
    EXPECT_FALSE(store.HasFailed());
}

} // namespace
