// The information, labels, channel names and column titles the plug-in gives its host.
#include "plugins/dec_i2c/tests/I2cHostFixture.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <cstring>

// Calls the plug-in's exports as a host does and checks how it describes itself, turns record
// codes into coloured labels and builds column titles from the settings. Each test starts with a
// fresh fixture holding the plug-in's defaults and edits host.Cfg() in place; the next call must
// answer from the edited block. A label depends on the code's top four bits for its kind, on the
// colour digits in dwSettings[1] and on the radix, except in clock-stretch mode, where the code is
// a duration in samples. The last tests run the settings dialog through ConfigDialog.
TEST_F(I2cHostTest, DescribesItself)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 0x200u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "I2C");
    EXPECT_EQ(host.DisplayName(), "I2C");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);

    DECODE_QUICKSET quick;
    ASSERT_TRUE(host.QuickSet(&quick, true));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    EXPECT_EQ(quick.iRailCount, 0);

    // Exactly the contract names it offers.
    EXPECT_EQ(host.Symbol("InitProc"), nullptr);
    EXPECT_EQ(host.Symbol("StoreMsgInfo"), nullptr);
    EXPECT_NE(host.Bind().DrawIt, nullptr);
}

TEST_F(I2cHostTest, DefaultsAsDocumented)
{
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwSettings[0], 0x80000000u);
    EXPECT_EQ(cfg.dwSettings[1], 0x0B8C0645u);
    // Bit 0 switches the glitch filter on, and zero in the top four bits means its smallest width,
    // 2 samples.
    EXPECT_EQ(cfg.dwSettings[2], 1u);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(I2cHostTest, ColumnWidthsAppearAfterTheFirstDecodeWithRecords)
{
    // u64Identity carries the address of the plug-in's width table as an integer. The lambda asks
    // for it anew on each use, so every check reads the table as it is after the latest decode.
    auto widths = [&] { return reinterpret_cast<const int32_t *>(host.Info().u64Identity); };
    ASSERT_NE(widths(), nullptr);
    host.SetCapture(nullptr, 1000000);
    host.Analysis();
    EXPECT_EQ(widths()[0], 0);
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    g.Stop();
    Decode(g.Build());
    // Twelve widths, eight of them for data bytes, and a 0 that ends the list.
    const int32_t eight[] = {90, 100, 40, 40, 40, 40, 40, 40, 40, 40, 100, 150, 0};
    EXPECT_EQ(std::memcmp(widths(), eight, sizeof eight), 0);
    host.Cfg().dwSettings[2] |= 0x100;
    Decode(g.Build());
    // Eight more data columns move the last two widths from places 10 and 11 to 18 and 19, and the
    // ending 0 from 12 to 20.
    EXPECT_EQ(widths()[18], 150);
    EXPECT_EQ(widths()[19], 150);
    EXPECT_EQ(widths()[20], 0);
}

TEST_F(I2cHostTest, LabelsAndColours)
{
    // The top digit of the code picks the text, and the low bits carry the value: 0x7A is 11110 10
    // in seven bits, hence "11110 + 10". Data bytes share the fill of their direction, so 0x9
    // looks like Wr and 0xA like Rd. Kind 0x1, which no other row uses, falls back to IDLE.
    struct Case { uint32_t code; const char *text; uint32_t fill; bool has; };
    // Defaults: address 5, write 4, read 6, start 12, re-start 8, stop 11.
    const Case cases[] = {
        {0xE0000000, "S", 0xFFFF00, true},
        {0xE0000001, "Sr", 0xFF00FF, true},
        {0xD0000050, "Addr(7b):50", 0xFFCC99, true},
        {0x700000A0, "Addr(8b):A0", 0xFFCC99, true},
        {0x6000007A, "Addr(10b):11110 + 10", 0xFFCC99, true},
        {0x500000C5, "Addr(10b):C5", 0xFFCC99, true},
        {0xC0000000, "Wr", 0xFFFFCC, true},
        {0xC0000001, "Rd", 0xFF99CC, true},
        {0xB0000000, "A", 0x00FFFF, true},
        {0xB0000001, "N", 0x3333E1, true},
        {0x900001A5, "A5", 0xFFFFCC, true},
        {0xA0000012, "12", 0xFF99CC, true},
        {0x80000000, "P", 0x00FF00, true},
        {0xF0000000, "IDLE", 0x000000, false},
        {0x10000000, "IDLE", 0x000000, false},
    };
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, c.fill) << std::hex << c.code;
        EXPECT_EQ(label.has, c.has) << std::hex << c.code;
        EXPECT_EQ(label.style, 24u);
    }
    EXPECT_EQ(host.Label(0xB0000001).textColor, 0xFFFFFFu); // index 14: white text
    // The second argument asks for the short form, the bare value without its "Addr(7b):" prefix.
    EXPECT_EQ(host.Label(0xD0000050, true).text, "50");
    host.Cfg().dwRadix = 3;
    EXPECT_EQ(host.Label(0x900000A5).text, "10100101");
    host.Cfg().dwRadix = 1;
    EXPECT_EQ(host.Label(0x900000A5).text, "165");
}

TEST_F(I2cHostTest, ClockStretchLabels)
{
    // 0x01 marks the block as stored and 0x08 selects clock-stretch mode.
    host.Cfg().wDecoderFlags = 0x09;
    host.Cfg().u64SampleRate = 100000000;
    // This is the largest count a 32-bit code can hold, so the text gives 4294967295 samples at
    // 100 MHz as a lower bound.
    EXPECT_EQ(host.Label(0xFFFFFFFF).text, ">= 42.95 s");
    EXPECT_EQ(host.Label(0xFFFFFFFF).fillColor, 0x3333E1u);
    EXPECT_FALSE(host.Label(0).has);
    // The IDLE code between frames is IDLE, not a 40-second stretch.
    const DecodeLabel idle = host.Label(0xF0000000);
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.text, "IDLE");
}

TEST_F(I2cHostTest, ChannelNamesAndColumns)
{
    // A name joins the mapped channel number to the role of the input, so remapping input 1
    // changes the number but keeps DATA. Input 2 is past the two inputs and gets an empty name.
    host.Cfg().iChannelMap[1] = 5;
    EXPECT_EQ(host.ChannelName(1), "5 DATA");
    EXPECT_EQ(host.ChannelName(0), "0 CLK");
    EXPECT_EQ(host.ChannelName(2), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Address,D0,D1,D2,D3,D4,D5,D6,D7,ASCII,Information");
    // The 7-bit bit from the defaults stays set here; the 8-bit bit alone decides the title.
    host.Cfg().dwSettings[0] |= 0x40000000;
    host.Cfg().dwSettings[2] |= 0x100;
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Address(8b),D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,"
                                    "ASCII,Information");
    // Clock-stretch mode comes first: the wide and 8-bit settings are still on, but neither
    // affects its two columns.
    host.Cfg().wDecoderFlags = 0x09;
    EXPECT_EQ(host.ReportColumns(), "Clock,Duration");
    // A short buffer is filled and terminated, never overrun.
    char small[8];
    std::memset(small, 'x', sizeof small);
    // The size passed is 6 although the array has 8 bytes, so "Clock" and its terminator fill it
    // exactly and the x at index 6 would reveal a write past the end.
    host.Bind().GetReportColumnStr(&host.Cfg(), small, 6);
    EXPECT_STREQ(small, "Clock");
    EXPECT_EQ(small[6], 'x');
}

TEST_F(I2cHostTest, ConfigDialogWithoutAnApplicationWindowIsRefusedForAForeignBlock)
{
    _PLUGINCFG other = host.Cfg();
    // A size that does not match must be answered with 2, the same result as Cancel, and without
    // opening a dialog; nothing here would close one. The change is made on a copy, so the host's
    // own block stays valid.
    other.dwSize = 1000;
    host.Bind().ConfigDialog(&other);
    EXPECT_EQ(other.iDlgResult, 2);
}

TEST_F(I2cHostTest, ConfigDialogRunsModallyOverTheHostsBlock)
{
    // Answer the dialog from inside its own event loop, as a user would.
    auto press = [](const QString &button) {
        // The timer fires only once an event loop runs, which is the one inside ConfigDialog, so
        // press() has to come before that call. The button text is captured by value because
        // press() has returned by then.
        QTimer::singleShot(0, [button] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            for (QPushButton *b : modal->findChildren<QPushButton *>())
                if (b->text() == button)
                    b->click();
        });
    };
    host.Cfg().iChannelMap[0] = 6;
    // Without the stored flag the dialog would show the defaults, and OK would write channel 0
    // over the 6.
    host.Cfg().wDecoderFlags = 0x01;
    press("Cancel");
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
    press("OK");
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 6);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x0B8C0645u);
}
