// The DSI low-power plug-in's labels and report layouts through the Python report reader, and the
// outside host's DecodeProc and ReportProc (with the continuous walk of a streaming host).
#include "plugins/framework/dphy/tests/DphyLpHost.h"

#include "plugins/framework/export/tests/ExportChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dphytest;
using namespace exporttest;

namespace {

// Adds an HS set-up of its own that hides any fixture method of the same name.
class DsiLpReport : public DphyLpHostFixture
{
protected:
    DsiLpReport() : DphyLpHostFixture("dec_dsi_lp") {}
    // HS packets with the DCS column shown (mode word 3), lanes on channels 2.. (clock first).
    void SetHs(int lanes)
    {
        host.Cfg().wDecoderFlags = 0x197;
        // Bits 4 to 7 hold the lane count less one: four lanes give 3 | 0x30 = 0x33.
        host.Cfg().dwSettings[0] = 3 | uint32_t(lanes - 1) << 4;
        // Slot equals channel for all seven inputs; slot 2 is the clock and slot 3 the first data
        // lane.
        for (int i = 0; i < 7; ++i)
            host.Cfg().iChannelMap[i] = i;
    }
};

// The word count covers the command too, so this payload is 12 (000C) while only 11 bytes reach
// the data columns.
const std::vector<uint8_t> kDcsWrite = {0x2C, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; // write_memory_start and 11 bytes

} // namespace

TEST_F(DsiLpReport, TwelveByteDcsLongWriteTakesTwoLines)
{
    host.Cfg().dwSettings[0] = 3; // packet mode, show DCS
    const ReportTable t = Report(LpdtCapture(LongPacket(0x39, kDcsWrite)));
    ASSERT_TRUE(t.ok);
    // A line has eight data columns: bytes 01 to 08 fill the first line and 09 to 0B the second,
    // which leaves D3 empty there. The checksum and the stop belong to the end of the packet and
    // so appear on the second line.
    ASSERT_EQ(t.rows.size(), 2u);
    ExpectCells(t, 0,
                {{"Mode", "LP_ESC"},
                 {"Action", "LPDT"},
                 {"DT", "DCS Long Write/write_LUT Command Packet (39)"},
                 {"WC", "000C"},
                 {"DCS", "write_memory_start(2C)"},
                 {"D0", "01"},
                 {"D7", "08"}});
    ExpectCells(t, 1,
                {{"D0", "09"},
                 {"D2", "0B"},
                 {"D3", ""},
                 {"CRC", QString::asprintf("%04X", Crc(kDcsWrite))},
                 {"STOP", "Mark-1"}});
    // The second line's clock is the ninth data byte's position (record 15: Idle, ESC, LPDT,
    // DI, WC, ECC, DCS, then the data bytes).
    EXPECT_EQ(t.rows[1].clock, host.Positions()[2 * 15]);
}

TEST_F(DsiLpReport, DataType02NamesAPacketOfEachDirection)
{
    // One capture serves both directions, so the changed names can only come from the setting and
    // not from the samples.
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
    // The last byte is the high half of the checksum, so 0x10 here becomes 0x1000 in the 16-bit
    // value compared below.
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
    // The checksum covers the three data bytes only, without the four header bytes.
    const uint16_t crc = Crc({1, 2, 3});
    EXPECT_EQ(t.rows[0].cells[Column(t, "CRC")],
              QString::asprintf("%04X (Expect:%04X)", unsigned(crc ^ 0x1000), unsigned(crc)));
    EXPECT_EQ(t.rows[0].cells[Column(t, "Transaction Type")], "CRC Error");
    EXPECT_EQ(t.rows[1].cells[Column(t, "Mode")], "LP_BTA");
    EXPECT_EQ(t.rows[1].cells[Column(t, "Action")], "***Not Complete***");
    // The same capture in byte mode: no packet is formed, so the bad checksum is no longer
    // reported as an error.
    host.Cfg().dwSettings[0] = 0;
    t = Report(capture);
    ASSERT_EQ(t.rows.size(), 3u); // nine bytes take two lines
    EXPECT_EQ(t.rows[2].cells[Column(t, "Mode")], "LP_BTA *Not Complete*");
    EXPECT_EQ(t.rows[0].cells[Column(t, "D0")], "29"); // byte mode: the bytes as they came
    // The packet is 4 + 3 + 2 = 9 bytes, so the altered last byte stands alone on the second line.
    EXPECT_EQ(t.rows[1].cells[Column(t, "D0")], QString::asprintf("%02X", packet.back()));
}

TEST_F(DsiLpReport, FourLaneDataLabelListsTheLanes)
{
    SetHs(4);
    // The packet is 4 + 10 + 2 = 16 bytes, four full groups for four lanes, so a record takes one
    // byte from each lane.
    const std::vector<uint8_t> packet = LongPacket(0x39, {0x2C, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9});
    Lanes w(4);
    w.HsBurst(packet);
    Run(w.Finish(), 200000000);
    // Records: Idle, HS Sync, then DI/WC/WC/ECC, DCS/data..., data x4, data x2 + CRC x2.
    EXPECT_EQ(LabelOf(1).text, "HS Sync 1D");
    // The first group of the payload starts with the command, which is listed like the data after
    // it. The label ends with a space.
    EXPECT_EQ(LabelOf(3).text, "2C A1 A2 A3 ");
    EXPECT_EQ(LabelOf(4).text, "A4 A5 A6 A7 ");
    ExpectIdleUnlabelled();
}

TEST_F(DsiLpReport, ColumnNamesAndAnEmptyCapture)
{
    // The macro ends this test if the helper fails fatally; otherwise the check below would still
    // run.
    ASSERT_NO_FATAL_FAILURE(ExpectColumnLinesAndAnEmptyCapture());
    host.Cfg().dwSettings[0] = 0;
    // Byte mode has no packets, so the packet columns such as DT, WC and CRC are gone.
    EXPECT_EQ(host.ReportColumns(), "clock,Mode,Action,D0,D1,D2,D3,D4,D5,D6,D7");
}

TEST_F(DsiLpReport, ChannelNamesAndIdentity)
{
    host.Cfg().iChannelMap[3] = 12;
    // The name starts with the channel mapped to the slot and not with the slot's own number.
    EXPECT_EQ(host.ChannelName(3), "12 D0+");
    EXPECT_EQ(host.ChannelName(2), QString::number(host.Cfg().iChannelMap[2]) + " CLK+");
    // Lane nibble 15 is the single-line mode: slot 2 now carries the data line, and the slots for
    // clocked lanes lose their names.
    host.Cfg().dwSettings[0] = 0xF0;
    EXPECT_EQ(host.ChannelName(2), "HS");
    EXPECT_EQ(host.ChannelName(3), "");
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 7u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "MIPI DSI");
    // The optional entry is not exported, so the bound pointer has to be null.
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 600u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
}


TEST_F(DsiLpReport, ReportProcGivesAnalysisLinesAndFollowsAStreamingHost)
{
    SetHs(2);
    Lanes w(2);
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(LongPacket(0x39, kDcsWrite));
    w.EscapeExit();
    // The burst is 18 + 4 + 4 = 26 bytes, 13 on each of the two lanes.
    w.HsBurst(LongPacket(0x39, kDcsWrite) + ShortPacket(0x05, 0x29, 0x00) + ShortPacket(0x08, 0x0F, 0x0F));
    const Capture capture = w.Finish();
    const ReportTable viaAnalysis = Report(capture);
    // The two long packets alone take two lines each.
    ASSERT_GE(viaAnalysis.rows.size(), 4u);
    // Copied because the host is used again below.
    const std::vector<uint32_t> codes(host.Codes());

    ServeCapture(host, capture);
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);

    // Must exist before ReportProc runs, as it collects the lines written for this configuration.
    ReportLines lines(host.Cfg());
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    const ReportTable viaStreams = ReadReport(lines.Bytes(), ReportCells::Trimmed);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    ExpectSameRows(viaStreams, viaAnalysis);

    Feeder feeder;
    // The feeder hands the decoded records to the plug-in again, this time as a host that is still
    // streaming.
    feeder.codes = streams.Codes();
    feeder.positions = streams.Positions();
    // Drops the lines of the first report, which would otherwise be counted with the second.
    lines.Clear();
    EXPECT_EQ(feeder.ContinuousReport(host), 1);
    // The walk has to end by itself with the stop flag raised once the records are used up.
    EXPECT_EQ(feeder.stop, 1u);
    const ReportTable continuous = ReadReport(lines.Bytes(), ReportCells::Trimmed);
    ASSERT_EQ(continuous.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < continuous.rows.size(); ++i)
        EXPECT_EQ(continuous.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
