// The CBUS plug-in as a host loads it: what its exports describe, labels through DataConv, the
// five-column report as testing/report's Python reader reads it, a refused data check, and the
// stream entries of outside hosts.
#include "plugins/dec_cbus/tests/CbusLine.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CbusLine;

namespace {

constexpr uint64_t kRate = 100000000;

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

// MSC READ_DEVCAP from the source, its offset; the sink's ACK; an RCP key; a data character
// with a wrong parity and no acknowledge; a wake train; a reserved command; a quote in a DDC
// data byte.
PulseTrain traffic()
{
    PulseTrain t(kRate, true);
    t.Space(20000);
    Writer w(t);
    w.ArbitrationSource().Msc(true, 0x61).Msc(false, 0x02);
    w.ArbitrationSink().Msc(true, 0x33);
    w.ArbitrationSource().Msc(true, 0x68).Msc(false, 0x10).Msc(false, 0xC4);
    w.Put({kDdc, false, 0x5C, false, true, 0});
    w.Msc(true, 0x6E);
    w.Ddc(false, 0x22);
    w.Wake();
    w.Ddc(false, 0x01).High(20000);
    return t;
}

} // namespace

class CbusPluginTest : public PluginHostFixture
{
protected:
    CbusPluginTest() : PluginHostFixture("dec_cbus", kRate) {}
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
};

TEST_F(CbusPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "MHL-CBUS");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_NE(host.Bind().DecodeProc, nullptr);
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 MHL-CBUS");
    EXPECT_EQ(host.ReportColumns(), "Clock,Header,Ctrl,SRC Packet,SINK Packet,Information");
    // The width list stays zeros until a decode gave records.
    ASSERT_NE(Widths(), nullptr);
    EXPECT_EQ(Widths()[0], 0);

    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().wDecoderFlags = 0;
    host.Cfg().dwInputCount = 7;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x06543210u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().wDecoderFlags & 1, 1);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

// Labels with the default colour word: the record's name, the formatted byte and ")" after a
// name that opened one; Idle has none; an unknown kind has no text and colour 14.
TEST_F(CbusPluginTest, LabelsThroughDataConv)
{
    const struct {
        uint32_t code;
        const char *text;
        int colour; // -1: no label
    } cases[] = {
        {0x00010000, "Idle", -1},
        {0x10000000, "SYNC", 0},
        {0x08000002, "MSC(10)", 1},
        {0x08000003, "Reserved(03)", 1},
        {0x04000001, "cPacket", 2},
        {0x04000000, "dPacket", 3},
        {0x1A000061, "READ_DEVCAP(61)", 4},
        {0x20000061, "READ_DEVCAP(61)", 4},
        {0x20000099, "99", 4},
        {0x25F00044, "Press Play(44)", 4},
        {0x25F000C4, "Release Play(C4)", 4},
        {0x25F0000F, "Press Reserved: 0F", 4},
        {0x10D0006E, "Reserved: 6E", 4},
        {0x29000022, "Data: '\"'", -2},
        {0x27000010, "Bad offset(10)", 4},
        {0x02000001, "P: OK", 5},
        {0x00400000, "P: Error", 14},
        {0x01000000, "ACK", 6},
        {0x00200000, "NACK", 6},
        {0x00100000, "ARB_SRC", 0},
        {0x00040000, "Wake Pulse", 0},
        {0x40000000, "unknown", 14},
        {0x30000000, "", 14},
    };
    for (const auto &c : cases) {
        host.Cfg().dwRadix = c.colour == -2 ? kRadixAscii : kRadixHex;
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        if (c.colour == -1) {
            EXPECT_FALSE(label.has) << c.text;
            EXPECT_EQ(label.style, 0u);
            continue;
        }
        EXPECT_EQ(label.style, 24u) << c.text;
        if (c.colour >= 0) {
            EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << c.text;
        }
    }
}

// One line per character, the byte in the source or sink column by the last arbitration, the
// parity failure and the NACK in Information, a line for the wake train and for nothing else.
TEST_F(CbusPluginTest, FiveColumnReport)
{
    const PulseTrain t = traffic();
    ASSERT_GT(Run(t.ToCapture(0, 20000), kRate), 20);
    const std::vector<int32_t> widths(Widths(), Widths() + 6);
    EXPECT_EQ(widths, (std::vector<int32_t>{80, 100, 200, 200, 200, 0}));
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"Header", "Ctrl", "SRC Packet", "SINK Packet", "Information"}));
    ASSERT_EQ(table.rows.size(), 11u);
    EXPECT_EQ(table.rows[0].cells.mid(0, 3), (QStringList{"MSC(10)", "cPacket", "READ_DEVCAP(61)"}));
    EXPECT_EQ(table.rows[0].Code(2), pairCode(4));
    EXPECT_EQ(table.rows[0].Code(1), pairCode(2));
    EXPECT_EQ(table.rows[1].cells.value(2), "Offset: 02");
    EXPECT_EQ(table.rows[1].Code(1), pairCode(3));
    EXPECT_EQ(table.rows[2].cells.value(3), "ACK(33)");
    EXPECT_EQ(table.rows[2].cells.value(2).trimmed(), "");
    EXPECT_EQ(table.rows[5].cells.value(2), "Release Play(C4)");
    EXPECT_EQ(table.rows[6].cells.value(2), "Data: 5C");
    EXPECT_EQ(table.rows[6].cells.value(4), "P: Error, NACK");
    EXPECT_EQ(table.rows[6].Code(4), pairCode(9));
    EXPECT_EQ(table.rows[7].cells.value(2), "Reserved: 6E");
    EXPECT_EQ(table.rows[8].cells.value(2), "Data: 22");
    EXPECT_EQ(table.rows[9].cells.value(2), "Wake Pulse");
    EXPECT_EQ(table.rows[9].Code(2), pairCode(7));

    // In ASCII the report shows the quote escaped, the label (above) plain.
    host.Cfg().dwRadix = kRadixAscii;
    Run(t.ToCapture(0, 20000), kRate);
    const ReportTable ascii = ReadReport(host.Report());
    ASSERT_EQ(ascii.rows.size(), 11u);
    EXPECT_EQ(ascii.rows[8].cells.value(2), "Data: '\\\"'");
    host.Cfg().dwRadix = kRadixHex;

    // No report wanted: none is made; the arrays are still handed over.
    host.Cfg().dwFlags |= kCfgNoReport;
    EXPECT_GT(Run(t.ToCapture(0, 20000), kRate), 20);
    EXPECT_TRUE(host.Report().isEmpty());
    EXPECT_NE(host.Cfg().pCodes, nullptr);
}

// A refused data check after a good decode publishes empty stores and returns 0.
TEST_F(CbusPluginTest, RefusedDecodePublishesNothingOfTheLastOne)
{
    const PulseTrain t = traffic();
    ASSERT_GT(Run(t.ToCapture(0, 20000), kRate), 20);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(t.ToCapture(0, 20000), kRate), 0);
    EXPECT_TRUE(host.Codes().empty());
}

// DecodeProc gives the records Analysis gives; ReportProc the same lines.
TEST_F(CbusPluginTest, StreamEntries)
{
    const PulseTrain t = traffic();
    const int n = Run(t.ToCapture(0, 20000), kRate);
    ASSERT_GT(n, 20);
    const std::vector<uint32_t> codes = host.Codes();
    const std::vector<int64_t> positions = host.Positions();
    const ReportTable viaAnalysis = ReadReport(host.Report());

    const Capture capture = t.ToCapture(0, 20000);
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), positions);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
