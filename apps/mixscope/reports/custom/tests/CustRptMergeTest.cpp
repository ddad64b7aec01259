// The customised report's merge over a real view: the scripted decoder's report lines and the
// changes of a four-channel bus label, in clock order.
#include "CustRptFixture.h"

#include "core/decode/LaDecodeThread.h"
#include "testing/EventLoopWait.h"

#include <mutex>

namespace {

constexpr qint64 kRate = 1000000; // 1 us a sample: clock k is k x 1000000 ps

// Channel 0 rises at clock 5, channel 1 at 10, channel 0 falls at 20. The bus takes channels
// 3, 2, 1, 0 as its bits 0 to 3.
const std::vector<std::pair<uint64_t, uint16_t>> kEntries = {
    {0, 0x0}, {5000000, 0x1}, {10000000, 0x3}, {20000000, 0x2}, {30000000, 0x2}};

// Colour pair 1 is red on green; field Note of the first row has no colours ("X").
const char kReport[] = "||000000FFFFFF0000FF00FF00||Clock,Data,Note\r\n"
                       "|@0123X0|@5,\"d5\",\"n5\"\r\n"
                       "|@010101|@7,\"a,b\",\"q\\\"x\"\r\n"
                       "|@010101|@8,\" \",\" \"\r\n"
                       "|@010101|@12,\"C:\\\\dir\",\"\"\r\n";

// The base palette as the title line writes it: 18 colours of six hex digits 0xBBGGRR.
const char kBasePalette[] = "3099FF99CCFF99FFFFCCFFCCFFFFCCFFCC99FF99CCFFFFFFFF00FF00CCFF00FFFF00FF00FFFF00FFCC003333E1"
                            "0000000000FFFF0000";

class CustRptMergeTest : public CustRptTest
{
protected:
    void SetUp() override
    {
        CustRptTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeCapture(kRate, kEntries);
        AddDecodeLabel("Scripted", "S1");
        AddRowLabel("BUS", kLabelGroup, {3, 2, 1, 0}, kValueHex);
        BindDefaults();
        Script(kReport);
    }
};

TEST_F(CustRptMergeTest, DecoderLinesAndBusChangesMergeByClock)
{
    const struct {
        const char *name;
        QList<CUST_RPT_COLUMN> columns;
        std::vector<std::string> lines; // after the title
        const char *titles;
    } cases[] = {
        {"fields and bus",
         {Column("S1", "Scripted", "Data", false), Column("S1", "Scripted", "Note", false), LabelColumn("BUS")},
         {"|@F7F7F7F7|@0, , ,0",
          "|@F7GBF7F7|@5,d5,n5,8", // one clock, one line; "X" codes give F7
          "|@F7F7F7F7|@7,\"a,b\",q\\\"x,8", // the bus repeats its last value
          "|@F7F7F7F7|@8, , ,8",
          "|@F7F7F7F7|@10, , ,C",
          "|@F7F7F7F7|@12,C:\\\\dir,,C",
          "|@F7F7F7F7|@20, , ,4"},
         "Clock,S1^:Data,S1^:Note,BUS"},
        {"fields only: a line of blanks is left out",
         {Column("S1", "Scripted", "Note", false), Column("S1", "Scripted", "Data", false)},
         {"|@F7F7GB|@5,n5,d5", "|@F7F7F7|@7,q\\\"x,\"a,b\"", "|@F7F7F7|@12,,C:\\\\dir"},
         "Clock,S1^:Note,S1^:Data"},
        {"bus only: no data lines", {LabelColumn("BUS")}, {}, "Clock,BUS"},
        {"unresolved columns stay empty",
         {Column("S1", "Other", "Data", false), Column("S1", "Scripted", "Gone", false), Column("XX", "", "XX", true),
          Column("S1", "Scripted", "Data", false)},
         {"|@F7F7F7F7GB|@5, , , ,d5", "|@F7F7F7F7F7|@7, , , ,\"a,b\"", "|@F7F7F7F7F7|@12, , , ,C:\\\\dir"},
         "Clock,S1^:Data,S1^:Gone,XX,S1^:Data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = ScriptedAnalyses();
        const std::vector<std::string> lines = Lines(Run(c.columns));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], std::string("||") + kBasePalette + "||" + c.titles);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines);
        // However many of its fields the report shows, a label is decoded once.
        const bool decodes = c.columns.size() > 1;
        EXPECT_EQ(ScriptedAnalyses() - before, decodes ? 1 : 0);
    }
}

// What the decoder wrote in a cell is what the report shows: commas, quotes and backslashes.
TEST_F(CustRptMergeTest, TheReportShowsTheDecodersTextAgain)
{
    Run({Column("S1", "Scripted", "Data", false), Column("S1", "Scripted", "Note", false), LabelColumn("BUS")});
    const LaDecodeReport &model = *Handler().Report();
    ASSERT_EQ(model.rowCount(), 7);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "S1\nData");
    EXPECT_EQ(model.CellText(1, 1), "d5");
    EXPECT_EQ(model.CellText(2, 1), "a,b");
    EXPECT_EQ(model.CellText(2, 2), "q\"x");
    EXPECT_EQ(model.CellText(2, 3), "8");
    EXPECT_EQ(model.CellText(5, 1), "C:\\dir");
    EXPECT_EQ(model.RowClock(6), 20);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    // The plug-in's width table gives the field widths; a bus column is 100 wide.
    EXPECT_EQ(Handler().DefaultWidths(), (QVector<int32_t>{40, 60, 100}));
}

TEST_F(CustRptMergeTest, AnOddPaletteIsPaddedWithWhite)
{
    Script("||000000FFFFFF123456FFFFFF||Clock,Data\r\n|@0023|@5,\"d5\"\r\n");
    const std::vector<std::string> lines = Lines(Run({Column("S1", "Scripted", "Data", false)}));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], std::string("||") + kBasePalette + "123456FFFFFF||Clock,S1^:Data");
    EXPECT_EQ(lines[1], "|@F7I7|@5,d5"); // the new colour is palette entry 18
}

// 18 base colours and 32 new ones: a palette position above 31 has no code digit.
TEST_F(CustRptMergeTest, ColoursBeyondTheCodeDigitsFallBackToBlackOnWhite)
{
    QByteArray report("||");
    for (int j = 0; j < 16; ++j)
        report += QByteArray::number(0x100000 + j, 16).toUpper() + QByteArray::number(0x200000 + j, 16).toUpper();
    report += "||Clock,Data,Note\r\n|@0001VU|@5,\"a\",\"b\"\r\n";
    Script(report);
    const std::vector<std::string> lines =
        Lines(Run({Column("S1", "Scripted", "Data", false), Column("S1", "Scripted", "Note", false)}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), std::string("||").size() + 50 * 6 + std::string("||Clock,S1^:Data,S1^:Note").size());
    EXPECT_EQ(lines[1], "|@F7IJF7|@5,a,b"); // colours 0 and 1 at 18 and 19; 31 and 30 at 49 and 48
}

TEST_F(CustRptMergeTest, AStoppedRunHandsNothingOver)
{
    LaCustomizeRptHandler &h = Handler();
    Run({LabelColumn("BUS"), Column("S1", "Scripted", "Data", false)});
    ASSERT_GT(h.Report()->rowCount(), 0);
    QSignalSpy reports(&h, &LaCustomizeRptHandler::sig_UpdateDecodeReport);
    QSignalSpy progress(&h, &LaCustomizeRptHandler::sig_UpdateDecodeProgress);
    QSignalSpy toolbar(&h, &LaCustomizeRptHandler::sig_SetToolbarDisable);
    {
        // The worker waits for the lock, so the stop reaches it before its first step.
        std::lock_guard<std::mutex> lock(DecodeLock);
        h.StartReport(m_view);
        ASSERT_TRUE(h.IsRunning());
        h.StopReport();
    }
    ASSERT_TRUE(WaitUntil([&] { return !h.IsRunning(); }));
    EXPECT_TRUE(h.IsStopped());
    EXPECT_EQ(h.Report()->rowCount(), 0); // cleared at the start, never refilled
    ASSERT_EQ(reports.count(), 1);        // only the view's letting go
    EXPECT_EQ(reports[0][1].value<QAbstractTableModel *>(), nullptr);
    ASSERT_EQ(toolbar.count(), 2);
    EXPECT_TRUE(toolbar[0][0].toBool());
    EXPECT_FALSE(toolbar[1][0].toBool());
    ASSERT_GE(progress.count(), 1);
    EXPECT_EQ(progress.last()[1].toInt(), 6);
    EXPECT_DOUBLE_EQ(progress.last()[0].toDouble(), 0.95);
    EXPECT_TRUE(h.DefaultWidths().isEmpty());
}

} // namespace
