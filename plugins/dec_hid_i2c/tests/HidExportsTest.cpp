// Both HID plug-ins' identities, defaults and channel names as one table, as a host reads them
// from the loaded plug-ins.
#include "testing/decodehost/DecodeHost.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One row of expected values per plug-in. The plugin string is both the load name and the test's
// name suffix, so it may hold only letters, digits and underscores.
struct HidPlugin {
    const char *plugin;
    const char *shortName;
    const char *displayName;
    int32_t inputs;
    // Expected dwSettings[1]. For dec_hid_i2c it holds four bits per colour slot, lowest first:
    // 0x06ED3415 gives slot 0 colour 5, slot 4 colour 13 and slot 6 colour 6.
    uint32_t colours;
    QStringList channelNames;
};

class HidExports : public ::testing::TestWithParam<HidPlugin>
{
};

} // namespace

TEST_P(HidExports, IdentityDefaultsAndChannelNames)
{
    const HidPlugin &p = GetParam();
    DecodeHost host;
    ASSERT_TRUE(LoadWithDefaults(host, p.plugin));
    _JXPLUGIN info;
    std::memset(&info, 0, sizeof info);
    // Set before the call, so that the later inequality check proves GetPluginInfo replaced it.
    info.u64Identity = kJxHostIdentityWord;
    EXPECT_EQ(host.Bind().GetPluginInfo(&info), p.inputs);
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 220u);
    EXPECT_EQ(info.dwInputs, uint32_t(p.inputs));
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, p.shortName);
    EXPECT_NE(info.u64Identity, kJxHostIdentityWord); // the column widths
    EXPECT_EQ(host.DisplayName().toStdString(), p.displayName);
    DECODE_QUICKSET quick;
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, uint32_t(p.inputs));
    EXPECT_EQ(quick.dwThreshold, 1600u);

    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], p.colours);
    // Both rows must give this word. In dec_hid_i2c it reads as bit 0 for 7-bit addresses, bit 3
    // for the glitch filter and a top nibble of 2 for width 3.
    EXPECT_EQ(cfg.dwSettings[2], 0x20000009u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    // Masked to bit 0, so other bits in the word cannot fail the test.
    EXPECT_EQ(cfg.wDecoderFlags & 1, 1);
    for (int32_t i = 0; i < p.inputs; ++i) {
        EXPECT_EQ(cfg.iChannelMap[i], i);
        EXPECT_EQ(host.ChannelName(i), p.channelNames[i]);
    }
    // Past the named inputs: the number held in the channel list.
    host.Cfg().iChannelMap[5] = 42;
    EXPECT_EQ(host.ChannelName(5), "42");
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, HidExports,
    ::testing::Values(HidPlugin{"dec_hid_i2c", "HIDoverI2C", "HID over I2C", 3, 0x06ED3415, {"CLK", "DAT", "ATTN"}},
                      HidPlugin{"dec_hid_spi", "HIDoverSPI", "HID over SPI", 4, 0x5432, {"CS", "CLK", "MOSI", "MISO"}}),
    [](const auto &info) { return std::string(info.param.plugin); });
