// The compiled part database against its one data file (read here on its own) and against what
// the catalogue says of it: vendors and parts in order, the command sets C1..C31 opcode by opcode,
// the unknown-opcode entries, the sets a reading-mode switch moves between, timings and registers.
#include "plugins/dec_spi_nand/NandDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps empty items between separators but not after the last one, because getline finds nothing
// left to read there: "a||b" gives three items and "a|b|" gives two. An empty line gives none.
std::vector<std::string> split(const std::string &line, char by)
{
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string item; std::getline(s, item, by);)
        out.push_back(item);
    return out;
}

// The vendors stay in file order because the tests index them with the database's own numbers.
// Each part row keeps its split columns with the word "part" in column 0, so the name is column 1.
struct DataFile {
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> vendors;
    std::map<int, std::vector<int>> sets; // set number -> opcodes
};

// Reads the file line by line, choosing by the first column. A part row joins the vendor read
// last, so a vendor line has to come before its parts. If the file cannot be opened the result is
// empty, and the size checks in the tests stop them before they index it.
DataFile readDataFile()
{
    DataFile d;
    std::ifstream in(JX_NAND_DATA);
    EXPECT_TRUE(in.good()) << JX_NAND_DATA;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = split(line, '|');
        if (f[0] == "vendor")
            d.vendors.push_back({f[1], {}});
        else if (f[0] == "part")
            d.vendors.back().second.push_back(f);
        else if (f[0] == "set") {
            // The opcodes are hexadecimal and separated by single spaces, so "9F" is stored as
            // 159; the set name loses its first letter, so "C31" gives key 31.
            std::vector<int> ops;
            for (const std::string &op : split(f[2], ' '))
                ops.push_back(std::stoi(op, nullptr, 16));
            d.sets[std::stoi(f[1].substr(1))] = ops;
        }
    }
    return d;
}

// Stops at the command count, so neither the end entry nor the unknown-opcode entry behind it is
// listed.
std::vector<int> opcodes(const NandCommand *set)
{
    std::vector<int> ops;
    for (int i = 0; i < NandCommandCount(set); ++i)
        ops.push_back(set[i].opcode);
    return ops;
}

// Finds a set by its address, not its contents, since two sets may list the same opcodes. The
// number is 1-based to match the names C1 to C31; 0 means the pointer is not in the table.
int setNumber(const NandCommand *set)
{
    for (int k = 0; k < kNandCommandSetCount; ++k)
        if (kNandCommandSets[k] == set)
            return k + 1;
    return 0;
}

// Returns the first entry with this opcode, or null if the set has none, so a caller has to check
// before reading the layout.
const NandCommand *command(const NandCommand *set, int opcode)
{
    for (int i = 0; i < NandCommandCount(set); ++i)
        if (set[i].opcode == opcode)
            return &set[i];
    return nullptr;
}

} // namespace

TEST(NandDatabase, VendorsAndPartsInTheirOrder)
{
    const char *const vendors[] = {"Micron",  "Winbond",   "Macronix",  "GigaDevice", "Xtxtech (Paragon)", "Fudan",
                                   "ESMT",    "Dosilicon", "ZettaDevice", "SkyHigh",  "Puya"};
    const int parts[] = {1, 5, 4, 10, 2, 10, 6, 10, 1, 3, 1};
    ASSERT_EQ(kNandVendorCount, 11);
    // One entry past the last vendor is readable and has a null name, which marks the end of the
    // table.
    EXPECT_EQ(kNandVendors[11].name, nullptr);
    const DataFile d = readDataFile();
    ASSERT_EQ(d.vendors.size(), 11u);
    for (int v = 0; v < 11; ++v) {
        EXPECT_STREQ(kNandVendors[v].name, vendors[v]);
        EXPECT_EQ(d.vendors[size_t(v)].first, vendors[v]);
        ASSERT_EQ(NandPartCount(kNandVendors[v]), parts[v]) << vendors[v];
        for (int p = 0; p < parts[v]; ++p) {
            const NandPart &part = kNandVendors[v].parts[p];
            // Columns of a row: 1 is the name, 2 the page size, 3 and 4 the command sets for the
            // two reading modes, 6 and 7 the default tCLQV and tCSH, and 8 an optional mark.
            const std::vector<std::string> &row = d.vendors[size_t(v)].second[size_t(p)];
            EXPECT_EQ(row[1], part.name);
            EXPECT_EQ(std::stoi(row[2]), part.pageSize) << part.name;
            EXPECT_EQ("C" + std::to_string(setNumber(part.sets[0])), row[3]) << part.name;
            EXPECT_EQ("C" + std::to_string(setNumber(part.sets[1])), row[4]) << part.name;
            EXPECT_EQ(std::stoi(row[6]), part.defaultTclqv) << part.name;
            EXPECT_EQ(std::stoi(row[7]), part.defaultTcsh) << part.name;
            // The size is checked first because a row may stop at column 7; such a part must have
            // no sequences.
            EXPECT_EQ(row.size() > 8 && row[8] == "S", part.sequences != nullptr) << part.name;
            // Only the Winbond parts have the two reading modes.
            EXPECT_EQ(part.flags & 1, v == 1 ? 1u : 0u) << part.name;
        }
    }
    EXPECT_STREQ(kNandVendors[1].parts[0].name, "W25N01GV");
    EXPECT_STREQ(kNandVendors[3].parts[9].name, "GD5F4GM7xExxG");
    EXPECT_STREQ(kNandVendors[10].parts[0].name, "P25N01GHA");
}

TEST(NandDatabase, CommandSetsOpcodeByOpcode)
{
    const DataFile d = readDataFile();
    ASSERT_EQ(kNandCommandSetCount, 31);
    ASSERT_EQ(d.sets.size(), 31u);
    for (int k = 1; k <= 31; ++k) {
        const NandCommand *set = kNandCommandSets[k - 1];
        EXPECT_EQ(opcodes(set), d.sets.at(k)) << "C" << k;
        // The all-zero end entry, then the unknown-opcode entry at command count + 1.
        const int n = NandCommandCount(set);
        EXPECT_EQ(set[n].opcode, 0);
        EXPECT_EQ(set[n].name, nullptr);
        EXPECT_STREQ(set[n + 1].name, "Unknown OpCode") << "C" << k;
        EXPECT_STREQ(set[n + 1].shortName, "Unknown");
        EXPECT_EQ(set[n + 1].addressLines, 1);
        EXPECT_EQ(set[n + 1].dataLines, 1);
        EXPECT_EQ(set[n + 1].flags, 0u);
    }
    // The unknown-opcode entry's index is the command count plus one: C1 has 19 commands, which
    // puts it at 20, and C2 has 29, which puts it at 30.
    EXPECT_EQ(NandCommandCount(kNandCommandSets[0]) + 1, 20);
    EXPECT_EQ(NandCommandCount(kNandCommandSets[1]) + 1, 30);
    // Each part's two sets list the same opcodes in the same order.
    for (int v = 0; v < kNandVendorCount; ++v)
        for (int p = 0; p < NandPartCount(kNandVendors[v]); ++p)
            EXPECT_EQ(opcodes(kNandVendors[v].parts[p].sets[0]), opcodes(kNandVendors[v].parts[p].sets[1]));
    EXPECT_EQ(opcodes(kNandCommandSets[1]), opcodes(kNandCommandSets[2]));
    // The ESMT sets have no Reset.
    for (int k : {23, 24, 25})
        EXPECT_EQ(command(kNandCommandSets[k - 1], 0xFF), nullptr) << "C" << k;
}

TEST(NandDatabase, LayoutsOfKnownCommands)
{
    // The set is the 1-based catalogue number, so set 2 is read from kNandCommandSets[1]; pre is
    // compared with preAddressDummyBits.
    struct Case {
        int set, opcode;
        int addressBytes, addressLines, dummy, direction, dataLines, count, pre;
        uint32_t flags;
        const char *name, *shortName;
    };
    // C2 and C3 show how one opcode changes with the set: 0x03 has no address, 24 dummy bits and a
    // count of -1 in C2, but two address bytes, 8 dummy bits and 2112 data bytes in C3.
    const Case cases[] = {
        {2, 0x9F, 0, 1, 8, 1, 1, 2, 0, 0, "JEDEC ID", nullptr},
        {2, 0x03, 0, 1, 24, 1, 1, -1, 0, kNandPageData, "Read", nullptr},
        {3, 0x03, 2, 1, 8, 1, 1, 2112, 0, kNandPageData, "Read", nullptr},
        {1, 0x0F, 1, 1, 0, 1, 1, 1, 0, kNandStatusPoll, "GET FEATURE", nullptr},
        {2, 0x1F, 1, 1, 0, 0, 1, 1, 0, kNandFeature, "Write Status Register", "WRSR"},
        {15, 0x03, 2, 1, 8, 1, 1, 2176, 8, kNandPageData, "READ FROM CACHE", "Read x1"},
        {6, 0xED, 0, 4, 88, 1, 4, -1, 0, kNandPageData | kNandDtrAddress | kNandDtrData, "DTR Fast Read Quad I/O",
         "DFR IOx4"},
        {19, 0x72, 1, 4, 0, 0, 4, 2176, 0, kNandPageData | kNandProgramLoad, "PROGRAM LOAD RANDOM DATA QUAD IO",
         "PLRD-Q"},
        {16, 0x13, 3, 1, 0, 0, 1, 1, 0, kNandRowAddress | kNandSequences, "Page Read (to cache)", nullptr},
        {19, 0x31, 0, 1, 0, 0, 1, 0, 0, kNandNextPage, "Cache Read", nullptr},
        {10, 0xA1, 0, 1, 0, 0, 1, 32, 0, 0, "BB Management(Swap Blocks)", "BBM"},
    };
    for (const Case &c : cases) {
        const NandCommand *cmd = command(kNandCommandSets[c.set - 1], c.opcode);
        ASSERT_NE(cmd, nullptr) << "C" << c.set << " " << std::hex << c.opcode;
        EXPECT_EQ(cmd->addressBytes, c.addressBytes) << c.name;
        EXPECT_EQ(cmd->addressLines, c.addressLines) << c.name;
        EXPECT_EQ(cmd->dummyBits, c.dummy) << c.name;
        EXPECT_EQ(cmd->direction, c.direction) << c.name;
        EXPECT_EQ(cmd->dataLines, c.dataLines) << c.name;
        EXPECT_EQ(cmd->dataCount, c.count) << c.name;
        EXPECT_EQ(cmd->preAddressDummyBits, c.pre) << c.name;
        EXPECT_EQ(cmd->flags, c.flags) << c.name;
        EXPECT_STREQ(cmd->name, c.name);
        if (c.shortName)
            EXPECT_STREQ(cmd->shortName, c.shortName);
        else
            EXPECT_EQ(cmd->shortName, nullptr) << c.name;
    }
    const NandCommand *bb = command(kNandCommandSets[18], 0x3B); // C19: wrap selector and column
    ASSERT_NE(bb->fields, nullptr);
    EXPECT_STREQ(bb->fields[0].name, "WARP");
    // Four bits shifted by 12 occupy bits 12 to 15, above the column address. The field list ends
    // at the entry with a null name.
    EXPECT_EQ(bb->fields[0].bits, 4);
    EXPECT_EQ(bb->fields[0].shift, 12);
    EXPECT_EQ(bb->fields[0].kind, 1);
    EXPECT_STREQ(bb->fields[1].name, "ADDR");
    EXPECT_EQ(bb->fields[2].name, nullptr);
}

// Register B0h switches the reading mode through its bit 3 on the Winbond parts, and no feature
// access changes it on any other part.
TEST(NandDatabase, OnlyWinbondRegisterB0hSwitchesTheReadingMode)
{
    for (int v = 0; v < kNandVendorCount; ++v)
        for (int p = 0; p < NandPartCount(kNandVendors[v]); ++p) {
            NandPartSelection s;
            ASSERT_TRUE(s.Select(uint32_t(v), uint32_t(p)));
            s.BuildLookup(0);
            // Tries the sixteen addresses 0x00, 0x10 and so on to 0xF0, writing a value with only
            // bit 3 set.
            for (int address = 0; address < 256; address += 16) {
                const bool changed = s.UpdateFeatureBits(address, 0x08);
                EXPECT_EQ(changed, v == 1 && address == 0xB0) << s.Part()->name << " " << std::hex << address;
                // Returns to mode 0 so that each address is tried from the same state; after 0xB0
                // a Winbond part would otherwise stay in mode 1.
                s.BuildLookup(0);
            }
            if (v == 1) {
                // 0x18 sets bits 3 and 4, and the mode still becomes 1, so the extra bit does not
                // disturb the switch. Writing 0x00 clears bit 3 and brings back mode 0.
                EXPECT_TRUE(s.UpdateFeatureBits(0xB0, 0x18));
                EXPECT_EQ(s.Mode(), 1u);
                EXPECT_TRUE(s.UpdateFeatureBits(0xB0, 0x00));
                EXPECT_EQ(s.Mode(), 0u);
                EXPECT_STREQ(s.FeatureRegister(0xB0)->name, "SR-2");
            }
        }
}

// Zero stands for no default, which the settings dialog relies on to keep its slider values. The
// first Micron part is checked as the opposite case.
TEST(NandDatabase, XtxtechPartsHaveNoDefaultTimings)
{
    for (int p = 0; p < NandPartCount(kNandVendors[4]); ++p) {
        EXPECT_EQ(kNandVendors[4].parts[p].defaultTclqv, 0);
        EXPECT_EQ(kNandVendors[4].parts[p].defaultTcsh, 0);
    }
    EXPECT_EQ(kNandVendors[0].parts[0].defaultTclqv, 15);
    EXPECT_EQ(kNandVendors[0].parts[0].defaultTcsh, 100);
}

TEST(NandDatabase, SelectionLookupPagesAndWraps)
{
    NandPartSelection s;
    // Both calls are one step out of range: the last vendor is 10, and vendor 0 has a single part.
    // A refused call must leave nothing selected.
    EXPECT_FALSE(s.Select(11, 0));
    EXPECT_FALSE(s.Select(0, 1));
    EXPECT_FALSE(s.Selected());
    ASSERT_TRUE(s.Select(0, 0));
    s.BuildLookup(0);
    EXPECT_EQ(s.CommandCount(), 19);
    // The 19 commands have indexes 0 to 18. An opcode outside the set gives 20, past the end entry
    // at 19; 0x00 does so too, although the end entry's own opcode is 0.
    EXPECT_EQ(s.Lookup(0xD8), 0);
    EXPECT_EQ(s.Lookup(0x06), 18);
    EXPECT_EQ(s.Lookup(0x00), 20);
    EXPECT_EQ(s.Lookup(0xA1), 20);
    EXPECT_STREQ(s.Command(20).name, "Unknown OpCode");
    EXPECT_EQ(s.PageSize(false), 2112);
    EXPECT_EQ(s.PageSize(true), 2048);
    ASSERT_TRUE(s.Select(1, 4)); // W25N04LW
    s.BuildLookup(1);
    // Building the lookup for mode 1 makes Set return the part's second set, here C11 at index 10.
    EXPECT_EQ(s.Set(), kNandCommandSets[10]);
    EXPECT_EQ(s.PageSize(true), 4096);
    // The rows run from the longest wrap to the shortest, and a length of 0 closes the table.
    const NandWrapRow *w = s.WrapTable();
    EXPECT_EQ(w[0].length, 4352);
    EXPECT_EQ(w[1].length, 4096);
    EXPECT_EQ(w[2].length, 64);
    EXPECT_EQ(w[3].length, 16);
    EXPECT_EQ(w[4].length, 0);
    EXPECT_EQ(NandWrapTable(4224)[0].length, 2112);
    EXPECT_EQ(NandWrapTable(2176)[1].length, 2048);
}
