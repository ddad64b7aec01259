// The display window over the capture: first and last entries, the jump back into the
// capture, and the column table against a plain search.
#include "apps/mixscope/data/CaptureViewRange.h"
#include "apps/mixscope/data/tests/SyntheticCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

CaptureLists &Steps()
{
    static CaptureLists lists;
    if (lists.EntryCount() == 0) {
        const uint8_t s[2] = {1, 0};
        for (uint64_t t : {1000, 2000, 3000, 4000, 5000})
            lists.AppendEntry(t, s);
    }
    return lists;
}

TEST(CaptureViewRangeTest, EmptyCaptureHasNoIndexesAndNoTable)
{
    CaptureLists empty;
    CaptureViewRange r;
    r.m_i64DisplayStart = 500;
    r.Update(empty, 100);
    EXPECT_EQ(r.m_i64CaptureEnd, 0u);
    EXPECT_EQ(r.m_iFirstIndex, 0u);
    EXPECT_EQ(r.m_iLastIndex, 0u);
    EXPECT_TRUE(r.m_piColumnIndex.empty());
}

TEST(CaptureViewRangeTest, DisplayStartOnAndBetweenEntries)
{
    const struct {
        uint64_t start, span, first, last;
    } cases[] = {
        {2500, 1000, 1, 3}, // between entries: the earlier one (the last is the entry after)
        {3000, 1000, 2, 3}, // exactly on an entry: that entry
        {0, 10000, 0, 4},   // before the capture: moved to its first entry
    };
    for (const auto &c : cases) {
        CaptureViewRange r;
        r.m_i64DisplayStart = c.start;
        r.m_i64DisplaySpan = c.span;
        r.Update(Steps(), 10);
        EXPECT_EQ(r.m_iFirstIndex, c.first) << c.start;
        EXPECT_EQ(r.m_iLastIndex, c.last) << c.start;
        EXPECT_EQ(r.m_i64CaptureEnd, 5000u);
    }
}

TEST(CaptureViewRangeTest, CaptureEndingBeforeTheDisplayJumpsBack)
{
    CaptureViewRange r;
    r.m_i64DisplayStart = 90000;
    r.m_i64DisplaySpan = 1500;
    EXPECT_TRUE(r.Update(Steps(), 10));
    EXPECT_EQ(r.m_i64DisplayStart, 3500u); // the last span-wide window
    r.m_i64DisplayStart = 90000;
    r.m_i64DisplaySpan = 8000;
    r.Update(Steps(), 10);
    EXPECT_EQ(r.m_i64DisplayStart, 1000u); // shorter than the span: its first time stamp
    EXPECT_FALSE(r.Update(Steps(), 10));   // nothing moved
}

TEST(CaptureViewRangeTest, ColumnTableMatchesAPlainSearch)
{
    const SyntheticCapture cap(200000);
    CaptureLists lists;
    cap.Fill(lists);
    CaptureViewRange r;
    r.m_i64DisplayStart = cap.ts[5000] + 1234;
    r.m_i64DisplaySpan = cap.ts[150000] - cap.ts[5000];
    const int width = 1777;
    r.Update(lists, width);
    ASSERT_EQ(r.m_piColumnIndex.size(), size_t(width) + 1);
    for (int j = 0; j < width; ++j) {
        const uint64_t t = uint64_t(double(r.m_i64DisplayStart) + double(r.m_i64DisplaySpan) * j / width);
        const uint64_t want = uint64_t(std::upper_bound(cap.ts.begin(), cap.ts.end(), t) - cap.ts.begin()) - 1;
        ASSERT_EQ(r.m_piColumnIndex[size_t(j)], want) << j;
    }
    EXPECT_EQ(r.m_piColumnIndex.back(), cap.ts.size());
    // A window past the capture end fills the rest with the last entry.
    r.m_i64DisplayStart = cap.ts.back() - 100;
    r.m_i64DisplaySpan = 1000000;
    r.Update(lists, 10);
    EXPECT_EQ(r.m_piColumnIndex[5], cap.ts.size() - 1);
}

} // namespace
