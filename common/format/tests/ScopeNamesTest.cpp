// Trigger names, channel labels and colours, and cursor hit codes of the oscilloscope program.
#include "common/format/ScopeNames.h"

#include <gtest/gtest.h>

namespace {

using namespace dso;

TEST(ScopeNames, TriggerTypeNames)
{
    const std::pair<int, const char *> cases[] = {
        {0, "Edge"},         {8, "Setup/Hold"}, {11, "Window"},  {12, ""},         {4096, ""},
        {4097, "BiSS-C"},    {4110, "MII / RGMII / RMII"},       {4116, "SD 3.0 (SDIO 2.0)"},
        {4126, "UART (RS232)"}, {4128, "USB 1.1"}, {4129, "Edge"}, {4130, "10BASE-T1S"}, {4131, ""}, {-1, ""}};
    for (const auto &[type, name] : cases)
        EXPECT_EQ(TriggerTypeName(type), QString(name)) << type;
}

TEST(ScopeNames, ChannelLabelsAndColours)
{
    EXPECT_EQ(ChannelLabel(0, true), "CH 1");
    EXPECT_EQ(ChannelLabel(3, false), "4");
    EXPECT_EQ(ChannelLabel(0x400, true), "EXT.");
    EXPECT_EQ(ChannelLabel(0x400, false), "EXT.");
    const int rgb[16][3] = {{255, 255, 0},   {0, 255, 255},   {0, 255, 0},     {255, 0, 255},
                            {108, 255, 167}, {255, 116, 29},  {255, 166, 228}, {255, 255, 251},
                            {107, 181, 255}, {255, 199, 53},  {207, 255, 38},  {255, 162, 162},
                            {213, 252, 152}, {98, 139, 139},  {153, 217, 234}, {239, 228, 176}};
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(ChannelColor(c), QColor(rgb[c % 16][0], rgb[c % 16][1], rgb[c % 16][2])) << c;
    EXPECT_EQ(ChannelColorCount(), 16);
    EXPECT_EQ(PaletteColor(14), ChannelColor(0));
    EXPECT_FALSE(PaletteColor(56).isValid());
}

TEST(ScopeNames, CursorHitCodes)
{
    for (int code = 26; code <= 41; ++code) {
        const int k = code - 26;
        EXPECT_EQ(CursorHitGroup(code), k / 4) << code;
        EXPECT_EQ(CursorHitIsLevel(code), (code & 2) != 0) << code;
        EXPECT_EQ(CursorHitIndex(code), code % 2 == 0 ? 1 : 0) << code;
    }
    // the first pair: level, level, time, time; indexes 1, 0, 1, 0
    EXPECT_TRUE(CursorHitIsLevel(26) && CursorHitIsLevel(27) && !CursorHitIsLevel(28) && !CursorHitIsLevel(29));
    EXPECT_EQ(CursorHitIndex(27), 0);
}

} // namespace
