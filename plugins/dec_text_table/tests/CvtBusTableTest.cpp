// The bus text table reader as tables of small files: the check words per section, the section
// titles, channel entries, gap times and value lines, a line over 255 characters, two groups in
// one file, a channel of 130, and a full 65,536-value group.
#include "plugins/dec_text_table/CvtBusTable.h"

#include "testing/SanitizerBuild.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <malloc.h>
#include <string>

namespace {

CvtBusTable &load(const std::string &text)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("CvtBusTab.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
    f.close();
    static CvtBusTable table;
    EXPECT_EQ(table.Load(path.toStdString()), 1);
    return table;
}

} // namespace

TEST(CvtBusTable, ChannelEntries)
{
    struct Case { const char *line; std::vector<int> channels; uint32_t check; };
    const Case cases[] = {
        {"3,5\n", {3}, 1},                 // the line end belongs to the last entry
        {"3,5,\n", {3, 5}, 1},
        {"2B,\n", {34}, 1},
        {"b2,\n", {32}, 1},                // a letter before the digits: number 0
        {"1D,3 ,x,\n", {97}, 1 | 4},       // 97 counts and is flagged; " " and x are dropped
        {"130,4,\n", {4}, 1 | 4},          // no channel 130
        {"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,\n", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1 | 8},
    };
    for (const Case &c : cases) {
        const CvtBusTable &t = load(std::string("[Ch_1]\n") + c.line);
        const BusGroup &g = t.Group(0);
        std::vector<int> got(g.channels.begin(), g.channels.begin() + g.channelCount);
        EXPECT_EQ(got, c.channels) << c.line;
        EXPECT_EQ(g.checks[0], c.check) << c.line;
    }
    EXPECT_STREQ(CvtBusTable::CheckText(CvtBusTable::kChannels, 1 | 4), "Unavailable Channel");
    EXPECT_STREQ(CvtBusTable::CheckText(CvtBusTable::kChannels, 1 | 4 | 8), "Set too many channels");
}

TEST(CvtBusTable, GapTimes)
{
    struct Case { const char *line; int32_t value; int32_t unit; uint32_t check; const char *text; int64_t samples; };
    const Case cases[] = {
        {"100us,\n", 100, 2, 1, "OK", 100},
        {"100 us,\n", 100, 0, 1 | 4, "Invalid unit", 0},
        {"100us\n", 100, 0, 1 | 4, "Invalid unit", 0},   // the line end is no unit letter
        {"5ms,\n", 5, 1, 1, "OK", 5000},
        {"7NS,\n", 7, 3, 1, "OK", 0},
        {"2s,\n", 2, 0, 1, "OK", 2000000},
        {"3mus,\n", 3, 0, 1 | 4, "Invalid unit", 0},
        {"-4us,\n", -4, 0, 1 | 2 | 4, "Invalid unit", 0}, // the sign is no digit
        {"12,\n", 12, 0, 1 | 4, "Invalid unit", 0},
    };
    for (const Case &c : cases) {
        const CvtBusTable &t = load(std::string("[Gap Time_1]\n") + c.line + "9ms,\n");
        const BusGroup &g = t.Group(0);
        EXPECT_EQ(g.gapValue, c.value) << c.line;
        EXPECT_EQ(g.gapUnit, c.unit) << c.line;
        EXPECT_EQ(g.checks[1], c.check) << c.line << " (only the first line is read)";
        EXPECT_STREQ(CvtBusTable::CheckText(CvtBusTable::kGap, g.checks[1]), c.text) << c.line;
        EXPECT_EQ(t.GapSamples(0, 1000000), c.samples) << c.line;
    }
}

TEST(CvtBusTable, ValueLines)
{
    const CvtBusTable &t = load("[Para_1]\n1, One ,2\n70000,Far,3\n1,Uno,4\n2,Two\n3\n4,Four,16\n-1,Neg,1\n");
    const BusGroup &g = t.Group(0);
    EXPECT_EQ(g.Value(1).text, "Uno") << "a later line replaces";
    EXPECT_EQ(g.Value(1).colour, 4);
    EXPECT_EQ(g.Value(2).text, "Two");
    EXPECT_EQ(g.Value(3).text, "");
    EXPECT_EQ(g.Value(4).colour, 16);
    EXPECT_EQ(g.values.count(70000 & 0xFFFF), 0u) << "70,000 stores nothing";
    EXPECT_EQ(g.checks[2], 1u | 4u | 16u);
    EXPECT_STREQ(CvtBusTable::CheckText(CvtBusTable::kValues, g.checks[2]), "Color value error");
    EXPECT_STREQ(CvtBusTable::CheckText(CvtBusTable::kValues, 1 | 4), "Unavailable Value");
    EXPECT_STREQ(CvtBusTable::CheckText(CvtBusTable::kValues, 0), "None");
    EXPECT_STREQ(CvtBusTable::CheckText(CvtBusTable::kValues, 1 | 8), "Error");
    const CvtBusTable &spaced = load("[Para_1]\n5, Five with blanks ,1\n");
    EXPECT_EQ(spaced.Group(0).Value(5).text, " Five with blanks ");
}

TEST(CvtBusTable, GroupsTitlesAndLongLines)
{
    // Group 10's titles do not open group 1's sections; sections in any order; a line of 300
    // characters reads as two lines.
    const std::string longText(300, 'a');
    const CvtBusTable &t = load("[Para_10]\n7,Ten,1\n[Ch_10]\n4,\n[Para_1]\n7,One," + std::string("2\n") +
                                "8," + longText + ",3\n[Ch_1]\n1,2,\n[Gap Time_10]\n1ms,\n");
    EXPECT_EQ(t.Group(0).Value(7).text, "One");
    EXPECT_EQ(t.Group(0).channelCount, 2);
    EXPECT_EQ(t.Group(9).Value(7).text, "Ten");
    EXPECT_EQ(t.Group(9).channelCount, 1);
    EXPECT_EQ(t.Group(9).channels[0], 4);
    EXPECT_EQ(t.Group(9).gapUnit, 1);
    EXPECT_EQ(t.Group(0).checks[1], 0u) << "group 1 has no gap section";
    // The first 255 characters are the line: its text is cut there, and the rest is a value
    // line of its own (value 0).
    EXPECT_EQ(t.Group(0).Value(8).text.size(), 253u);
    EXPECT_EQ(t.Group(1).checks[0], 0u);
}

TEST(CvtBusTable, MissingFile)
{
    CvtBusTable t;
    EXPECT_EQ(t.Load("/nowhere/CvtBusTab.txt"), -1);
    EXPECT_EQ(t.Load(""), -1);
    EXPECT_EQ(CvtBusTable::PathIn("/data"), "/data/CvtBusTab.txt");
}

TEST(CvtBusTable, FullGroupCostsAboutItsFile)
{
    std::string text = "[Para_1]\n";
    for (int v = 0; v < 65536; ++v)
        text += std::to_string(v) + ",T" + std::to_string(v) + "," + std::to_string(v % 16) + "\n";
    if (JX_ADDRESS_SANITIZER) {
        const CvtBusTable &t = load(text);
        EXPECT_EQ(t.Group(0).values.size(), 65536u);
        return; // the sanitizer's allocator keeps its own books
    }
    const size_t before = mallinfo2().uordblks;
    CvtBusTable *t = new CvtBusTable;
    QTemporaryDir dir;
    QFile f(dir.filePath("CvtBusTab.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
    f.close();
    ASSERT_EQ(t->Load(dir.filePath("CvtBusTab.txt").toStdString()), 1);
    const size_t used = mallinfo2().uordblks - before;
    EXPECT_EQ(t->Group(0).values.size(), 65536u);
    EXPECT_EQ(t->Group(0).Value(65535).text, "T65535");
    EXPECT_LT(used, 8 * text.size()) << "not 16 x 65,536 texts of 256 bytes (" << (16u << 24) << " bytes)";
    delete t;
}
