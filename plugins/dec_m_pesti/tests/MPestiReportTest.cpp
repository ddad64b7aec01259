// The M-PESTI report as the host receives it, read back by the independent report reader: a
// payload read with and without "Detail Report", virtual-wire bytes, and the lines a capture cut
// short ends with.
#include "plugins/dec_m_pesti/MPestiSettings.h"
#include "plugins/dec_m_pesti/tests/MPestiTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

namespace {
// Collected through a global because the line callback is a plain function pointer and has no
// context argument to carry a buffer. It has to be emptied before each use.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}
} // namespace

// Fixture that decodes generated traffic through the plug-in host and hands back the parsed
// report, so the tests compare cells and not raw text.
class MPestiReportTest : public PluginHostFixture
{
protected:
    MPestiReportTest() : PluginHostFixture("dec_m_pesti", kMPestiRate) {}
    ReportTable Report(const MPestiTraffic &t, bool detail)
    {
        // A reference into the live configuration: only the detail bit changes, and the other bits
        // of word 0 keep the host's values for the run.
        uint32_t &word0 = host.Cfg().dwSettings[0];
        word0 = detail ? word0 | MPesti::kDetailReport : word0 & ~MPesti::kDetailReport;
        Run(t.Build(), kMPestiRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // Returns the first row at or after from whose cell equals text exactly, or null. The pointer
    // refers into t.rows, so the table must outlive it. value() gives an empty string for a column
    // the row lacks, so short rows are harmless.
    static const ReportRow *Find(const ReportTable &t, int column, const QString &text, size_t from = 0)
    {
        for (size_t i = from; i < t.rows.size(); ++i)
            if (t.rows[i].cells.value(column) == text)
                return &t.rows[i];
        return nullptr;
    }
    static int Count(const ReportTable &t, int column, const QString &text)
    {
        int n = 0;
        for (const ReportRow &r : t.rows)
            n += r.cells.value(column) == text;
        return n;
    }
    // A break, the request 00h and a payload just large enough. One descriptor needs 12 + 5 + 2 +
    // 1 = 20 bytes and fits in 3 x 8 = 24; two need 25 and so take 4 x 8 = 32. Four descriptors
    // would need 35 and no longer fit.
    static MPestiTraffic PayloadRead(int descriptors)
    {
        MPestiTraffic t;
        t.Break();
        t.Bytes({0x00});
        t.Bytes(MPestiTraffic::Payload(descriptors > 1 ? 4 : 3, 0x21, descriptors));
        return t;
    }
};

TEST_F(MPestiReportTest, WithoutDetailEachPartIsOneLineOfItsValues)
{
    const ReportTable t = Report(PayloadRead(2), false);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Payload", "Data (h)", "Information"}));
    ASSERT_NE(Find(t, 0, "Initiator Break"), nullptr);
    const ReportRow *request = Find(t, 0, "Request Cmd");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->cells.value(1), "00");
    const ReportRow *header = Find(t, 0, "Header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->cells.value(1).split(' ').size(), 12);
    // The third byte, 04, is the size in eights (32 bytes) and the fourth, 21, holds the
    // virtual-wire counts, both as PayloadRead(2) passed them.
    EXPECT_TRUE(header->cells.value(1).startsWith("01 00 04 21 12 34"));
    EXPECT_EQ(Count(t, 0, "EndPoint Descriptor"), 2);
    EXPECT_EQ(Find(t, 0, "EndPoint Descriptor")->cells.value(1), "21 05 81 13 24");
    EXPECT_EQ(Find(t, 0, "Destination Wire Descriptor")->cells.value(1), "F8 55");
    const ReportRow *padding = Find(t, 0, "Padding");
    ASSERT_NE(padding, nullptr);
    // 32 bytes less 12 of header, 10 of descriptors, 2 of destination wires and 1 of checksum
    // leave 7.
    EXPECT_EQ(padding->cells.value(2), "Padding (x7)");
    const ReportRow *checksum = Find(t, 0, "Checksum");
    ASSERT_NE(checksum, nullptr);
    EXPECT_EQ(checksum->cells.value(2), "Pass");
    // Rows carry the position of their part in the capture, so the header has to come before the
    // checksum that closes the payload.
    EXPECT_LT(header->clock, checksum->clock);
}

TEST_F(MPestiReportTest, WithDetailEveryFieldHasItsLine)
{
    const ReportTable t = Report(PayloadRead(1), true);
    ASSERT_TRUE(t.ok);
    // With one descriptor the size byte is 3, and 3 x 8 gives the 24 bytes of the text.
    EXPECT_NE(Find(t, 2, "[7:0]    STATIC_PAYLOAD_SIZE = 03h (24 bytes)"), nullptr);
    // Byte 3 of 21h: two output bytes and one input byte.
    EXPECT_NE(Find(t, 2, "[7:4]    NUM_VIRTUAL_WIRE_OUTPUT BYTES = 2h (2 bytes)"), nullptr);
    EXPECT_NE(Find(t, 2, "[3:0]    NUM_VIRTUAL_WIRE_INPUT BYTES = 1h (1 bytes)"), nullptr);
    EXPECT_NE(Find(t, 2, "[4:2]    PICPWR_DST_INDEX = 1h (P_D1 power)"), nullptr);
    EXPECT_NE(Find(t, 2, "[0]      HOT_PLUG = 1h (HP Available)"), nullptr);
    EXPECT_NE(Find(t, 2, "[7]      P_D4 = 1h (Valid)"), nullptr);
    // The field lines leave the first column without the part's name, so detail must not raise the
    // count of parts.
    EXPECT_EQ(Count(t, 0, "Header"), 1);
}

TEST_F(MPestiReportTest, ACaptureCutShortSaysWhichPartWasOpen)
{
    struct Row {
        const char *name;
        std::vector<uint32_t> bytes;
        const char *line;
    };
    // Each capture stops inside a part: one of two input bytes after 01h, and three of twelve
    // header bytes after 00h.
    const Row rows[] = {
        {"virtual-wire input", {0x01}, "Uncomplete Virtual Wire Input"},
        {"header", {0x00, 0x01, 0x00, 0x03}, "Uncomplete Header"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        host.Cfg().dwSettings[1] = 0x00120000; // two inputs a command
        MPestiTraffic t;
        t.Break();
        t.Bytes(row.bytes);
        // Only the virtual-wire row has a single byte; it gets its one input byte here, in a
        // second call.
        if (row.bytes.size() == 1)
            t.Bytes({0x0A});
        // The closing line must read the same in both report formats, as the last row of the
        // table.
        for (const bool detail : {false, true}) {
            const ReportTable r = Report(t, detail);
            ASSERT_TRUE(r.ok);
            ASSERT_FALSE(r.rows.empty());
            EXPECT_EQ(r.rows.back().cells.value(2), row.line) << detail;
        }
    }
}

TEST_F(MPestiReportTest, OnlyTheSentinelWritesNoReport)
{
    // The count Run returns leaves out the end sentinel, so a capture with no levels to decode
    // gives 0.
    EXPECT_EQ(Run(Capture::FromLevels({}, 1000), kMPestiRate), 0);
    EXPECT_TRUE(host.Report().isEmpty());
}

// Decodes one capture twice, first through Run and then through the separate init, decode and
// report entries, and expects equal cells from both.
TEST_F(MPestiReportTest, StreamEntriesGiveTheLinesOfAnalysis)
{
    MPestiTraffic t = PayloadRead(1);
    t.Break();
    t.Bytes({0x01, 0x02, 0x01});
    const Capture capture = t.Build();
    const int n = Run(capture, kMPestiRate);
    ASSERT_GT(n, 20);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    // A lambda converts to a function pointer only when it captures nothing, so the capture is
    // reached through a static pointer. The local capture outlives each call made through it.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // The streams hold the end sentinel after the records Analysis counts.
    EXPECT_EQ(int(streams.Positions(0).size()), n + 1);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    // Guards against two empty or nearly empty tables passing as equal; the size check after it
    // keeps the indexing below in range.
    ASSERT_GT(viaAnalysis.rows.size(), 10u);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
