// The SMBus plug-in's labels through the host's DataConv: every record kind's text and colour
// index as a table, the value-only display flag, and the duration form of the clock-low
// measurement ("1.50 us" and "500.00 ns" at 1 GHz).
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <gtest/gtest.h>

#include <string>

class SMBusLabelTest : public SMBusHostFixture
{
protected:
    std::string Label(uint32_t code, int *result = nullptr)
    {
        const DecodeLabel label = host.Label(code);
        if (result)
            *result = label.has ? 1 : 0;
        m_fill = label.fillColor;
        return label.text.toStdString();
    }
    uint32_t m_fill = 0;
};

TEST_F(SMBusLabelTest, KindsTextsAndColours)
{
    host.Cfg().dwRadix = 0; // hexadecimal
    struct Row {
        uint32_t code;
        const char *text;
        int colour;
        int result;
    };
    // Defaults: colour word 1 0x101BA5 (Command 5, Address 10, Write/Read 11), colour word 2
    // 0x643DC (Start/Stop 12, ACK/NACK 13, PEC/Word/Count 3, Data 4).
    const Row rows[] = {
        {0x00000000, "Unknown", 15, 1},       {0x80000377, "P", 12, 1},
        {0x00000200, "Idle", 15, 0},          {0x01000021, "Cmd: 21", 5, 1},
        {0x0200000B, "Addr(7b): 0B", 10, 1},  {0x10000000, "Wr", 11, 1},
        {0x20000000, "Rd", 11, 1},            {0x40000000, "S", 12, 1},
        {0x00080000, "Sr", 12, 1},            {0x00001000, "A", 13, 1},
        {0x00002000, "N", 13, 1},             {0x0400005A, "PEC: 5A", 3, 1},
        {0x0400015A, "Invalid PEC: 5A", 14, 1}, {0x00014034, "Byte_L: 34", 3, 1},
        {0x00018012, "Byte_H: 12", 3, 1},     {0x00800003, "Byte Count = 03", 3, 1},
        {0x00800204, "Invalid Byte Count = 04", 14, 1}, {0x00020041, "Data: 41", 4, 1},
    };
    for (const Row &r : rows) {
        int result = -1;
        EXPECT_EQ(Label(r.code, &result), r.text) << std::hex << r.code;
        EXPECT_EQ(result, r.result) << std::hex << r.code;
        EXPECT_EQ(m_fill, CColorPicker::GetColor(r.colour)) << std::hex << r.code;
    }
    host.Cfg().dwSettings[0] |= 0x1000; // 8-bit addressing
    EXPECT_EQ(Label(0x02000017), "Rd(8b): 17");
    EXPECT_EQ(Label(0x02000016), "Wr(8b): 16");
    EXPECT_EQ(host.Label(0x01000021, true).text.toStdString(), "21"); // value only
}

TEST_F(SMBusLabelTest, DurationsAtOneGigahertz)
{
    Options(0x0002); // Timeout Check
    host.Cfg().u64SampleRate = 1000000000;
    EXPECT_EQ(Label(1500), "1.50 us");
    EXPECT_EQ(Label(500), "500.00 ns");
    EXPECT_EQ(Label(0xFFFFFFFFu), ">= 4.29 s");
    EXPECT_EQ(m_fill, CColorPicker::GetColor(14));
    int result = -1;
    EXPECT_EQ(Label(0, &result), ""); // the marks between durations
    EXPECT_EQ(result, 0);
}

// With Timeout Check the decode publishes SMBCLK low times at or above the threshold (here
// 2.5 us at 1 MS/s: the 50-sample low phases pass, a 200-sample stretch shows as 250 samples).
TEST_F(SMBusLabelTest, TimeoutCheckPublishesLowTimes)
{
    Options(0x0002);
    host.Cfg().dwSettings[3] = 2;
    host.Cfg().dwSettings[4] = 5;
    host.Cfg().dwSettings[5] = 1;
    host.Cfg().dwSettings[1] &= ~0xF000u;
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x0B, false);
    g.StretchNext(200);
    g.Byte(0x21);
    g.Stop();
    std::vector<uint32_t> durations;
    for (const Record &r : Decode(g.Build(), 1000000))
        if (r.first != 0)
            durations.push_back(r.first);
    ASSERT_FALSE(durations.empty());
    bool stretched = false;
    for (uint32_t d : durations) {
        EXPECT_GE(d, 3u);
        stretched = stretched || d >= 250;
    }
    EXPECT_TRUE(stretched);
}
