// Information values, defaults, labels, channel names, report column titles and the
// process-wide column widths, read through the exports of the loaded plug-in.
#include "plugins/dec_i2ceeprom/tests/I2cEepromHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

using G = I2cBusGenerator;

namespace {

// Titles, labels and channel names are worked out from the current settings block, so the tests
// change a setting and simply ask again, without decoding. The column widths behave differently:
// u64Identity in the plug-in information holds the address of a list inside the plug-in, and each
// decode overwrites the entries of its own addressing form. The width test therefore has to decode
// between its checks, and its expected numbers depend on the order in which the forms are run.
const int32_t *widths(DecodeHost &host)
{
    return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity));
}

// Returns a copy, because the next decode changes the list in place. n must stay within the list,
// which the test below spells out to 26 entries.
std::vector<int32_t> widthList(DecodeHost &host, int n)
{
    const int32_t *w = widths(host);
    return std::vector<int32_t>(w, w + n);
}

} // namespace

TEST_F(I2cEepromHostTest, InformationAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "I2C(EEPROM)");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 2u);
    // The defaults fill in the colours but leave the option word 0, without the written bit 0x100;
    // a decode of such a block uses the control-code form.
    EXPECT_EQ(cfg.wDecoderFlags, 0);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0x98543216u);
    EXPECT_EQ(cfg.dwSettings[2], 0x0016DCABu);
    EXPECT_EQ(cfg.iDlgResult, 1);
    EXPECT_EQ(host.ChannelName(0), "0 SCL");
    EXPECT_EQ(host.ChannelName(1), "1 SDA");
    // The name follows the channel map as it stands, so moving SDA to 12 shows at once. Index 2
    // lies past the two inputs and gives an empty name.
    host.Cfg().iChannelMap[1] = 12;
    EXPECT_EQ(host.ChannelName(1), "12 SDA");
    EXPECT_EQ(host.ChannelName(2), "");
    EXPECT_EQ(host.Symbol("GetQuickSetInfo"), nullptr);
    EXPECT_NE(host.Symbol("SearchPattern"), nullptr);
}

TEST_F(I2cEepromHostTest, ColumnTitlesOfEachForm)
{
    struct Case {
        uint16_t options;
        const char *titles;
    };
    const std::string data = "D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,ASCII";
    const Case cases[] = {
        {0x0402, "Clock,Control Code,Chip Select,Read/Write,Word Address,"},
        {0x0405, "Clock,Control Code,Chip Select,Read/Write,High Address,Low Address,"},
        {0x0802, "Clock,Slave Address(7b),Read/Write,Word Address,"},
        {0x0807, "Clock,Slave Address(7b),Read/Write,High Address,Low Address,"},
        {0x2001, "Clock,Slave Address(8b),Read/Write,Word Address,"},
        {0x2803, "Clock,Slave Address(7b),Read/Write,High Address,Low Address,"}, // bit 11 before 13
        {0x0412, "Clock,Control Code,Output Enable,Command Select,Device ID,Address,"},
    };
    for (const Case &c : cases) {
        SetOptions(c.options);
        std::string expected = c.titles + data;
        if (c.options & 0xF0)
            expected += ",Information";
        EXPECT_EQ(host.ReportColumns().toStdString(), expected) << std::hex << c.options;
    }
    // One address byte gives 4 form columns, 16 data columns and ASCII, 21 in all; the 24LCS form
    // has 5 form columns and adds Information, which makes 23.
    SetOptions(0x402);
    EXPECT_EQ(host.ReportColumns().split(',').size(), 22); // "Clock" and 21 titles
    SetOptions(0x412);
    EXPECT_EQ(host.ReportColumns().split(',').size(), 24); // "Clock" and 23 titles
}

// One list for the process: each decode writes its form's entries, the others stay.
TEST_F(I2cEepromHostTest, ColumnWidthsKeepWhatEarlierFormsWrote)
{
    const std::vector<int32_t> initial = {125, 125, 125, 125, 40, 40, 40, 40, 40, 40, 40, 40, 40,
                                          40,  40,  40,  40,  40, 40, 40, 160, 160, 120, 100, 100, 0};
    EXPECT_EQ(widthList(host, 26), initial);
    G g;
    g.Start();
    g.Byte(0xA0);
    g.Byte(0x10);
    g.Stop();
    const Capture capture = g.Build();
    SetOptions(0x802); // 7-bit, one address byte
    // The records are ignored here; the decode is run for the widths it writes.
    Decode(capture);
    std::vector<int32_t> w = widthList(host, 26);
    // The 7-bit form has three columns before the data, so D0-D15 take entries 3-18 and ASCII
    // entry 19, while entry 20 keeps its initial 160.
    EXPECT_EQ(w[0], 150);
    EXPECT_EQ(w[1], 125);
    EXPECT_EQ(w[3], 40);
    EXPECT_EQ(w[18], 40);
    EXPECT_EQ(w[19], 120);
    EXPECT_EQ(w[20], 160);
    SetOptions(0x402); // control code: entry 0 keeps 150
    Decode(capture);
    w = widthList(host, 26);
    EXPECT_EQ(w[0], 150);
    // Four leading columns move the data to entries 4-19 and ASCII to 20, so entry 3 returns to
    // 125 and entry 19 to 40.
    EXPECT_EQ(w[2], 125);
    EXPECT_EQ(w[3], 125);
    EXPECT_EQ(w[19], 40);
    EXPECT_EQ(w[20], 120);
    SetOptions(0x410); // 24LCS
    Decode(capture);
    w = widthList(host, 26);
    EXPECT_EQ(w[4], 125);
    EXPECT_EQ(w[21], 120);
    EXPECT_EQ(w[22], 200);
    SetOptions(0x300); // the hidden 8-bit box counts like 8-bit addressing for the widths
    Decode(capture);
    EXPECT_EQ(widths(host)[0], 150);
    // The 24LCS decode left a data width of 40 here; 120 shows ASCII standing behind three leading
    // columns again.
    EXPECT_EQ(widths(host)[19], 120);
}

// A label needs only a record code and the settings, so the codes are passed in directly. Some
// differ by a single bit: 0x04000000 is a plain write, but with 0x100 added the low byte is a
// device byte and takes the Control colour. Command select 3 has no name and shows as a number,
// and 0x00040000 reads as a STOP just like code 0.
TEST_F(I2cEepromHostTest, Labels)
{
    struct Case {
        uint32_t code;
        bool shortForm;
        const char *text;
        int colour;
    };
    // Colours of the defaults: Start 6, Control 1, Address 2, Read 3, Write 4, ACK 5, NACK 8,
    // Chip 9, Output Enable 11, Device ID 10, Command Select 12, Data 13, Stop 6.
    const Case cases[] = {
        {0x40000000, false, "S", 6},
        {0x40000001, false, "Sr", 6},
        {0x8000000A, false, "Control Code: A", 1},
        {0x8000000A, true, "A", 1},
        {0x00200005, false, "Chip Select: 5", 9},
        {0x00000250, false, "Addr(7b): 50", 1},
        {0x040001A0, false, "Wr(8b): A0", 1},
        {0x020001A1, true, "A1", 1},
        {0x04000000, false, "Wr", 4},
        {0x02000001, false, "Rd", 3},
        {0x08000000, false, "A", 5},
        {0x00100001, false, "N", 8},
        {0x00001033, false, "Word Address: 33", 2},
        {0x000020FF, false, "Address(Hi): 0F", 2}, // width index 3: high mask 0Fh
        {0x000040FF, false, "Address(Lo): FF", 2},
        {0x00400001, false, "OE: 1", 11},
        {0x00010000, false, "Command Select: Set Write Protection Fuse", 12},
        {0x00010004, false, "Command Select: Assign Addr", 12},
        {0x00010006, true, "Clear Addr", 12},
        {0x00010003, false, "Command Select: 03", 12},
        {0x00800035, false, "Device ID: 35", 10},
        {0x00020041, false, "Data: 41", 13},
        {0x00020041, true, "41", 13},
        {0x00000000, false, "P", 6},
        {0x00040000, false, "P", 6},
        {0x10000000, false, "Unknown", 14},
        {0x10000000, true, "U", 14},
        {0x01000000, false, "", 0},
    };
    SetOptions(0x403);
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code, c.shortForm);
        EXPECT_TRUE(label.has) << std::hex << c.code;
        EXPECT_EQ(label.text.toStdString(), c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, CColorPicker::GetColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(label.style, 24u) << std::hex << c.code;
    }
    // The end-of-transfer code has no label at all, unlike 0x01000000 above, whose label exists
    // with empty text.
    EXPECT_FALSE(host.Label(0x20000000).has);
    // ASCII shows values in hexadecimal.
    host.Cfg().dwRadix = kRadixAscii;
    EXPECT_EQ(host.Label(0x00020041).text, "Data: 41");
    host.Cfg().dwRadix = kRadixDec;
    EXPECT_EQ(host.Label(0x00020041).text, "Data: 65");
}
