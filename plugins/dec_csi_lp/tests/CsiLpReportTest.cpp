// The CSI low-power plug-in's labels and its two report layouts through the Python report reader.
#include "plugins/framework/dphy/tests/DphyLpHost.h"

#include <gtest/gtest.h>

using namespace dphytest;

namespace {

class CsiLpReport : public DphyLpHostFixture
{
protected:
    CsiLpReport() : DphyLpHostFixture("dec_csi_lp") {}
};

// Byte i has the value 0x10 + i, so a report cell shows which payload byte it holds: 17 is the
// byte at index 7.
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
    // A report line has room for eight data bytes, D0 to D7, so eleven bytes take one full line
    // and three cells of a second. The identifier is 1 << 6 | 0x2A = 0x6A.
    const std::vector<uint8_t> packet = LongPacket(0x6A, counting(11)); // VC 1, RAW8
    Lanes w;
    w.HsBurst(packet);
    const ReportTable t = Report(w.Finish());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    // The checksum cell stays empty on the first line, because the checksum comes after the last
    // payload byte and belongs to the line that ends the packet.
    ExpectCells(t, 0,
                {{"Mode", "HS"},
                 {"Transaction Type", "Host processor to peripheral"},
                 {"VC", "1"},
                 {"DT", "RAW8 (2A)"},
                 {"WC", "000B"},
                 {"D0", "10"},
                 {"D7", "17"},
                 {"ECC", QString::asprintf("%02X", packet[3])},
                 {"CRC", ""}});
    // The second line goes on with index 8, so D0 is 0x10 + 8 = 0x18 and the last byte, index 10,
    // is 0x1A in D2.
    ExpectCells(t, 1, {{"D0", "18"}, {"D2", "1A"}, {"CRC", QString::asprintf("%04X", Crc(counting(11)))}});
    // The second line starts at the ninth byte.
    EXPECT_GT(t.rows[1].clock, t.rows[0].clock);
}

TEST_F(CsiLpReport, LpEccErrorShowsBothValuesAndItsLabelOnlyTheReceived)
{
    std::vector<uint8_t> packet = ShortPacket(0x01, 0x00, 0x00);
    const uint8_t expected = packet[3];
    // The flip is in the ECC byte itself, so the identifier still reads as Frame End Code and only
    // the received ECC differs from the expected one.
    packet[3] ^= 0x01;
    const ReportTable t = Report(LpdtCapture(packet));
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    ExpectCells(t, 0,
                {{"Mode", "LP_ESC"},
                 {"Action", "LPDT"},
                 {"DT", "Frame End Code (01)"},
                 {"ECC", QString::asprintf("%02X (Expect:%02X)", packet[3], expected)},
                 {"STOP", "Mark-1"}});
    // Records: Idle, ESC, LPDT, DI, two data bytes, the ECC error.
    const DecodeLabel ecc = LabelOf(6);
    EXPECT_EQ(ecc.text, QString::asprintf("ECC %02X", packet[3]));
    const DecodeLabel good = LabelOf(3);
    EXPECT_EQ(good.text, "DI 01");
    // The error must stand out by colour, since its label does not name the expected value. The
    // identifier's label serves as the normal colour.
    EXPECT_NE(ecc.fillColor, good.fillColor);
    EXPECT_EQ(LabelOf(1).text, "ESC Mode");
    EXPECT_EQ(LabelOf(2).text, "LPDT");
    ExpectIdleUnlabelled();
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
    // Mode 0 switches to the byte-mode layout, and the same capture is reported again. This layout
    // has ten columns and puts the incomplete mark into the Mode cell, where the packet layout
    // uses Action.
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
    // Radix 4 is the ASCII display. The data byte 0x41 is a printable "A", so the label "41" shows
    // that the labels stay hexadecimal even where a character exists.
    host.Cfg().dwRadix = 4;
    Run(w.Finish(), 200000000);
    EXPECT_EQ(LabelOf(3).text, "DI 01");
    // Records 0 to 3 are Idle, the escape entry, the LPDT command and the identifier, so the first
    // data byte is record 4.
    EXPECT_EQ(LabelOf(4).text, "41");
}

TEST_F(CsiLpReport, ColumnNamesAndAnEmptyCapture)
{
    // A failed ASSERT inside a helper only leaves that helper; the macro makes it end this test as
    // well.
    ASSERT_NO_FATAL_FAILURE(ExpectColumnLinesAndAnEmptyCapture());
}
