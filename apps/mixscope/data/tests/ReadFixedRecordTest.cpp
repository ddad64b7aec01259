// One sample record out of the sample-byte list: in memory (where the list is cut into chunks)
// and mapped, across a chunk's end, at both ends of the list and past it.
#include "core/data/CaptureLists.h"
#include "core/data/jXListRAM.h"
#include "apps/mixscope/data/tests/TempFolderFixture.h"

#include <vector>

namespace {

class ReadFixedRecord : public TempFolderTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Sample bytes written straight into the list: byte k is (k * 7 + 3) mod 251.
    static uint8_t ByteAt(uint64_t k) { return uint8_t((k * 7 + 3) % 251); }

    void Fill(CaptureLists &lists, uint16_t recordBytes, uint64_t records)
    {
        if (GetParam())
            lists.UseMappedLists();
        lists.m_u16SampleBytes = recordBytes;
        std::vector<uint8_t> bytes(recordBytes * records);
        for (uint64_t k = 0; k < bytes.size(); ++k)
            bytes[k] = ByteAt(k);
        for (uint64_t done = 0; done < bytes.size(); done += 4096)
            lists.m_pSamples->AppendArray(bytes.data() + done, int32_t(std::min<uint64_t>(4096, bytes.size() - done)));
        ASSERT_TRUE(lists.PrepareForRead());
        ASSERT_EQ(lists.m_pSamples->GetCount(), bytes.size());
    }

    static std::vector<uint8_t> Expected(uint16_t recordBytes, int64_t index)
    {
        std::vector<uint8_t> b(recordBytes);
        for (uint16_t k = 0; k < recordBytes; ++k)
            b[k] = ByteAt(uint64_t(index) * recordBytes + k);
        return b;
    }

    static std::vector<uint8_t> Read(const CaptureLists &lists, int32_t index)
    {
        std::vector<uint8_t> out(lists.m_u16SampleBytes + 4, 0xEE);
        lists.ReadFixedRecord(index, out.data());
        for (size_t k = lists.m_u16SampleBytes; k < out.size(); ++k)
            EXPECT_EQ(out[k], 0xEE) << "written past the record";
        out.resize(lists.m_u16SampleBytes);
        return out;
    }
};

constexpr uint64_t kChunk = jXListRAM<uint8_t>::kChunkElements;

} // namespace

TEST_P(ReadFixedRecord, RecordsAcrossAChunkEndComeInTheirByteOrder)
{
    // 6-byte records do not divide the 32,768-byte chunks: record 5461 starts 2 bytes before
    // the first chunk's end.
    CaptureLists lists;
    Fill(lists, 6, 12000);
    const int32_t straddling = int32_t(kChunk / 6);
    ASSERT_LT(uint64_t(straddling) * 6, kChunk);
    ASSERT_GT(uint64_t(straddling) * 6 + 6, kChunk);
    for (int32_t i : {0, 1, straddling - 1, straddling, straddling + 1, 10922, 11999})
        EXPECT_EQ(Read(lists, i), Expected(6, i)) << i;
}

TEST_P(ReadFixedRecord, IndexOutsideTheListGivesZeros)
{
    CaptureLists lists;
    Fill(lists, 2, 1000);
    const std::vector<uint8_t> zeros(2, 0);
    EXPECT_EQ(Read(lists, 999), Expected(2, 999));
    for (int32_t i : {1000, 1001, INT32_MAX, -1, INT32_MIN})
        EXPECT_EQ(Read(lists, i), zeros) << i;
}

TEST_P(ReadFixedRecord, WideRecordsOfTheChannelWidths)
{
    CaptureLists lists;
    if (GetParam())
        lists.UseMappedLists();
    lists.SetChannelBits(256);   // 32 bytes: 1,024 records to a chunk
    std::vector<uint8_t> sample(32);
    for (uint64_t i = 0; i < 3000; ++i) {
        for (int k = 0; k < 32; ++k)
            sample[size_t(k)] = uint8_t(i * 32 + uint64_t(k));
        ASSERT_TRUE(lists.AppendEntry(i * 10, sample.data()));
    }
    ASSERT_TRUE(lists.PrepareForRead());
    std::vector<uint8_t> out(32);
    lists.ReadFixedRecord(1023, out.data());   // last record of the first chunk
    EXPECT_EQ(std::vector<uint8_t>(lists.Sample(1023), lists.Sample(1023) + 32), out);
    lists.ReadFixedRecord(1024, out.data());
    EXPECT_EQ(out[0], uint8_t(1024 * 32));
    EXPECT_EQ(out[31], uint8_t(1024 * 32 + 31));
    lists.ReadFixedRecord(2999, out.data());
    EXPECT_EQ(out[5], uint8_t(2999 * 32 + 5));
}

INSTANTIATE_TEST_SUITE_P(Storage, ReadFixedRecord, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Mapped" : "Ram"; });
