// The DALI command tables walked once each against the lists they are written from: the command
// codes and their entries, the control-gear, special, device and C1h names, and every answer
// description of the 300 command codes by kind.
#include "plugins/dec_dali/DaliTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Dali;

// The table has three stretches: entries 0 to 15 are empty, 16 to 47 hold the special commands and
// 48 to 303 the command codes 0 to 255. The loops below cover them in that order.
TEST(DaliTables, CommandTableEntriesAndCodes)
{
    for (int e = 0; e < 16; ++e) {
        EXPECT_EQ(DaliCommandTable(e).code, 0u) << e;
        EXPECT_STREQ(DaliCommandTable(e).name, "") << e;
    }
    for (uint32_t a = 0xA1; a <= 0xDF; a += 2) {
        // The address byte without its lowest bit, cut to six bits, is the entry: 0xA1 gives 80 &
        // 63 = 16 and 0xDF gives 111 & 63 = 47.
        const int entry = int((a >> 1) & 63);
        EXPECT_EQ(DaliCommandTable(entry).code, SpecialCommandCode(a)) << a;
        // Special codes follow on from the 256 command codes, one for each odd address byte: 0xBB
        // gives 256 + 26 / 2 = 269, the code under which its answers are described.
        EXPECT_EQ(SpecialCommandCode(a), 256 + (a - 0xA1) / 2) << a;
    }
    for (int op = 0; op < 256; ++op)
        EXPECT_EQ(DaliCommandTable(48 + op).code, uint32_t(op));
    EXPECT_EQ(SpecialCommandCode(0xA1), 256u);
    EXPECT_EQ(SpecialCommandCode(0xC1), 272u);
    EXPECT_STREQ(SpecialCommandName(0xA1), "TERMINATE");
    EXPECT_STREQ(SpecialCommandName(0xA3), "DATA TRANSFER REGISTER (DTR)");
    EXPECT_STREQ(SpecialCommandName(0xBB), "QUERY SHORT ADDRESS");
    EXPECT_STREQ(SpecialCommandName(0xBF), "RESERVED");
    EXPECT_STREQ(SpecialCommandName(0xC1), "ENABLE DEVICE TYPE");
    EXPECT_STREQ(SpecialCommandName(0xDF), "RESERVED");
}

TEST(DaliTables, ControlGearNamesByRange)
{
    // Built by a lambda called on the spot, so that the set can be const although loops fill it.
    const std::set<int> reserved = [] {
        std::set<int> r{9, 156, 159, 169, 171, 172, 174, 175};
        for (int op = 11; op <= 15; ++op)
            r.insert(op);
        for (int op = 38; op <= 41; ++op)
            r.insert(op);
        for (int op = 49; op <= 63; ++op)
            r.insert(op);
        for (int op = 129; op <= 143; ++op)
            r.insert(op);
        for (int op = 197; op <= 200; ++op)
            r.insert(op);
        for (int op = 202; op <= 223; ++op)
            r.insert(op);
        return r;
    }();
    // Outside the reserved codes and the block from 224 up, this loop only rules out the name
    // RESERVED. No reserved code lies at 224 or above, so the order of the first two branches does
    // not matter.
    for (int op = 0; op < 256; ++op) {
        const std::string name = ControlGearName(uint32_t(op));
        if (reserved.count(op))
            EXPECT_EQ(name, "RESERVED") << op;
        else if (op >= 224)
            EXPECT_EQ(name, "APPLICATION EXTENDED COMMANDS") << op;
        else
            EXPECT_NE(name, "RESERVED") << op;
    }
    // Six blocks of sixteen codes carry their offset in the name: code 179 is 176 + 3 and must
    // read QUERY SCENE 3 LEVEL, with the number in the middle.
    for (int k = 0; k < 16; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(ControlGearName(uint32_t(16 + k)), "GO TO SCENE " + n);
        EXPECT_EQ(ControlGearName(uint32_t(64 + k)), "STORE THE DTR AS SCENE " + n);
        EXPECT_EQ(ControlGearName(uint32_t(80 + k)), "REMOVE FROM SCENE " + n);
        EXPECT_EQ(ControlGearName(uint32_t(96 + k)), "ADD TO GROUP " + n);
        EXPECT_EQ(ControlGearName(uint32_t(112 + k)), "REMOVE FROM GROUP " + n);
        EXPECT_EQ(ControlGearName(uint32_t(176 + k)), "QUERY SCENE " + n + " LEVEL");
    }
    EXPECT_STREQ(ControlGearName(144), "QUERY STATUS");
    EXPECT_STREQ(ControlGearName(201), "WRITE MEMORY LOCATION - NO REPLY");
}

TEST(DaliTables, DeviceAndExtendedSpecialNames)
{
    int named = 0;
    // The comparison binds tighter than the addition, so each non-empty name adds one. A code
    // without a name must still give a readable empty string, as its first character is read.
    for (uint32_t op = 0; op < kDeviceCommandCount; ++op)
        named += DaliDeviceCommandNames(op)[0] != 0;
    EXPECT_EQ(named, 43);
    EXPECT_STREQ(DaliDeviceCommandNames(48), "QUERY DEVICE STATUS");
    EXPECT_STREQ(DaliDeviceCommandNames(26), "ADD TO DEVICE GROUPS 16-31 ( DTR2:DTR1 )");
    EXPECT_STREQ(DaliDeviceCommandNames(73), "");
    int extended = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        const bool has = DaliExtendedSpecialNames(i)[0] != 0;
        extended += has;
        // A name must exist exactly when one of the two predicates accepts the byte, so a new name
        // needs its predicate changed too.
        EXPECT_EQ(has, ExtendedSpecialTakesData(i) || ExtendedSpecialWithoutData(i)) << i;
        // The cast matters where char is signed: a byte of 128 or more would be negative there and
        // pass the comparison.
        for (const char *p = DaliExtendedSpecialNames(i); *p; ++p)
            EXPECT_LT(uint8_t(*p), 128) << i; // labels and report cells are bytes
    }
    EXPECT_EQ(extended, 17);
    EXPECT_STREQ(DaliExtendedSpecialNames(33), "WRITE MEMORY LOCATION - NO REPLY (DTR1, DTR0, data)");
}

TEST(DaliTables, EveryAnswerDescriptionByKind)
{
    // Indexed by the answer byte, 0 to 6. The trailing spaces in two of the texts are part of what
    // is compared.
    const char *const types[] = {"device for fluorescent lamps", "device for emergency lighting",
                                 "device for HID lamps", "device for low voltage halogen lamps",
                                 "device for dimming of incandescent lamps ",
                                 "device for conversion of digital signals according E.4 into d.c. signals according E.2",
                                 "device for light-emitting diodes (LED) "};
    auto hex = [](uint32_t b) {
        char s[16];
        std::snprintf(s, sizeof s, "(0x%02Xh)", b);
        return std::string(s);
    };
    // For these codes only 0xFF means yes; every other byte, 0xFE included, is described as No.
    const std::set<uint32_t> yesNo{145, 146, 147, 148, 149, 150, 155, 260, 268};
    const std::set<uint32_t> level = [] {
        std::set<uint32_t> s{160, 161, 162, 163, 164};
        for (uint32_t c = 176; c <= 191; ++c)
            s.insert(c);
        return s;
    }();
    const std::set<uint32_t> random{194, 195, 196, 264, 265, 266};
    // The range runs past the last special code, 287, so codes without an entry are checked as
    // well.
    for (uint32_t code = 0; code < 300; ++code) {
        for (uint32_t b = 0; b < 256; ++b) {
            std::string expected;
            if (yesNo.count(code))
                expected = b == 0xFF ? "Yes" : "No";
            else if (code == 153)
                expected = b < 7 ? types[b] : "";
            else if (level.count(code))
                expected = "level = " + std::to_string(b);
            else if (random.count(code))
                expected = "random address = " + std::to_string(b);
            else if (code == 151)
                expected = "VERSION NUMBER = " + std::to_string(b);
            else if (code == 154)
                expected = "PHYSICAL MIN. LEVEL = " + std::to_string(b);
            else if (code == 257)
                expected = "DTR = " + std::to_string(b);
            else if (code == 192 || code == 193)
                expected = "not belonging to group, belonging to group" + std::to_string(b & 1);
            else if (code == 269)
                expected = (b >= 1 && b <= 127 ? "0AAAAAA1 = " : "MASK") + std::to_string(b);
            // The byte in hex closes every description. For a code of no kind above, and for
            // device types from 7 up, it is the whole text.
            expected += hex(b);
            // An assertion rather than an expectation, so that one wrong kind stops the test
            // instead of reporting up to 256 bytes for each code.
            ASSERT_EQ(DescribeResponse(code, b), expected) << code << " " << b;
        }
    }
    // Literal texts pin the format independently of the expectations composed above. Code 4095
    // lies far outside the loop and must still give the bare hex byte.
    EXPECT_EQ(DescribeResponse(146, 0xFF), "Yes(0xFFh)");
    EXPECT_EQ(DescribeResponse(160, 0xFE), "level = 254(0xFEh)");
    EXPECT_EQ(DescribeResponse(192, 0x01), "not belonging to group, belonging to group1(0x01h)");
    EXPECT_EQ(DescribeResponse(269, 0xFF), "MASK255(0xFFh)");
    EXPECT_EQ(DescribeResponse(144, 0x05), "(0x05h)");
    EXPECT_EQ(DescribeResponse(153, 0x03), "device for low voltage halogen lamps(0x03h)");
    EXPECT_EQ(DescribeResponse(4095, 0x12), "(0x12h)");
}
