#include "plugins/framework/export/PutText.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PutText, CutsToTheBufferAndAppendsAfterWhatIsThere)
{
    char text[8];
    PutText(text, sizeof text, "Addr(7b):");
    EXPECT_STREQ(text, "Addr(7b");
    PutText(text, sizeof text, "AB");
    PutText(text, sizeof text, "CD", true);
    EXPECT_STREQ(text, "ABCD");
    PutText(text, sizeof text, "EFGHIJ", true);
    EXPECT_STREQ(text, "ABCDEFG");
    // A full buffer stays NUL-ended.
    PutText(text, sizeof text, "X", true);
    EXPECT_STREQ(text, "ABCDEFG");
}

TEST(PutText, NoBufferOrNoRoomWritesNothing)
{
    char text[4] = {'a', 'b', 'c', 'd'};
    PutText(nullptr, 4, "x");
    PutText(text, 0, "x");
    PutText(text, -1, "x");
    EXPECT_EQ(std::memcmp(text, "abcd", 4), 0);
}

TEST(PutText, ReportColumnsNeedABlockAndABuffer)
{
    _PLUGINCFG cfg{};
    char text[16] = "old";
    auto columns = [](_PLUGINCFG *) { return std::string("Clock,Data"); };
    EXPECT_EQ(PutReportColumns(nullptr, text, sizeof text, columns), 0);
    EXPECT_EQ(PutReportColumns(&cfg, nullptr, sizeof text, columns), 0);
    EXPECT_EQ(PutReportColumns(&cfg, text, 0, columns), 0);
    EXPECT_STREQ(text, "old");
    EXPECT_EQ(PutReportColumns(&cfg, text, sizeof text, columns), 1);
    EXPECT_STREQ(text, "Clock,Data");
}
