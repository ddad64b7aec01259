// The PMBus plug-in's exports: identity, quick set, channel names, defaults, column titles and
// the column widths published after a decode.
#include "plugins/dec_pmbus/tests/PMBusHostFixture.h"

#include <gtest/gtest.h>

using namespace pmtest;

class PMBusExportsTest : public PMBusHostFixture
{
protected:
    // The plug-in hands out its width array as an address in u64Identity, so the pointer is read
    // from Info() on each call. No length comes with it; the arrays compared below end in a 0
    // entry.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
};

TEST_F(PMBusExportsTest, IdentityAndQuickSet)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "PMBus");
    EXPECT_EQ(host.DisplayName(), "PMBus");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
}

TEST_F(PMBusExportsTest, DefaultsAndChannelNames)
{
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 2u);
    // Only the low byte is compared; the fixture's option bits, 0x01 to 0x80, lie in it, so those
    // options start off.
    EXPECT_EQ(cfg.wDecoderFlags & 0xFF, 0);
    // Bit 16 is the glitch filter switch, on by default. The nibbles below it, lowest first, are
    // the palette indexes 0, 1, 2 and 3 of START, address, write and read.
    EXPECT_EQ(cfg.dwSettings[1], 0x13210u);
    EXPECT_EQ(cfg.dwSettings[2], 0xBAC65u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), "5 SCK");
    EXPECT_EQ(host.ChannelName(1), "1 SDA");
}

TEST_F(PMBusExportsTest, ColumnTitlesAndWidths)
{
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Address(7b),Read/Write,Ack,Command/Status Mask,CMD Ack,D0,D0 Ack,D1,"
                                    "D1 Ack,D2,D2 Ack,D3,D3 Ack,Stop,ASCII,Information");
    EXPECT_EQ(Widths()[0], 0); // nothing decoded yet
    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x40, false); g.Byte(0x03); g.Stop();
    Run(g.Build(), 1000000);
    // Clock has no width: the first entry, 70, belongs to Status, and the 18 entries are 17
    // columns and the closing 0.
    const std::vector<int32_t> plain = {70, 90, 90, 40, 180, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 200, 0};
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + plain.size()), plain);
    Options(kOptPec);
    // The titles follow the option flags at once; the widths are compared only after another
    // decode has published them.
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Address(7b),Read/Write,Ack,Command/Status Mask,CMD Ack,D0,D0 Ack,D1,"
                                    "D1 Ack,D2,D2 Ack,D3,D3 Ack,PEC,PEC Ack,Stop,ASCII,Information");
    Run(g.Build(), 1000000);
    const std::vector<int32_t> pec = {70, 90, 90, 40, 180, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 50, 50, 70, 200, 0};
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + pec.size()), pec);
}
