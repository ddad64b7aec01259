#include "plugins/framework/export/PluginInfo.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PluginInfo, FillsEveryFieldAndClearsTheRest)
{
    static const int32_t widths[] = {40, 0};
    _JXPLUGIN info;
    std::memset(&info, 0xAB, sizeof info);
    EXPECT_EQ(FillPluginInfo(&info, {0x400000DC, 4, -1, "SPI", widths}), 1);
    EXPECT_EQ(info.dwSize, kJxPluginInfoSize);
    EXPECT_EQ(info.dwVersion, kJxPluginVersion);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 4u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "SPI");
    EXPECT_EQ(info.szName[15], 0);
    EXPECT_EQ(info.u64Identity, reinterpret_cast<uint64_t>(widths));
    EXPECT_EQ(FillPluginInfo(nullptr, {0, 0, 0, "", nullptr}), 0);
}

TEST(PluginInfo, QuickSetAndDisplayName)
{
    DECODE_QUICKSET quick{};
    EXPECT_EQ(FillQuickSetInfo(&quick, {2, 1600, 50000000}), 1);
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    EXPECT_EQ(FillQuickSetInfo(nullptr, {2, 1600, 0}), 0);

    char name[32];
    EXPECT_EQ(PutDisplayName(name, "UART(RS232)"), 1);
    EXPECT_STREQ(name, "UART(RS232)");
    EXPECT_EQ(PutDisplayName(nullptr, "I2C"), 1);
}
