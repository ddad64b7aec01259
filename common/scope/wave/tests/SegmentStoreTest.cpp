// The history segments of a record: kept up to the count asked for (the oldest go), an oversized
// header refused, copies of a record sharing one store.
#include "common/scope/wave/WaveRecords.h"
#include "common/scope/wave/WaveSegmentStore.h"

#include <gtest/gtest.h>

#include <vector>

// Checks which segments a WaveSegmentStore keeps and which it refuses. Segments go in through
// Accept and are read with at(), where index 0 is the oldest one kept. The number in header[0]
// identifies each segment after older ones have gone.
TEST(SegmentStore, KeepsTheNewestUpToItsCount)
{
    WaveSegmentStore store(5);
    std::vector<uint16_t> header(4);
    for (uint16_t k = 0; k < 7; ++k) {
        header[0] = k;
        ASSERT_TRUE(store.Accept(0, 4, header.data(), int(header.size()), 0x3));
    }
    ASSERT_EQ(store.size(), 5);   // the capacity
    // Of the headers 0 to 6, five fit, so 0 and 1 are gone.
    EXPECT_EQ(store.at(0).header[0], 2);
    store.SetCount(2);
    ASSERT_EQ(store.size(), 2);
    EXPECT_EQ(store.at(0).header[0], 5);
    EXPECT_EQ(store.at(1).header[0], 6);
    EXPECT_TRUE(store.at(2).header.empty());
    // With a count of 0 a segment is accepted but not kept; the negative count below lets segments
    // be kept again.
    store.SetCount(0);
    EXPECT_TRUE(store.Accept(1, 4, header.data(), 4, 0x1));
    EXPECT_EQ(store.size(), 0);
    store.SetCount(-1);
    ASSERT_TRUE(store.Accept(1, 4, header.data(), 4, 0x1));
    EXPECT_EQ(store.at(0).position, 1);
    EXPECT_EQ(store.at(0).mask, 0x1u);
    store.Clear();
    EXPECT_EQ(store.size(), 0);
}

TEST(SegmentStore, RefusesHeadersItCannotHold)
{
    WaveSegmentStore store;
    std::vector<uint16_t> big(WaveSegmentStore::kMaxHeaderWords + 1);
    EXPECT_FALSE(store.Accept(0, 4, big.data(), int(big.size()), 1));
    EXPECT_FALSE(store.Accept(0, 4, big.data(), -1, 1));
    EXPECT_FALSE(store.Accept(0, 4, nullptr, 3, 1));
    EXPECT_EQ(store.size(), 0);
    WAVE_DATA w;
    w.segmentStore = std::make_shared<WaveSegmentStore>();
    // The copy shares the store through its shared_ptr, so a segment accepted through w shows up
    // here too.
    const WAVE_DATA copy = w;
    ASSERT_TRUE(w.segmentStore->Accept(0, 4, big.data(), 8, 1));
    EXPECT_EQ(copy.segmentStore->size(), 1);
}
