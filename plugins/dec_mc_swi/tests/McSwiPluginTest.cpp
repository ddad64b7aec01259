// The SWI plug-in as a host loads it: what its exports describe, Analysis over generated packets
// (n - 1 records reported, the closing one published with them), labels through DataConv, the
// report as testing/report's Python reader reads it, and the stream entries of outside hosts.
#include "common/crc/Crc16.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/SingleWireBus.h"
#include "plugins/framework/export/tests/ExportChecks.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QByteArray>

#include <cstring>
#include <string>
#include <vector>

using namespace SingleWireBus;

namespace {

constexpr uint64_t kRate = 50000000; // 20 ns a sample

PulseTrain start()
{
    PulseTrain t(kRate, true);
    t.Space(200000);
    return t;
}

// The falling edge that commits the last token of a capture.
void close(PulseTrain &t) { t.Space(200000).Mark(6000).Space(100000); }

std::vector<uint8_t> withChecksum(std::vector<uint8_t> bytes)
{
    const uint16_t crc = Crc16::MicrochipSwi(bytes.data(), bytes.size());
    bytes.push_back(uint8_t(crc));
    bytes.push_back(uint8_t(crc >> 8));
    return bytes;
}

QString hex2(uint8_t b) { return QString::asprintf("%02X", b); }

// Wake, a Read command (zone 0, address 0x0010), the transmit flag and the device's 4-byte
// answer, then an idle flag.
PulseTrain readAndAnswer(std::vector<uint8_t> *command, std::vector<uint8_t> *answer)
{
    PulseTrain t = start();
    SwiWake(t);
    *command = SwiCommand(0x02, 0x00, 0x0010, {});
    SwiPacket(t, *command, kSwiToDevice);
    SwiPacket(t, {0x88}, kSwiToDevice);
    *answer = withChecksum({0x04, 0x11});
    SwiPacket(t, *answer, kSwiFromDevice);
    SwiPacket(t, {0xBB}, kSwiToDevice);
    close(t);
    return t;
}

} // namespace

class McSwiPluginTest : public PluginHostFixture
{
protected:
    McSwiPluginTest() : PluginHostFixture("dec_mc_swi", kRate) {}

    // All published records, the closing one included (Analysis reports one fewer).
    std::vector<Record> Published(const PulseTrain &t)
    {
        const int n = Run(t.ToCapture(0, 2000), kRate);
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes || !cfg.pPositions)
            return out;
        for (int i = 0; i <= n; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }
    int64_t PositionOfKind(const std::vector<Record> &records, uint32_t kind, int nth = 0)
    {
        for (const Record &r : records)
            if (((r.first >> 24) & 0xF) == kind && nth-- == 0)
                return r.second;
        return -1;
    }
    const int32_t *Widths()
    {
        return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
    }
};

TEST_F(McSwiPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, 1);
    EXPECT_STREQ(info.szName, "MC_SWI");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.DisplayName(), "Microchip SWI");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 10000000u);
    host.Cfg().iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 SWI");
    EXPECT_EQ(host.ReportColumns(), "Clock,I/O Flag,Length(Dec),OpCode,Param1,Param2,D0,D1,D2,D3,D4,D5,D6,D7,CheckSum");

    // DefaultSettings over a block that held other words.
    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().dwInputCount = 4;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x52u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
}

// The width list stays zeros until a decode stores more than one record; an empty capture
// stores its two closing records, reports 1 and writes the report's header only.
TEST_F(McSwiPluginTest, WidthsAndTheEmptyCapture)
{
    const int32_t *widths = Widths();
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0);
    PulseTrain quiet = start();
    quiet.Space(1000000);
    EXPECT_EQ(Run(quiet.ToCapture(0, 2000), kRate), 1);
    const std::vector<int32_t> expected = {100, 100, 140, 140, 140, 40, 40, 40, 40, 40, 40, 40, 40, 80, 0};
    EXPECT_EQ(std::vector<int32_t>(widths, widths + expected.size()), expected);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns.size(), 14);
    EXPECT_TRUE(table.rows.empty());
}

// Colours as 0x00BBGGRR: palette entries 2 (from the device by default), 5 (to it), 11 and 14.
TEST_F(McSwiPluginTest, LabelsThroughDataConv)
{
    host.Cfg().dwSettings[2] = 0x52;
    struct Case {
        uint32_t code;
        const char *text;
        uint32_t fill, textColour; // style 0 (no label) when fill is 1
    } const cases[] = {
        {0x0F000000, "Idle", 1, 0},
        {0x83000055, "CheckSum:55", 0x00FF00, 0},
        {0x42000055, "CheckSum:55", 0x3333E1, 0xFFFFFF},
        {0x87030024, "Opcode:Counter(24)", 0x99FFFF, 0},
        {0x4E000000, "Wake", 0xFFCC99, 0},
        {0x48000007, "Len:7", 0xFFCC99, 0},
        {0x84000311, "D3: 11", 0x99FFFF, 0},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        if (c.fill == 1) {
            EXPECT_EQ(label.style, 0u);
            continue;
        }
        EXPECT_EQ(label.style, 24u) << c.text;
        EXPECT_EQ(label.fillColor, c.fill) << c.text;
        EXPECT_EQ(label.textColor, c.textColour) << c.text;
    }
}

// A command, the transmit flag with the answer and an idle flag: four lines, as the Python reader
// reads them.
TEST_F(McSwiPluginTest, CommandAndTransmitLines)
{
    std::vector<uint8_t> command, answer;
    const PulseTrain t = readAndAnswer(&command, &answer);
    const std::vector<Record> records = Published(t);
    ASSERT_GT(records.size(), 20u);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"I/O Flag", "Length(Dec)", "OpCode", "Param1", "Param2", "D0", "D1", "D2",
                                          "D3", "D4", "D5", "D6", "D7", "CheckSum"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].cells.value(0), "Wake");
    EXPECT_EQ(table.rows[0].clock, records[1].second);

    const ReportRow &cmd = table.rows[1];
    EXPECT_EQ(cmd.clock, PositionOfKind(records, 0xC));
    EXPECT_EQ(cmd.cells.mid(0, 5), (QStringList{"CMD(77)", "7", "Read(02)", "Zone Config(00)", "Address(10 00)"}));
    EXPECT_EQ(cmd.cells.value(13), hex2(command[6]) + " " + hex2(command[7]) + " ");
    EXPECT_EQ(cmd.Code(13), "89"); // pair 3, the good checksum
    EXPECT_EQ(cmd.Code(0), "45");  // pair 1, to the device

    const ReportRow &tx = table.rows[2];
    EXPECT_EQ(tx.clock, PositionOfKind(records, 0xB));
    EXPECT_EQ(tx.cells.value(0), "Transmit(88)");
    EXPECT_EQ(tx.cells.value(1), "4");
    EXPECT_EQ(tx.cells.value(5), "11");
    EXPECT_EQ(tx.Code(5), "23"); // pair 0, from the device
    EXPECT_EQ(tx.cells.value(13), hex2(answer[2]) + " " + hex2(answer[3]) + " ");

    EXPECT_EQ(table.rows[3].cells.value(0), "Idle(BB)");
    EXPECT_EQ(table.rows[3].clock, PositionOfKind(records, 0xA));

    // No report wanted: none is made.
    host.Cfg().dwFlags |= kCfgNoReport;
    Run(t.ToCapture(0, 2000), kRate);
    EXPECT_TRUE(host.Report().isEmpty());
}

// Ten data bytes: D0-D7 on the command's line, the ninth and tenth from D0 on a line of their own
// clocked at the ninth, with the checksum.
TEST_F(McSwiPluginTest, NinthDataByteStartsAContinuationLine)
{
    PulseTrain t = start();
    SwiWake(t);
    const std::vector<uint8_t> data = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9};
    const std::vector<uint8_t> write = SwiCommand(0x12, 0x00, 0x0000, data);
    SwiPacket(t, write, kSwiToDevice);
    close(t);
    const std::vector<Record> records = Published(t);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 3u);
    const ReportRow &first = table.rows[1], &second = table.rows[2];
    EXPECT_EQ(first.cells.value(0), "CMD(77)");
    EXPECT_EQ(first.cells.mid(5, 8), (QStringList{"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"}));
    EXPECT_EQ(first.cells.value(13), " ");
    EXPECT_EQ(second.clock, PositionOfKind(records, 0x4, 8));
    EXPECT_EQ(second.cells.value(0), " ");
    EXPECT_EQ(second.cells.mid(5, 3), (QStringList{"A8", "A9", " "}));
    EXPECT_EQ(second.cells.value(13), hex2(write[write.size() - 2]) + " " + hex2(write.back()) + " ");
}

// A refused data check: nothing published, -1 reported, the header alone in the report.
TEST_F(McSwiPluginTest, RefusedDecode)
{
    std::vector<uint8_t> command, answer;
    const PulseTrain t = readAndAnswer(&command, &answer);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(t.ToCapture(0, 2000), kRate), 0);
    EXPECT_EQ(host.RawCount(), -1);
    EXPECT_EQ(host.Cfg().pCodes, nullptr);
    const ReportTable table = ReadReport(host.Report());
    ASSERT_TRUE(table.ok);
    EXPECT_TRUE(table.rows.empty());
}


// DecodeProc gives the records Analysis gives; ReportProc over them gives its report; with the
// continuation word set the walk reads records as they arrive, each once, and ends on the stop word.
TEST_F(McSwiPluginTest, StreamEntriesAndTheContinuousReport)
{
    std::vector<uint8_t> command, answer;
    const PulseTrain t = readAndAnswer(&command, &answer);
    const std::vector<Record> records = Published(t);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    ASSERT_EQ(viaAnalysis.rows.size(), 4u);

    const Capture capture = t.ToCapture(0, 2000);
    StreamHost streams;
    ASSERT_NO_FATAL_FAILURE(exporttest::ExpectDecodeProcStreams(
        host, streams, capture, {"declare 0 8", "declare 1 4", "clear 0", "clear 1"}, records));

    exporttest::ReportLines lines(host.Cfg());
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    const ReportTable viaStreams = ReadReport(lines.Bytes());
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;

    exporttest::Feeder feeder;
    feeder.codes = streams.Codes();
    feeder.positions = streams.Positions();
    lines.Clear();
    EXPECT_EQ(feeder.ContinuousReport(host), 1);
    EXPECT_EQ(feeder.stop, 1u);
    EXPECT_GE(feeder.waits, int(feeder.codes.size() / size_t(feeder.portion)));
    // Every record once: the same lines as the report of the whole list (the closing record,
    // read here as it arrives, adds nothing).
    const ReportTable continuous = ReadReport(lines.Bytes());
    ASSERT_EQ(continuous.rows.size(), viaAnalysis.rows.size());
    exporttest::ExpectSameRows(continuous, viaAnalysis);
}
