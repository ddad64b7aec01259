// The MDIO module's Clause 45 name tables: the device names, and the register names of MMDs 1
// to 5 with their per-MMD keys, order, separators, named examples and the rows that read
// otherwise than the standard's register maps.

#include "apps/mixscope/tables/protocol/PaTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace jx::pa;

namespace {

// Compares the MDIO register and device name tables with expectations written here. The register
// table is one flat array keyed by MMD and register, in which a negative register marks a
// separator between groups. Separate tests look at its counts, order, keys and texts, so adding or
// removing a row means changing several expectations together. mdioRow scans the array and returns
// the first match or null, and mdioKeys expands ranges into single keys for the key comparison.
const MdioRegisterName *mdioRow(int mmd, int reg)
{
    for (const MdioRegisterName &r : MdioRegisterNames)
        if (r.mmd == mmd && r.reg == reg)
            return &r;
    return nullptr;
}

// The keys an MMD holds, as ranges.
std::vector<int> mdioKeys(std::initializer_list<std::pair<int, int>> ranges)
{
    // Both ends of a range are included: {30, 33} gives four keys and {1510, 1510} gives one.
    // Nothing is sorted or merged, so ranges must be written in the table's order.
    std::vector<int> keys;
    for (const auto &r : ranges)
        for (int k = r.first; k <= r.second; ++k)
            keys.push_back(k);
    return keys;
}

TEST(MdioRegisterNames, CountsPerMmdAndSeparators)
{
    std::map<int, int> perMmd;
    int named = 0, separators = 0;
    for (const MdioRegisterName &r : MdioRegisterNames) {
        // The sign of the register identifies a separator, not its empty name, since two real rows
        // have an empty name as well.
        if (r.reg < 0) {
            ++separators;
            EXPECT_STREQ(r.name, "") << r.mmd;
            continue;
        }
        ASSERT_NE(r.name, nullptr);
        ++named;
        ++perMmd[r.mmd];
    }
    EXPECT_EQ(named, 640);
    EXPECT_EQ(separators, 4);
    // Comparing the whole map also catches an unexpected MMD. The five counts add up to the 640
    // above.
    EXPECT_EQ(perMmd, (std::map<int, int>{{1, 353}, {2, 63}, {3, 142}, {4, 41}, {5, 41}}));
    // Every group but the last ends with its separator; the table ends with MMD 5's last row.
    const MdioRegisterName &last = MdioRegisterNames[std::size(MdioRegisterNames) - 1];
    EXPECT_EQ(last.mmd, 5);
    EXPECT_EQ(last.reg, 65535);
}

TEST(MdioRegisterNames, GroupsAscendInMmdAndRegister)
{
    int mmd = 0, reg = -1;
    // Starts true so that the first group needs no separator before it; a separator as the very
    // first row would fail.
    bool separated = true;
    for (const MdioRegisterName &r : MdioRegisterNames) {
        if (r.reg < 0) {
            EXPECT_FALSE(separated) << "two separators after MMD " << mmd;
            separated = true;
            continue;
        }
        if (r.mmd != mmd) {
            EXPECT_TRUE(separated) << "MMD " << r.mmd << " follows MMD " << mmd << " without a separator";
            EXPECT_EQ(r.mmd, mmd + 1);
            mmd = r.mmd;
            // Each group counts afresh, so register 0 may follow the 65535 that closed the group
            // before.
            reg = -1;
        }
        EXPECT_GT(r.reg, reg) << "MMD " << mmd;
        reg = r.reg;
        // Any named row clears the flag, so the next change of MMD needs a separator of its own.
        separated = false;
    }
}

TEST(MdioRegisterNames, KeysAreTheListedRanges)
{
    // These ranges must agree with the counts per MMD: for MMD 5, 27 + 11 + 2 + 1 keys make 41.
    const std::map<int, std::vector<int>> expected = {
        {1, mdioKeys({{0, 16}, {30, 33}, {36, 71}, {80, 109}, {129, 147}, {150, 157}, {160, 166}, {170, 175},
                      {179, 187}, {200, 206}, {210, 217}, {230, 269}, {280, 283}, {300, 339}, {700, 739},
                      {1100, 1109}, {1200, 1209}, {1300, 1309}, {1400, 1409}, {1450, 1453}, {1500, 1501},
                      {1510, 1510}, {1600, 1609}, {1700, 1709}, {1800, 1808}, {32768, 32768}, {65535, 65535}})},
        {2, mdioKeys({{0, 9}, {14, 15}, {33, 33}, {37, 37}, {39, 60}, {64, 79}, {1800, 1808}, {32768, 32768},
                      {65535, 65535}})},
        {3, mdioKeys({{0, 83}, {199, 220}, {399, 420}, {1799, 1809}, {32767, 32768}, {65535, 65535}})},
        {4, mdioKeys({{0, 26}, {1799, 1809}, {32767, 32768}, {65535, 65535}})},
        {5, mdioKeys({{0, 26}, {1799, 1809}, {32767, 32768}, {65535, 65535}})}};
    std::map<int, std::vector<int>> keys;
    for (const MdioRegisterName &r : MdioRegisterNames)
        if (r.reg >= 0)
            keys[r.mmd].push_back(r.reg);
    // Vectors compare element by element, so a repeated or misplaced register fails as well as a
    // missing one.
    EXPECT_EQ(keys, expected);
}

TEST(MdioRegisterNames, NamedExamplesAndRowsThatDiffer)
{
    const struct
    {
        int mmd, reg;
        const char *name;
    } rows[] = {
        {1, 0, "PMA/PMD control 1"},
        {1, 7, "PMA/PMD control 2"},
        {3, 1, "PCS status 1"},
        {4, 24, "10G PHY XGXS lane status"},
        {5, 25, "10G DTE XGXS test control"},
        {1, 2, "PMA/PMD device identifier"},
        {1, 3, "PMA/PMD device identifier"},
        {1, 300, "BASE-R FEC corrected blocks counter, lanes 0 through 19"},
        {1, 319, "BASE-R FEC corrected blocks counter, lanes 0 through 19"},
        {1, 339, "BASE-R FEC corrected blocks counter, lanes 0 through 19"},
        {3, 23, ""},
        {4, 23, ""},
        {5, 14, "DTE XS devices in package"},
        {5, 15, "DTE XS devices in package"},
        {3, 9, "Reserved"},  {3, 13, "Reserved"}, {3, 16, "Reserved"},  {3, 19, "Reserved"},
        {3, 21, "Reserved"}, {3, 26, "Reserved"}, {3, 31, "Reserved"},  {3, 46, "Reserved"},
        {3, 49, "Reserved"}, {3, 54, "Reserved"}, {3, 59, "Reserved"},  {3, 83, "Reserved"},
        {3, 199, "Reserved"}, {3, 220, "Reserved"}, {3, 399, "Reserved"}, {3, 420, "Reserved"},
    };
    for (const auto &r : rows) {
        const MdioRegisterName *row = mdioRow(r.mmd, r.reg);
        // A row with an empty name, such as 3.23, still exists and passes here; null means that
        // the table has no such key.
        ASSERT_NE(row, nullptr) << r.mmd << "." << r.reg;
        EXPECT_STREQ(row->name, r.name) << r.mmd << "." << r.reg;
    }
    for (int mmd = 1; mmd <= 5; ++mmd) {
        EXPECT_STREQ(mdioRow(mmd, 32768)->name, "Vendor specific") << mmd;
        EXPECT_STREQ(mdioRow(mmd, 65535)->name, "Vendor specific") << mmd;
        // MMDs 1 and 2 hold 1800 to 1808 but not 1799, 1809 or 32767, so the lookups below would
        // return null for them.
        if (mmd < 3)
            continue;
        for (int reg : {1799, 1809, 32767})
            EXPECT_STREQ(mdioRow(mmd, reg)->name, "Reserved") << mmd << "." << reg;
    }
    for (int reg : {1100, 1200, 1300, 1400}) {
        const std::string name = mdioRow(1, reg)->name;
        // The suffix with its leading space is seven characters long. A shorter name would wrap
        // the start position and make substr throw.
        EXPECT_EQ(name.substr(name.size() - 7), " (copy)") << reg;
    }
    for (const auto &at : {std::pair<int, int>{1, 31}, {1, 91}, {3, 73}}) {
        const std::string name = mdioRow(at.first, at.second)->name;
        // Calling back() on an empty string is undefined, so this has to stop the test first.
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name.back(), ' ') << at.first << "." << at.second;
    }
    // Only those rows end in a space, and only the two given rows have no name.
    int spaced = 0, unnamed = 0;
    for (const MdioRegisterName &r : MdioRegisterNames) {
        // Separators have empty names and would otherwise add four to the unnamed count.
        if (r.reg < 0)
            continue;
        const std::string name = r.name;
        spaced += !name.empty() && name.back() == ' ';
        unnamed += name.empty();
    }
    EXPECT_EQ(spaced, 3);
    EXPECT_EQ(unnamed, 2);
}

TEST(MdioDeviceNames, AscendingWithTheStandardsDevices)
{
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {1, "PMD/PMA"}, {2, "WIS"}, {3, "PCS"}, {4, "PHY XS"}, {5, "DTE XS"}, {6, "TC"}, {7, "Auto-Negotiation"},
        {8, "Separated PMA 1"}, {9, "Separated PMA 2"}, {10, "Separated PMA 3"}, {11, "Separated PMA 4"},
        {12, "OFDM PMA/PMD"}, {13, "Power Unit"}, {28, "PLCA"}, {29, "Clause 22 extension"},
        {30, "Vendor specific 1"}, {31, "Vendor specific 2"}};
    std::vector<std::pair<uint32_t, std::string>> rows;
    for (const MdioDeviceName &d : MdioDeviceNames)
        rows.emplace_back(d.address, d.name);
    // Order, addresses and texts are compared at once, and an added row fails too, so the unused
    // addresses 14 to 27 must stay out of the table.
    EXPECT_EQ(rows, expected);
}

} // namespace
