// The BSD plug-in's labels (long and compact, the colours of settings from before the colour
// options), its report read back by testing/report's reader, its column texts, widths, names and
// export values.
#include "plugins/dec_bsd/tests/BsdBus.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace bsdtest;

namespace {

// At 1 MS/s a sample is 1 µs, so a bit at 1200 bit/s lasts about 833 samples and the bus unit of
// 83 samples used below is about a tenth of a bit.
constexpr uint64_t kRate = 1000000;
// The 16 label colours (COLORREF) as the hosts know them; text black but for 14 and 15.
const uint32_t kFill[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                            0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};

class BsdReportTest : public PluginHostFixture
{
protected:
    BsdReportTest() : PluginHostFixture("dec_bsd", kRate) {}
    // Word 0 is assigned whole, so its other options are 0 and each test starts from the fixed
    // 1200 bit/s unit, whatever the defaults held.
    void SetUp() override
    {
        PluginHostFixture::SetUp();
        host.Cfg().dwSettings[0] = 0x100; // 1200 bit/s
    }
};

// A cell of blanks only becomes an empty string, so rows can be compared with "". Other cells keep
// their padding: " 5" must still match with its leading blank.
QStringList cells(const ReportRow &row)
{
    QStringList out;
    for (const QString &c : row.cells)
        out << (c.trimmed().isEmpty() ? QString() : c);
    return out;
}

} // namespace

// The top byte of a code is the record's kind and the low bits its value. For P1 the error shows
// as 0xF in bits 20 to 23: 0x78F00001 is an error, while 0x78100001, with only one of those bits
// set, still reads Ok.
TEST_F(BsdReportTest, TheSlaveFramesLabelsLongAndCompact)
{
    struct Row {
        uint32_t code;
        const char *text, *compact;
        int colour; // -1: none
        bool has;
    };
    // The defaults' colour nibbles: 0, 1, 2, 6, 4, 3.
    const Row rows[] = {
        {0x7D000001, "Slave", "SL", 0, true},
        {0x7D000000, "Master", "M", 0, true},
        {0x7C000005, "Salve Addr:  5", "SA:  5", 1, true},
        {0x7B000000, "Read", "R", 6, true},
        {0x7B000001, "Write", "W", 6, true},
        {0x7A000003, "Register Addr:  3", "RA:  3", 1, true},
        {0x78000000, "P1 Ok", "P1 Ok", 3, true},
        {0x78F00001, "P1 Error", "P1 Error", 14, true},
        {0x78100001, "P1 Ok", "P1 Ok", 3, true},
        {0x7900000A, "Data:  a", "Data:  a", 2, true},
        {0x790000C3, "Data: c3", "Data: c3", 2, true},
        {0x77000000, "P2 Ok", "P2 Ok", 3, true},
        {0x77F00000, "P2 Error", "P2 Error", 14, true},
        {0x76000000, "Ack: 0", "Ack: 0", 10, true},
        {0x76000001, "Ack: 1", "Ack: 1", 10, true},
        {0x7E000000, "Sync", "Sync", 4, true},
    };
    for (const Row &row : rows)
        for (const bool compact : {false, true}) {
            const DecodeLabel label = host.Label(row.code, compact);
            EXPECT_EQ(label.text.toStdString(), compact ? row.compact : row.text) << std::hex << row.code;
            EXPECT_EQ(label.has, row.has) << std::hex << row.code;
            EXPECT_EQ(label.style, 24u);
            EXPECT_EQ(label.fillColor, kFill[row.colour]) << std::hex << row.code;
        }
    // The marker has no label; another code shows its byte in the block's radix, uncoloured.
    char text[32] = "x";
    // The buffer starts as "x", so the empty string compared below proves that the call wrote a
    // terminator and did not merely leave the buffer alone.
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0x7F000000u, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0x12000041u, text, sizeof text), 0);
    EXPECT_STREQ(text, "41");
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
}

TEST_F(BsdReportTest, SettingsFromBeforeTheColourOptionsShowSixFourAndThree)
{
    host.Cfg().wDecoderFlags = 1;
    // Each nibble of word 1 is a colour index, the lowest first: 0, 1 and 2 are good here and
    // nibbles 3 to 5 are 0xF. With flags of 1 those three must be ignored in favour of 6, 4 and 3,
    // while the direction still takes nibble 0.
    host.Cfg().dwSettings[1] = 0xFFFFF210; // nibbles 3..5 not valid
    EXPECT_EQ(host.Label(0x7B000000).fillColor, kFill[6]);
    EXPECT_EQ(host.Label(0x7E000000).fillColor, kFill[4]);
    EXPECT_EQ(host.Label(0x78000000).fillColor, kFill[3]);
    EXPECT_EQ(host.Label(0x7D000000).fillColor, kFill[0]);
    // With bit 1 of the flags also set, nibble 3 counts, so the same word now gives Read colour 15
    // in place of 6.
    host.Cfg().wDecoderFlags = 3;
    EXPECT_EQ(host.Label(0x7B000000).fillColor, kFill[15]);
}

// Frames are listed as slave, address, write, register, data, acknowledge. The bus carries two
// frames back to back, one after four syncs in place of three, and one broken off after its
// direction bit and one bit more, which must still give a row with only DIR filled.
TEST_F(BsdReportTest, OneRowPerFrame)
{
    BsdBus bus(83);
    bus.Send(Frame{true, 5, false, 3, 0x0A, 0}).Send(Frame{false, 2, true, 7, 0xC3, 1}).Idle(40);
    bus.Send(Frame{false, 1, false, 1, 0x01, 0}, 4).Idle(30).Syncs(3).Bit(1).Bit(0).Close(); // a frame left open
    const int n = Run(bus.ToCapture(), kRate);
    ASSERT_GT(n, 20);
    const ReportTable t = ReadReport(host.Report());
    EXPECT_EQ(t.columns, (QStringList{"DIR", "Salve Addr", "Register Addr", "Read / Write", "P1", "Data", "P2", "Ack"}));
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(cells(t.rows[0]), (QStringList{"Salve", " 5", " 3", "Read", "Ok", "0a", "Ok", " 0"}));
    EXPECT_EQ(cells(t.rows[1]), (QStringList{"Master", " 2", " 7", "Write", "Ok", "c3", "Ok", " 1"}));
    EXPECT_EQ(cells(t.rows[2]), (QStringList{"Master", " 1", " 1", "Read", "Ok", "01", "Ok", " 0"}));
    EXPECT_EQ(cells(t.rows[3]), (QStringList{"Salve", "", "", "", "", "", "", ""})) << "written by the finish";
    EXPECT_EQ(t.rows[0].clock, host.Positions()[2]) << "at the direction bit";

    // With 0x200 nothing is written: the mapping the host reads is still the last report's.
    const QByteArray before = host.Report();
    // This frame's values differ from all those above, so a report written in spite of the flag
    // could not equal the saved bytes.
    BsdBus other(83);
    other.Send(Frame{false, 6, true, 6, 0x66, 0}).Idle(40).Close();
    host.Cfg().dwFlags = 0x200;
    Run(other.ToCapture(), kRate);
    EXPECT_EQ(host.Report(), before);
}

TEST_F(BsdReportTest, NamesColumnsAndExportValues)
{
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,DIR,Salve Addr,Register Addr,Read / Write,P1,Data,P2,Ack");
    // Inputs 0 and 2 are mapped to different channels, so the names show that the number comes
    // from the map entry at the index asked for and not from the index itself.
    host.Cfg().iChannelMap[0] = 6;
    host.Cfg().iChannelMap[2] = 9;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "6 BSD");
    EXPECT_EQ(host.ChannelName(2).toStdString(), "9 BSD");
    EXPECT_EQ(host.DisplayName().toStdString(), "BSD");
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 220u);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "BSD");
    // The identity field carries the address of the width array. Its nine entries are the eight
    // report columns after Clock, from 80 for DIR to 50 for Ack, and a closing 0.
    const auto *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 9), (std::vector<int32_t>{80, 100, 120, 80, 50, 50, 50, 50, 0}));
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 1000000u);
}
