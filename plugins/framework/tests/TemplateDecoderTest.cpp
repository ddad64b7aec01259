// The decoder template through a small plug-in on it (tests/templateplugin), loaded by the
// headless decode host: the data check, the decode range, the packed option words, the channel
// names and the 64-bit value texts of its labels.
#include "plugins/framework/export/TemplateDecoder.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class TemplateProbe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a plug-in that did not load.
        ASSERT_TRUE(host.Load(QString(JX_TEST_PLUGIN_DIR) + "/dec_test_template.so")) << host.Error().toStdString();
        ASSERT_TRUE(host.DefaultSettings());
        // Level changes of channel 0 at 10, 20, 30 and 40 over 100 samples.
        capture = Capture::FromLevels({{10, 0, true}, {20, 0, false}, {30, 0, true}, {40, 0, false}}, 100);
        // The host is given the address, so the capture is a fixture member and lives through the
        // test body.
        host.SetCapture(&capture, 1000000);
    }
    DecodeHost host;
    Capture capture;
};

} // namespace

TEST_F(TemplateProbe, NoDataReturnsNothingAndLeavesThePublishedArrays)
{
    Capture empty;
    host.SetCapture(&empty, 1000000);
    // Marker arrays: comparing the pointers afterwards shows that a decode without data neither
    // clears nor replaces what was published.
    int64_t positions[1] = {7};
    uint32_t codes[1] = {9};
    host.Cfg().pPositions = positions;
    host.Cfg().pCodes = codes;
    EXPECT_EQ(host.Bind().Analysis(&host.Cfg()), 0);
    EXPECT_EQ(host.Cfg().pPositions, positions);
    EXPECT_EQ(host.Cfg().pCodes, codes);
}

// One range setting: from and to are choice indexes, and the cursors are sample positions that
// matter only when a choice names them.
struct RangeCase {
    const char *name;
    uint32_t from, to;
    int64_t cursorT, cursorA;
    std::vector<int64_t> positions;
};

TEST_F(TemplateProbe, TheRangeChoicesPickTheirPositions)
{
    // With T at 25, the second case drops the edges at 10 and 20 and keeps 30 and 40. In the
    // fourth, the range would run from A at 35 back to T at 15, so it holds nothing.
    const RangeCase cases[] = {
        {"whole buffer", 0, 0, 0, 0, {10, 20, 30, 40}},
        {"T to buffer end", 1, 0, 25, 0, {30, 40}},
        {"buffer start to A", 0, 2, 0, 25, {10, 20}},
        {"To before From", 2, 1, 15, 35, {}},
        {"an index past E reads as the buffer", 9, 12, 25, 25, {10, 20, 30, 40}},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        _PLUGINCFG &cfg = host.Cfg();
        // From takes bits 0 to 3 and To bits 4 to 7, so the third case packs 0 and 2 into 0x20 and
        // the last packs 9 and 12 into 0xC9.
        cfg.dwSettings[0] = tmpl::WithField(tmpl::WithField(0, 0, 4, c.from), 4, 4, c.to);
        cfg.i64Marks[1] = c.cursorT;
        cfg.i64Marks[2] = c.cursorA;
        EXPECT_EQ(host.Analysis(), int(c.positions.size()));
        EXPECT_EQ(host.Positions(), c.positions);
    }
}

TEST_F(TemplateProbe, AChannelTheHostDoesNotOfferRefusesTheDecode)
{
    for (int32_t channel : {16, 128, -1}) {
        // The capture still holds four edges, so a result of 0 comes from the channel number
        // alone.
        host.Cfg().iChannelMap[0] = channel;
        EXPECT_EQ(host.Analysis(), 0) << channel;
    }
}

TEST_F(TemplateProbe, ReportHasALinePerRecord)
{
    ASSERT_EQ(host.Analysis(), 4);
    EXPECT_EQ(host.ReportColumns(), "Clock,Level");
    EXPECT_TRUE(host.Report().contains("Level"));
}

TEST(TemplateOptionWords, ASetterKeepsTheFieldAndItsNeighbours)
{
    // A value too wide for its field is cut, never spilled into neighbours: 17 in four bits
    // becomes 1, turning 0x12345678 into 0x12345178. The 32-bit case matters because shifting a
    // 32-bit value by its full width is undefined in C++.
    struct Case {
        uint32_t word;
        int shift, width;
        uint32_t value, expected;
    } cases[] = {
        {0x12345678, 8, 4, 17, 0x12345178},
        {0xFFFFFFFF, 4, 4, 0, 0xFFFFFF0F},
        {0, 31, 1, 2, 0},
        {0, 31, 1, 3, 0x80000000},
        {0xAAAAAAAA, 0, 32, 0x12345678, 0x12345678},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tmpl::WithField(c.word, c.shift, c.width, c.value), c.expected);
        EXPECT_EQ(tmpl::GetField(c.expected, c.shift, c.width), c.value & tmpl::FieldMask(c.width));
    }
    PluginSettingsV2 s{};
    // 0x1E is cut to four bits, 14, and kind 9 lands in bits 4 to 7 of the high colour word,
    // giving 0xE0.
    tmpl::SetKindColour(s, 9, 0x1E);
    EXPECT_EQ(s.dwSettings[tmpl::kColorsHigh], 0xE0u);
    EXPECT_EQ(tmpl::KindColour(s, 9), 14);
}

TEST_F(TemplateProbe, ChannelNamesAreTheShortNameAndTheMapWords)
{
    host.Cfg().iChannelMap[2] = 7;
    EXPECT_EQ(host.ChannelName(0), "TMPL");
    EXPECT_EQ(host.ChannelName(2), "7");
}

TEST_F(TemplateProbe, LabelsFormatSixtyFourBitValues)
{
    // The first four cases show one value, 0x1F, as hex, octal, binary and decimal; radix 4 gives
    // characters, with bracketed names or hex codes for those that do not print.
    struct Case {
        uint32_t radix, code;
        const char *text;
    } cases[] = {
        {0, 5u << 16 | 0x1F, "1F"}, {2, 5u << 16 | 0x1F, "37"}, {3, 5u << 16 | 0x1F, "11111"},
        {1, 5u << 16 | 0x1F, "31"}, {4, 8u << 16 | 0x7F, "<DEL>"}, {4, 8u << 16 | 0xA5, "<A5h>"},
    };
    for (const Case &c : cases) {
        // No decode runs between the cases, so the label must follow the radix in force when it is
        // asked for.
        host.Cfg().dwRadix = c.radix;
        EXPECT_EQ(host.Label(c.code).text, c.text) << c.radix;
    }
}
