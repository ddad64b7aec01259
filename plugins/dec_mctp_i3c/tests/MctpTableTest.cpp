// The message description rows and value names as the build writes them from the data files:
// the row count, the ids, every row's key and place in range, the rows the decoder's rules and
// texts lean on, and the value names those rows show.
#include "plugins/dec_mctp_i3c/MctpFieldTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace mctp;

namespace {

// Collects the rows of a key by stepping NextRowOfKey from -1 until it turns negative, so they
// come in the order of that walk. An unknown key gives an empty vector. The pointers refer to the
// table itself, not to copies.
std::vector<const MctpFieldRow *> rowsOfKey(uint32_t key)
{
    std::vector<const MctpFieldRow *> out;
    for (int r = NextRowOfKey(key, -1); r >= 0; r = NextRowOfKey(key, r))
        out.push_back(&FieldRows()[r]);
    return out;
}

// Finds the nth row of that name under a key, counting from 0. The && lets nth fall only when the
// name matches, so other rows of the key don't use it up: nth 31 passes over 31 rows of the name
// and returns the next. Gives null when there are too few.
const MctpFieldRow *row(uint32_t key, const char *name, int nth = 0)
{
    for (const MctpFieldRow *r : rowsOfKey(key))
        if (std::string(r->name) == name && nth-- == 0)
            return r;
    return nullptr;
}

// Counts entries up to the terminator, which has neither a short nor a long name.
int tableSize(const MctpValueName *table)
{
    int n = 0;
    while (table[n].shortName || table[n].longName)
        ++n;
    return n;
}

// Returns the first entry with the value, or null. Unlike tableSize it stops at the first entry
// without a short name, whatever its long name holds.
const MctpValueName *entry(const MctpValueName *table, uint64_t value)
{
    for (const MctpValueName *e = table; e->shortName; ++e)
        if (e->value == value)
            return e;
    return nullptr;
}

} // namespace

TEST(MctpTable, RowsIdsKeysAndPlaces)
{
    ASSERT_EQ(FieldRowCount(), 1218);
    std::map<uint32_t, int> ids;
    for (int r = 0; r < FieldRowCount(); ++r) {
        const MctpFieldRow &row = FieldRows()[r];
        EXPECT_NE(row.id, 0u) << r;
        ++ids[row.id];
        // An offset is a byte position below 1100 or one of two special values: kAbsent, or the -4
        // that the PEC row carries.
        EXPECT_TRUE(row.offset == kAbsent || row.offset == -4 || (row.offset >= 0 && row.offset < 1100)) << r;
        // These three checks together keep a row's bit range inside one byte: 0 <= lowBit <=
        // highBit <= 7.
        EXPECT_LE(0, row.lowBit) << r;
        EXPECT_LE(row.lowBit, row.highBit) << r;
        EXPECT_LE(row.highBit, 7) << r;
        EXPECT_GE(row.length, 0) << r;
        EXPECT_LE(row.length, 512) << r;
        // Keys carry a family in bits 0-7, a command in bits 8-15 and a PLDM type in bits 16-23.
        EXPECT_TRUE(row.layoutKey == kHeaderKey || row.layoutKey < 0x1000000u) << std::hex << row.layoutKey;
        EXPECT_STRNE(row.name, "") << r;
    }
    // The map iterates in ascending id order, so this list comes out sorted and can be compared
    // directly with the literal below.
    std::vector<uint32_t> twice;
    for (const auto &[id, n] : ids)
        if (n > 1)
            twice.push_back(id);
    EXPECT_EQ(twice, (std::vector<uint32_t>{0x000041, 0x0000BB, 0x0004BB}));
    // The list above shows which ids repeat but not how often; this limits each of them to two
    // rows.
    for (const auto &[id, n] : ids)
        EXPECT_LE(n, 2) << std::hex << id;
}

TEST(MctpTable, RowsTheRulesAndTextsLeanOn)
{
    struct Case {
        uint32_t key;
        const char *name;
        int nth;
        uint32_t id;
        int offset, length;
    };
    // Offsets and ids of repeated rows advance together. PLDMCommands number 0 is at offset 9 with
    // id 0x000577, so number 31 is at 9 + 31 = 40 with 0x1F in the id's top byte, and Payload
    // follows at 41. Multi-byte rows also adjoin: ExtAsym at 37 with length 16 ends where ExtHash
    // starts, at 53.
    const Case cases[] = {
        {kUnknownTypeKey, "Reserved", 0, 0x000041, 5, 0},
        {kHeaderKey, "PEC", 0, 0x00004D, -4, 0},
        {0x0480, "Message Data", 0, 0x010464, 14, 0},
        {0x0583, "PLDMCommands", 0, 0x000577, 9, 0},
        {0x0583, "PLDMCommands", 31, 0x1F0577, 40, 0},
        {0x0583, "Payload", 0, 0x200577, 41, 0},
        {0x25183, "recordData", 0, 0x0B5177, 20, 0},
        {0x115183, "transferCRC", 0, 0x0C5177, 20, 0},
        {0x0103, "Optional L2 tag TPID[15:8]", 0, 0x0000E5, kAbsent, 0},
        {0x0103, "Optional L2 tag TPID[7:0]", 0, 0x0000E6, kAbsent, 0},
        {0x0103, "Optional L2 tag TCI[7:0]", 0, 0x0000AF, 20, 0},
        {0xE305, "ExtAsym", 0, 0x2DE3B8, 37, 16},
        {0xE305, "ExtHash", 0, 0x2EE3B8, 53, 16},
        {0x6305, "ExtAsymSel", 0, 0x2A63B8, 41, 16},
        {0x6305, "ExtHashSel", 0, 0x2B63B8, 57, 16},
        {0x0305, "CertChainHash", 0, 0x0303B8, 9, 32},
        {0x0305, "OpaqueData", 0, 0x2703B8, 107, 4},
        {0x0305, "Signature", 0, 0x2803B8, 111, 4},
        {0xD188, "Number of medias", 0, 0x13D198, 26, 0},
        {0x0004, "CSI", 0, 0x0000BC, 5, 0},
        {0x0504, "MIC", 0, 0x0005C3, 12, 4},
        {0x40282, "DataTransferHandle", 0, 0x04000276, 8, 0},
        {0xFE05, "Len", 0, 0x04FEB8, 11, 0},
        {0xFE05, "ReqLength[15:8]", 0, 0x09FEB8, 17, 0},
        {0x0007, "Category", 0, 0x0007C9, 5, 0},
    };
    for (const Case &c : cases) {
        const MctpFieldRow *r = row(c.key, c.name, c.nth);
        // Stops the test here, since the checks below dereference the row.
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->id, c.id) << c.name;
        EXPECT_EQ(r->offset, c.offset) << c.name;
        EXPECT_EQ(r->length, c.length) << c.name;
    }
    // The 32 PLDMCommands rows and the one Payload row.
    EXPECT_EQ(rowsOfKey(0x0583).size(), 33u);
    EXPECT_EQ(rowsOfKey(0x0305).back()->name, std::string("Signature"));
    // Layouts the row order splits keep their rows in table order under one key.
    EXPECT_EQ(rowsOfKey(0x1280).size(), 8u);
    EXPECT_EQ(rowsOfKey(0x8004).size(), 5u);
    EXPECT_EQ(rowsOfKey(0x7F05).size(), 34u);
    // Of two rows with one id a look-up finds the later: the header's reserved bits.
    EXPECT_EQ(FindRowById(0x000041)->layoutKey, kHeaderKey);
    // Offset 7 tells which of the two rows sharing 0x0000BB the look-up returns.
    EXPECT_EQ(FindRowById(0x0000BB)->offset, 7);
    EXPECT_EQ(FindRowById(0x1AD198)->name, std::string("PHY. Address Size"));
    EXPECT_EQ(FindRowById(0x123456), nullptr);
    // A key without rows gives -1 at once, the value that ends the loop in rowsOfKey.
    EXPECT_EQ(NextRowOfKey(0x123456, -1), -1);
}

TEST(MctpTable, ValueNames)
{
    EXPECT_EQ(tableSize(kControlCommandNames), 21);
    EXPECT_STREQ(entry(kControlCommandNames, 0x01)->shortName, "SetEndpointID");
    EXPECT_EQ(entry(kControlCommandNames, 0x15), nullptr);
    // PLDM command names are keyed by command in the high byte and PLDM type in the low one:
    // 0x5102 is command 0x51 of type 2, 0x1005 is command 0x10 of type 5.
    EXPECT_STREQ(entry(kPldmCommandNames, 0x5102)->shortName, "GetPDR");
    EXPECT_STREQ(entry(kPldmCommandNames, 0x1005)->shortName, "RequestUpdate");
    EXPECT_EQ(tableSize(kPldmCommandNames), 75);
    EXPECT_STREQ(entry(kNcsiPacketTypeNames, 0x54)->shortName, "Get Supported Media");
    EXPECT_STREQ(entry(kNcsiPacketTypeNames, 0x51)->shortName, "PLDM Request");
    EXPECT_EQ(tableSize(kNcsiPacketTypeNames), 68);
    // Values may have gaps: the table has four entries, yet 3 is not among them.
    EXPECT_EQ(entry(kNvmeMessageTypeNames, 3), nullptr);
    EXPECT_EQ(tableSize(kNvmeMessageTypeNames), 4);
    // A name without a long form shows the short one in both places.
    EXPECT_STREQ(entry(kSpdmErrorNames, 0x01)->longName, "InvalidRequest");
    EXPECT_STREQ(entry(kControlCompletionNames, 0x05)->longName, "Unsupported/unrecognized command");
    // Rows with named values point at their table.
    EXPECT_EQ(FindRowById(0x000064)->values, kControlCommandNames);
    EXPECT_EQ(FindRowById(0x0000B5)->values, kSpdmCodeNames);
    EXPECT_EQ(FindRowById(0x0082C4)->values, kNvmeMebNames);
    EXPECT_EQ(FindRowById(0x0007C9)->values, kCxlCategoryNames);
    EXPECT_EQ(FindRowById(0x000066)->values, nullptr);
    struct Size {
        const MctpValueName *table;
        int entries;
    };
    for (const Size &s : {Size{kMctpMessageTypeNames, 12}, Size{kSpdmCodeNames, 46}, Size{kNvmeAdminOpcodeNames, 29},
                          Size{kCxlCciCommandNames, 41}, Size{kCxlReturnCodeNames, 23}, Size{kNcsiAenTypeNames, 14}})
        EXPECT_EQ(tableSize(s.table), s.entries) << s.table[0].shortName;
}
