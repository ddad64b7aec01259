// Labels, command names, the two reports and the exports' texts.
#include "plugins/dec_3wire/tests/ThreeWireHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

using G = ThreeWireBusGenerator;

// Fresh settings are checked first, because each EepromMode call rewrites words 0 to 2. Channel
// names and report columns are then asked for again, since both follow the mode held in those
// words.
TEST_F(ThreeWireHostTest, InformationDefaultsAndColumns)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 4u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "3-Wire");
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0x100u);
    EXPECT_EQ(cfg.dwSettings[1], 0x602345u);
    EXPECT_EQ(cfg.dwSettings[2], 13u);
    EXPECT_EQ(cfg.wDecoderFlags, 0);
    EXPECT_EQ(host.ChannelName(1), "1 WR");
    EXPECT_EQ(host.ReportColumns(), "Clock,Operation,Command,Address,Data");
    // EepromMode replaces only bits 16 to 19 of word 1, so the default 0x602345 becomes 0x612345
    // here and the rest of the word is kept.
    EepromMode(0, 1);
    EXPECT_EQ(host.ChannelName(1), "1 SK");
    // The trailing comma stands for a last column with an empty title: with x16 words the text
    // column has no name, while x8 words give it one.
    EXPECT_EQ(host.ReportColumns(), "Clock,Instruction,Address,D0,D1,D2,D3,D4,D5,D6,D7,");
    EepromMode(0, 0);
    EXPECT_EQ(host.ReportColumns(), "Clock,Instruction,Address,D0,D1,D2,D3,D4,D5,D6,D7,ASCII(D0-D1)");
}

// Labels are asked for by bare record code, with no capture decoded. The high bits choose the kind
// of record and the low bits carry its value, so 0x02000012 reads as address 12.
TEST_F(ThreeWireHostTest, CommandNamesByChip)
{
    host.Cfg().dwSettings[0] = 0x200 | 1u << 14; // HT1621x
    EXPECT_EQ(host.Label(0x0400001D).text, "CMD.: 01D(CLR WDT)");
    EXPECT_EQ(host.Label(0x04000019).text, "CMD.: 019(CLR TIMER)");
    // The same code 0x019 had a name under the chip number set before; with 2 in bits 14 and up
    // only its digits remain.
    host.Cfg().dwSettings[0] = 0x200 | 2u << 14; // HT1622x
    EXPECT_EQ(host.Label(0x04000019).text, "CMD.: 019");
    host.Cfg().dwSettings[0] = 0x100;
    EXPECT_EQ(host.Label(0x04000146).text, "CMD.: 146(PWM 4/16 duty)");
    // A record can have no label and still set a fill colour, so the two are checked apart.
    const DecodeLabel idle = host.Label(0x00100000);
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.fillColor, CColorPicker::GetColor(15));
    EXPECT_EQ(host.Label(0x00020000, true).text, "UNKN");
    EXPECT_EQ(host.Label(0x08000003, true).text, "D: 3");
    EepromMode(0, 0);
    EXPECT_EQ(host.Label(0x00080001).text, "START");
    EXPECT_EQ(host.Label(0x00080001).fillColor, CColorPicker::GetColor(6));
    EXPECT_EQ(host.Label(0x01200002, true).text, "RD: 2");
    EXPECT_EQ(host.Label(0x00800001).text, "EWEN");
    EXPECT_EQ(host.Label(0x02000012).text, "ADDR: 12");
}

// One write frame with a single start address and three nibbles gives three rows, the address
// going up by one for each nibble: 05, 06, 07.
TEST_F(ThreeWireHostTest, DriverReportCountsAddresses)
{
    // This is the default 13 without its bit 0, the same value the pinned rows use for LED mode
    // without RD.
    host.Cfg().dwSettings[2] = 4 | 8;
    G g;
    g.Select();
    g.Bits(0x5, 3);
    g.Bits(0x05, 7);
    g.Nibble(0x1);
    g.Nibble(0x2);
    g.Nibble(0x3);
    g.Release();
    const std::vector<Record> records = Decode(g.Build());
    const std::vector<ReportRow> rows = ReadReport(host.Report(), ReportCells::Trimmed).rows;
    ASSERT_EQ(rows.size(), 3u);
    // Cells are counted without the Clock column, which is read through the row's clock field: 0
    // is Operation, 2 is Address and 3 is Data.
    EXPECT_EQ(rows[0].cells[0], "5(WRITE)");
    EXPECT_EQ(rows[0].cells[2], "05");
    EXPECT_EQ(rows[0].cells[3], "1");
    EXPECT_EQ(rows[1].cells[2], "06");
    EXPECT_EQ(rows[2].cells[2], "07");
    EXPECT_EQ(rows[2].cells[3], "3");
    // Rows and records do not pair one to one: the first row takes its clock from record 1, the
    // second from record 4.
    EXPECT_EQ(rows[0].clock, records[1].second);
    EXPECT_EQ(rows[1].clock, records[4].second);
}

// Every data word of a transaction has its own column.
TEST_F(ThreeWireHostTest, EepromReportFillsTheDataColumns)
{
    EepromMode(0, 0);
    // Radix 3 gives binary cells padded to the field's width: address 0x12 in seven bits is
    // 0010010.
    host.Cfg().dwRadix = 3;
    G g(false);
    g.Select();
    g.Bits(0x6, 3);
    g.Bits(0x12, 7);
    // No dummy bit is sent before the data, so the first eight DO bits are exactly 0x41.
    g.DoBits(0x41, 8);
    g.DoBits(0x42, 8);
    g.Release();
    Decode(g.Build());
    const std::vector<ReportRow> rows = ReadReport(host.Report(), ReportCells::Trimmed).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[0], "10(READ)");
    EXPECT_EQ(rows[0].cells[1], "0010010");
    EXPECT_EQ(rows[0].cells[2], "01000001");
    EXPECT_EQ(rows[0].cells[3], "01000010");
    // Cells 2 to 9 are D0 to D7, so cell 10 is the text column: 0x41 and 0x42 read as AB.
    EXPECT_EQ(rows[0].cells[10], "AB");
}

// The flag is added to those already set. It stops the report alone: the frame still decodes to
// its four records.
TEST_F(ThreeWireHostTest, NoReportWhenTheHostWantsNone)
{
    host.Cfg().dwFlags |= kCfgNoReport;
    G g;
    g.Select();
    g.Bits(0x4, 3);
    g.Bits(0x002, 9);
    g.Release();
    EXPECT_EQ(Decode(g.Build()).size(), 4u);
    EXPECT_TRUE(host.Report().isEmpty());
}

namespace {

// The sample callback has no parameter for a context, so the capture reaches it through this
// pointer, which must be set before DecodeProc runs.
const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

} // namespace

// The frame is decoded once through the test host and once through the exported entries with a
// separate set of streams; both must give the same codes. Positions are not compared.
TEST_F(ThreeWireHostTest, OutsideHostStreams)
{
    G g;
    g.Select();
    g.Bits(0x4, 3);
    g.Bits(0x002, 9);
    g.Release();
    const std::vector<Record> records = Decode(g.Build());
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), CodesOf(records));
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().SearchPattern(), 1);
}
