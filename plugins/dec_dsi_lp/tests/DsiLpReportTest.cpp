// The DSI low-power plug-in's labels and report layouts through the Python report reader, and the
// outside host's DecodeProc and ReportProc (with the continuous walk of a streaming host).
#include "plugins/framework/dphy/tests/DphyLanes.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dphytest;

namespace {

class DsiLpReport : public PluginHostFixture
{
protected:
    DsiLpReport() : PluginHostFixture("dec_dsi_lp", 200000000) {}
    ReportTable Report(const Capture &c)
    {
        Run(c, 200000000);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    DecodeLabel LabelOf(size_t r) { return host.GroupLabel(2 * r, 2 * r + 2); }
    int Column(const ReportTable &t, const char *name) { return int(t.columns.indexOf(QString::fromLatin1(name))); }
    void SetHs(int lanes)
    {
        host.Cfg().wDecoderFlags = 0x197;
        host.Cfg().dwSettings[0] = 3 | uint32_t(lanes - 1) << 4;
        for (int i = 0; i < 7; ++i)
            host.Cfg().iChannelMap[i] = i;
    }
};

const std::vector<uint8_t> kDcsWrite = {0x2C, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; // write_memory_start and 11 bytes

} // namespace

TEST_F(DsiLpReport, TwelveByteDcsLongWriteTakesTwoLines)
{
    host.Cfg().dwSettings[0] = 3; // packet mode, show DCS
    const ReportTable t = Report(LpdtCapture(LongPacket(0x39, kDcsWrite)));
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 2u);
    const QStringList &a = t.rows[0].cells;
    EXPECT_EQ(a[Column(t, "Mode")], "LP_ESC");
    EXPECT_EQ(a[Column(t, "Action")], "LPDT");
    EXPECT_EQ(a[Column(t, "DT")], "DCS Long Write/write_LUT Command Packet (39)");
    EXPECT_EQ(a[Column(t, "WC")], "000C");
    EXPECT_EQ(a[Column(t, "DCS")], "write_memory_start(2C)");
    EXPECT_EQ(a[Column(t, "D0")], "01");
    EXPECT_EQ(a[Column(t, "D7")], "08");
    const QStringList &b = t.rows[1].cells;
    EXPECT_EQ(b[Column(t, "D0")], "09");
    EXPECT_EQ(b[Column(t, "D2")], "0B");
    EXPECT_EQ(b[Column(t, "D3")], "");
    EXPECT_EQ(b[Column(t, "CRC")], QString::asprintf("%04X", Crc(kDcsWrite)));
    EXPECT_EQ(b[Column(t, "STOP")], "Mark-1");
    // The second line's clock is the ninth data byte's position (record 15: Idle, ESC, LPDT,
    // DI, WC, ECC, DCS, then the data bytes).
    EXPECT_EQ(t.rows[1].clock, host.Positions()[2 * 15]);
}

TEST_F(DsiLpReport, DataType02NamesAPacketOfEachDirection)
{
    const Capture capture = LpdtCapture(ShortPacket(0x02, 0, 0));
    ReportTable t = Report(capture);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[Column(t, "DT")], "Color Mode (CM) Off Command (02)");
    host.Cfg().dwSettings[0] |= 0x4; // the peripheral starts
    t = Report(capture);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[Column(t, "DT")], "Acknowledge and Error Report (02)");
    EXPECT_EQ(t.rows[0].cells[Column(t, "Transaction Type")], "Peripheral to host processor");
}

TEST_F(DsiLpReport, ChecksumErrorAndUnansweredTurnaround)
{
    std::vector<uint8_t> packet = LongPacket(0x29, {1, 2, 3});
    packet.back() ^= 0x10;
    Lanes w;
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(packet);
    w.EscapeExit();
    w.Turnaround(false);
    const Capture capture = w.Finish();
    ReportTable t = Report(capture);
    ASSERT_EQ(t.rows.size(), 2u);
    const uint16_t crc = Crc({1, 2, 3});
    EXPECT_EQ(t.rows[0].cells[Column(t, "CRC")],
              QString::asprintf("%04X (Expect:%04X)", unsigned(crc ^ 0x1000), unsigned(crc)));
    EXPECT_EQ(t.rows[0].cells[Column(t, "Transaction Type")], "CRC Error");
    EXPECT_EQ(t.rows[1].cells[Column(t, "Mode")], "LP_BTA");
    EXPECT_EQ(t.rows[1].cells[Column(t, "Action")], "***Not Complete***");
    host.Cfg().dwSettings[0] = 0;
    t = Report(capture);
    ASSERT_EQ(t.rows.size(), 3u); // nine bytes take two lines
    EXPECT_EQ(t.rows[2].cells[Column(t, "Mode")], "LP_BTA *Not Complete*");
    EXPECT_EQ(t.rows[0].cells[Column(t, "D0")], "29"); // byte mode: the bytes as they came
    EXPECT_EQ(t.rows[1].cells[Column(t, "D0")], QString::asprintf("%02X", packet.back()));
}

TEST_F(DsiLpReport, FourLaneDataLabelListsTheLanes)
{
    SetHs(4);
    const std::vector<uint8_t> packet = LongPacket(0x39, {0x2C, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9});
    Lanes w(4);
    w.HsBurst(packet);
    Run(w.Finish(), 200000000);
    // Records: Idle, HS Sync, then DI/WC/WC/ECC, DCS/data..., data x4, data x2 + CRC x2.
    EXPECT_EQ(LabelOf(1).text, "HS Sync 1D");
    EXPECT_EQ(LabelOf(3).text, "2C A1 A2 A3 ");
    EXPECT_EQ(LabelOf(4).text, "A4 A5 A6 A7 ");
    const DecodeLabel idle = LabelOf(0);
    EXPECT_EQ(idle.text, "Idle");
    EXPECT_FALSE(idle.has);
}

TEST_F(DsiLpReport, ColumnNamesAndAnEmptyCapture)
{
    EXPECT_EQ(host.ReportColumns(), "clock,Mode,Action,VC,DT,WC,DCS,D0,D1,D2,D3,D4,D5,D6,D7,ECC,CRC,Transaction Type,STOP");
    host.Cfg().dwSettings[0] = 0;
    EXPECT_EQ(host.ReportColumns(), "clock,Mode,Action,D0,D1,D2,D3,D4,D5,D6,D7");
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

TEST_F(DsiLpReport, ChannelNamesAndIdentity)
{
    host.Cfg().iChannelMap[3] = 12;
    EXPECT_EQ(host.ChannelName(3), "12 D0+");
    EXPECT_EQ(host.ChannelName(2), QString::number(host.Cfg().iChannelMap[2]) + " CLK+");
    host.Cfg().dwSettings[0] = 0xF0;
    EXPECT_EQ(host.ChannelName(2), "HS");
    EXPECT_EQ(host.ChannelName(3), "");
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 7u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "MIPI DSI");
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 600u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
}

namespace {

// An outside host that hands the records over in portions: whenever the report asks the code
// count twice without reading a record in between (it is waiting), the next portion appears;
// once all are out, the next wait sets the stop word.
struct Feeder {
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    int64_t visible = 3;
    int64_t portion = 5;
    bool lastWasCount = false;
    int waits = 0;
    uint32_t stop = 0;
    HostStreams streams{};

    static Feeder *of(uint64_t user) { return reinterpret_cast<Feeder *>(user); }
    Feeder()
    {
        streams.user = uint64_t(uintptr_t(this));
        streams.pfnDeclare = [](uint64_t, int32_t, int32_t) {};
        streams.pfnClear = [](uint64_t, int32_t) {};
        streams.pfnReset = [](uint64_t, int32_t) {};
        streams.pfnAppend = [](uint64_t, int32_t, const void *) {};
        streams.pfnCount = [](uint64_t user, int32_t stream) -> int64_t {
            Feeder &f = *of(user);
            if (stream == kHostStreamCodes) {
                if (f.lastWasCount) {
                    ++f.waits;
                    if (f.visible < int64_t(f.codes.size()))
                        f.visible = std::min<int64_t>(f.visible + f.portion, int64_t(f.codes.size()));
                    else
                        f.stop = 1;
                }
                f.lastWasCount = true;
            }
            return f.visible;
        };
        streams.pfnGet = [](uint64_t user, int32_t stream, int64_t index) -> const void * {
            Feeder &f = *of(user);
            f.lastWasCount = false;
            if (index < 0 || index >= f.visible)
                return nullptr;
            return stream == kHostStreamCodes ? static_cast<const void *>(&f.codes[size_t(index)])
                                              : static_cast<const void *>(&f.positions[size_t(index)]);
        };
    }
};

QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    g_lines.append(bytes, int(count));
    return true;
}

} // namespace

TEST_F(DsiLpReport, ReportProcGivesAnalysisLinesAndFollowsAStreamingHost)
{
    SetHs(2);
    Lanes w(2);
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(LongPacket(0x39, kDcsWrite));
    w.EscapeExit();
    w.HsBurst(LongPacket(0x39, kDcsWrite) + ShortPacket(0x05, 0x29, 0x00) + ShortPacket(0x08, 0x0F, 0x0F));
    const Capture capture = w.Finish();
    const ReportTable viaAnalysis = Report(capture);
    ASSERT_GE(viaAnalysis.rows.size(), 4u);
    const std::vector<uint32_t> codes(host.Codes());

    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);

    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i) {
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
        EXPECT_EQ(viaStreams.rows[i].clock, viaAnalysis.rows[i].clock) << i;
    }

    Feeder feeder;
    feeder.codes = streams.Codes();
    feeder.positions = streams.Positions();
    host.Cfg().u64Continue = 1;
    host.Cfg().pStopWord = &feeder.stop;
    g_lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), &feeder.streams), 1);
    host.Cfg().u64Continue = 0;
    host.Cfg().pfnReportLine = nullptr;
    EXPECT_EQ(feeder.stop, 1u);
    const ReportTable continuous = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_EQ(continuous.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < continuous.rows.size(); ++i)
        EXPECT_EQ(continuous.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
