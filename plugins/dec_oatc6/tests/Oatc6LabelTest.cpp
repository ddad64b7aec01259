// dec_oatc6's labels and identity as a host asks for them.
#include "plugins/dec_oatc6/tests/Oatc6HostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <cstring>

namespace {

// One label request and the answer expected for it. The codes go to the plug-in as one group,
// result is what DataConv returns, and colour is an index into the colour picker, checked for the
// fill and the text colour.
struct LabelCase {
    std::vector<uint32_t> codes; // one code, or the list the host groups at one position
    bool shortText;
    int result;
    const char *text;
    int colour;
};

// In most pairs the first code selects the label and the second is its value, cut to the width of
// the field: 0x12345 as an address shows 2345h, and 0x1A as MMS shows Ah. A field code alone shows
// the value 0. Frame bytes are the exception, as each code carries one byte of the text.
const LabelCase kLabels[] = {
    {{0x11000000, 1}, false, 1, "DNC: 1", 1},
    {{0x11000000, 1}, true, 1, "DNC", 1},
    {{0x4A000000}, false, 1, "Reg: 00000000h", 3},
    {{0x48000010}, false, 1, "Parity Error(0)", 14},
    {{0x48000000, 1}, false, 1, "Parity OK(1)", 11},
    {{0x5A030000, 0xFFFFFFFE}, false, 1, "Register(Compliment): FFFFFFFEh", 4},
    {{0x5A020000, 0x1234}, true, 1, "00001234h", 4},
    {{0x43000000, 0}, false, 1, "WNR: 0(Rd)", 3},
    {{0x56000000, 0x12345}, false, 1, "Address: 2345h", 13},
    {{0x55000000, 0x1A}, false, 1, "MMS: Ah", 10},
    {{0x2F000000, 0x1F}, false, 1, "TXC: 1Fh", 5},
    {{0x31000010, 0}, false, 1, "Parity Error(0)", 14},
    {{0xA1000000, 0xA1000000}, false, 1, "IGNORE_ECHO", 0},
    {{0xA0000000}, true, 1, "IGNORE", 0},
    {{0xD4000001, 0xD4000080, 0xD40000C2, 0xD4000000, 0xD4000000, 0xD400000E}, false, 1,
     "Destination Address: 01-80-C2-00-00-0E", 2},
    {{0xD5000008, 0xD5000000}, false, 1, "EtherType/Length: 0800", 2},
    {{0xD60000AB}, false, 1, "AB", 2},
    {{0xDE000000}, false, 1, "Size Err", 14},
    {{0xDF000012}, true, 1, "Dum", 0},
    {{0xF0000000}, false, 0, "", 15},
    {{0x00000005}, false, 0, "", 15},
    {{0x1C000000}, false, 1, "", 15},
};

TEST_F(Oatc6HostTest, LabelsAsTheHostGroupsThem)
{
    for (const LabelCase &c : kLabels) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.codes[0]));
        // The list starts with its length, so the first row is passed as 2, 0x11000000, 1.
        std::vector<uint32_t> list = {uint32_t(c.codes.size())};
        list.insert(list.end(), c.codes.begin(), c.codes.end());
        _PLUGINCFG &cfg = host.Cfg();
        // The record list flag goes with passing the address of the list in place of a single
        // code.
        cfg.dwFlags = uint32_t(kCfgRecordList) | (c.shortText ? uint32_t(kCfgValueOnly) : 0u);
        char text[128] = "untouched";
        const int32_t result = host.Bind().DataConv(&cfg, reinterpret_cast<uint64_t>(list.data()), text, sizeof text);
        EXPECT_EQ(result, c.result);
        // When the result is 0 the text is not checked, but the colours below still are.
        if (c.result) {
            EXPECT_STREQ(text, c.text);
        }
        EXPECT_EQ(cfg.dwLabelFillColor, CColorPicker::GetColor(c.colour));
        EXPECT_EQ(cfg.dwLabelTextColor, CColorPicker::GetTextColor(c.colour));
        // The block is shared by all rows and by the single-code request after the loop, which
        // must not be read as a list.
        cfg.dwFlags = 0;
    }
    // one code without a list: the value is 0
    EXPECT_EQ(host.Label(0x4A000000).text.toStdString(), "Reg: 00000000h");
}

TEST_F(Oatc6HostTest, IdentityColumnsAndChannelNames)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_STREQ(info.szName, "OATC6");
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 4u);
    // A null pointer must be answered with 0.
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.DisplayName().toStdString(), "OATC6 over SPI");
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,Type,Header,SDI Data,SDO Data,Footer,Information");
    // The channel name starts with the mapped capture channel, so mapping input 2 to channel 5
    // gives "5 SDI".
    host.Cfg().iChannelMap[2] = 5;
    EXPECT_EQ(host.ChannelName(2).toStdString(), "5 SDI");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 4u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
}

TEST_F(Oatc6HostTest, DefaultsAreWrittenAtOnce)
{
    // The block is read before any decode or dialog, so the values must have been written while
    // the plug-in was being loaded.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0x10000u);
    // 0x4014 is the packet bit 0x4000 plus the filter count 20, the same word the dialog stores
    // when OK is pressed on a fresh block.
    EXPECT_EQ(cfg.dwSettings[1], 0x4014u);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], i);
}

} // namespace
