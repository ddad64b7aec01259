// The MMC report of the plug-in's own decode of a CMD17 read as testing/report's Python reader
// reads it: the start line, sixteen lines of 32 bytes, the CRC16 lines and the phase lines.
#include "MmcHostFixture.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mmctest;

namespace {

class MmcReportHost : public MmcHostFixture
{
};

} // namespace

TEST_F(MmcReportHost, ReadBlockDataReport)
{
    std::vector<uint8_t> data(512);
    for (int i = 0; i < 512; ++i)
        data[size_t(i)] = uint8_t(i);
    MmcTraffic t(40);
    t.Idle(10);
    t.Command(17, 0);
    t.R1(17, 0x900);
    BlockShape s;
    s.width = 8;
    t.Block(data, s);
    t.Idle(30);
    DataMode(kModeW8);
    ASSERT_GT(Run(t.Finish(), 1000000000), 0);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.columns.size(), 10);
    std::vector<const ReportRow *> dataRows, crcRows, delayRows;
    for (const ReportRow &row : table.rows) {
        if (row.cells.value(1).startsWith("D["))
            dataRows.push_back(&row);
        if (row.cells.value(6).startsWith("CRC16"))
            crcRows.push_back(&row);
        if (row.cells.value(2).startsWith("Phase"))
            delayRows.push_back(&row);
    }
    ASSERT_FALSE(table.rows.empty());
    EXPECT_TRUE(table.rows[0].cells.value(0).startsWith("SC=1"));
    ASSERT_EQ(dataRows.size(), 16u);
    for (int l = 0; l < 16; ++l) {
        EXPECT_EQ(dataRows[size_t(l)]->cells.value(1), QString::asprintf("D[%d:%d]", 32 * l, 32 * l + 31));
        EXPECT_EQ(dataRows[size_t(l)]->cells.value(2).split(' ').size(), 8);
    }
    EXPECT_EQ(dataRows[0]->cells.value(2), "00 01 02 03 04 05 06 07");
    EXPECT_EQ(crcRows.size(), 16u);
    EXPECT_TRUE(crcRows[0]->cells.value(6).startsWith("CRC16 OK! ("));
    EXPECT_EQ(delayRows.size(), 0u); // every delay 0: the cells stay empty
}
