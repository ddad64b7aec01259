// The PMBus labels (DataConv): every kind's text and colour, short labels, the host's radix, the
// clock-stretching marks, and the kinds without a label.
#include "plugins/dec_pmbus/tests/PMBusHostFixture.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <gtest/gtest.h>

using namespace pmtest;

class PMBusLabelTest : public PMBusHostFixture
{
};

// Each code is asked for twice, in full and in short. The index in bits 16 and up must not alter
// the text: AckOf(3, true) is 0x4000A and still reads N.
TEST_F(PMBusLabelTest, EveryKind)
{
    struct Row {
        uint32_t code;
        const char *text, *shortText;
        int colour; // palette index; -1: no label
    };
    // The default colours: START 0, address 1, write 2, read 3, command 5, data 6, PEC 12, ACK 10, STOP 11.
    const std::vector<Row> rows = {
        {kS, "S", "S", 0},
        {kSr, "Sr", "Sr", 10},
        {Addr(0x5B), "Addr(7b):5B", "5B", 1},
        {kA8 | 0xB7u << 8, "Addr(8b):B7", "B7", 1},
        {kR, "Rd", "Rd", 3},
        {kW, "Wr", "Wr", 2},
        {kAck, "A", "A", 10},
        {AckOf(3, true), "N", "N", 14},
        {Byte(kRd, 0x0D, 2), "0D", "0D", 3},
        {Byte(kWd, 0xA5, 1), "A5", "A5", 2},
        {Byte(kCmd, 0x8B, 0), "Cmd:8B", "8B", 5},
        {Byte(kExt, 0xFE, 0), "Extended Cmd:FE", "FE", 5},
        {Byte(kPecOk, 0x3C, 4), "PEC:3C", "3C", 12},
        {Byte(kPecBad, 0x3C, 4), "PEC:3C-Error", "3C", 12},
        {kP, "P", "P", 11},
        {18, "UNKNOWN", "UNKNOWN", 0},
        {5, "", "", -1},
        {6, "", "", -1},
        {19, "", "", -1},
        {0xFF, "", "", -1},
    };
    for (const Row &r : rows) {
        const DecodeLabel full = host.Label(r.code), brief = host.Label(r.code, true);
        EXPECT_EQ(full.has, r.colour >= 0) << std::hex << r.code;
        EXPECT_EQ(full.text, r.text) << std::hex << r.code;
        EXPECT_EQ(brief.text, r.shortText) << std::hex << r.code;
        // Colours and style are compared only where a label is expected; a row with -1 has no
        // palette entry to look up.
        if (r.colour >= 0) {
            EXPECT_EQ(full.fillColor, CColorPicker::GetColor(r.colour)) << std::hex << r.code;
            EXPECT_EQ(full.textColor, CColorPicker::GetTextColor(r.colour)) << std::hex << r.code;
            EXPECT_EQ(full.style, 24u);
        }
    }
    EXPECT_FALSE(host.Label(kIdle).has);
}

// The radix takes effect at the Label call itself, so it can change between two calls without a
// decode. In decimal the command 0x8B is 8 * 16 + 11 = 139.
TEST_F(PMBusLabelTest, ValuesInTheHostsRadix)
{
    host.Cfg().dwRadix = 1;
    EXPECT_EQ(host.Label(Byte(kCmd, 0x8B, 0)).text, "Cmd:139");
    EXPECT_EQ(host.Label(Byte(kWd, 0x8B, 1)).text, "8B"); // data bytes stay hexadecimal
    host.Cfg().dwRadix = 4; // ASCII is shown as hexadecimal
    EXPECT_EQ(host.Label(Byte(kCmd, 0x41, 0)).text, "Cmd:41");
}

// With the stretch option set, the label call reads its codes as stretching marks, so START, which
// has a label in the test of every kind, gets none here.
TEST_F(PMBusLabelTest, ClockStretchingShowsOnlyItsMarks)
{
    Options(kOptStretch);
    // The two marks differ in bit 0 alone; with it set the fill moves from palette entry 1 to
    // entry 14, the one NACK also uses.
    const DecodeLabel mark = host.Label(0x40000000u), timeout = host.Label(0x40000001u);
    EXPECT_EQ(mark.text, "Clock stretching");
    EXPECT_EQ(mark.fillColor, CColorPicker::GetColor(1));
    EXPECT_EQ(timeout.fillColor, CColorPicker::GetColor(14));
    EXPECT_EQ(host.Label(0x40000000u, true).text, "Stretching");
    EXPECT_FALSE(host.Label(kS).has);
    EXPECT_FALSE(host.Label(250).has);
}
