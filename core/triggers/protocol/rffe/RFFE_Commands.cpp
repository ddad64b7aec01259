/*
 * Holds the fixed list of RFFE commands and answers lookups by row number. A lookup outside the
 * list falls back to row 0, so callers always get a valid row.
 */
#include "core/triggers/protocol/rffe/RFFE_Commands.h"

namespace jx::triggers::rffe {

namespace {

constexpr uint16_t kAddrSa = kEntryAL | kEntrySA;

// Row order matters: kRegWrRow, kRegRdRow and kReg0WrRow name rows 12 to 14, and conditions store
// a row number in the record. Mask bits of 0 are don't care, so code 0x40 with mask 0xE0 covers
// 0x40 to 0x5F.
const RffeCommand kRffeCommands[kRffeCommandCount] = {
    {"Any_Command", 0x00, 0x00, 0, 8},
    {"Extended_Reg_Wr", 0x00, 0xF0, kAddrSa | DataEntries(8), 8},
    {"Masked_Wr", 0x19, 0xFF, kAddrSa | DataEntries(1), 8},
    {"Master_Context_Transfer_Rd", 0x1A, 0xFF, kAddrSa | DataEntries(8), 8},
    {"Master_Context_Transfer_Wr", 0x1B, 0xFF, kAddrSa | DataEntries(8), 8},
    {"Master_Rd", 0x1C, 0xFF, kAddrSa | DataEntries(2), 8},
    {"Master_Wr", 0x1D, 0xFF, kAddrSa | DataEntries(2), 8},
    {"Master_Ownership_Handover", 0x1E, 0xFF, kEntryAL, 8},
    {"Interrupt_Sum_Id", 0x1F, 0xFF, kEntryAL, 8},
    {"Extended_Reg_Rd", 0x20, 0xF0, kAddrSa | DataEntries(8), 8},
    {"Extended_Reg_Wr_Long", 0x30, 0xF8, kAddrSa | kEntryAH | DataEntries(8), 8},
    {"Extended_Reg_Rd_Long", 0x38, 0xF8, kAddrSa | kEntryAH | DataEntries(8), 5},
    // The AH entry is disabled here; its width is listed as the row's all the same.
    {"Reg_Wr", 0x40, 0xE0, kAddrSa | DataEntries(1), 5},
    {"Reg_Rd", 0x60, 0xE0, kAddrSa | DataEntries(1), 8},
    {"Reg_0_Wr", 0x80, 0x80, kEntrySA | DataEntries(1), 8},
};

} // namespace

const RffeCommand &RffeCommandRow(int index)
{
    return kRffeCommands[index >= 0 && index < kRffeCommandCount ? index : 0];
}

bool RffeEntryEnabled(int row, uint16_t entry)
{
    // Row 0 lists no entries, so a row outside the table reports false.
    return (RffeCommandRow(row).entries & entry) != 0;
}

} // namespace jx::triggers::rffe
