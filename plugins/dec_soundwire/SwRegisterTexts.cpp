// The register descriptions of the SoundWire report, as one table per register space: data
// port 0, the serial control port, data ports 1-14, the broadcast port page, the extended
// address space and the bus master's registers.
#include "plugins/dec_soundwire/SwRegisterTexts.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Indexed with a 3-bit field, so the eight entries cover each possible code and the lookup needs
// no range check. The tables below follow the same rule unless noted.
const char *const kBaseClockNames[8] = {"Unknown",
                                        "19.200MHz(Relates to 48 kHz)",
                                        "24.000 MHz(Relates to 48 kHz)",
                                        "24.576 MHz(Relates to 48 kHz)",
                                        "22.5792 MHz(Relates to 44.1 kHz)",
                                        "32.000 MHz(Relates to Bluetooth Freq)",
                                        "Reserved",
                                        "Implementation-Defined Frequency(Disco Data)"};
const char *const kClockScaleNames[16] = {"Implementation-Defined", "1", "2", "4", "8", "16", "32", "64",
                                          "Reserved", "Reserved", "Reserved", "Reserved", "Reserved", "Reserved",
                                          "Reserved", "Reserved"};
// Shorter than its 4-bit field, which can reach 15, so the caller must test for a code below 4
// before indexing.
const char *const kVersionNames[4] = {"Unknown", "1.0", "1.1", "1.2"};
// Ordered by register code rather than by size: code 3 means 64 rows and code 8 means 96. Sorting
// the table would break the lookup.
const int kRowSizes[32] = {48,  50,  60,  64,  75,  80, 125, 147, 96, 100, 120, 128, 150, 160, 250, 48,
                           192, 200, 240, 256, 72, 144, 90,  180, 48, 48,  48,  48,  48,  48,  48,  48};
const char *const kPhyTestNames[8] = {"Normal",      "M_DataOff", "M_LowLow",  "M_ClockDataOff",
                                      "M_KeeperOff", "Reserved",  "M_LowHigh", "M_AllOff"};
const char *const kPortDataModeNames[4] = {"Normal", "PRBS_Test", "Static_0", "Static_1"};
const char *const kPortFlowModeNames[4] = {"Normal", "Tx-Controlled", "Rx-Controlled", "Full-Asynchronous"};
const char *const kBlockPackingNames[2] = {"Block-per-Port", "Block-per-Channel"};

// The attribute lets the compiler check the arguments against the pattern, which the variadic call
// alone would not do.
std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 255 characters is cut off by vsnprintf, which still terminates the buffer.
std::string format(const char *pattern, ...)
{
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

uint32_t bit(uint32_t data, int k) { return (data >> k) & 1; }
// Both ends are inclusive: bits(0xB4, 3, 7) shifts to 22 and masks with 31, giving 22. The span
// must stay below 32 bits, or the shift that builds the mask is undefined.
uint32_t bits(uint32_t data, int low, int high) { return (data >> low) & ((1u << (high - low + 1)) - 1); }

// Collects one register's name and lines. A ninth line is dropped silently, so a register that
// needs more has to merge some; several descriptions below already use all eight.
struct Out {
    RegisterText t;
    void line(const std::string &text)
    {
        if (t.lines.size() < 8)
            t.lines.push_back(text);
    }
};

// Splits the byte into a 5-bit row code and a 3-bit column code. For 0x1A the row code is 3,
// giving 64 rows, and the column code is 2, giving 2 + 2 x 2 = 6 columns.
void frameShapeLines(Out &o, uint32_t data)
{
    const uint32_t row = bits(data, 3, 7), column = bits(data, 0, 2);
    o.line(format("Row Ctrl: %d(Row size: %d)", int(row), kRowSizes[row]));
    o.line(format("Column Ctrl: %d(Column size: %d)", int(column), int(2 + 2 * column)));
}

// Describes the data port 0 registers, offsets below 0x40 on page 0. The model is touched just for
// the sample interval, whose two bytes arrive in separate accesses.
RegisterText dp0(RegisterModel &m, uint32_t device, bool write, uint32_t offset, uint32_t data)
{
    Out o;
    auto name = [&](const char *part) { o.t.name = format("%s(00%02Xh)", part, offset); };
    // The bank 1 registers sit 0x10 above their bank 0 twins, so paired case labels share one body
    // and pick the name by bank.
    const int bank = offset >= 0x30 ? 1 : 0;
    switch (offset) {
    case 0x00:
        // The same address reports interrupt status when read and clears it when written, so the
        // direction decides both name and lines. The other register spaces repeat this pattern.
        if (!write) {
            name("DP0_IntStat");
            o.line(format("IntStat ImpDef: %d(Optional)", bits(data, 5, 7)));
            o.line(format("SDCA Cascade: %d", bit(data, 3)));
            o.line(format("IntStat BRA Failure: %d(Optional)", bit(data, 2)));
            o.line(format("IntStat Port Ready: %d", bit(data, 1)));
            o.line(format("IntStat Test Fail: %d", bit(data, 0)));
        } else {
            name("DP0_IntClear");
            o.line(format("IntClear ImpDef: %d(Optional)", bits(data, 5, 7)));
            o.line(format("IntClear BRA Failure: %d(Optional)", bit(data, 2)));
            o.line(format("IntClear Port Ready: %d", bit(data, 1)));
            o.line(format("IntClear Test Fail: %d", bit(data, 0)));
        }
        break;
    case 0x01:
        name("DP0_IntMask");
        o.line(format("IntMask ImpDef: %d(Optional)", bits(data, 5, 7)));
        o.line(format("IntMask BRA Failure: %d(Optional)", bit(data, 2)));
        o.line(format("IntMask Port Ready: %d(Optional)", bit(data, 1)));
        o.line(format("IntMask Test Fail: %d", bit(data, 0)));
        break;
    case 0x02:
        name("DP0_PortCtrl");
        o.line(format("BPT_PayloadType: %d", bits(data, 6, 7)));
        o.line(format("Next InvertBank: %d", bit(data, 4)));
        o.line(format("PortDataMode: %d", bits(data, 2, 3)));
        break;
    case 0x03:
        name("DP0_BlockCtrl1");
        // The register holds the length minus one: a field of 23 means 24-bit words.
        o.line(format("WordLength: %d", bits(data, 0, 5) + 1));
        break;
    case 0x04:
        name("DP0_PrepareStatus");
        // The status bit is shown for reads; a write gets the register's name without lines.
        if (!write)
            o.line(format("N-Finished Channel 1: %d", bit(data, 0)));
        break;
    case 0x05:
        name("DP0_PrepareCtrl");
        o.line(format("Prepare Channel 1: %d", bit(data, 0)));
        break;
    case 0x20:
    case 0x30:
        name(bank ? "DP0_ChannelEn_Bank_1" : "DP0_ChannelEn_Bank_0");
        o.line(format("Enable Channel 1: %d", bit(data, 0)));
        break;
    case 0x22:
    case 0x32:
        name(bank ? "DP0_SampleCtrl1_Bank_1" : "DP0_SampleCtrl1_Bank_0");
        o.line(format("Sample Interval Low: %d", data));
        // Kept so that the high byte's text can show the whole interval. Masking the device with
        // 15 keeps the index in range, and the last index is the port, 0 here.
        m.intervalLow[bank][device & 15][0] = data;
        break;
    case 0x23:
    case 0x33:
        name(bank ? "DP0_SampleCtrl2_Bank_1" : "DP0_SampleCtrl2_Bank_0");
        o.line(format("Sample Interval High: %d", data));
        // The interval is stored minus one across two bytes: a low byte of 0x3F and a high byte of
        // 0x01 give 63 + 256 + 1 = 320. The low byte is the one last described for this bank and
        // device, so registers must be passed in capture order.
        o.line(format("Sample Interval: %d", m.intervalLow[bank][device & 15][0] + 256 * data + 1));
        break;
    case 0x24:
    case 0x34:
        name(bank ? "DP0_OffsetCtrl1_Bank_1" : "DP0_OffsetCtrl1_Bank_0");
        o.line(format("Offset 1: %d", data));
        break;
    case 0x25:
    case 0x35:
        name(bank ? "DP0_OffsetCtrl2_Bank_1" : "DP0_OffsetCtrl2_Bank_0");
        o.line(format("Offset 2: %d", data));
        break;
    case 0x26:
    case 0x36:
        name(bank ? "DP0_HCtrl_Bank_1" : "DP0_HCtrl_Bank_0");
        o.line(format("HStart : %d", bits(data, 4, 7)));
        o.line(format("HStop : %d", bits(data, 0, 3)));
        break;
    case 0x28:
    case 0x38:
        name(bank ? "DP0_LaneCtrl_Bank_1" : "DP0_LaneCtrl_Bank_0");
        o.line(format("LaneCtrl: %d", bits(data, 0, 2)));
        break;
    default: name("DP0_Reserved"); break;
    }
    return o.t;
}

// Describes the control port registers, page 0 from offset 0x40. Besides producing text it records
// the address page bytes and the high identification bytes per device, which later calls combine
// with their own data.
RegisterText scp(RegisterModel &m, uint32_t device, bool write, uint32_t offset, uint32_t data)
{
    Out o;
    const uint32_t d = device & 15;
    auto name = [&](const std::string &part) { o.t.name = format("%s(00%02Xh)", part.c_str(), offset); };
    // Prints one line per bit from highBit down to lowBit while the printed number falls in step.
    // The pattern must therefore take two integers, the number first and the bit's value second.
    auto descending = [&](const char *pattern, int highBit, int lowBit, int firstNumber) {
        for (int b = highBit, n = firstNumber; b >= lowBit; --b, --n)
            o.line(format(pattern, n, bit(data, b)));
    };
    // Handled before the switch, so these offsets return a name without lines and cannot reach a
    // case below.
    if (offset >= 0xC0) {
        name(offset < 0xE0 ? "Implementation_Defined_Common"
                           : offset < 0xF0 ? "Implementation_Defined_Bank0" : "Implementation_Defined_Bank1");
        return o.t;
    }
    switch (offset) {
    case 0x40:
        if (!write) {
            name("SCP_IntStat_1");
            o.line(format("SCP2 Cascade: %d", bit(data, 7)));
            // Ports 3 to 0 sit on bits 6 to 3. With the cascade line before and the three status
            // lines after, this fills the eight lines exactly.
            for (int p = 3; p >= 0; --p)
                o.line(format("Port %d Cascade: %d", p, bit(data, 3 + p)));
            o.line(format("IntStat ImpDef1(Optional): %d", bit(data, 2)));
            o.line(format("IntStat Bus Clash: %d", bit(data, 1)));
            o.line(format("IntStat Parity: %d", bit(data, 0)));
        } else {
            name("SCP_IntClear_1");
            o.line(format("IntClear ImpDef1(Optional): %d", bit(data, 2)));
            o.line(format("IntClear Bus Clash: %d", bit(data, 1)));
            o.line(format("IntClear Parity: %d", bit(data, 0)));
        }
        break;
    case 0x41:
        name("SCP_IntMask_1");
        o.line(format("IntMask ImpDef1(Optional): %d", bit(data, 2)));
        o.line(format("IntMask Bus Clash: %d", bit(data, 1)));
        o.line(format("IntMask Parity: %d", bit(data, 0)));
        break;
    case 0x42:
        name("SCP_IntStat_2");
        o.line(format("SCP3 Cascade: %d", bit(data, 7)));
        // Bits 6 to 0 stand for ports 10 to 4, continuing upward from the four ports of the first
        // status register.
        descending("Port %d Cascade: %d", 6, 0, 10);
        break;
    case 0x43:
        name("SCP_IntStat_3");
        // Bits 3 to 0 stand for ports 14 to 11, which completes the set.
        descending("Port %d Cascade: %d", 3, 0, 14);
        break;
    case 0x44:
        if (!write) {
            name("SCP_Stat");
            o.line(format("CurrentBank: %d", bit(data, 6)));
            o.line(format("High-PHY_NotOK(Optional): %d", bit(data, 5)));
            o.line(format("ClockStop_NotFinished: %d", bit(data, 0)));
        } else {
            name("SCP_Ctrl");
            o.line(format("ForceReset: %d", bit(data, 7)));
            o.line(format("Clock Stop Now: %d", bit(data, 1)));
        }
        break;
    case 0x45:
        name("SCP_SystemCtrl");
        o.line(format("High-PHY_Select(Optional): %d", bit(data, 4)));
        o.line(format("WakeUpEnable(Optional): %d", bit(data, 3)));
        o.line(format("ClockStopMode(Optional): %d", bit(data, 2)));
        o.line(format("ClockStop Prepare: %d", bit(data, 0)));
        break;
    case 0x46: {
        name("SCP_DevNumber");
        static const char *const groups[4] = {"Group_Id: None(%d)", "Group_Id: Group12(%d)", "Group_Id: Group13(%d)",
                                              "Group_Id: Reserved(%d)"};
        // A 2-bit field, so the index stays within the four patterns, which each take the group
        // number as their one argument.
        const uint32_t g = bits(data, 4, 5);
        char text[64];
        std::snprintf(text, sizeof text, groups[g], int(g));
        o.line(text);
        o.line(format("Device Number: %d", bits(data, 0, 3)));
        break;
    }
    case 0x47:
        // A read leaves the name and the lines empty, so a caller has to cope with an empty
        // description.
        if (write) {
            name("SCP_High-PHY_Check");
            o.line(format("High-PHY_NotOK: %d", bit(data, 5)));
        }
        break;
    case 0x48:
        name("SCP_AddrPage1");
        o.line(format("Addr[30:23]: %02Xh", data));
        // Saved with a flag because extended() needs both page bytes to build a full address. The
        // flag tells a page byte of zero from one that has not been seen yet.
        m.page1[d] = data;
        m.page1Set[d] = true;
        break;
    case 0x49:
        name("SCP_AddrPage2");
        o.line(format("Addr[22:15]: %02Xh", data));
        m.page2[d] = data;
        m.page2Set[d] = true;
        break;
    case 0x4A:
        name("SCP_KeeperEn");
        // Bits 7 to 2 carry the optional mark; bit 1 is printed separately without it, and bit 0
        // is not shown.
        descending("Keeper En%d(Optional): %d", 7, 2, 7);
        o.line(format("Keeper En1: %d", bit(data, 1)));
        break;
    case 0x4B:
        name("SCP_BankDelay");
        o.line(format("Bank Switch Delay: %02Xh", data));
        break;
    case 0x4C:
        name("SCP_Commit");
        // The commit bits are listed for writes; a read yields the name alone.
        if (write) {
            descending("Commit_%d(Optional): %d", 7, 2, 7);
            o.line(format("Commit_1: %d", bit(data, 1)));
        }
        break;
    case 0x4D:
        name("SCP_BusClock_Base");
        o.line(format("Base Clock Freq: %s(%dh)", kBaseClockNames[bits(data, 0, 2)], bits(data, 0, 2)));
        break;
    case 0x4F:
        name("SCP_TestMode");
        if (write)
            o.line(format("TestEnable: %d", bit(data, 0)));
        break;
    case 0x50:
        name("SCP_DevId_0");
        if (!write) {
            // The version field has 4 bits but the name table has four entries, so codes 4 to 15
            // take the reserved branch instead of indexing past the end.
            const uint32_t v = bits(data, 4, 7);
            // Version codes past the known ones are reserved.
            o.line(v < 4 ? format("Soundwire v%s(%Xh)", kVersionNames[v], v) : format("Reserved(%d)", int(v)));
            o.line(format("UniqueId: %d", bits(data, 0, 3)));
        }
        break;
    case 0x51:
        name("SCP_DevId_1");
        if (!write) {
            o.line(format("MIPI Manufacturer ID (MSB): %02Xh", data));
            // The high byte is held per device until the next register supplies the low one.
            m.manufacturerHigh[d] = data;
        }
        break;
    case 0x52:
        name("SCP_DevId_2");
        if (!write) {
            o.line(format("MIPI Manufacturer ID (LSB): %02Xh", data));
            // Joins the two bytes: 0x12 read first and 0x34 now show as 1234h. The result is right
            // when the high byte was read before the low byte, in the order of the addresses.
            o.line(format("MIPI Manufacturer ID: %04Xh", m.manufacturerHigh[d] * 256 + data));
        }
        break;
    case 0x53:
        name("SCP_DevId_3");
        if (!write) {
            o.line(format("Manufacturer PartID (MSB): %02Xh", data));
            // Works like the manufacturer number: the high byte waits here for the low byte of the
            // next register.
            m.partHigh[d] = data;
        }
        break;
    case 0x54:
        name("SCP_DevId_4");
        if (!write) {
            o.line(format("Manufacturer PartID (LSB): %02Xh", data));
            o.line(format("Manufacturer PartID: %04Xh", m.partHigh[d] * 256 + data));
        }
        break;
    case 0x55:
        name("SCP_DevId_5");
        if (!write)
            o.line(format("Class: %02Xh", data));
        break;
    case 0x58:
    case 0x59:
    case 0x5A:
    case 0x5B:
    case 0x5C:
    case 0x5D:
    case 0x5E:
    case 0x5F: {
        // Eight offsets form two sets of four: 0x58 to 0x5B for status or clear, 0x5C to 0x5F for
        // the masks. Offset 0x5E is therefore mask register 3.
        const bool mask = offset >= 0x5C;
        const int k = int(offset - (mask ? 0x5C : 0x58)) + 1;
        const char *kind = mask ? "IntMask" : write ? "IntClear" : "IntStat";
        name(format("SCP_SDCA_%s%d", kind, k));
        const char *suffix = (mask || !write) ? "(Optional)" : "";
        // Register k covers the numbers from 8 x (k - 1) upward, so register 3 lists 23 down to
        // 16. The fourth stops at bit 6, which makes 30 the highest number printed.
        const int top = k == 4 ? 6 : 7;
        for (int b = top; b >= 0; --b)
            o.line(format("%s SDCA_%d%s: %d", kind, 8 * (k - 1) + b, suffix, bit(data, b)));
        break;
    }
    case 0x60:
    case 0x61:
    case 0x70:
    case 0x71:
        name(offset == 0x60 ? "SCP_Frame_Ctrl_Bank_0" : offset == 0x61 ? "SCP_Next_Frame_Bank_0" : "SCP_Frame_Ctrl_Bank_1");
        // The frame shape is decoded for writes; reads of these registers carry a name without
        // lines.
        if (write)
            frameShapeLines(o, data);
        break;
    case 0x62:
        name("SCP_Clock_Scale_Bank_0");
        o.line(format("Clock Scale: %s(%dh)", kClockScaleNames[bits(data, 0, 3)], bits(data, 0, 3)));
        break;
    case 0x72: break; // no name
    default:
        // Eight consecutive offsets map to the numbers 0 to 7. The byte splits into fields of 2, 3
        // and 3 bits that have the same places for status and control.
        if (offset >= 0x73 && offset <= 0x7A) {
            const int n = int(offset - 0x73);
            if (!write) {
                name(format("SCP_PhyOutStat_%d", n));
                o.line(format("SlewTime_Stat_%d: %d", n, bits(data, 6, 7)));
                o.line(format("DriveStrength_Stat_%d: %d", n, bits(data, 3, 5)));
                o.line(format("CapLoad_Stat_%d: %d", n, bits(data, 0, 2)));
            } else {
                name(format("SCP_PhyOutCtrl_%d", n));
                o.line(format("SlewTime_Ctrl_%d(Optional): %d", n, bits(data, 6, 7)));
                o.line(format("DriveStrength_Ctrl_%d(Optional): %d", n, bits(data, 3, 5)));
                o.line(format("CapLoad_Ctrl_%d(Optional): %d", n, bits(data, 0, 2)));
            }
        } else {
            name("Reserved");
        }
        break;
    }
    return o.t;
}

// Data ports 1-14 (port = the page) and the broadcast page (port 15).
RegisterText dpn(RegisterModel &m, uint32_t device, bool write, uint32_t port, uint32_t offset, uint32_t data)
{
    Out o;
    // Page 15 addresses the data ports together, which changes the name prefix and, for the low
    // interval byte, how many model entries are updated.
    const bool all = port == 15;
    const uint32_t d = device & 15;
    auto name = [&](const char *part) {
        // The address in the name is the page and the offset side by side: offset 0x24 of port 3
        // reads "DP3_OffsetCtrl1_Bank_0(0324h)".
        o.t.name = all ? format("AllDP_%s(0F%02Xh)", part, offset) : format("DP%d_%s(%02X%02Xh)", int(port), part, port, offset);
    };
    const int bank = (offset >= 0x30 && offset <= 0x3F) ? 1 : 0;
    // These offsets are the same for single ports and the broadcast page, and return before the
    // switch with a name and no lines.
    if (offset >= 0xC0) {
        name(offset < 0xE0 ? "Implementation_Defined_Common"
                           : offset < 0xF0 ? "Implementation_Defined_Bank0" : "Implementation_Defined_Bank1");
        return o.t;
    }
    switch (offset) {
    case 0x00: {
        const char *kind = write ? "IntClear" : "IntStat";
        name(kind);
        // ImpDef3 to ImpDef1 sit on bits 7 to 5, hence the 4 + k.
        for (int k = 3; k >= 1; --k)
            o.line(format("%s ImpDef%d: %d(Optional)", kind, k, bit(data, 4 + k)));
        o.line(format("%s Port Ready: %d", kind, bit(data, 1)));
        o.line(format("%s Test Fail: %d", kind, bit(data, 0)));
        break;
    }
    case 0x01:
        name("IntMask");
        for (int k = 3; k >= 1; --k)
            o.line(format("IntMask ImpDef%d: %d(Optional)", k, bit(data, 4 + k)));
        o.line(format("IntMask Port Ready: %d(Optional)", bit(data, 1)));
        o.line(format("IntMask Test Fail: %d", bit(data, 0)));
        break;
    case 0x02:
        name("PortCtrl");
        o.line(format("Port Direction: %d", bit(data, 5)));
        o.line(format("Next InvertBank: %d", bit(data, 4)));
        if (all) {
            o.line(format("PortDataMode: %d", bits(data, 2, 3)));
            o.line(format("PortFlowMode(Optional): %d", bits(data, 0, 1)));
        } else {
            o.line(format("PortDataMode: %s(%d)", kPortDataModeNames[bits(data, 2, 3)], bits(data, 2, 3)));
            o.line(format("PortFlowMode(Optional): %s(%d)", kPortFlowModeNames[bits(data, 0, 1)], bits(data, 0, 1)));
        }
        break;
    case 0x03:
        name("BlockCtrl1");
        o.line(format("WordLength: %d", bits(data, 0, 5) + 1));
        break;
    case 0x04:
        name("PrepareStatus");
        if (!write) {
            // Channel numbers start at 1 and bits at 0, so channel c is on bit c - 1. Eight
            // channels use up the line limit, which leaves no room for a heading line.
            for (int c = 8; c >= 1; --c) {
                const char *optional = c > 1 ? "(Optional)" : "";
                o.line(all ? format("AllDP-Finished Channel %d%s: %d", c, optional, bit(data, c - 1))
                           : format("%d-Finished Channel %d%s: %d", int(port), c, optional, bit(data, c - 1)));
            }
        }
        break;
    case 0x05:
        name("PrepareCtrl");
        for (int c = 8; c >= 1; --c)
            o.line(format("Prepare Channel %d%s: %d", c, c > 1 ? "(Optional)" : "", bit(data, c - 1)));
        break;
    case 0x20:
    case 0x30:
        name(bank ? "ChannelEn_Bank_1" : "ChannelEn_Bank_0");
        for (int c = 8; c >= 1; --c)
            o.line(format("Enable Channel %d: %d", c, bit(data, c - 1)));
        break;
    case 0x21:
    case 0x31:
        name(bank ? "BlockCtrl2_Bank_1" : "BlockCtrl2_Bank_0");
        o.line(format("Block Group Control: %d", bit(data, 7)));
        break;
    case 0x22:
    case 0x32:
        name(all ? (bank ? "SampleCtrl1_Bank_1" : "SampleCtrl1_Bank_0") : "SampleCtrl1_Bank_0");
        o.line(format("Sample Interval Low: %d", data));
        if (all) {
            // The broadcast page sets the low byte of every data port of the device.
            for (int p = 1; p <= 15; ++p)
                m.intervalLow[bank][d][p] = data;
        } else {
            // Replaces just this port's entry, so a port can differ from an earlier broadcast.
            m.intervalLow[bank][d][port] = data;
        }
        break;
    case 0x23:
    case 0x33:
        name(all ? (bank ? "SampleCtrl2_Bank_1" : "SampleCtrl2_Bank_0") : "SampleCtrl2_Bank_0");
        o.line(format("Sample Interval High: %d", data));
        // Uses the low byte set by this port or by the broadcast page, whichever came last. A
        // broadcast low byte of 0x1F followed by a high byte of 0x01 on port 2 gives 31 + 256 + 1
        // = 288. Index 15 is filled by the broadcast loop, so this also works on the broadcast
        // page itself.
        o.line(format("Sample Interval: %d", m.intervalLow[bank][d][port] + 256 * data + 1));
        break;
    case 0x24:
    case 0x34:
        name(bank ? "OffsetCtrl1_Bank_1" : "OffsetCtrl1_Bank_0");
        o.line(format("Offset 1: %d", data));
        break;
    case 0x25:
    case 0x35:
        name(bank ? "OffsetCtrl2_Bank_1" : "OffsetCtrl2_Bank_0");
        o.line(format("Offset 2: %d", data));
        break;
    case 0x26:
    case 0x36:
        name(bank ? "HCtrl_Bank_1" : "HCtrl_Bank_0");
        o.line(format("HStart : %d", bits(data, 4, 7)));
        o.line(format("HStop : %d", bits(data, 0, 3)));
        break;
    case 0x27:
        name(all ? "Block_Ctrl_Bank_0" : "Block_Ctrl_3");
        // One bit selects between the two names, so the lookup stays in range.
        o.line(format("Block Packing Mode : %s(%d)", kBlockPackingNames[bit(data, 0)], bit(data, 0)));
        break;
    case 0x28:
    case 0x38:
        name(bank ? "LaneCtrl_Bank_1" : "LaneCtrl_Bank_0");
        o.line(format("LaneCtrl: %d", bits(data, 0, 2)));
        break;
    case 0x37:
        if (all) {
            name("HCtrl_Bank_1");
            o.line(format("HStart : %d", bit(data, 0)));
            o.line(format("HStop : %d", bits(data, 0, 3)));
            break;
        }
        name("Reserved");
        break;
    default: name("Reserved"); break;
    }
    return o.t;
}

// Describes addresses from 0x1000 up, since DescribeRegister sends lower pages elsewhere. Below
// 0x8000 the 16-bit address decides alone; above it, the device's two page bytes extend it to a
// 31-bit address. The branches run in ascending order and each relies on the ones before it having
// failed.
RegisterText extended(RegisterModel &m, uint32_t device, uint32_t address, uint32_t data)
{
    Out o;
    const uint32_t d = device & 15;
    if (address < 0x1800) {
        o.t.name = format("Extended Device Class Information(%08Xh)", address);
        o.line(format("Class Info: %02Xh", data));
    } else if (address < 0x2000) {
        o.t.name = format("Reserved(%08Xh)", address);
        o.line(format("Reserved: %02Xh", data));
    } else if (address < 0x8000) {
        o.t.name = format("Implementation-defined usage 56KB(%08Xh)", address);
        // This test comes after the fixed windows, which do not depend on paging. Until both page
        // bytes have been seen for the device, the plain 16-bit address is shown.
        o.line(format("Implementation-defined: %02Xh", data));
    } else if (!m.page1Set[d] || !m.page2Set[d]) {
        o.t.name = format("Implementation-defined usage 56KB(%08Xh)", address);
        o.line(format("Data: %02Xh", data));
    } else {
        // The page bytes supply bits 30 to 23 and 22 to 15, and the low 15 bits come from the
        // access. Page bytes 0x80 and 0x00 with address 0x8010 give 0x40000010, an audio control
        // address. The largest result is 0x7FFFFFFF, so the sum fits in 32 bits.
        const uint32_t a = m.page1[d] * (1u << 23) + m.page2[d] * (1u << 15) + (address & 0x7FFF);
        // A paged address that still falls in the lowest 64 KB is shown by its 16-bit form, like
        // an access without paging.
        if (a < 0x10000) {
            o.t.name = format("Implementation-defined usage 56KB(%08Xh)", address);
            o.line(format("Data: %02Xh", data));
        } else if (a < 0x40000000) {
            o.t.name = format("Implementation-defined usage 1023.96MB(%08Xh)", a);
            o.line(format("Implementation-defined: %02Xh", data));
        } else if (a < 0x44000000) {
            o.t.name = format("SoundWire Device Class for Audio Controls(%08Xh)", a);
            o.line(format("Defined in: %02Xh", data));
        } else if (a < 0x48000000) {
            o.t.name = format("SoundWire Device Class for Audio Memory(%08Xh)", a);
            o.line(format("Implementation-defined: %02Xh", data));
        } else {
            o.t.name = format("Reserved 896MB(%08Xh)", a);
            o.line(format("Reserved: %02Xh", data));
        }
    }
    return o.t;
}

// Describes the bus master's own registers, which need no model because each text depends on one
// access alone. The two test registers are matched first; what remains is implementation-defined
// from 0xC0 to 0xFF and from 0x2000 up, and reserved elsewhere.
RegisterText master(uint32_t address, uint32_t data)
{
    Out o;
    if (address == 0x004E) {
        o.t.name = format("MCP_TestPHY(%04Xh)", address);
        o.line(format("PHY Test Control: %s(%d)", kPhyTestNames[bits(data, 0, 2)], bits(data, 0, 2)));
    } else if (address == 0x004F) {
        o.t.name = format("MCP_TestMode(%04Xh)", address);
        o.line(format("Test Enable: %d", bit(data, 0)));
    } else if ((address >= 0x00C0 && address <= 0x00FF) || address >= 0x2000) {
        o.t.name = format("MCP_Implementation-defined(%04Xh)", address);
        o.line(format("Data: %d", data));
    } else {
        o.t.name = format("MCP_Reserved(%04Xh)", address);
        o.line(format("Reserved: %d", data));
    }
    return o.t;
}

} // namespace

// Picks the register space from the device and address. The model carries page bytes, interval low
// bytes and identification bytes from call to call, so one decode should use one model and
// describe its accesses in bus order, or combined values will mix bytes that do not belong
// together.
RegisterText DescribeRegister(RegisterModel &model, uint32_t device, bool write, uint32_t address, uint32_t data)
{
    // The masks come first because the code below depends on them: the page stays within 0 to 255,
    // and the field lookups and combined values assume data of one byte.
    address &= 0xFFFF;
    data &= 0xFF;
    // Device number 14 selects the master's registers, so it must be tested before the address is
    // split; the same addresses mean something else for the other device numbers.
    if (device == 14)
        return master(address, data);
    const uint32_t page = address >> 8, offset = address & 0xFF;
    // Page 0 is shared by two spaces: offsets below 0x40 belong to data port 0, the rest to the
    // control port.
    if (page == 0)
        return offset < 0x40 ? dp0(model, device, write, offset, data) : scp(model, device, write, offset, data);
    // Page 0 is already handled, so the page here is 1 to 15 and can serve as the port index into
    // the model without a mask.
    if (page <= 15)
        return dpn(model, device, write, page, offset, data);
    return extended(model, device, address, data);
}
