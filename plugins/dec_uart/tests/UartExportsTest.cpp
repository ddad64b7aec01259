// The exports as the analyser host calls them: information values, defaults, decoding through the
// settings, labels, channel names and column lists.
#include "plugins/dec_uart/tests/UartHostFixture.h"

#include <string>

namespace {

// Calls the plug-in through the decode host the fixture loads and checks what comes back. A
// decoding test sets up host.Cfg(), directly or with SetFormat, and passes a capture to Decode;
// DataValues then picks the character values out of the records, and the last cell of the report's
// first row holds the format summary. Settings must be in place before the call they are meant to
// affect. The helper turns a string into one value per character, the form the generator takes and
// DataValues returns.
std::vector<uint32_t> text(const std::string &s)
{
    // Meant for ASCII: where char is signed, a character above 0x7F would be sign-extended and no
    // longer match a decoded value.
    return std::vector<uint32_t>(s.begin(), s.end());
}

} // namespace

TEST_F(UartHostTest, InformationValues)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 0x200u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "UART(RS232)");
    EXPECT_EQ(host.DisplayName(), "UART(RS232)");
    // Zeroed first, so the values checked below must have been filled in by the plug-in.
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
}

TEST_F(UartHostTest, DefaultsDecodeNineThousandSixHundredEightN1OnChannelZero)
{
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.wDecoderFlags, 0x20);
    EXPECT_EQ(cfg.dwSettings[0], 9600u);
    // Bits 19 and up hold the data bits less 4: 0x200000 is 4 << 19, hence 8 bits, with parity and
    // stop choice both 0.
    EXPECT_EQ(cfg.dwSettings[1], 0x1200000u);
    EXPECT_EQ(cfg.dwSettings[2], 0x25330A0Au);
    UartLineFormat f;
    // Channel 1 carries characters too, starting 31 bit times in, but Rx is off by default, so the
    // decoded values must be those of channel 0 alone.
    UartLineGenerator tx(f, 0), rx(f, 1, 31);
    tx.AddBytes(text("Tx line"));
    rx.AddBytes(text("Rx"));
    std::vector<LevelChange> more = rx.Changes();
    more.push_back({0, 1, true});
    const std::vector<Record> r = Decode(tx.Build(20, more), f.sampleRate);
    EXPECT_EQ(DataValues(r), text("Tx line"));
    // One record precedes the first character, whose record carries the sample where its start bit
    // begins.
    EXPECT_EQ(r[1].second, tx.StartOf(0));
    // Samples per bit as a whole number: 104.17 is cut to 104.
    EXPECT_EQ(host.Cfg().dwHostWord252, uint32_t(1000000 / 9600));
    // The column widths of a 16-column report.
    const int32_t *widths = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 65);
    EXPECT_EQ(widths[16], 35);
    EXPECT_EQ(widths[17], 150);
    EXPECT_EQ(widths[18], 220);
    EXPECT_EQ(widths[19], 0);
}

TEST_F(UartHostTest, DecodeRxPutsTheRxLineOnChannelZero)
{
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 0x20 | Uart::kFlagRx;
    cfg.iChannelMap[0] = 4;
    cfg.iChannelMap[1] = 2;
    Uart::Word(&cfg, 2) |= Uart::kWord2DecodeRx;
    Uart::Word(&cfg, 3) = 0x1000000 | 3 | 5 << 4;
    EXPECT_EQ(host.ChannelName(0), "4 Rx");
    EXPECT_EQ(host.ChannelName(1), "2 Tx");
    // A data record holds its kind in the top byte, the data bits less 4 from bit 20 and the value
    // from bit 4, so 8 bits of 0x41 make 0x08400410.
    const DecodeLabel label = host.Label(0x08000000 | 4u << 20 | 0x41 << 4);
    EXPECT_EQ(label.text, "41");
    EXPECT_EQ(label.fillColor, 0xFFCC99u); // palette 5, the Rx colour
    EXPECT_EQ(label.style, 0u);
    // The same code now gets the Tx colour, because names and labels follow the settings at the
    // time of the call.
    Uart::Word(&cfg, 2) &= ~Uart::kWord2DecodeRx;
    EXPECT_EQ(host.ChannelName(0), "4 Tx");
    EXPECT_EQ(host.Label(0x08000000 | 4u << 20 | 0x41 << 4).fillColor, 0xCCFFCCu); // palette 3, the Tx colour
}

TEST_F(UartHostTest, Labels)
{
    struct Case {
        uint32_t code;
        const char *text;
        bool has;
    };
    // Hex digits follow the stored width, not the value: field 5 means 9 bits and needs three
    // digits. Error bits 2 and 4 both add an asterisk, and idle codes return a text although has
    // is false.
    const Case cases[] = {
        {0x08000000 | 4u << 20 | 0x41 << 4, "41", true},
        {0x08000000 | 4u << 20 | 0x41 << 4 | 2, "41*", true},                  // parity error
        {0x08000000 | 4u << 20 | 0x41 << 4 | 4, "41*", true},                  // framing error
        {0x08000000 | 5u << 20 | 0x1FF << 4, "1FF", true},          // nine bits: three digits
        {0x08000000 | 0u << 20 | 0x3 << 4, "3", true},              // four bits: one digit
        {0x01000000, "S", true},
        {0x02000000 | 1 << 4, "1", true},
        {0x04000000, "P", true},
        {0x10000000, "IDLE", false},
        {0x40000000, "IDLE", false},
        {0x80000000, "IDLE", false},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.has, c.has) << std::hex << c.code;
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
    }
    host.Cfg().dwRadix = kRadixAscii;
    EXPECT_EQ(host.Label(0x08000000 | 4u << 20 | 0x41 << 4).text, "'A'");
}

TEST_F(UartHostTest, ReportColumnsFollowTheLayout)
{
    _PLUGINCFG &cfg = host.Cfg();
    QString sixteen = "Clock,State";
    for (int i = 0; i < 16; ++i)
        sixteen += QString(",D%1").arg(i);
    EXPECT_EQ(host.ReportColumns(), sixteen + ",ASCII,Information");
    Uart::Word(&cfg, 1) |= Uart::kWord1Wide;
    EXPECT_TRUE(host.ReportColumns().contains(",D31,ASCII,Information"));
    Uart::Word(&cfg, 1) |= Uart::kWord1AsciiOnly; // wins over width 32
    EXPECT_EQ(host.ReportColumns(), "Clock,State,ASCII,Information");
}

TEST_F(UartHostTest, AutoDetectionReplacesTheFormat)
{
    host.Cfg().wDecoderFlags = 0; // detection on
    UartLineFormat f;
    f.sampleRate = 10000000;
    f.bitRate = 115200;
    UartLineGenerator gen(f, 0);
    // The final U is 0x55, which in 8N1 changes level at every bit.
    gen.AddBytes(text("Detected at 115200, 8N1: U"), 2);
    const std::vector<Record> r = Decode(gen.Build(), f.sampleRate);
    EXPECT_EQ(DataValues(r), text("Detected at 115200, 8N1: U"));
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    ASSERT_FALSE(report.rows.empty());
    // The rate shown is measured, so just its start is fixed. A bit lasts 86.8 samples here; 86
    // would give 116279 and 87 would give 114942, both starting with 11.
    EXPECT_TRUE(report.rows[0].cells.last().startsWith("Baud rate: 11")) << report.rows[0].cells.last().toStdString();
    EXPECT_TRUE(report.rows[0].cells.last().endsWith("bps, N-8-1"));
}

TEST_F(UartHostTest, FailedDetectionDecodesWithTheUsersFormatAndSaysSo)
{
    host.Cfg().wDecoderFlags = 0;
    SetFormat(9600, 8, 0, 0);
    // A line of two edges gives no format; the capture is decoded as set.
    const Capture capture = Capture::FromLevels({{0, 0, true}, {100, 0, false}, {1100, 0, true}}, 5000);
    const std::vector<Record> r = Decode(capture, 1000000);
    // The line is low for 1000 samples, 9.6 bit times at 9600, which covers the start bit and all
    // eight data bits, so one character of value 0 results.
    EXPECT_EQ(DataValues(r), (std::vector<uint32_t>{0}));
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    ASSERT_FALSE(report.rows.empty());
    EXPECT_EQ(report.rows[0].cells.last(), "Auto detect failed; Baud rate: 9600bps, N-8-1");
}

// A stored rate of 0 must yield no records and a samples-per-bit word of 0, while the summary
// still names 9600.
TEST_F(UartHostTest, BitRateOfZeroDecodesNothing)
{
    SetFormat(0, 8, 0, 0);
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({0x55});
    EXPECT_TRUE(Decode(gen.Build(), f.sampleRate).empty());
    EXPECT_EQ(host.Cfg().dwHostWord252, 0u);
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].cells.last(), "Baud rate: 9600bps, N-8-1");
}

TEST_F(UartHostTest, NoCaptureGivesOnlyTheSummary)
{
    host.SetCapture(nullptr, 1000000);
    EXPECT_EQ(host.Analysis(), 0);
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(report.rows[0].cells.last(), "Baud rate: 9600bps, N-8-1");
}

TEST_F(UartHostTest, HalfStopBitsInTheSummary)
{
    // The last argument is a choice, not a count: 1 stands for 1.5 stop bits, which the
    // generator's format takes directly as 1.5. Parity 2 is even, the E in the summary.
    SetFormat(19200, 7, 2, 1);
    UartLineFormat f;
    f.bitRate = 19200;
    f.dataBits = 7;
    f.parity = 2;
    f.stopBits = 1.5;
    UartLineGenerator gen(f, 0);
    gen.AddBytes(text("7E1.5"));
    EXPECT_EQ(DataValues(Decode(gen.Build(), f.sampleRate)), text("7E1.5"));
    const ReportTable report = ReadReport(host.Report());
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.rows[0].cells.last(), "Baud rate: 19200bps, E-7-1.5");
}

TEST_F(UartHostTest, StopRequestEndsTheDecodeWithWhatItHas)
{
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes(std::vector<uint32_t>(200, 'x'));
    const Capture capture = gen.Build();
    // The full count is taken before the stop is set, as the upper bound for the shortened run.
    const size_t full = Decode(capture, f.sampleRate).size();
    host.StopAfterSamples(300);
    Decode(capture, f.sampleRate);
    EXPECT_GT(host.RawCount(), 0);
    EXPECT_LT(size_t(host.RawCount()), full);
}
