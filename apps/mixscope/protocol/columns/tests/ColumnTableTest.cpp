// Column tables: counted up to the ending descriptor, cells offset by the time column, and the
// current tables replaced only by a different table.
#include "apps/mixscope/protocol/columns/PAColumnTable.h"

#include <gtest/gtest.h>

namespace {
const PAColumnDesc kCan[] = {
    {1, 2, "Timestamp (h:m:s.ms.us.ns dur)", 280, 0, {}}, {10, 9, "Frame Types", 120, 0, {}},
    {11, 2, "ID", 100, 0, {}}, {1, 3, "DLC", 50, 0, {}}, {3, 4, "Data", 300, 1, {}}, {14, 2, "CRC", 80, 0, {}},
    {11, 3, "ACK", 30, 0, {}}, {2, 1, "Error", 200, 0, {}}, {2, 1, "Information", 200, 0, {}}, {0, 0, "", 0, 0, {}}};
} // namespace

TEST(ColumnTable, CountsUpToTheEndingDescriptor)
{
    PAColumnTable t(kCan);
    EXPECT_EQ(t.Count(), 9);
    EXPECT_EQ(t.CellValueType(0), 10);   // record cell 0 is column 1
    EXPECT_EQ(t.CellFormat(3), 4);
    EXPECT_EQ(t.CellValueType(8), 0);    // past the table
    char title[32];
    EXPECT_TRUE(t.Title(4, title));
    EXPECT_STREQ(title, "Data");
    EXPECT_EQ(t.Descriptor(4).u8Data, 1);
    const PAColumnDesc empty[] = {{0, 5, "x", 10, 0, {}}, {1, 2, "y", 10, 0, {}}};
    EXPECT_EQ(PAColumnTable(empty).Count(), 0);
    EXPECT_EQ(PAColumnTable(nullptr).Count(), 0);
}

TEST(ColumnTable, CurrentTablesAreReplacedOnlyByADifferentTable)
{
    PAColumnTable t(kCan);
    PASetColumnTable(nullptr, 0);
    PASetColumnTable(&t, 2);
    EXPECT_EQ(PACurrentColumnTable(2), nullptr);
    PASetColumnTable(&t, 0);
    const PAColumnTable *installed = PACurrentColumnTable(0);
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(installed, &t);   // a private copy
    PAColumnTable same(t);
    PASetColumnTable(&same, 0);
    EXPECT_EQ(PACurrentColumnTable(0), installed);
    PAColumnTable shorter(kCan + 5);
    PASetColumnTable(&shorter, 0);
    EXPECT_EQ(PACurrentColumnTable(0)->Count(), 4);
    EXPECT_TRUE(PACurrentColumnTable(0)->Equals(shorter));
    EXPECT_FALSE(PACurrentColumnTable(0)->Equals(t));
}
