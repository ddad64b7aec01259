// What the user reads of the SWP report through testing/report's Python reader: the MAC view
// (sixteen payload bytes a line, the CRC on the frame's last line), the LLC view with the
// interpretation lines (the SHDLC window an RSET sets and its I-frame groups, a UA after an RSET,
// a window of 0 without groups, CLT and ACT frames), a failed CRC in the error pair; the stream
// entries' report against Analysis's.
#include "plugins/dec_swp/tests/SwpBus.h"
#include "plugins/dec_swp/tests/SwpHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }

using namespace SwpBus;

namespace {

QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

QStringList payloads(const ReportTable &t)
{
    QStringList out;
    for (const ReportRow &r : t.rows)
        out << r.cells.value(1);
    return out;
}

} // namespace

class SwpReportTest : public SwpHostFixture
{
protected:
    ReportTable Report(const std::function<void(Writer &)> &write, bool mac)
    {
        UseS2(true);
        host.Cfg().dwSettings[0] = mac ? 0x100 : 0;
        Writer w;
        w.Idle(12);
        write(w);
        EXPECT_GT(Run(w.Finish(), kRate), 0);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
};

TEST_F(SwpReportTest, MacViewSixteenBytesALineAndTheCrc)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 20; ++i)
        bytes.push_back(uint8_t(i + 1));
    std::vector<int64_t> cells;
    const ReportTable r = Report(
        [&](Writer &w) {
            w.S1Frame(bytes);
            cells = w.Cells();
        },
        true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, (QStringList{"Type", "Payload", "CRC16", "Information"}));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].cells.value(0), QStringLiteral("S1"));
    EXPECT_EQ(r.rows[0].cells.value(1), QStringLiteral("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"));
    EXPECT_EQ(r.rows[0].cells.value(2), QString());
    EXPECT_EQ(r.rows[1].cells.value(0), QString());
    EXPECT_EQ(r.rows[1].cells.value(1), QStringLiteral("11 12 13 14"));
    const uint16_t crc = Crc(bytes);
    EXPECT_EQ(r.rows[1].cells.value(2), QString::asprintf("%02X%02X", crc >> 8, crc & 0xFF));
    EXPECT_EQ(r.rows[0].clock, cells[13]);
    EXPECT_EQ(r.rows[1].clock, cells[13]);
}

TEST_F(SwpReportTest, BinaryPayloadIsCutToItsColumn)
{
    // Sixteen bytes in binary make a text longer than a report cell holds: the cell keeps its
    // beginning.
    host.Cfg().dwRadix = kRadixBin;
    std::vector<uint8_t> bytes(20, 0xA5);
    const ReportTable r = Report([&](Writer &w) { w.S1Frame(bytes); }, true);
    ASSERT_EQ(r.rows.size(), 2u);
    const QString first = r.rows[0].cells.value(1);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith(host.Label(0x20000100 + 0xA5).text.mid(6))) << first.toStdString();
    EXPECT_LT(first.size(), 16 * 9);
}

TEST_F(SwpReportTest, LlcViewRsetWindowTwoAndIFrameGroups)
{
    const ReportTable r = Report(
        [](Writer &w) {
            w.S1Frame({0xF9, 0x02, 0x03}); // RSET, window 2, SREJ supported
            w.S2Frame({0xE6});             // UA
            w.S1Frame({0x88, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
        },
        false);
    ASSERT_TRUE(r.ok);
    const QStringList p = payloads(r);
    const int rset = int(p.indexOf("SHDLC LPDU"));
    ASSERT_GE(rset, 0) << p.join('\n').toStdString();
    EXPECT_EQ(p.mid(rset, 6), (QStringList{"SHDLC LPDU", "U-Frames", "CMD: REST", "Window size: 2",
                                          "Endpoint capabilities: Supported SREJ", "Endpoint capabilities: 0x1"}));
    EXPECT_TRUE(p.contains("CMD: UA"));
    const int iframe = int(p.indexOf("I-Frames"));
    ASSERT_GE(iframe, 0);
    EXPECT_EQ(p.mid(iframe, 6), (QStringList{"I-Frames", "N(S): 1", "N(R): 0", "HDLC PACKET: 0x11",
                                            "HDLC PACKET: 0x2233", "HDLC PACKET: 0x4455"}));
    EXPECT_EQ(p.size(), iframe + 6); // byte 6 closes no group
}

TEST_F(SwpReportTest, WindowOfZeroShowsNoGroups)
{
    const ReportTable r = Report(
        [](Writer &w) {
            w.S1Frame({0xF9, 0x00});
            w.S1Frame({0x80, 0x11, 0x22});
        },
        false);
    const QStringList p = payloads(r);
    EXPECT_TRUE(p.contains("Window size: 0"));
    const int iframe = int(p.indexOf("I-Frames"));
    ASSERT_GE(iframe, 0);
    EXPECT_EQ(p.mid(iframe), (QStringList{"I-Frames", "N(S): 0", "N(R): 0"}));
}

TEST_F(SwpReportTest, LlcViewFailedCrcCltActAndNoInterpretation)
{
    const ReportTable r = Report(
        [](Writer &w) {
            w.S1Frame({0x58, 0x01}, true); // CLT from S1, byte aligned, CL_PROTO_INF(A), wrong CRC
            w.S2Frame({0x68, 0x02});        // ACT from S2 with ACT_INFORMATION
            w.S1Frame({0x25});              // no LLC kind
            w.S1Frame({0x42, 0x00});        // for the plain CRC pair
        },
        false);
    ASSERT_TRUE(r.ok);
    const QStringList p = payloads(r);
    const int clt = int(p.indexOf("CLT LPDU"));
    ASSERT_GE(clt, 1);
    EXPECT_EQ(p.mid(clt, 3), (QStringList{"CLT LPDU", "CLT payload: Byte aligned", "ADMIN_FIELD: CL_PROTO_INF(A)"}));
    const int act = int(p.indexOf("ACT LPDU"));
    ASSERT_GE(act, 0);
    EXPECT_EQ(p.mid(act, 4), (QStringList{"ACT LPDU", "INR(1): ACT_INFORMATION field not available",
                                         "ACT_READY(000) from UICC", "ACT_INFORMATION:"}));
    // The two detail lines begin with a tab (the report writer shows it as its stand-in).
    EXPECT_TRUE(p.value(act + 4).endsWith("Extended SWP bit durations up to 0.59us")) << p.value(act + 4).toStdString();
    EXPECT_TRUE(p.value(act + 5).endsWith("No higher extended SWP bit durations")) << p.value(act + 5).toStdString();
    // The failed CRC's frame line shows its CRC16 column in the error pair, the good one not.
    const ReportRow &failed = r.rows[size_t(clt - 1)];
    EXPECT_FALSE(failed.cells.value(2).isEmpty());
    const ReportRow &good = r.rows.back();
    EXPECT_NE(failed.Code(2), good.Code(2));
    // The frame with header 0x25: its line only.
    int lines25 = 0;
    for (const ReportRow &row : r.rows)
        if (row.cells.value(1).startsWith("25"))
            ++lines25;
    EXPECT_EQ(lines25, 1);
}

TEST_F(SwpReportTest, StreamReportMatchesAnalysis)
{
    const ReportTable viaAnalysis = Report(
        [](Writer &w) {
            w.S1Frame({0xF9, 0x02});
            w.S2Frame({0xE6});
        },
        false);
    ServeOutside();
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
