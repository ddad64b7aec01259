// The CSI low-power plug-in's labels and its two report layouts through the Python report reader.
#include "plugins/framework/dphy/tests/DphyLanes.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace dphytest;

namespace {

class CsiLpReport : public PluginHostFixture
{
protected:
    CsiLpReport() : PluginHostFixture("dec_csi_lp", 200000000) {}
    ReportTable Report(const Capture &c)
    {
        Run(c, 200000000);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // The label of record r (its two codes as the host groups them).
    DecodeLabel LabelOf(size_t r) { return host.GroupLabel(2 * r, 2 * r + 2); }
    int Column(const ReportTable &t, const char *name) { return int(t.columns.indexOf(QString::fromLatin1(name))); }
};

std::vector<uint8_t> counting(int n)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(uint8_t(0x10 + i));
    return out;
}

} // namespace

TEST_F(CsiLpReport, HsLongPacketFillsItsLineAndTheNext)
{
    host.Cfg().wDecoderFlags = 0x197;
    for (int i = 0; i < 7; ++i)
        host.Cfg().iChannelMap[i] = i;
    const std::vector<uint8_t> packet = LongPacket(0x6A, counting(11)); // VC 1, RAW8
    Lanes w;
    w.HsBurst(packet);
    const ReportTable t = Report(w.Finish());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    const QStringList &a = t.rows[0].cells;
    EXPECT_EQ(a[Column(t, "Mode")], "HS");
    EXPECT_EQ(a[Column(t, "Transaction Type")], "Host processor to peripheral");
    EXPECT_EQ(a[Column(t, "VC")], "1");
    EXPECT_EQ(a[Column(t, "DT")], "RAW8 (2A)");
    EXPECT_EQ(a[Column(t, "WC")], "000B");
    EXPECT_EQ(a[Column(t, "D0")], "10");
    EXPECT_EQ(a[Column(t, "D7")], "17");
    EXPECT_EQ(a[Column(t, "ECC")], QString::asprintf("%02X", packet[3]));
    EXPECT_EQ(a[Column(t, "CRC")], "");
    const QStringList &b = t.rows[1].cells;
    EXPECT_EQ(b[Column(t, "D0")], "18");
    EXPECT_EQ(b[Column(t, "D2")], "1A");
    EXPECT_EQ(b[Column(t, "CRC")], QString::asprintf("%04X", Crc(counting(11))));
    // The second line starts at the ninth byte.
    EXPECT_GT(t.rows[1].clock, t.rows[0].clock);
}

TEST_F(CsiLpReport, LpEccErrorShowsBothValuesAndItsLabelOnlyTheReceived)
{
    std::vector<uint8_t> packet = ShortPacket(0x01, 0x00, 0x00);
    const uint8_t expected = packet[3];
    packet[3] ^= 0x01;
    Lanes w;
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(packet);
    w.EscapeExit();
    const ReportTable t = Report(w.Finish());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[Column(t, "Mode")], "LP_ESC");
    EXPECT_EQ(t.rows[0].cells[Column(t, "Action")], "LPDT");
    EXPECT_EQ(t.rows[0].cells[Column(t, "DT")], "Frame End Code (01)");
    EXPECT_EQ(t.rows[0].cells[Column(t, "ECC")],
              QString::asprintf("%02X (Expect:%02X)", packet[3], expected));
    EXPECT_EQ(t.rows[0].cells[Column(t, "STOP")], "Mark-1");
    // Records: Idle, ESC, LPDT, DI, two data bytes, the ECC error.
    const DecodeLabel ecc = LabelOf(6);
    EXPECT_EQ(ecc.text, QString::asprintf("ECC %02X", packet[3]));
    const DecodeLabel good = LabelOf(3);
    EXPECT_EQ(good.text, "DI 01");
    EXPECT_NE(ecc.fillColor, good.fillColor);
    EXPECT_EQ(LabelOf(1).text, "ESC Mode");
    EXPECT_EQ(LabelOf(2).text, "LPDT");
    const DecodeLabel idle = LabelOf(0);
    EXPECT_EQ(idle.text, "Idle");
    EXPECT_FALSE(idle.has);
}

TEST_F(CsiLpReport, UnansweredTurnaroundInBothLayouts)
{
    Lanes w;
    w.Turnaround(false);
    const Capture capture = w.Finish();
    ReportTable t = Report(capture);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[Column(t, "Mode")], "LP_BTA");
    EXPECT_EQ(t.rows[0].cells[Column(t, "Action")], "***Not Complete***");
    EXPECT_EQ(LabelOf(1).text, "BTA (N)");
    host.Cfg().dwSettings[0] = 0;
    t = Report(capture);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.columns.size(), 10);
    EXPECT_EQ(t.rows[0].cells[Column(t, "Mode")], "LP_BTA *Not Complete*");
}

TEST_F(CsiLpReport, AsciiDisplayFormatLabelsInHexadecimal)
{
    Lanes w;
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(ShortPacket(0x01, 0x41, 0x00));
    w.EscapeExit();
    host.Cfg().dwRadix = 4;
    Run(w.Finish(), 200000000);
    EXPECT_EQ(LabelOf(3).text, "DI 01");
    EXPECT_EQ(LabelOf(4).text, "41");
}

TEST_F(CsiLpReport, ColumnNamesAndAnEmptyCapture)
{
    EXPECT_EQ(host.ReportColumns(), "clock,Mode,Action,VC,DT,WC,DCS,D0,D1,D2,D3,D4,D5,D6,D7,ECC,CRC,Transaction Type,STOP");
    host.Cfg().dwSettings[0] = 0;
    char text[20];
    ASSERT_EQ(host.Bind().GetReportColumnStr(&host.Cfg(), text, int32_t(sizeof text)), 1);
    EXPECT_STREQ(text, "clock,Mode,Action");
    host.Cfg().dwSettings[0] = 1;
    Lanes quiet;
    const ReportTable t = Report(quiet.Finish());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.size(), 18);
    EXPECT_TRUE(t.rows.empty());
}
