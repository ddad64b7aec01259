// The SD/SDIO plug-in's exports as a host calls them: labels (DataConv) of every record kind in
// the three analysis modes, channel names, column titles and widths, the information block and
// the defaults.
#include "SdioHostFixture.h"

#include "common/plugin/PluginExports.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sdiotest;

namespace {

class SdioExports : public SdioHostFixture
{
};

// One record code with its expected label. A code means something only together with its mode: 0xE
// at the top is a response in command mode (0xE0002534) but a command in SPI mode (0xE0000048).
struct LabelCase {
    uint16_t mode;
    uint32_t code;
    uint32_t radix;
    // Drops the caption: "CRC:4Ah" becomes "4Ah". A good CRC Status keeps its label but has empty
    // text, while "Start" stays as it is.
    bool quiet;
    const char *text;
    int colour; // palette index, -1 for no label
};

} // namespace

// The low six bits hold the command number: 0x51 & 0x3F is 17, and bit 27 turns CMD41 (0xF0000069)
// into ACMD41 (0xF8000069). CRC7 values lose their lowest bit: 0x95 >> 1 is 0x4A. Response record
// 0xE0002534 carries type 0x25 and command 0x34, or 52. SPI data record 0x80001F3C carries index
// 0x1F, or 31, and value 0x3C.
TEST_F(SdioExports, Labels)
{
    // Colour word 0x0DC14032: Command 2, Response 3, Start/Token 0, Data 4, CRC Status 1,
    // BUSY 12, Interrupt 13, Data Response 0.
    const uint16_t cmd = kModeCommand, data = 0x2021, spi = kModeSpi;
    const LabelCase cases[] = {
        {cmd, 0xF0000051, 0, false, "CMD17:READ_SINGLE_BLOCK", 2},
        {cmd, 0xF0000069, 0, false, "CMD41", 2},
        {cmd, 0xF8000069, 0, false, "ACMD41:SD_SEND_OP_COND", 2},
        {cmd, 0xE0002534, 0, false, "R5:Resp52", 3},
        {cmd, 0xE0001B07, 0, false, "R1B:Resp07", 3},
        {cmd, 0xE0000101, 0, false, "R1:Resp01", 3},
        {cmd, 0xE000023F, 0, false, "R2:Check bit(63)", 3},
        {cmd, 0xE000093F, 0, false, "Resp63", 3},
        {cmd, 0x80000095, 0, false, "CRC:4Ah", 11},
        {cmd, 0x8080001F, 0, false, "CRC:0Fh Error", 14},
        {cmd, 0x80000095, 0, true, "4Ah", 11},
        {cmd, 0xC000005A, 3, false, "Data:01011010b", 3},
        {cmd, 0xD0F0325A, 1, false, "Data:90 ", 2},
        {cmd, 0x30000000, 0, false, "", -1},
        {cmd, 0x00000003, 0, false, "", -1},
        {data, 0x0A000005, 0, false, "CRC Status:Non-Error", 1},
        {data, 0x0A000005, 0, true, "", 1},
        {data, 0x0A000004, 0, false, "CRC Status:Error", 1},
        {data, 0x0D000000, 0, false, "CRC:OK", 11},
        {data, 0x0D800000, 0, false, "CRC:Error", 14},
        {data, 0x0E5A0000, 0, false, "5Ah", 4},
        {data, 0x05000001, 0, true, "Start", 0},
        {data, 0x02000000, 0, false, "Stop", 0},
        {data, 0x09000000, 0, false, "BUSY", 12},
        {data, 0x01000000, 0, false, "INTERRUPT", 12},
        {data, 0x0C000003, 0, false, "", -1},
        {spi, 0xD0000100, 0, false, "R1(00)00h", 3},
        {spi, 0xD0010105, 0, false, "05", 3},
        {spi, 0xD0000701, 1, false, "R7(01)1 ", 3},
        {spi, 0xE0000048, 0, false, "CMD8:SEND_IF_COND", 2},
        {spi, 0xE8000069, 0, false, "ACMD41:SD_SEND_OP_COND", 2},
        {spi, 0xE0020012, 0, false, "12", 2},
        {spi, 0x40000FE, 0, false, "", -1},
        {spi, 0x400000FE, 0, false, "TOKEN:FE", 0},
        {spi, 0x50001234, 0, false, "CRC16 Error: 1234", 14},
        {spi, 0x60001234, 0, false, "CRC16: 1234", 11},
        {spi, 0x70000005, 0, false, "Data Resp.(0):05", 0},
        {spi, 0x80001F3C, 0, false, "Data(31):3C", 4},
        {spi, 0x90000095, 0, false, "CRC7: 4A", 1},
        {spi, 0xA0000095, 0, false, "CRC7 Error: 4A", 14},
        {spi, 0xB0000095, 0, false, "CRC7: 4A", 11},
        {spi, 0x30000000, 0, false, "BUSY", 12},
        {spi, 0xF0000000, 0, false, "", -1},
    };
    host.Cfg().dwSettings[1] = 0x0DC14032u;
    // Taken in command mode before the loop starts changing the mode, and kept so that the fill of
    // a good CRC can be checked beside that of the error label.
    const DecodeLabel green = [&] {
        host.Cfg().wDecoderFlags = cmd;
        return host.Label(0x80000095);
    }();
    for (const LabelCase &c : cases) {
        host.Cfg().wDecoderFlags = c.mode;
        host.Cfg().dwRadix = c.radix;
        const DecodeLabel l = host.Label(c.code, c.quiet);
        // A colour of -1 expects no label at all, with empty text and style 0. That differs from
        // the quiet CRC Status row, which has a label whose text is empty.
        EXPECT_EQ(l.has, c.colour >= 0) << std::hex << c.code;
        EXPECT_EQ(l.text.toStdString(), c.text) << std::hex << c.code;
        EXPECT_EQ(l.style, c.colour >= 0 ? 24u : 0u) << std::hex << c.code;
    }
    host.Cfg().dwRadix = 0;
    // The last row leaves SPI mode behind, in which a code starting with 8 is a data byte and not
    // a CRC.
    host.Cfg().wDecoderFlags = cmd;
    const DecodeLabel error = host.Label(0x8080001F);
    EXPECT_EQ(error.fillColor, 0x003333E1u);
    EXPECT_EQ(error.textColor, 0x00FFFFFFu);
    EXPECT_EQ(green.fillColor, 0x0000FF00u);
}

TEST_F(SdioExports, ChannelNamesAndColumns)
{
    _PLUGINCFG &cfg = host.Cfg();
    // Numbers from 20 up show that the printed channel comes from the map and not from the index.
    for (int i = 0; i < 6; ++i)
        cfg.iChannelMap[i] = 20 + i;
    CommandMode();
    // Above the six inputs of this mode: asking for a name is enough to cut the count in the
    // caller's block.
    cfg.dwInputCount = 8;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "20 CLK");
    EXPECT_EQ(cfg.dwInputCount, 6u); // clamped and written back
    EXPECT_EQ(host.ChannelName(5).toStdString(), "25 Data3");
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Command,Response,Argument,CRC (h),Frequency,Timing,Information");
    // Without the clock, input 0 is CMD, which matches the map the dialog writes for that option.
    // In SPI mode input 0 is CS, so DI and DO stand at 2 and 3.
    CommandMode(kOptNoClock);
    EXPECT_EQ(host.ChannelName(0).toStdString(), "20 CMD");
    cfg.wDecoderFlags = kModeSpi;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "20 CS");
    EXPECT_EQ(host.ChannelName(2).toStdString(), "22 DI");
    EXPECT_EQ(host.ChannelName(3).toStdString(), "23 DO");
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Event,Argument(h),CRC7(h),Frequency,D0(h),D1(h),D2(h),D3(h),CRC16,Information");
    cfg.wDecoderFlags = 0x2021;
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Command,Response,Argument / Data Block 1 (h),Data Block 2 (h),Data Block 3 (h),"
              "Data Block 4 (h),CRC (h),Frequency,Timing,Information");
    // With neither 0x08 (command, 0x2009) nor 0x20 (data, 0x2021) nor the SPI bit set, only the
    // first title is left.
    cfg.wDecoderFlags = 0x2001;
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock");
}

TEST_F(SdioExports, InformationAndDefaults)
{
    auto getInfo = reinterpret_cast<int32_t (*)(_JXPLUGIN *)>(host.Symbol("GetPluginInfo"));
    ASSERT_NE(getInfo, nullptr);
    EXPECT_EQ(getInfo(nullptr), 0);
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "SDIO");
    EXPECT_EQ(host.DisplayName().toStdString(), "SDIO/SD3.0");
    DECODE_QUICKSET quick;
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 750u);
    EXPECT_EQ(quick.u64SampleRate, 0u);

    _PLUGINCFG &cfg = host.Cfg();
    // Set aside because the memset clears it too, and the block goes into DefaultSettings with
    // only its size filled in. With the rest at zero, each nonzero value checked below must have
    // been written by the call.
    const uint32_t size = cfg.dwSize;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSize = size;
    ASSERT_TRUE(host.Bind().DefaultSettings(&cfg) & 1);
    EXPECT_EQ(cfg.wDecoderFlags, 1u);
    EXPECT_EQ(cfg.dwSettings[1], 0x9DB91538u);
    EXPECT_EQ(cfg.dwSettings[2], 0x62u);
    EXPECT_EQ(cfg.dwSettings[0], 0x46020000u);
    EXPECT_EQ(cfg.dwInputCount, 2u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], i);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(SdioExports, ColumnWidthsAndSettingsVersions)
{
    const _JXPLUGIN before = host.Info();
    // The identity field holds the address of the plug-in's width table. The pointer is kept and
    // read after Run, so the widths checked are those the run left there.
    const int32_t *w = reinterpret_cast<const int32_t *>(uintptr_t(before.u64Identity));
    ASSERT_NE(w, nullptr);
    MmcTraffic t(20);
    t.Idle(10);
    t.Command(13, 0x00010000);
    t.Idle(10);
    const Capture c = t.Finish();
    CommandMode();
    // Unlike the colours of version 4, so that keeping and replacing them can be told apart.
    host.Cfg().dwSettings[1] = 0x12345678u;
    ASSERT_GT(Run(c, 1000000000), 0);
    const int32_t command[] = {190, 190, 170, 80, 80, 80, 250, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w[i], command[i]) << i;
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x12345678u); // version 4 keeps its colours
    // Version 1: the colours of version 4 and the automatic phase correction.
    host.Cfg().dwSettings[2] = 1u << 20;
    // The run on version 1 settings is expected to clear this bit and set 0x40000000, which is
    // also present in the words the dialog writes with AutoPhase checked.
    host.Cfg().dwSettings[0] = 0x80000000u;
    ASSERT_GT(Run(c, 1000000000), 0);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x0DC14032u);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x40000000u);
}
