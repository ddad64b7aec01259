// What the user reads of the SWIM report through testing/report's Python reader: the legend
// lines, a line per command with its length, address and data (eight a line), "*" on what was
// not acknowledged, and with Detail Report the register the address selects and the fields the
// written or read byte sets; the stream entries' report against Analysis's.
#include "plugins/dec_swim/tests/SwimBus.h"
#include "plugins/dec_swim/tests/SwimHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// GoogleTest finds this overload through the namespace of QString, so it stands outside the
// unnamed namespace. Failed comparisons then print readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }

using namespace SwimBus;

namespace {

// The report callback takes only a line and its length, with no context pointer, so the text has
// to gather in a global. Clear it before each report.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

// Picks out the explanation rows: those with nothing under Command (cell 0) but text under
// Information (cell 13). Command rows have cell 0 filled, and rows that only carry on the data
// have cell 13 empty, so both drop out.
QStringList information(const ReportTable &t)
{
    QStringList out;
    // The two legend lines first.
    for (size_t i = 2; i < t.rows.size(); ++i)
        if (t.rows[i].cells.value(0).isEmpty() && !t.rows[i].cells.value(13).isEmpty())
            out << t.rows[i].cells.value(13);
    return out;
}

} // namespace

// Cells are counted without the clock, which the table keeps apart: 0 is Command, 1 the length, 2
// to 4 the address, 5 to 12 the data bytes and 13 Information.
class SwimReportTest : public SwimHostFixture
{
protected:
    // Writes the entry sequence and then the given frames, runs the plug-in on the capture and
    // reads back its report. The mode word is set before the run, 2 for the detailed report and 0
    // for the plain one. The capture stays with the fixture, so a test can serve it again
    // afterwards.
    ReportTable Report(const std::function<void(Writer &)> &write, bool detail = true)
    {
        host.Cfg().dwSettings[2] = detail ? 2 : 0;
        Writer w(kRate);
        w.Entry();
        write(w);
        EXPECT_GT(Run(w.Finish(), kRate), 0);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

TEST_F(SwimReportTest, WotfToSwimCsrExplainsItsWritableFields)
{
    // 0x25 is 0010 0101, so bits 5, 2 and 0 read 1 and bits 7, 4 and 3 read 0. Bits 6 and 1 are
    // not listed for a write; the ROTF test below looks for them.
    const ReportTable r = Report([](Writer &w) { w.Access(2, 0x007F80, {0x25}); });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, (QStringList{"Command", "Len(Dec)", "A0", "A1", "A2", "D0", "D1", "D2", "D3", "D4", "D5",
                                      "D6", "D7", "Information"}));
    ASSERT_GE(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].cells.value(13), QStringLiteral("Parity Error"));
    EXPECT_EQ(r.rows[1].cells.value(13), QStringLiteral("* = NACK / No ACK"));
    EXPECT_EQ(r.rows[0].clock, 0);
    EXPECT_EQ(r.rows[2].cells.mid(0, 6), (QStringList{"WOTF(2)", "1", "00", "7F", "80", "25"}));
    EXPECT_EQ(information(r), (QStringList{
                                  "SWIM control status register (SWIM_CSR)",
                                  "[7]SAFE_MASK = 0, Internal reset sources are not masked",
                                  "[5]SWIM_DM = 1, The whole memory range can be accessed with the ROTF and WOTF "
                                  "commands. The SRST command generates a reset.",
                                  "[4]HS = 0, Low speed bit format",
                                  "[3]OSCOFF = 0, HSI oscillator remains ON in Halt mode",
                                  "[2]RST = 1, SWIM is reset when a SRST command occurs. The SWIM will re-enter OFF "
                                  "mode.",
                                  "[0]PRI = 1, Intrusive access by the SWIM to system resources (SWIM has the "
                                  "priority, the CPU is stalled).",
                              }));
    // The register name in the Command colour, the fields plain.
    EXPECT_NE(r.rows[3].Code(13), r.rows[4].Code(13));
}

TEST_F(SwimReportTest, RotfShowsReadOnlyFields)
{
    // 0x42 sets bits 6 and 1, the two fields that the report of a write leaves out.
    const ReportTable r = Report([](Writer &w) { w.Access(1, 0x007F80, {0x42}); });
    const QStringList info = information(r);
    EXPECT_TRUE(info.contains(QStringLiteral("[6]NO_ACCESS = 1, Bus is not accessible"))) << info.join('\n').toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("[1]HSIT = 1, High speed internal clock is trimmed, the SWIM high "
                                             "speed mode is allowed.")))
        << info.join('\n').toStdString();
}

TEST_F(SwimReportTest, BreakConditionsOfDmCr1)
{
    // Both addresses must be explained as the same register, with the same fields.
    for (uint32_t address : {0x007F96u, 0x007FB6u}) {
        const ReportTable r = Report([&](Writer &w) { w.Access(2, address, {0x08}); });
        const QStringList info = information(r);
        ASSERT_FALSE(info.isEmpty());
        EXPECT_EQ(info[0], QStringLiteral("DM control register 1 (DM_CR1)"));
        // Two fields overlap in this byte. For 0x08, bits 5 to 1 give 0x08 >> 1 = 4, and bits 5 to
        // 3 give 0x08 >> 3 = 1.
        EXPECT_TRUE(info.contains(QStringLiteral("[5:1]BREAK CONDITIONS = 4, Instruction fetch BK1<=@<=BK2")))
            << info.join('\n').toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("[5:3]BC = 1,"))) << info.join('\n').toStdString();
    }
}

TEST_F(SwimReportTest, NineDataBytesMakeTwoLines)
{
    std::vector<int64_t> starts;
    const ReportTable r = Report(
        [&](Writer &w) {
            w.Access(1, 0x008000, {1, 2, 3, 4, 5, 6, 7, 8, 9});
            starts = w.Starts();
        },
        false);
    // Two legend rows and two data rows; with detail off, no explanation rows are added.
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[2].cells.mid(0, 13),
              (QStringList{"ROTF(1)", "9", "00", "80", "00", "01", "02", "03", "04", "05", "06", "07", "08"}));
    // The ninth byte starts again under D0 with the command, length and address cells left empty,
    // and the row has a clock of its own.
    EXPECT_EQ(r.rows[3].cells.mid(0, 7), (QStringList{"", "", "", "", "", "09", ""}));
    EXPECT_NE(r.rows[3].clock, r.rows[2].clock);
}

TEST_F(SwimReportTest, UnacknowledgedAndWrongParity)
{
    const ReportTable r = Report(
        [](Writer &w) {
            // The command is answered with a 0, which puts the star in "2*". The length after it
            // is acknowledged but has a wrong parity, so it shows no star and is marked by colour
            // alone.
            w.Command(2, 0);
            w.High(6);
            w.Byte(1, 1, 6, true);
            w.High(6);
        },
        false);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[2].cells.value(0), QStringLiteral("WOTF(2*)"));
    EXPECT_EQ(r.rows[2].cells.value(1), QStringLiteral("1"));
    // The wrong parity's pair is the Parity Error pair of the legend line.
    EXPECT_EQ(r.rows[2].Code(1), r.rows[0].Code(13));
    EXPECT_NE(r.rows[2].Code(0), r.rows[0].Code(13));
}

TEST_F(SwimReportTest, StreamReportMatchesAnalysis)
{
    // This run comes first, as it sets the mode word and leaves behind the capture that
    // ServeOutside hands to the stream entries.
    const ReportTable viaAnalysis = Report([](Writer &w) { w.Access(2, 0x007F80, {0x25, 1, 2}); });
    ServeOutside();
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    // The report is made from what DecodeProc put into the streams, so decoding has to come before
    // ReportProc.
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    // Takes the callback out again, so that later reports on this block do not add to g_lines.
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
    // Progress must come past the half-way point and may not go beyond 1000.
    EXPECT_LE(host.Cfg().iProgress, 1000);
    EXPECT_GT(host.Cfg().iProgress, 500);
}
