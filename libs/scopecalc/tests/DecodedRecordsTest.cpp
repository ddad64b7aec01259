// The decoded records of the oscilloscope host, scripted through the test plug-in: groups and
// their flags, time stamps, windows, the conversion cache, the sequential readers and the text
// search, the last record's text and texts that fill the plug-in's buffers.
#include "libs/scopecalc/tests/DecodeFixture.h"
#include "libs/scopecalc/tests/ScopeDecodeRuns.h"

#include "core/decode/tests/RecorderControl.h"

#include <memory>

namespace {

constexpr uint64_t kPeriod = 1000000; // 1 us a sample

class DecodedRecords : public ScopeDecodeTest
{
protected:
    void SetUp() override
    {
        ScopeDecodeTest::SetUp();
        recorder.Reset();
        list = ChangeList({{0, 1}, {1000, 2}});
    }
    // A finished run whose records are the codes at the positions.
    std::unique_ptr<dso::LaDecodeHandler> Run(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos)
    {
        recorder.Records(codes, pos);
        auto h = std::make_unique<dso::LaDecodeHandler>(appFolder(), tempFolder(), nullptr);
        h->SetDecodeName("R", TestPlugin("dec_test_recorder"), "Recorder");
        h->SetWaveData(list.get(), false, 1000000, 0);
        EXPECT_TRUE(h->StartDecode(nullptr, true));
        EXPECT_EQ(h->GetEVPSize(), codes.size());
        return h;
    }

    RecorderControl recorder{TestPlugin("dec_test_recorder")};
    WfmListPtr list;
};

TEST_F(DecodedRecords, EdgeCases)
{
    struct Case {
        std::string what;
        bool holds;
    };
    std::vector<Case> cases;
    {
        // 40 records at one position, then two more: groups of 31 and 9.
        std::vector<uint32_t> codes(40, 0x21);
        std::vector<int64_t> pos(40, 5);
        codes.insert(codes.end(), {0x30, 0x31});
        pos.insert(pos.end(), {7, 9});
        auto h = Run(codes, pos);
        const QList<DECODE_PROCESS_DATA> &flags = *h->GetDecodeInfo();
        bool split = flags.size() == 42;
        for (int i = 0; split && i < 40; ++i)
            split = (flags[i] & kRecordGroupMask) == (i < 31 ? 31 : 9);
        cases.push_back({"40 records at one position: 31 flags of 31, then 9 of 9", split});
        uint32_t index = 0;
        LA_DECODE_DATA a, b;
        const bool first = h->GetDecodeDataCvt(index, 42, a);
        const uint32_t afterFirst = index;
        const bool second = h->GetDecodeDataCvt(index, 42, b);
        cases.push_back({"... and GetDecodeDataCvt gives the two groups",
                         first && second && afterFirst == 31 && index == 40 && a.text == "list31:33" &&
                             b.text == "list9:33" && a.i64Time == 5 * int64_t(kPeriod)});
        cases.push_back({"GetTimestamp at the record count is 0", h->GetTimestamp(42) == 0 &&
                                                                     h->GetTimestamp(41) == 9 * int64_t(kPeriod)});
        LA_DECODE_DATA out;
        cases.push_back({"GetDecodeData checks the index", !h->GetDecodeData(42, out) && h->GetDecodeData(41, out)});
        cases.push_back({"... and gives the position and the group's text", out.i64Time == 9 && out.text == "Code 31"});
        bool found = false;
        int at = 0;
        const int64_t t = h->FindTextBoundary(10 * kPeriod, true, "Code", at, found);
        cases.push_back({"FindTextBoundary forward past the last record: -1, not found", t == -1 && !found});
    }
    {
        // A window that ends before the first record.
        auto h = Run({0x10, 0x11, 0x12}, {10, 20, 30});
        uint32_t first = 99, last = 99;
        const bool ok = h->GetDecodeCvtRange(0, 5 * int64_t(kPeriod), &first, &last);
        cases.push_back({"a window before the first record: first 0, last 1", ok && first == 0 && last == 1});
        const int before = recorder.Conversions();
        QList<LA_DECODE_DATA> *one = h->DecodeDataCvt(15 * kPeriod, 25 * kPeriod);
        const int once = recorder.Conversions() - before;
        QList<LA_DECODE_DATA> *two = h->DecodeDataCvt(15 * kPeriod, 25 * kPeriod);
        cases.push_back({"a repeated window is converted once",
                         one == two && once == 3 && recorder.Conversions() - before == once && one->size() == 3});
        cases.push_back({"... its records in ps", one->size() == 3 && one->at(2).i64Time == 30 * int64_t(kPeriod)});
    }
    {
        // The last record has its text in every reader.
        auto h = Run({0x10, 0x11, 0x4C, 0x12}, {10, 20, 30, 40});
        QString text;
        cases.push_back({"the last record's text", h->GetDecodeData(3, text) && text == "Code 12"});
        std::vector<DECODE_DATA_LITE> rows;
        DECODE_DATA_LITE row{};
        h->GetDecodeGetNextText(nullptr);
        while (h->GetDecodeGetNextText(&row))
            rows.push_back(row);
        cases.push_back({"the sequential reader reaches the last record",
                         rows.size() == 4 && QByteArray(rows[3].szText) == "Code 12" &&
                             rows[3].i64Start == 40 * int64_t(kPeriod) && rows[3].i64End == 1000 * int64_t(kPeriod)});
        // 70 bytes with a two-byte character across byte 63: cut before the character.
        cases.push_back({"a text of 64 bytes or more is cut to 63 at a character boundary",
                         rows.size() == 4 && QByteArray(rows[2].szText) == QByteArray(60, 'L') + "\xC3\xA9"});
        bool found = false;
        int at = 0;
        const int64_t t = h->FindTextBoundary(35 * kPeriod, true, "12", at, found);
        cases.push_back({"the search finds the last record", found && at == 3 && t == 40 * int64_t(kPeriod)});
        found = false;
        const int64_t back = h->FindTextBoundary(45 * kPeriod, false, "Code 10", at, found);
        cases.push_back({"... and searches backward to the first", found && at == 0 && back == 10 * int64_t(kPeriod)});
        LA_DECODE_DATA fast;
        uint32_t index = 0;
        uint64_t next = 0;
        const bool got = h->GetDecodeFast(index, 4, 25 * int64_t(kPeriod), fast, next, false);
        cases.push_back({"GetDecodeFast from a time", got && index == 3 && fast.i64Time == 30 * int64_t(kPeriod) &&
                                                          next == 40 * kPeriod});
        uint32_t back2 = 3;
        h->SeekBackOneIndex(back2);
        cases.push_back({"SeekBackOneIndex to the group before", back2 == 2});
    }
    {
        // Texts a plug-in leaves without their NUL end at the buffer.
        auto h = Run({0x10}, {10});
        recorder.Unterminated(true);
        QString label, reduced;
        h->GetDecodeData(0, label);
        reduced = h->GetDecodeData_Reduced(0);
        cases.push_back({"DataConv's text ends within its 128 bytes", label == QString(127, 'U') && reduced == label});
        cases.push_back({"ChannelName's too", h->GetDecodeChName(0) == QString(127, 'C')});
        cases.push_back({"GetReportColumnStr's too", h->GetReportColumnString(nullptr) == QString(1023, 'R')});
        recorder.Unterminated(false);
    }
    for (const Case &c : cases)
        EXPECT_TRUE(c.holds) << c.what;
}

TEST_F(DecodedRecords, IdleGroupsAreMarked)
{
    // 0xEE converts to nothing, 0x1D to "idle": both idle; a plain record is not.
    auto h = Run({0xEE, 0x1D, 0x20}, {1, 2, 3});
    const QList<DECODE_PROCESS_DATA> &flags = *h->GetDecodeInfo();
    ASSERT_EQ(flags.size(), 3);
    EXPECT_EQ(flags[0], 1 | kRecordNoLabel);
    EXPECT_EQ(flags[1], 1 | kRecordNoLabel);
    EXPECT_EQ(flags[2], 1);
    EXPECT_TRUE(h->PreCheckDecodeData());
    EXPECT_EQ(h->GetDecodeFirstTS(), int64_t(kPeriod));
    h->ClearDecodeData();
    EXPECT_FALSE(h->PreCheckDecodeData());
    LA_DECODE_DATA out;
    EXPECT_FALSE(h->GetDecodeData(0, out));
}

} // namespace
