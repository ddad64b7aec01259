// The filter model and its worker thread, run for real over a table model's store.
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/models/tests/ModelFixture.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

using namespace models_test;

namespace {

// Passes records whose first cell is 1; a record whose first cell is 2 holds the worker inside
// the test until the filter model has left filtering (StopFilter has begun).
class GateFilter : public cProtocolFilter
{
public:
    GateFilter(PAProtocolSession *s, const PAFilterModel *&filter) : cProtocolFilter(s, nullptr), m_filter(filter) {}
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int) override
    {
        ++calls;
        const int v = record->m_cells[0].toInt();
        if (v == 2) {
            held = true;
            while (m_filter->IsFilterActive())
                QThread::yieldCurrentThread();
        }
        return v == 1;
    }
    std::atomic<int> calls{0};
    std::atomic<bool> held{false};

private:
    const PAFilterModel *&m_filter;
};

// Waits for what another thread does, processing events; bounded so that a fault fails
// rather than hangs.
struct Filter : ModelFixture
{
    void SetUp() override
    {
        ModelFixture::SetUp();
        filter = std::make_unique<PAFilterModel>();
        filterPtr = filter.get();
        auto gateFilter = std::make_unique<GateFilter>(&session, filterPtr);
        gate = gateFilter.get();
        session.m_pFilter = std::move(gateFilter);
        filter->setSourceModel(model.get());
        filter->SetSourceStore(model->Store());
        model->SetFilterModel(filter.get());
    }
    void TearDown() override
    {
        filter.reset();
        ModelFixture::TearDown();
    }
    // Records 0..n-1; those in passing carry 1 in their first cell.
    void AppendRange(int from, int to, std::initializer_list<int> passing, int held = -1)
    {
        for (int k = from; k < to; ++k) {
            int v = 0;
            for (int p : passing)
                v = p == k ? 1 : v;
            Append(MakeRecord(uint64_t(k) * 10, 15, k == held ? 2 : v));
        }
        model->doUpdateUI();
    }
    bool Examined(uint32_t n)
    {
        return WaitUntil([&] { return filter->ExaminedCount() == n; });
    }
    std::unique_ptr<PAFilterModel> filter;
    const PAFilterModel *filterPtr = nullptr;
    GateFilter *gate = nullptr;
};

TEST_F(Filter, PassThroughMapsEveryRowToItself)
{
    AppendRange(0, 10, {});
    EXPECT_EQ(filter->MapFromSource(7), 7);
    EXPECT_EQ(filter->MapToSource(int64_t(7)), 7);
    EXPECT_EQ(filter->rowCount(), 10);
    EXPECT_FALSE(filter->UpdateRecordSize());
}

struct MapCase
{
    bool fromSource; // MapFromSource, else MapToSource
    int64_t argument, expected;
};

TEST_F(Filter, MapsThroughThePassingIndices)
{
    // Record 0 passes whatever the module says; 3 and 9 pass by the module.
    AppendRange(0, 10, {3, 9});
    filter->ApplyFilter();
    ASSERT_TRUE(Examined(10));
    EXPECT_EQ(filter->PassedCount(), 3u);
    const MapCase cases[] = {{true, 0, 0},  {true, 3, 1},  {true, 4, -1}, {true, 9, 2},  {true, 10, -1},
                             {false, 0, 0}, {false, 2, 9}, {false, 3, -1}, {false, -1, -1}};
    for (const MapCase &c : cases)
        EXPECT_EQ(c.fromSource ? filter->MapFromSource(c.argument) : filter->MapToSource(c.argument), c.expected)
            << (c.fromSource ? "from " : "to ") << c.argument;
    EXPECT_EQ(filter->FilteredStore()->GetCount(), 3u);
    EXPECT_EQ(filter->FilteredStore()->GetAt(2)->m_u64Time, 90u);
    // The table model reads a filtered row through the filter once the window's refresh has
    // told it what the worker examined; a row that did not pass is empty.
    EXPECT_FALSE(At(9, 0, PADataModel::kRawRole).isValid());
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->SyncFilterProgress();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 9);
    EXPECT_EQ(At(9, 0, PADataModel::kRawRole).toULongLong(), 90u);
    EXPECT_FALSE(At(4, 0, PADataModel::kRawRole).isValid());
}

TEST_F(Filter, ASinglePassingRecordMapsAloneAndRecordZeroAlwaysPasses)
{
    AppendRange(0, 6, {});
    filter->ApplyFilter();
    ASSERT_TRUE(Examined(6));
    EXPECT_EQ(filter->PassedCount(), 1u);
    for (int64_t x = 0; x < 6; ++x)
        EXPECT_EQ(filter->MapFromSource(x), x == 0 ? 0 : -1) << x;
    EXPECT_EQ(filter->MapToSource(int64_t(0)), 0);
    EXPECT_EQ(filter->MapToSource(int64_t(1)), -1);
}

TEST_F(Filter, APausedWorkerExaminesOnlyTheNewRecordsWhenWoken)
{
    AppendRange(0, 500, {10, 490});
    filter->ApplyFilter();
    ASSERT_TRUE(Examined(500));
    const int callsAtPause = gate->calls.load();
    EXPECT_EQ(callsAtPause, 499); // record 0 is not asked
    AppendRange(500, 520, {505, 519});
    EXPECT_TRUE(filter->UpdateRecordSize());
    ASSERT_TRUE(Examined(520));
    EXPECT_EQ(gate->calls.load(), callsAtPause + 20);
    EXPECT_EQ(filter->PassedCount(), 5u);
    EXPECT_EQ(filter->MapToSource(int64_t(3)), 505);
    EXPECT_EQ(filter->MapFromSource(519), 4);
    EXPECT_EQ(filter->FilteredStore()->GetCount(), 5u);
}

TEST_F(Filter, ANewCaptureStartsTheWorkerOverAtRecordZero)
{
    AppendRange(0, 10, {3});
    filter->ApplyFilter();
    ASSERT_TRUE(Examined(10));
    // The window clears the table and hands the filter a new filtered store.
    model->ResetRows();
    filter->SetSourceStore(model->Store());
    AppendRange(0, 4, {2});
    EXPECT_TRUE(filter->UpdateRecordSize());
    ASSERT_TRUE(WaitUntil([&] { return filter->ExaminedCount() == 4 && filter->PassedCount() == 2; }));
    EXPECT_EQ(filter->MapToSource(int64_t(1)), 2);
    EXPECT_EQ(filter->FilteredStore()->GetCount(), 2u);
}

TEST_F(Filter, StopFilterReportsOnceAndReturnsToPassThrough)
{
    AppendRange(0, 10, {3});
    filter->ApplyFilter();
    ASSERT_TRUE(Examined(10));
    filter->StopFilter();
    EXPECT_FALSE(filter->IsFiltering());
    EXPECT_FALSE(filter->IsFilterActive());
    uint32_t from = 77, to = 88;
    EXPECT_TRUE(filter->TakeProgress(from, to));
    EXPECT_EQ(from, 77u);
    EXPECT_EQ(to, 88u);
    EXPECT_FALSE(filter->TakeProgress(from, to));
    EXPECT_EQ(filter->MapFromSource(4), 4);
    EXPECT_EQ(filter->FilteredStore()->GetCount(), 0u);
}

TEST_F(Filter, StopFilterWaitsForAHeldRecordAndExaminesNothingAfter)
{
    // Record 5 holds the worker inside the module's test until StopFilter has begun; no
    // wall-clock bound: a hang fails by the test's time-out.
    AppendRange(0, 1000, {3}, 5);
    filter->ApplyFilter();
    ASSERT_TRUE(WaitUntil([&] { return gate->held.load(); }));
    filter->StopFilter();
    const int calls = gate->calls.load();
    EXPECT_EQ(calls, 5); // records 1..5
    for (int k = 0; k < 1000; ++k) {
        QCoreApplication::processEvents();
        QThread::yieldCurrentThread();
    }
    EXPECT_EQ(gate->calls.load(), calls);
    EXPECT_FALSE(filter->IsFiltering());
}

TEST_F(Filter, ProgressReportsTheExaminedRange)
{
    AppendRange(0, 50, {});
    filter->ApplyFilter();
    ASSERT_TRUE(Examined(50));
    uint32_t from = 0, to = 0;
    ASSERT_TRUE(WaitUntil([&] { return filter->TakeProgress(from, to); }));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 50u);
}

TEST_F(Filter, HeaderTitlesAndRowNumbers)
{
    filter->SetColumnTitles({"Time", "Number"});
    EXPECT_EQ(filter->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Number");
    EXPECT_EQ(filter->headerData(4, Qt::Vertical, Qt::ToolTipRole).toInt(), 5);
    EXPECT_FALSE(filter->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
}

} // namespace
