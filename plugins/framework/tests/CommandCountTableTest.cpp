// The command count of the memory decoders' reports and the pending line kept aside in a second
// writer, both through the line callback.
#include "plugins/framework/report/CommandCountTable.h"
#include "plugins/framework/report/ReportWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The line callback takes no user argument, so the lines it receives land in this shared string. A
// test must clear it before each stretch of output it compares.
std::string g_lines;

// The bytes are taken by their count, so no terminating zero is relied on, and a null block adds
// nothing.
bool collect(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, count);
    return false;
}

class ReportKeepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fields not set below, and padding, hold zero when Open reads the block, so the size and
        // the callback have to be set after this line and before Open.
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnReportLine = &collect;
        g_lines.clear();
        ASSERT_TRUE(w.Open(&cfg, 10, false));
        w.SetColumnName(0, "Command");
        w.SetColumnName(1, "Info");
        w.SetColorPair(0, 0, 0xFFFFFF);
        w.SetColorPair(1, 0, 0x00FF00);
        w.WriteHeader();
        // Drops whatever Open and WriteHeader sent, so that the tests compare data lines alone.
        g_lines.clear();
    }
    _PLUGINCFG cfg;
    ReportWriter w;
};

} // namespace

TEST(CommandCountTableTest, CountsByKeyKeepsTheFirstTextAndOrdersByUnsignedKey)
{
    CommandCountTable t;
    t.Add(0x9F, "(9F)Read ID");
    t.Add(0x03, "(03)Read");
    t.Add(0x9F, "(9F)another text");
    // Read as signed 16-bit numbers these two keys would be -1 and -32768 and would sort ahead of
    // 0x03. They are also added in falling order, so insertion order cannot pass for sorting.
    t.Add(0xFFFF, "wide");
    t.Add(0x8000, "high");
    t.Sort();
    ASSERT_EQ(t.Entries().size(), 4u);
    EXPECT_EQ(t.Entries()[0].key, 0x03);
    EXPECT_EQ(t.Entries()[1].key, 0x9F);
    EXPECT_EQ(t.Entries()[1].text, "(9F)Read ID");
    EXPECT_EQ(t.Entries()[1].count, 2);
    EXPECT_EQ(t.Entries()[2].key, 0x8000); // unsigned: above 0x9F
    EXPECT_EQ(t.Entries()[3].key, 0xFFFF);
}

TEST(CommandCountTableTest, AKeyBeyondItsRoomTakesTheLastPlace)
{
    CommandCountTable t;
    for (int k = 0; k < CommandCountTable::kRoom; ++k)
        t.Add(uint16_t(k), "k");
    // The newcomer must not be one of the keys 0 to kRoom - 1 added above, or it would only raise
    // a count. 0x1234 is 4660, so this holds while kRoom is not above that.
    t.Add(0x1234, "late");
    ASSERT_EQ(int(t.Entries().size()), CommandCountTable::kRoom);
    EXPECT_EQ(t.Entries().back().key, 0x1234);
    t.Add(0x1235, "later");
    EXPECT_EQ(t.Entries().back().key, 0x1235); // the previous newcomer is not kept
    // Key 0 was added once by the loop and still stands first, since nothing sorted the table. Its
    // count goes from 1 to 2, so overflowing disturbs neither the early entries nor the finding of
    // them.
    t.Add(0, "again");
    EXPECT_EQ(t.Entries().front().count, 2);
}

TEST(CommandCountTableTest, TextsAreCutTo63Characters)
{
    CommandCountTable t;
    const std::string longText(100, 'x');
    t.Add(1, longText.c_str());
    EXPECT_EQ(t.Entries()[0].text.size(), 63u);
}

TEST_F(ReportKeepTest, SummaryLinesInTheColumnUnderTheLastClock)
{
    CommandCountTable t;
    // The keys go in as 05, 03, 05 and no Sort is called here, yet the expected summary lists 03
    // first: WriteSummary puts the entries in key order by itself.
    t.Add(0x05, "(05)Read Status Register");
    t.Add(0x03, "(03)Read");
    t.Add(0x05, "(05)Read Status Register");
    w.SetClock(77);
    w.SetColumnText(0, "x");
    w.FlushLine();
    // Only the flushed line is dropped. The clock 77 must survive the flush, because the summary
    // lines are expected to carry @77 without another SetClock.
    g_lines.clear();
    t.WriteSummary(w, 1);
    EXPECT_EQ(g_lines, "|@012323|@77,\" \",\"(03)Read: x1\"\r\n"
                       "|@012323|@77,\" \",\"(05)Read Status Register: x2\"\r\n");
}

TEST_F(ReportKeepTest, APendingLineKeptAsideIsWrittenTwice)
{
    w.SetClock(1234);
    // Column 1 takes pair 1, so the color tag ends in 45 where the summary test, which sets no
    // column color, expects 23. The copy must carry this choice as well as the texts.
    w.SetColumnColor(1, 1);
    w.SetColumnText(0, "(05)Read Status Register");
    w.SetColumnText(1, "x1");
    // This writer is never opened and has no callback. It serves purely as a holder for the
    // pending line.
    ReportWriter model;
    model.AssignPending(w);
    char text[ReportWriter::kCell];
    ASSERT_TRUE(model.GetColumnText(0, text));
    EXPECT_STREQ(text, "(05)Read Status Register");
    // A column below or beyond the range and a null buffer are refused by the return value.
    EXPECT_FALSE(model.GetColumnText(-1, text));
    EXPECT_FALSE(model.GetColumnText(40, text));
    EXPECT_FALSE(model.GetColumnText(0, nullptr));
    w.FlushLine();
    const std::string first = g_lines;
    g_lines.clear();
    // Clock, color and both texts have to come back from the model, or the second flush would
    // differ from the first.
    w.AssignPending(model);
    w.FlushLine();
    EXPECT_EQ(g_lines, first);
    g_lines.clear();
    w.AssignPending(model);
    model.SetColumnText(1, "changed"); // the copy is the writer's own, not the model's
    w.FlushLine();
    EXPECT_EQ(g_lines, first);
    EXPECT_EQ(first, "|@012345|@1234,\"(05)Read Status Register\",\"x1\"\r\n");
}
