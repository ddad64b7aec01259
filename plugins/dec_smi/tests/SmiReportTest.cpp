// What the user reads of the SMI report, through testing/report's Python reader: a line per
// select bit with its direction, address and four data bytes a line, the column titles, the
// report off by the display word, progress that stays at or below 1000 on a long report, and
// the stream entries' report against Analysis's.
#include "plugins/dec_smi/tests/SmiBus.h"
#include "plugins/dec_smi/tests/SmiHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <QSet>

#include <atomic>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stand in QString's own namespace,
// the global one; a failed comparison then shows the text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }

using namespace SmiBus;

namespace {

// Global because the line callback has no context argument. The tests that use it clear it first,
// or they would read an earlier report too.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

// Eight cells give seven bars, so empty cells stay visible: a continuation line reads
// "|||05|06|||".
QString text(const ReportTable &t)
{
    QStringList rows;
    for (const ReportRow &r : t.rows)
        rows << r.cells.join('|');
    return rows.join('\n');
}

} // namespace

class SmiReportTest : public SmiHostFixture
{
};

// Four data bytes fit on a line; the last two go to a second line whose first three cells are
// empty.
TEST_F(SmiReportTest, SixDataBytesMakeTwoLines)
{
    Writer w;
    w.Idle(2);
    Transfer t;
    t.address = 0x5A;
    t.data = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    // Points at the writer's own vector, so the second Write's clocks can be read through it as
    // well.
    const std::vector<int64_t> *clocks = &w.Clocks();
    w.Write(t);
    const int64_t select = (*clocks)[0];
    t.write = false;
    t.deselect = true;
    t.data = {0xEE};
    w.Write(t);
    // The write took 2 + 8 + 6 * 8 = 58 clocks, indexes 0 to 57, so index 58 is the read's select
    // bit.
    const int64_t second = (*clocks)[2 + 8 + 48];
    ASSERT_GT(Run(w.Finish(), kRate), 0);
    const ReportTable r = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, (QStringList{"Sel/Desel", "R/W", "Addr", "Data0", "Data1", "Data2", "Data3",
                                      "Information"}));
    EXPECT_EQ(text(r), QStringLiteral("Sel|Write|5A|01|02|03|04|\n"
                                      "|||05|06|||\n"
                                      "Desel|Read|5A|EE||||"));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].clock, select);
    EXPECT_EQ(r.rows[1].clock, select); // the fifth byte's line keeps the clock
    EXPECT_EQ(r.rows[2].clock, second);
    // Column colours: the Sel/Desel, R/W, Address and Data pairs, Information plain.
    const ReportRow &row = r.rows[0];
    for (int c = 4; c < 7; ++c)
        EXPECT_EQ(row.Code(c), row.Code(3)) << c;
    const QStringList distinct{row.Code(0), row.Code(1), row.Code(2), row.Code(3), row.Code(7)};
    EXPECT_EQ(QSet<QString>(distinct.begin(), distinct.end()).size(), 5) << row.codes.toStdString();
}

// The value-only flag leaves the report's words long: Sel and Write still appear there, while a
// label asked for in short form gives S.
TEST_F(SmiReportTest, ShortLabelsAndRadixInTheReport)
{
    Writer w;
    w.Idle(2);
    Transfer t;
    t.address = 0x5A;
    t.data = {0x10};
    w.Write(t);
    host.Cfg().dwFlags |= kCfgValueOnly;
    ASSERT_GT(Run(w.Finish(), kRate), 0);
    EXPECT_EQ(host.Label(0x02000000 + 0x5A, true).text, QStringLiteral("5A"));
    EXPECT_EQ(host.Label(0x20000000, true).text, QStringLiteral("S"));
    const ReportTable r = ReadReport(host.Report(), ReportCells::Trimmed);
    EXPECT_EQ(text(r), QStringLiteral("Sel|Write|5A|10||||"));
}

// The flag stops the report text alone; the decode still returns records.
TEST_F(SmiReportTest, NoReportBitWritesNone)
{
    Writer w;
    w.Idle(2);
    w.Write(Transfer{});
    host.Cfg().dwFlags |= kCfgNoReport;
    ASSERT_GT(Run(w.Finish(), kRate), 0);
    EXPECT_TRUE(host.Report().isEmpty());
}

// A three-byte write gives nine records, its closing gap included: 170 * 9 + 1 for the opening gap
// = 1531. Three bytes also mean one line per transfer, hence 170 rows.
TEST_F(SmiReportTest, LongReportProgressStaysAtOrBelow1000)
{
    // 1,500 records: the report's progress formula alone would pass 1000.
    Writer w(8);
    w.Idle(2);
    Transfer t;
    t.address = 0x21;
    t.data = {1, 2, 3};
    for (int i = 0; i < 170; ++i)
        w.Write(t);
    const Capture c = w.Finish();
    // ServeOutside reads m_capture, so the capture has to be placed there.
    m_capture = c;
    host.SetCapture(&m_capture, kRate);
    const int n = host.Analysis();
    ASSERT_GE(n, 1500);
    EXPECT_EQ(host.Cfg().iProgress, 1000);

    ServeOutside();
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // Cleared so that the value checked below was set by ReportProc and not left by the decode.
    host.Cfg().iProgress = 0;
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    EXPECT_GT(host.Cfg().iProgress, 750);
    EXPECT_LE(host.Cfg().iProgress, 1000);
    const ReportTable r = ReadReport(g_lines, ReportCells::Trimmed);
    EXPECT_EQ(r.rows.size(), 170u);
}

// Five data bytes make two lines per transfer, so continuation lines are compared on both paths as
// well.
TEST_F(SmiReportTest, StreamReportMatchesAnalysis)
{
    Writer w;
    w.Idle(2);
    Transfer t;
    t.address = 0x7E;
    t.data = {9, 8, 7, 6, 5};
    w.Write(t);
    t.write = false;
    w.Write(t);
    ASSERT_GT(Run(w.Finish(), kRate), 0);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    ServeOutside();
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }
}
