// The TC6 report, read back by an independent reader of the report format.
#include "plugins/dec_oatc6/tests/Oatc6HostFixture.h"

#include "testing/report/ReportReader.h"

namespace {

using namespace Tc6;

// The rows whose cell `column` holds `text`.
std::vector<ReportRow> rowsWith(const ReportTable &t, int column, const QString &text)
{
    std::vector<ReportRow> rows;
    // A row with too few cells for `column` is passed over, so a short row counts as no match
    // instead of being indexed out of range.
    for (const ReportRow &r : t.rows)
        if (column < r.cells.size() && r.cells[column] == text)
            rows.push_back(r);
    // The rows are copies in report order, and an empty result means no cell matched, which the
    // callers catch through the size they assert.
    return rows;
}

// Colour pair k is written as the two codes 2k + 2 and 2k + 3 (0-9, then A-Z).
QString pairCode(int k)
{
    // Digits run out at 9, so 10 becomes A: pair 3 gives 8 and 9, "89", pair 4 gives 10 and 11,
    // "AB", and pair 14 gives 30 and 31, "UV". Pair 16 is the last that still fits, ending in Z.
    auto code = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
    return QString(code(2 * k + 2)) + code(2 * k + 3);
}

// SampleEdges holds one entry per clocked bit, so an index into it is a bit position in the
// transaction. The address field occupies header bits 23 to 8 and therefore starts at edge 8. The
// register word starts at edge 64, after 32 ignored bits and the 32 bits of the echoed header.
TEST_F(Oatc6HostTest, ControlFieldsAndRegisterWordsMakeOneLineEach)
{
    LinkGenerator g;
    g.ControlRead(0, 0x0010, {0xCAFEBABE}, false);
    const std::vector<Record> r = DecodeAll(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(","), "Type,Header,SDI Data,SDO Data,Footer,Information");
    ASSERT_EQ(t.rows.size(), 10u); // eight header fields, the register word and its one field
    EXPECT_EQ(t.rows[0].cells[0], "Read");
    EXPECT_EQ(t.rows[0].cells[1], "DNC: 0(Register mode)");
    EXPECT_EQ(t.rows[0].clock, g.Bus().SampleEdges()[0]);
    EXPECT_EQ(t.rows[5].cells[1], "Address(ADDR): 0010h");
    EXPECT_EQ(t.rows[5].clock, g.Bus().SampleEdges()[8]);
    // The expected bit comes from the generator: address 0x10 puts a single set bit in the header,
    // 0x00001000, which is odd already, so the parity bit is 0.
    EXPECT_EQ(t.rows[7].cells[1], "Parity(OK): " + QString::number(ControlHeader(false, 0, 0x10, 0) & 1));
    EXPECT_EQ(t.rows[4].cells[5], "Open Alliance 10BASE-T1x MAC-PHY Standard Registers(0h)");
    EXPECT_EQ(t.rows[8].cells[3], "OA_TTSCAH(Addr: 0x0010) 0xCAFEBABE");
    EXPECT_EQ(t.rows[8].clock, g.Bus().SampleEdges()[64]);
    EXPECT_EQ(t.rows[9].cells[3], "TIMESTAMP_A[63:32]= CAFEBABEh");
    // The field covers the whole word and so begins at the same edge as the word line above it.
    EXPECT_EQ(t.rows[9].clock, g.Bus().SampleEdges()[64]);
}

// The register-word rows of a control transaction: data column (2 write, 3 read) and the rows
// after the header's eight fields.
struct RegisterCase {
    const char *name;
    bool write;
    uint32_t mms, address;
    // The generator sends LEN as the number of words less one, so this must hold at least one
    // word.
    std::vector<uint32_t> words;
    // The clear mask is applied before the set mask, and bits in neither keep the fixture's
    // default.
    uint32_t word0Clear, word0Set;
    std::vector<std::vector<QString>> rows; // Type, data column, Information
};

const RegisterCase kRegisterCases[] = {
    {"read of OA_STATUS0 with LEN 1", false, 0, 0x08, {0x00001001, 0x10000002}, 0, 0,
     {{"Read", "OA_STATUS0(Addr: 0x0008) 0x00001001", ""}, {"Read", "CPDE= 1h", ""}, {"Read", "TXFCSE= 0h", ""},
      {"Read", "TTSCAC= 0h", ""}, {"Read", "TTSCAB= 0h", ""}, {"Read", "TTSCAA= 0h", ""}, {"Read", "PHYINT= 0h", ""},
      {"Read", "RESETC= 0h", ""}, {"Read", "HDRE= 0h", ""}, {"Read", "LOFE= 0h", ""}, {"Read", "RXBOE= 0h", ""},
      {"Read", "TXBUE= 0h", ""}, {"Read", "TXBOE= 0h", ""}, {"Read", "TXPE= 1h", ""},
      {"Read", "OA_STATUS1(Addr: 0x0009) 0x10000002", ""}, {"Read", "SEV= 1h", ""}, {"Read", "TTSCMC= 0h", ""},
      {"Read", "TTSCMB= 0h", ""}, {"Read", "TTSCMA= 0h", ""}, {"Read", "TTSCOFC= 0h", ""},
      {"Read", "TTSCOFB= 0h", ""}, {"Read", "TTSCOFA= 0h", ""}, {"Read", "BUSER= 0h", ""}, {"Read", "UV18= 0h", ""},
      {"Read", "ECC= 0h", ""}, {"Read", "FSMSTER= 0h", ""}, {"Read", "TXNER= 1h", ""}, {"Read", "RXNER= 0h", ""}}},
    {"write with LEN 1, no field lines", true, 0, 0x08, {0x00001001, 0x00000001}, 1u << 16, 0,
     {{"Write", "OA_STATUS0(Addr: 0x0008) 0x00001001", ""}, {"Write", "OA_STATUS0(Addr: 0x0008) 0x00000001", ""}}},
    {"address filter pair across two words", true, 1, 0x22, {0x44332211, 0x00016655}, 0, 0,
     {{"Write", "MAC_SAB1(Addr: 0x0022) 0x44332211", ""}, {"Write", "ADDR[31:0]= 44332211h", ""},
      {"Write", "MAC_SAB1(Addr: 0x0022) 0x00016655", ""}, {"Write", "ADDR[31:0]= 00016655h", ""}}},
    {"read pair, combined text on its last field line", false, 1, 0x22, {0x44332211, 0x00016655}, 0, 0,
     {{"Read", "MAC_SAB1(Addr: 0x0022) 0x44332211", ""}, {"Read", "ADDR[31:0]= 44332211h", ""},
      {"Read", "MAC_SAT1(Addr: 0x0023) 0x00016655", ""}, {"Read", "FLTTYP= 1h", ""},
      {"Read", "ADDR[47:32]= 6655h", "Src Addr = 66-55-44-33-22-11"}}},
    {"pair text off without detail", false, 1, 0x22, {0x44332211, 0x00016655}, 1u << 16, 0,
     {{"Read", "MAC_SAB1(Addr: 0x0022) 0x44332211", ""}, {"Read", "MAC_SAT1(Addr: 0x0023) 0x00016655", ""}}},
    {"memory map without a table", false, 7, 0x04, {0xDEADBEEF}, 0, 0,
     {{"Read", "Reserved(DEADBEEFh)", ""}}},
    {"32-bit timestamps chosen in the settings", false, 0, 0x11, {0x40BC614E}, 0, 1u << 10 | 1u << 12,
     {{"Read", "OA_TTSCAL(Addr: 0x0011) 0x40BC614E", ""},
      {"Read", "TIMESTAMP_A[31:0]= 40BC614Eh", "Timestamp_32bit (ss.ms.us.ns): 01.012.345.678"}}},
    {"64-bit timestamps by default", false, 0, 0x10, {0x00000E11, 0x00BC614E}, 0, 1u << 10,
     {{"Read", "OA_TTSCAH(Addr: 0x0010) 0x00000E11", ""}, {"Read", "TIMESTAMP_A[63:32]= 00000E11h", ""},
      {"Read", "OA_TTSCAL(Addr: 0x0011) 0x00BC614E", ""},
      {"Read", "TIMESTAMP_A[31:0]= 00BC614Eh", "Timestamp_64bit (hh:mm:ss.ms.us.ns): 01:00:01.012.345.678"}}},
};

// The parameter is an index into kRegisterCases, not the case itself.
class Oatc6RegisterReportTest : public Oatc6HostTest, public ::testing::WithParamInterface<size_t>
{
};

// Builds one control transaction from the case, decodes it under the case's settings and compares
// the rows after the eight header fields, with their colours and the clock of the first.
TEST_P(Oatc6RegisterReportTest, RegisterLines)
{
    const RegisterCase &c = kRegisterCases[GetParam()];
    SCOPED_TRACE(c.name);
    LinkGenerator g;
    if (c.write)
        g.ControlWrite(c.mms, c.address, c.words, false);
    else
        g.ControlRead(c.mms, c.address, c.words, false);
    // The settings have to be in place before DecodeAll, which runs the decode.
    host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~c.word0Clear) | c.word0Set;
    DecodeAll(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // This has to stop the test on a mismatch, because the loop below indexes t.rows with the
    // case's row count.
    ASSERT_EQ(t.rows.size(), 8 + c.rows.size());
    const int data = c.write ? 2 : 3;
    const QString colour = pairCode(c.write ? 4 : 3);
    // A written word follows the header directly on SDI, at bit 32. A read word waits on SDO for
    // the ignored word and the echoed header, so it starts at bit 64.
    const int64_t wordStart = g.Bus().SampleEdges()[c.write ? 32 : 64];
    for (size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const ReportRow &r = t.rows[8 + i];
        EXPECT_EQ(r.cells[0].toStdString(), c.rows[i][0].toStdString());
        EXPECT_EQ(r.cells[data].toStdString(), c.rows[i][1].toStdString());
        EXPECT_EQ(r.cells[5].toStdString(), c.rows[i][2].toStdString());
        EXPECT_EQ(r.Code(0), colour);
        EXPECT_EQ(r.Code(data), colour);
        // With data at 2 this is column 3, and with data at 3 it is column 2.
        EXPECT_EQ(r.cells[5 - data], ""); // the other direction's column
    }
    EXPECT_EQ(t.rows[8].clock, wordStart);
    // Row 4 is the memory map field of the header: its Header cell has pair 9, "KL", and its
    // Information cell pair 7, "GH".
    EXPECT_EQ(t.rows[4].Code(1), pairCode(9));
    EXPECT_EQ(t.rows[4].Code(5), pairCode(7));
}

// Range leaves out its end, so the indices run from 0 to the last case and a row added to the
// table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Registers, Oatc6RegisterReportTest, ::testing::Range<size_t>(0, std::size(kRegisterCases)));

// The 30-byte frame and its FCS make 34 bytes and fit one 64-byte chunk, so the frame's lines all
// come from a single chunk.
TEST_F(Oatc6HostTest, AReceivedFrameWithABadFcsEndsWithTheFcsErrorLine)
{
    LinkGenerator g;
    std::vector<uint8_t> bytes = WithFcs(MakeFrame(30, 3));
    // Flipping a bit of the last FCS byte leaves the frame itself intact, so the address and
    // EtherType lines must still read as generated.
    bytes.back() ^= 0x01;
    g.Data(FrameChunks(bytes, 64, true));
    DecodeAll(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(rowsWith(t, 3, "Destination Address: 01-80-C2-00-00-0E").size(), 1u);
    ASSERT_EQ(rowsWith(t, 3, "Source Address: 02-11-22-33-44-55").size(), 1u);
    ASSERT_EQ(rowsWith(t, 3, "EtherType/Length: 0800").size(), 1u);
    char fcs[40];
    // The FCS follows the 30 frame bytes and is printed in line order, lowest byte first, as
    // WithFcs appended it.
    std::snprintf(fcs, sizeof fcs, "FCS Error: %02X%02X%02X%02X", bytes[30], bytes[31], bytes[32], bytes[33]);
    const std::vector<ReportRow> fcsRows = rowsWith(t, 3, fcs);
    ASSERT_EQ(fcsRows.size(), 1u);
    EXPECT_EQ(fcsRows[0].cells[0], "Receive");
    EXPECT_EQ(fcsRows[0].Code(3), pairCode(14));
    EXPECT_EQ(fcsRows[0].Code(0), pairCode(2));
    // 16 data bytes after the header: two lines of 8
    std::string first = "DATA:";
    // The payload starts at byte 14 with 3 + 14 * 13 = 185, so the line expected is "DATA: B9 C6
    // D3 E0 ED FA 07 14".
    for (int i = 14; i < 22; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, " %02X", bytes[size_t(i)]);
        first += b;
    }
    EXPECT_EQ(rowsWith(t, 3, QString::fromStdString(first)).size(), 1u);
}

// A bus that only idles has no transaction to decode, and the report must then be empty, without
// even a line of column titles.
TEST_F(Oatc6HostTest, NoRecordsNoReport)
{
    LinkGenerator g;
    g.Bus().Idle(1000);
    DecodeAll(g.Build());
    EXPECT_TRUE(host.Report().isEmpty());
}

} // namespace

namespace {

// A long write to one register gives fourteen field lines a word, far more report than records:
// the report still holds every line.
TEST_F(Oatc6HostTest, FieldLinesOfALongWriteAllReachTheReport)
{
    LinkGenerator g;
    // 128 words is the most that the seven bits of LEN can announce (127). Each word gives its own
    // line and 14 field lines, so 8 + 128 * 15 = 1928 rows are expected.
    g.ControlWrite(10, 0x023A, std::vector<uint32_t>(128, 0xFFFFFFFF), false);
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    DecodeAll(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 8u + 128 * 15);
    // The last field of the last word shows that the end of the report was not cut off; the row
    // count alone would not show what the row holds.
    EXPECT_EQ(t.rows.back().cells[2].toStdString(), "EC0OF= 1h");
}

} // namespace
