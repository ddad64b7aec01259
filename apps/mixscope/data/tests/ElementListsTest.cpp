// Element lists in memory and in mapped temporary files: chunking, searches, the finished file,
// the divisor fall-back and the faults around writing.
#include "core/data/jXListMapFile.h"
#include "core/data/jXListRAM.h"
#include "apps/mixscope/data/tests/TempFolderFixture.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <memory>
#include <numeric>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

template <typename List>
std::unique_ptr<jXListBase<uint64_t>> MakeList()
{
    return std::unique_ptr<jXListBase<uint64_t>>(new List());
}

// Restores the mapping function when a test ends.
struct MapFunctionGuard {
    explicit MapFunctionGuard(MappedFile::MapFunction fn) : old(MappedFile::SetMapFunction(std::move(fn))) {}
    ~MapFunctionGuard() { MappedFile::SetMapFunction(old); }
    MappedFile::MapFunction old;
};

class ElementLists : public TempFolderTest
{
};

TEST_F(ElementLists, RamListAllocatesOneChunkPer32768Elements)
{
    jXListRAM<uint8_t> list;
    std::vector<uint8_t> run(32768, 7);
    list.AppendArray(run.data(), int32_t(run.size()));
    EXPECT_EQ(list.m_i64ChunkCount, 1u);
    const uint8_t one = 9;
    list.Append(&one);
    EXPECT_EQ(list.m_i64ChunkCount, 2u);
    EXPECT_EQ(list.GetCount(), 32769u);
    EXPECT_EQ(*list.GetAt(32767), 7);
    EXPECT_EQ(*list.GetAt(32768), 9);

    list.Reserve(10); // fewer than the count: nothing
    EXPECT_EQ(list.m_i64ChunkCount, 2u);
    list.Reserve(3 * 32768 + 1);
    EXPECT_EQ(list.m_i64ChunkCount, 4u);
    EXPECT_EQ(list.GetCount(), 32769u);
    list.Clear();
    EXPECT_EQ(list.m_i64ChunkCount, 0u);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ElementLists, AppendArrayAcrossChunksKeepsOrder)
{
    jXListRAM<uint64_t> list;
    std::vector<uint64_t> values(100000);
    std::iota(values.begin(), values.end(), 1000);
    list.AppendArray(values.data(), 30000);
    list.AppendArray(values.data() + 30000, 70000);
    ASSERT_EQ(list.GetCount(), values.size());
    for (uint64_t i : {0ull, 32767ull, 32768ull, 65536ull, 99999ull})
        EXPECT_EQ(*list.GetAt(i), values[i]) << i;
}

// A RAM list whose allocator gives out after a number of chunks.
class StarvedList : public jXListRAM<uint64_t>
{
public:
    int left = 2;

protected:
    uint64_t *AllocateChunk() override { return left-- > 0 ? jXListRAM<uint64_t>::AllocateChunk() : nullptr; }
};

TEST_F(ElementLists, FailedChunkAllocationIsReportedNotACrash)
{
    StarvedList list;
    std::vector<uint64_t> values(3 * 32768, 5);
    list.AppendArray(values.data(), int32_t(values.size()));
    EXPECT_TRUE(list.HasFailed());
    EXPECT_EQ(list.GetCount(), 2u * 32768);
    const uint64_t v = 1;
    list.Append(&v);
    EXPECT_EQ(list.GetCount(), 2u * 32768);
    list.Clear();
    EXPECT_FALSE(list.HasFailed());
}

// The first chunk starts small and grows as elements come: whatever the road (single appends,
// runs, a reservation first), every element reads back, runs stay contiguous within a chunk (the
// copy loops rely on it) and the chunk count is what a list of whole chunks would have.
TEST_F(ElementLists, FirstChunkGrowsOnDemandAndKeepsEveryElement)
{
    struct Case {
        const char *name;
        uint64_t reserve;
        std::vector<int32_t> runs; // AppendArray runs; 1 is a single Append
        uint64_t chunks;
    };
    const Case cases[] = {
        {"OneElement", 0, {1}, 1},
        {"SingleAppendsPastTheFirstSizes", 0, std::vector<int32_t>(1000, 1), 1},
        {"RunsAcrossEveryDoubling", 0, {1, 63, 1, 200, 3000, 29503}, 1},
        {"WholeChunkThenOneMore", 0, {32768, 1}, 2},
        {"RunCrossingTheFirstChunkEnd", 0, {100, 40000}, 2},
        {"SmallReservationThenAppends", 10, {5, 5, 100}, 1},
        {"ReservationOfTwoChunksThenAppends", 40000, {700, 1, 1}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        jXListRAM<uint64_t> list;
        list.Reserve(c.reserve);
        uint64_t next = 0;
        for (int32_t run : c.runs) {
            std::vector<uint64_t> values(static_cast<size_t>(run));
            for (size_t k = 0; k < values.size(); ++k)
                values[k] = (next + k) * 3 + 1;
            if (run == 1)
                list.Append(values.data());
            else
                list.AppendArray(values.data(), run);
            next += uint64_t(run);
        }
        ASSERT_EQ(list.GetCount(), next);
        EXPECT_FALSE(list.HasFailed());
        EXPECT_EQ(list.m_i64ChunkCount, c.chunks);
        for (uint64_t i = 0; i < next; ++i) {
            ASSERT_EQ(*list.GetAt(i), i * 3 + 1) << i;
            if (i + 1 < next && (i + 1) % jXListRAM<uint64_t>::kChunkElements != 0) {
                ASSERT_EQ(list.GetAt(i + 1), list.GetAt(i) + 1) << i;
            }
        }
        list.Clear();
        EXPECT_EQ(list.m_i64ChunkCount, 0u);
        const uint64_t again = 9;
        list.Append(&again);
        EXPECT_EQ(*list.GetAt(0), 9u);
    }
}

// Growing the first chunk needs a larger block; when none comes, the elements already stored stay
// and the failure is recorded, as for any chunk.
TEST_F(ElementLists, FailedFirstChunkGrowthKeepsTheStoredElements)
{
    StarvedList list;
    list.left = 0; // no whole chunk
    for (uint64_t i = 0; i < 20000; ++i)
        list.Append(&i);
    EXPECT_TRUE(list.HasFailed());
    const uint64_t kept = list.GetCount();
    ASSERT_GT(kept, 0u);
    ASSERT_LT(kept, 20000u);
    for (uint64_t i = 0; i < kept; ++i)
        ASSERT_EQ(*list.GetAt(i), i) << i;
}

// A reader on another thread (a search, the table's model) reads below the count it loaded while
// the capture appends: as the first chunk moves to larger copies, every element it reads is the
// one appended there, in a block that is still alive (AddressSanitizer checks the latter).
TEST_F(ElementLists, ReaderOnAnotherThreadReadsEveryCountedElementWhileTheFirstChunkGrows)
{
    constexpr uint64_t kTotal = 40000;
    jXListRAM<uint64_t> list;
    std::atomic<bool> reading{false};
    uint64_t wrong = 0, reads = 0;
    std::thread reader([&] {
        reading = true;
        for (uint64_t n = 0; n < kTotal; ++reads) {
            n = list.GetCount();
            for (uint64_t i : {n / 2, n - 1})
                if (n > 0 && *list.GetAt(i) != i + 7)
                    ++wrong;
        }
    });
    while (!reading)
        std::this_thread::yield();
    for (uint64_t i = 0; i < kTotal; ++i) {
        const uint64_t v = i + 7;
        list.Append(&v);
    }
    reader.join();
    EXPECT_EQ(wrong, 0u) << "in " << reads << " reads";
    EXPECT_EQ(list.GetCount(), kTotal);
}

struct SearchCase {
    const char *name;
    std::vector<uint64_t> values;
    uint64_t v;
    int64_t start;
    int64_t searchEnd;
    bool stop;
    int64_t next; // FindNext on the RAM list
    int64_t prev; // FindPrev on both variants
};

class ListSearch : public TempFolderTest, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(ListSearch, FindNextAndFindPrev)
{
    const SearchCase &c = GetParam();
    jXListRAM<uint64_t> ram;
    jXListMapFile<uint64_t> mapped;
    for (uint64_t x : c.values) {
        ram.Append(&x);
        mapped.Append(&x);
    }
    ASSERT_TRUE(mapped.PrepareRead(1));
    std::atomic<bool> stop{c.stop};
    ram.m_pfStop = &stop;
    ram.m_iSearchEnd = c.searchEnd;
    EXPECT_EQ(ram.FindNext(&c.v, c.start), c.next);
    EXPECT_EQ(ram.FindPrev(&c.v, c.start), c.prev);
    EXPECT_EQ(mapped.FindPrev(&c.v, c.start), c.prev);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListSearch,
    ::testing::Values(SearchCase{"EmptyList", {}, 1, -1, 100, false, -1, -1},
                      SearchCase{"OneMatching", {4}, 4, -1, 100, false, 0, 0},
                      SearchCase{"NextFromStart", {1, 2, 3, 2}, 2, 2, 100, false, 3, 1},
                      SearchCase{"SearchEndAtStart", {1, 2, 3, 2}, 2, 2, 2, false, -1, 1},
                      SearchCase{"StopFlagSet", {1, 2, 3, 2}, 2, 0, 100, true, -1, -1},
                      SearchCase{"NoMatch", {1, 2, 3}, 9, 0, 100, false, -1, -1}),
    [](const ::testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

TEST_F(ElementLists, MappedFindNextIgnoresStopAndSearchEnd)
{
    jXListMapFile<uint64_t> mapped;
    for (uint64_t x : {1, 2, 3, 2})
        mapped.Append(&x);
    ASSERT_TRUE(mapped.PrepareRead(1));
    std::atomic<bool> stop{true};
    mapped.m_pfStop = &stop;
    mapped.m_iSearchEnd = 0;
    const uint64_t v = 2;
    EXPECT_EQ(mapped.FindNext(&v, 2), 3);
}

TEST_F(ElementLists, MappedListReadsBackWhatWasAppendedThroughTheFile)
{
    jXListMapFile<uint64_t> list;
    std::vector<uint64_t> values(200000);
    std::iota(values.begin(), values.end(), uint64_t(1) << 40);
    // Mixed run lengths, so that writes straddle the 64 KiB buffer in every way.
    size_t at = 0;
    for (int32_t run : {1, 7, 8191, 8192, 8193, 50000, 1})
        list.AppendArray(values.data() + at, run), at += size_t(run);
    for (; at < values.size(); ++at)
        list.Append(&values[at]);
    const QString name = list.File().FileName();
    ASSERT_TRUE(list.PrepareRead(1));
    EXPECT_EQ(QFileInfo(name).size(), qint64(values.size() * 8 + 1)); // one trailing zero byte
    ASSERT_EQ(list.GetCount(), values.size());
    for (uint64_t i = 0; i < values.size(); i += 997)
        ASSERT_EQ(*list.GetAt(i), values[i]) << i;
    EXPECT_EQ(*list.GetAt(values.size() - 1), values.back());
}

TEST_F(ElementLists, EmptyMappedListBecomesReadable)
{
    jXListMapFile<uint8_t> list;
    ASSERT_TRUE(list.PrepareRead(1));
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(QFileInfo(list.File().FileName()).size(), 1);
}

TEST_F(ElementLists, PrepareReadTwiceMapsOnce)
{
    int maps = 0;
    MapFunctionGuard guard([&maps](QFile &f, qint64 size) { ++maps; return f.map(0, size); });
    jXListMapFile<uint64_t> list;
    const uint64_t v = 3;
    list.Append(&v);
    EXPECT_TRUE(list.PrepareRead(1));
    EXPECT_TRUE(list.PrepareRead(1));
    EXPECT_EQ(maps, 1);
}

TEST_F(ElementLists, FailedMappingFallsBackToTheSmallerDivisor)
{
    const int64_t kLimit = 600000;
    MapFunctionGuard guard([kLimit](QFile &f, qint64 size) -> uchar * {
        return size > kLimit ? nullptr : f.map(0, size); // as when the address space runs out
    });
    jXListMapFile<uint64_t> list;
    std::vector<uint64_t> values(100000);
    std::iota(values.begin(), values.end(), 0);
    list.AppendArray(values.data(), int32_t(values.size()));
    EXPECT_FALSE(list.PrepareRead(1)); // 800,001 bytes
    EXPECT_TRUE(list.PrepareRead(2));  // 400,000 bytes
    EXPECT_EQ(list.GetCount(), 50000u);
    EXPECT_EQ(list.m_i64Count, 100000u);
    EXPECT_EQ(*list.GetAt(49999), 49999u);
    EXPECT_FALSE(list.IsEmpty());
}

// The capture lists prepare the sample list only once the time stamps have mapped, so its
// first attempt may come with divisor 2; the bytes still buffered then belong in the file too.
TEST_F(ElementLists, FirstPrepareReadWithALargerDivisorMapsEveryCountedElement)
{
    jXListMapFile<uint8_t> list;
    std::vector<uint8_t> values(150000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = uint8_t(i * 7 + i / 256);
    list.AppendArray(values.data(), int32_t(values.size()));
    ASSERT_TRUE(list.PrepareRead(2));
    ASSERT_EQ(list.GetCount(), 75000u);
    EXPECT_EQ(list.File().MappedSize(), 75000);
    for (uint64_t i = 0; i < list.GetCount(); ++i)
        ASSERT_EQ(*list.GetAt(i), values[i]) << i;
    EXPECT_EQ(QFileInfo(list.File().FileName()).size(), 150001); // finished once
}

TEST_F(ElementLists, ClearAndDestructionDeleteTheTemporaryFiles)
{
    QString name;
    {
        jXListMapFile<uint64_t> list;
        name = list.File().FileName();
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QLatin1String("Jx")));
        const uint64_t v = 1;
        list.Append(&v);
        ASSERT_TRUE(list.PrepareRead(1));
        ASSERT_EQ(TempFiles().size(), 1);
        list.Clear();
        EXPECT_TRUE(TempFiles().isEmpty());
        EXPECT_EQ(list.GetCount(), 0u);

        // The next capture writes the same name again.
        for (uint64_t x : {5, 6})
            list.Append(&x);
        ASSERT_TRUE(list.PrepareRead(1));
        EXPECT_EQ(TempFiles(), QStringList{QFileInfo(name).fileName()});
        EXPECT_EQ(*list.GetAt(1), 6u);
    }
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ElementLists, AppendAfterFinishingContinuesTheFileInsteadOfTruncatingIt)
{
    jXListMapFile<uint64_t> list;
    std::vector<uint64_t> values(20000);
    std::iota(values.begin(), values.end(), 100);
    list.AppendArray(values.data(), int32_t(values.size()));
    ASSERT_TRUE(list.PrepareRead(1));
    const uint64_t late = 7;
    list.Append(&late);
    list.AppendArray(values.data(), 3);
    EXPECT_FALSE(list.HasFailed());
    ASSERT_TRUE(list.PrepareRead(1));
    ASSERT_EQ(list.GetCount(), values.size() + 4);
    EXPECT_EQ(QFileInfo(list.File().FileName()).size(), qint64((values.size() + 4) * 8 + 1));
    EXPECT_EQ(*list.GetAt(0), 100u);
    EXPECT_EQ(*list.GetAt(19999), 20099u);
    EXPECT_EQ(*list.GetAt(20000), 7u);
    EXPECT_EQ(*list.GetAt(20003), 102u);
}

TEST_F(ElementLists, UnopenableTemporaryFileMakesPrepareReadFail)
{
    const QString missing = m_dir.path() + QStringLiteral("/no/such/folder/Jx1.tmp");
    auto old = jx::data::SetTempNameFunction([missing] { return missing; });
    jXListMapFile<uint64_t> list;
    jx::data::SetTempNameFunction(old);
    std::vector<uint64_t> values(50000, 1);
    list.AppendArray(values.data(), int32_t(values.size())); // neither overruns nor stalls
    EXPECT_TRUE(list.HasFailed());
    EXPECT_FALSE(list.PrepareRead(1));
    EXPECT_FALSE(list.PrepareRead(2));
}

TEST_F(ElementLists, WriteFailingMidwayMakesPrepareReadFail)
{
    // A file-size limit makes the kernel refuse writes past 256 KiB, as a full disk would.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false, prepared = true;
    {
        jXListMapFile<uint64_t> list;
        std::vector<uint64_t> values(100000, 3);
        list.AppendArray(values.data(), int32_t(values.size()));
        failed = list.HasFailed();
        prepared = list.PrepareRead(1);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(prepared);
}

} // namespace
