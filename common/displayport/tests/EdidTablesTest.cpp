// The EDID description tables as tables: entry counts, labels unique within each list, every
// jump target present, every value of a named field shown by a name or as "Reserved".

#include "EdidTables.h"
#include "common/displayport/EdidWalk.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

using namespace jx::edid;

namespace {

// Checks the generated tables as data, without walking a block, then the lookup and extraction
// helpers on small inputs, and last walks single HDCP entries to see their rows. Tables end at an
// entry of length 0 and field lists at a record of width kEndOfList, and the loops here rely on
// both marks. The checks on labels and names run over the set of lists gathered from the EDID and
// HDCP tables.
int EntriesBeforeEnd(const EdidBlockEntry *table)
{
    int n = 0;
    while (table[n].length != 0)
        ++n;
    return n;
}

TEST(EdidTables, BaseBlockTableHoldsTwentyEntriesAndItsEnd)
{
    EXPECT_EQ(EntriesBeforeEnd(EdidBaseBlockTable), 20);
    // The array's size counts the end entry too, 20 + 1, so nothing stands behind the end mark.
    EXPECT_EQ(std::size(EdidBaseBlockTable), 21u);
    // The entries cover the block once, in order, the checksum last.
    uint32_t next = 0;
    for (int i = 0; i < 20; ++i) {
        // The key is the entry's byte offset in the block: it must equal the sum of the lengths
        // before it, so a gap or an overlap fails at the first entry after it.
        EXPECT_EQ(EdidBaseBlockTable[i].key, next) << i;
        next += uint32_t(EdidBaseBlockTable[i].length);
        EXPECT_EQ(EdidBaseBlockTable[i].entryFlags, 0);
        EXPECT_EQ(EdidBaseBlockTable[i].skip, 0);
    }
    EXPECT_EQ(next, 128u);
    EXPECT_EQ(EdidBaseBlockTable[19].formatter, EdidFormatter::FmtChecksum);
    EXPECT_STREQ(EdidBaseBlockTable[0].fields[0].title, "Header");
    EXPECT_STREQ(EdidBaseBlockTable[18].fields[0].title, "Extention Flag");
}

// Every field list the tables reach.
std::set<const EdidFieldDesc *> AllLists()
{
    // A set of addresses, so a list shared by several entries, or by both HDCP tables, is checked
    // once.
    std::set<const EdidFieldDesc *> lists;
    // Taking the address of element 0 gives arrays of different sizes one pointer type, which the
    // braced list needs.
    for (const EdidBlockEntry *table : {&EdidBaseBlockTable[0], &EdidVtbExtTable[0], &EdidLsExtTable[0]})
        for (int i = 0; table[i].length != 0; ++i)
            lists.insert(table[i].fields);
    for (const HdcpRegisterEntry *table : {&HdcpPrimaryTable[0], &HdcpSecondaryTable[0]})
        for (int i = 0; table[i].length != 0; ++i)
            lists.insert(table[i].fields);
    return lists;
}

TEST(EdidTables, ExtensionTablesHoldTheirEntries)
{
    EXPECT_EQ(EntriesBeforeEnd(EdidVtbExtTable), 7);
    EXPECT_EQ(EntriesBeforeEnd(EdidLsExtTable), 12);
    // Block 0 gets the base table even with the tag 0x10; later blocks are chosen by tag, and a
    // tag without a table, such as 0x02, gives null.
    EXPECT_EQ(SelectEdidBlockTable(0, 0x10), EdidBaseBlockTable);
    EXPECT_EQ(SelectEdidBlockTable(1, 0x10), EdidVtbExtTable);
    EXPECT_EQ(SelectEdidBlockTable(2, 0x50), EdidLsExtTable);
    EXPECT_EQ(SelectEdidBlockTable(1, 0x02), nullptr);
    // The serial-number string entry moves on to the unused bytes.
    EXPECT_EQ(EdidLsExtTable[9].skip, 1);
    // Index plus skip is 10 for both entries, 9 + 1 and 1 + 9, so inserting or removing an entry
    // between them changes these numbers.
    EXPECT_EQ(EdidLsExtTable[1].skip, 9);
}

TEST(EdidTables, LabelsAreUniqueAndEveryJumpTargetIsPresent)
{
    const std::set<const EdidFieldDesc *> lists = AllLists();
    for (const EdidFieldDesc *list : lists) {
        std::set<int32_t> labels;
        int n = 0;
        for (; list[n].width != kEndOfList; ++n) {
            // Stops the scan if a list lacks its end mark.
            ASSERT_LT(n, 3000);
            // Label 0 means the record has none, so it may repeat.
            if (list[n].label != 0) {
                EXPECT_TRUE(labels.insert(list[n].label).second) << "label " << list[n].label;
            }
        }
        for (int i = 0; i < n; ++i) {
            // The flags also carry bits such as kNoFormatter, so the jump mode is masked out
            // before it is compared.
            const uint32_t mode = list[i].flags & kJumpMask;
            if (mode == kJumpIfValue || mode == kJumpIfRemembered || mode == kJumpAlways) {
                // Labels are looked up in the record's own list, as a jump stays within it. A
                // missing one would end the walk early with kWalkJumpNotFound.
                EXPECT_TRUE(labels.count(list[i].jumpLabel)) << "record " << i << " jumps to " << list[i].jumpLabel;
            }
            if (list[i].width > 0) {
                EXPECT_LE(list[i].bitOffset + list[i].width, 8 * 64) << i;
            }
        }
    }
    // The descriptor probe's results 1-11 and the range-limits results 242, 243 are labels.
    for (int32_t kind = 1; kind <= 11; ++kind)
        EXPECT_GE(FindEdidLabel(EdidDescriptor18Fields, kind), 0) << kind;
    EXPECT_GE(FindEdidLabel(EdidDescriptor18Fields, 242), 0);
    EXPECT_GE(FindEdidLabel(EdidDescriptor18Fields, 243), 0);
    // 0 marks an unlabelled record and must not be found as a label; 12 is one past the last
    // descriptor kind.
    EXPECT_EQ(FindEdidLabel(EdidDescriptor18Fields, 0), -1);
    EXPECT_EQ(FindEdidLabel(EdidDescriptor18Fields, 12), -1);
}

TEST(EdidTables, EveryValueOfANamedFieldShowsANameOrReserved)
{
    const std::set<const EdidFieldDesc *> lists = AllLists();
    for (const EdidFieldDesc *list : lists) {
        for (int i = 0; list[i].width != kEndOfList; ++i) {
            const EdidFieldDesc &f = list[i];
            if (f.valueNames == nullptr)
                continue;
            const int names = CountValueNames(f.valueNames);
            EXPECT_GT(names, 0);
            // A joined field takes its value from this record and the next, so the widths add up:
            // 2 + 1 bits would allow 8 names.
            const int width = (f.flags & kJoinNext) ? f.width + list[i + 1].width : f.width;
            // Names beyond the field's values would never show.
            EXPECT_LE(names, 1 << width) << f.title;
        }
    }
    EXPECT_EQ(CountValueNames(nullptr), 0);
    // Seven names cover the values 0 to 6 of a 3-bit field, which leaves 7 to show as "Reserved".
    EXPECT_EQ(CountValueNames(EdidVideoInputFields[8].valueNames), 7); // colour bit depth
}

TEST(EdidTables, FieldPositionsFollowTheRule)
{
    const uint8_t data[2] = {0xA5, 0x3C};
    uint8_t v = 0;
    // B0[6:4] of 1010 0101 is 010.
    const EdidFieldDesc inByte = {nullptr, nullptr, 3, 4, nullptr, 0, 0, 0};
    // Within one byte the offset is that of the field's lowest bit, counted from bit 0: 0xA5 >> 4
    // is 1010b, and its low three bits are 010b.
    ASSERT_TRUE(ExtractEdidField(&inByte, data, 2, &v));
    EXPECT_EQ(v, 2);
    // B0[1:0]+B1[7] of ...01 0011... is 010 (offset 8 x 0 + 7 - 1).
    const EdidFieldDesc crossing = {nullptr, nullptr, 3, 6, nullptr, 0, 0, 0};
    // Here 6 + 3 passes the end of the byte, and the offset counts from the top bit instead. The
    // last two bits of 0xA5, 01, are followed by the top bit of 0x3C, 0, which gives 010b.
    ASSERT_TRUE(ExtractEdidField(&crossing, data, 2, &v));
    EXPECT_EQ(v, 2);
    const EdidFieldDesc beyond = {nullptr, nullptr, 8, 16, nullptr, 0, 0, 0};
    // Two bytes hold the bits 0 to 15, so a field at 16 is refused, as are a null field and null
    // data.
    EXPECT_FALSE(ExtractEdidField(&beyond, data, 2, &v));
    EXPECT_FALSE(ExtractEdidField(nullptr, data, 2, &v));
    EXPECT_FALSE(ExtractEdidField(&inByte, nullptr, 2, &v));
    // Only an entry's first byte finds it: 0x5A starts entry 16, while 0x5B lies inside that entry
    // and gives -1.
    EXPECT_EQ(FindEdidBlockEntry(EdidBaseBlockTable, 0x5A), 16);
    EXPECT_EQ(FindEdidBlockEntry(EdidBaseBlockTable, 0x5B), -1);
    EXPECT_EQ(FindEdidBlockEntry(EdidBaseBlockTable, 0xFF), -1);
}

} // namespace

namespace {

TEST(HdcpTables, CountsAndOffsets)
{
    int primary = 0, secondary = 0;
    while (HdcpPrimaryTable[primary].length != 0)
        ++primary;
    while (HdcpSecondaryTable[secondary].length != 0)
        ++secondary;
    EXPECT_EQ(primary, 15);
    EXPECT_EQ(secondary, 7);
    // The secondary port's entries are the primary's, with the same lists.
    for (int i = 0; i < secondary; ++i) {
        const int at = FindHdcpEntry(HdcpPrimaryTable, HdcpSecondaryTable[i].offset);
        ASSERT_GE(at, 0);
        // Compares the list pointers, so an equal copy of a list would fail.
        EXPECT_EQ(HdcpPrimaryTable[at].fields, HdcpSecondaryTable[i].fields);
    }
    EXPECT_EQ(FindHdcpEntry(HdcpSecondaryTable, 0x40), -1);
    EXPECT_EQ(FindHdcpEntry(HdcpPrimaryTable, 0x41), 12);
}

std::vector<EdidRow> HdcpRows(uint32_t offset, const std::vector<uint8_t> &bytes)
{
    // A fresh state for each call keeps values remembered in one walk out of the next.
    EdidDecoderState state;
    std::vector<EdidRow> rows;
    const int at = FindHdcpEntry(HdcpPrimaryTable, offset);
    // An ASSERT cannot be used in a function that returns a value, so the check below keeps -1
    // from being used as an index.
    EXPECT_GE(at, 0);
    if (at >= 0)
        WalkHdcpFieldList(state, rows, HdcpPrimaryTable[at], bytes.data(), int(bytes.size()));
    return rows;
}

TEST(HdcpTables, DebugBytesBstatusAndKsv)
{
    std::vector<uint8_t> debug(64);
    for (int i = 0; i < 64; ++i)
        debug[size_t(i)] = uint8_t(i);
    const std::vector<EdidRow> rows = HdcpRows(0xC0, debug);
    // The 64 bytes show as 8 rows of 8; the last row starts at byte 56, which is 38h.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].title, "Debug Reg");
    EXPECT_EQ(rows[0].value, "0001020304050607h");
    EXPECT_EQ(rows[7].value, "38393A3B3C3D3E3Fh");

    // The first byte, 03h, gives DEVICE_COUNT and the second, 01h, gives DEPTH. The titles are
    // matched with their four leading blanks.
    const std::vector<EdidRow> status = HdcpRows(0x41, {0x03, 0x01});
    std::string depth, count;
    for (const EdidRow &r : status) {
        if (r.title == "    DEPTH")
            depth = r.value;
        if (r.title == "    DEVICE_COUNT")
            count = r.value;
    }
    EXPECT_EQ(depth, "1");
    EXPECT_EQ(count, "03");

    // 30 bits set, then 20.
    EXPECT_EQ(HdcpRows(0x00, {0xFF, 0xFF, 0xFF, 0x3F, 0x00})[0].value, "FF FF FF 3F 00h  KSV Invalid!");
    // A valid KSV has 20 of its 40 bits set: FF FF 0F gives 8 + 8 + 4, so no remark follows the
    // bytes.
    EXPECT_EQ(HdcpRows(0x10, {0xFF, 0xFF, 0x0F, 0x00, 0x00})[0].value, "FF FF 0F 00 00h");
    EXPECT_EQ(HdcpRows(0x18, {1, 2, 3, 4, 5, 6, 7, 8})[0].value, "0102030405060708");
    // This value shows its last byte first, unlike the one at 0x18 above, which keeps the order of
    // the bytes.
    EXPECT_EQ(HdcpRows(0x20, {1, 2, 3, 4})[0].value, "04 03 02 01h");
    EXPECT_EQ(HdcpRows(0x15, {0x02})[1].value, "Yes");
    // Too few bytes for the entry: no rows.
    EXPECT_TRUE(HdcpRows(0x00, {0xFF}).empty());
}

} // namespace
