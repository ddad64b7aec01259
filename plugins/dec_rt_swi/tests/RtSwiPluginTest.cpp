// The RT SWI plug-in's exports as a host sees them: what GetPluginInfo and the names describe,
// DefaultSettings, labels through DataConv, the report as testing/report's reader reads it, the
// refused decode, and DecodeProc/ReportProc over host streams.
#include "RtSwiBus.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <string>
#include <vector>

using namespace RtSwiBus;

namespace {

// 100 ns a sample.
constexpr uint64_t kRate = 10000000;

// One transaction of 22 bytes: 0x10 to 0x24, then 0xEE. The first two are the command bytes, which
// leaves twenty data bytes, four more than a report line holds. The bytes are also handed back
// through the pointer, for comparing with the report.
PulseTrain twentyDataBytes(std::vector<uint8_t> *bytes)
{
    PulseTrain t(kRate, true);
    t.Space(2000000);
    for (int i = 0; i < 21; ++i)
        bytes->push_back(uint8_t(0x10 + i));
    bytes->push_back(0xEE); // ended by the idle line: written with the stop record
    Writer(t, kStandard).Transaction(*bytes);
    // Gives the capture an edge after the idle line.
    t.Mark(50000).Space(100000);
    return t;
}

// Global because the report callback is a plain function pointer with no context argument. It
// keeps growing until cleared, so a test must empty it before collecting.
QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

} // namespace

class RtSwiPluginTest : public PluginHostFixture
{
protected:
    RtSwiPluginTest() : PluginHostFixture("dec_rt_swi", kRate) {}
    // The info block carries the address of the plug-in's width array as an integer. The array can
    // therefore be read before and after a decode.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
    Capture m_capture;
};

TEST_F(RtSwiPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "RT_SWI");
    EXPECT_EQ(host.DisplayName(), "RT_SWI");
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 DATA");
    // The same answer as for index 0: the name comes from the first channel map entry, whichever
    // index is asked for.
    EXPECT_EQ(host.ChannelName(2), "3 DATA");
    EXPECT_EQ(host.ReportColumns(), "Clock,C1,C2,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15");

    // Every bit is set beforehand, so a bit that the defaults fail to clear shows up in the checks
    // below.
    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().dwInputCount = 4;
    host.Cfg().iChannelMap[0] = 5;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x10000000u);
    // 0x35A9: break 3, recovery 5, command 10, data 9.
    EXPECT_EQ(host.Cfg().dwSettings[1], 13737u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x40000000u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
}

// Colours as 0x00BBGGRR from the default word 1 (data 9, command 10, recovery 5, break 3).
TEST_F(RtSwiPluginTest, LabelsThroughDataConv)
{
    struct Case {
        uint32_t code;
        const char *text;
        int32_t result;
    } const cases[] = {
        {0x10000000, "Idle", 0}, {0x10000003, "Idle", 0},       {0x800000A5, "C1= A5", 1},
        {0x8000015A, "C2= 5A", 1}, {0x80000207, "D0= 07", 1},   {0x800011FF, "D15= FF", 1},
        {0xE0000000, "Break Recovery", 1}, {0xF0000000, "Break", 1}, {0x70000000, "STOP", 1},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        // Labels that return 1 carry style 24; the idle separator resets it to 0.
        EXPECT_EQ(label.style, c.result ? 24u : 0u) << c.text;
    }
    // Command and data bytes in their own colours, break and stop alike.
    EXPECT_NE(host.Label(0x800000A5).fillColor, host.Label(0x80000207).fillColor);
    EXPECT_EQ(host.Label(0xF0000000).fillColor, host.Label(0x70000000).fillColor);
    // With equal slots the fills must agree across kinds, which shows that the colour comes from
    // word 1 and not from the kind of record.
    host.Cfg().dwSettings[1] = 0x3333; // all four slots colour 3
    EXPECT_EQ(host.Label(0x800000A5).fillColor, host.Label(0xF0000000).fillColor);
    EXPECT_EQ(host.Label(0x80000207).fillColor, host.Label(0xE0000000).fillColor);
}

// No edge: one record, Analysis reports 1, the widths are set and the report has its header only.
TEST_F(RtSwiPluginTest, EmptyCaptureGivesTheHeaderOnly)
{
    // Nothing has been decoded yet, so the widths are still zero.
    EXPECT_EQ(Widths()[0], 0);
    PulseTrain quiet(kRate, true);
    quiet.Space(3000000);
    m_capture = quiet.ToCapture(0, 1000);
    EXPECT_EQ(Run(m_capture, kRate), 1);
    // Reads one entry past the 18 columns, where a 0 is expected to follow the widths.
    const std::vector<int32_t> widths(Widths(), Widths() + 19);
    std::vector<int32_t> expected(18, 50);
    expected.push_back(0);
    EXPECT_EQ(widths, expected);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    // The reader's columns leave out the clock, which ReportColumns lists first.
    EXPECT_EQ(table.columns.size(), 18);
    EXPECT_TRUE(table.rows.empty());
}

// 20 data bytes after the two command bytes: C1, C2 and D0-D15 stamped at D0, then D0-D3 alone
// stamped at the seventeenth data byte.
TEST_F(RtSwiPluginTest, TwentyDataBytesMakeTwoLines)
{
    std::vector<uint8_t> bytes;
    const PulseTrain t = twentyDataBytes(&bytes);
    m_capture = t.ToCapture(0, 20000);
    const int n = Run(m_capture, kRate);
    ASSERT_GT(n, 20);
    const _PLUGINCFG &cfg = host.Cfg();
    // Start position of the first byte record with this index, or -1 if there is none. The index
    // sits in bits 8 to 27 of the code, counted from the first command byte.
    auto startOf = [&](uint32_t index) -> int64_t {
        for (int i = 0; i < n; ++i)
            if ((cfg.pCodes[i] >> 28) == 8 && ((cfg.pCodes[i] >> 8) & 0xFFFFF) == index)
                return cfg.pPositions[i];
        return -1;
    };
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    QStringList titles = {"C1", "C2"};
    for (int i = 0; i < 16; ++i)
        titles << QString("D%1").arg(i);
    EXPECT_EQ(table.columns, titles);
    ASSERT_EQ(table.rows.size(), 2u);
    QStringList first;
    // Bytes 0 to 17, that is 0x10 to 0x21, fill the first line completely.
    for (int i = 0; i < 18; ++i)
        first << QString::asprintf("%02X", bytes[size_t(i)]);
    EXPECT_EQ(table.rows[0].cells, first);
    // Index 2 is D0, so the line is stamped there and not at C1.
    EXPECT_EQ(table.rows[0].clock, startOf(2));
    EXPECT_EQ(table.rows[0].Code(0), "CD"); // colour pair 5
    // A continuation line has no command bytes, and its empty cells read back as a single space.
    EXPECT_EQ(table.rows[1].cells.mid(0, 2), (QStringList{" ", " "}));
    EXPECT_EQ(table.rows[1].cells.mid(2, 5),
              (QStringList{"22", "23", "24", "EE", " "}));
    // Two command bytes and sixteen data bytes come before index 18.
    EXPECT_EQ(table.rows[1].clock, startOf(18));

    // With this flag set, the same capture must decode without producing any report, not even a
    // header.
    host.Cfg().dwFlags |= kCfgNoReport;
    Run(m_capture, kRate);
    EXPECT_TRUE(host.Report().isEmpty());
}

// A refused data check: nothing published, -1 reported, the header alone in the report.
TEST_F(RtSwiPluginTest, RefusedDecode)
{
    std::vector<uint8_t> bytes;
    const PulseTrain t = twentyDataBytes(&bytes);
    // A non-zero answer refuses the data.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    m_capture = t.ToCapture(0, 20000);
    Run(m_capture, kRate);
    // The position store is empty, and the count returned is positions less one.
    EXPECT_EQ(host.RawCount(), -1);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_TRUE(table.rows.empty());
}

// DecodeProc gives Analysis's records and positions; ReportProc over them Analysis's report.
TEST_F(RtSwiPluginTest, StreamEntriesGiveAnalysisRecords)
{
    std::vector<uint8_t> bytes;
    const PulseTrain t = twentyDataBytes(&bytes);
    m_capture = t.ToCapture(0, 20000);
    const int n = Run(m_capture, kRate);
    // Copied out, so that Analysis's results are at hand when the stream results are compared.
    std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
    // One more position than codes: the last is where the final record ends.
    std::vector<int64_t> positions(host.Cfg().pPositions, host.Cfg().pPositions + n + 1);
    const ReportTable viaAnalysis = ReadReport(host.Report());

    // The sample callback is a lambda without captures, so it reaches the capture through a
    // static. The pointer is assigned separately because a static's initialiser runs only once.
    static const Capture *served = nullptr;
    served = &m_capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // Stream 0 has 8-byte elements for the positions and stream 1 has 4-byte elements for the
    // codes. Both are declared before either is cleared.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), positions);

    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    // Uses the streams DecodeProc has just filled, so it has to come after that call.
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    // Stops the test on a mismatch, since the loop indexes both tables by the same row.
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }
}
