// The PROFIBUS report as testing/report's reader reads it: the SD1 frame's lines with the bit
// rate, the function names and the addresses, the FCS and SD2 length checks in red on white, the
// rate texts, the frame in progress after an SD4, Unknown records, and the ASCII radix shown as
// hexadecimal.
#include "plugins/dec_profibus/tests/ProfiBusHost.h"

#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace ProfiBusTest;

namespace {

// Both pointers are borrowed. In an expected line they point at string literals, in a line read
// from a report at the strings kept by lines().
struct Line2 {
    const char *frame;
    const char *information;
};

// Flattens the first two cells of each report row into C strings, so that a report can be compared
// with a table of literals. The result is valid only until the next call, which clears the strings
// behind it.
std::vector<Line2> lines(const ReportTable &t)
{
    std::vector<Line2> out;
    // Static because the returned pointers must outlive this call; with a local vector they would
    // dangle as soon as the function returned.
    static std::vector<std::string> keep;
    keep.clear();
    keep.reserve(2 * t.rows.size());
    for (const ReportRow &r : t.rows) {
        keep.push_back(r.cells[0].toStdString());
        keep.push_back(r.cells[1].toStdString());
    }
    // The pointers are taken in a second pass, after the last push_back, because a vector that
    // grows moves its strings and would leave earlier pointers dangling. Row i owns the entries 2i
    // and 2i + 1.
    for (size_t i = 0; i < t.rows.size(); ++i)
        out.push_back({keep[2 * i].c_str(), keep[2 * i + 1].c_str()});
    return out;
}

::testing::AssertionResult sameLines(const ReportTable &t, const std::vector<Line2> &want)
{
    // Checked first, so that a report the reader could not parse is reported as such and not as a
    // wrong number of lines.
    if (!t.ok)
        return ::testing::AssertionFailure() << "the reader refused the report";
    const std::vector<Line2> got = lines(t);
    // The whole report goes into each mismatch message, since one missing line shifts all those
    // after it and a single index would say little.
    std::string all;
    for (const Line2 &l : got)
        all += std::string("[") + l.frame + " | " + l.information + "] ";
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " lines: " << all;
    // The count is known to be equal here, so want[i] exists. One side is made a std::string
    // because == on two const char pointers would compare addresses instead of text.
    for (size_t i = 0; i < got.size(); ++i)
        if (std::string(got[i].frame) != want[i].frame || std::string(got[i].information) != want[i].information)
            return ::testing::AssertionFailure() << "line " << i << ": " << all;
    return ::testing::AssertionSuccess();
}

} // namespace

// Sends the same SD1 twice, the second time with the check sum one too high (4D instead of 02 + 01
// + 49 = 4C). Everything but the FCS line should therefore match, apart from the bit rate, which
// is expected on the first start delimiter only.
TEST_F(ProfiBusHostTest, Sd1ReportAndItsChecks)
{
    Line line(1500000);
    line.Send(Sd1(0x02, 0x01, 0x49)).Send(Sd1(0x02, 0x01, 0x49, 1));
    Configure(1500000);
    Run(line.Build(), kRate);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    EXPECT_EQ(t.columns, (QStringList{"Frame", "Information"}));
    EXPECT_TRUE(sameLines(t, {{"SD1 (10)", "Start Delimiter; Baud Rate: 1.50 MHz"},
                              {"DA (02)", ""},
                              {"SA (01)", "Addr 01 -> 02 (Request)"},
                              {"FC (49)", "Request FDL Status With Reply"},
                              {"FCS (4C)", ""},
                              {"ED (16)", "End Delimiter"},
                              {"SD1 (10)", "Start Delimiter"},
                              {"DA (02)", ""},
                              {"SA (01)", "Addr 01 -> 02 (Request)"},
                              {"FC (49)", "Request FDL Status With Reply"},
                              {"FCS (4D)", "Error FCS!"},
                              {"ED (16)", "End Delimiter"}}));
    // An ASSERT, because the EXPECT above lets the test run on after a mismatch and the fixed row
    // indices below would then read past the end.
    ASSERT_EQ(t.rows.size(), 12u);
    // Each line's clock is where its record's label begins; the colour pairs of the fields, 10
    // for the information, 11 (red on white) for a failed check (pair p is the header's colours
    // 2p + 2 and 2p + 3).
    const _PLUGINCFG &cfg = host.Cfg();
    // Row i is compared with position i + 1, so position 0 belongs to no report line. The loop
    // covers the six lines of the first telegram.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(t.rows[i].clock, cfg.pPositions[i + 1]) << i;
    // The first two characters colour the frame cell, the last two the information cell. Digits go
    // on into letters, A being 10: "23" is pair 0, and "MN" is 22 and 23, which is pair 10.
    EXPECT_EQ(t.rows[0].codes, "23MN");
    EXPECT_EQ(t.rows[2].codes, "89MN");
    EXPECT_EQ(t.rows[4].codes, "IJMN");
    // Row 10 is the second telegram's FCS, 6 + 4. Its frame cell keeps pair 8 ("IJ") as in row 4,
    // and only the information changes to pair 11 ("OP", 24 and 25).
    EXPECT_EQ(t.rows[10].codes, "IJOP");
    EXPECT_EQ(t.rows[5].codes, "KLMN");
    const QByteArray header = host.Report().left(host.Report().indexOf('\n'));
    // Pair 11 of the header: red text (0000FF) on white.
    EXPECT_TRUE(header.contains("0000FFFFFFFF||Clock,Frame,Information")) << header.toStdString();
}

// Runs seven telegrams through one capture, so that what a frame leaves behind shows in the next
// one, such as the SD1 after an SD4 that gets no "Start Delimiter" text.
TEST_F(ProfiBusHostTest, Sd2LengthChecksRatesAndFramesInProgress)
{
    Line line(9600);
    // Each faulty telegram has one fault only. The second SD2 has a false LE but the right sum 0D,
    // so its FCS line can only complain about the length. The hand-written one has a fitting LE of
    // 4 and a right sum (03 + 02 + 48 + D1 = 11E, kept as 1E), which leaves 69 as the sole error.
    // The last SD1 ends in 17 instead of 16.
    line.Send(Sd2(0x03, 0x02, 0x08, {0xD1, 0xD2}))
        .Send(Sd2(0x03, 0x02, 0x08, {}, 2, 2))
        .Send(Sd4(0x05, 0x01))
        .Send(Sd1(0x05, 0x01, 0x00))
        .Send(Sc())
        .Send({0x68, 0x04, 0x04, 0x69, 0x03, 0x02, 0x48, 0xD1, 0x1E, 0x16})
        .Send(Sd1(0x05, 0x01, 0x4D, 0, 0x17));
    Configure(9600);
    Run(line.Build(), kRate);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    EXPECT_TRUE(sameLines(t, {{"SD2 (68)", "Start Delimiter; Baud Rate: 9.60 KHz"},
                              {"LE (05)", "Datalen 05"},
                              {"LE (05)", "Datalen 05"},
                              {"SD2 (68)", ""},
                              {"DA (03)", ""},
                              {"SA (02)", "Addr 02 -> 03 (Response)"},
                              {"FC (08)", "Response FDL/FMA1/2 Data low and Send Data OK)"},
                              {"DU (D1)", ""},
                              {"DU (D2)", ""},
                              {"FCS (B0)", ""},
                              {"ED (16)", "End Delimiter"},
                              // LE 2 against the three bytes DA, SA and FC.
                              {"SD2 (68)", "Start Delimiter"},
                              {"LE (02)", "Datalen 02"},
                              {"LE (02)", "Datalen 02"},
                              {"SD2 (68)", ""},
                              {"DA (03)", ""},
                              {"SA (02)", "Addr 02 -> 03 (Response)"},
                              {"FC (08)", "Response FDL/FMA1/2 Data low and Send Data OK)"},
                              {"FCS (0D)", "Invalid SD2 LE!"},
                              {"ED (16)", "End Delimiter"},
                              {"SD4 (DC)", "Start Delimiter"},
                              {"DA (05)", ""},
                              {"SA (01)", "Addr 01 -> 05"},
                              // After an SD4 the frame is still in progress.
                              {"SD1 (10)", ""},
                              {"DA (05)", ""},
                              {"SA (01)", "Addr 01 -> 05 (Response)"},
                              {"FC (00)", "ACK Positive"},
                              {"FCS (06)", ""},
                              {"ED (16)", "End Delimiter"},
                              {"SC (E5)", ""},
                              // The repeated delimiter 69h: Unknown, the frame goes on.
                              {"SD2 (68)", "Start Delimiter"},
                              {"LE (04)", "Datalen 04"},
                              {"LE (04)", "Datalen 04"},
                              {"Unknown (--)", ""},
                              {"DA (03)", ""},
                              {"SA (02)", "Addr 02 -> 03"},
                              {"FC (48)", ""},
                              {"DU (D1)", ""},
                              {"FCS (1E)", ""},
                              {"ED (16)", "End Delimiter"},
                              {"SD1 (10)", "Start Delimiter"},
                              {"DA (05)", ""},
                              {"SA (01)", "Addr 01 -> 05 (Request)"},
                              {"FC (4D)", "SRD high (Send and Request Data with acknowledge)"},
                              {"FCS (53)", ""},
                              {"Unknown (--)", "Can NOT Identify the Packet!"}}));
    // The telegrams give 11 + 9 + 3 + 6 + 1 + 10 + 6 lines. Row 18 is thus the FCS of the second
    // SD2 (11 + 7) and row 33 the delimiter 69 (30 + 3), where both cells are red, not just the
    // information.
    ASSERT_EQ(t.rows.size(), 46u);
    EXPECT_EQ(t.rows[18].codes, "IJOP");
    EXPECT_EQ(t.rows[33].codes, "OPOP");
}

// A rate below 1000 is shown in plain Hz without decimals. The SC goes first to show that its line
// carries no rate: the text waits for the first line that reads "Start Delimiter".
TEST_F(ProfiBusHostTest, RateTextsAndTheAsciiRadix)
{
    Line slow(500);
    slow.Send(Sc()).Send(Sd4(0x41, 0x42));
    Configure(500);
    // With the ASCII radix, 41 and 42 would be the letters A and B; the report is expected to keep
    // the hexadecimal digits, in the address text as well.
    host.Cfg().dwRadix = 4;
    Run(slow.Build(), kRate);
    EXPECT_TRUE(sameLines(ReadReport(host.Report(), ReportCells::Trimmed),
                          {{"SC (E5)", ""}, {"SD4 (DC)", "Start Delimiter; Baud Rate: 500 Hz"}, {"DA (41)", ""},
                           {"SA (42)", "Addr 42 -> 41"}}));
    // Only the radix changes and the same line is decoded again, now in decimal: E5 becomes 229,
    // DC 220, and the addresses 41 and 42 become 65 and 66 in both columns.
    host.Cfg().dwRadix = 1;
    Run(slow.Build(), kRate);
    EXPECT_TRUE(sameLines(ReadReport(host.Report(), ReportCells::Trimmed),
                          {{"SC (229)", ""}, {"SD4 (220)", "Start Delimiter; Baud Rate: 500 Hz"}, {"DA (65)", ""},
                           {"SA (66)", "Addr 66 -> 65"}}));
}
