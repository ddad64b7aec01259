// The SMBus plug-in's exports as a host calls them: identity, display name, quick set, channel
// names, the column widths before the first decode, the defaults DefaultSettings writes, and a
// decode without a report name.
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"

#include <cstring>
#include <vector>

class SMBusExportsTest : public SMBusHostFixture
{
};

TEST_F(SMBusExportsTest, IdentityAndQuickSet)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "SMBus");
    EXPECT_EQ(host.DisplayName(), "SMBus (SBS SPD)");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    // Before any decode the column widths are the byte-level report's without PEC.
    const int32_t *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 16),
              std::vector<int32_t>({60, 80, 80, 120, 40, 40, 40, 40, 40, 40, 40, 40, 80, 100, 350, 0}));
}

TEST_F(SMBusExportsTest, ChannelNamesAndDefaults)
{
    host.Cfg().iChannelMap[1] = 5;
    EXPECT_EQ(host.ChannelName(1), "5 SMBDATA");
    EXPECT_EQ(host.ChannelName(0), "0 SMBCLK");
    host.Cfg().dwSettings[1] = 77;
    ASSERT_TRUE(host.DefaultSettings());
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.wDecoderFlags, 0);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0x101BA5u);
    EXPECT_EQ(cfg.dwSettings[2], 0x643DCu);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(SMBusExportsTest, NoReportNameNoReport)
{
    I2cBusGenerator g;
    g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Stop();
    std::memset(host.Cfg().szReportName, 0, sizeof host.Cfg().szReportName);
    EXPECT_GT(Decode(g.Build()).size(), 5u);
    EXPECT_TRUE(host.Report().isEmpty());
}
