// The loaded plug-in's exports: information block, quick-set values, defaults, report titles,
// channel names and the labels DataConv gives each unit kind.
#include "plugins/dec_sflash/tests/SflashHostFixture.h"

#include <cstring>

TEST_F(SflashHostTest, InformationBlockAndQuickSet)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 6u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "Serial Flash");
    // The field holds an address as a number, here that of the column width list.
    const int32_t *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    ASSERT_NE(widths, nullptr);
    // Thirteen widths and a closing 0 that ends the list.
    const int32_t expected[] = {280, 100, 80, 40, 40, 40, 40, 40, 40, 40, 40, 120, 300, 0};
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 6u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 0u);
}

TEST_F(SflashHostTest, Defaults)
{
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 4u);
    EXPECT_EQ(cfg.wDecoderFlags, 1u);
    // By default each of the eleven slots maps to the channel of the same number.
    for (int s = 0; s < 11; ++s)
        EXPECT_EQ(cfg.iChannelMap[s], s);
    // This setting holds the part id; other tests write a different id here to select another
    // part.
    EXPECT_EQ(cfg.dwSettings[2], 0x1C103111u);
    EXPECT_EQ(cfg.dwSettings[0], 0x80000000u);
    // The option bits all start off, so a test turns on just the ones it needs.
    EXPECT_EQ(cfg.dwSettings[1], 0u);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(SflashHostTest, FourteenColumnTitles)
{
    const QString columns = host.ReportColumns();
    EXPECT_EQ(columns.toStdString(), "Clock,Command(h),Address(h),PEM(h),D0,D1,D2,D3,D4,D5,D6,D7,ASCII(D0-D7),Information");
    // The titles travel as one comma-separated string, so a comma inside a title would shift the
    // columns behind it.
    EXPECT_EQ(columns.split(QLatin1Char(',')).size(), 14);
}

TEST_F(SflashHostTest, ChannelNamesWithTheStrobeBehindTheLastLane)
{
    // Slot 6 is moved to channel 12 to show that the number in a name comes from the channel map,
    // not from the slot.
    host.Cfg().iChannelMap[6] = 12;
    EXPECT_EQ(host.ChannelName(0).toStdString(), "0 CS#");
    EXPECT_EQ(host.ChannelName(6).toStdString(), "12 SIO4");
    // Bit 28 puts the strobe on slot 6, which then reads DQS instead of SIO4 and keeps its channel
    // number.
    host.Cfg().dwSettings[1] |= 1u << 28;
    EXPECT_EQ(host.ChannelName(6).toStdString(), "12 DQS");
    EXPECT_EQ(host.ChannelName(10).toStdString(), "10 DQS");
}

TEST_F(SflashHostTest, LabelsByUnitKind)
{
    struct Row {
        // The low byte is the unit kind and bits 16 to 23 the value. For a command, bits 8 to 15
        // are its table row: 0xFF gives "Unknown" even for EB. For a dummy unit they are the bit
        // count, with one digit per four bits: 8 gives "00", 4 gives "0".
        uint32_t code;
        uint32_t flags;
        const char *text;
        int colour; // palette index, -1 no label
    };
    const Row rows[] = {
        {0x000B0100, 0, "(0B)FAST_READ", 0}, {0x00EBFF00, 0, "(EB)Unknown", 0},
        {0x00030000, 0, "(03)READ", 0},      {0x00600900, 0, "(60)CE", 0},
        {0x00C70A00, 0, "(C7)CE", 0},        {0x005A0002, 0, "DI:5A", 2},
        {0x005A0002, 0x400, "5A", 2},        {0x00A50003, 0, "DO:A5", 3},
        {0x00120301, 0, "Addr:12", 1},       {0x00F00004, 0, "PEM:F0", 4},
        {0x00000805, 0, "DMY:00", 5},        {0x00000405, 0, "DMY:0", 5},
        {0x00EE0006, 0, "EE", 0},            {0x00000007, 0, "", -1},
        {0x00000008, 0, "", -1},
    };
    for (const Row &r : rows) {
        // Set anew for each row, so that flag 0x400, which drops the "DI:" prefix, does not reach
        // the rows after it.
        host.Cfg().dwFlags = r.flags;
        host.Cfg().dwRadix = 0;
        const DecodeLabel l = host.Label(r.code);
        EXPECT_EQ(l.text.toStdString(), r.text) << std::hex << r.code;
        EXPECT_EQ(l.has, r.colour >= 0) << std::hex << r.code;
        if (r.colour >= 0) {
            EXPECT_EQ(l.style, 24u);
        }
    }
}

TEST_F(SflashHostTest, DataConvLabelsTheFirstCodeOfARecordGroup)
{
    // With the record-list flag the argument is a group: word 0 the count, then its codes.
    host.Cfg().dwFlags = 0x2;
    // A count of 2 and two codes; the expected text shows that the second code, A5, adds nothing
    // to the label.
    const uint32_t group[3] = {2, 0x005A0002, 0x00A50003};
    char text[64] = {};
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), reinterpret_cast<uint64_t>(group), text, sizeof text), 1);
    EXPECT_STREQ(text, "DI:5A");
    // A group with count 0 returns 0 and also empties the buffer, which still holds "DI:5A" from
    // the call before.
    const uint32_t empty[1] = {0};
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), reinterpret_cast<uint64_t>(empty), text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}
