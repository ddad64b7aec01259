// The two readers of a customised report run: a decoder's report line by line, and the values of
// channel and bus labels at the capture entries where they change.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/reports/custom/CustRptLineReader.h"
#include "apps/mixscope/reports/custom/LabelValueCursor.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CustRptLineReader, TitleLineGivesColourPairsAndNames)
{
    const char text[] = "||000000FFFFFF||Clock,A,B\r\n|@00|@5,\"x\",\"y\"\r\n";
    CustRptLineReader r;
    r.Attach(text);
    EXPECT_EQ(r.Colour(0), QColor(0, 0, 0));
    EXPECT_EQ(r.Colour(1), QColor(255, 255, 255));
    EXPECT_FALSE(r.Colour(2).isValid());
    EXPECT_EQ(r.Names(), (QStringList{"||000000FFFFFF||Clock", "A", "B"}));
    ASSERT_TRUE(r.HasLine());
    EXPECT_EQ(r.Clock(), 5);
    EXPECT_EQ(r.FieldText(1), "x"); // field 1 is A
    r.Advance();
    EXPECT_FALSE(r.HasLine());
}

// An empty title keeps its place: the I2C decoder's "Information" is field 12, after an empty 11.
TEST(CustRptLineReader, EmptyTitlesKeepTheirPlaces)
{
    CustRptLineReader r;
    r.Attach("||000000FFFFFF||Clock,A,,B\r\n|@00000000|@1,\"a\",\"\",\"b\"\r\n");
    EXPECT_EQ(r.Names(), (QStringList{"||000000FFFFFF||Clock", "A", "", "B"}));
    EXPECT_EQ(r.FieldText(int(r.Names().indexOf("B"))), "b");
    CustRptLineReader none;
    none.Attach(nullptr);
    EXPECT_FALSE(none.HasLine());
    CustRptLineReader headOnly;
    headOnly.Attach("||000000FFFFFF||Clock,A");
    EXPECT_FALSE(headOnly.HasLine());
}

// Lines that end with a bare line feed: a field ends with its own line, whatever follows.
TEST(CustRptLineReader, AFieldEndsWithItsLine)
{
    CustRptLineReader r;
    r.Attach("||000000FFFFFF||Clock,A\n|@0000|@1,x\n|@0000|@2,y,z\r\n");
    EXPECT_EQ(r.Clock(), 1);
    EXPECT_EQ(r.FieldText(1), "x");
    EXPECT_EQ(r.FieldText(2), "");
    r.Advance();
    EXPECT_EQ(r.Clock(), 2);
    EXPECT_EQ(r.FieldText(1), "y");
}

TEST(CustRptLineReader, LineColoursFollowTheCodesOfTheLine)
{
    CustRptLineReader r;
    r.Attach("||000000FFFFFF0000FF00FF00||Clock,A,B,C\r\n");
    const struct {
        const char *line;
        int field;
        bool found;
        QColor text, fill;
    } cases[] = {
        {"|@0123X0|@1,a,b,c", 0, true, QColor(0, 0, 0), QColor(255, 255, 255)},
        {"|@0123X0|@1,a,b,c", 1, true, QColor(255, 0, 0), QColor(0, 255, 0)},
        {"|@0123X0|@1,a,b,c", 2, false, {}, {}}, // "X": no colours
        {"|@01|@1,a", 1, false, {}, {}},         // the prefix ends before field 1's codes
        {"|@0W|@1,a", 0, false, {}, {}},         // "W" is no base-32 digit
        {"||000000FFFFFF0000FF00FF00||x", 1, true, QColor(255, 0, 0), QColor(0, 255, 0)},
        {"plain", 0, false, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.line) + " field " + std::to_string(c.field));
        QColor text, fill;
        EXPECT_EQ(r.LineColours(c.line, c.field, &text, &fill), c.found);
        if (c.found) {
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(fill, c.fill);
        }
    }
}

// The merged cell is written so that the report model, which takes a backslash before any byte
// as that byte and splits at commas outside quotes, shows the decoder's text again.
TEST(CustRptLineReader, FieldTextsAreEscapedForTheMergedLine)
{
    const struct {
        const char *field; // as the decoder wrote it
        const char *cell;  // in the merged line
    } cases[] = {
        {"\"plain\"", "plain"},
        {"\"a,b\"", "\"a,b\""},           // a comma: quoted again
        {"\"\\\\\"", "\\\\"},             // two backslashes: one backslash, escaped
        {"\"a\\,b\"", "\"a,b\""},         // a backslash before another byte goes
        {"\"say \\\"hi\\\"\"", "say \\\"hi\\\""},
        {"\"q\\\", r\"", "\"q\\\", r\""}, // quote and comma together
        {"\"C:\\\\dir\"", "C:\\\\dir"},
        {"bare", "bare"},
        {"\"\"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const std::string text = std::string("||000000FFFFFF||Clock,A,B\r\n|@0000|@7,") + c.field + ",\"next\"\r\n";
        CustRptLineReader r;
        r.Attach(text.c_str());
        EXPECT_EQ(r.FieldText(1).toStdString(), c.cell);
        EXPECT_EQ(r.FieldText(2), "next");
        EXPECT_EQ(r.FieldText(0), "");
        EXPECT_EQ(r.FieldText(3), "");
    }
}

CaptureLists *MakeCapture(const std::vector<std::pair<uint64_t, uint16_t>> &entries)
{
    auto *lists = new CaptureLists;
    lists->SetChannelBits(16);
    for (const auto &[t, v] : entries) {
        const uint8_t bytes[2] = {uint8_t(v), uint8_t(v >> 8)};
        lists->AppendEntry(t, bytes);
    }
    lists->PrepareForRead();
    return lists;
}

TEST(LabelValueCursor, ABusOfChannelsThreeToZeroReversesTheBits)
{
    std::unique_ptr<CaptureLists> lists(MakeCapture({{0, 0x0}, {1000, 0x1}, {2000, 0x8}, {3000, 0x38}, {4000, 0x3}}));
    CHINFO labels[2];
    std::strcpy(labels[0].szName, "BUS");
    labels[0].iType = kLabelGroup;
    const int32_t channels[4] = {3, 2, 1, 0};
    labels[0].SetChannels(channels, 4);
    labels[0].uiValueType = kValueBin;
    std::strcpy(labels[1].szName, "DEC");
    labels[1].iType = kLabelDecode;
    LabelValueCursor c;
    c.Init(lists.get(), labels, 2, {0, 1, 7}, 1000);
    EXPECT_EQ(c.IndexOfLabel("BUS"), 0);
    EXPECT_EQ(c.IndexOfLabel("DEC"), 1);
    EXPECT_EQ(c.IndexOfLabel("none"), -1);
    EXPECT_EQ(c.Value(1), ""); // a decode label has no value
    EXPECT_EQ(c.Value(2), "");
    std::vector<std::pair<uint64_t, std::string>> seen;
    do {
        seen.emplace_back(c.Clock(), c.Value(0).toStdString());
    } while (c.Next());
    EXPECT_TRUE(c.AtEnd());
    // Entry 3000 changes only channels 4 and 5, which no label watches.
    EXPECT_EQ(seen, (std::vector<std::pair<uint64_t, std::string>>{{0, "0000"}, {1, "1000"}, {2, "0001"}, {4, "1100"}}));
    EXPECT_EQ(c.LastValue(0), "1100");
    EXPECT_EQ(c.LastValue(5), "");
}

TEST(LabelValueCursor, ASteadyCaptureStopsOnceAtItsFirstEntry)
{
    std::unique_ptr<CaptureLists> lists(MakeCapture({{0, 0x1}, {1000, 0x101}, {2000, 0x201}}));
    CHINFO label;
    std::strcpy(label.szName, "CH0");
    label.iType = kLabelSignal;
    const int32_t ch = 0;
    label.SetChannels(&ch, 1);
    LabelValueCursor c;
    c.Init(lists.get(), &label, 1, {0}, 0);
    ASSERT_FALSE(c.AtEnd());
    EXPECT_EQ(c.Clock(), 0u);
    EXPECT_EQ(c.Value(0), "1");
    EXPECT_FALSE(c.Next());
    EXPECT_TRUE(c.AtEnd());
}

} // namespace
