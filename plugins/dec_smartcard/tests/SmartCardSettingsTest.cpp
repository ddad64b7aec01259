// The settings words: defaults, the conversion of every older version, the channel list and the
// timeout's time text.
#include "plugins/dec_smartcard/SmartCardSettings.h"

#include "testing/decodehost/FreshBlock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(SmartCardSettings, DefaultsAreTheDocumentedWords)
{
    auto cfg = FreshBlock();
    SmartCard::WriteDefaults(cfg.get());
    // The top byte is the version, 6, and the low 16 bits are the timeout: 0x2580 is 9600 etu.
    EXPECT_EQ(cfg->dwSettings[0], 0x06002580u);
    EXPECT_EQ(cfg->dwSettings[1], 0x15B1E000u);
    EXPECT_EQ(cfg->dwSettings[2], 0x09000000u);
    EXPECT_EQ(cfg->dwInputCount, 3u);
    // Entries 0 to 2 are the packed list of channels in use, and 3 to 5 the fixed places of CLK,
    // DATA and RST. With every line used, both halves agree.
    EXPECT_EQ(cfg->iChannelMap[0], 0);
    EXPECT_EQ(cfg->iChannelMap[1], 1);
    EXPECT_EQ(cfg->iChannelMap[2], 2);
    EXPECT_EQ(cfg->iChannelMap[3], 0);
    EXPECT_EQ(cfg->iChannelMap[4], 1);
    EXPECT_EQ(cfg->iChannelMap[5], 2);
    EXPECT_EQ(cfg->iDlgResult, 1);
}

struct ConversionCase {
    int version;
    uint32_t word2;    // before
    bool clk, rst;     // after
    bool listChannels; // the channel numbers taken from the list
    bool timeoutReset; // timeout 9600 and Init State 0
};

class SmartCardConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(SmartCardConversionTest, OlderSettingsComeUpToVersion6)
{
    const ConversionCase c = GetParam();
    auto cfg = FreshBlock();
    // Packs the version from bit 24, range indices 1 and 2 from bits 20 and 16, and a timeout of
    // 500 in the low bits.
    cfg->dwSettings[0] = uint32_t(c.version) << 24 | 0x00120000 | 500;
    cfg->dwSettings[1] = 0x12345000;
    cfg->dwSettings[2] = c.word2;
    cfg->iChannelMap[0] = 7;
    cfg->iChannelMap[1] = 8;
    cfg->iChannelMap[2] = 9;
    cfg->iChannelMap[3] = 3;
    cfg->iChannelMap[4] = 4;
    cfg->iChannelMap[5] = 5;
    SmartCard::ConvertSettings(cfg.get());
    EXPECT_EQ(SmartCard::Version(cfg.get()), 6);
    EXPECT_EQ(SmartCard::ClkUsed(cfg.get()), c.clk);
    EXPECT_EQ(SmartCard::RstUsed(cfg.get()), c.rst);
    // The list holds 7, 8, 9 and the fixed places 3, 4, 5, so the result shows which of the two
    // the conversion read.
    EXPECT_EQ(SmartCard::LineChannel(cfg.get(), SmartCard::kClk), c.listChannels ? 7 : 3);
    EXPECT_EQ(SmartCard::LineChannel(cfg.get(), SmartCard::kData), c.listChannels ? 8 : 4);
    EXPECT_EQ(SmartCard::LineChannel(cfg.get(), SmartCard::kRst), c.listChannels ? 9 : 5);
    EXPECT_EQ(SmartCard::Timeout(cfg.get()), c.timeoutReset ? 9600u : 500u);
    // 9 is the Init State that kInit9 puts into the top four bits of word 2.
    EXPECT_EQ(SmartCard::InitState(cfg.get()), c.timeoutReset ? 0 : 9);
    // Range and colours are kept.
    EXPECT_EQ(SmartCard::FromIndex(cfg.get()), 1);
    EXPECT_EQ(SmartCard::ToIndex(cfg.get()), 2);
    EXPECT_EQ(cfg->dwSettings[1], 0x12345000u);
}

constexpr uint32_t kInit9 = 9u << 28;

// Versions 1 and 2 carry no box bits here, yet RST ends up used in both and CLK in version 1; the
// later versions show the bits they were given. Up to version 3 the channels come from the list.
// Version 6 is current, so nothing changes, not even the timeout.
INSTANTIATE_TEST_SUITE_P(Versions, SmartCardConversionTest,
                         ::testing::Values(ConversionCase{1, kInit9, true, true, true, true},
                                           ConversionCase{2, kInit9, false, true, true, true},
                                           ConversionCase{3, kInit9 | SmartCard::kClkUsed, true, false, true, true},
                                           ConversionCase{4, kInit9, false, false, false, true},
                                           ConversionCase{5, kInit9 | SmartCard::kRstUsed, false, true, false, true},
                                           ConversionCase{6, kInit9 | SmartCard::kClkUsed, true, false, false, false}));

TEST(SmartCardSettings, VersionZeroTakesTheDefaults)
{
    auto cfg = FreshBlock();
    // Leftovers in word 2 and in DATA's place must be overwritten. Word 0 is not set, so the test
    // relies on a fresh block reading as version 0.
    cfg->dwSettings[2] = 0x12345678;
    cfg->iChannelMap[4] = 11;
    SmartCard::ConvertSettings(cfg.get());
    EXPECT_EQ(cfg->dwSettings[0], 0x06002580u);
    EXPECT_EQ(cfg->dwSettings[2], 0x09000000u);
    EXPECT_EQ(SmartCard::LineChannel(cfg.get(), SmartCard::kData), 1);
}

TEST(SmartCardSettings, ChannelListFollowsTheBoxes)
{
    auto cfg = FreshBlock();
    SmartCard::WriteDefaults(cfg.get());
    SmartCard::LineChannel(cfg.get(), SmartCard::kData) = 6;
    SmartCard::RebuildChannelList(cfg.get(), false, true);
    // With CLK off the list starts with DATA's channel, 6, then RST's, 2; -1 marks the first place
    // after them.
    EXPECT_EQ(cfg->iChannelMap[0], 6);
    EXPECT_EQ(cfg->iChannelMap[1], 2);
    EXPECT_EQ(cfg->iChannelMap[2], -1);
    EXPECT_EQ(cfg->dwInputCount, 2u);
    // Rebuilding again without RST shortens the list, so the old entry must be replaced by -1.
    SmartCard::RebuildChannelList(cfg.get(), false, false);
    EXPECT_EQ(cfg->iChannelMap[1], -1);
    EXPECT_EQ(cfg->dwInputCount, 1u);
}

TEST(SmartCardSettings, TimeoutTextAt372ClocksAnd3_5712MHz)
{
    // The time is etu * 372 / 3571200 s, so 9600 etu make exactly one second. 10 etu are 1.04 ms,
    // while 9 fall below a millisecond and switch to microseconds.
    const struct {
        uint32_t etu;
        const char *text;
    } cases[] = {{0, "(disabled)"},
                 {9600, "= 1.000 s  @ 3.58 MHz"},
                 {10, "= 1.04 ms  @ 3.58 MHz"},
                 {9, "= 937.5 us  @ 3.58 MHz"},
                 {65535, "= 6.827 s  @ 3.58 MHz"}};
    for (const auto &c : cases)
        EXPECT_EQ(SmartCard::EtuToTimeText(c.etu), c.text) << c.etu;
    // The same under a comma locale, where one is installed.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(SmartCard::EtuToTimeText(10), "= 1.04 ms  @ 3.58 MHz");
        // The locale belongs to the whole process, so it is put back for the tests that run later.
        std::setlocale(LC_NUMERIC, "C");
    }
}
