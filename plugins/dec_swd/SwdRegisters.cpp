/*
 * Constant tables that turn an SWD register address into a name, a list of bit fields and a
 * handler for the value. A DP address indexes kDpRows directly; an AP address goes through
 * ApRowIndex and one of the 64-entry maps, and ApTable supplies the matching rows. The report then
 * acts on the row's Detail. Positions carry meaning: the maps, the report's filter bits and the
 * reserved-row test rely on row numbers, so a row can't be moved alone.
 */
#include "plugins/dec_swd/SwdRegisters.h"

namespace Swd {

namespace {

// The DP and IDR names carry one trailing blank, as the report lines have always shown them.
const BitField kAbort[] = {{"ORUNERRCLR [4] ", 4, 0x1}, {"WDERRCLR [3] ", 3, 0x1}, {"STKERRCLR [2] ", 2, 0x1},
                           {"STKCMPCLR [1] ", 1, 0x1}, {"DAPABORT [0] ", 0, 0x1}, {nullptr, 0, 0}};
// The mask applies after the shift. 0x2BA01477 lists as version 2, part number BA01 and designer
// 23B; bit 0 is not listed.
const BitField kIdcode[] = {{"Version [31:28] ", 28, 0xF}, {"PARTNO [27:12] ", 12, 0xFFFF},
                            {"DESIGNER [11:1] ", 1, 0x7FF}, {nullptr, 0, 0}};
// Bits 25:24 have no entry and so never show. 0xF0000040 lists 1 for the four power-up bits and
// for READOK, and zeros elsewhere.
const BitField kCtrlStat[] = {{"CSYSPWRUPACK [31] ", 31, 0x1}, {"CSYSPWRUPREQ [30] ", 30, 0x1},
                              {"CDBGPWRUPACK [29] ", 29, 0x1}, {"CDBGPWRUPREQ [28] ", 28, 0x1},
                              {"CDBGRSTACK [27] ", 27, 0x1},   {"CDBGRSTREQ [26] ", 26, 0x1},
                              {"TRNCNT [23:12] ", 12, 0xFFF},  {"MASKLANE [11:8] ", 8, 0xF},
                              {"WDATAERR [7] ", 7, 0x1},       {"READOK [6] ", 6, 0x1},
                              {"STICKYERR [5] ", 5, 0x1},      {"STICKYCMP [4] ", 4, 0x1},
                              {"TRNMODE [3:2] ", 2, 0x3},      {"STICKYORUN [1] ", 1, 0x1},
                              {"ORUNDETECT [0] ", 0, 0x1},     {nullptr, 0, 0}};
const BitField kWcr[] = {{"TRUNROUND [9:8] ", 8, 0x3}, {"WIREMODE [7:6] ", 6, 0x3}, {"PRESCALER [2:0] ", 0, 0x7},
                         {nullptr, 0, 0}};
// 0x010000F0 lists as APSEL 01, APBANKSEL F and CTRLSEL 0.
const BitField kSelect[] = {{"APSEL [31:24] ", 24, 0xFF}, {"APBANKSEL [7:4] ", 4, 0xF}, {"CTRLSEL [0] ", 0, 0x1},
                            {nullptr, 0, 0}};
// Names without the trailing blank still line up, because FieldLine adds a blank and pads to 32
// characters.
const BitField kJtagCsw[] = {{"SERACTV [31]", 31, 0x1},      {"WFIFOCNT [30:28]", 28, 0x7},
                             {"RFIFOCNT [26:24]", 24, 0x7},  {"PORTCONNECTED [3]", 3, 0x1},
                             {"SRSTCONNECTED [2]", 2, 0x1},  {"TRST_OUT [1]", 1, 0x1},
                             {"SRST_OUT [0]", 0, 0x1},       {nullptr, 0, 0}};
// The port names repeat "7" for every bit, as the register list has always read.
const BitField kPsel[] = {{"PSEL7 [7]", 7, 0x1}, {"PSEL7 [6]", 6, 0x1}, {"PSEL7 [5]", 5, 0x1},
                          {"PSEL7 [4]", 4, 0x1}, {"PSEL7 [3]", 3, 0x1}, {"PSEL7 [2]", 2, 0x1},
                          {"PSEL7 [1]", 1, 0x1}, {"PSEL7 [0]", 0, 0x1}, {nullptr, 0, 0}};
const BitField kPsta[] = {{"PSTA7 [7]", 7, 0x1}, {"PSTA7 [6]", 6, 0x1}, {"PSTA7 [5]", 5, 0x1},
                          {"PSTA7 [4]", 4, 0x1}, {"PSTA7 [3]", 3, 0x1}, {"PSTA7 [2]", 2, 0x1},
                          {"PSTA7 [1]", 1, 0x1}, {"PSTA7 [0]", 0, 0x1}, {nullptr, 0, 0}};
// Shared by the MEM-AP and JTAG-AP tables. 0x24770011 gives revision 2, continuation 4, identity
// 3B, class 1 and identification 11. The continuation code name is longer than the 32-character
// pad, so its value starts further right.
const BitField kIdr[] = {{"Revision [31:28] ", 28, 0xF},
                         {"JEP-106 continuation code [27:24] ", 24, 0xF},
                         {"JEP106 identity code [23:17] ", 17, 0x7F},
                         {"Class [16] ", 16, 0x1},
                         {"AP Identification [7:0] ", 0, 0xFF},
                         {nullptr, 0, 0}};
// These entries affect the printed lines only; the report takes access size and address increment
// from the word itself. 0x23000052 shows Prot 23, DeviceEn 1, AddrInc 1 and Size 2.
const BitField kMemCsw[] = {{"DbgSwEnable [31]", 31, 0x1}, {"Prot [30:24]", 24, 0x7F}, {"SPIDEN [23]", 23, 0x1},
                            {"Mode [11:08]", 8, 0xF},      {"TrInProg [7]", 7, 0x1},   {"DeviceEn [6]", 6, 0x1},
                            {"AddrInc [5:4}", 4, 0x3},     {"Size [2:0]", 0, 0x7},     {nullptr, 0, 0}};
const BitField kCfg[] = {{"Big-endian [0]", 0, 0x1}, {nullptr, 0, 0}};
// 0xE00FF003 lists as base E00FF with both low flags set; the report keeps 0xE00FF000 as the ROM
// table address.
const BitField kBase[] = {{"BASEADDR [31:12]", 12, 0xFFFFF}, {"Format [1]", 1, 0x1}, {"Entry present [0]", 0, 0x1},
                          {nullptr, 0, 0}};

const BitField kMemType[] = {{"System memory present [0]", 0, 0x1}, {nullptr, 0, 0}};
const BitField kPid4[] = {{"4KB count [7:4]", 4, 0xF}, {"JEP-106 Continuation Code [3:0]", 0, 0xF}, {nullptr, 0, 0}};
const BitField kPid0[] = {{"Part Number(bit7:0) [7:0]", 0, 0xFF}, {nullptr, 0, 0}};
// The part number is split over two registers, and each is listed by itself. ID0 of 0xC4 with ID1
// of 0xB4 means part 0x4C4.
const BitField kPid1[] = {{"JEP-106 ID Code(bit3:0) [7:4]", 4, 0xF}, {"Part Number(bit11:8) [3:0]", 0, 0xF},
                          {nullptr, 0, 0}};
const BitField kPid2[] = {{"Revision [7:4]", 4, 0xF}, {"JEP-106 ID Code used [3]", 3, 0x1},
                          {"JEP-106 ID Code(bit6:4) [2:0]", 0, 0x7}, {nullptr, 0, 0}};
const BitField kPid3[] = {{"RevAnd [7:4]", 4, 0xF}, {"Customer Modified [3:0]", 0, 0xF}, {nullptr, 0, 0}};
const BitField kCid0[] = {{"Preamble byte 0 [7:0]", 0, 0xFF}, {nullptr, 0, 0}};
const BitField kCid1[] = {{"Component Class [7:4]", 4, 0xF}, {"Preamble [3:0]", 0, 0xF}, {nullptr, 0, 0}};
const BitField kCid2[] = {{"Preamble byte 2 [7:0]", 0, 0xFF}, {nullptr, 0, 0}};
const BitField kCid3[] = {{"Preamble byte 3 [7:0]", 0, 0xFF}, {nullptr, 0, 0}};

} // namespace

// The order is fixed by DpRowIndex. Addresses 0x0, 0x4, 0x8 and 0xC start at rows 0, 2, 4 and 6,
// and the record's first value picks within the pair: a write to 0x8 is row 4, SELECT, and a read
// is row 5, RESEND.
const RegisterRow kDpRows[kDpRowCount] = {
    {"ABORT Register", kAbort, Detail::kListFields, 0},    {"IDCODE Register", kIdcode, Detail::kListFields, 0},
    {"CTRL/STAT Register", kCtrlStat, Detail::kListFields, 0}, {"WCR Register", kWcr, Detail::kListFields, 0},
    {"SELECT Register", kSelect, Detail::kListFields, 0},  {"RESEND Register", nullptr, Detail::kNone, 0},
    {"ROUTESEL Register", nullptr, Detail::kNone, 0},      {"RDBUFF Register", nullptr, Detail::kNone, 0},
};

// Row numbers are the values stored in kMemApMap. "Reserved" must stay last, since ApRowReserved
// compares with the row count less one. The last number of a BD row is its word offset from the
// 16-byte block that TAR points into.
const RegisterRow kMemApRows[kMemApRowCount] = {
    {"CSW Register", kMemCsw, Detail::kTrackCsw, 0},      {"TAR Register", nullptr, Detail::kTrackTar, 0},
    {"DRW Register", nullptr, Detail::kDataTransfer, 0},  {"BD0 Register", nullptr, Detail::kBankedTransfer, 0},
    {"BD1 Register", nullptr, Detail::kBankedTransfer, 1}, {"BD2 Register", nullptr, Detail::kBankedTransfer, 2},
    {"BD3 Register", nullptr, Detail::kBankedTransfer, 3}, {"CFG Register", kCfg, Detail::kTrackCfg, 0},
    {"BASE Register", kBase, Detail::kTrackBase, 0},      {"IDR Register", kIdr, Detail::kListFields, 0},
    {"Reserved", nullptr, Detail::kNone, 0},
};

// Same contract with kJtagApMap: "Reserved" is row 8, the last one.
const RegisterRow kJtagApRows[kJtagApRowCount] = {
    {"CSW Register", kJtagCsw, Detail::kListFields, 0}, {"PSEL Register", kPsel, Detail::kListFields, 0},
    {"PSTA Register", kPsta, Detail::kListFields, 0},   {"BFIFO1", nullptr, Detail::kNone, 0},
    {"BFIFO2", nullptr, Detail::kNone, 0},              {"BFIFO3", nullptr, Detail::kNone, 0},
    {"BFIFO4", nullptr, Detail::kNone, 0},              {"IDR Register", kIdr, Detail::kListFields, 0},
    {"Reserved", nullptr, Detail::kNone, 0},
};

// Row by APBANKSEL x 4 + A[3:2]: CSW, TAR, DRW, BD0-BD3 in bank 0, CFG, BASE, IDR in bank 15.
const uint8_t kMemApMap[64] = {
     0,  1, 10,  2,  3,  4,  5,  6, 10, 10, 10, 10, 10, 10, 10, 10,
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,  7,  8,  9,
};
// CSW, PSEL, PSTA, BFIFO1-4 in banks 0 and 1, IDR at the top of bank 15.
const uint8_t kJtagApMap[64] = {
     0,  1,  2,  8,  3,  4,  5,  6,  8,  8,  8,  8,  8,  8,  8,  8,
     8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,
     8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,
     8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  7,
};

// One row per word from offset 0xFCC to 0xFFC without gaps, because the report computes the row
// from the address: 0xFE0 is (0xE0 - 0xCC) / 4 = 5, Peripheral ID0. Row 10 is also singled out
// there for its class text.
const RegisterRow kComponentRows[kComponentRowCount] = {
    {"MEMTYPE register", kMemType, Detail::kListFields, 0},
    {"Peripheral ID4 Register", kPid4, Detail::kListFields, 0},
    {"Peripheral ID5 Register", nullptr, Detail::kNone, 0},
    {"Peripheral ID6 Register", nullptr, Detail::kNone, 0},
    {"Peripheral ID7 Register", nullptr, Detail::kNone, 0},
    {"Peripheral ID0 Register", kPid0, Detail::kListFields, 0},
    {"Peripheral ID1 Register", kPid1, Detail::kListFields, 0},
    {"Peripheral ID2 Register", kPid2, Detail::kListFields, 0},
    {"Peripheral ID3 Register", kPid3, Detail::kListFields, 0},
    {"Component ID0 Register", kCid0, Detail::kListFields, 0},
    {"Component ID1 Register", kCid1, Detail::kListFields, 0},
    {"Component ID2 Register", kCid2, Detail::kListFields, 0},
    {"Component ID3 Register", kCid3, Detail::kListFields, 0},
};

// Indexed by bits 7:4 of Component ID1, so sixteen entries cover every possible value; 0x10
// selects entry 1, "ROM Table".
const char *const kComponentClasses[16] = {
    "Generic verification component", "ROM Table", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
    "Reserved", "Reserved", "Debug component", "Reserved", "Peripheral Test Block (PTB)", "Reserved",
    "OptimoDE Data Engine SubSystem (DESS) component", "Generic IP component", "PrimeCell peripheral",
};

// Compared for equality with TAR, so only the first address of a block gets a name: base + 0xFD0
// does, base + 0xFD4 does not.
const RomOffset kRomOffsets[4] = {
    {"ROM Table entries", 0x000}, {"MEMTYPE register", 0xFCC}, {"Peripheral ID registers", 0xFD0},
    {"Component ID registers", 0xFF0},
};

// For a kind without a table the count is 0 and the result null, so test the result or the row
// before indexing.
const RegisterRow *ApTable(int kind, int *count)
{
    if (kind == 0) {
        *count = kMemApRowCount;
        return kMemApRows;
    }
    if (kind == 1) {
        *count = kJtagApRowCount;
        return kJtagApRows;
    }
    *count = 0;
    return nullptr;
}

int ApRowIndex(int kind, uint32_t second)
{
    // Bits 7:2 hold bank x 4 + register, and the mask keeps the index inside the 64 entries. 0xFC
    // gives 63, the IDR row in both maps; 0xF4 gives 61, CFG for a MEM-AP.
    const uint32_t entry = (second >> 2) & 0x3F;
    if (kind == 0)
        return kMemApMap[entry];
    if (kind == 1)
        return kJtagApMap[entry];
    return -1;
}

bool ApRowReserved(int kind, int row)
{
    // Kinds above 1 count as reserved, which keeps callers from indexing a null table with row -1.
    return (kind == 0 && row == kMemApRowCount - 1) || (kind == 1 && row == kJtagApRowCount - 1) || kind > 1;
}

} // namespace Swd
