/*
 * Maps SB-TSI and SB-RMI register numbers, mailbox command bytes and status codes to display text.
 * The SB-TSI names come from one table, and a register listed there also gets at least the generic
 * data label. SB-RMI names are built from register ranges instead, behind one shared test for
 * listed numbers. The functions keep no state between calls: the const char pointers refer to
 * string literals and need no release, while SB-RMI names are returned as new strings. A null
 * result has to be tested before it reaches a %s format.
 */
#include "plugins/dec_apml/ApmlNames.h"

#include <cstdio>

namespace Apml {

namespace {

struct TsiRegister {
    uint32_t reg;
    const char *shortName;
    const char *longName;
};

constexpr TsiRegister kTsiRegisters[] = {
    {0x01, "SBTSI_x01", "CPU Temperature High Byte Register"},
    {0x02, "SBTSI_x02", "Status Register"},
    {0x03, "SBTSI_x03", "Configuration Register"},
    {0x04, "SBTSI_x04", "Update Rate Register"},
    {0x07, "SBTSI_x07", "High Temperature Threshold High Byte Register"},
    {0x08, "SBTSI_x08", "Low Temperature Threshold High Byte Register"},
    {0x09, "SBTSI_x09", "Configuration Register"},
    {0x10, "SBTSI_x10", "CPU Temperature Low Byte Register"},
    {0x11, "SBTSI_x11", "CPU Temperature Offset High Byte Register"},
    {0x12, "SBTSI_x12", "CPU Tempetature Offset Low Byte Register"},
    {0x13, "SBTSI_x13", "High Temperature Threshold Low Byte Register"},
    {0x14, "SBTSI_x14", "Low Temperature Threshold Low Byte Register"},
    {0x22, "SBTSI_x22", "Timeout Configuration Register"},
    {0x2F, "SBTSI_x2F", "Pstate Limit Register"},
    {0x32, "SBTSI_x32", "Alert Threshold Register"},
    {0xBF, "SBTSI_xBF", "Alert Configuration Register"},
    {0xFE, "SBTSI_xFE", "Manufacure ID Register"},
    {0xFF, "SBTSI_xFF", "SB-TSI Revision Register"},
};

// Linear search, so the table needs no sorted order; if a number were listed twice, the first
// entry would win.
const TsiRegister *tsi(uint32_t reg)
{
    for (const TsiRegister &r : kTsiRegisters)
        if (r.reg == reg)
            return &r;
    return nullptr;
}

// Leaves out 0x08 to 0x0F and everything from 0x42 up. Both name functions rely on this test: it
// keeps their final branch for 0x41 alone.
bool rmiListed(uint32_t reg) { return reg <= 0x07 || (reg >= 0x10 && reg <= 0x41); }

} // namespace

const char *TsiShortName(uint32_t reg)
{
    const TsiRegister *r = tsi(reg);
    return r ? r->shortName : nullptr;
}

const char *TsiLongName(uint32_t reg)
{
    const TsiRegister *r = tsi(reg);
    return r ? r->longName : nullptr;
}

// The text stops after the opening parenthesis, so it is a prefix and not a complete label.
const char *TsiDataLabel(uint32_t reg)
{
    switch (reg) {
    case 0x01: return "Data:CpuTempInt(";
    case 0x02: return "Data:TempAlert(";
    case 0x04: return "Data:UpRate(";
    case 0x07: return "Data:HiTempInt(";
    case 0x08: return "Data:LoTempInt(";
    case 0x11: return "Data:CpuTempIntOff(";
    case 0xFE: return "Data:ManId(";
    case 0xFF: return "Data:SbtsiRev(";
    // Register 0x03 is in the table but has no case, so it gets the generic label; 0x05 is in
    // neither and gives null.
    default: return tsi(reg) ? "Data:Register Value(" : nullptr;
    }
}

// Register 0x23, for example, gives "x23 Alert Mask Reg.".
std::string RmiShortName(uint32_t reg)
{
    if (!rmiListed(reg))
        return std::string();
    // Indexed by the register number itself, so the eight entries must stay in register order.
    static const char *const low[8] = {"Interface Rev. Reg.",   "Ctrol Reg.",
                                       "Stat Reg.",             "Rd Size Reg.",
                                       "Core En Status Reg. 0", "Core En Status Reg. 1",
                                       "APIC SpinLoop Stat Reg. 0", "APIC SpinLoop Stat Reg. 1"};
    // The bounds are tested upward and the first match wins, so each test needs only its upper
    // limit: 0x35 fails at 0x2F and stops at 0x37. The array is read only when reg is at most
    // 0x07.
    const char *name = reg <= 0x07   ? low[reg]
                       : reg <= 0x1F ? "Alert Stat Reg."
                       : reg <= 0x2F ? "Alert Mask Reg."
                       : reg <= 0x37 ? "Outbound Mess Reg."
                       : reg <= 0x3F ? "Inbound Mess Reg."
                       : reg == 0x40 ? "Sw Interrupt Reg."
                                     : "RMI Core Number";
    char text[64];
    std::snprintf(text, sizeof text, "x%02X %s", unsigned(reg), name);
    return text;
}

// Uses the same ranges as RmiShortName, so a changed range has to be changed in both. Register
// 0x23 gives "SB-RMI 23 Alert Mask Register".
std::string RmiLongName(uint32_t reg)
{
    if (!rmiListed(reg))
        return std::string();
    static const char *const low[8] = {"Interface Revision Register",     "Control Register",
                                       "Status Register",                 "Read Size Register",
                                       "Core Enable Status Register 0",   "Core Enable Status Register 1",
                                       "APIC Spin Loop Status Register 0", "APIC Spin Loop Status Register 1"};
    const char *name = reg <= 0x07   ? low[reg]
                       : reg <= 0x1F ? "Alert Status Register"
                       : reg <= 0x2F ? "Alert Mask Register"
                       : reg <= 0x37 ? "Outbound Message Register"
                       : reg == 0x3C ? "Inbound Messaeg Register"
                       : reg <= 0x3F ? "Inbound Message Register"
                       : reg == 0x40 ? "Software Interrupt Register"
                                     : "RMI Core Number";
    char text[80];
    std::snprintf(text, sizeof text, "SB-RMI %02X %s", unsigned(reg), name);
    return text;
}

const char *MailboxWaveName(uint32_t cmd)
{
    switch (cmd) {
    case 0x73: return "Rd CPUID/Reg. Cmd Fmt.";
    case 0x72: return "Rd Data/Status Cmd Fmt.";
    case 0x71: return "Wr Reg./Load Addr Cmd Fmt.";
    default: return nullptr;
    }
}

const char *MailboxReportName(uint32_t cmd)
{
    // The report words only 0x73 differently; other bytes, including the null for unknown ones,
    // are left to MailboxWaveName.
    return cmd == 0x73 ? "Rd CPUID/Read Reg. Command Fmt." : MailboxWaveName(cmd);
}

const char *MailboxLongName(uint32_t cmd)
{
    switch (cmd) {
    case 0x73: return "Read CPUID/Read Register Command Format";
    case 0x72: return "Read Data/Status Command Format";
    case 0x71: return "Write Register/Load Address Command Format";
    default: return nullptr;
    }
}

// Null for a code without a text; the report then shows the status byte with no description.
const char *RmiStatusText(uint32_t status)
{
    // Sixteen codes share this text, so the range is tested ahead of the switch.
    if (status >= 0x20 && status <= 0x2F)
        return "Interface Busy";
    switch (status) {
    case 0x00: return "Success";
    case 0x10: return "Command Aborted";
    case 0x11:
    case 0x12: return "Command Timeout";
    case 0x40: return "Unknown Command Format";
    case 0x41: return "Invalid Read Length";
    case 0x42: return "Excessive Data Length";
    case 0x44: return "Invalid Core";
    case 0x45: return "Unsupported Command";
    default: return nullptr;
    }
}

} // namespace Apml
