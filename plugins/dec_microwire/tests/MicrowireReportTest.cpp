// The command report, read back by an independent reader of the report format.
#include "plugins/dec_microwire/tests/MicrowireHostFixture.h"
#include "testing/report/ReportReader.h"

using G = MicrowireBusGenerator;

// Ten data words at eight to a row take two rows: the first holds words 1 to 8, the second words 9
// and 10, again from D0. Cells count from Command as 0, so D0 is cell 2, D7 cell 9, ASCII cell 10
// and Information cell 11.
TEST_F(MicrowireHostTest, ReadOfTenBytesFillsTwoLines)
{
    G g;
    // 0x01 and 0x90 are not printable ASCII, so they show as dots in the expected texts "A.BCDEFG"
    // and ".I".
    g.Read(0x15, 7, {0x41, 0x01, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x90, 0x49}, 8);
    const std::vector<Record> records = Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(","), "Command,Address,D0,D1,D2,D3,D4,D5,D6,D7,ASCII (D0 - D7),Information");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "Read");
    EXPECT_EQ(t.rows[0].cells[1], "15");
    EXPECT_EQ(t.rows[0].cells[2], "41");
    EXPECT_EQ(t.rows[0].cells[9], "47");
    EXPECT_EQ(t.rows[0].cells[10], "A.BCDEFG");
    EXPECT_EQ(t.rows[1].cells[2], "90");
    EXPECT_EQ(t.rows[1].cells[3], "49");
    EXPECT_EQ(t.rows[1].cells[10], ".I");
    EXPECT_EQ(t.rows[1].clock, records[12].second); // the ninth data word
}

// On a 16-bit part one word fills one data cell, and both its bytes go to the ASCII column, high
// byte first: 0x4142 gives "AB".
TEST_F(MicrowireHostTest, WriteLineOnASixteenBitPart)
{
    // The part has to be set before Decode, and the 6 address bits and 16 data bits sent below
    // have to fit it.
    SetPart(1);
    G g;
    g.Write(0x21, 6, 0x4142, 16);
    g.Write(0x22, 6, 0x225C, 16);
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "Write");
    EXPECT_EQ(t.rows[0].cells[1], "21");
    EXPECT_EQ(t.rows[0].cells[2], "4142");
    EXPECT_EQ(t.rows[0].cells[10], "AB");
    // A quote and a backslash show as they are.
    EXPECT_EQ(t.rows[1].cells[2], "225C");
    EXPECT_EQ(t.rows[1].cells[10], "\"\\");
}

// An Erase has a line of its own, and every Read starts its data at D0.
TEST_F(MicrowireHostTest, EraseLinesAndDataColumnsPerCommand)
{
    G g;
    g.Read(0x01, 7, {0x31, 0x32, 0x33}, 8);
    g.Select();
    // Opcode 3 carries an address and no data, so it is sent without a data phase.
    g.Instruction(3, 0x07, 7);
    g.Release();
    g.Read(0x02, 7, {0x34}, 8);
    g.Select();
    // Opcode 0 takes its command from the top two address bits: 0x3 << 5 is 1100000 in seven bits,
    // the Erase/Write Enable.
    g.Instruction(0, 0x3 << 5, 7);
    g.Release();
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].cells[0], "Read");
    EXPECT_EQ(t.rows[0].cells[4], "33");
    EXPECT_EQ(t.rows[1].cells[0], "Erase");
    EXPECT_EQ(t.rows[1].cells[1], "07");
    EXPECT_EQ(t.rows[2].cells[0], "Read");
    EXPECT_EQ(t.rows[2].cells[2], "34");
    EXPECT_EQ(t.rows[3].cells[0], "Erase/Write Enable");
}

// Transfers that end early still get a row, with what is left of them in cell 11.
TEST_F(MicrowireHostTest, CutShortFieldsInTheInformationColumn)
{
    G g;
    g.Select();
    g.Instruction(1, 0x01, 7);
    // Only four of the eight data bits are sent. The bits 1010 are reported as the value 0A, not
    // moved up to A0.
    g.Di(0xA, 4);
    g.Release();
    g.Select();
    // A start bit and one of the two opcode bits: too little to name a command.
    g.Di(1, 1);
    g.Di(1, 1);
    g.Release();
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "Write");
    EXPECT_EQ(t.rows[0].cells[11], "0A");
    EXPECT_EQ(t.rows[1].cells[11], "Unknown");
}

// With bit 8 of the first settings word set, ten words stay on one row, and the ASCII cell moves
// to 18: Command, Address, then D0 to D15 in cells 2 to 17.
TEST_F(MicrowireHostTest, SixteenColumnLayout)
{
    host.Cfg().dwSettings[0] |= 1u << 8;
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,Address,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,"
                                    "ASCII (D0 - D15),Information");
    G g;
    g.Read(0x15, 7, std::vector<uint32_t>(10, 0x41), 8);
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[18], "AAAAAAAAAA");
    // The widths are 32-bit numbers laid over u64Identity. The layout has 21 columns with Clock,
    // so entry 22 lies past the last one and has to be 0.
    const auto *widths = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    EXPECT_EQ(widths[18], 130);
    EXPECT_EQ(widths[22], 0);
}
