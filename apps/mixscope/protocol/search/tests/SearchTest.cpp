// The record search over a store of 100,000 records of the single-table test module: its hits
// and messages, records arriving during a capture, abort, the steps from hit to hit, and the end
// of the search threads while a record is being matched.
#include "apps/mixscope/protocol/models/tests/ModelFixture.h"
#include "apps/mixscope/protocol/search/PASearch.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <thread>
#include <vector>

using namespace models_test;

namespace {

// A record store whose matcher can be held inside one record until the test lets it go.
class GatedStore : public PAMemoryRecordStore
{
public:
    void HoldAt(uint64_t time)
    {
        QMutexLocker lock(&m_gateLock);
        m_holdTime = time;
        m_fHeld = false;
        m_fReleased = false;
    }
    // Waits (bounded slices) until the matcher is held.
    void WaitUntilHeld()
    {
        QMutexLocker lock(&m_gateLock);
        while (!m_fHeld)
            m_gate.wait(&m_gateLock, 100);
    }
    void Release()
    {
        QMutexLocker lock(&m_gateLock);
        m_fReleased = true;
        m_holdTime = kNone;
        m_gate.wakeAll();
    }

protected:
    bool ElementMatches(const PAReportRecord &element, const PAReportRecord &pattern) const override
    {
        {
            QMutexLocker lock(&m_gateLock);
            if (element.m_u64Time == m_holdTime) {
                m_fHeld = true;
                m_gate.wakeAll();
                while (!m_fReleased)
                    m_gate.wait(&m_gateLock, 100);
            }
        }
        return PAMemoryRecordStore::ElementMatches(element, pattern);
    }

private:
    static constexpr uint64_t kNone = ~uint64_t(0) - 1;
    mutable QMutex m_gateLock;
    mutable QWaitCondition m_gate;
    uint64_t m_holdTime = kNone;
    mutable bool m_fHeld = false;
    bool m_fReleased = false;
};

constexpr int kRecords = 100000;
constexpr int kIdleMs = 60000; // generous: a hang fails the test instead of the run

PAReportRecord TextRecord(uint64_t time, const QString &text)
{
    PAReportRecord r = MakeRecord(time);
    r.m_cells[2] = text; // the Text column
    return r;
}

// "x" in records 0, 10, 50,000, 99,990 and 99,999; "xy" in three of them; "xyz" in one.
QString TextOf(int i)
{
    switch (i) {
    case 0: case 99999: return QStringLiteral("x-%1").arg(i);
    case 10: case 99990: return QStringLiteral("xy-%1").arg(i);
    case 50000: return QStringLiteral("xyz-%1").arg(i);
    default: return QStringLiteral("item %1").arg(i);
    }
}

class SearchTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        const PARecordContext context = model->RecordContext();
        model->SetRecordStore(&store);
        PASetStoreContext(&store, context);
        for (int i = 0; i < kRecords; ++i)
            Append(TextRecord(uint64_t(i), TextOf(i)));
        threads = std::make_unique<PASearchThreads>();
        search = threads->Search();
        QObject::connect(search, &PASearch::sig_FoundRec, search, [this](int row) {
            if (QThread::currentThread() == qApp->thread())
                stepped.push_back(row);
            else
                firstHit = row;
        }, Qt::DirectConnection);
        QObject::connect(search, &PASearch::sig_ShowFindItemsUI, search, [this] {
            if (QThread::currentThread() == search->thread())
                ++repaints; // the worker's, not the pulse's
        }, Qt::DirectConnection);
    }
    void TearDown() override
    {
        threads.reset();
        model->SetRecordStore(nullptr);
        ModelFixture::TearDown();
    }
    void Run(const QString &text)
    {
        search->Start(model.get(), nullptr, &store, text, 0, false);
        ASSERT_TRUE(search->WaitForIdle(kIdleMs));
    }
    std::vector<int> Hits() const
    {
        std::vector<int> hits;
        int position = 0;
        for (int k = 0; search->FoundAt(k, position); ++k)
            hits.push_back(position);
        return hits;
    }
    QString Message(int *result = nullptr) const
    {
        QString text;
        const int r = search->FindMessage(text);
        if (result)
            *result = r;
        return r == 0 ? QString() : text;
    }

    GatedStore store;
    std::unique_ptr<PASearchThreads> threads;
    PASearch *search = nullptr;
    std::vector<int> stepped;
    std::atomic<int> firstHit{-1000};
    std::atomic<int> repaints{0};
};

TEST_F(SearchTest, HitsAndMessages)
{
    const struct { const char *text; std::vector<int> hits; const char *message; int result; } cases[] = {
        {"x", {0, 10, 50000, 99990, 99999}, "'x' 5 Packets found", 1},
        {"XY", {10, 50000, 99990}, "'XY' 3 Packets found", 1},
        {"xyz", {50000}, "'xyz' 1 Packet  found", 1},
        {"q", {}, "Search text 'q' not found!", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Run(QString::fromLatin1(c.text));
        EXPECT_EQ(Hits(), c.hits);
        EXPECT_EQ(search->FoundCount(), int(c.hits.size()));
        int result = -1;
        EXPECT_EQ(Message(&result), QString::fromLatin1(c.message));
        EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(firstHit.load(), -50000); // the first hit of the last search with hits, negated
}

TEST_F(SearchTest, WhileScanningTheMessageCountsWhatWasFound)
{
    store.HoldAt(70000);
    search->Start(model.get(), nullptr, &store, QStringLiteral("q"), 0, false);
    store.WaitUntilHeld();
    int result = -1;
    EXPECT_EQ(Message(&result), QStringLiteral("'q' 0 Packet  found"));
    EXPECT_EQ(result, 1);
    store.Release();
    ASSERT_TRUE(search->WaitForIdle(kIdleMs));
    EXPECT_EQ(Message(&result), QStringLiteral("Search text 'q' not found!"));
}

TEST_F(SearchTest, EmptyTextHidesTheMessageAndRepaintsOnce)
{
    Run(QStringLiteral("x"));
    const int before = repaints;
    Run(QString());
    int result = -1;
    Message(&result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(repaints - before, 1);
    EXPECT_EQ(search->FoundCount(), 0);
    Run(QString()); // no hits to clear: nothing to repaint
    EXPECT_EQ(repaints - before, 1);
}

TEST_F(SearchTest, RecordsArrivingDuringACaptureAreFoundWithoutANewStart)
{
    Run(QStringLiteral("xyz"));
    ASSERT_EQ(Hits(), (std::vector<int>{50000}));
    for (int i = kRecords; i < kRecords + 100; ++i)
        Append(TextRecord(uint64_t(i), i == kRecords + 42 ? QStringLiteral("new xyz") : QStringLiteral("later")));
    search->Wake(false, true);
    ASSERT_TRUE(search->WaitForIdle(kIdleMs));
    EXPECT_EQ(Hits(), (std::vector<int>{50000, kRecords + 42}));
    EXPECT_EQ(Message(), QStringLiteral("'xyz' 2 Packets found"));
}

TEST_F(SearchTest, AfterAbortOnlyLaterRecordsAreScanned)
{
    store.HoldAt(20000);
    search->Start(model.get(), nullptr, &store, QStringLiteral("x"), 0, false);
    store.WaitUntilHeld();
    EXPECT_TRUE(search->Abort());
    store.Release();
    ASSERT_TRUE(search->WaitForIdle(kIdleMs));
    EXPECT_EQ(Hits(), (std::vector<int>{0, 10}));
    search->Wake(false, true); // still stopped: nothing is scanned
    ASSERT_TRUE(search->WaitForIdle(kIdleMs));
    EXPECT_EQ(Hits(), (std::vector<int>{0, 10}));

    search->ClearStop();
    for (int i = kRecords; i < kRecords + 10; ++i)
        Append(TextRecord(uint64_t(i), i == kRecords + 5 ? QStringLiteral("x again") : QStringLiteral("later")));
    search->Wake(false, true);
    ASSERT_TRUE(search->WaitForIdle(kIdleMs));
    EXPECT_EQ(Hits(), (std::vector<int>{0, 10, kRecords + 5}));
}

TEST_F(SearchTest, StepsFromHitToHit)
{
    Run(QStringLiteral("x"));
    const struct { bool next; int current; bool result; int found; } cases[] = {
        {true, 99999, true, 0},      // from the last row: again from row 0
        {true, 60000, true, 99990},
        {true, 99995, true, 99999},
        {true, -1, true, 10},        // no current row: from row 1
        {true, 0, true, 10},
        {false, 0, true, 99999},     // from row 0: on at the last row
        {false, 50000, true, 10},
        {false, -1, true, 99990},    // no current row: from row n - 2
        {false, 10, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.next ? "next " : "previous ") << c.current);
        stepped.clear();
        EXPECT_EQ(c.next ? search->FindNext(c.current) : search->FindPrevious(c.current), c.result);
        if (c.found < 0) {
            EXPECT_TRUE(stepped.empty());
        } else {
            ASSERT_EQ(stepped.size(), 1u);
            EXPECT_EQ(stepped[0], c.found);
        }
    }
    // Past the last hit, from a middle row: nothing, and no wrap to the first hit.
    Run(QStringLiteral("xyz"));
    stepped.clear();
    EXPECT_TRUE(search->FindNext(60000));
    EXPECT_TRUE(stepped.empty());
    Run(QStringLiteral("q"));
    EXPECT_FALSE(search->FindNext(5));
    EXPECT_FALSE(search->FindPrevious(5));
}

TEST_F(SearchTest, StartWithoutAModelClearsTheHits)
{
    Run(QStringLiteral("x"));
    ASSERT_EQ(search->FoundCount(), 5);
    EXPECT_FALSE(search->Start(nullptr, nullptr, nullptr, QStringLiteral("x"), 0, false));
    EXPECT_EQ(search->FoundCount(), 0);
    int position = 0;
    EXPECT_FALSE(search->FoundAt(0, position));
    EXPECT_FALSE(search->FindNext(0));
}

TEST_F(SearchTest, EndingWhileAMatcherIsHeldWaitsForBothLoops)
{
    store.HoldAt(30000);
    search->Start(model.get(), nullptr, &store, QStringLiteral("x"), 0, false);
    store.WaitUntilHeld();
    PASearchUI *pulse = threads->Pulse();
    // Let the matcher go only once the end has begun: Stop clears the running flag before the
    // end waits, so End can only return after the release.
    std::thread releaser([&] {
        QMutex lock;
        QWaitCondition slice;
        QMutexLocker locker(&lock);
        while (search->IsRunning())
            slice.wait(&lock, 1);
        store.Release();
    });
    threads->End();
    releaser.join();
    EXPECT_FALSE(search->IsRunning());
    EXPECT_FALSE(pulse->IsRunning());
    threads.reset(); // the objects go; the store forgets their stop flag
    EXPECT_EQ(store.m_pfStop, nullptr);
    EXPECT_EQ(store.GetCount(), uint64_t(kRecords));
}

} // namespace
