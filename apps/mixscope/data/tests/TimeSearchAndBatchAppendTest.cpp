// The time search against a plain bisection over captures of every shape, and the batch
// append paths against entry-by-entry appends, byte for byte in the lists' files.
#include "apps/mixscope/data/CaptureAppender.h"
#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSearch.h"
#include "core/data/jXListMapFile.h"
#include "apps/mixscope/data/tests/SyntheticCapture.h"
#include "apps/mixscope/data/tests/TempFolderFixture.h"

#include <QFile>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace jx::data;

// The reference: halve [lo, hi]; a probe exactly at the time is the answer; else lo when
// ts[lo] >= time, else hi.
uint64_t PlainBisection(const std::vector<uint64_t> &ts, uint64_t lo, uint64_t hi, uint64_t time)
{
    while (lo + 1 < hi) {
        const uint64_t mid = lo + (hi - lo) / 2;
        if (ts[mid] > time)
            hi = mid;
        else if (ts[mid] == time)
            return mid;
        else
            lo = mid;
    }
    return ts[lo] >= time ? lo : hi;
}

// Time stamp lists of the shapes a search meets.
std::vector<uint64_t> EvenActivity(uint64_t n)
{
    return SyntheticCapture(n, 3).ts;
}

// Dense bursts (1 ns apart) between idle stretches of up to a second.
std::vector<uint64_t> Bursts(uint64_t n)
{
    std::mt19937_64 rng(11);
    std::vector<uint64_t> ts;
    uint64_t t = 5;
    while (ts.size() < n) {
        const uint64_t burst = 1 + rng() % 20000;
        for (uint64_t k = 0; k < burst && ts.size() < n; ++k)
            ts.push_back(t += 1000);
        t += rng() % 1000000000000ull;
    }
    return ts;
}

// Runs of equal stamps (a list loaded from a file need not strictly increase), with single
// entries between them.
std::vector<uint64_t> EqualRuns(uint64_t n)
{
    std::mt19937_64 rng(13);
    std::vector<uint64_t> ts;
    uint64_t t = 0;
    while (ts.size() < n) {
        const uint64_t run = rng() % 3 == 0 ? 1 + rng() % 5000 : 1;
        for (uint64_t k = 0; k < run && ts.size() < n; ++k)
            ts.push_back(t);
        t += 1 + rng() % 50;
    }
    return ts;
}

// The top of the time range: a run of UINT64_MAX at the end, a run at the start.
std::vector<uint64_t> TopOfRange(uint64_t n)
{
    std::vector<uint64_t> ts(n);
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t d = n - 1 - i; // entries to the end
        ts[i] = UINT64_MAX - (d < n / 4 ? 0 : std::min(d - n / 4, n / 4)) * 977;
    }
    return ts;
}

struct Shape {
    const char *name;
    std::vector<uint64_t> (*make)(uint64_t);
    uint64_t entries;
};

void PrintTo(const Shape &shape, std::ostream *os)
{
    *os << shape.name;
}

// The sparse stamps the search starts from: none (lists filled directly), those the lists'
// own appends note, or stale ones (left from another capture) that it must see through; or
// the noted stamps with time buckets that no longer fit them.
enum class Hint { None, Noted, Stale, StaleBuckets };

class TimeSearch : public TempFolderTest, public ::testing::WithParamInterface<std::tuple<Shape, bool, Hint>>
{
};

// The lists hold the stamps as given: the time-stamp list is filled directly, as a loader does.
void FillStamps(CaptureLists &lists, const std::vector<uint64_t> &ts, Hint hint)
{
    lists.SetChannelBits(8);
    lists.m_pTimeStamps->AppendArray(ts.data(), int32_t(ts.size()));
    const std::vector<uint8_t> samples(ts.size(), 0x5A);
    lists.m_pSamples->AppendArray(samples.data(), int32_t(samples.size()));
    lists.m_vSparseStamps.clear();
    std::mt19937_64 rng(23);
    for (size_t i = 0; i < ts.size(); i += size_t(1) << CaptureLists::kSparseShift) {
        if (hint == Hint::Noted || hint == Hint::StaleBuckets)
            lists.m_vSparseStamps.push_back(ts[i]);
        else if (hint == Hint::Stale)
            lists.m_vSparseStamps.push_back(ts[rng() % ts.size()]);
    }
    if (hint == Hint::Stale)
        std::sort(lists.m_vSparseStamps.begin(), lists.m_vSparseStamps.end());
}

TEST_P(TimeSearch, AnswersAsThePlainBisectionOnAMillionRandomTimes)
{
    const Shape shape = std::get<0>(GetParam());
    const bool mapped = std::get<1>(GetParam());
    const Hint hint = std::get<2>(GetParam());
    const std::vector<uint64_t> ts = shape.make(shape.entries);
    const uint64_t n = ts.size();
    CaptureLists lists;
    if (mapped)
        lists.UseMappedLists();
    FillStamps(lists, ts, hint);
    ASSERT_TRUE(lists.PrepareForRead());
    ASSERT_EQ(lists.EntryCount(), n);
    std::mt19937_64 rng(17);
    if (hint == Hint::Noted && n >= 2048) {
        ASSERT_FALSE(lists.m_vTimeBuckets.empty()); // the look-ups below start from them
    }
    if (hint == Hint::StaleBuckets) {
        for (uint32_t &b : lists.m_vTimeBuckets)
            b = uint32_t(rng() % (lists.m_vSparseStamps.size() + 1));
        std::sort(lists.m_vTimeBuckets.begin(), lists.m_vTimeBuckets.end());
    }

    const uint64_t span = ts.back() - ts.front();
    auto randomTime = [&]() -> uint64_t {
        switch (rng() % 8) {
        case 0: return ts[rng() % n];                  // on a stamp
        case 1: return ts[rng() % n] + 1;              // just after one
        case 2: return ts[rng() % n] - 1;              // just before one
        case 3: return rng() % 2 ? 0 : UINT64_MAX;     // before the first, after the last
        case 4: return ts.front() - std::min<uint64_t>(ts.front(), rng() % 1000);
        case 5: return ts.back() + std::min<uint64_t>(UINT64_MAX - ts.back(), rng() % 1000);
        default: return ts.front() + (span ? rng() % span : 0);
        }
    };
    for (int k = 0; k < 1000000; ++k) {
        const uint64_t time = randomTime();
        uint64_t lo = 0, hi = n - 1;
        switch (k % 4) {
        case 0: break; // the whole capture, as most callers search
        case 1: // a window, as the column tables narrow it
            lo = rng() % n;
            hi = lo + rng() % (n - lo);
            break;
        case 2: // windows of 0 to 3 steps, and lo above hi
            lo = rng() % n;
            hi = std::min(n - 1, lo + rng() % 4);
            if (rng() % 4 == 0)
                std::swap(lo, hi);
            break;
        default: // a window around the answer
            lo = PlainBisection(ts, 0, n - 1, time);
            hi = std::min(n - 1, lo + rng() % 64);
            lo -= std::min<uint64_t>(lo, rng() % 64);
            break;
        }
        ASSERT_EQ(FindSampleIndex(lists, lo, hi, time), PlainBisection(ts, lo, hi, time))
            << shape.name << " lo " << lo << " hi " << hi << " time " << time;
    }
}

const Shape kShapes[] = {
    {"even", EvenActivity, 1000000},
    {"bursts", Bursts, 1000000},
    {"equal_runs", EqualRuns, 1000000},
    {"top_of_range", TopOfRange, 100000},
    {"one_entry", EqualRuns, 1},
    {"two_entries", EvenActivity, 2},
    {"eleven_entries", EqualRuns, 11},
};

INSTANTIATE_TEST_SUITE_P(Shapes, TimeSearch,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Bool(),
                                            ::testing::Values(Hint::None, Hint::Noted, Hint::Stale,
                                                              Hint::StaleBuckets)),
                         [](const auto &info) {
                             const Hint h = std::get<2>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_mapped" : "_ram") +
                                    (h == Hint::None    ? ""
                                     : h == Hint::Noted ? "_sparse"
                                     : h == Hint::Stale ? "_stale_sparse"
                                                        : "_stale_buckets");
                         });

// The bytes of a mapped list's file once it is prepared for reading.
QByteArray FileBytes(const jXListBase<uint64_t> &list)
{
    QFile f(static_cast<const jXListMapFile<uint64_t> &>(list).File().FileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray FileBytes(const jXListBase<uint8_t> &list)
{
    QFile f(static_cast<const jXListMapFile<uint8_t> &>(list).File().FileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BatchAppend : public TempFolderTest, public ::testing::WithParamInterface<uint16_t>
{
};

// Entries in the order a writer may offer them: mostly increasing, with stamps repeated and
// stepping back (refused by every path), more of them than one run of the batch path takes.
struct Offered {
    std::vector<uint64_t> ts;
    std::vector<uint8_t> samples;
    Offered(uint64_t n, uint16_t width)
    {
        std::mt19937_64 rng(width);
        uint64_t t = 1000;
        for (uint64_t i = 0; i < n; ++i) {
            const uint64_t r = rng() % 16;
            t = r == 0 ? t : r == 1 ? t - std::min<uint64_t>(t, rng() % 5000) : t + 1 + rng() % 9000;
            ts.push_back(t);
            for (uint16_t b = 0; b < width; ++b)
                samples.push_back(uint8_t(rng()));
        }
    }
};

TEST_P(BatchAppend, StoresTheBytesOfEntryByEntryAppends)
{
    const uint16_t width = GetParam();
    const uint64_t n = width > 8 ? 5000 : 300000; // over 131,072 entries: several runs per call
    const Offered in(n, width);

    CaptureLists single, batch, buffered;
    for (CaptureLists *l : {&single, &batch, &buffered}) {
        l->UseMappedLists();
        l->SetChannelBits(uint16_t(width * 8));
        ASSERT_EQ(l->m_u16SampleBytes, width);
    }
    uint64_t accepted = 0;
    for (uint64_t i = 0; i < n; ++i)
        accepted += single.AppendEntry(in.ts[i], &in.samples[i * width]) ? 1 : 0;
    ASSERT_GT(accepted, n / 2);
    ASSERT_LT(accepted, n);

    // Batches of varied sizes, so that refused entries fall at their starts and ends too.
    uint64_t batched = 0;
    std::mt19937_64 rng(3);
    for (uint64_t i = 0; i < n;) {
        const uint64_t k = std::min<uint64_t>(n - i, rng() % 3 == 0 ? 1 + rng() % 4 : 1 + rng() % 200000);
        batched += batch.AppendEntries(&in.ts[i], &in.samples[i * width], k);
        i += k;
    }
    EXPECT_EQ(batched, accepted);

    uint64_t appended = 0;
    {
        CaptureAppender appender(buffered);
        for (uint64_t i = 0; i < n; ++i)
            appended += appender.Append(in.ts[i], &in.samples[i * width]) ? 1 : 0;
    }
    EXPECT_EQ(appended, accepted);

    for (CaptureLists *l : {&single, &batch, &buffered})
        ASSERT_TRUE(l->PrepareForRead());
    const QByteArray ts = FileBytes(*single.m_pTimeStamps), samples = FileBytes(*single.m_pSamples);
    EXPECT_EQ(ts.size(), qsizetype(accepted * 8 + 1));
    EXPECT_EQ(samples.size(), qsizetype(accepted * width + 1));
    CaptureLists::HintVector<uint64_t> sparse; // the sparse stamps: every 64th accepted one
    for (uint64_t i = 0; i < accepted; i += uint64_t(1) << CaptureLists::kSparseShift)
        sparse.push_back(single.TimeStamp(i));
    EXPECT_EQ(single.m_vSparseStamps, sparse);
    for (CaptureLists *l : {&batch, &buffered}) {
        EXPECT_EQ(l->m_vSparseStamps, sparse);
        EXPECT_EQ(l->EntryCount(), accepted);
        EXPECT_EQ(l->m_i64LastTimeStamp, single.m_i64LastTimeStamp);
        EXPECT_TRUE(FileBytes(*l->m_pTimeStamps) == ts);
        EXPECT_TRUE(FileBytes(*l->m_pSamples) == samples);
    }
}

INSTANTIATE_TEST_SUITE_P(SampleWidths, BatchAppend, ::testing::Values(1, 2, 4, 8, 4096));

TEST_F(TempFolderTest, BatchAppendContinuesFromEntriesAppendedOneByOne)
{
    CaptureLists lists;
    // Two-byte samples: one for each of the five entries offered.
    const uint8_t s[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(lists.AppendEntry(500, s));
    const uint64_t ts[] = {500, 400, 600, 600, 700};
    EXPECT_EQ(lists.AppendEntries(ts, s, 5), 2u); // 600 and 700
    ASSERT_EQ(lists.EntryCount(), 3u);
    EXPECT_EQ(lists.TimeStamp(1), 600u);
    EXPECT_EQ(lists.Sample(1)[0], 5); // the sample bytes of the accepted entry
    EXPECT_EQ(lists.TimeStamp(2), 700u);
    EXPECT_EQ(lists.m_i64LastTimeStamp, 700);
    EXPECT_EQ(lists.AppendEntries(ts, s, 0), 0u);
    CaptureAppender appender(lists);
    EXPECT_FALSE(appender.Append(700, s));
    EXPECT_TRUE(appender.Append(701, s));
    EXPECT_EQ(lists.EntryCount(), 3u); // waiting in the appender
    appender.Flush();
    EXPECT_EQ(lists.EntryCount(), 4u);
}

} // namespace
