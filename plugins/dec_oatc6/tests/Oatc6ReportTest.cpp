// The TC6 report, read back by an independent reader of the report format.
#include "plugins/dec_oatc6/tests/Oatc6HostFixture.h"

#include "testing/report/ReportReader.h"

namespace {

using namespace Tc6;

// The rows whose cell `column` holds `text`.
std::vector<ReportRow> rowsWith(const ReportTable &t, int column, const QString &text)
{
    std::vector<ReportRow> rows;
    for (const ReportRow &r : t.rows)
        if (column < r.cells.size() && r.cells[column] == text)
            rows.push_back(r);
    return rows;
}

TEST_F(Oatc6HostTest, ControlFieldsAndRegisterWordsMakeOneLineEach)
{
    LinkGenerator g;
    g.ControlRead(0, 0x0010, {0xCAFEBABE}, false);
    const std::vector<Record> r = DecodeAll(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(","), "Type,Header,SDI Data,SDO Data,Footer,Information");
    ASSERT_EQ(t.rows.size(), 9u); // eight header fields and the register word
    EXPECT_EQ(t.rows[0].cells[0], "Read");
    EXPECT_EQ(t.rows[0].cells[1], "DNC: 0(Register mode)");
    EXPECT_EQ(t.rows[0].clock, g.Bus().SampleEdges()[0]);
    EXPECT_EQ(t.rows[5].cells[1], "Address(ADDR): 0010h");
    EXPECT_EQ(t.rows[5].clock, g.Bus().SampleEdges()[8]);
    EXPECT_EQ(t.rows[7].cells[1], "Parity(OK): " + QString::number(ControlHeader(false, 0, 0x10, 0) & 1));
    EXPECT_EQ(t.rows[8].cells[3], "CAFEBABEh");
    EXPECT_EQ(t.rows[8].clock, g.Bus().SampleEdges()[64]);
}

TEST_F(Oatc6HostTest, AReceivedFrameWithABadFcsEndsWithTheFcsErrorLine)
{
    LinkGenerator g;
    std::vector<uint8_t> bytes = WithFcs(MakeFrame(30, 3));
    bytes.back() ^= 0x01;
    g.Data(FrameChunks(bytes, 64, true));
    DecodeAll(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(rowsWith(t, 3, "Destination Address: 01-80-C2-00-00-0E").size(), 1u);
    ASSERT_EQ(rowsWith(t, 3, "Source Address: 02-11-22-33-44-55").size(), 1u);
    ASSERT_EQ(rowsWith(t, 3, "EtherType/Length: 0800").size(), 1u);
    char fcs[40];
    std::snprintf(fcs, sizeof fcs, "FCS Error: %02X%02X%02X%02X", bytes[30], bytes[31], bytes[32], bytes[33]);
    const std::vector<ReportRow> fcsRows = rowsWith(t, 3, fcs);
    ASSERT_EQ(fcsRows.size(), 1u);
    EXPECT_EQ(fcsRows[0].cells[0], "Receive");
    // 16 data bytes after the header: two lines of 8
    std::string first = "DATA:";
    for (int i = 14; i < 22; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, " %02X", bytes[size_t(i)]);
        first += b;
    }
    EXPECT_EQ(rowsWith(t, 3, QString::fromStdString(first)).size(), 1u);
}

TEST_F(Oatc6HostTest, NoRecordsNoReport)
{
    LinkGenerator g;
    g.Bus().Idle(1000);
    DecodeAll(g.Build());
    EXPECT_TRUE(host.Report().isEmpty());
}

} // namespace
