// The CEC plug-in as a host loads it: what its exports describe, labels through DataConv, the
// report in both formats as testing/report's Python reader reads it, and the stream entries of
// outside hosts.
#include "plugins/dec_cec/tests/CecBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CecBus;

namespace {

constexpr uint64_t kRate = 1000000;

PulseTrain lead()
{
    PulseTrain t(kRate, true);
    t.Space(3000000);
    return t;
}

// The report's colour code of a pair.
QString pairCode(int pair)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
    return QString(QChar(digits[2 * pair + 2])) + QChar(digits[2 * pair + 3]);
}

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

} // namespace

class CecPluginTest : public PluginHostFixture
{
protected:
    CecPluginTest() : PluginHostFixture("dec_cec", kRate) {}

    void Advanced(bool on)
    {
        uint32_t &w = host.Cfg().dwSettings[2];
        w = on ? (w | 0x100000u) : (w & ~0x100000u);
    }
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
    ReportTable Report(const PulseTrain &t)
    {
        Run(t.ToCapture(0, 20000), kRate);
        return ReadReport(host.Report());
    }
};

TEST_F(CecPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "HDMI-CEC");
    EXPECT_EQ(host.DisplayName(), "CEC");
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_NE(host.Bind().InitProc, nullptr);
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), " CH 3 Data");
    host.Cfg().dwFlags = kCfgPortLabels | kCfgPortShift;
    host.Cfg().iChannelMap[0] = 33;
    EXPECT_EQ(host.ChannelName(0), " C1 Data");
    host.Cfg().dwFlags = kCfgDsoChannels;
    EXPECT_EQ(host.ChannelName(0), " DSO 34 Data");
    host.Cfg().dwFlags = 0;
    EXPECT_EQ(host.ReportColumns(), "Clock,Header,D0,D1,D2,D3,D4,D5,D6,D7,ASCII");
    Advanced(true);
    EXPECT_EQ(host.ReportColumns(), "Clock,Header,OPCode,D0,D1,D2,D3,D4,D5,D6,D7,ASCII");

    // DefaultSettings over a block that held other words.
    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().dwInputCount = 4;
    host.Cfg().wDecoderFlags = 0xAB00;
    host.Cfg().iDlgResult = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x228530u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0xAB01);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

// The width list of the format after a decode.
TEST_F(CecPluginTest, WidthsFollowTheFormat)
{
    PulseTrain t = lead();
    Writer(t).Message({0x40, 0x04}, {true, true});
    for (bool advanced : {false, true}) {
        Advanced(advanced);
        ASSERT_GT(Run(t.ToCapture(0, 20000), kRate), 2);
        const std::vector<int32_t> expected =
            advanced ? std::vector<int32_t>{280, 240, 50, 50, 50, 50, 50, 50, 50, 50, 130, 0}
                     : std::vector<int32_t>{60, 50, 50, 50, 50, 50, 50, 50, 50, 130, 100, 100, 0};
        EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + expected.size()), expected) << advanced;
    }
}

// Labels and their palette colours (0x00BBGGRR) with the default colour word; the header and
// opcode texts follow the format of the last decode.
TEST_F(CecPluginTest, LabelsThroughDataConv)
{
    PulseTrain t = lead();
    Writer(t).Message({0x40, 0x04}, {true, true});
    struct Case {
        bool advanced;
        uint32_t code;
        const char *text;
        int colour; // palette index; -1: no label drawn (0 returned)
    } const cases[] = {
        {false, 0x80000000, "Start", 0},
        {false, 0x40000140, "Header : 40", 3},
        {true, 0x40000140, "DVD1 (4) -> TV (0)", 3},
        {true, 0x400001F0, "Broadcast (15) -> TV (0)", 3},
        {true, 0x40000204, "Image View On", 1},
        {true, 0x40000299, "Undefined OPCode (00000000000000000099)", 1},
        {false, 0x40000204, "Data : 04", 5},
        {false, 0x40000041, "Data : 41", 5},
        {false, 0x20000001, "EOM = 1", 8},
        {false, 0x20000000, "EOM = 0", 8},
        {false, 0x10000000, "ACK OK", 2},
        {false, 0x10000001, "NOT ACK", 14},
        {false, 0x10000002, "UNKNOW ACK", 14},
        {false, 0x04000002, "UNKNOWN", 15},
        {false, 0x08000000, "IDLE", -1},
        {false, 0xFFFFFFFF, "", -1},
    };
    for (const Case &c : cases) {
        Advanced(c.advanced);
        ASSERT_GT(Run(t.ToCapture(0, 20000), kRate), 2);
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        if (c.colour < 0) {
            EXPECT_FALSE(label.has) << c.text;
            continue;
        }
        EXPECT_TRUE(label.has) << c.text;
        EXPECT_EQ(label.style, 24u) << c.text;
    }
    // The colours of two of them against the palette's own words: the ACK colour (2) and the
    // NACK colour (14) differ.
    Advanced(false);
    const DecodeLabel ack = host.Label(0x10000000), nack = host.Label(0x10000001);
    EXPECT_NE(ack.fillColor, nack.fillColor);
}

// "Advanced": Image View On from DVD1 to TV, a poll on a line of its own, a NACKed header in pair
// 5, an undefined opcode, and 14 operands over two lines with the ASCII cell holding them all
// (the '"' among them as it is).
TEST_F(CecPluginTest, AdvancedReport)
{
    Advanced(true);
    PulseTrain t = lead();
    Writer w(t);
    w.Message({0x40, 0x04}, {true, true});
    const uint64_t poll = w.Now();
    w.Message({0x44}, {true});
    w.Start().Block(0x48, false, false).Idle(kFreeTime);
    w.Message({0x40, 0x99}, {true, true});
    const std::vector<uint8_t> operands = {'C', 'E', 'C', '"', 'n', 'a', 'm', 'e', 0x01, 'x', 'y', 'z', 0x80, '!'};
    std::vector<uint8_t> message = {0x40, 0x47};
    message.insert(message.end(), operands.begin(), operands.end());
    const uint64_t named = w.Now();
    w.Message(message, std::vector<bool>(message.size(), true));
    const ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns,
              (QStringList{"Header", "OPCode", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "ASCII"}));
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[0].cells.value(0), "DVD1 (4) -> TV (0)");
    EXPECT_EQ(table.rows[0].cells.value(1), "Image View On (04)");
    EXPECT_EQ(table.rows[0].Code(0), pairCode(0));
    EXPECT_EQ(table.rows[0].Code(1), pairCode(3));
    EXPECT_EQ(table.rows[1].clock, t.SampleAt(poll));
    EXPECT_EQ(table.rows[1].cells.value(0), "DVD1 (4) -> DVD1 (4)");
    EXPECT_EQ(table.rows[2].cells.value(0), "DVD1 (4) -> DVD2 (8)");
    EXPECT_EQ(table.rows[2].Code(0), pairCode(5));
    EXPECT_EQ(table.rows[3].cells.value(1), "Undefined OPCode (00000000000000000099)");
    const ReportRow &first = table.rows[4], &second = table.rows[5];
    EXPECT_EQ(first.clock, t.SampleAt(named));
    EXPECT_EQ(first.cells.value(1), "Set OSD Name (47)");
    EXPECT_EQ(first.cells.mid(2, 8), (QStringList{"43", "45", "43", "22", "6E", "61", "6D", "65"}));
    EXPECT_EQ(first.Code(9), pairCode(1));
    EXPECT_EQ(second.cells.mid(2, 6), (QStringList{"01", "78", "79", "7A", "80", "21"}));
    EXPECT_EQ(second.cells.value(10), "CEC\"name.xyz.!");
    EXPECT_EQ(second.Code(10), pairCode(4));
    EXPECT_GT(second.clock, first.clock);
}

// "Default": the header as a value, the opcode as the first data byte; NACKed data in pair 6.
TEST_F(CecPluginTest, DefaultReport)
{
    PulseTrain t = lead();
    Writer w(t);
    w.Message({0x40, 0x04}, {true, true});
    w.Message({0x4F, 0x36}, {false, true}); // the broadcast's Standby rejected: a 0 on the line
    const ReportTable table = Report(t);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells.mid(0, 2), (QStringList{"40", "04"}));
    EXPECT_EQ(table.rows[0].cells.value(9), ".");
    // In "Default" a 1 in an ACK bit is a NACK, so the broadcast's header reads as not acknowledged.
    EXPECT_EQ(table.rows[1].Code(0), pairCode(5));
    EXPECT_EQ(table.rows[1].Code(1), pairCode(1));

    // A capture without a start bit: no lines.
    PulseTrain quiet = lead();
    quiet.Space(5000000);
    const ReportTable none = Report(quiet);
    ASSERT_TRUE(none.ok);
    EXPECT_TRUE(none.rows.empty());

    // No report wanted: none is made.
    host.Cfg().dwFlags |= kCfgNoReport;
    Run(t.ToCapture(0, 20000), kRate);
    EXPECT_TRUE(host.Report().isEmpty());
}

// DecodeProc gives the records Analysis gives; ReportProc over them the same lines; with the
// no-report flag ReportProc writes nothing and returns 1.
TEST_F(CecPluginTest, StreamEntries)
{
    Advanced(true);
    PulseTrain t = lead();
    Writer w(t);
    w.Message({0x40, 0x04}, {true, true});
    w.Message({0x44}, {true});
    const int n = Run(t.ToCapture(0, 20000), kRate);
    ASSERT_GT(n, 5);
    std::vector<Record> records;
    for (int i = 0; i <= n; ++i)
        records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i]);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    ASSERT_EQ(viaAnalysis.rows.size(), 2u);

    const Capture capture = t.ToCapture(0, 20000);
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(streams.Codes()[i], records[i].first) << i;
        EXPECT_EQ(streams.Positions()[i], records[i].second) << i;
    }

    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }

    g_lines.clear();
    host.Cfg().dwFlags |= kCfgNoReport;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_TRUE(g_lines.isEmpty());
    host.Cfg().pfnReportLine = nullptr;
}
