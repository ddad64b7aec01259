// The PID table against the four-bit identifiers of the USB definition: each byte carries its
// complement, and its line pattern is that byte sent in NRZI after the SYNC's closing K.
#include "plugins/framework/usb/UsbPid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(UsbPid, PatternsAreTheIdentifiersOnTheLine)
{
    struct Case {
        const char *name;
        uint8_t pid;
    } const cases[] = {{"SOF", 0x5},   {"SETUP", 0xD}, {"IN", 0x9},  {"OUT", 0x1},   {"DATA0", 0x3}, {"DATA1", 0xB},
                       {"ACK", 0x2},   {"NAK", 0xA},   {"STALL", 0xE}, {"PRE", 0xC}, {"EXT", 0x0}};
    ASSERT_EQ(UsbPid::kPidCount, int(std::size(cases)) + 1);
    std::set<uint8_t> patterns;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const UsbPid::PidEntry &e = UsbPid::kPids[i];
        EXPECT_EQ(std::string(e.name), cases[i].name);
        const uint8_t byte = uint8_t(cases[i].pid | (~cases[i].pid & 0xF) << 4);
        EXPECT_EQ(e.pidByte, byte) << e.name;
        // NRZI by hand: the line after the SYNC is K (0); a 0 bit toggles it.
        int level = 0;
        uint8_t levels = 0;
        for (int b = 0; b < 8; ++b) {
            level ^= ((byte >> b) & 1) ? 0 : 1;
            levels = uint8_t(levels << 1 | level);
        }
        EXPECT_EQ(e.pattern, levels) << e.name;
        EXPECT_EQ(UsbPid::FromPattern(levels), &e);
        EXPECT_EQ(UsbPid::FromPidByte(byte), &e);
        EXPECT_EQ(UsbPid::ListedIndex(levels), i < 10 ? int(i) : -1);
        patterns.insert(levels);
    }
    EXPECT_EQ(patterns.size(), std::size(cases));
    // The SYNC from idle J: K J K J K J K K.
    EXPECT_EQ(UsbPid::LevelsOfByte(0x80, 1), UsbPid::kSync);
    EXPECT_EQ(UsbPid::FromPattern(0x55), nullptr);
}

// The USB 2.0 names of the four-bit codes agree with the identifiers' table where both name a
// code, and read only the low four bits.
TEST(UsbPid, CodeNamesAgreeWithTheTable)
{
    for (int i = 0; i < UsbPid::kPidCount; ++i) {
        const UsbPid::PidEntry &e = UsbPid::kPids[i];
        const std::string name = e.name;
        if (name == "PRE" || name == "EXT" || name == "SYNC")
            continue; // PRE/ERR in USB 2.0, and no code of their own here
        EXPECT_EQ(std::string(UsbPid::CodeName(e.pidByte & 15)), name) << name;
    }
    EXPECT_STREQ(UsbPid::CodeName(0x0C), "PRE/ERR");
    EXPECT_STREQ(UsbPid::CodeName(0x00), "RESERVED");
    EXPECT_STREQ(UsbPid::CodeName(0xF4), "PING");
    EXPECT_STREQ(UsbPid::CodeName(0x0F), "MDATA");
}
