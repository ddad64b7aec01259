// The MMC plug-in's exports as a host calls them: labels (DataConv) of every record kind in both
// analyses, channel names, the column lists, the information block and the defaults.
#include "MmcHostFixture.h"

#include "common/plugin/PluginExports.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace mmctest;

namespace {

// Drives the loaded MMC plug-in through the fixture's host object and checks what its exports
// return for given settings. The tests write mode and option words straight into the host's
// settings block, then ask for labels, names, columns or defaults, so what a call answers depends
// on the words set just before it. Label codes are built by hand, with the record kind in the high
// bits and the value below. The last test alone decodes a capture, because the column widths
// change with a decode.
class MmcExports : public MmcHostFixture
{
};

} // namespace

// A command code carries the index in its low bits: 0x51 is 0x40 + 17, so CMD17. CRC codes hold
// the CRC byte with its end bit, so 0x95 prints as 0x95 >> 1 = 4Ah, and 0x800000 marks a mismatch.
// A colour of -1 stands for a code without a label, whose text must be empty.
TEST_F(MmcExports, CommandAnalysisLabels)
{
    struct Case {
        uint32_t code;
        uint32_t radix;
        const char *text;
        int colour; // palette index, -1 for none
    };
    // Defaults: "Host" 3, "Device" 5, "CRC check" 11, "Data" 9.
    const Case cases[] = {
        {0xF0000000 + 0x51, 0, "CMD17:READ_SINGLE_BLOCK", 3},
        {0xF0000000 + 0x140, 0, "CMD0:GO_PRE_IDLE_STATE", 3},
        {0xF0000000 + 0x240, 0, "CMD0:BOOT_INITIATION", 3},
        {0xF0000000 + 0xA9, 0, "ACMD41", 3},
        {0xE0000000 + 0x1B06, 0, "R1B:CMD6:SWITCH", 5},
        {0xE0000000 + 0x23F, 0, "R2:Check bit(63)", 5},
        {0xE0000000 + 0x809, 0, "Resp9", 5},
        {0xE0000000 + 0x0011, 0, "Reserved: 17", 5},
        {0xC0000000 + 0x800000 + 0x1F, 0, "CRC:0Fh Error", 14},
        {0xC0000000 + 0x95, 0, "CRC:4Ah", 11},
        {0xD0F00000 + 0x5A, 3, "Data:01011010b", 9},
        {0xD0000000 + 0x20, 1, "Data:32 ", 9},
        {0x30000000, 0, "", -1},
        {0x00000003, 0, "", -1},
    };
    for (const Case &c : cases) {
        host.Cfg().dwRadix = c.radix;
        const DecodeLabel l = host.Label(c.code);
        EXPECT_EQ(l.has, c.colour >= 0) << std::hex << c.code;
        EXPECT_EQ(l.text.toStdString(), c.text) << std::hex << c.code;
    }
    host.Cfg().dwRadix = 0;
    // The error colour is palette entry 14, red E13333 with white text.
    const DecodeLabel error = host.Label(0xC0000000 + 0x800000 + 0x1F);
    // Label colours keep red in the low byte, so RGB E13333 reads as 0x003333E1.
    EXPECT_EQ(error.fillColor, 0x003333E1u);
    EXPECT_EQ(error.textColor, 0x00FFFFFFu);
    EXPECT_NE(host.Label(0xC0000000 + 0x95).fillColor, error.fillColor);
}

// With the data option set, the same code can mean something else: 0xF0000051, CMD17 in command
// analysis, has no label here, while the 0xC0000000 CRC codes keep theirs.
TEST_F(MmcExports, DataAnalysisLabels)
{
    host.Cfg().dwSettings[0] |= kOptData;
    struct Case {
        uint32_t code;
        uint32_t radix;
        bool quiet;
        const char *text;
        bool has;
    };
    // BUSY carries a duration with a power-of-1000 exponent from bit 20 up: exponent 1 and value
    // 250 give 250,000 ps, or 250.000 ns, and a zero duration leaves the bare word. A quiet label
    // drops the wording but still counts as a label, even when its text is empty.
    const Case cases[] = {
        {0x09000000 + (1u << 20) + 250, 0, false, "BUSY (250.000 ns)", true},
        {0x09000000, 0, false, "BUSY", true},
        {0x09000000 + 5, 0, true, "", true},
        {0x0A000005, 0, false, "CRC Status:Non-Error", true},
        {0x0A000004, 0, false, "CRC Status:Error", true},
        {0x0D000000 + 0x800000 + 0x55, 0, false, "CRC16 Error (55)", true},
        {0x0D000000 + 0x55, 0, true, "55", true},
        {0x0E000000 + (0x5A << 16), 3, false, "01011010b", true},
        {0x9E000000 + (0x5A << 16), 0, true, "5A", true},
        {0x05000001, 0, true, "Start", true},
        {0x02000000, 0, false, "Stop", true},
        {0x08000005, 0, false, "BOOT ACK", true},
        {0xC0000000 + 0x95, 0, false, "CRC:4Ah", true},
        {0x30000000, 0, false, "", false},
        {0x0F000000, 0, false, "", false},
        {0x0C000001, 0, false, "", false},
        {0xF0000051, 0, false, "", false},
    };
    for (const Case &c : cases) {
        host.Cfg().dwRadix = c.radix;
        const DecodeLabel l = host.Label(c.code, c.quiet);
        EXPECT_EQ(l.has, c.has) << std::hex << c.code;
        EXPECT_EQ(l.text.toStdString(), c.text) << std::hex << c.code;
    }
}

TEST_F(MmcExports, ChannelNamesAndColumns)
{
    // Starting the map at 20 keeps channel numbers apart from slot numbers, so a name built from
    // the slot would show.
    for (int i = 0; i < 11; ++i)
        host.Cfg().iChannelMap[i] = 20 + i;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "20 CLK");
    EXPECT_EQ(host.ChannelName(2).toStdString(), "22 Data0");
    EXPECT_EQ(host.ChannelName(10).toStdString(), "30 DS");
    // Without a clock, slot 0 is named CMD and slot 10 keeps its number but loses its name.
    host.Cfg().dwSettings[0] |= kOptNoClock;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "20 CMD");
    EXPECT_EQ(host.ChannelName(10).toStdString(), "30 ");
    host.Cfg().dwSettings[0] |= 1u << 16; // "3 Pin mode" keeps the clock's name
    EXPECT_EQ(host.ChannelName(0).toStdString(), "20 CLK");

    // The two mode words differ in bit 5 alone, which picks the shorter list of eight columns over
    // the eleven.
    host.Cfg().wDecoderFlags = 0x2011;
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Command,Response,Argument / Data Block 1 (h),Data Block 2 (h),Data Block 3 (h),"
              "Data Block 4 (h),CRC (h),Frequency,Timing,Information");
    host.Cfg().wDecoderFlags = 0x2031;
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Command,Response,Argument (h),CRC7 (h),Frequency,Timing,Information");
}

TEST_F(MmcExports, InformationAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 11u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "MMC");
    EXPECT_EQ(host.DisplayName().toStdString(), "MMC/eMMC");
    DECODE_QUICKSET quick;
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 800u);
    EXPECT_EQ(quick.u64SampleRate, 0u);

    // DefaultSettings on a zeroed block.
    _PLUGINCFG &cfg = host.Cfg();
    // The size is put back after the clearing, so the other values checked below come from
    // DefaultSettings itself.
    const uint32_t size = cfg.dwSize;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSize = size;
    ASSERT_TRUE(host.Bind().DefaultSettings(&cfg) & 1);
    EXPECT_EQ(cfg.wDecoderFlags, 1u);
    // One palette index per nibble, lowest first: 8, 3, 5, 1, 9, 11, 13, 9.
    EXPECT_EQ(cfg.dwSettings[1], 0x9DB91538u);
    EXPECT_EQ(cfg.dwSettings[0], 0x62u);
    EXPECT_EQ(cfg.dwSettings[3], 0x00020000u);
    EXPECT_EQ(cfg.dwInputCount, 2u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], i);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(MmcExports, ColumnWidthsFollowTheDecodedMode)
{
    // The list of the mode last decoded (the plug-in keeps it between loads of one process).
    const _JXPLUGIN before = host.Info();
    // The identity field holds the address of the width list. The pointer is fetched once, before
    // the decodes, and must show the new widths after each of them.
    const int32_t *w = reinterpret_cast<const int32_t *>(uintptr_t(before.u64Identity));
    ASSERT_NE(w, nullptr);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(13, 0x00010000);
    t.Idle(10);
    const Capture c = t.Finish();
    DataMode(kModeW4, 0, false);
    ASSERT_GT(Run(c, 1000000000), 0);
    // A zero ends the list after eleven widths.
    const int32_t data[] = {195, 195, 220, 220, 220, 220, 110, 80, 80, 80, 210, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(w[i], data[i]) << i;
    // Decoding the same capture again in command mode must replace the widths left by the data
    // decode.
    CommandMode();
    ASSERT_GT(Run(c, 1000000000), 0);
    const int32_t command[] = {190, 190, 170, 80, 80, 80, 200, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w[i], command[i]) << i;
}
