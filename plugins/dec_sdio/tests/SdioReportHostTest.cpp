// The SD/SDIO Command-analysis report of the plug-in's own decode as testing/report's Python
// reader reads it: command and response lines, CRC7 verdicts, frequency and gap cells, the phase
// delay of a token read at an offset, and the command summary.
#include "SdioHostFixture.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sdiotest;

namespace {

class SdioReportHost : public SdioHostFixture
{
};

} // namespace

TEST_F(SdioReportHost, CommandReportLinesAndSummary)
{
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(55, 0);
    t.R1(55, 0x120);
    t.Idle(4);
    t.Command(41, 0x40FF8000);
    t.R3(0x80FF8000);
    t.Idle(4);
    t.Command(41, 0x40FF8000, true); // a CMD41 without CMD55 before it, with a wrong CRC7
    t.Idle(4);
    // Read one sample late: the sampling search settles on offset +1.
    t.Token(MmcTraffic::CommandBytes(13, 0x00010000), 11);
    t.Idle(10);
    CommandMode();
    ASSERT_GT(Run(t.Finish(), 1000000000), 0);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed); // the leading blank of " CMD" trimmed too
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns.join(',').toStdString(), "Command,Response,Argument,CRC (h),Frequency,Timing,Information");

    // Six token lines and the three summary lines (indexes 13, 41, 55).
    ASSERT_EQ(table.rows.size(), 9u);
    const ReportRow &cmd55 = table.rows[0];
    EXPECT_EQ(cmd55.cells.value(0).toStdString(), "CMD55:APP_CMD");
    EXPECT_EQ(cmd55.cells.value(2).toStdString(), "00 00 00 00");
    EXPECT_EQ(cmd55.cells.value(4).toStdString(), "50MHz");
    EXPECT_EQ(cmd55.cells.value(5).toStdString(), "");
    EXPECT_EQ(cmd55.cells.value(6).toStdString(), ""); // offset 0: no phase text
    EXPECT_EQ(table.rows[1].cells.value(1).toStdString(), "R1 :RESP55:APP_CMD");
    EXPECT_TRUE(table.rows[1].cells.value(5).startsWith("Ncr: "));
    EXPECT_EQ(table.rows[2].cells.value(0).toStdString(), "ACMD41:SD_SEND_OP_COND");
    EXPECT_TRUE(table.rows[2].cells.value(5).startsWith("Nrc: "));
    EXPECT_EQ(table.rows[3].cells.value(1).toStdString(), "R3 :Check bit(63)");
    EXPECT_EQ(table.rows[4].cells.value(0).toStdString(), "CMD41");
    EXPECT_TRUE(table.rows[4].cells.value(3).endsWith(" Error!"));
    EXPECT_TRUE(table.rows[5].cells.value(5).startsWith("Ncc: "));
    EXPECT_EQ(table.rows[5].cells.value(0).toStdString(), "CMD13:SEND_STATUS");
    EXPECT_EQ(table.rows[5].cells.value(6).toStdString(), "Phase Delay: 1 ns");
    // The summary counts CMD41 and ACMD41 under one index with the first text seen.
    EXPECT_EQ(table.rows[6].cells.value(6).toStdString(), "CMD13:SEND_STATUS: x1");
    EXPECT_EQ(table.rows[7].cells.value(6).toStdString(), "ACMD41:SD_SEND_OP_COND: x2");
    EXPECT_EQ(table.rows[8].cells.value(6).toStdString(), "CMD55:APP_CMD: x1");
}
