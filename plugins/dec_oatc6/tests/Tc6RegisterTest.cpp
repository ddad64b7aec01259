// The register description tables walked row by row against their own transcription, the field
// and pair texts of worked register values, and the timestamp texts against Python's arithmetic.
#include "plugins/dec_oatc6/Tc6Registers.h"

#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Written out independently of the plug-in's tables, so an edit to those tables has to be repeated
// here before the test passes.
struct ExpectedRow {
    // Fits in 16 bits for the rows listed, as the test narrows it to the address type
    // DescribeRegister is called with.
    uint32_t address;
    const char *name;
    // The number of texts the lookup returns for the test's value, which can depend on that value:
    // OA_CONFIG0 gives 11 texts with BPS 5 or 6 but 10 with BPS 3.
    int count; // field texts (OA_CONFIG0: with BPS 5)
};
// One memory map; the maps without a table, such as 5 and 7, have no entry here.
struct ExpectedMap {
    uint32_t mms;
    // Compared by position, so the order matters and is not always ascending: map 10 has 0x81
    // before 0x52.
    std::vector<ExpectedRow> rows;
};

// Every row of the six tables in lookup order, as the register maps list them.
const ExpectedMap kMaps[] = {
    {0, {
         {0x0, "OA_ID", 2}, {0x1, "OA_PHYID", 3}, {0x2, "OA_STDCAP", 8}, {0x3, "OA_RESET", 1},
         {0x4, "OA_CONFIG0", 11}, {0x8, "OA_STATUS0", 13}, {0x9, "OA_STATUS1", 13}, {0xB, "OA_BUFSTS", 2},
         {0xC, "OA_IMASK0", 13}, {0xD, "OA_IMASK1", 13}, {0x10, "OA_TTSCAH", 1}, {0x11, "OA_TTSCAL", 1},
         {0x12, "OA_TTSCBH", 1}, {0x13, "OA_TTSCBL", 1}, {0x14, "OA_TTSCCH", 1}, {0x15, "OA_TTSCCL", 1},
         {0xFF00, "BASIC_CONTROL", 8}, {0xFF01, "BASIC_STATUS", 14}, {0xFF02, "PHY_ID1", 1},
         {0xFF03, "PHY_ID2", 3}, {0xFF0D, "MMDCTRL", 2}, {0xFF0E, "MMDAD", 1}
     }},
    {1, {
         {0x0, "MAC_NCR", 3}, {0x1, "MAC_NCFGR", 11}, {0x20, "MAC_HRB", 1}, {0x21, "MAC_HRT", 1},
         {0x22, "MAC_SAB1", 1}, {0x23, "MAC_SAT1", 2}, {0x24, "MAC_SAB2", 1}, {0x25, "MAC_SAT2", 3},
         {0x26, "MAC_SAB3", 1}, {0x27, "MAC_SAT3", 3}, {0x28, "MAC_SAB4", 1}, {0x29, "MAC_SAT4", 3},
         {0x2A, "MAC_TIDM1", 2}, {0x2B, "MAC_TIDM2", 2}, {0x2C, "MAC_TIDM3", 2}, {0x2D, "MAC_TIDM4", 2},
         {0x32, "MAC_SAMB1", 1}, {0x33, "MAC_SAMT1", 1}, {0x6F, "MAC_TISUBN", 2}, {0x70, "MAC_TSH", 1},
         {0x74, "MAC_TSL", 1}, {0x75, "MAC_TN", 1}, {0x76, "MAC_TA", 2}, {0x77, "MAC_TI", 1},
         {0x200, "BMGR_CTL", 2}, {0x208, "STATS0", 4}, {0x209, "STATS1", 3}, {0x20A, "STATS2", 1},
         {0x20B, "STATS3", 4}, {0x20C, "STATS4", 4}, {0x20D, "STATS5", 4}, {0x20E, "STATS6", 1},
         {0x20F, "STATS7", 1}, {0x210, "STATS8", 1}, {0x211, "STATS9", 3}, {0x212, "STATS10", 1},
         {0x213, "STATS11", 1}, {0x214, "STATS12", 1}
     }},
    {2, {
         {0x8F3, "T1SPCSCTL", 3}, {0x8F4, "T1SPCSSTS", 1}, {0x8F5, "T1SPCSDIAG1", 1}, {0x8F6, "T1SPCSDIAG2", 1}
     }},
    {3, {
         {0x12, "T1PMAPMDEXTA:", 2}, {0x834, "T1PMAPMDCTL", 1}, {0x8F9, "T1SPMACTL", 5}, {0x8FA, "T1SPMASTS", 5},
         {0x8FB, "T1STSTCTL", 1}
     }},
    {4, {
         {0x10, "CTRL1", 2}, {0x18, "STS1", 13}, {0x19, "STS2", 5}, {0x1A, "STS3", 1}, {0x1C, "IMSK1", 13},
         {0x1D, "IMSK2", 5}, {0x20, "CTRCTRL1", 2}, {0x24, "TOCNTN", 1}, {0x25, "TOCNTL", 1},
         {0x26, "BCNCNTH", 1}, {0x27, "BCNCNTL", 1}, {0x30, "MULTID0", 2}, {0x31, "MULTID1", 2},
         {0x32, "MULTID2", 2}, {0x33, "MULTID3", 2}, {0x36, "PRSSTS", 1}, {0x3D, "PRTMGMT2", 3},
         {0x3E, "IWDTOH", 1}, {0x3F, "IWDTOL", 1}, {0x40, "TXMCTL", 3}, {0x41, "TXMPATH", 1},
         {0x42, "TXMPATL", 1}, {0x43, "TXMMSKH", 1}, {0x44, "TXMMSKL", 1}, {0x45, "TXMLOC", 1},
         {0x49, "TXMDLY", 2}, {0x50, "RXMCTL", 2}, {0x51, "RXMPATH", 1}, {0x52, "RXMPATL", 1},
         {0x53, "RXMMSKH", 1}, {0x54, "RXMMSKL", 1}, {0x55, "RXMLOC", 1}, {0x59, "RXMDLY", 2},
         {0x60, "CBSSPTHH", 1}, {0x61, "CBSSPTHL", 1}, {0x62, "CBSSTTHH", 1}, {0x63, "CBSSTTHL", 1},
         {0x64, "CBSSLPCTL", 2}, {0x65, "CBSTPLMTH", 1}, {0x66, "CBSTPLMTL", 1}, {0x67, "CBSBTLMTH", 1},
         {0x68, "CBSBTLMTL", 1}, {0x69, "CBSCRCTRH", 1}, {0x6A, "CBSCRCTRL", 1}, {0x6B, "CBSCTRL", 2},
         {0x70, "PLCASKPCTL", 1}, {0x71, "PLCATOSKP", 1}, {0x74, "ACMACTL", 1}, {0x80, "SLPCTL0", 5},
         {0x81, "SLPCTL1", 7}, {0x87, "CDCCTL0", 1}, {0xA0, "SQICTL", 2}, {0xA1, "SQISTS0", 4},
         {0xAA, "SQICFG0", 1}, {0xAC, "SQICFG2", 1}, {0xD5, "ANALOG5", 1}, {0xCA00, "MIDVER", 2},
         {0xCA01, "PLCA_CTRL0", 2}, {0xCA02, "PLCA_CTRL1", 2}, {0xCA03, "PLCA_STS", 1},
         {0xCA04, "PLCA_TOTMR", 1}, {0xCA05, "PLCA_BURST", 2}
     }},
    {10, {
         {0x81, "QTXCFG", 3}, {0x52, "QRXCFG", 1}, {0x89, "CLKOCTL", 2}, {0x8C, "MISC", 2}, {0x94, "DEVID", 2},
         {0x96, "BUSPCS", 9}, {0x99, "CFGPRTCTL", 3}, {0x100, "ECCCTRL", 6}, {0x101, "ECCSTS", 4},
         {0x102, "ECCFLTCTRL", 6}, {0x200, "EC0CTRL", 6}, {0x201, "EC1CTRL", 6}, {0x202, "EC2CTRL", 6},
         {0x203, "EC3CTRL", 6}, {0x204, "ECRDSTS", 8}, {0x205, "ECTOT", 4}, {0x206, "ECCLKSH", 1},
         {0x207, "ECCLKSL", 1}, {0x208, "ECCLKNS", 1}, {0x209, "ECRDTS0", 2}, {0x20A, "ECRDTS1", 2},
         {0x20B, "ECRDTS2", 2}, {0x20C, "ECRDTS3", 2}, {0x20D, "ECRDTS4", 2}, {0x20E, "ECRDTS5", 2},
         {0x20F, "ECRDTS6", 2}, {0x210, "ECRDTS7", 2}, {0x211, "ECRDTS8", 2}, {0x212, "ECRDTS9", 2},
         {0x213, "ECRDTS10", 2}, {0x214, "ECRDTS11", 2}, {0x215, "ECRDTS12", 2}, {0x216, "ECRDTS13", 2},
         {0x217, "ECRDTS14", 2}, {0x218, "ECRDTS15", 2}, {0x21F, "PACYC", 1}, {0x220, "PACTRL", 4},
         {0x221, "EG0STNS", 1}, {0x222, "EG0STSECL", 1}, {0x223, "EG0STSECH", 1}, {0x224, "EG0PW", 1},
         {0x225, "EG0IT", 1}, {0x226, "EG0CTL", 5}, {0x227, "EG1STNS", 1}, {0x228, "EG1STSECL", 1},
         {0x229, "EG1STSECH", 1}, {0x22A, "EG1PW", 1}, {0x22B, "EG1IT", 1}, {0x22C, "EG1CTL", 5},
         {0x22D, "EG2STNS", 1}, {0x22E, "EG2STSECL", 1}, {0x22F, "EG2STSECH", 1}, {0x230, "EG2PW", 1},
         {0x231, "EG2IT", 1}, {0x232, "EG2CTL", 5}, {0x233, "EG3STNS", 1}, {0x234, "EG3STSECL", 1},
         {0x235, "EG3STSECH", 1}, {0x236, "EG3PW", 1}, {0x237, "EG3IT", 1}, {0x238, "EG3CTL", 5},
         {0x239, "PPSCTL", 3}, {0x23A, "SEVINTEN", 14}, {0x23B, "SEVINTDIS", 14}, {0x23C, "SEVIM", 14},
         {0x23D, "SEVSTS", 14}
     }},
};

// The outputs of one DescribeRegister call, copied into strings so that they outlive the buffers
// it wrote to.
struct Described {
    bool hit = false;
    // `combined` holds the text made from more than one register or from a timestamp. It reads
    // "untouched" when the call did not write it.
    std::string line, combined;
    std::vector<std::string> fields;
};

// Makes one lookup and gathers its outputs. The state is the caller's and is passed on by
// reference, so calls with the same state build on each other: one half of an address given in a
// first call is joined with the other half in a second.
Described describe(Tc6RegisterState &state, uint32_t mms, uint16_t address, uint32_t value)
{
    Described d;
    char line[256], combined[256];
    // The marker separates two results that would otherwise look alike: a known register without a
    // combined text leaves an empty string, while a reserved address leaves the buffer as it was.
    std::strcpy(combined, "untouched");
    FieldList fields;
    // Cleared before the call so that a lookup which adds no fields, as for a reserved address,
    // leaves the loop below nothing to copy.
    fields.count = 0;
    d.hit = DescribeRegister(state, mms, address, value, line, sizeof line, combined, sizeof combined, fields);
    d.line = line;
    d.combined = combined;
    for (int i = 0; i < fields.count; ++i)
        d.fields.push_back(fields.text[i]);
    return d;
}

// The longest text an entry can give: its value at all ones.
size_t longestText(const FieldEntry &e)
{
    // Both ends of the bit range are included, so a field from bit 2 to bit 0 is 3 wide.
    const int width = e.high - e.low + 1;
    // Shifting a 32-bit value by 32 is undefined, hence the separate branch for a full word. A
    // 3-bit field gives (1 << 3) - 1 = 7.
    const uint32_t top = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    size_t longest = 0;
    // With no buffer and size 0, snprintf writes nothing and returns the length the text would
    // have, without the closing null. The entry's text is itself the format, and the field value
    // is its argument.
    auto measure = [&](const char *text) { longest = std::max(longest, size_t(std::snprintf(nullptr, 0, text, top))); };
    // The entry's own text can be null, and a null format must not reach snprintf.
    if (e.text)
        measure(e.text);
    // A choice replaces or extends the plain text for certain values, so the longest of them
    // counts as well, measured with the same top value.
    for (const ValueText &c : e.choices)
        measure(c.text);
    return longest;
}

// Walks the tables and the transcription side by side, checks each row's data and limits, then
// looks the row up by its address to see that the lookup finds that same row and prints its name.
TEST(Tc6RegisterTables, EveryRowDescribesItsRegister)
{
    int total = 0;
    for (const ExpectedMap &map : kMaps) {
        const RegisterTable table = RegisterTableOf(map.mms);
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(table.count, map.rows.size()) << "map " << map.mms;
        total += int(table.count);
        for (size_t i = 0; i < table.count; ++i) {
            const ExpectedRow &want = map.rows[i];
            const RegisterRow &row = table.rows[i];
            SCOPED_TRACE(std::string(want.name) + " in map " + std::to_string(map.mms));
            EXPECT_EQ(row.mms, map.mms);
            EXPECT_EQ(row.address, want.address);
            EXPECT_STREQ(row.name, want.name);
            // Keeps the entries of a row within the number of texts a FieldList is meant to take.
            EXPECT_LE(row.fields.size(), size_t(kMaxRegisterFields));
            for (const FieldEntry &e : row.fields)
                EXPECT_LT(longestText(e), FieldList::kChars);
            // A new state for each row keeps halves and settings left by an earlier register out
            // of this lookup.
            Tc6RegisterState state;
            // Mixing in the address gives neighbouring registers different values but leaves the
            // low byte at A5, whose last three bits are 101. For OA_CONFIG0 at address 4 the value
            // is 0xA5A5A1A5.
            const uint32_t value = 0xA5A5A5A5u ^ (want.address << 8); // OA_CONFIG0's BPS reads 5
            const Described d = describe(state, map.mms, uint16_t(want.address), value);
            char line[256];
            // For OA_CONFIG0 this gives "OA_CONFIG0(Addr: 0x0004) 0xA5A5A1A5": the address has at
            // least four hex digits and the value eight.
            std::snprintf(line, sizeof line, "%s(Addr: 0x%04X) 0x%08X", want.name, want.address, value);
            EXPECT_TRUE(d.hit);
            EXPECT_EQ(d.line, line);
            // A second row with an address already listed could not be reached, so each address is
            // compared with those before it in the same map. The same address in two maps is fine,
            // as 0x10 in maps 0 and 4.
            EXPECT_EQ(int(d.fields.size()), want.count);
            // a lookup takes the first row of its address
            for (size_t k = 0; k < i; ++k)
                EXPECT_NE(map.rows[k].address, want.address);
        }
    }
    // 22 + 38 + 4 + 5 + 62 + 66 rows. The sum catches a row dropped from, or added to, both lists
    // at once, which the comparison by position would let through.
    EXPECT_EQ(total, 197);
}

// One step of a worked case: a register value and what it gives (-1, nullptr: not checked).
struct Step {
    uint32_t mms;
    uint16_t address;
    uint32_t value;
    // Compared in each step, so it has no value that means unchecked; a reserved address expects
    // 0.
    int count;
    // Index into the returned field texts, counted from 0 in the order they were produced; -1
    // leaves the texts unchecked.
    int field;
    const char *text;
    // An empty string is an expectation of its own, that the call cleared the text, and
    // "untouched" expects that it was not written.
    const char *combined;
    // Given for the reserved addresses, whose line shows only the value; the form for known
    // registers is checked row by row in the table test.
    const char *line = nullptr;
};
// One scenario: the starting timestamp settings and the register accesses that follow, in order.
struct Case {
    const char *name;
    // Only the starting values, since an access can change them: after OA_CONFIG0 is described
    // with 0x80 (FTSE 1), a timestamp that gave no text before gets the 32-bit form, though the
    // case began with timestamps off and 64-bit chosen.
    int timestampsEnabled, timestamp64;
    // The steps share one state, so their order is part of the case.
    std::vector<Step> steps;
};

// Pairs are joined by place, whichever half comes first: 0x0005 over 0x1234 gives 51234h, and
// 0x0002 over 0x0001 gives 20001h. Once joined, a pair is used up, so repeating one half gives an
// empty text. Timestamps differ: their halves stay, and a further access prints the text again.
// The PHY_ID fields show their bits mirrored, 0001h as 8000h and 000001b as 20h, while the
// combined text joins them unmirrored, 1 << 6 | 1 = 41h.
const Case kCases[] = {
    {"OA_CONFIG0 BPS 3", 0, 0, {{0, 0x04, 0x00000003, 10, 9, "SEQE= 0h", ""}}},
    {"OA_CONFIG0 BPS 6", 0, 0, {{0, 0x04, 0x00000006, 11, 10, "BPS[2:0]= 6h (64 Bytes Mode)", ""}}},
    {"OA_CONFIG0 PROTE", 0, 0, {{0, 0x04, 0x00000020, 10, 8, "PROTE= 1h (Protected)", ""}}},
    {"OA_CONFIG0 not protected", 0, 0, {{0, 0x04, 0x00000005, 11, 8, "PROTE= 0h (Not Protected)", ""}}},
    {"BASIC_CONTROL 0040h", 0, 0,
     {{0, 0xFF00, 0x0040, 8, 2, "SPD_SEL[0]= 0h", ""}, {0, 0xFF00, 0x0040, 8, 7, "SPD_SEL_1[1]= 1h (1000Mbit/s)", ""}}},
    {"BASIC_CONTROL 2040h", 0, 0, {{0, 0xFF00, 0x2040, 8, 7, "SPD_SEL_1[1]= 1h Reserved", ""}}},
    {"BASIC_CONTROL 2000h", 0, 0, {{0, 0xFF00, 0x2000, 8, 7, "SPD_SEL_1[1]= 0h (100Mbit/s)", ""}}},
    {"BASIC_CONTROL 0000h", 0, 0, {{0, 0xFF00, 0x0000, 8, 7, "SPD_SEL[1]= 0h (10Mbit/s)", ""}}},
    {"BASIC_CONTROL 0100h", 0, 0, {{0, 0xFF00, 0x0100, 8, 6, "DUPLEXMD= 1h", ""}}},
    {"BASIC_STATUS 0004h", 0, 0,
     {{0, 0xFF01, 0x0004, 14, 11, "LNKSTS= 1h", ""}, {0, 0xFF01, 0x0004, 14, 0, "100BT4A= 0h", ""},
      {0, 0xFF01, 0x0004, 14, 13, "EXTCAPA= 0h", ""}}},
    {"PHY_ID1 then PHY_ID2", 0, 0,
     {{0, 0xFF02, 0x0001, 1, 0, "OUI[2:17]= 8000h", ""}, {0, 0xFF03, 0x0400, 3, 0, "OUI[18:23]= 20h", "000041h"},
      {0, 0xFF03, 0x0400, 3, -1, nullptr, ""}}},
    {"MMDCTRL 4003h", 0, 0,
     {{0, 0xFF0D, 0x4003, 2, 0, "FNCTN[1:0]= 1h (Data - No post increment)", ""},
      {0, 0xFF0D, 0x4003, 2, 1, "DEVAD[5:0]= 03h (PCS)", ""}}},
    {"MMDCTRL 001Fh", 0, 0, {{0, 0xFF0D, 0x001F, 2, 1, "DEVAD[5:0]= 1Fh (Vendor Specific 2)", ""}}},
    {"MMDCTRL 0002h", 0, 0, {{0, 0xFF0D, 0x0002, 2, 1, "DEVAD[5:0]= 02h (Reserved)", ""}}},
    {"MAC_HRT and MAC_HRB", 0, 0,
     {{1, 0x20, 0x12345678, 1, 0, "ADDR[31:0]= 12345678h", ""}, {1, 0x21, 0x12345678, 1, 0, "ADDR[31:0]= 12345678h", ""}}},
    {"MAC_TIDM3", 0, 0,
     {{1, 0x2C, 0x8000ABCD, 2, 0, "ENID= 1h", ""}, {1, 0x2C, 0x8000ABCD, 2, 1, "TID[15:0]= ABCDh", ""}}},
    {"MMS 1 address 02h", 0, 0, {{1, 0x02, 0x0000BEEF, 0, -1, nullptr, "untouched", "Reserved(0000BEEFh)"}}},
    {"MMS 2 address 0000h", 0, 0, {{2, 0x0000, 0x00000001, 0, -1, nullptr, "untouched", "Reserved(00000001h)"}}},
    {"MMS 7", 0, 0, {{7, 0x0004, 0xDEADBEEF, 0, -1, nullptr, "untouched", "Reserved(DEADBEEFh)"}}},
    {"MMDAD full value", 0, 0, {{0, 0xFF0E, 0x00012345, 1, 0, "DEVAD[15:0]= 12345h", ""}}},
    {"OA_ID full value", 0, 0,
     {{0, 0x00, 0x000000F3, 2, 0, "MAJVER[3:0]= Fh", ""}, {0, 0x00, 0x000000F3, 2, 1, "MINVER[3:0]= 3h", ""}}},
    {"OA_STATUS1 space flag", 0, 0, {{0, 0x09, 0x00020000, 13, 10, "FSMSTER= 1h", ""}}},
    {"source address filter", 0, 0,
     {{1, 0x22, 0x44332211, 1, 0, "ADDR[31:0]= 44332211h", ""},
      {1, 0x23, 0x00016655, 2, 0, "FLTTYP= 1h", "Src Addr = 66-55-44-33-22-11"},
      {1, 0x23, 0x00016655, 2, -1, nullptr, ""}}},
    {"high half first", 0, 0,
     {{1, 0x25, 0x3F006655, 3, 0, "FLTBM[5:0]= 3Fh", ""},
      {1, 0x24, 0x44332211, 1, -1, nullptr, "Dst Addr = 66-55-44-33-22-11"}}},
    {"address mask", 0, 0,
     {{1, 0x33, 0x0000FFFF, 1, -1, nullptr, ""}, {1, 0x32, 0xFFFF0000, 1, -1, nullptr, "Addr Mask = FF-FF-FF-FF-00-00"}}},
    {"MAC timer seconds", 0, 0,
     {{1, 0x74, 0x00000002, 1, -1, nullptr, ""}, {1, 0x70, 0x00000001, 1, -1, nullptr, "0001 00000002"}}},
    {"32-bit timestamps", 1, 0,
     {{0, 0x11, 0x40BC614E, 1, 0, "TIMESTAMP_A[31:0]= 40BC614Eh", "Timestamp_32bit (ss.ms.us.ns): 01.012.345.678"},
      {0, 0x10, 0x00000000, 1, -1, nullptr, "Timestamp_32bit (ss.ms.us.ns): 01.012.345.678"},
      {0, 0x11, 0x40BC614E, 1, -1, nullptr, "Timestamp_32bit (ss.ms.us.ns): 01.012.345.678"},
      {0, 0x12, 0x00000000, 1, -1, nullptr, ""}}},
    {"64-bit timestamps", 1, 1,
     {{0, 0x10, 0x00000E11, 1, -1, nullptr, ""},
      {0, 0x11, 0x00BC614E, 1, -1, nullptr, "Timestamp_64bit (hh:mm:ss.ms.us.ns): 01:00:01.012.345.678"},
      {0, 0x10, 0x00000E11, 1, -1, nullptr, "Timestamp_64bit (hh:mm:ss.ms.us.ns): 01:00:01.012.345.678"}}},
    {"timestamps off", 0, 1, {{0, 0x10, 0x00000E11, 1, -1, nullptr, ""}, {0, 0x11, 0x00BC614E, 1, -1, nullptr, ""}}},
    {"OA_CONFIG0 turns 32-bit timestamps on", 0, 1,
     {{0, 0x15, 0x40BC614E, 1, -1, nullptr, ""},
      {0, 0x04, 0x00000080, 10, 6, "FTSE= 1h", ""},
      {0, 0x15, 0x40BC614E, 1, -1, nullptr, "Timestamp_32bit (ss.ms.us.ns): 01.012.345.678"}}},
    {"start threshold", 0, 0,
     {{4, 0x63, 0x1234, 1, 0, "STARTTHR[15:0]= 1234h", ""},
      {4, 0x62, 0x0005, 1, 0, "STARTTHR[19:16]= 5h", "Start Threshold: 51234h"},
      {4, 0x60, 0x0001, 1, -1, nullptr, ""}}},
    {"bottom limit and credit counter", 0, 0,
     {{4, 0x67, 0x000F, 1, -1, nullptr, ""}, {4, 0x68, 0xFFFF, 1, -1, nullptr, "Credit Bottom Limit: FFFFFh"},
      {4, 0x6A, 0x0001, 1, -1, nullptr, ""}, {4, 0x69, 0x0002, 1, -1, nullptr, "Credit Counter: 20001h"}}},
    {"TXMMSK", 0, 0,
     {{4, 0x43, 0x00AB, 1, 0, "TXMMSK[23:16]= ABh", ""}, {4, 0x44, 0xCDEF, 1, 0, "TXMMSK[15:0]= CDEFh", "ABCDEFh"}}},
    {"TOCNT", 0, 0, {{4, 0x25, 0x5678, 1, -1, nullptr, ""}, {4, 0x24, 0x1234, 1, -1, nullptr, "12345678h"}}},
    {"clock seconds", 0, 0,
     {{10, 0x206, 0x0001, 1, -1, nullptr, ""},
      {10, 0x235, 0x00000003, 1, -1, nullptr, ""},
      {10, 0x207, 0x00000002, 1, -1, nullptr, "CLKSEC: 0001 00000002"},
      {10, 0x234, 0x00000004, 1, -1, nullptr, "CLKSEC: 0003 00000004"}}},
    {"vendor registers", 0, 0,
     {{4, 0x19, 0x0400, 5, 0, "= 1h", ""}, {4, 0x19, 0x0400, 5, 4, "= 0h", ""},
      {4, 0x49, 0x87FF, 2, 1, "TXMPKTDLY[10:0]= 7FFh", ""}, {4, 0x59, 0x87FF, 2, 1, "RXMPKTDLY[10:0]= 7FFh", ""},
      {4, 0x55, 0x003F, 1, 0, "RXMLOCATION[5:0]= 3Fh", ""}, {4, 0x40, 0x0086, 3, 1, "MACTXTSE= 1h", ""},
      {4, 0xCA05, 0x0380, 2, 1, "BTMR[7:0]= 80h", ""}, {4, 0xCA00, 0x0A10, 2, 0, "IDM[7:0]= 0Ah", ""}}},
    {"miscellaneous registers", 0, 0,
     {{10, 0x81, 0x00100000, 3, 1, "BUFSZ[2:0]= 1h (64 Bytes)", ""},
      {10, 0x81, 0x00700000, 3, 1, "BUFSZ[2:0]= 7h (Reserved)", ""},
      {10, 0x52, 0x00000000, 1, 0, "BUFSZ[2:0]= 0h (32 Bytes)", ""},
      {10, 0x82, 0x00000000, 0, -1, nullptr, "untouched", "Reserved(00000000h)"},
      {10, 0x102, 0x1FFF7FFF, 6, 5, "FLTINJBIT1[5:0]= 3Fh", ""},
      {10, 0x210, 0xC0000005, 2, 0, "TSSEC[1:0]= 3h", ""}, {10, 0x210, 0xC0000005, 2, 1, "CLKSEC[29:0]= 00000005h", ""},
      {10, 0x223, 0x1234, 1, 0, "STSEC[47:32]= 1234h", ""}}},
    {"test mode 1 kept whole", 0, 0,
     {{3, 0x8FB, 0x2000, 1, 0, "TSTCTL[2:0]= 1h (Test mode 1 - Transmitter output voltage, timing jitter)", ""}}},
};

// Runs each case's steps through one register state and compares the parts of the result that the
// step names. Failures carry the case name and the step number.
TEST(Tc6RegisterTexts, WorkedValues)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // Created per case, outside the step loop: halves must survive from step to step but not
        // into the next case.
        Tc6RegisterState state;
        // Set before the first step, as the timestamp texts depend on them from the first access
        // on.
        state.timestampsEnabled = c.timestampsEnabled;
        state.timestamp64 = c.timestamp64;
        int n = 0;
        for (const Step &s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(n++));
            const Described d = describe(state, s.mms, s.address, s.value);
            EXPECT_EQ(int(d.fields.size()), s.count);
            // A wrong count has been reported just above without stopping the test, so the index
            // is checked here to keep a short list from being read past its end.
            if (s.field >= 0 && size_t(s.field) < d.fields.size()) {
                EXPECT_EQ(d.fields[size_t(s.field)], s.text);
            }
            // A null pointer must not be compared with a string, so the check is skipped, not
            // merely expected to pass.
            if (s.combined) {
                EXPECT_EQ(d.combined, s.combined);
            }
            if (s.line) {
                EXPECT_EQ(d.line, s.line);
            }
        }
    }
}

// The worked cases look at three of the fourteen BASIC_STATUS fields for this value. Here the
// whole list is checked, so a field that reads the wrong bit shows up if it picks up bit 2 or if
// LNKSTS misses it.
TEST(Tc6RegisterTexts, LinkStatusAloneIsSet)
{
    Tc6RegisterState state;
    const Described d = describe(state, 0, 0xFF01, 0x0004);
    // Guards the loop, which would pass without checking anything if the list were empty.
    ASSERT_EQ(d.fields.size(), 14u);
    for (const std::string &f : d.fields) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        const bool link = f.rfind("LNKSTS=", 0) == 0;
        // The last four characters hold the value, as these are single-bit fields with one hex
        // digit.
        EXPECT_EQ(f.substr(f.size() - 4), link ? "= 1h" : "= 0h") << f;
    }
}

// Pair texts come only from the pair slots; timestamp slots keep their halves for their own texts.
TEST(Tc6RegisterTexts, PairTextsBySlot)
{
    Tc6RegisterState state;
    // These calls are made for what they leave in the state; their texts are dropped.
    describe(state, 0, 0x10, 1);
    describe(state, 0, 0x11, 2);
    describe(state, 4, 0x24, 0x1234);
    // Completes the pair begun by the call before, and the combined text goes out with this call.
    describe(state, 4, 0x25, 0x5678);
    char text[256];
    EXPECT_FALSE(TakePairText(state, kTimestampA, text, sizeof text));
    // A refused request still leaves an empty string, so the caller can print the buffer without
    // looking at the result.
    EXPECT_STREQ(text, "");
    // The word from 0x10 is the high half and the one from 0x11 the low half, so 1 and 2 make
    // 0x0000000100000002. The refused request has not cleared them.
    EXPECT_EQ(state.pairSlots[kTimestampA].value, 0x0000000100000002u);
    // kSlotCount is one past the last slot and must be turned down before it is used as an index.
    EXPECT_FALSE(TakePairText(state, kSlotCount, text, sizeof text));
    EXPECT_FALSE(TakePairText(state, kToCnt, text, sizeof text)); // taken by the access that completed it
}

TEST(Tc6RegisterTexts, MemoryMapNames)
{
    // The number in brackets is the map in hex, so map 10 ends in (Ah). Maps 5, 7 and 15 have no
    // table and are named Reserved.
    const std::pair<uint32_t, const char *> names[] = {
        {0, "Open Alliance 10BASE-T1x MAC-PHY Standard Registers(0h)"},
        {1, "MAC Registers(1h)"},
        {2, "PHY PCS Registers(2h)"},
        {3, "PHY PMA/PMD Registers(3h)"},
        {4, "PHY Vendor Specific Registers(4h)"},
        {5, "Reserved(5h)"},
        {7, "Reserved(7h)"},
        {10, "Miscellaneous Register Descriptions(Ah)"},
        {15, "Reserved(Fh)"}};
    Tc6RegisterState state;
    for (const auto &[mms, name] : names) {
        char text[256];
        // The result is true for the reserved maps as well, so it does not tell whether a map has
        // a table.
        EXPECT_TRUE(DescribeMemoryMap(state, mms, text, sizeof text));
        EXPECT_STREQ(text, name);
    }
}

// The timestamp texts of words across the ranges (nanoseconds past one second, a day's
// rollover, the two seconds bits), against the split Python makes of the same words.
TEST(Tc6RegisterTexts, TimestampsAgreeWithPython)
{
    // Pairs of high word (seconds) and low word (nanoseconds, with two seconds bits on top).
    // 0x0001517F is 86399, the last second of a day, and 0x00015180 starts the next. 0x3FFFFFFF is
    // 1073741823 ns, so it carries a second into the sum. 0xBB9ACA00 holds 2 in its top bits and
    // exactly 10^9 ns below, giving 3 seconds in the 32-bit text. With the high word at 0xFFFFFFFF
    // the carry goes past 32 bits: Python gets 06:28:16, where a 32-bit sum would wrap to
    // 00:00:00.
    const std::vector<std::pair<uint32_t, uint32_t>> words = {
        {0, 0}, {0x00000E11, 0x00BC614E}, {0x0001517F, 0x3B9AC9FF}, {0x00015180, 0x3FFFFFFF},
        {0xFFFFFFFF, 0xFFFFFFFF}, {0x12345678, 0x40BC614E}, {0x00000001, 0xBB9ACA00}, {0x0000003B, 0x7FFFFFFF}};
    std::string list;
    // Decimal, one pair a line, because the script splits its argument by lines and reads both
    // numbers with int.
    for (const auto &[high, low] : words)
        list += std::to_string(high) + " " + std::to_string(low) + "\n";
    // The script prints two lines for each pair, first the 32-bit text and then the 64-bit one;
    // the index into the expected lines below relies on that order.
    const jxtest::PythonRun py = jxtest::RunPython(
        {"-c", "import sys\n"
               "for l in sys.argv[1].split('\\n'):\n"
               "    if not l: continue\n"
               "    hi, lo = map(int, l.split())\n"
               "    n = lo & 0x3FFFFFFF\n"
               "    ms, us, ns = n // 10**6 % 1000, n // 10**3 % 1000, n % 1000\n"
               "    s32 = (lo >> 30) + n // 10**9\n"
               "    t = hi + n // 10**9\n"
               "    print('Timestamp_32bit (ss.ms.us.ns): %02d.%03d.%03d.%03d' % (s32, ms, us, ns))\n"
               "    print('Timestamp_64bit (hh:mm:ss.ms.us.ns): %02d:%02d:%02d.%03d.%03d.%03d'"
               " % (t // 3600 % 24, t // 60 % 60, t % 60, ms, us, ns))\n",
         QString::fromStdString(list)});
    ASSERT_TRUE(py.ok()) << py;
    // Without the trim, the newline after the last line would add an empty element to the split
    // and upset the count.
    const QList<QByteArray> expected = py.out.trimmed().split('\n');
    ASSERT_EQ(expected.size(), int(2 * words.size()));
    for (size_t i = 0; i < words.size(); ++i) {
        for (int wide = 0; wide < 2; ++wide) {
            // A new state for each width, so that the low word of the previous round cannot
            // complete a timestamp before its own words are in.
            Tc6RegisterState state;
            state.timestampsEnabled = 1;
            state.timestamp64 = wide;
            // The high word goes first so that both halves are there when the low word is
            // described. In the 32-bit form it has no part in the text.
            describe(state, 0, 0x12, words[i].first);
            const Described d = describe(state, 0, 0x13, words[i].second);
            EXPECT_EQ(d.combined, expected[int(2 * i) + wide].toStdString()) << words[i].first << " " << words[i].second;
        }
    }
}

} // namespace
