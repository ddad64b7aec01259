// The exports as a host calls them: the plug-in's identity, defaults, report columns and widths,
// channel names, the labels of the record codes, and the outside host's stream entries, which
// give the records and the report of Analysis.
#include "plugins/dec_modbus/tests/ModbusHostFixture.h"

#include "testing/decodehost/StreamHost.h"

#include <cstring>

namespace {

// The framework palette's fill colours (0x00BBGGRR); entries 14 and 15 take white text, the others black.
const uint32_t kFill[16] = {0x3099FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
                            0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x3333E1, 0x000000};
uint32_t textColour(int index) { return index == 14 || index == 15 ? 0xFFFFFF : 0x000000; }

class ModbusExportsTest : public ModbusHostTest
{
};

} // namespace

TEST_F(ModbusExportsTest, DescribesItselfAsModbus)
{
    const PluginBinding &b = host.Bind();
    // The call must accept a null pointer and answer 0.
    EXPECT_EQ(b.GetPluginInfo(nullptr), 0);
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "Modbus");
    EXPECT_EQ(host.DisplayName(), "Modbus");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
}

TEST_F(ModbusExportsTest, DefaultSettingsWriteTheDefaultsAndLeaveWord3)
{
    _PLUGINCFG &cfg = host.Cfg();
    // Word 3, the flags and the Tx channel get odd values first, which shows what DefaultSettings
    // overwrites and that it leaves word 3 alone.
    cfg.dwSettings[3] = 0x12345678;
    cfg.wDecoderFlags = 0x8610;
    cfg.iChannelMap[0] = 7;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(cfg.dwSettings[0], 9600u);
    EXPECT_EQ(cfg.dwSettings[1], 0x54320010u);
    // This is the 0x000821DA of the dialog's Default button with bit 28 set in addition.
    EXPECT_EQ(cfg.dwSettings[2], 0x100821DAu);
    EXPECT_EQ(cfg.dwSettings[3], 0x12345678u);
    EXPECT_EQ(cfg.wDecoderFlags, 0);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    // The same result word as after OK in the dialog.
    EXPECT_EQ(cfg.iDlgResult, 1);
    // Bit 8 of word 2: the ASCII columns.
    EXPECT_EQ(host.ReportColumns(), "Clock,State,Header,Address,Function,ByteCount,Data,LRC,End,RawData(h),Information");
    // A default ModbusSetup means RTU, so the column list changes from eleven names to seven.
    Configure(ModbusSetup{});
    EXPECT_EQ(host.ReportColumns(), "Clock,State,Address,Function,Data,CRC,Information");
}

TEST_F(ModbusExportsTest, ColumnWidthsFollowTheModeOfTheLastDecode)
{
    // u64Identity carries the address of the plug-in's width table. The pointer is fetched once
    // and read again after each decode, so the table has to be rewritten in place.
    const int32_t *widths = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0) << "zeros before the first decode";
    ModbusSetup s;
    ModbusTraffic t = Traffic(s);
    t.Rtu(0, {0x01, 0x03, 0x00, 0x00, 0x00, 0x01});
    Decode(s, t);
    // Seven values for the seven RTU columns; the ASCII check below reads eleven.
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 7), (std::vector<int32_t>{40, 60, 60, 240, 60, 300, 0}));
    s.ascii = true;
    // The same RTU traffic is decoded under ASCII settings: the widths depend on the mode, not on
    // what the line carried.
    Decode(s, t);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 11),
              (std::vector<int32_t>{40, 60, 60, 60, 60, 120, 60, 60, 400, 300, 0}));
}

TEST_F(ModbusExportsTest, ChannelNamesSayTheLine)
{
    _PLUGINCFG &cfg = host.Cfg();
    cfg.iChannelMap[0] = 2;
    cfg.iChannelMap[1] = 5;
    cfg.dwInputCount = 2;
    EXPECT_EQ(host.ChannelName(0), "2 Tx");
    EXPECT_EQ(host.ChannelName(1), "5 Rx");
    // Index 3 lies past the two lines and is still named as Rx.
    EXPECT_EQ(host.ChannelName(3), "0 Rx");
    // With one input the name no longer contains a channel number, although the map still holds 2
    // and 5.
    cfg.dwInputCount = 1;
    EXPECT_EQ(host.ChannelName(0), "Tx/Rx");
    EXPECT_EQ(host.ChannelName(1), "Tx/Rx");
}

namespace {

// One record code and the label expected for it. With colour at 0 or above, field is not used;
// with -1, the palette index is looked up through field in the block's settings. result is what
// DataConv returns: 1 for a character, 0 for a separator.
struct LabelCase {
    uint32_t code;
    const char *text;
    int colour; // palette index; -1: a word 1 field below
    Modbus::Colour field;
    int32_t result;
};

} // namespace

TEST_F(ModbusExportsTest, LabelsNameEachField)
{
    const _PLUGINCFG &cfg = host.Cfg();
    // Radix 0 prints the character in hexadecimal, radix 1 in decimal.
    host.Cfg().dwRadix = 0;
    using namespace Modbus;
    // The top four bits choose the name and the low eight the number. 0x10000233 is kind 1 with
    // kUnexpected, giving "Header:33*"; 0x20000141 is kind 2 with kParityMark, giving "(Err)". A
    // mismatch changes only the colour: 0xA0000084 and 0xA0000484 both read "CRC:84", with fill 11
    // and 14. Each of the three error bits gives fill 14 in place of the field's own colour.
    const LabelCase cases[] = {
        {0x30000011, "Address:11", -1, kAddressColour, 1},
        {0x40000011, "Address:11", -1, kAddressColour, 1},
        {0x10000233, "Header:33*", 14, kTxRxColour, 1},
        {0x20000141, "Header:41(Err)", 14, kTxRxColour, 1},
        {0x50000103, "Function:03", 14, kTxRxColour, 1},
        {0x70000030, "ByteCnt:30", -1, kFunctionColour, 1},
        {0x90000055, "Data:55", -1, kDataColour, 1},
        {0x98000005, "Data:05", -1, kDataColour, 1},
        {0xA0000084, "CRC:84", 11, kTxRxColour, 1},
        {0xA0000484, "CRC:84", 14, kTxRxColour, 1},
        {0xD000040B, "LRC:0B", 14, kTxRxColour, 1},
        {0xE000010D, "End:0D(Err)", 14, kTxRxColour, 1},
        {0xF000000A, "End:0A", 11, kTxRxColour, 1},
        {0x00000000, "IDLE", 0, kTxRxColour, 0},
    };
    for (const LabelCase &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        const int colour = c.colour >= 0 ? c.colour : ColourIndex(&cfg, c.field);
        EXPECT_EQ(label.fillColor, kFill[colour]) << std::hex << c.code;
        EXPECT_EQ(label.textColor, textColour(colour)) << std::hex << c.code;
        EXPECT_EQ(label.style, 0u) << std::hex << c.code;
        // Called with no label and size 0, DataConv must still return the same result.
        EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), c.code, nullptr, 0), c.result) << std::hex << c.code;
    }
    // Decimal radix.
    host.Cfg().dwRadix = 1;
    // The character 0x11 is 17 in decimal.
    EXPECT_EQ(host.Label(0x30000011).text, "Address:17");
}

// DecodeProc and ReportProc over a StreamHost: the records of Analysis's published lane, and the
// lines of its report for that lane.
TEST_F(ModbusExportsTest, StreamEntriesGiveAnalysisRecords)
{
    ModbusSetup s;
    s.advanced = true;
    s.rx = true;
    ModbusTraffic t = Traffic(s);
    t.Rtu(0, {0x01, 0x03, 0x00, 0x6B, 0x00, 0x03});
    t.Rtu(1, {0x01, 0x03, 0x02, 0x00, 0x2A});
    t.Rtu(0, {0x01, 0x06, 0x00, 0x10, 0x00, 0x07});
    // A decode publishes one lane, so both settings are run to compare Tx and Rx.
    for (bool publishRx : {false, true}) {
        s.publishRx = publishRx;
        // Runs first to give the reference; the stream entries then work with the same host and
        // capture.
        const std::vector<Record> records = Decode(s, t);
        ASSERT_FALSE(records.empty());
        const StreamDecode streams = DecodeThroughStreams(host, m_capture);
        EXPECT_EQ(streams.initialised, 1);
        EXPECT_EQ(streams.decoded, 1);
        EXPECT_EQ(streams.reported, 1);
        EXPECT_EQ(streams.codes, CodesOf(records));
        std::vector<int64_t> positions;
        for (const Record &r : records)
            positions.push_back(r.second);
        // A Record is a pair of code and position, so codes and positions are compared as two
        // lists.
        EXPECT_EQ(streams.positions, positions);
        const ReportTable viaStreams = ReadReport(streams.report);
        ASSERT_TRUE(viaStreams.ok);
        // The published lane's lines, as Analysis wrote them.
        const ReportTable viaAnalysis = ReadReport(host.Report());
        std::vector<QStringList> expected, got;
        const QString lane = publishRx ? "Rx" : "Tx";
        // Collects the rows of one lane. The lane's name stands in the first cell and a blank
        // first cell continues the lane named last: with first cells "Tx", "", "Rx", the first two
        // rows belong to Tx. Rows with clock 0 are skipped.
        auto laneLines = [&](const ReportTable &table, std::vector<QStringList> *out) {
            bool inLane = false;
            for (const ReportRow &r : table.rows) {
                if (r.clock == 0)
                    continue;
                if (!r.cells[0].trimmed().isEmpty())
                    inLane = r.cells[0] == lane;
                if (inLane)
                    out->push_back(r.cells);
            }
        };
        laneLines(viaAnalysis, &expected);
        laneLines(viaStreams, &got);
        // Without this check, two empty lists would pass as equal.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(got, expected) << "lane " << lane.toStdString();
    }
}
