// The frame report, read back by an independent reader of the report format.
#include "plugins/dec_hdlc/tests/HdlcHostFixture.h"

namespace {

// Indexes into the cells of a report row. The order has to follow the thirteen column titles
// checked in ReportLineOfAnIFrame, which makes Data cell 9.
enum Column { kFlag, kAddress, kCtrl, kFrame, kNs, kSc, kPf, kNr, kR, kData, kFcs, kFlagEnd, kReserved };

} // namespace

// Control 10 goes out least significant bit first as 0 000 1 000: the I-frame bit, N(S), P/F and
// N(R). The host's report belongs to the decoding pass, so Decode has to run before ReadReport.
TEST_F(HdlcHostTest, ReportLineOfAnIFrame)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    const std::vector<uint8_t> sent = HdlcLineGenerator::WithFcs({0x03, 0x10, 0xA1, 0xB2, 0xC3}, false);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame(sent, 2);
    const std::vector<HdlcRecord> records = Decode(g.Build());
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.columns.join(","), "Flag,Address,CTRL,Frame,N(S),S/C Code,P/F,N(R),R Code,Data,FCS,Flag End,Reserved");
    ASSERT_EQ(report.rows.size(), 1u);
    const QStringList &row = report.rows[0].cells;
    EXPECT_EQ(row[kFlag], "7E x 2");
    EXPECT_EQ(row[kAddress], "03");
    EXPECT_EQ(row[kCtrl], "10");
    EXPECT_EQ(row[kFrame], "I(0)");
    EXPECT_EQ(row[kNs], "000");
    EXPECT_EQ(row[kPf], "1");
    EXPECT_EQ(row[kNr], "000");
    EXPECT_EQ(row[kData], "A1 B2 C3 ");
    // The five body bytes take indexes 0 to 4, so 5 and 6 are the FCS, shown in line order with
    // the low byte first.
    EXPECT_EQ(row[kFcs], QString::asprintf("%02X%02X", sent[5], sent[6]));
    EXPECT_EQ(row[kFlagEnd], "7E");
    // Stamped with the start of the second flag.
    const std::vector<HdlcRecord> bytes = Bytes(records);
    EXPECT_EQ(report.rows[0].clock, bytes[1].start);
}

// Forty information bytes fill lines of 16, 16 and 8. A data cell has a space after each byte, the
// last one included, so counting spaces counts bytes.
TEST_F(HdlcHostTest, ReportSpreadsInformationOverLinesOfSixteen)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    std::vector<uint8_t> body{0x03, 0x10};
    for (int i = 0; i < 40; ++i)
        body.push_back(uint8_t(0x20 + i));
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame(HdlcLineGenerator::WithFcs(body, false), 1);
    const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build()));
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.rows[0].cells[kAddress], "03");
    EXPECT_EQ(report.rows[0].cells[kData].count(' '), 16);
    EXPECT_EQ(report.rows[1].cells[kData].count(' '), 16);
    EXPECT_TRUE(report.rows[1].cells[kAddress].trimmed().isEmpty());
    // Index 3 steps over the records of the single opening flag, the address and the control byte.
    EXPECT_EQ(report.rows[1].clock, bytes[3 + 16].start); // the 17th information byte
    EXPECT_EQ(report.rows[2].cells[kData].count(' '), 8);
    EXPECT_FALSE(report.rows[2].cells[kFcs].isEmpty());
    EXPECT_EQ(report.rows[2].cells[kFlagEnd], "7E");
}

// Frame sends 7C in the place of the closing flag. The last byte record then carries the error
// label, while the report still gives the received value inside NG().
TEST_F(HdlcHostTest, ReportShowsABadClosingByte)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame(HdlcLineGenerator::WithFcs({0x03, 0x10, 0x11}, false), 1, 0x7C);
    const std::vector<HdlcRecord> bytes = Bytes(Decode(g.Build()));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(host.Label(bytes.back().code).text, "Flag error");
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].cells[kFlagEnd], "NG(7C)");
}

// Split as frame type, code, P/F and R code in line order, 09 goes out as 10 01 0 000, 3F as 11 11
// 1 100 and 8F as 11 11 0 001. The expected cells follow from these groups.
TEST_F(HdlcHostTest, ReportAnalysesSAndUFrames)
{
    struct Case {
        uint8_t control; // as sent (and shown with order "MSB")
        const char *frame;
        const char *sc;
        const char *r;
    };
    // Shown control c is reversed for the analysis: its bit 7 is the first bit on the line.
    for (const Case c : {Case{0x09, "S(10)", "REJ(01)", ""}, Case{0x3F, "U(11)", "SABM(11)", "100"},
                         Case{0x8F, "U(11)", "RSET(11)", "001"}}) {
        Configure(HdlcLineGenerator::kNrzi0, true);
        HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
        g.Idle(40);
        g.Frame(HdlcLineGenerator::WithFcs({0x03, c.control, 0x11}, false), 1);
        Decode(g.Build());
        const ReportTable report = ReadReport(host.Report());
        ASSERT_TRUE(report.ok);
        ASSERT_EQ(report.rows.size(), 1u);
        // The cast makes a failure print the control byte as a number instead of a character.
        EXPECT_EQ(report.rows[0].cells[kFrame], c.frame) << int(c.control);
        EXPECT_EQ(report.rows[0].cells[kSc], c.sc) << int(c.control);
        // The S-frame case has an empty r, which leaves its R Code cell unchecked.
        if (c.r[0]) {
            EXPECT_EQ(report.rows[0].cells[kR], c.r) << int(c.control);
        }
    }
}

// A closing flag that is the very last record of the pass is reported with its frame.
TEST_F(HdlcHostTest, ReportIncludesAClosingFlagThatEndsThePass)
{
    Configure(HdlcLineGenerator::kNrzSpace, false);
    const std::vector<uint8_t> sent = HdlcLineGenerator::WithFcs({0x03, 0x10, 0x44}, false);
    HdlcLineGenerator g(HdlcLineGenerator::kNrzSpace, kBit);
    g.Idle(40);
    g.Frame(sent, 1);
    // The capture ends before the idle after the frame completes a run.
    Capture capture = g.Build(0);
    const std::vector<HdlcRecord> records = Decode(capture);
    ASSERT_FALSE(records.empty());
    // Decode leaves out the host's trailing idle code, so the last record here is the closing flag
    // itself.
    EXPECT_EQ(records.back().kind(), 0x3u);
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].cells[kFlagEnd], "7E");
    EXPECT_EQ(report.rows[0].cells[kFcs], QString::asprintf("%02X%02X", sent[3], sent[4]));
}

TEST_F(HdlcHostTest, NoReportWhenTheHostAsksForNone)
{
    Configure(HdlcLineGenerator::kNrzi0, true);
    host.Cfg().dwFlags |= kCfgNoReport;
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, kBit);
    g.Idle(40);
    g.Frame({0x03, 0x10, 0x01, 0x02}, 1);
    // Records must still come out: that ties the empty report to the flag and not to a pass that
    // decoded nothing. The frame's last two bytes are literals, not an FCS from WithFcs, as no
    // check result is tested here.
    EXPECT_GT(Decode(g.Build()).size(), 0u);
    EXPECT_TRUE(host.Report().isEmpty());
}
