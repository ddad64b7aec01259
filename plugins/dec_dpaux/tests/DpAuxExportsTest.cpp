// The plug-in's exports as a host calls them: its information and quick-set records, defaults,
// channel names, report columns per mode, the labels of every record kind, and the migration of
// the oldest settings layout.
#include "plugins/dec_dpaux/tests/DpAuxHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

TEST_F(DpAuxHostTest, InformationDefaultsAndNames)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "DP_AuxCh");
    // u64Identity carries an address here rather than a number; it is read as int32 values, eight
    // non-zero ones closed by a 0.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    const int32_t expected[] = {200, 150, 80, 40, 400, 300, 140, 50, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    EXPECT_EQ(host.DisplayName(), "DP_Aux");
    // Zeroed first, so the non-zero values below must have been filled in by the call.
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 10000000u);

    _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0x13020000u);
    EXPECT_EQ(cfg.dwSettings[1], 0x543210u);
    // 0x664000 is 6 << 20 | 400 << 10: DisplayPort 1.4a and a timeout of 400, with no version
    // marked as chosen.
    EXPECT_EQ(cfg.dwSettings[2], 0x664000u);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    EXPECT_EQ(cfg.wDecoderFlags & 1, 1);

    cfg.iChannelMap[0] = 5;
    const char *names[] = {"5 Aux", "5 HPD", "5 POW", "5 "};
    const char *columns[] = {"Clock,SYNC,Command,Address(h),Len,Data(h),Description,Data rate,Error",
                             "Clock,Event,Period", "Clock,State",
                             "Clock,SYNC,Command,Address(h),Len,Data(h),Description,Data rate,Error"};
    // SetMode() replaces just bits 12 to 15, so the layout byte survives the loop. Mode 3 adds no
    // suffix to the channel name but has the same columns as mode 0.
    for (uint32_t mode = 0; mode < 4; ++mode) {
        SetMode(mode);
        EXPECT_EQ(host.ChannelName(0), names[mode]) << mode;
        EXPECT_EQ(host.ReportColumns(), columns[mode]) << mode;
    }
    // The mode is still 3 at this point, yet without a known layout just the Clock column is left.
    cfg.dwSettings[0] &= 0x00FFFFFFu; // layout 0
    EXPECT_EQ(host.ReportColumns(), "Clock");
}

TEST_F(DpAuxHostTest, LabelsOfTheRecords)
{
    // A word holds its kind in bits 0 to 3, the request flag in bit 4, the I2C flag in bit 8 and
    // its value from bit 12. The label can differ from the raw value: length 3 reads "Len: 4",
    // because the field is the count minus one, and the I2C request value 0x50 reads 5.
    struct Case {
        uint32_t mode, word;
        const char *text, *shortText;
        int colour; // palette index, -1 hidden
    };
    // Default colours: Request 0, Reply 1, CMD 2, Address 3, Data 4, Stop 5; hex display.
    const Case cases[] = {
        {0, AuxWord(2, true, false, 0), "Stop", "P", 5},
        {0, AuxWord(3, true, false, 0), "SYNC: Request", "SYNC", 0},
        {0, AuxWord(3, false, false, 0), "SYNC: Reply", "SYNC", 1},
        {0, AuxWord(3, true, false, 2), "AUX_PHY_WAKE Signal", "PHY_WAKE", 0},
        {0, AuxWord(3, false, false, 1), "AUX_PHY_WAKE_ACK Signal", "PHY_WAKE_ACK", 1},
        {0, AuxSyncEnd(false, false, 10), "SYNC End", "E", 1},
        {0, AuxWord(6, true, false, 9), "Native Read (9)", "9", 2},
        {0, AuxWord(6, true, false, 8), "Native Write (8)", "8", 2},
        {0, AuxWord(6, true, true, 0x50), "I2C Read MOT (5)", "5", 2},
        {0, AuxWord(6, false, true, 8), "I2C DEFER (8)", "8", 2},
        {0, AuxWord(6, false, false, 2), "AUX DEFER (2)", "2", 2},
        {0, AuxWord(7, true, false, 0x00100), "Addr: 00100", "00100: ", 3},
        {0, AuxWord(8, true, false, 3), "Len: 4", "4", 4},
        {0, AuxData(7, 0xA5), "A5", "A5", 4},
        {0, 1, "Idle", "Idle", -1},
        {1, 0xD0000000u, "Hot Plug/Replug Event", "Hot Plug/Replug Event", 11},
        {1, 0xE0000000u, "Hot Unplug Event", "Hot Unplug Event", 6},
        {1, 0xF0000000u | 2500, "HPD IRQ Event, 250.000 us", "HPD IRQ Event, 250.000 us", 5},
        {1, 1, "Idle", "Idle", -1},
        {2, 0xE0000000u, "POWER_OFF", "POWER_OFF", 6},
        {2, 0xF0000000u, "POWER_ON", "POWER_ON", 11},
    };
    // The HPD label turns samples into time with this rate: 2500 samples at 10 MHz are 250.000 us.
    host.Cfg().u64SampleRate = 10000000;
    for (const Case &c : cases) {
        // The mode has to be set before a label is asked for, since one word has several meanings:
        // 0xE0000000 is Hot Unplug Event in mode 1 and POWER_OFF in mode 2.
        SetMode(c.mode);
        for (bool shortLabels : {false, true}) {
            const DecodeLabel label = host.Label(c.word, shortLabels);
            EXPECT_EQ(label.text.toStdString(), shortLabels ? c.shortText : c.text) << std::hex << c.word;
            if (c.colour < 0) {
                EXPECT_EQ(label.style, 0u) << std::hex << c.word;
            } else {
                EXPECT_EQ(label.style, 24u) << std::hex << c.word;
                EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << std::hex << c.word;
            }
        }
    }
}

// Layout 1 kept a channel per mode: after Analysis the mode's channel is the one decoded, the
// three channels sit in slots 10..12 and the layout byte reads 2.
TEST_F(DpAuxHostTest, OldestLayoutMigrates)
{
    _PLUGINCFG &cfg = host.Cfg();
    // Layout 1 is in the top byte and mode 1 in bits 12 to 15. Slot 1 therefore holds the channel
    // in use, 3, and slots 0 and 2 hold another number so that a mix-up shows.
    cfg.dwSettings[0] = 0x01001000u; // layout 1, HPD
    cfg.iChannelMap[0] = 0;
    cfg.iChannelMap[1] = 3;
    cfg.iChannelMap[2] = 0;
    PulseTrain train(10000000, true);
    train.Space(2000000).Mark(500000).Space(2000000);
    // The pulse is on channel 3, so the decode finds it only if slot 1 was followed. Its 500000 ns
    // are 5000 samples at 10 MHz, the count in the second record below.
    const Capture capture = train.ToCapture(3);
    const std::vector<Record> records = Decode(capture, 10000000);
    EXPECT_EQ(cfg.iChannelMap[0], 3);
    EXPECT_EQ(cfg.iChannelMap[10], 0);
    EXPECT_EQ(cfg.iChannelMap[11], 3);
    EXPECT_EQ(cfg.iChannelMap[12], 0);
    // The whole byte is compared, so the layout has to be 2 and the four bits above it zero.
    EXPECT_EQ((cfg.dwSettings[0] >> 24), 2u);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].first, 0xF0000000u | 5000);
}
