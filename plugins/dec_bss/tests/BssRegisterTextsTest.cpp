// The regulator chip's register texts as the detail report shows them: each register's lines
// for the byte, what carries from one frame to the next (the time scale, the DF monitor), and
// the numbers under a comma locale.
#include "plugins/dec_bss/BssRegisterTexts.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace Bss;

namespace {

// Feeds single register bytes to RegisterText and compares the lines it produces. The helper takes
// the carried state by reference, expects the call to succeed and returns the text, so a test
// decides whether its frames are independent (a fresh state for each) or follow one another (one
// shared state). The rw argument is 0 for a read and 1 for a write, and some registers explain a
// byte differently for the two. With a shared state the order of calls matters, since registers 2
// and 4 influence later texts.
std::string text(RegisterTextState &s, int reg, int rw, uint8_t v)
{
    std::string out;
    EXPECT_TRUE(RegisterText(s, reg, rw, v, out)) << reg;
    return out;
}

} // namespace

TEST(BssRegisterTexts, EveryRegisterExplainsItsFields)
{
    struct Row {
        int reg, rw;
        uint8_t v;
        const char *text;
    };
    // The byte is cut at the bit ranges named in the text. 0xC5 is 11 000101: field 3 gives 3 x 3
    // s = 9 s and field 5 gives 11.1 V. For a read of register 2, 0xE5 has 5 in its low five bits,
    // so the range runs from 5 x 3.125 = 15.625 to 6 x 3.125 = 18.750 %. An rw of 2 is neither
    // read nor write and succeeds with an empty text.
    const Row rows[] = {
        {0, 1, 0xC5,
         "[7:6]    Load Response Control Ramp Time = 3h (9 s)\n"
         "         (+/- 10% at 25 Celsius degree,\n"
         "           +/- 15% over temperature range)\n"
         "[5:0]    Output Voltage Regulation = 05h (11.1 V)\n"},
        {0, 0, 0x00,
         "[7:6]    Load Response Control Ramp Time = 0h (0 s)\n"
         "         (+/- 10% at 25 Celsius degree,\n"
         "           +/- 15% over temperature range)\n"
         "[5:0]    Output Voltage Regulation = 00h (0.0 V)\n"},
        {1, 1, 0xF1,
         "[7:5]    Extension of LRC Ramp Time = 7h (16.5 s)\n"
         "         (+/- 10% at 25 Celsius degree,\n"
         "         +/- 15% over temperature range)\n"
         "[6]      Selection Register = 1h (Register 1 Activate)\n"
         "[3:1]    tbd\n"
         "[0]      LR Cut = 1h (LRC Mode)\n"},
        {1, 0, 0xFE, "[0]      LR Cut Bit = 0 (Default Mode)\n"},
        {2, 0, 0xE5,
         "[7:5]    Error Display = 7h\n"
         "           Err: Thermal Shutdown\n"
         "           Err: No pahse duty cycle\n"
         "           Err: Under Voltage/Over Voltage\n"
         "[4:0]    DF Monitor = 05h (15.625% ~ 18.750%)\n"},
        {2, 1, 0x08,
         "[7:5]    tbd\n"
         "[4:2]    DF Limitation = 2h (28 %)\n"
         "[1:0]    tbd\n"},
        {2, 2, 0x08, ""},
        {3, 0, 0x7E,
         "[7:6]    Rough DF Monitor = 1h (50 < x < 75%)\n"
         "[5:0]    Field Current Monitor = 3Eh (7.675A ~ 7.750A)\n"},
        {3, 0, 0xC9,
         "[7:6]    Rough DF Monitor = 3h (Full Field%)\n"
         "[5:0]    Field Current Monitor = 09h (1.125A ~ 1.250A)\n"},
        {3, 1, 0x06,
         "[7:6]    tbd\n"
         "[5:1]    Field Current Limitation = 03h (0.50A ~ 0.75A)\n"
         "[0]      tbd\n"},
        {3, 1, 0x01,
         "[7:6]    tbd\n"
         "[5:1]    Field Current Limitation = 00h (No Limitation)\n"
         "[0]      tbd\n"},
        {4, 0, 0x01,
         "[7]      Testing Monitor = 0h (Otherwise)\n"
         "[6:2]    tbd\n"
         "[1]      Time Scale Select = 0h (Scale: 3s)\n"
         "[0]      Pole Select = 1h (Alternator Poles = 16)\n"},
        {5, 1, 0x0A,
         "[7:6]    tbd\n"
         "[5:1]    Device Temperature = 05h (<= 0 Celsius degree)\n"
         "[0]      tbd\n"},
        {5, 0, 0x3E,
         "[7:6]    tbd\n"
         "[5:1]    Device Temperature = 1Fh (>= 160 Celsius degree)\n"
         "[0]      tbd\n"},
        {6, 0, 0xB3,
         "[7:5]    Supplier Code = 5h\n"
         "[4:0]    Type Code = 13h\n"},
        {7, 0, 0x5A,
         "[7:6]    BSS Type = 1h (BSS-2)\n"
         "[5:4]    Rated Voltage = 1h (42V)\n"
         "[3:0]    Silicon Version = Ah (11th)\n"},
    };
    for (const Row &row : rows) {
        // A new state for each row keeps a time scale or DF monitor from an earlier row out of
        // this one.
        RegisterTextState s;
        EXPECT_EQ(text(s, row.reg, row.rw, row.v), row.text) << row.reg << " " << int(row.v);
    }
    RegisterTextState s;
    // Filled beforehand, so the check below proves that a refused register also empties the
    // output.
    std::string out = "x";
    EXPECT_FALSE(RegisterText(s, 8, 0, 0, out)) << "a register past the table";
    EXPECT_TRUE(out.empty());
}

TEST(BssRegisterTexts, TheTimeScaleAndTheDfMonitorCarryToLaterFrames)
{
    RegisterTextState s;
    EXPECT_NE(text(s, 2, 0, 0x00).find("No Error\n[4:0]    DF Monitor = 00h (0.000% ~ 3.125%)"), std::string::npos);
    // Limitation 1 has no fixed figure: it repeats the upper bound of the last DF monitor read,
    // 3.125 from the call above. Limitation 2 in the table reads 28 % instead.
    EXPECT_NE(text(s, 2, 1, 0x04).find("DF Limitation = 1h (3.125000 %)"), std::string::npos);
    EXPECT_NE(text(s, 0, 1, 0x40).find("= 1h (3 s)"), std::string::npos);
    // Bit 1 of register 4 selects the 5 s scale. The byte 0x40, ramp field 1, gave 3 s before this
    // call and gives 5 s after it.
    text(s, 4, 1, 0x02);
    EXPECT_TRUE(s.timeScale);
    EXPECT_NE(text(s, 0, 1, 0x40).find("= 1h (5 s)"), std::string::npos);
    EXPECT_NE(text(s, 3, 0, 0x3F).find("= 3Fh (> 7.75A)"), std::string::npos);
}

TEST(BssRegisterTexts, NumbersKeepTheirPointUnderACommaLocale)
{
    // setlocale returns null and leaves the locale as it was when the name is not installed, hence
    // the second spelling.
    const char *de = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!de)
        de = std::setlocale(LC_NUMERIC, "de_DE");
    RegisterTextState s;
    EXPECT_NE(text(s, 0, 1, 0xC5).find("(11.1 V)"), std::string::npos);
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_NUMERIC, "C");
}
