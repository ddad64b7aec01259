// SENT's labels and report through the plug-in as a host loads it, read with the independent
// report reader.
#include "plugins/dec_sent/tests/SentHostFixture.h"
#include "testing/report/ReportReader.h"

namespace {

// Gives the digits 2k+2 and 2k+3 of a sequence that runs on from 9 into the letters: k = 0 is
// "23", k = 4 is "AB" and k = 7 is "GH".
QString pairCode(int k)
{
    auto digit = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
    return QString(digit(2 * k + 2)) + digit(2 * k + 3);
}

} // namespace

TEST_F(SentHostTest, LabelsOfEveryKind)
{
    // The sync label turns samples into time with this rate: 1680 samples at 10 MHz are 168.00 us.
    host.Cfg().u64SampleRate = 10000000;
    struct Case {
        uint32_t code;
        const char *text;
        uint32_t fill;
    } cases[] = {
        {0xFFFFFFFFu, "Idle", 0x000000},
        {0x20001235u, "Msg. ID:1  Dat:23  CRC4:5", 0x99CCFF},
        {0x30001235u, "Msg. ID:1  Dat:23  CRC4:5(Err)", 0x3333E1},
        {0x40000000u + (0xBCDEu << 10) + (0xA << 6) + 0x2A, "4b-ID:A  16b-Dat:BCDE  CRC6:2A", 0x99CCFF},
        {0x90000000u + (0x5Bu << 18) + (0x11 << 12) + 0xCDE, "8b-ID:5B  12b-Dat:CDE  CRC6:11(Err)", 0x3333E1},
        {0x04000001u, "Sync_Err", 0x3333E1},
        {0x04000000u + 1680, "Sync Width: 168.00 us", 0x3099FF},
        {0x01000002u, "Nibbles_Err", 0x3333E1},
        {0x0200000Du, "S & C: 1", 0x99CCFF},
        {0x0100000Au, "Dat: 0", 0xFFFFCC},
        {0x0100001Eu, "Dat: F", 0xFFFFCC},
        {0x00800073u, "CRC_Err: 7", 0x3333E1},
        {0x00800070u, "CRC: 7", 0xCCFFCC},
        {0x00400004u, "Pause_Err", 0x3333E1},
        {0x00400130u, "Pause Ticks: 304", 0xFFCC99},
    };
    // A nibble code holds ticks, 12 above the value, and the label clamps the result: 0x0A (10
    // ticks) reads 0 and 0x1E (30 ticks, 18 above 12) reads F. A CRC code has its value in bits 4
    // to 7, and the low nibble 3 marks the mismatch.
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, c.fill) << std::hex << c.code;
    }
    // Radix 1 shows the data 0x23 as decimal 35. ID 1 and CRC 5 read the same in both radices, so
    // this line checks the data alone.
    host.Cfg().dwRadix = 1;
    EXPECT_EQ(host.Label(0x20001235u).text, "Msg. ID:1  Dat:35  CRC4:5");
}

TEST_F(SentHostTest, ReportColumnsByMode)
{
    // Asked before Set, so these are the columns under the plug-in's default settings.
    EXPECT_EQ(host.ReportColumns(), "Clock,Sync Width,S & C,Data,CRC,Pause Ticks,Information");
    SentSetup s;
    s.mode = 1;
    Set(s);
    EXPECT_EQ(host.ReportColumns(), "Clock,ID,Data,CRC,Information");
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "SENT");
    EXPECT_EQ(host.ChannelName(1), "0");
}

TEST_F(SentHostTest, AFastChannelLinePerFrameAndTheSyncError)
{
    const std::vector<uint32_t> data = {1, 2, 3, 4, 5, 6};
    const uint32_t crc = PythonSentCrc({data}, false, true).at(0);
    // A segment ends at the next falling edge, so the closing Pulse(56) is needed to end the
    // second frame's CRC nibble. The 30-tick pulse stands where a 56-tick sync is due.
    SentSignal signal({10000000, 3.0, true});
    // A frame, a short pulse that breaks synchronisation, a frame.
    signal.Idle(20).Frame(0, data, int(crc)).Pulse(30).Frame(0, data, int(crc)).Pulse(56).Idle(10);
    Set(SentSetup());
    ASSERT_GT(Run(signal.ToCapture(), 10000000), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // The reader keeps the Clock column apart as the row's clock, so cell 0 is Sync Width.
    EXPECT_EQ(t.columns, (QStringList{"Sync Width", "S & C", "Data", "CRC", "Pause Ticks", "Information"}));
    ASSERT_EQ(t.rows.size(), 3u);
    const QString crcText = QString::number(crc, 16).toUpper();
    EXPECT_EQ(t.rows[0].cells, (QStringList{"168.00 us", "0", "1 2 3 4 5 6", crcText, "", ""}));
    EXPECT_EQ(t.rows[0].clock, signal.Falls()[0]);
    // The codes do not follow column order: Data (column 2) has k = 4, "AB", and CRC (column 3)
    // has k = 3, "89". Information has k = 6 on a frame row but k = 7 on the sync error row.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(t.rows[0].Code(c), pairCode(QList<int>{0, 1, 4, 3, 5, 6}[c])) << c;
    EXPECT_EQ(t.rows[1].cells[5], "SYNC ERR");
    EXPECT_EQ(t.rows[1].Code(5), pairCode(7));
    EXPECT_EQ(t.rows[2].cells[2], "1 2 3 4 5 6");
}

TEST_F(SentHostTest, EnhancedMessageRowsNameTheirIds)
{
    // Two messages with configuration bit 0: ID 0x90 and ID 0x05.
    for (uint32_t id : {0x90u, 0x05u}) {
        SentSetup s;
        s.mode = 2;
        s.nibbles = 1;
        Set(s);
        const uint32_t data = 0x123;
        std::vector<int> bit3(18, 0), bit2(18, 0);
        for (int f = 0; f < 6; ++f)
            bit3[size_t(f)] = 1;
        // The ID goes out high nibble first, in bit 3 of frames 8 to 11 and 13 to 16: 0x90 puts
        // 1001 in the first four and zeros in the rest. Frame 7 stays 0 as the configuration bit.
        for (int k = 0; k < 4; ++k) {
            bit3[size_t(8 + k)] = int((id >> (7 - k)) & 1);
            bit3[size_t(13 + k)] = int((id >> (3 - k)) & 1);
        }
        for (int k = 0; k < 12; ++k)
            bit2[size_t(6 + k)] = int((data >> (11 - k)) & 1);
        // The CRC runs over frames 6 to 17, bit 2 before bit 3 of each, as four groups of six
        // bits. For ID 0x90, frames 6 to 8 give 00 00 01, so the first group is 1.
        uint32_t input = 0;
        for (int f = 6; f < 18; ++f)
            input = input << 2 | uint32_t(bit2[size_t(f)] << 1 | bit3[size_t(f)]);
        const uint32_t crc =
            PythonSentCrc({{input >> 18 & 0x3F, input >> 12 & 0x3F, input >> 6 & 0x3F, input & 0x3F}}, true, true).at(0);
        // The CRC fills bit 2 of frames 0 to 5, which are outside its own input, so it can be set
        // last.
        for (int k = 0; k < 6; ++k)
            bit2[size_t(k)] = int((crc >> (5 - k)) & 1);
        SentSignal signal({10000000, 3.0, true});
        signal.Idle(20);
        const uint32_t nibbleCrc = PythonSentCrc({{7}}, false, true).at(0);
        for (int f = 0; f < 18; ++f)
            signal.Frame(uint32_t(bit3[size_t(f)] << 3 | bit2[size_t(f)] << 2), {7}, int(nibbleCrc));
        signal.Pulse(56).Idle(10);
        ASSERT_EQ(Run(signal.ToCapture(), 10000000), 4);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        // The eighteen frames carry one serial message and give a single row.
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].cells[3], id == 0x90 ? "ASCII character OEM codes" : "8b Msg ID:Manufacturer Code");
        EXPECT_EQ(t.rows[0].cells[1], "123");
    }
}
