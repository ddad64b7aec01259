// The DPCD catalogue as data: its entries, their order and ranges, the field lists and their end
// records, the shared tables and rows, and a render of every value of every entry under every
// version and coding that reads no row beyond a table.

#include "common/displayport/tests/DpcdRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace jx::dpcd;
using namespace jx::dpcd::testing;

namespace {

// The tests that loop over this hold both builds to the same expectations; those that name
// plugin::Catalogue look at one build only.
const DpcdCatalogueData *const kBuilds[] = {&plugin::Catalogue, &analyser::Catalogue};

// Counts the records before the end record. The bound stops the search in a list that has none,
// and the result is then kDpcdFieldListBound itself, which callers can tell from a real length.
int ListLength(const DpcdFieldDesc *list)
{
    int n = 0;
    while (n < kDpcdFieldListBound && !DpcdIsEndRecord(list[n]))
        ++n;
    return n;
}

} // namespace

// Pins the number of entries in each address range, so an entry that is lost or added shows up
// with the range it belongs to.
TEST(DpcdCatalogue, EntriesAscendEachAddressOnceAndFillTheirRanges)
{
    const struct
    {
        uint32_t first, last;
        int count;
    } ranges[] = {{0x00000, 0x0002F, 48}, {0x00030, 0x0008E, 75}, {0x00090, 0x0010B, 48}, {0x0010C, 0x001C2, 43},
                  {0x00200, 0x00217, 24}, {0x00218, 0x002C1, 69}, {0x00300, 0x00741, 61}, {0x02002, 0x02011, 16},
                  {0x02012, 0x02273, 90}, {0x02300, 0x02316, 23}, {0x03000, 0x03189, 70}, {0x60000, 0x680C0, 48},
                  {0xE0000, 0xF0002, 62}, {0xF0003, 0xFFF01, 673}};
    for (const DpcdCatalogueData *build : kBuilds) {
        ASSERT_EQ(build->entryCount, 1350u);
        // The ranges do not overlap, so a total equal to the entry count proves that no entry lies
        // outside them. An entry added to the catalogue needs its range's count, the total and the
        // entry count changed together.
        int total = 0;
        for (const auto &r : ranges) {
            int n = 0;
            for (uint32_t i = 0; i < build->entryCount; ++i)
                n += (build->entries[i].address >= r.first && build->entries[i].address <= r.last) ? 1 : 0;
            EXPECT_EQ(n, r.count) << std::hex << r.first;
            total += n;
        }
        EXPECT_EQ(total, 1350);
        EXPECT_EQ(build->entries[0].address, 0u);
        EXPECT_EQ(build->entries[1349].address, 0xFFF01u);
        // The strict comparison proves the ascending order and the absence of duplicate addresses
        // in one pass.
        for (uint32_t i = 1; i < build->entryCount; ++i)
            EXPECT_LT(build->entries[i - 1].address, build->entries[i].address) << i;
        // Compares pointers: the look-up has to return the very entry, not another one with equal
        // contents.
        for (uint32_t i = 0; i < build->entryCount; ++i)
            EXPECT_EQ(FindAddress(*build, build->entries[i].address), &build->entries[i]);
    }
    // Gaps the catalogue leaves.
    for (uint32_t address : {0x00050u, 0x00083u, 0x0008Fu, 0x00093u, 0x68001u, 0xF0022u, 0xF002Fu, 0xFFFFFu})
        EXPECT_EQ(FindAddress(plugin::Catalogue, address), nullptr) << std::hex << address;
    // An address in a gap gives no lines at all.
    EXPECT_TRUE(Render(plugin::Catalogue, 0x68001, 0, Dp(kDp14)).empty());
}

// Checks the shape that code walking a field list relies on: at least one record, bits within one
// byte, a table for each record, and a complete end record within the bound.
TEST(DpcdCatalogue, FieldListsEndAndRecordsStayInTheirBytes)
{
    for (const DpcdCatalogueData *build : kBuilds) {
        for (uint32_t i = 0; i < build->entryCount; ++i) {
            const DpcdAddressEntry &e = build->entries[i];
            SCOPED_TRACE(RegisterLine(e.address, e.entries[0]));
            ASSERT_TRUE(e.entryCount == 1 || e.entryCount == 2);
            const int n = ListLength(e.fields);
            // Fatal on purpose: with no end record within the bound, the read of e.fields[n] below
            // would go past the part of the list that was searched.
            ASSERT_LT(n, kDpcdFieldListBound);
            ASSERT_GE(n, 1);
            for (int k = 0; k < n; ++k) {
                const DpcdFieldDesc &f = e.fields[k];
                // Both byte indexes are 0 because each entry describes a single address, that is
                // one byte; the bit limits 0 to 7 below follow from the same rule.
                EXPECT_EQ(f.firstByte, 0);
                EXPECT_EQ(f.lastByte, 0);
                EXPECT_GE(f.lowBit, 0);
                EXPECT_LE(f.lowBit, f.highBit);
                EXPECT_LE(f.highBit, 7);
                EXPECT_NE(f.table, nullptr);
                // The complete set of flag words in use. A record with a new combination fails
                // here until the combination is added.
                EXPECT_TRUE(f.displayFlags == 0x10 || f.displayFlags == 0x30 || f.displayFlags == 0x40
                            || f.displayFlags == 0x4A || f.displayFlags == 0x50 || f.displayFlags == 0x90
                            || f.displayFlags == 0x0A)
                    << f.displayFlags;
                // Holds for fields without value texts too, as the shared empty row counts as a
                // table of one row.
                EXPECT_GT(TableRowCount(*build, f.table), 0u) << f.name;
            }
            // Compares each member, so a half-filled end record fails even if DpcdIsEndRecord
            // accepts it.
            const DpcdFieldDesc &end = e.fields[n];
            EXPECT_TRUE(end.firstByte == -1 && end.lastByte == -1 && end.highBit == -1 && end.lowBit == -1
                        && end.auxFlag == -1 && end.auxValue == -1 && end.dpVersions == 0 && end.edpVersions == 0
                        && end.codings == 0 && end.displayFlags == 0 && std::strcmp(end.name, "") == 0
                        && end.table == build->emptyTextRow);
        }
    }
}

// Entries with nothing to break down share one list of a single nameless record over bits 7 to 0.
// The test compares list pointers, so a separate list with the same contents would fail.
TEST(DpcdCatalogue, EntriesWithoutFieldsUseTheDefaultList)
{
    for (const DpcdCatalogueData *build : kBuilds) {
        const DpcdFieldDesc *d = build->defaultFieldList;
        EXPECT_EQ(ListLength(d), 1);
        EXPECT_EQ(d[0].highBit, 7);
        EXPECT_EQ(d[0].lowBit, 0);
        EXPECT_STREQ(d[0].name, "");
        EXPECT_EQ(d[0].dpVersions, 0x1FFu);
        EXPECT_EQ(d[0].edpVersions, 0x7Cu);
        // 3 is the two coding bits 1 and 2 together, so the record is listed under both codings.
        EXPECT_EQ(d[0].codings, 3u);
        EXPECT_EQ(d[0].displayFlags, FlagHex);
        EXPECT_EQ(d[0].table, build->emptyTextRow);
        // The identification bytes of every PHY repeater and the last entry.
        for (uint32_t address : {0xF003Du, 0xF003Fu, 0xF0040u, 0xF0046u, 0xF0048u, 0xF005Fu, 0xF0096u, 0xF028Fu, 0xFFF01u})
            EXPECT_EQ(FindAddress(*build, address)->fields, d) << std::hex << address;
        int users = 0;
        for (uint32_t i = 0; i < build->entryCount; ++i)
            users += build->entries[i].fields == d ? 1 : 0;
        // Eight repeaters with 3 + 6 + 3 + 23 = 35 such entries each, plus the last entry FFF01h:
        // 281 users.
        EXPECT_EQ(users, 8 * (3 + 6 + 3 + 23) + 1);
    }
}

// Tables are compared by content and lists by pointer: no two tables may hold the same texts, and
// registers that are laid out alike have to point at the same list.
TEST(DpcdCatalogue, SharedTablesAndListsExistOnce)
{
    for (const DpcdCatalogueData *build : kBuilds) {
        std::set<std::vector<std::string>> contents;
        for (uint32_t t = 0; t < build->tableCount; ++t) {
            std::vector<std::string> rows;
            for (uint32_t r = 0; r < build->tables[t].rows; ++r)
                rows.emplace_back(build->tables[t].first[r].text);
            // insert reports false when an earlier table has the same row texts in the same order,
            // so a duplicate is named by its index and first text.
            EXPECT_TRUE(contents.insert(rows).second) << t << " " << rows[0];
        }
        EXPECT_EQ(build->tables[0].first, build->emptyTextRow);
        EXPECT_EQ(build->tables[0].rows, 1u);
        // The four lanes of a register share one list; the repeaters share theirs at 50h.
        const auto fields = [build](uint32_t a) { return FindAddress(*build, a)->fields; };
        EXPECT_EQ(fields(0x00104), fields(0x00103));
        EXPECT_EQ(fields(0x00106), fields(0x00103));
        EXPECT_EQ(fields(0xF0013), fields(0x00103));
        EXPECT_EQ(fields(0xF0063), fields(0x00103));
        EXPECT_EQ(fields(0x0220A), fields(0x02208));
        EXPECT_EQ(fields(0x02261), fields(0x00061));
        EXPECT_EQ(fields(0x02200), fields(0x00000));
        // Registers and field lists are shared independently: 02201h takes its register entries
        // from 00001h but has a field list of its own.
        EXPECT_EQ(FindAddress(*build, 0x02201)->entries, FindAddress(*build, 0x00001)->entries);
        EXPECT_NE(fields(0x02201), fields(0x00001));
        // k is the offset inside a repeater's block of 50h addresses. For k = 3 the first
        // repeater's F0013h is compared with F0063h for n = 2, and so on up to F0243h for n = 8.
        for (uint32_t k = 0; k < 0x50; ++k) {
            const DpcdAddressEntry *one = FindAddress(*build, 0xF0010 + k);
            for (uint32_t n = 2; n <= 8; ++n) {
                const DpcdAddressEntry *other = FindAddress(*build, 0xF0010 + 0x50 * (n - 1) + k);
                // A gap in the first repeater's block has to be a gap in the others too. The
                // assertion also guards the reads through other below, which would otherwise go
                // through a null pointer.
                ASSERT_EQ(one == nullptr, other == nullptr) << std::hex << k;
                if (one != nullptr) {
                    EXPECT_EQ(other->fields, one->fields);
                    EXPECT_EQ(other->entries, one->entries);
                    EXPECT_EQ(other->entryCount, one->entryCount);
                }
            }
        }
    }
}

TEST(DpcdCatalogue, EveryTextFitsItsRecordWithItsNul)
{
    for (const DpcdCatalogueData *build : kBuilds) {
        for (uint32_t t = 0; t < build->tableCount; ++t) {
            for (uint32_t r = 0; r < build->tables[t].rows; ++r) {
                const DescTextRow &row = build->tables[t].first[r];
                // The search is limited to the record's size, so a text without a NUL is reported
                // instead of being read on into the next row.
                const char *nul = static_cast<const char *>(std::memchr(row.text, 0, sizeof row.text));
                ASSERT_NE(nul, nullptr);
                // The bytes after the NUL have to be zero as well, so nothing is left over behind
                // a short text.
                for (const char *p = nul; p < row.text + sizeof row.text; ++p)
                    ASSERT_EQ(*p, 0);
            }
        }
        // Register names have to end within 128 bytes; unlike the rows, their padding is not
        // checked.
        for (uint32_t i = 0; i < build->entryCount; ++i)
            for (uint32_t v = 0; v < build->entries[i].entryCount; ++v)
                ASSERT_NE(std::memchr(build->entries[i].entries[v].name, 0, 128), nullptr);
    }
}

TEST(DpcdCatalogue, EveryValueOfEveryEntryRendersWithinItsTables)
{
    // Each distinct register and field list once, every value, every version and both codings.
    std::vector<DpcdSelection> selections;
    // Two codings times nine DP and six eDP versions make 30 selections.
    for (uint32_t coding : {1u, 2u}) {
        for (int dp = 0; dp < 9; ++dp)
            selections.push_back(Dp(dp, coding));
        for (int edp = 0; edp < 6; ++edp)
            selections.push_back(Edp(edp, 5, coding));
    }
    for (const DpcdCatalogueData *build : kBuilds) {
        // The key is the pair of both pointers, since entries may share their registers and still
        // differ in their field lists, as 00001h and 02201h do.
        std::set<std::pair<const void *, const void *>> seen;
        size_t lines = 0;
        for (uint32_t i = 0; i < build->entryCount; ++i) {
            const DpcdAddressEntry &e = build->entries[i];
            if (!seen.insert({e.entries, e.fields}).second)
                continue;
            // A field renders the same under every selection that lists it: each once.
            std::set<const DpcdFieldDesc *> fields;
            for (const DpcdSelection &s : selections)
                for (const DpcdFieldDesc *f : Fields(e, s))
                    fields.insert(f);
            for (const DpcdFieldDesc *f : fields) {
                for (uint32_t value = 0; value < 256; ++value) {
                    const int64_t v = FieldValue(*f, value);
                    ASSERT_GE(v, 0);
                    // A null row means that the value has no text of its own, which is allowed;
                    // only a row that is returned must lie in the field's table.
                    const DescTextRow *row = FieldText(*build, *f, v);
                    if (row != nullptr) {
                        // The cast to unsigned turns a row before the table's start into a huge
                        // number, so one comparison catches both ends.
                        ASSERT_LT(uint64_t(row - f->table), TableRowCount(*build, f->table));
                    }
                    lines += RenderField(*build, *f, value).text.size() > 0 ? 1 : 0;
                }
            }
        }
        // Guards against an empty pass: if the selections listed no fields, the loops above would
        // check nothing and still succeed.
        EXPECT_GT(lines, 100000u) << lines;
    }
}

// Looks only at the first field of each address, and only in the plug-in's build.
TEST(DpcdCatalogue, FlagWordsOfComputedAndCharacterFields)
{
    const struct
    {
        uint32_t address;
        uint32_t flags;
    } cases[] = {{0x00009, 0x4A}, {0x00063, 0x4A}, {0x0006C, 0x50}, {0x0010F, 0x40}, {0x00732, 0x50},
                 {0x00303, 0x90}, {0x00007, 0x0A}, {0x00022, 0x10}, {0x00000, 0x30}};
    for (const auto &c : cases)
        EXPECT_EQ(FindAddress(plugin::Catalogue, c.address)->fields[0].displayFlags, c.flags) << std::hex << c.address;
}
