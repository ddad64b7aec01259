// The PS/2 name tables: their row counts, the break codes made from the make codes by each set's
// rule, and the look-ups the Part's cases name (set 3's doubled codes find their first row).
#include "plugins/dec_ps2/PS2NameTables.h"

#include <gtest/gtest.h>

#include <set>

using namespace Ps2;

namespace {

// Counts the rows in front of the end marker, so the marker is not counted and a table without one
// would be read past its end.
int rows(NameTable t)
{
    int n = 0;
    for (const PS2NameRow *r = Table(t); r->code != kTableEnd; ++r)
        ++n;
    return n;
}

std::string name(NameTable t, uint64_t code)
{
    // The string starts empty and is all the tests compare; the return value of the look-up is
    // dropped.
    std::string s;
    LookupName(t, code, &s);
    return s;
}

} // namespace

TEST(Ps2NameTables, RowCounts)
{
    // The break tables of sets 1 and 2 are one row shorter than their make tables, while set 3 has
    // 104 rows in both. Adding or removing a table row means changing its count here.
    const std::pair<NameTable, int> counts[] = {
        {NameTable::kSet1Make, 125},       {NameTable::kSet1Break, 124},    {NameTable::kSet2Make, 125},
        {NameTable::kSet2Break, 124},      {NameTable::kSet3Make, 104},     {NameTable::kSet3Break, 104},
        {NameTable::kKeyboardCommands, 17}, {NameTable::kMouseCommands, 16}, {NameTable::kMouseIds, 3},
        {NameTable::kSampleRates, 7},      {NameTable::kResolutions, 4},    {NameTable::kTypematicRates, 31}};
    for (const auto &c : counts)
        EXPECT_EQ(rows(c.first), c.second) << int(c.first);
}

TEST(Ps2NameTables, LookUps)
{
    EXPECT_EQ(name(NameTable::kSet2Make, 0x1c), "A");
    // Codes are packed with the first byte sent as the most significant. Set 2 puts 0xf0 before
    // the last byte, so 1c becomes f01c and e075 becomes e0f075.
    EXPECT_EQ(name(NameTable::kSet2Break, 0xf01c), "A");
    EXPECT_EQ(name(NameTable::kSet2Break, 0xe0f075), "Up Arrow");
    EXPECT_EQ(name(NameTable::kSet2Make, 0xe034), "(Multimedia) Play / Pause");
    EXPECT_EQ(name(NameTable::kSet1Make, 0xe022), "(Multimedia) Play");
    // Set 1 marks a break by adding 0x80 to the code byte: 1e gives 9e and e048 gives e0c8.
    EXPECT_EQ(name(NameTable::kSet1Break, 0x9e), "A");
    EXPECT_EQ(name(NameTable::kSet1Break, 0xe0c8), "Up Arrow");
    EXPECT_EQ(name(NameTable::kSet1Break, 0xe0b7e0aa), "Print Screen");
    EXPECT_EQ(name(NameTable::kSet2Break, 0xe0f07ce0f012ull), "Print Screen");
    // Pause takes eight bytes in set 2 and fills the whole uint64_t.
    EXPECT_EQ(name(NameTable::kSet2Make, 0xe11477e1f014f077ull), "Pause");
    EXPECT_EQ(name(NameTable::kSet1Make, 0xe11d45e19dc5ull), "Pause");
    EXPECT_EQ(name(NameTable::kSet3Make, 0x4e), "-");
    EXPECT_EQ(name(NameTable::kSet3Make, 0x4a), "Keypad /");
    EXPECT_EQ(name(NameTable::kSet3Make, 0x8b), "Left Windows");
    EXPECT_EQ(name(NameTable::kSet3Make, 0x69), "keypad 1");
    EXPECT_EQ(name(NameTable::kSet3Break, 0xf01c), "A");
    EXPECT_EQ(name(NameTable::kTypematicRates, 0x15), "Not in Table");
    EXPECT_EQ(name(NameTable::kMouseCommands, 0xe8), "Set Resolution");
    // Sets 1 and 2 have no code twice.
    for (NameTable t : {NameTable::kSet1Make, NameTable::kSet1Break, NameTable::kSet2Make, NameTable::kSet2Break}) {
        // A new set for each table lets two tables share a code; insert reports false for a repeat
        // within one table.
        std::set<uint64_t> seen;
        for (const PS2NameRow *r = Table(t); r->code != kTableEnd; ++r)
            EXPECT_TRUE(seen.insert(r->code).second) << std::hex << r->code;
    }
}
