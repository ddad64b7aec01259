// The SWI labels by record kind, with their colours (the framework palette).
#include "plugins/dec_mc_swi/McSwiLabels.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// LabelOf returns its text through the buffer and its colours and style through cfg. Bit 31 of a
// code picks the low nibble of the colour word and bit 30 the next one, so 0x87030024 gets colour
// 2 and 0x46030012 gets 5. The two checksum kinds keep 11 and 14 whatever the direction. Lengths
// print in decimal: 0x54 gives Len:84.
TEST(McSwiLabels, TextsAndColoursByKind)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.dwSettings[McSwi::kColourWord] = 0x52; // from the device 2, to it 5
    cfg.dwRadix = 3;                           // binary: the labels stay hexadecimal
    struct Case {
        uint32_t code;
        const char *text;
        int colour;
    } const cases[] = {
        {0x83000055, "CheckSum:55", 11},
        {0x42000055, "CheckSum:55", 14},
        {0x87030024, "Opcode:Counter(24)", 2},
        {0x46030012, "Mode:12", 5},
        {0x451400AB, "Summary CRC:AB", 5},
        {0x451E0010, "Address:10", 5},
        {0x8400037F, "D3: 7F", 2},
        {0x48000007, "Len:7", 5},
        {0x88000054, "Len:84", 2},
        {0x4E000000, "Wake", 5},
        {0x4C000077, "CMD:77", 5},
        {0x8B000088, "Transmit:88", 2},
        {0x4A0000BB, "Idle:BB", 5},
        {0x490000CC, "Sleep:CC", 5},
        {0x4D00005A, "Reserved:5A", 5},
        {0x0C000977, "CMD:77", 9}, // no direction: the colour index is bits 8-15
    };
    for (const Case &c : cases) {
        char text[64] = "x";
        // Cleared on every pass, so the 24 expected below must come from this call and not from
        // the one before.
        cfg.dwLabelStyle = 0;
        EXPECT_EQ(McSwi::LabelOf(&cfg, c.code, text, sizeof text), 1) << std::hex << c.code;
        EXPECT_STREQ(text, c.text) << std::hex << c.code;
        EXPECT_EQ(cfg.dwLabelFillColor, CColorPicker::GetColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(cfg.dwLabelTextColor, CColorPicker::GetTextColor(c.colour)) << std::hex << c.code;
        EXPECT_EQ(cfg.dwLabelStyle, 24u);
    }
    char text[16] = "keep";
    // Starts at 24 to show that an idle record resets the style itself.
    cfg.dwLabelStyle = 24;
    EXPECT_EQ(McSwi::LabelOf(&cfg, 0x0F000000, text, sizeof text), 0);
    EXPECT_STREQ(text, "Idle");
    EXPECT_EQ(cfg.dwLabelStyle, 0u);
    // Kind 1 has no text of its own: the call returns 1 and leaves the buffer as it was.
    std::strcpy(text, "keep");
    EXPECT_EQ(McSwi::LabelOf(&cfg, 0x81000012, text, sizeof text), 1);
    EXPECT_STREQ(text, "keep");
}
