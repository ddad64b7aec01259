// The LPC labels and report as a host shows them, the report read by testing/report's Python
// reader: the field lines of an I/O read, SYNC comments by cycle kind, the report mask, the radix.
#include "plugins/dec_lpc/tests/LpcHostFixture.h"

#include "testing/report/ReportReader.h"

namespace {

// Palette fill colours of indexes 2 and 6 (the default colours of SIZE and DATA).
constexpr uint32_t kFill6 = 0xFF99CC;

} // namespace

class LpcReportTest : public LpcHostTest
{
protected:
    ReportTable Report(const LpcSignal &g)
    {
        Run(g.ToCapture(), 100000000);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    static LpcSignal IoRead()
    {
        LpcSignal g;
        g.Idle(2);
        g.IoRead(0x0080, 0x5A, 1);
        g.Idle(2);
        return g;
    }
    // A DMA read whose SYNC is 1001 (more transfers wanted) before its 0000, then an I/O read
    // with the same SYNC value.
    static LpcSignal SyncNines()
    {
        LpcSignal g;
        g.Idle(2);
        g.Start(0x0);
        g.Clock(false, 0x8);
        g.Clock(false, 0x1);
        g.Clock(false, 0x0);
        g.DataBytes({0x11});
        g.Tar();
        g.Sync(1, 0x9);
        g.Tar();
        g.Idle(2);
        g.Start(0x0);
        g.Clock(false, 0x0);
        g.Nibbles(0x0080, 4);
        g.Tar();
        g.Sync(1, 0x9);
        g.DataBytes({0x22});
        g.Tar();
        g.Idle(2);
        return g;
    }
};

TEST_F(LpcReportTest, IoReadLinesFieldByField)
{
    const LpcSignal g = IoRead();
    const ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"Field", "#Clocks", "LAD", "Comment"}));
    std::vector<QStringList> cells;
    for (const ReportRow &row : table.rows)
        cells.push_back(row.cells);
    EXPECT_EQ(cells, (std::vector<QStringList>{{"START", "1", "0", "Used for Memory or I/O or DMA cycles."},
                                               {"CYCLETYPE+DIR", "1", "0", "I/O Read"},
                                               {"ADDR", "4", "0080", ""},
                                               {"TAR", "2", "FF", ""},
                                               {"SYNC", "1", "5", "Short Wait"},
                                               {"SYNC", "1", "0", "Ready"},
                                               {"DATA", "2", "5A", ""},
                                               {"TAR", "2", "FF", ""}}));
    ASSERT_EQ(table.rows.size(), 8u);
    EXPECT_EQ(table.rows[0].clock, g.Rising(2));
    EXPECT_EQ(table.rows[6].clock, g.Rising(12));
    // Every column of a line takes its kind's colour pair: DATA's pair 6 next to SYNC's 7.
    EXPECT_EQ(table.rows[6].codes.left(8), QString("EFEFEFEF"));
    EXPECT_NE(table.rows[5].Code(0), table.rows[6].Code(0));
}

TEST_F(LpcReportTest, DataLabelShowsTheHighNibbleFirst)
{
    Run(IoRead().ToCapture(), 100000000);
    QStringList texts;
    DecodeLabel data;
    for (const DecodeLabel &l : host.GroupedLabels()) {
        texts << l.text;
        if (l.text.startsWith("DATA"))
            data = l;
    }
    EXPECT_EQ(texts, (QStringList{"IDLE", "START(0)", "I/O Rd", "ADDR(0): 0080", "TAR(0)", "SYNC(0): 5",
                                  "SYNC(0): 0", "DATA(0): 5A", "TAR(0)", "IDLE", "IDLE"}));
    EXPECT_TRUE(data.has);
    EXPECT_EQ(data.fillColor, kFill6);
    EXPECT_EQ(data.style, 24u);
    // Value only: the digits alone, the record handed over as a list.
    const int32_t list[5] = {4, int32_t(kDataK), 2, 0xA, 5};
    char text[32] = {};
    host.Cfg().dwFlags |= kCfgValueOnly | kCfgRecordList;
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), uint64_t(uintptr_t(list)), text, sizeof text), 1);
    EXPECT_STREQ(text, "5A");
    // A STOP inside a list has no label; a lone STOP code has.
    const int32_t stop[4] = {3, int32_t(kStopK), 1, 0};
    host.Cfg().dwFlags &= ~uint32_t(kCfgValueOnly);
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), uint64_t(uintptr_t(stop)), text, sizeof text), 0);
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    host.Cfg().dwFlags &= ~uint32_t(kCfgRecordList);
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), kStopK, text, sizeof text), 1);
    EXPECT_STREQ(text, "STOP");
}

TEST_F(LpcReportTest, SyncCommentsFollowTheCycleKind)
{
    const ReportTable table = Report(SyncNines());
    ASSERT_TRUE(table.ok);
    QStringList syncs;
    for (const ReportRow &row : table.rows)
        if (row.cells.value(0) == "SYNC")
            syncs << row.cells.value(2) + " " + row.cells.value(3);
    EXPECT_EQ(syncs, (QStringList{
                         "9 Sync achieved with no error and more DMA transfers desired to continue after this transfer.",
                         "0 Ready", "9 Reserved", "0 Ready"}));
}

TEST_F(LpcReportTest, NoKindTickedGivesLinesWithOnlyTheirTimeStamps)
{
    const LpcSignal g = IoRead();
    host.Cfg().dwSettings[0] |= 0xFFFu << 16;
    const ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 8u);
    for (const ReportRow &row : table.rows)
        for (const QString &cell : row.cells)
            EXPECT_TRUE(cell.isEmpty()) << cell.toStdString();
    EXPECT_EQ(table.rows[2].clock, g.Rising(4));
}

TEST_F(LpcReportTest, AbortedCycleLeavesNoStopLine)
{
    LpcSignal g;
    g.Idle(2);
    g.Start(0x0);
    g.Clock(false, 0x0);
    g.Abort(2);
    g.Idle(2);
    const ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    QStringList fields;
    for (const ReportRow &row : table.rows)
        fields << row.cells.value(0);
    EXPECT_EQ(fields, (QStringList{"START", "CYCLETYPE+DIR"}));
}

TEST_F(LpcReportTest, RadixOfTheValues)
{
    const LpcSignal g = IoRead();
    host.Cfg().dwRadix = kRadixBin;
    ReportTable table = Report(g);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 8u);
    EXPECT_EQ(table.rows[2].cells.value(2), "0000000010000000");
    // ASCII names no nibble: hexadecimal.
    host.Cfg().dwRadix = kRadixAscii;
    table = Report(g);
    EXPECT_EQ(table.rows.at(6).cells.value(2), "5A");
}
