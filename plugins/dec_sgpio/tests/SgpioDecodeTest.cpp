// The SGPIO plug-in as a host loads it: what its exports describe, the decoder's cases of both
// modes as tables on generated SFF-8485 buses (streams framed by SLoad with vendor bits, a
// single data line, user-defined packets of 8 and 16 bits), labels, both reports through
// testing/report's reader, and the outside-host entries on StreamHost. No sigrok-cli decoder
// reads SGPIO.
#include "plugins/dec_sgpio/tests/SgpioBus.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <cstring>
#include <functional>

using SgpioBus::Bus;

namespace {

// The same values as in VoSGPIO.h, which is not included here, so a code changed there must be
// changed here too.
constexpr uint32_t kMarker = 0x20000000u, kEnd = 0x10000000u;

// Global because the report callback is a plain function without a context argument. The text
// stays until it is cleared, so a test empties it before it collects a report.
QByteArray g_lines;
// A null pointer adds no text and still returns true.
bool collect(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

// A bus that enters stream framing: five low SLoad bits, then the high one that ends a stream.
Bus &framed(Bus &b)
{
    // On a fresh bus these are cycles 0 to 5, so the stream that follows has its bit 0 on cycle 6.
    b.Quiet(5).Bit(true, false, false);
    return b;
}

} // namespace

class SgpioDecodeTest : public PluginHostFixture
{
protected:
    SgpioDecodeTest() : PluginHostFixture("dec_sgpio", 1000000) {}

    // User Defined Data with word length `bits`, SLoad latched on the rising edge and both data
    // lines on the falling one, packets starting at SLoad high; range word: the data lines.
    void UserMode(int bits, uint32_t lines = 0x100, bool displayIn = false)
    {
        // Bit 0x200 selects User Defined Data, and 0x1000 and 0x2000 latch SDataOut and SDataIn on
        // the falling edge. With 0x400 clear a packet starts at SLoad high, and with 0x800 clear
        // SLoad is latched on the rising edge. The word length is the low byte, so 8 bits with
        // SDataIn displayed gives 0x3308.
        host.Cfg().dwSettings[2] = 0x3200u | uint32_t(bits) | (displayIn ? 0x100u : 0u);
        host.Cfg().dwSettings[0] = lines;
    }
};

TEST_F(SgpioDecodeTest, ExportsDescribeThePlugin)
{
    _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 4u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "SGPIO");
    // The field holds the address of a table of column widths as an integer. The table ends at a
    // 0, so a 0 in its first place means no widths yet.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0);
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);

    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwInputCount, 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(host.Cfg().iChannelMap[k], k);
    // A zero here means both data lines, as 0x300 does. In the next word each hex digit is a
    // palette index: 3 for Load/Start, 1 for SDataOut, 4 for SDataIn. In 0x1410 bit 0x200 is
    // clear, which selects "3-bit Driver".
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x413u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x1410u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);

    // Channel names and the column titles of the mode and data lines in use.
    struct Row {
        uint32_t range, mode;
        const char *names[5];
        const char *columns;
    };
    // The range word picks the columns in driver mode: 0x100 drops the three IDn columns, while
    // 0x200 drops LOAD and the ODn ones and names the third channel DI, because the single line's
    // channel is then kept in that slot. User Defined Data has the same D_0 to D_7 columns
    // whatever the lines.
    const Row rows[] = {
        {0, 0x1410, {"0 Clk", "1 Load", "2 DO", "3 DI", ""},
         "Clock,Device,LOAD,Activity(ODn.0),Locate/Vender Specific(ODn.1),Locate/Vender Specific(ODn.2),"
         "Vender Specific(IDn.0),Vender Specific(IDn.1),Vender Specific(IDn.2)"},
        {0x100, 0x1410, {"0 Clk", "1 Load", "2 DO", "3 DI", ""},
         "Clock,Device,LOAD,Activity(ODn.0),Locate/Vender Specific(ODn.1),Locate/Vender Specific(ODn.2)"},
        {0x200, 0x1410, {"0 Clk", "1 Load", "2 DI", "3 DI", ""},
         "Clock,Device,Vender Specific(IDn.0),Vender Specific(IDn.1),Vender Specific(IDn.2)"},
        {0x300, 0x1610, {"0 Clk", "1 Load", "2 DO", "3 DI", ""}, "Clock,State,Dir,D_0,D_1,D_2,D_3,D_4,D_5,D_6,D_7"},
    };
    for (const Row &row : rows) {
        host.Cfg().dwSettings[0] = row.range;
        host.Cfg().dwSettings[2] = row.mode;
        // Index 4 lies one past the last channel and must give an empty name.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(host.ChannelName(i), row.names[i]) << i;
        EXPECT_EQ(host.ReportColumns(), row.columns);
    }

    host.Cfg().dwSettings[0] = 0;
    host.Cfg().dwSettings[2] = 0x1410;
    Bus b;
    framed(b).Stream({{1, 2}, {3, 4}, {5, 6}, {7, 0}}, 0, {11});
    ASSERT_GT(Run(b.ToCapture(), 1000000), 0);
    // The info is fetched again because the widths are compared after a run: ten widths and the
    // closing 0, where the first fetch led to a 0 at once.
    info = host.Info();
    widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 11),
              (std::vector<int32_t>{100, 50, 120, 180, 180, 140, 140, 140, 140, 140, 0}));
}

TEST_F(SgpioDecodeTest, DriverStreamCases)
{
    struct Row {
        const char *name;
        uint32_t range;
        std::function<void(Bus &)> build;
        // Expected codes, each at: >= 0 the falling edge of cycle k, -1 sample 0, -2 the range end.
        std::vector<std::pair<uint32_t, int>> expected;
    };
    const int s = 6; // the first stream's bit 0 after framed()
    // Each pair in Stream is a drive's SDataOut and SDataIn bits, so {1, 2} on drive 0 gives
    // 0xC0000021 and {3, 4} on drive 1 gives 0x40001043. A drive's record sits on its first bit,
    // three cycles after the one before, and kEnd shares the position of the last record rather
    // than the last bit. In the fourth case SLoad is high on bit 8 after only four low bits, 4 to
    // 7, and the stream goes on; bit 14 follows five low bits, 9 to 13, and ends it.
    const std::vector<Row> rows = {
        {"no SLoad pulses", 0, [](Bus &b) { b.Quiet(40); }, {{kMarker, -1}, {kEnd, -1}, {kMarker, -2}}},
        {"12 bits with the marker on bit 11, twice", 0,
         [](Bus &b) {
             framed(b).Stream({{1, 2}, {3, 4}, {5, 6}, {7, 0}}, 0, {11}).Stream({{2, 1}, {0, 0}, {0, 0}, {4, 7}}, 0, {11});
         },
         {{kMarker, -1}, {0xC0000021, s}, {0x40001043, s + 3}, {0x40002065, s + 6}, {0x40003007, s + 9},
          {0xC0000012, s + 12}, {0x40001000, s + 15}, {0x40002000, s + 18}, {0x40003074, s + 21}, {kEnd, s + 21},
          {kMarker, -2}}},
        {"the marker on bit 12 begins a one-bit drive", 0,
         [](Bus &b) { framed(b).Stream({{1, 2}, {3, 4}, {5, 6}, {7, 0}}, 0, {12}); },
         {{kMarker, -1}, {0xC0000021, s}, {0x40001043, s + 3}, {0x40002065, s + 6}, {0x40003007, s + 9},
          {kMarker, s + 12}, {kEnd, s + 12}, {kMarker, -2}}},
        {"L0-L3 and a high SLoad after four low bits keep the stream", 0,
         [](Bus &b) { framed(b).Stream({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0xB, {8, 14}); },
         {{kMarker, -1}, {0xC0000B00, s}, {0x40001000, s + 3}, {0x40002000, s + 6}, {0x40003000, s + 9},
          {0x40004000, s + 12}, {kEnd, s + 12}, {kMarker, -2}}},
        {"SDataIn alone fills both bit groups", 0x200,
         [](Bus &b) { framed(b).Stream({{0, 5}, {0, 2}, {0, 7}, {0, 1}}, 0, {11}); },
         {{kMarker, -1}, {0xC0000055, s}, {0x40001022, s + 3}, {0x40002077, s + 6}, {0x40003011, s + 9},
          {kEnd, s + 9}, {kMarker, -2}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        host.Cfg().dwSettings[0] = row.range;
        // SDataIn alone is read through the first data slot, so that slot must point to channel 3.
        // The settings carry over between rows, so the other rows have to put 2 back.
        host.Cfg().iChannelMap[2] = row.range == 0x200 ? 3 : 2;
        Bus b;
        row.build(b);
        const Capture capture = b.ToCapture();
        const auto records = Decode(capture);
        // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(records.size(), row.expected.size()) << testing::PrintToString(CodesOf(records));
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].first, row.expected[i].first) << std::hex << i;
            const int at = row.expected[i].second;
            EXPECT_EQ(records[i].second, at >= 0 ? b.Falling(size_t(at)) : at == -1 ? 0 : capture.End()) << i;
        }
    }
}

TEST_F(SgpioDecodeTest, UserDataCases)
{
    struct Row {
        const char *name;
        int bits;
        uint32_t lines;
        bool displayIn;
        std::function<void(Bus &)> build;
        // Expected codes in pairs, each pair at the falling edge of cycle k.
        std::vector<std::pair<std::pair<uint32_t, uint32_t>, int>> expected;
    };
    // Bit 0 of a header marks the first word of a packet, and only on the displayed line: with
    // both lines in use the first SDataIn header is 0x80000000, without it. In the first case the
    // packet fills cycles 3 to 18, four stray bits fill 19 to 22, and the new start on 23 cuts
    // that word short. It is written as kMarker with the line's code in the second place, at cycle
    // 19 where the word began.
    const std::vector<Row> rows = {
        {"20 bits of 16-bit words", 16, 0x100, false,
         [](Bus &b) {
             b.Quiet(3).Packet(true, {0xABCD}, {}, 16);
             for (bool v : {true, false, true, true})
                 b.Bit(false, v, false);
             b.Packet(true, {0x1234}, {}, 16);
         },
         {{{0x40000001, 0xABCD}, 3}, {{kMarker, 0x40000000}, 19}, {{0x40000001, 0x1234}, 23}}},
        {"0x81 most significant bit first", 8, 0x100, false,
         [](Bus &b) { b.Quiet(2).Packet(true, {0x81, 0x7E}, {}, 8); },
         {{{0x40000001, 0x81}, 2}, {{0x40000000, 0x7E}, 10}}},
        {"both lines, SDataOut displayed", 8, 0x300, false,
         [](Bus &b) { b.Quiet(2).Packet(true, {0x11, 0x22}, {0xA1, 0xA2}, 8); },
         {{{0x40000001, 0x11}, 2}, {{0x80000000, 0xA1}, 2}, {{0x40000000, 0x22}, 10}, {{0x80000000, 0xA2}, 10}}},
        {"SDataIn alone and displayed", 8, 0x200, true,
         [](Bus &b) { b.Quiet(2).Packet(true, {}, {0x5A}, 8); }, {{{0x80000001, 0x5A}, 2}}},
        {"no packet start", 8, 0x100, false, [](Bus &b) { b.Quiet(30); }, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        UserMode(row.bits, row.lines, row.displayIn);
        host.Cfg().iChannelMap[2] = row.lines == 0x200 ? 3 : 2;
        Bus b;
        row.build(b);
        const auto records = Decode(b.ToCapture());
        // Every expected entry stands for two records, the header and the value, which share one
        // position.
        ASSERT_EQ(records.size(), 2 * row.expected.size()) << testing::PrintToString(CodesOf(records));
        for (size_t i = 0; i < row.expected.size(); ++i) {
            EXPECT_EQ(records[2 * i].first, row.expected[i].first.first) << std::hex << i;
            EXPECT_EQ(records[2 * i + 1].first, row.expected[i].first.second) << std::hex << i;
            EXPECT_EQ(records[2 * i].second, b.Falling(size_t(row.expected[i].second))) << i;
            EXPECT_EQ(records[2 * i + 1].second, records[2 * i].second) << i;
        }
    }
}

TEST_F(SgpioDecodeTest, Labels)
{
    host.Cfg().dwSettings[1] = 0x4A3; // Load/Start 3, SDataOut 10, SDataIn 4
    struct Row {
        uint32_t range, mode, code;
        const char *text;
        int palette;
        uint32_t style;
        int32_t result;
    };
    // In 0xC0000153 the SDataOut bits are 3, the SDataIn bits 5 and the SLoad bits 1. Range bit
    // 0x1000 reverses the three bits, so 3 (011) is shown as 6 (110), while 5 (101) reads the same
    // both ways. Mode bit 0x100 shows SDataIn instead, in its own colour. The marker's text
    // differs between the modes in its first letter.
    const Row rows[] = {
        {0, 0x1410, 0xC0000153, "DO: 3", 10, 24, 1},       {0x1000, 0x1410, 0xC0000153, "DO: 6", 10, 24, 1},
        {0, 0x1510, 0xC0000153, "DI: 5", 4, 24, 1},        {0x1000, 0x1510, 0xC0000153, "DI: 5", 4, 24, 1},
        {0, 0x1410, kMarker, "unknown", 0, 0, 1},          {0, 0x1610, kMarker, "Unknown", 0, 0, 1},
    };
    for (const Row &row : rows) {
        host.Cfg().dwSettings[0] = row.range;
        host.Cfg().dwSettings[2] = row.mode;
        const DecodeLabel l = host.Label(row.code);
        EXPECT_EQ(l.has, row.result == 1) << row.text;
        EXPECT_EQ(l.text, row.text);
        EXPECT_EQ(l.style, row.style) << row.text;
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(row.palette)) << row.text;
    }
    host.Cfg().dwSettings[0] = 0;
    host.Cfg().dwSettings[2] = 0x1410;
    // The end code gets no label at all, unlike the marker, which is shown as unknown.
    EXPECT_FALSE(host.Label(kEnd).has);

    // The array form of User Defined Data: the first pair of the displayed line names the label.
    host.Cfg().dwSettings[2] = 0x1610; // 16-bit words, Display DataOut
    // The first element of the list is the number of values after it. The text buffer starts with
    // `before`, so a call that leaves it alone can be told from one that writes to it. The flag
    // makes DataConv take its argument as the list's address, and it is cleared afterwards so that
    // later calls pass a plain code again.
    auto listLabel = [&](std::vector<uint32_t> list, const char *before) {
        char text[64];
        std::strcpy(text, before);
        host.Cfg().dwFlags |= kCfgRecordList;
        const int32_t r = host.Bind().DataConv(&host.Cfg(), uint64_t(uintptr_t(list.data())), text, sizeof text);
        host.Cfg().dwFlags &= ~uint32_t(kCfgRecordList);
        EXPECT_EQ(r, 1);
        return std::string(text);
    };
    // The start bit adds "Start" and the Load/Start colour. Values are padded to four hex digits
    // for 16-bit words.
    EXPECT_EQ(listLabel({2, 0x40000001, 0x00FF}, "host"), "Start DO: 00FFh");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, CColorPicker::GetColor(3));
    // The SDataIn pair comes first but is passed over, because SDataOut is the displayed line.
    EXPECT_EQ(listLabel({4, 0x80000000, 0x12, 0x40000000, 0x0A}, "host"), "DO: 000Ah");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, CColorPicker::GetColor(10));
    EXPECT_EQ(listLabel({2, 0x80000000, 0x12}, "host"), "host"); // SDataIn pairs while DataOut is shown
    EXPECT_EQ(listLabel({2, kMarker, 0x40000000}, "host"), "Unknown");
}

TEST_F(SgpioDecodeTest, DriverReport)
{
    host.Cfg().dwSettings[1] = 0x403; // SDataOut colour 0: clear bits take colour 1
    Bus b;
    // Drive 0 sends 1 on SDataOut, so its first bit is set (Activity) and the other two are clear
    // (No locate, OK). Drive 1 sends 6, which gives No Activity, Locate and Fail. The vendor bits
    // 0x5 belong to drive 0 alone, so LOAD is empty in the second row.
    framed(b).Stream({{1, 2}, {6, 4}, {0, 0}, {7, 0}}, 0x5, {11});
    const Capture capture = b.ToCapture();
    const auto records = Decode(capture);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // One less than the nine titles, because the reader keeps the clock apart from the cells.
    ASSERT_EQ(t.columns.size(), 8);
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{"Device 0", "5", "Activity", "No locate", "OK", "No Activity", "Locate", "OK"}));
    EXPECT_EQ(t.rows[1].cells, (QStringList{"Device 1", "", "No Activity", "Locate", "Fail", "No Activity", "No locate", "Fail"}));
    EXPECT_EQ(t.rows[0].clock, b.Falling(6));
    EXPECT_EQ(t.rows[3].clock, b.Falling(15));
    // A set bit and a clear one differ in colour; with the SDataOut colour 0 a clear bit is not
    // drawn in that colour.
    EXPECT_NE(t.rows[0].Code(2), t.rows[0].Code(3));

    // DecodeProc and ReportProc on an outside host's streams give Analysis's records and report.
    static const Capture *served = nullptr;
    // The sample callback is a lambda without captures, so it reaches the capture through this
    // static pointer. The pointer is good only while the local capture lives.
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    // The three entries run in this order on the same streams: DecodeProc fills them, and
    // ReportProc reads its records back from them.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(streams.Codes()[i], records[i].first) << i;
        EXPECT_EQ(streams.Positions()[i], records[i].second) << i;
    }
    // Text left from an earlier report would be read as part of this one.
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_TRUE(viaStreams.ok);
    ASSERT_EQ(viaStreams.rows.size(), t.rows.size());
    for (size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, t.rows[i].cells) << i;
}

TEST_F(SgpioDecodeTest, UserDataReport)
{
    UserMode(8, 0x100);
    Bus b;
    std::vector<uint32_t> eleven;
    for (uint32_t k = 0; k < 11; ++k)
        eleven.push_back(0x10 + k);
    // The first packet starts at cycle 2 and its 11 words take 88 cycles, so the second starts at
    // cycle 90. Its two whole words end at cycle 105, and the three bits added below begin a
    // third.
    b.Quiet(2).Packet(true, eleven, {}, 8).Packet(true, {0xAA, 0x0B}, {}, 8);
    // The second packet's last word is cut short by the capture's end: the last packet is
    // written with it marked.
    for (bool v : {true, false, true})
        b.Bit(false, v, false);
    const auto records = Decode(b.ToCapture());
    ASSERT_FALSE(records.empty());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"State", "Dir", "D_0", "D_1", "D_2", "D_3", "D_4", "D_5", "D_6", "D_7"}));
    // A row holds eight words, so the 11 words 10 to 1A take two rows and the second packet takes
    // one.
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{"Start", "Out", "10", "11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_EQ(t.rows[1].cells, (QStringList{"", "Out", "18", "19", "1A", "", "", "", "", ""}));
    EXPECT_EQ(t.rows[0].clock, b.Falling(2));
    // A continuation row repeats the clock of its packet's start, not that of its own first word,
    // and leaves State empty.
    EXPECT_EQ(t.rows[1].clock, b.Falling(2));
    EXPECT_EQ(t.rows[2].cells, (QStringList{"Start", "Out", "AA", "0B", "Unknown", "", "", "", "", ""}));
    EXPECT_EQ(t.rows[2].clock, b.Falling(2 + 88));
}
