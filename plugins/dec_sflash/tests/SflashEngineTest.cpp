// The command table, its lookup and the dummy-clock rules, and the RPMC lines, in the test
// process.
#include "plugins/dec_sflash/RpmcInterpreter.h"
#include "plugins/dec_sflash/SflashBusEngine.h"
#include "plugins/dec_sflash/SflashCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sflash;

namespace {

// Copies the lines out so that a test can compare the whole output with one vector, where an
// extra, missing or reordered line fails as well as a wrong text.
std::vector<std::string> linesOf(const RpmcInterpreter &r)
{
    std::vector<std::string> out;
    for (int i = 0; i < r.LineCount(); ++i)
        out.push_back(r.Line(i));
    return out;
}

} // namespace

TEST(SflashCommandTable, FirstMatchPerOpcodeAndLengthsInBits)
{
    PartDescriptor part;
    LoadBuiltIn(part);
    EXPECT_EQ(part.HeaderWord(0), 7u);
    CurrentCommand c;
    uint8_t index = 0;
    // RDSCUR stands in the table under two opcodes, 0x2B and 0x48, so the short name alone does
    // not tell which row matched; the index does.
    ASSERT_TRUE(Lookup(part, 0x2B, false, &c, &index));
    EXPECT_STREQ(part.table[index].shortName, "RDSCUR");
    EXPECT_EQ(index, 24);
    ASSERT_TRUE(Lookup(part, 0x48, false, &c, &index));
    EXPECT_STREQ(part.table[index].shortName, "RDSCUR");
    EXPECT_EQ(c.dummyBits, 8);
    // 0x60 and 0xC7 have neighbouring rows, 9 and 10. Units carry this index, so inserting a row
    // before them changes the codes that other tests expect.
    ASSERT_TRUE(Lookup(part, 0x60, false, &c, &index));
    EXPECT_EQ(index, 9);
    ASSERT_TRUE(Lookup(part, 0xC7, false, &c, &index));
    EXPECT_EQ(index, 10);
    ASSERT_TRUE(Lookup(part, 0x9F, false, &c, &index));
    // CurrentCommand counts bits while the descriptor counts bytes: 4 data bytes become 32.
    EXPECT_EQ(c.dataBits, 32);
    // A failed lookup still fills both results: the index becomes kUnknownIndex, the flags 1 and
    // the four lengths 0, so nothing of the 0x9F match before it stays behind.
    EXPECT_FALSE(Lookup(part, 0x77, false, &c, &index));
    EXPECT_EQ(index, kUnknownIndex);
    EXPECT_EQ(c.flags, 1u);
    EXPECT_EQ(c.addressBits + c.modeBits + c.dummyBits + c.dataBits, 0);
    // The descriptor flags of an unknown command are 0, unlike the 1 that Lookup puts in the
    // current command.
    EXPECT_EQ(DescriptorFlags(part, kUnknownIndex), 0u);
    // The built-in set fills rows 0 to 112. Row 113 carries the end mark, an address length of
    // 0xFF, and is not a command.
    EXPECT_EQ(part.table[112].opcode, 0x99);
    EXPECT_EQ(part.table[113].addressBytes, 0xFF);
}

TEST(SflashCommandTable, Rems4DummyInBytesOrBits)
{
    PartDescriptor part;
    LoadBuiltIn(part);
    CurrentCommand c;
    uint8_t index = 0;
    ASSERT_TRUE(Lookup(part, 0xDF, false, &c, &index));
    // The dummy entry of this row is 64. Without part flag 0x100 it counts bytes, 64 x 8 = 512
    // bits; with the flag it already counts bits and stays 64.
    EXPECT_EQ(c.dummyBits, 512);
    // The table is not loaded again, so the flag has to take effect at lookup time.
    part.flags = 0x100;
    ASSERT_TRUE(Lookup(part, 0xDF, false, &c, &index));
    EXPECT_EQ(c.dummyBits, 64);
}

TEST(SflashCommandTable, ALookupOnQuadLanesSkipsFlagBit14)
{
    PartDescriptor part;
    LoadBuiltIn(part);
    part.table[4].flags |= uint64_t(1) << 14; // the first 0xEB
    // Row 30 becomes a second 0xEB row behind row 4. Its flags, 0x85, leave bit 14 clear, so it is
    // the one a quad lookup can take.
    part.table[30] = part.table[4];
    part.table[30].flags = 0x85;
    CurrentCommand c;
    uint8_t index = 0;
    // Off quad lanes bit 14 does not matter and the first match wins.
    ASSERT_TRUE(Lookup(part, 0xEB, false, &c, &index));
    EXPECT_EQ(index, 4);
    ASSERT_TRUE(Lookup(part, 0xEB, true, &c, &index));
    EXPECT_EQ(index, 30);
    // The flags come from the row that matched, not from the first row with the opcode.
    EXPECT_EQ(c.flags, 0x85u);
}

TEST(SflashCommandTable, DefaultPartAndAnUnknownId)
{
    PartDescriptor part;
    EXPECT_TRUE(LoadPart(part, kDefaultPartId));
    EXPECT_EQ(part.id, kDefaultPartId);
    EXPECT_NE(part.flags & 0x2, 0u);
    // An id without a part returns false but leaves the descriptor filled with the built-in set,
    // replacing the default part loaded before.
    EXPECT_FALSE(LoadPart(part, 0x55000000));
    EXPECT_EQ(part.HeaderWord(0), 7u); // the built-in part
    // The parts cover the flags the dialog switches on.
    uint32_t all = 0;
    // The flags are joined over the whole list, so each bit below needs at least one part that has
    // it, not one part with them all.
    for (const PartRecord &p : Parts())
        all |= p.flags;
    for (uint32_t f : {0x2u, 0x200u, 0x400u, 0x800u, 0x1000u, 0x2000u, 0x8000u, 0x20000u})
        EXPECT_NE(all & f, 0u) << std::hex << f;
}

// Every family at every code 0-15 and lane mode: no read outside a table, no negative count.
TEST(SflashDummyRules, EveryFamilyCodeAndLaneStaysInItsTables)
{
    // Starts at -1 so that a family below the valid numbers is run too.
    for (int family = -1; family <= 9; ++family)
        for (int code = 0; code <= 15; ++code)
            for (int lanes = kX1; lanes <= kX8; ++lanes)
                for (int modeBits : {0, 8})
                    for (uint8_t opcode : {0x0B, 0xEB, 0xFD, 0x85}) {
                        // A fresh engine for each combination, because the rule rewrites the dummy
                        // count and one result must not be the next one's input.
                        SflashBusEngine e;
                        CurrentCommand c;
                        c.opcode = opcode;
                        c.addressBits = 24;
                        // Some rules subtract the mode bits from a table value, so both 0 and 8
                        // are tried to catch a count going below zero.
                        c.modeBits = modeBits;
                        c.dummyBits = 8;
                        c.flags = 1;
                        e.SetCurrentForTest(c);
                        e.SetLaneModeForTest(lanes);
                        e.SetDummyState(family, code, true);
                        e.RunDummyRule();
                        EXPECT_GE(e.Current().dummyBits, 0) << family << " " << code << " " << lanes;
                    }
}

TEST(SflashDummyRules, TableValues)
{
    struct Row {
        int family, code, lanes, modeBits, dummyBefore;
        uint8_t opcode;
        int dummyAfter;
    };
    // The dummy count starts at 8 in each row, so a rule that does not apply shows as 8
    // afterwards. Where M is subtracted, the table value is the result plus the mode bits: family
    // 5, code 1 on x4 gives 24 - 8 = 16. Family 8 shows the opcode deciding: code 5 gives 5 for
    // 0x0B and leaves 0x85 at 8.
    const Row rows[] = {
        {4, 2, kX1, 0, 8, 0x0B, 32},   // B[2]
        {4, 9, kX1, 0, 8, 0x0B, 8},    // outside B: unchanged
        {5, 1, kX1, 0, 8, 0x0B, 8},    // only on x4
        {5, 1, kX4, 8, 8, 0x0B, 16},   // B[1] - M
        {9, 3, kX4, 0, 8, 0x0B, 40},   // G[x4][3]
        {9, 7, kX4, 0, 8, 0x0B, 8},    // outside G: unchanged
        {2, 1, kX1, 0, 8, 0x0B, 8},    // H[0][0][1]
        {2, 2, kX1, 0, 8, 0xEB, 20},   // H[0][row 4][2]
        {2, 0, kX1, 0, 8, 0xBD, 24},   // I[0][3][0]
        {2, 0, kX1, 0, 8, 0xFD, 8},    // no row for 0xF-: unchanged
        {3, 15, kX4, 8, 8, 0x0B, 32},  // E[x4] - M
        {3, 3, kX2, 0, 8, 0x0B, 6},    // F[x2] x 3
        {7, 2, kX4, 0, 8, 0xEB, 12},   // C[2] + 4
        {7, 2, kX1, 0, 8, 0x0B, 9},    // c + 7
        {8, 5, kX1, 0, 8, 0x0B, 5},
        {8, 5, kX1, 0, 8, 0x85, 8},
        {6, 3, kX1, 0, 8, 0x0B, 21},   // (10 - 3) x 2 + 7
    };
    for (const Row &r : rows) {
        SflashBusEngine e;
        CurrentCommand c;
        c.opcode = r.opcode;
        c.addressBits = 24;
        c.modeBits = r.modeBits;
        c.dummyBits = r.dummyBefore;
        c.flags = 1;
        // Command, lane mode and dummy state must all be set before the rule runs, since it reads
        // them and changes the current command in place.
        e.SetCurrentForTest(c);
        e.SetLaneModeForTest(r.lanes);
        e.SetDummyState(r.family, r.code, true);
        e.RunDummyRule();
        // The opcode is cast because a uint8_t would print as a character.
        EXPECT_EQ(e.Current().dummyBits, r.dummyAfter) << r.family << " " << r.code << " " << int(r.opcode);
    }
}

TEST(SflashRpmc, StatusReads)
{
    RpmcInterpreter r;
    r.OnCommand(0x96);
    // Five bytes are more than the lone status byte but too few for the full answer, which brings
    // the closing "Incomplete data" line. In 0x81 the low bit adds BUSY; 0x80 below has only the
    // completion line.
    for (int i = 0; i < 5; ++i)
        r.OnData(i == 0 ? 0x81 : 0);
    ASSERT_TRUE(r.Interpret());
    EXPECT_EQ(linesOf(r), (std::vector<std::string>{"RPMC Status: 81", "  - Successful Completion", "  - BUSY",
                                                     "Incomplete data: only 5 bytes available"}));
    // Clear drops the collected bytes and lines, so the next command starts from nothing.
    r.Clear();
    r.OnCommand(0x96);
    r.OnData(0x80);
    ASSERT_TRUE(r.Interpret());
    EXPECT_EQ(linesOf(r), (std::vector<std::string>{"RPMC Status: 80", "  - Successful Completion"}));
    r.Clear();
    // 0x03 is not an RPMC command, so Interpret refuses it even though data has arrived.
    r.OnCommand(0x03);
    r.OnData(1);
    EXPECT_FALSE(r.Interpret());
}

TEST(SflashRpmc, OperationCommands)
{
    RpmcInterpreter r;
    r.OnCommand(0x9B);
    r.OnData(0);
    r.OnData(0x01);
    r.OnData(0);
    // After the type, counter address and reserved bytes come 37 more: 32 fill the root key (00 to
    // 1F) and the last 5 (20 to 24) begin the signature.
    for (int i = 0; i < 37; ++i)
        r.OnData(uint8_t(i));
    ASSERT_TRUE(r.Interpret());
    std::vector<std::string> lines = linesOf(r);
    // Three header lines, the key title, four lines of eight key bytes, the signature title and
    // one short line: 10 in all.
    ASSERT_EQ(lines.size(), 3u + 1 + 4 + 1 + 1);
    EXPECT_EQ(lines[0], "Write Root Key Register (00)");
    EXPECT_EQ(lines[1], "Addr Counter[7:0]: 01");
    EXPECT_EQ(lines[3], "RootKey[255:0]:");
    EXPECT_EQ(lines[4], "  00 01 02 03 04 05 06 07 ");
    EXPECT_EQ(lines[8], "TruncatedSign[223:0]:");
    EXPECT_EQ(lines[9], "  20 21 22 23 24 ");
    r.Clear();
    r.OnCommand(0x9B);
    // Type 7 is unknown, so only the three header bytes are shown and the 9 after them gets no
    // line.
    for (uint8_t b : {7, 2, 0, 9})
        r.OnData(b);
    ASSERT_TRUE(r.Interpret());
    EXPECT_EQ(linesOf(r), (std::vector<std::string>{"Reserved/Unknown Command", "Addr Counter[7:0]: 02", "Reserved: 00"}));
    r.Clear();
    r.OnCommand(0x9B);
    // Type 2 takes four counter bytes after the header, which fill its 32 bits and print on one
    // line without the indent used for the key.
    for (uint8_t b : {2, 0, 0, 0xA, 0xB, 0xC, 0xD})
        r.OnData(b);
    ASSERT_TRUE(r.Interpret());
    EXPECT_EQ(linesOf(r), (std::vector<std::string>{"Increase Monotonic Counter (02)", "Addr Counter[7:0]: 00",
                                                     "Reserved: 00", "CounterData[31:0]:", "0A 0B 0C 0D "}));
}
