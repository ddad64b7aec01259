// The DUZ3 plug-in's exports as a host calls them: identity, quick set, channel names, the report
// columns, the labels of both lines, the report through the Python reader (register write, reset,
// power state, held ACKs, wait lines, read-back), and the stream entries against Analysis.
#include "plugins/dec_duz3/tests/Duz3Bus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Duz3Bus;

namespace {

// At 1 GHz one sample lasts one nanosecond.
constexpr uint64_t kPluginRate = 1000000000;
// Bit 5 makes SVD the displayed line and clearing it shows SVT. Both bits are part of the default
// word 0x2438, which DefaultsAndTimeoutPlace pins.
constexpr uint16_t kSvdShown = 1u << 5, kSettingsVersion2 = 0x2000;

// At file scope because the report callback takes only a line and its length, with no context
// argument through which a test could pass its own buffer. Clear it before each report.
QByteArray g_lines;
// Appends by the given length, so the text does not have to end in a null byte.
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

} // namespace

class Duz3PluginTest : public PluginHostFixture
{
protected:
    Duz3PluginTest() : PluginHostFixture("dec_duz3", kPluginRate) {}
};

TEST_F(Duz3PluginTest, IdentityQuickSetAndNames)
{
    _JXPLUGIN info;
    // A non-zero fill, so that a field the export leaves unwritten cannot pass as a zero or a null
    // pointer.
    std::memset(&info, 0xAB, sizeof info);
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&info);
    // The host sees this structure as raw bytes, so the test reads it by offset: five words in
    // bytes 0 to 19, the name from byte 20 and the pointer to the column widths at byte 40. Moving
    // a field breaks these checks even if the code still compiles.
    uint32_t w[5];
    std::memcpy(w, b, sizeof w);
    EXPECT_EQ(w[0], 176u);
    EXPECT_EQ(w[1], 512u);
    EXPECT_EQ(w[2], 0x400000DCu);
    EXPECT_EQ(w[3], 3u);
    EXPECT_EQ(w[4], 3u);
    EXPECT_STREQ(reinterpret_cast<const char *>(b + 20), "DUZ3");
    int32_t *widths = nullptr;
    std::memcpy(&widths, b + 40, sizeof widths);
    ASSERT_NE(widths, nullptr);
    // Eleven widths, as many as there are titles in the column list at the end of this test; the
    // last one is 0.
    const std::vector<int32_t> expected = {40, 135, 60, 185, 220, 280, 340, 130, 45, 100, 0};
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 11), expected);
    EXPECT_EQ(host.DisplayName(), QStringLiteral("DUZ3"));
    DECODE_QUICKSET q{};
    ASSERT_TRUE(host.QuickSet(&q, false));
    EXPECT_EQ(q.dwChannels, 3u);
    EXPECT_EQ(q.dwThreshold, 500u);
    EXPECT_EQ(q.u64SampleRate, 500000000u);
    EXPECT_EQ(q.iRailCount, 0);
    EXPECT_EQ(host.ChannelName(0), QStringLiteral("SVC"));
    EXPECT_EQ(host.ChannelName(1), QStringLiteral("SVD"));
    EXPECT_EQ(host.ChannelName(2), QStringLiteral("SVT"));
    // Channel 3 comes after the three named lines, so its name is the mapped channel number as
    // text.
    host.Cfg().iChannelMap[3] = 42;
    EXPECT_EQ(host.ChannelName(3), QStringLiteral("42"));
    // The buffer starts as "x", so the empty string after index 256 shows that a refused call
    // still clears it.
    char text[32] = "x";
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), 256, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), -1, text, sizeof text), 0);
    EXPECT_EQ(host.ReportColumns(), QStringLiteral("Clock,DIR,PACKET TYPE,ADDR(h),CMD(TEL) TYPE,VID/PSI(h),"
                                                   "TYPE/INDEX/OFFSET(h),DATA,ACK,CRC,Information"));
}

TEST_F(Duz3PluginTest, DefaultsAndTimeoutPlace)
{
    const _PLUGINCFG &c = host.Cfg();
    // 0x2438 has bits 13, 10, 5, 4 and 3 set: SVD is displayed, and bit 2, the CRC check, is off.
    EXPECT_EQ(c.wDecoderFlags, 0x2438);
    EXPECT_EQ(c.dwSettings[1], 0x76543210u);
    EXPECT_EQ(c.dwSettings[2] & 0xFFFF, 0xBA9Du);
    // Bits 3 and 4 select the register set; the report test below clears them to get Revision 1.
    EXPECT_EQ((c.dwSettings[3] >> 3) & 3, 1u);
    EXPECT_EQ((c.dwSettings[0] >> 8) & 0x3F, 1u);
    EXPECT_EQ(c.iChannelMap[2], 2);
}

TEST_F(Duz3PluginTest, LabelsAsATable)
{
    // The high bits of a code give its kind and the low bits its value. VID 001 reads 0.250 V and
    // 0C9, which is 201, reads 0.250 + 200 x 0.005 = 1.250 V. With bit 9 set the same 001 reads
    // 0.500, and 000 reads OFF.
    struct Case {
        bool svd;
        uint32_t code;
        const char *text;
        const char *shortText;
        int colour; // -1: an Idle, no label
    } cases[] = {
        {true, 0x90000001, "Start(SVD)", "S", 12},
        {true, 0x07000000, "Idle", "Idle", -1},
        {true, 0x50000001, "VID (001): 0.250 V", "001", 2},
        {true, 0x500000C9, "VID (0C9): 1.250 V", "0C9", 2},
        {true, 0x50000201, "VID (001): 0.500", "001", 2},
        {true, 0x50000000, "VID (000): OFF", "000", 2},
        {true, 0x40000004, "REG RESET(4)", "4", 3},
        {true, 0x40000005, "Unknown Cmd(5)", "5", 14},
        {true, 0x0C000002, "ENABLE CRC(2)", "2", 6},
        {true, 0x0A000005, "CRC Fail 5", "5", 14},
        {false, 0x00700001, "COMP ACK(1)", "1", 11},
        {false, 0x00700002, "NACK:INV CMD(2)", "2", 14},
        {false, 0x03000003, "Header Pkt(3)", "3", 7},
        {false, 0x00C00003, "Exp Tel Type: REG RDBK(3)", "3", 13},
        {false, 0x06000005, "Invalid ACK CLK cycles (5) != 2", "5", 14},
        {false, 0x00200000, "Idle", "Idle", -1},
    };
    for (const Case &c : cases) {
        // Codes are labelled for the line on display, so bit 5 follows the row while the other
        // flags keep their values.
        host.Cfg().wDecoderFlags = uint16_t((host.Cfg().wDecoderFlags & ~kSvdShown) | (c.svd ? kSvdShown : 0));
        for (bool valueOnly : {false, true}) {
            const DecodeLabel l = host.Label(c.code, valueOnly);
            EXPECT_EQ(l.text, QString::fromLatin1(valueOnly ? c.shortText : c.text)) << std::hex << c.code;
            EXPECT_EQ(l.has, c.colour >= 0) << std::hex << c.code;
            // An Idle still returns its text, but has no label and carries the fill of colour 0.
            const int colour = c.colour < 0 ? 0 : c.colour;
            EXPECT_EQ(l.fillColor, CColorPicker::GetColor(colour)) << std::hex << c.code;
        }
    }
}

TEST_F(Duz3PluginTest, ReportBlocksAsThePythonReaderReadsThem)
{
    // Sets the whole word to 0x2021, so the other default bits are dropped. Bit 2 stays clear,
    // which matches frames built without a CRC.
    host.Cfg().wDecoderFlags = uint16_t(kSettingsVersion2 | 1 | kSvdShown);
    host.Cfg().dwSettings[3] = (host.Cfg().dwSettings[3] & ~0x18u); // Revision 1 register set
    Writer w(kPluginRate, 100, 50);
    w.Idle(5);
    w.Svd(RegisterReset(7, false));
    w.Idle(3);
    w.Svd(PowerStateFrame(3, false));
    w.Idle(2);
    w.Svt(AckPacket(1)); // held while no frame is open: written on its own
    w.Idle(3);
    w.Svd(RegisterWrite(0x21, 0x0A, false));
    w.Idle(3);
    ASSERT_GT(Run(w.Finish(), kPluginRate), 2);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    // Ten columns here against eleven by default: index 3 holds the command type where the default
    // list has ADDR(h). The cell indexes below count in this shorter layout.
    ASSERT_EQ(t.columns.size(), 10) << t.columns.join('|').toStdString();
    EXPECT_EQ(t.columns[3], QStringLiteral("CMD/TEL TYPE"));
    QStringList column5, column4, column7;
    for (const ReportRow &row : t.rows) {
        column5 << row.cells.value(5).trimmed();
        column4 << row.cells.value(4);
        column7 << row.cells.value(7).trimmed();
    }
    // A missing text gives -1, and the assertion stops the test before that is used as a position.
    const int type = int(column5.indexOf(QStringLiteral("Type:7")));
    ASSERT_GE(type, 0) << column5.join('|').toStdString();
    // Type 7 has bits 2, 1 and 0 set, and the report lists one register group per bit, highest
    // first, on the rows after it. The text of group 1 runs over two rows, which makes four.
    EXPECT_EQ(column5.mid(type + 1, 4),
              (QStringList{"[2] Manufacturer Specific Registers", "[1] DUZ3 Specific Registers",
                           "excluding VID and PSI", "[0] VID and PSI"}));
    const int psi = int(column4.indexOf(QStringLiteral("Type 1")));
    ASSERT_GE(psi, 0) << column4.join('|').toStdString();
    EXPECT_EQ(column4.mid(psi, 4), (QStringList{"Type 1", "Power State Indicator:3h", "Single Phase Operation",
                                                " + Active Diode Emulation"}));
    EXPECT_TRUE(column7.contains(QStringLiteral("COMP ACK(1)"))) << column7.join('|').toStdString();
    // The write of 0Ah is looked for in all rows, since its row number depends on how many rows
    // the earlier blocks take.
    bool data = false;
    for (const ReportRow &row : t.rows)
        data = data || row.cells.value(6).trimmed() == QStringLiteral("Data: 0Ah");
    EXPECT_TRUE(data);
}

TEST_F(Duz3PluginTest, StreamEntriesGiveTheRecordsOfAnalysis)
{
    host.Cfg().wDecoderFlags = uint16_t(kSettingsVersion2 | 1 | kSvdShown);
    Writer w(kPluginRate, 100, 50);
    w.Idle(5);
    w.Svd(VidFrame(1, 0x44, false));
    w.Idle(2);
    w.Svt(AckPacket(1));
    w.Idle(5);
    const Capture capture = w.Finish();
    const int n = Run(capture, kPluginRate);
    ASSERT_GT(n, 4);
    // The codes and the report of Analysis are taken first, before the configuration is rewired
    // for the stream entries.
    std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
    const ReportTable viaAnalysis = ReadReport(host.Report());

    // The sample callback is a plain function pointer, so its lambda can capture nothing and
    // reaches the capture through this static. The capture must outlive both stream calls.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // All four streams are declared before the first one is cleared. Stream 4 receives the record
    // codes, as the comparison after the decode shows.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "declare 3 8", "declare 4 4",
                                                         "clear 0", "clear 1", "clear 3", "clear 4"}));
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(4), codes);
    EXPECT_GE(streams.Codes(1).size(), codes.size());
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    // Needs the streams that DecodeProc has just filled, and the collector set in the
    // configuration.
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    // Must hold before the loop, which uses one index for both tables.
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
