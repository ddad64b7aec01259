// The decoded records after a run: groups and record flags, the readers by index, time and text.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RecorderControl.h"

#include "core/data/jXListRAM.h"

namespace {

class DecodedRecordsTest : public DecodeHostTest
{
protected:
    void SetUp() override
    {
        DecodeHostTest::SetUp();
        control.Reset();
        // The capture's last stored change is at sample 900 (1 us a sample).
        capture = MakeCapture({{0, 1}, {900, 2}}, 1000000);
    }
    void TearDown() override
    {
        control.Reset();
        DecodeHostTest::TearDown();
    }
    // Decodes the records given (as the plug-in returns them).
    void Decode(LaDecodeHandler &h, const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos)
    {
        control.Records(codes, pos);
        Wire(h);
        h.SetDecodeData(capture.get(), nullptr, false, 1000000, 0, 0);
        h.SetDecodeName(recorder);
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h));
        ASSERT_EQ(h.RecordCount(), codes.size());
    }
    std::vector<uint8_t> Flags(const LaDecodeHandler &h)
    {
        return std::vector<uint8_t>(h.GetRecordFlags(), h.GetRecordFlags() + h.RecordCount());
    }

    QString recorder = TestPluginPath("dec_test_recorder");
    RecorderControl control{recorder};
    std::unique_ptr<CaptureLists> capture;
};

TEST_F(DecodedRecordsTest, RecordFlags)
{
    struct Row {
        const char *what;
        std::vector<uint32_t> codes;
        std::vector<int64_t> pos;
        std::vector<uint8_t> flags;
    };
    std::vector<uint32_t> forty(40, 0x30);
    std::vector<int64_t> fortyAt(40, 7);
    std::vector<uint8_t> fortyFlags(31, 31);
    fortyFlags.insert(fortyFlags.end(), 9, 9);
    const Row rows[] = {
        {"40 records at one position form groups of 31 and 9", forty, fortyAt, fortyFlags},
        {"idle and no label", {0x30, 0x1D, 0xEE}, {1, 2, 3}, {1, 1 | 0x20, 1 | 0x20}},
        {"a group after an idle one does not inherit its label", {0x1D, 0x0E}, {1, 2}, {1 | 0x20, 1}},
        {"a group of two", {0x30, 0x31, 0x32}, {5, 5, 6}, {2, 2, 1}},
    };
    for (const Row &r : rows) {
        LaDecodeHandler h;
        Decode(h, r.codes, r.pos);
        EXPECT_EQ(Flags(h), r.flags) << r.what;
        EXPECT_EQ(h.GetRecordFlagCount(), r.codes.size() + 1) << r.what; // and the closing NUL
    }
}

TEST_F(DecodedRecordsTest, ReadersByIndexAndTime)
{
    LaDecodeHandler h;
    // Groups: {10}, {20, 20}, {30}, {40, 40, 40} (the trailing group).
    Decode(h, {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}, {10, 20, 20, 30, 40, 40, 40});
    const int64_t m = 1000000;
    EXPECT_EQ(h.GetTimestamp(7), -1);
    EXPECT_EQ(h.GetTimestamp(6), 40 * m);
    EXPECT_EQ(h.GetDecodeFirstTS(), 10 * m);
    uint32_t first = 99, last = 99;
    ASSERT_TRUE(h.GetDecodeCvtRange(0, 5 * m, &first, &last));
    EXPECT_EQ(first, 0u);
    ASSERT_TRUE(h.GetDecodeCvtRange(50 * m, 60 * m, &first, &last));
    EXPECT_EQ(last, 6u);
    ASSERT_TRUE(h.GetDecodeCvtRange(20 * m, 30 * m, &first, &last));
    EXPECT_EQ(first, 0u); // one group before the window
    EXPECT_EQ(last, 6u);  // one group beyond it, to its last record

    // The whole window converts every group, the trailing one included.
    jXListRAM<LA_DECODE_DATA> *list = h.DecodeDataCvt(0, uint64_t(100 * m));
    ASSERT_EQ(list->GetCount(), 4u);
    EXPECT_EQ(list->GetAt(0)->text, "Code 41");
    EXPECT_EQ(list->GetAt(1)->text, "list2:66");
    EXPECT_EQ(list->GetAt(3)->i64Time, 40 * m);
    EXPECT_EQ(list->GetAt(3)->text, "list3:69");
    EXPECT_EQ(list->GetAt(0)->crText, 0x000000FFu);
    EXPECT_EQ(list->GetAt(0)->crFill, 0x00FF0041u);
    EXPECT_EQ(h.DecodeDataCvt(0, uint64_t(100 * m)), list); // the same window converts nothing

    LA_DECODE_DATA one;
    ASSERT_TRUE(h.GetDecodeData(1, &one));
    EXPECT_EQ(one.text, "list2:66");
    EXPECT_EQ(one.i64Time, 20);
    EXPECT_EQ(h.GetDecodeData_Reduced(0), "41");
}

TEST_F(DecodedRecordsTest, TextRowsCoverEveryGroupOnce)
{
    LaDecodeHandler h;
    Decode(h, {0x41, 0x4C, 0x43, 0x44}, {10, 20, 30, 30});
    ASSERT_TRUE(h.GetDecodeGetNextText(nullptr));
    std::vector<DECODE_DATA_LITE> rows;
    DECODE_DATA_LITE row;
    std::memset(&row, 0xAB, sizeof row);
    while (h.GetDecodeGetNextText(&row))
        rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].keep[0], 0xAB); // the writers' own byte stays
    EXPECT_STREQ(rows[0].szText, "Code 41");
    EXPECT_EQ(rows[0].i64End, 20 * 1000000);
    // A 70-byte label: cut to 63 bytes without splitting its two-byte character.
    EXPECT_EQ(std::strlen(rows[1].szText), 62u);
    EXPECT_EQ(QString::fromUtf8(rows[1].szText), QString(60, 'L') + QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(rows[2].i64Start, 30 * 1000000);
    EXPECT_EQ(rows[2].i64End, 900 * 1000000); // the capture's last stored change
}

TEST_F(DecodedRecordsTest, TextSearch)
{
    LaDecodeHandler h;
    Decode(h, {0x41, 0x42, 0x41, 0x41}, {10, 20, 30, 40});
    int32_t index = 0;
    bool found = false;
    const int64_t m = 1000000;
    EXPECT_EQ(h.FindTextBoundary(0, true, "Code 41", &index, &found), 10 * m);
    EXPECT_TRUE(found);
    const int64_t again = h.FindTextBoundary(10 * m, true, "Code 41", &index, &found);
    EXPECT_EQ(again, 30 * m); // not the same group again
    EXPECT_EQ(index, 2);
    found = false;
    EXPECT_EQ(h.FindTextBoundary(35 * m, false, "Code 42", &index, &found), 20 * m);
    found = false;
    EXPECT_EQ(h.FindTextBoundary(0, true, "nothing", &index, &found), -1);
    EXPECT_FALSE(found);
}

} // namespace
