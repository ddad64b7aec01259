/*
 * Turns the command kinds, slave addresses, register numbers and register bytes of RFFE records
 * into text, all from constant tables. The two command-name functions and PdtCommand go through
 * commandOf, a search of kCommands by kind, while slave, register and power-mode names are picked
 * by index. RegisterName and RegisterValueText share one register numbering, so a caller can print
 * a register's name and then the decoded value of its byte. Nothing here keeps state between
 * calls, and the returned pointers refer to string literals, so they stay valid and need no
 * freeing.
 */
#include "plugins/dec_rffe/RffeNames.h"

#include "common/scope/ev/RffeRecords.h"

#include <cstdio>

namespace rffe {

namespace {

// A pdtCode of -1 marks a kind without a data-generator command; its pdtName is then null and must
// not be read.
struct CommandName {
    uint32_t kind;
    const char *shortName;
    const char *longName;
    int pdtCode;
    const char *pdtName;
};

// Rows are found by kind, so their order is free. pdtCode is a numbering of its own that does not
// follow the rows, and 0 is a valid code in it.
const CommandName kCommands[] = {
    {kContextWrite, "Master Cont. XEFR Wr", "Master Context Transfer Write Command", 3, "Master Context Transfer Write"},
    {kContextRead, "Master Cont. XEFR Rd", "Master Context Transfer Read Command", 2, "Master Context Transfer Read"},
    {kMasterRead, "Master Rd", "Master Read Command", 4, "Master Read"},
    {kMasterWrite, "Master Wr", "Master Write Command", 5, "Master Write"},
    {kOwnershipHandover, "Master Own. Handover", "Master Ownership Handover Command", 6, "Master Ownership Handover"},
    {kMaskedWrite, "Reg. Mask Wr", "Register Mask Write Command", 1, "Masked Write"},
    {kExtWrite, "Ext. Reg. Wr", "Extended Register Write Command", 0, "Extended Register Write"},
    {kExtRead, "Ext. Reg. Rd", "Extended Register Read Command", 7, "Extended Register Read"},
    {kExtWriteLong, "Ext. Reg. Wr Long", "Extended Register Write Long Command", 8, "Extended Register Write Long"},
    {kExtReadLong, "Ext. Reg. Rd Long", "Extended Register Read Long Command", 9, "Extended Register Read Long"},
    {kRegWrite, "Reg. Wr", "Register Write Command", 10, "Register Write"},
    {kRegRead, "Reg. Rd", "Register Read Command", 11, "Register Read"},
    {kReg0Write, "Reg. 0 Wr", "Register 0 Write Command", 12, "Register 0 Write"},
    {kInterruptSummary, "Int. Summary & Ident.", "Interrupt Summary & Identification Command", -1, nullptr},
    {kUnknownCommand, "Unknown", "Unknown", -1, nullptr},
};

// Returns null for a kind that has no row, so callers test the result before they use it.
const CommandName *commandOf(uint32_t kind)
{
    for (const CommandName &c : kCommands)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// Indexed by the four-bit slave address, so all 16 slots must stay filled: address 3 gives "LNA
// Module1".
const char *const kSlaves[16] = {
    "Broadcast Slave ID", "Spare (user-defined)", "Spare (user-defined)", "LNA Module1", "Spare (user-defined)",
    "Power Control Module1", "Spare (user-defined)", "Antenna Tuning Module1", "Spare (user-defined)",
    "Spare (user-defined)", "Antenna Switch Module2", "Antenna Switch Module1", "Spare (user-defined)",
    "Spare (user-defined)", "PA Module2", "PA Module1",
};

// Entry i belongs to register 28 + i, so 21 entries cover 28 to 48: register 43 is entry 15,
// BUS_LD.
const char *const kRegisters28to48[] = {
    "PM_TRIG[7:0]", "PRODUCT_ID[7:0]", "MANUFACTURER_ID[7:0]", "USID[7:0]", "EXT_PRODUCT_ID[7:0]", "REV_ID[7:0]",
    "GSID0-GSID1[7:0]", "UDR_RST[7:0]", "ERR_SUM[7:0]", "INT_MAP0-1[7:0]", "INT_MAP2-3[7:0]", "INT_EN0[7:0]",
    "INT_EN1[7:0]", "INT_CLR0[7:0]", "INT_CLR1[7:0]", "BUS_LD[7:0]", "TEST_PATT[7:0]", "EXT_TRIG_A_MASK[7:0]",
    "EXT_TRIG_A_REG[7:0]", "EXT_TRIG_B_REG[7:0]", "EXT_TRIG_B_MASK[7:0]",
};

// Entry i belongs to register 49 + i: register 56 is entry 7, where the names change from the B to
// the A counters.
const char *const kCounters[15] = {
    "EXT_TRIG_B_CNT_11[7:0]", "EXT_TRIG_B_CNT_12[7:0]", "EXT_TRIG_B_CNT_13[7:0]", "EXT_TRIG_B_CNT_14[7:0]",
    "EXT_TRIG_B_CNT_15[7:0]", "EXT_TRIG_B_CNT_16[7:0]", "EXT_TRIG_B_CNT_17[7:0]", "EXT_TRIG_A_CNT_3[7:0]",
    "EXT_TRIG_A_CNT_4[7:0]", "EXT_TRIG_A_CNT_5[7:0]", "EXT_TRIG_A_CNT_6[7:0]", "EXT_TRIG_A_CNT_7[7:0]",
    "EXT_TRIG_A_CNT_8[7:0]", "EXT_TRIG_A_CNT_9[7:0]", "EXT_TRIG_A_CNT_10[7:0]",
};

const char *const kLoads[16] = {"10 pF(0)", "20 pF(1)", "30 pF(2)", "40 pF(3)", "50 pF(4)", "60 pF(5)",
                                "80 pF(6)", "100 pF(7)", "120 pF(8)", "140 pF(9)", "160 pF(A)", "180 pF(B)",
                                "200 pF(C)", "250 pF(D)", "Spare(E)", "Spare(F)"};

const char *const kPowerModes[4] = {"Normal Operation(ACTIVE)(0)", "Default Settings(STARTUP)(1)",
                                    "Low Power(LOW POWER)(2)", "Reserved(3)"};

// Bit names from bit 7 down to bit 0 of the registers 45-48.
void bitNames(const char *const names[8], uint32_t byte, std::string *text)
{
    // The caller's old text goes first, so a byte of 0 gives an empty string.
    text->clear();
    for (int b = 7; b >= 0; --b) {
        // The names are stored with bit 7 first, hence names[7 - b]: with kRegA, byte 0x81 gives
        // "Ext Trig10(1);Ext Trig3(1)".
        if (!(byte >> b & 1))
            continue;
        if (!text->empty())
            *text += ";";
        *text += names[7 - b];
    }
}

} // namespace

const char *CommandShortName(uint32_t kind)
{
    const CommandName *c = commandOf(kind);
    return c ? c->shortName : "Unknown";
}

const char *CommandLongName(uint32_t kind)
{
    const CommandName *c = commandOf(kind);
    return c ? c->longName : "Unknown";
}

// The mask keeps the index inside the table for any input: 0x13 reads entry 3.
const char *BuiltInSlaveName(uint32_t sa) { return kSlaves[sa & 0xF]; }

const char *RegisterName(uint32_t reg)
{
    if (reg == 0)
        return "REGISTER_0";
    // Register 0 is already handled, so this covers 1 to 27. The tests must stay in rising order,
    // since each subtraction below relies on the smaller numbers having returned.
    if (reg < 28)
        return "User-Defined Registers";
    if (reg <= 48)
        return kRegisters28to48[reg - 28];
    if (reg <= 63)
        return kCounters[reg - 49];
    return nullptr;
}

// On false the text is left as it was, so callers must test the result before printing it.
bool RegisterValueText(uint32_t reg, uint32_t byte, std::string *text)
{
    static const char *const kMaskA[8] = {"Ext Trig Mask10(1)", "Ext Trig Mask9(1)", "Ext Trig Mask8(1)",
                                          "Ext Trig Mask7(1)", "Ext Trig Mask6(1)", "Ext Trig Mask5(1)",
                                          "Ext Trig Mask4(1)", "Ext Trig Mask3(1)"};
    static const char *const kRegA[8] = {"Ext Trig10(1)", "Ext Trig9(1)", "Ext Trig8(1)", "Ext Trig7(1)",
                                         "Ext Trig6(1)", "Ext Trig5(1)", "Ext Trig4(1)", "Ext Trig3(1)"};
    static const char *const kRegB[8] = {"Reserved(1)", "Ext Trig Mask17(1)", "Ext Trig Mask16(1)",
                                         "Ext Trig Mask15(1)", "Ext Trig Mask14(1)", "Ext Trig Mask13(1)",
                                         "Ext Trig Mask12(1)", "Ext Trig Mask11(1)"};
    static const char *const kMaskB[8] = {"Reserved(1)", "Ext Trig17(1)", "Ext Trig16(1)", "Ext Trig15(1)",
                                          "Ext Trig14(1)", "Ext Trig13(1)", "Ext Trig12(1)", "Ext Trig11(1)"};
    switch (reg) {
    // Only the low four bits choose the load: 0x04 and 0x14 both give "50 pF(4)".
    case 43: *text = kLoads[byte & 0xF]; return true;
    case 45: bitNames(kMaskA, byte, text); return true;
    case 46: bitNames(kRegA, byte, text); return true;
    case 47: bitNames(kRegB, byte, text); return true;
    case 48: bitNames(kMaskB, byte, text); return true;
    default: break;
    }
    if (reg >= 49 && reg <= 63) {
        // The longest result for a byte, "Counter(R 510)", fits with room to spare.
        char t[32];
        std::snprintf(t, sizeof t, "Counter(%c %d)", (byte & 1) ? 'R' : 'W', int(byte) * 2);
        *text = t;
        return true;
    }
    return false;
}

const char *PowerModeName(uint32_t mode) { return kPowerModes[mode & 3]; }

bool PdtCommand(uint32_t kind, int *code, const char **name)
{
    const CommandName *c = commandOf(kind);
    // Both outputs stay untouched on false, for an unknown kind as well as for one marked -1.
    if (!c || c->pdtCode < 0)
        return false;
    *code = c->pdtCode;
    *name = c->pdtName;
    return true;
}

} // namespace rffe
