// Capture lists: the storage rule, the forced mapped path, record loading, the block summary,
// the time search and level runs against a plain reference, the busy hand-shake.
#include "apps/mixscope/data/CaptureBusyGate.h"
#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/data/CaptureTiming.h"
#include "core/data/MappedFile.h"
#include "core/data/StorageRule.h"
#include "apps/mixscope/data/tests/SyntheticCapture.h"
#include "apps/mixscope/data/tests/TempFolderFixture.h"
#include "common/stream/jXDataStream.h"

#include <atomic>
#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <random>
#include <thread>

namespace {

using namespace jx::data;

constexpr uint64_t MiB = 1024 * 1024;

// Makes the storage rule see a fixed number of available bytes for one scope. The destructor puts
// the former function back, also when an ASSERT leaves the test early, so later tests are not
// affected.
struct MemoryGuard {
    explicit MemoryGuard(uint64_t bytes) : old(SetAvailableMemoryFunction([bytes] { return bytes; })) {}
    ~MemoryGuard() { SetAvailableMemoryFunction(old); }
    AvailableMemoryFunction old;
};

TEST(StorageRule, UsableMemoryIsEightyPercentOfTheAvailable)
{
    MemoryGuard guard(1000 * 1024);
    // 1,000 KiB available, times 0.8.
    EXPECT_EQ(UsableMemoryKiB(), 800u);
}

struct RuleCase {
    uint64_t depth;
    uint16_t w;
    uint64_t usableKiB;
    bool mapped;
};

TEST(StorageRule, CaptureGoesMappedWhenItNeedsMoreWholeMiBThanUsable)
{
    // An entry needs an 8-byte time stamp plus its sample, 10 bytes for w = 2. So 10,485,760
    // entries fill 100 MiB exactly and stay in memory, and 104,858 more add 1,048,580 bytes, just
    // enough for the 101st whole MiB.
    const RuleCase cases[] = {
        {0, 2, 0, false},                          // nothing needed
        {100 * MiB / 10, 2, 100 * 1024, false},    // exactly 100 MiB needed, 100 usable
        {100 * MiB / 10 + 104858, 2, 100 * 1024, true}, // 101 whole MiB
        {1000000000, 2, 32ull * 1024 * 1024, false}, // 9,536 MiB within 32 GiB
        {1000000000, 8, 8ull * 1024 * 1024, true},
        {~0ull, 8, 1024 * 1024, true},             // no wrap-around at huge depths
    };
    for (const RuleCase &c : cases)
        EXPECT_EQ(CaptureNeedsMappedStorage(c.depth, c.w, c.usableKiB), c.mapped) << c.depth << " " << c.usableKiB;
}

TEST(StorageRule, LoggerFileGoesMappedUnlessUsableExceedsOneAndAHalfTimesIt)
{
    // The second argument is in KiB. One and a half times 100 MiB is 150 MiB, so the second check
    // sits exactly on the limit, where the file still goes mapped.
    EXPECT_TRUE(LoggerNeedsMappedStorage(100 * MiB, 140 * 1024));
    EXPECT_TRUE(LoggerNeedsMappedStorage(100 * MiB, 150 * 1024));
    EXPECT_FALSE(LoggerNeedsMappedStorage(100 * MiB, 160 * 1024));
}

class CaptureData : public TempFolderTest
{
};

TEST_F(CaptureData, SmallFreeMemoryForcesMappedListsThatHoldTheCapture)
{
    const SyntheticCapture cap(2000000);
    MemoryGuard guard(16 * MiB); // 12.8 MiB usable against 19 MiB needed
    CaptureLists lists;
    ASSERT_TRUE(CaptureNeedsMappedStorage(cap.ts.size(), 2));
    lists.UseMappedLists();
    // Time stamps and samples are separate lists, each with a file of its own.
    EXPECT_EQ(TempFiles().size(), 2);
    cap.Fill(lists);
    EXPECT_FALSE(lists.AppendEntry(cap.ts.back(), &cap.samples[0])); // time stamps strictly increase
    ASSERT_TRUE(lists.PrepareForRead());
    ASSERT_EQ(lists.EntryCount(), cap.ts.size());
    // The stride checks about 200 entries spread over the whole capture instead of all two
    // million.
    for (uint64_t i = 0; i < cap.ts.size(); i += 9973) {
        ASSERT_EQ(lists.TimeStamp(i), cap.ts[i]);
        ASSERT_EQ(lists.Sample(i)[1], cap.samples[2 * i + 1]);
    }
    // Clearing must also remove the backing files, not just the entries.
    lists.Clear();
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(CaptureData, MappingFailureShowsTheFirstHalfOfTheCapture)
{
    const SyntheticCapture cap(100000);
    // Mappings above 500,000 bytes fail. The 100,000 time stamps take 800,000 bytes and are
    // refused, but half of them, 400,000 bytes, get through. The samples would fit whole at
    // 200,000 bytes, yet the entry count must drop to what both lists can show.
    auto old = MappedFile::SetMapFunction([](QFile &f, qint64 size) -> uchar * {
        return size > 500000 ? nullptr : f.map(0, size);
    });
    CaptureLists lists;
    lists.UseMappedLists();
    cap.Fill(lists);
    const bool ok = lists.PrepareForRead();
    // Restored before the first ASSERT, so that a failure here cannot leave the limit in place for
    // other tests.
    MappedFile::SetMapFunction(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(lists.EntryCount(), 50000u);
    EXPECT_EQ(lists.TimeStamp(49999), cap.ts[49999]);
    EXPECT_EQ(lists.Sample(49999)[0], cap.samples[2 * 49999]);
}

TEST_F(CaptureData, LoadRecordsReadsTenByteRecordsFromACompressedStream)
{
    const uint64_t n = 20000;
    QByteArray blob;
    {
        // The writer has its own block, so it is finished and gone before a reader opens the same
        // blob.
        jXDataStream out(&blob, QIODevice::ReadWrite);
        out.setCompressMode(true);
        for (uint64_t i = 0; i < n; ++i) {
            char rec[10];
            const uint64_t ts = 100 + i * 3;
            // A record is the time stamp in 8 bytes, lowest first, followed by the 2 sample bytes.
            for (int b = 0; b < 8; ++b)
                rec[b] = char(ts >> (8 * b));
            rec[8] = char(i), rec[9] = char(i >> 8);
            out.writeRawData(rec, 10);
        }
        ASSERT_TRUE(out.finish());
    }
    // The same blob is loaded into both kinds of list, which must give equal results.
    for (bool mapped : {false, true}) {
        CaptureLists lists;
        if (mapped)
            lists.UseMappedLists();
        jXDataStream in(&blob, QIODevice::ReadOnly);
        in.setCompressMode(true);
        std::atomic<int> progress{0};
        EXPECT_EQ(lists.LoadRecords(int64_t(n), in, &progress), n);
        ASSERT_TRUE(lists.PrepareForRead());
        ASSERT_EQ(lists.EntryCount(), n);
        EXPECT_EQ(lists.TimeStamp(n - 1), 100 + (n - 1) * 3);
        // 300 is 0x012C, so the sample bytes are 44 and 1; an entry below 256 would leave the
        // second byte 0 and prove little about it.
        EXPECT_EQ(lists.Sample(300)[0], uint8_t(300));
        EXPECT_EQ(lists.Sample(300)[1], uint8_t(300 >> 8));
        // Each batch counts as 8,192 records, the short last one too: 3 * 8,192 = 24,576 of 20,000
        // records, on a scale of 3,000, gives 3,686.
        EXPECT_NEAR(progress, 3000 * 3 * 8192 / 20000, 1); // three batches
    }
}

TEST_F(CaptureData, LoadRecordsCarriesARecordCutByTheEndOfABlock)
{
    // Written in raw pieces of 15 bytes, so the 10,485,760-byte cut falls inside a record.
    const uint64_t n = 1100000;
    QByteArray all(int(n * 10), 0);
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t ts = 7 + i * 11;
        for (int b = 0; b < 8; ++b)
            all[int(i * 10 + b)] = char(ts >> (8 * b));
        all[int(i * 10 + 8)] = char(i), all[int(i * 10 + 9)] = char(i >> 16);
    }
    QByteArray blob;
    {
        jXDataStream out(&blob, QIODevice::ReadWrite);
        out.setCompressMode(true);
        // The piece that crosses 10,485,760 bytes ends at 699,051 * 15 = 10,485,765, five bytes
        // into record 1,048,576.
        for (int at = 0; at < all.size(); at += 15)
            out.writeRawData(all.constData() + at, std::min(15, all.size() - at));
        ASSERT_TRUE(out.finish());
    }
    CaptureLists lists;
    jXDataStream in(&blob, QIODevice::ReadOnly);
    in.setCompressMode(true);
    std::atomic<int> progress{0};
    ASSERT_EQ(lists.LoadRecords(int64_t(n), in, &progress), n);
    // The first and last records, and the three around the cut. The second sample byte is i >> 16,
    // which steps from 15 to 16 at record 1,048,576, so a record shifted or joined wrongly there
    // shows up.
    for (uint64_t i : {uint64_t(0), uint64_t(1048575), uint64_t(1048576), uint64_t(1048577), n - 1}) {
        EXPECT_EQ(lists.TimeStamp(i), 7 + i * 11) << i;
        EXPECT_EQ(lists.Sample(i)[0], uint8_t(i)) << i;
        EXPECT_EQ(lists.Sample(i)[1], uint8_t(i >> 16)) << i;
    }
}

TEST_F(CaptureData, SummaryHoldsFirstTimeStampOrAndAndPerBlock)
{
    // Two full blocks and one of 5,001 entries, so a partly filled last block is checked as well.
    const SyntheticCapture cap(25001);
    CaptureLists lists;
    cap.Fill(lists);
    CaptureSummary summary;
    ASSERT_TRUE(summary.Build(lists));
    ASSERT_EQ(summary.BlockCount(), 3u);
    for (uint64_t k = 0; k < 3; ++k) {
        uint8_t orB[2] = {0, 0}, andB[2] = {0xFF, 0xFF};
        // Folds the reference arrays directly; the min keeps the last block from running past the
        // end.
        for (uint64_t i = k * 10000; i < std::min<uint64_t>(cap.ts.size(), (k + 1) * 10000); ++i)
            for (int b = 0; b < 2; ++b)
                orB[b] |= cap.samples[2 * i + b], andB[b] &= cap.samples[2 * i + b];
        EXPECT_EQ(*summary.m_pTimeStamps->GetAt(k), cap.ts[k * 10000]);
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(*summary.m_pOrBytes->GetAt(2 * k + b), orB[b]);
            EXPECT_EQ(*summary.m_pAndBytes->GetAt(2 * k + b), andB[b]);
        }
    }
}

TEST_F(CaptureData, FindSampleIndexEdges)
{
    CaptureLists lists;
    const uint8_t s[2] = {0, 0};
    for (uint64_t t : {100, 200, 300, 400})
        lists.AppendEntry(t, s);
    // hi is inclusive. The last row has lo equal to hi, where no search step is taken and only
    // ts[lo] is compared with the time.
    struct {
        uint64_t lo, hi, time, expected;
    } cases[] = {
        {0, 3, 50, 0},   // before ts[lo]: lo
        {0, 3, 900, 3},  // after ts[hi]: hi
        {0, 3, 200, 1},  // exactly on an entry
        {0, 3, 250, 2},  // between: the entry after
        {1, 2, 100, 1},  // before a raised lo
        {2, 2, 300, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindSampleIndex(lists, c.lo, c.hi, c.time), c.expected) << c.time;
    // For 250 the search gives entry 2, whose stamp 300 differs, so the answer drops to 1. For 300
    // the stamp matches and 2 stands. For 50 the search gives 0, which cannot go lower.
    EXPECT_EQ(EntryInForce(lists, 250), 1u);
    EXPECT_EQ(EntryInForce(lists, 300), 2u);
    EXPECT_EQ(EntryInForce(lists, 50), 0u);
}

// Plain walk over the reference arrays.
bool ReferenceRun(const SyntheticCapture &cap, uint64_t time, uint32_t c, uint64_t *start, uint64_t *end, int *level)
{
    const uint64_t n = cap.ts.size();
    // upper_bound gives the first entry after the time, so the one before it is in force; a time
    // before the first entry falls back to entry 0.
    uint64_t i = uint64_t(std::upper_bound(cap.ts.begin(), cap.ts.end(), time) - cap.ts.begin());
    i = i == 0 ? 0 : i - 1;
    const int v = cap.Level(i, c);
    uint64_t d = i;
    while (d > 0 && cap.Level(d - 1, c) == v)
        --d;
    uint64_t f = i + 1;
    while (f < n && cap.Level(f, c) == v)
        ++f;
    // A run that meets no change and a run whose change is the last entry both count as unbounded,
    // matching FindLevelRun.
    if (f >= n - 1 || f == d)
        return false;
    *start = cap.ts[d], *end = cap.ts[f], *level = v;
    return true;
}

TEST_F(CaptureData, LevelRunsMatchAPlainWalkInRamAndMappedLists)
{
    // A million entries make 100 summary blocks, enough for the block-skipping steps of
    // FindLevelRun to come into play beside the entry-by-entry ones.
    const SyntheticCapture cap(1000000);
    for (bool mapped : {false, true}) {
        CaptureLists lists;
        if (mapped)
            lists.UseMappedLists();
        cap.Fill(lists);
        ASSERT_TRUE(lists.PrepareForRead());
        CaptureSummary summary;
        summary.Build(lists);
        // The fixed seed draws the same times and channels on every run, for both kinds of list,
        // so a failure can be repeated.
        std::mt19937_64 rng(7);
        int bounded = 0;
        for (int k = 0; k < 400; ++k) {
            // Times range from 10 ps before the first entry to 9 ps after the last, so both ends
            // of the capture are covered.
            const uint64_t time = cap.ts.front() - 10 + rng() % (cap.ts.back() - cap.ts.front() + 20);
            const uint32_t c = k % 4 == 0 ? 15 : uint32_t(rng() % 16);
            uint64_t s1 = 0, e1 = 0, s2 = 0, e2 = 0;
            int l1 = -1, l2 = -1;
            const bool r1 = FindLevelRun(lists, &summary, time, c, &s1, &e1, &l1);
            const bool r2 = ReferenceRun(cap, time, c, &s2, &e2, &l2);
            ASSERT_EQ(r1, r2) << time << " ch " << c;
            if (r1) {
                ++bounded;
                ASSERT_EQ(s1, s2);
                ASSERT_EQ(e1, e2);
                ASSERT_EQ(l1, l2);
            }
        }
        // Without this the test could pass with both sides merely agreeing that no run is bounded.
        EXPECT_GT(bounded, 300);
    }
}

TEST_F(CaptureData, LevelRunEdges)
{
    CaptureLists lists;
    // The second byte of other changes channel 8 alone, which gives an entry that is no change for
    // channels 0 and 9.
    const uint8_t lo[2] = {0, 0}, hi[2] = {1, 0}, other[2] = {0, 1};
    lists.AppendEntry(100, lo);
    lists.AppendEntry(200, other); // channel 0 still 0
    lists.AppendEntry(300, hi);
    lists.AppendEntry(400, lo);
    lists.AppendEntry(500, hi);
    uint64_t s = 0, e = 0;
    int level = -1;
    // At 250 the entry in force is the one at 200. The walk back passes it and stops at entry 0,
    // and the walk forward stops at 300, where channel 0 rises.
    ASSERT_TRUE(FindLevelRun(lists, nullptr, 250, 0, &s, &e, &level));
    EXPECT_EQ(s, 100u); // the run starts at the capture start
    EXPECT_EQ(e, 300u);
    EXPECT_EQ(level, 0);
    EXPECT_FALSE(FindLevelRun(lists, nullptr, 450, 0, &s, &e, &level)); // ends at the last entry
    EXPECT_FALSE(FindLevelRun(lists, nullptr, 250, 9, &s, &e, &level)); // channel 9 never changes
    CaptureLists empty;
    EXPECT_FALSE(FindLevelRun(empty, nullptr, 250, 0, &s, &e, &level));
}

TEST(CaptureBusy, WriterWaitsForTheDrawingPassAndDrawingSkipsWhileBusy)
{
    CaptureBusyGate gate;
    std::atomic<int> polls{0};
    // Counts the polls and yields instead of sleeping 100 ms, so the test can see the writer
    // waiting.
    gate.SetPollFunction([&polls] { ++polls; std::this_thread::yield(); });
    ASSERT_TRUE(gate.BeginDraw());
    std::atomic<bool> writerDone{false};
    std::thread writer([&] {
        gate.WaitDataIdle();
        writerDone = true;
    });
    // The first poll proves that the writer has raised its flag and found the pass in flight, so
    // the checks below do not depend on thread timing.
    while (polls.load() == 0)
        std::this_thread::yield();
    EXPECT_FALSE(writerDone.load());
    EXPECT_TRUE(gate.IsBusy());
    gate.EndDraw();
    writer.join();
    EXPECT_TRUE(writerDone.load());
    EXPECT_FALSE(gate.BeginDraw()); // busy: the pass shows its stored picture
    // A refused pass must lower its own flag again, because it gets no EndDraw and the next writer
    // would wait for it forever.
    EXPECT_FALSE(gate.IsDrawing());
    gate.ClearBusy();
    EXPECT_TRUE(gate.BeginDraw());
    gate.EndDraw();
}

TEST(CaptureBusy, AWorkerHoldKeepsPassesOutAndLeavesAFlagItDidNotRaise)
{
    CaptureBusyGate gate;
    gate.SetPollFunction([] { std::this_thread::yield(); });
    // The hold ends inside the worker, and join returns after that, so the check below sees the
    // flag as the destructor left it.
    std::thread([&] {
        const CaptureWriteHold hold(gate, false);
        EXPECT_FALSE(gate.BeginDraw());
    }).join();
    EXPECT_FALSE(gate.IsBusy()) << "the hold that raised the flag lowers it";
    gate.SetBusy(); // a capture froze the picture first
    std::thread([&] { const CaptureWriteHold hold(gate, false); }).join();
    EXPECT_TRUE(gate.IsBusy()) << "the capture's flag outlives a hold inside it";
    gate.ClearBusy();
    // On the GUI thread no pass is in flight and nothing is held.
    const CaptureWriteHold onGui(gate, true);
    EXPECT_FALSE(gate.IsBusy());
}

TEST(CaptureTimingTest, CaptureTimeFromTriggerOrStopClock)
{
    CaptureLists lists;
    const uint8_t s[2] = {0, 0};
    lists.AppendEntry(0, s);
    lists.AppendEntry(5000000000000ull, s); // 5 s
    CaptureTiming timing;
    timing.m_fTrigValid = true;
    timing.m_i64TrigTS = 2000000000000; // 2 s
    const int64_t stop = 1700000010000, trig = 1700000005000;
    // With a valid trigger its clock is used although a stop clock is given too: 2 s after the
    // first entry takes 2,000 ms off 1700000005000.
    timing.SetCaptureTimeRange(lists, &stop, &trig);
    EXPECT_EQ(timing.GetCaptureTime(), 1700000003000);
    EXPECT_EQ(timing.GetTriggerTimeStamp(), 2000000000000);
    timing.m_fTrigValid = false;
    // Now the stop clock counts, less the 5,000 ms between first and last entry. The result equals
    // the value of trig by coincidence of the numbers.
    timing.SetCaptureTimeRange(lists, &stop, &trig);
    EXPECT_EQ(timing.GetCaptureTime(), 1700000005000);
    EXPECT_EQ(timing.GetTriggerTimeStamp(), 0);
}

} // namespace
