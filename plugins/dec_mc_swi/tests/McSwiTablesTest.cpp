// The SWI flag and command tables: the matching rules on the rows the masks tell apart, and the
// opcode names against the table of Debian's sigrok atsha204a decoder.
#include "plugins/dec_mc_swi/McSwiTables.h"

#include "plugins/dec_mc_swi/tests/AtshaOpcodes.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace McSwi;

TEST(McSwiTables, LastMatchingRowWinsAndMasksTellRowsApart)
{
    struct Case {
        uint8_t opcode, p1, p2lo, p2hi;
        int row;
    } const cases[] = {
        {0x47, 0x04, 0xFF, 0xFF, 47}, // parameter 2 = FFFF
        {0x47, 0x04, 0x00, 0x05, 46}, // the high byte's low nibble is masked off
        {0x47, 0x04, 0x34, 0x12, -1}, // no row: the caller takes its most recent match
        {0x47, 0x00, 0x00, 0x00, 41},
        {0x47, 0xC2, 0x00, 0x7F, 45},
        {0x02, 0x82, 0x12, 0x34, 35}, // Read: any address
        {0x02, 0x03, 0x00, 0x00, -1},
        {0x16, 0x01, 0x00, 0x00, 22}, // Nonce: bit 0 of parameter 1 masked off
        {0x16, 0x01, 0x80, 0x00, 23},
        {0x17, 0x80, 0x00, 0x00, 20}, // Lock: any mode
        {0x17, 0x80, 0x01, 0x00, -1},
        {0x45, 0x82, 0x00, 0x04, 59}, // row 55 matches too, and the later row wins
        {0x45, 0x82, 0x00, 0x03, 59},
        {0x43, 0x0D, 0x00, 0x01, -1},
        {0x43, 0x0C, 0x00, 0x0F, 5},
        {0x51, 0x12, 0x34, 0x56, 1},
        {0x00, 0x12, 0x34, 0x56, 0},
        {0x99, 0x00, 0x00, 0x00, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchCommandRow(c.opcode, c.p1, c.p2lo, c.p2hi), c.row) << std::hex << int(c.opcode) << " "
                                                                          << int(c.p1);
    EXPECT_EQ(LastRowOfOpcode(0x47), 49);
    EXPECT_EQ(LastRowOfOpcode(0x12), 61);
    EXPECT_EQ(LastRowOfOpcode(0x99), -1);
    EXPECT_STREQ(CommandRowAt(3).labels->param2, "KeyID");
    EXPECT_STREQ(CommandRowAt(20).labels->param2, "Summary CRC");
    EXPECT_STREQ(CommandRowAt(33).labels->param1, "Zone Config");
    EXPECT_STREQ(CommandRowAt(62).name, "Reserved");
}

TEST(McSwiTables, FlagRows)
{
    EXPECT_EQ(FlagRowOf(0x77).kind, kKindCommand);
    EXPECT_EQ(FlagRowOf(0x88).kind, kKindTransmit);
    EXPECT_EQ(FlagRowOf(0xBB).kind, kKindIdle);
    EXPECT_EQ(FlagRowOf(0xCC).kind, kKindSleep);
    EXPECT_EQ(FlagRowOf(0x00).kind, kKindReserved);
    EXPECT_STREQ(FlagRowOf(0x5A).name, "Reserved");
}

// Every opcode both tables know carries the same name, except the one the newer devices renamed
// (30h: the older DevRev is Info now).
TEST(McSwiTables, OpcodeNamesAgreeWithSigroksAtsha204a)
{
    JX_REQUIRE_OR_SKIP(QFile::exists(AtshaDecoderPath()), "sigrok's atsha204a decoder is not installed");
    const std::map<int, std::string> theirs = AtshaOpcodes();
    ASSERT_EQ(theirs.size(), 20u);
    std::map<int, std::string> differing;
    int shared = 0;
    for (const auto &[opcode, name] : theirs) {
        const int row = LastRowOfOpcode(uint8_t(opcode));
        if (row < 0)
            continue;
        ++shared;
        if (name != CommandRowAt(row).name)
            differing[opcode] = name + "/" + CommandRowAt(row).name;
    }
    EXPECT_EQ(shared, 17);
    EXPECT_EQ(differing, (std::map<int, std::string>{{0x30, "DevRev/Info"}}));
}
