// The sample-access callback the host gives the plug-ins, over a capture in CaptureLists.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/data/StorageRule.h"
#include "core/decode/DecodeResultBuffer.h"
#include "core/decode/LaDecodeThread.h"

#include <QFileInfo>

#include <cstring>

namespace {

using SampleAccessTest = DecodeHostTest;

// Calls the callback directly on a hand-filled worker, with no plug-in or decode run. An answer
// has two parts: the level bytes in effect at the index, and the index of the next change, or -1
// when none follows.
TEST_F(SampleAccessTest, ServesTheChangeInEffect)
{
    auto capture = MakeCapture({{0, 0x11}, {10, 0x22}, {40, 0x33}}, 1000000);
    LaDecodeThread worker;
    worker.m_pCapture = capture.get();
    worker.m_u64Multiplier = 1000000;
    // Index times multiplier gives the time stamp, so this is the change at 40: 40 * 1000000 =
    // 40000000. Index 41 lies beyond it.
    worker.m_i64LastTimeStamp = 40000000;
    struct Row {
        int64_t index;
        uint8_t first; // word[0]; every other byte must be 0
        int64_t next;
    };
    // Index 7 comes after 39, so a lookup that could only move forward would fail here.
    const Row rows[] = {
        {0, 0x11, 10}, {5, 0x11, 10}, {10, 0x22, 40}, {39, 0x22, 40}, {7, 0x11, 10},
        {40, 0x33, -1}, // the last stored change itself
        {41, 0, -1},    // past the capture: all 16 bytes zero
        {-1, 0, -1},
    };
    // The callback takes no context argument and finds its capture through this global, so it is
    // set before the first call.
    CurrentDecodeWorker = &worker;
    for (const Row &r : rows) {
        uint8_t word[16];
        // The 0xAA fill exposes bytes the callback leaves unwritten.
        std::memset(word, 0xAA, sizeof word);
        EXPECT_EQ(DecodeSampleAccess(r.index, word), r.next) << r.index;
        EXPECT_EQ(word[0], r.first) << r.index;
        for (int k = 1; k < 16; ++k)
            ASSERT_EQ(word[k], 0) << r.index << " byte " << k;
    }
    EXPECT_EQ(DecodeDataCheck(nullptr, nullptr, 0), 0u);
    CurrentDecodeWorker = nullptr;
    uint8_t word[16];
    EXPECT_EQ(DecodeSampleAccess(0, word), -1);
    EXPECT_EQ(DecodeDataCheck(nullptr, nullptr, 0), 1u);
}

} // namespace

namespace {

using ResultBufferTest = DecodeHostTest;

TEST_F(ResultBufferTest, CopiesOnTheHeapOrInAMappedTemporaryFile)
{
    const std::vector<int64_t> positions{3, 1, 4, 1, 5, 9, 2, 6};
    const uint64_t bytes = positions.size() * sizeof(int64_t);
    for (bool heap : {true, false}) {
        // No memory to spare: the copy goes to its file.
        auto previous = jx::data::SetAvailableMemoryFunction(
            heap ? jx::data::AvailableMemoryFunction() : jx::data::AvailableMemoryFunction([] { return uint64_t(0); }));
        DecodeResultBuffer buffer;
        EXPECT_TRUE(QFileInfo(buffer.FileName()).fileName().startsWith(QStringLiteral("Jx%1_").arg(QCoreApplication::applicationPid())));
        EXPECT_EQ(QFileInfo(buffer.FileName()).absolutePath() + "/", TempFolder());
        const void *copy = buffer.Store(positions.data(), bytes);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(buffer.OnHeap(), heap);
        EXPECT_EQ(std::memcmp(copy, positions.data(), bytes), 0);
        // Eight positions of 8 bytes make 64, the file's size when mapped. QFileInfo also gives 0
        // for a file that does not exist.
        EXPECT_EQ(QFileInfo(buffer.FileName()).size(), heap ? 0 : qint64(bytes));
        buffer.Release();
        EXPECT_EQ(buffer.Data(), nullptr);
        EXPECT_EQ(QFileInfo(buffer.FileName()).size(), 0);
        // Puts the earlier memory query back, so the zero answer does not reach later tests.
        jx::data::SetAvailableMemoryFunction(previous);
    }
}

} // namespace
