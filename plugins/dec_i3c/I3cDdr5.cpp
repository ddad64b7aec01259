/*
 * Turns the bytes of I3C/I2C transfers with DDR5 module devices into readable report lines.
 * Address classifies the addressed device and starts a transfer; Byte then takes the transfer's
 * bytes in order, the first byte of a write as the register pointer and later ones as data. The
 * pointer outlives its write, so that a following read can be labelled, and the EEPROM page
 * outlives both until the page register is seen again or Reset is called. Line builders pick a
 * register table by device class and combine its name with the decoded bit fields. Decoded text
 * goes to report column 5 and the hex bytes to column 3.
 */
#include "plugins/dec_i3c/I3cDdr5.h"

#include <cstdio>

namespace i3c {

namespace {

// The short name prefixes value lines, while the long one appears only in the line for the pointer
// byte. Both point to string literals, so a Row can be handed out without ownership.
struct Row {
    const char *shortName;
    const char *longName;
};

// Searches a list of register numbers and uses the matching index in the table of names. Returns
// null for a register without an entry, which callers must check before using the row.
const Row *hubRow(int r)
{
    // Runs parallel to kRegs: entry k here names register kRegs[k]. Register 11, for instance,
    // sits at index 8 in both because 8 to 10 have no entry. Add or remove entries in both tables
    // at the same place.
    static const Row kRows[] = {
        {"MR0", "Device Type"}, {"MR1", "Device Subtype"}, {"MR2", "Device Revision"}, {"MR3", "Vendor ID Byte 0"},
        {"MR4", "Vendor ID Byte 1"}, {"MR5", "Device Capability"}, {"MR6", "Write Recovery Time"},
        {"MR7", "Device Configuration - HID"}, {"MR11", "I2C Legacy Mode Config"}, {"MR12", "NVM Write Protect [7:0]"},
        {"MR13", "NVM Write Protect [15:8]"}, {"MR14", "Local Interface Config"}, {"MR15", "DO NOT USE"},
        {"MR18", "Device Configuration"}, {"MR19", "Clear Temp Status"}, {"MR20", "Clear Error Status"},
        {"MR26", "Temp Sensor Config"}, {"MR27", "Interrupt Configuration"}, {"MR28", "TS High Limit (Low)"},
        {"MR29", "TS High Limit (High)"}, {"MR30", "TS Low Limit (Low)"}, {"MR31", "TS Low Limit (High)"},
        {"MR32", "TS Crit High Limit (Low)"}, {"MR33", "TS Crit High Limit (High)"}, {"MR34", "TS Crit Low Limit (Low)"},
        {"MR35", "TS Crit Low Limit (High)"}, {"MR48", "Device Status"}, {"MR49", "Temperature (Low)"},
        {"MR50", "Temperature (High)"}, {"MR51", "Temp Status"}, {"MR52", "Error Status"}};
    static const int kRegs[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 18, 19, 20, 26, 27, 28, 29, 30, 31,
                                32, 33, 34, 35, 48, 49, 50, 51, 52};
    // The bound comes from kRegs alone, so a number added there without its row would make the
    // lookup run past kRows.
    for (size_t k = 0; k < sizeof kRegs / sizeof kRegs[0]; ++k)
        if (kRegs[k] == r)
            return &kRows[k];
    return nullptr;
}

// The PMIC row's long name; null for registers without a row.
const char *pmicRow(int r)
{
    // Separates two kinds of unnamed register. A gap inside these ranges, such as 0x07, falls to
    // the default and is shown as "Reserved"; one outside them, such as 0x52, gives null and is
    // shown by number only.
    if (!((r >= 0x00 && r <= 0x51) || (r >= 0x58 && r <= 0x5E)))
        return nullptr;
    switch (r) {
    case 0x04: return "Global Error Log";
    case 0x05: return "PMIC Fault Error Log";
    case 0x06: return "UVLO/OV Error Log";
    case 0x08: return "PMIC Status 0";
    case 0x09: return "PMIC Status 1";
    case 0x0A: return "PMIC Status 2";
    case 0x0B: return "PMIC Status 3";
    case 0x0C: return "SWA Output Current and Power Measurement";
    case 0x0E: return "SWB Output Current and Power Measurement";
    case 0x0F: return "SWC Output Current and Power Measurement";
    case 0x10: return "Clear Status Bits 0";
    case 0x11: return "Clear Status Bits 1";
    case 0x12: return "Clear Status Bits 2";
    case 0x13: return "Clear Status Bits 3";
    case 0x14: return "Clear Status Bits 4";
    case 0x15: return "Mask Status 0";
    case 0x16: return "Mask Status 1";
    case 0x17: return "Mask Status 2";
    case 0x18: return "Mask Status 3";
    case 0x19: return "Mask Status 4";
    case 0x1A: return "Threshold Settings 1";
    case 0x1B: return "Threshold Settings 2";
    case 0x1C: return "SWA High Current Consumption Warning Threshold";
    case 0x1E: return "SWB High Current Consumption Warning Threshold";
    case 0x1F: return "SWC High Current Consumption Warning Threshold";
    case 0x20: return "OC Threshold";
    case 0x21: return "SWA Voltage and Threshold";
    case 0x22: return "SWA Threshold and Soft-stop Time";
    case 0x25: return "SWB Voltage and Threshold";
    case 0x26: return "SWB Threshold and Soft-stop Time";
    case 0x27: return "SWC Voltage and Threshold";
    case 0x28: return "SWC Threshold and Soft-stop Time";
    case 0x29: return "FSW and Mode 1";
    case 0x2A: return "FSW and Mode 2";
    case 0x2B: return "Buck and LDO Output Voltage Range";
    case 0x2C: return "Soft-start Time 1";
    case 0x2D: return "Soft-start Time 2";
    case 0x2E: return "OTP Threshold";
    case 0x2F: return "PMIC Configuration";
    case 0x30: return "ADC Configuration";
    case 0x31: return "ADC Read";
    case 0x32: return "PMIC_EN and Interface Selection";
    case 0x33: return "PMIC Status 4";
    case 0x34: return "PEC/IBI/Parity/HID_CODE";
    case 0x35: return "Error Injection";
    case 0x37: return "DIMM Vendor Region Password Lower Byte";
    case 0x38: return "DIMM Vendor Region Password Upper Byte";
    case 0x39: return "DIMM Vendor Password Control";
    case 0x3A: return "Default Address Pointer Function";
    case 0x3B: return "Revision ID";
    case 0x3C: return "Vendor ID Byte 0";
    case 0x3D: return "Vendor ID Byte 1";
    case 0x40: return "Power-on Sequence Configuration 0";
    case 0x41: return "Power-on Sequence Configuration 1";
    case 0x42: return "Power-on Sequence Configuration 2";
    case 0x45: return "DIMM SWA Voltage and Threshold";
    case 0x46: return "DIMM SWA Threshold and Soft-stop Time";
    case 0x49: return "DIMM SWB Voltage and Threshold";
    case 0x4A: return "DIMM SWB Threshold and Soft-stop Time";
    case 0x4B: return "DIMM SWC Voltage and Threshold";
    case 0x4C: return "DIMM SWC Threshold and Soft-stop Time";
    case 0x4D: return "DIMM FSW and Mode 1";
    case 0x4E: return "DIMM FSW and Mode 2";
    case 0x50: return "DIMM OC Threshold";
    case 0x51: return "DIMM Buck and LDO Output Voltage Range";
    case 0x58: return "Power-off Sequence Configuration 0";
    case 0x59: return "Power-off Sequence Configuration 1";
    case 0x5A: return "Power-off Sequence Configuration 2";
    case 0x5D: return "DIMM Soft-start Time 1";
    case 0x5E: return "DIMM Soft-start Time 2";
    default: return "Reserved";
    }
}

// The arguments go on to a C variadic call, so strings must be passed as c_str() and each argument
// must match its format specifier.
template <typename... Args>
std::string fmt(const char *f, Args... args)
{
    // snprintf cuts longer text at 511 characters instead of overrunning the buffer. The return
    // value is a copy, so nothing refers to the buffer afterwards.
    char t[512];
    std::snprintf(t, sizeof t, f, args...);
    return t;
}

int bit(int b, int n) { return (b >> n) & 1; }
// The text for a set bit comes first. Fields with inverted meaning are handled by swapping the two
// texts at the call, not by inverting the bit.
const char *pick(int b, int n, const char *set, const char *clear) { return bit(b, n) ? set : clear; }

// Bits 7 to 2 count quarter degrees and the lowest two bits are dropped: 0x64 gives 25 steps, or
// 6.25 C. The largest result is 15.75 C, just below one step of the high byte.
std::string tempLow(const char *label, int b) { return fmt("%s: %.2f C", label, ((b >> 2) & 0x3F) * 0.25); }

std::string tempHigh(const char *label, int b)
{
    int v = b & 0xF;
    // Sign-extends the four-bit value: 0xF becomes -1 and prints as -16 C. The low byte is still
    // added to that, so 0x64 there makes -9.75 C. Int in the text stays the raw three bits, here
    // 7.
    if (v & 8)
        v -= 16;
    return fmt("%s: %+d C +frac (Sign=%d Int=%d)", label, v * 16, bit(b, 3), b & 7);
}

// Masks its argument itself, so callers may pass the register byte shifted down with higher bits
// still in it.
const char *modeText(int v)
{
    static const char *const k[4] = {"Auto", "FCCM", "PSM", "Rsvd"};
    return k[v & 3];
}

} // namespace

// Uses address bits 6 to 3 and ignores the lowest three, so 0x50 to 0x57 all give class 1. Class 1
// selects the hub table with paged EEPROM, 2 the hub table for values, 3 the PMIC table and 4 the
// "RCD" prefix. These numbers are compared directly in the line builders and in Byte.
int GetDdr5DeviceClass(int address)
{
    switch ((address >> 3) & 0xF) {
    case 0: case 5: case 15: return 0;
    case 2: case 6: return 2;
    case 8: case 9: case 12: return 3;
    case 10: return 1;
    case 11: return 4;
    default: return 5;
    }
}

// Returns only the decoded fields; RegisterValueLine puts the register name and raw byte in front.
// An unlisted register gives "Reserved", not an empty string as in the PMIC counterpart.
std::string FormatHubRegisterField(int r, int b)
{
    switch (r) {
    case 0: return b == 0x51 ? "SPD5 Hub/TS" : fmt("DevType=%02Xh", b);
    case 1:
        switch (b) {
        case 0x00: return "Hub w/o TS";
        case 0x10: return "TS Grade-B";
        case 0x11: return "TS Grade-A";
        case 0x18: return "Hub w/ TS";
        default: return fmt("Subtype=%02Xh", b);
        }
    // The major number is stored less one: 0x12 has 1 in bits 5 and 4 and 1 in bits 3 to 1, giving
    // "Rev 2.1".
    case 2: return fmt("Rev %d.%d", ((b >> 4) & 3) + 1, (b >> 1) & 7);
    case 3: return "Vendor ID[0]";
    case 4: return "Vendor ID[1]";
    case 5: return fmt("TS=%s HUB=%s", pick(b, 1, "Yes", "No"), pick(b, 0, "Yes", "No"));
    case 6: {
        static const int kValues[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 100, 200, 500};
        static const char *const kUnits[4] = {"ns", "us", "ms", "Rsvd"};
        const int k = (b >> 4) & 0xF;
        // kValues has 15 entries, so code 15 must be caught before it is used as an index.
        // Otherwise the high nibble picks the number and the low two bits the unit: 0xB0 is 50ns
        // and 0x52 is 5ms.
        if (k == 15)
            return "WR_REC=Reserved";
        return fmt("WR_REC=%d%s", kValues[k], kUnits[b & 3]);
    }
    case 7: return fmt("HID_CODE=%d (Addr bit[2:0])", (b >> 1) & 7);
    case 11: {
        const int page = b & 7;
        // Each page covers 128 bytes. 0x0A has bit 3 set and page 2, so it reads "ADDR=2Byte
        // PAGE=2(0x100-0x17F)".
        return fmt("ADDR=%s PAGE=%d(0x%03X-0x%03X)", pick(b, 3, "2Byte", "1Byte"), page, page * 128, page * 128 + 127);
    }
    case 12: case 13: {
        std::string blocks;
        // Lists the set bits from the highest block down. Register 13 continues the numbering of
        // register 12 at 8, so 0x81 there gives blocks 15 and 8.
        for (int n = 7; n >= 0; --n)
            if (bit(b, n))
                blocks += fmt("%d ", n + (r == 13 ? 8 : 0));
        return fmt("WP Blk: %s", blocks.empty() ? "No WP" : blocks.c_str());
    }
    case 14: return fmt("Local PULLUP=%s", pick(b, 5, "External", "Internal"));
    case 15: return "DO NOT USE";
    case 18:
        // Parity is the inverted field here: a clear bit 6 means enabled. A byte of 0x00 therefore
        // reads "PEC=Dis PAR=En INF=I2C RD_PTR=Dis(Start=MR49) BL=2B"; the start register is
        // printed even with the pointer mode disabled.
        return fmt("PEC=%s PAR=%s INF=%s RD_PTR=%s(Start=MR%d) BL=%s", pick(b, 7, "En", "Dis"), pick(b, 6, "Dis", "En"),
                   pick(b, 5, "I3C", "I2C"), pick(b, 4, "En", "Dis"), ((b >> 2) & 3) == 0 ? 49 : 0, pick(b, 1, "4B", "2B"));
    case 19: {
        std::string s;
        if (bit(b, 3)) s += "CritLow ";
        if (bit(b, 2)) s += "CritHigh ";
        if (bit(b, 1)) s += "Low ";
        if (bit(b, 0)) s += "High ";
        // "None" means that none of the four listed bits is set; other bits of the byte are not
        // shown.
        return fmt("Clear: %s", s.empty() ? "None" : s.c_str());
    }
    case 20: {
        std::string s;
        if (bit(b, 7)) s += "Busy ";
        if (bit(b, 6)) s += "WP_Blk ";
        if (bit(b, 5)) s += "WP_Reg ";
        if (bit(b, 1)) s += "PEC ";
        if (bit(b, 0)) s += "Parity ";
        return fmt("Clear: %s", s.empty() ? "None" : s.c_str());
    }
    case 26: return fmt("TempSensor=%s", pick(b, 0, "Disabled", "Enabled"));
    case 27:
        // A set bit 7 takes the whole line, so the enable bits below it are not printed in that
        // case.
        if (bit(b, 7))
            return "GLOBAL_CLR";
        return fmt("IBI: Err=%s CL=%s CH=%s Lo=%s Hi=%s", pick(b, 4, "En", "Dis"), pick(b, 3, "En", "Dis"),
                   pick(b, 2, "En", "Dis"), pick(b, 1, "En", "Dis"), pick(b, 0, "En", "Dis"));
    // The limit registers share one label; the MR number that RegisterValueLine adds tells them
    // apart, as in "MR28=64h Temp Low: 6.25 C".
    case 28: case 30: case 32: case 34: return tempLow("Temp Low", b);
    case 29: case 31: case 33: case 35: return tempHigh("Temp High", b);
    case 48:
        return fmt("IBI=%s WR=%s WP_OVR=%s", pick(b, 7, "Pending", "None"), pick(b, 3, "Busy", "Idle"),
                   pick(b, 2, "Allow", "Block"));
    case 49: return tempLow("Sensed Temp Low", b);
    case 50: return tempHigh("Sensed Temp High", b);
    case 51:
        return fmt("CritL=%s CritH=%s Low=%s High=%s", pick(b, 3, "!", "OK"), pick(b, 2, "!", "OK"), pick(b, 1, "!", "OK"),
                   pick(b, 0, "!", "OK"));
    case 52:
        return fmt("Busy=%s WP_Blk=%s WP_Reg=%s PEC=%s PAR=%s", pick(b, 7, "Err", "OK"), pick(b, 6, "Err", "OK"),
                   pick(b, 5, "Err", "OK"), pick(b, 1, "Err", "OK"), pick(b, 0, "Err", "OK"));
    default: return "Reserved";
    }
}

// Most fields show the decoded word with the raw bits in brackets. Registers without a field
// layout return an empty string, which makes RegisterValueLine fall back to the plain byte.
std::string FormatPmicRegisterField(int r, int b)
{
    const auto bt = [&](int n, const char *set, const char *clear) { return pick(b, n, set, clear); };
    switch (r) {
    case 0x04:
        // Bits 6 and 5 are printed together as one number from 0 to 3, not as two flags.
        return fmt("COUNT=%d(%s), BUCK_OV_OR_UV=%d, VIN_BULK_OV=%d(%s), OTP=%d(%s)", bit(b, 7), bt(7, "Err", "OK"),
                   (b >> 5) & 3, bit(b, 4), bt(4, "Fault", "OK"), bit(b, 3), bt(3, "Fault", "OK"));
    case 0x05:
        return fmt("A_NO_PG=%d(%s), B_NO_PG=%d(%s), C_NO_PG=%d(%s)", bit(b, 5), bt(5, "Fault", "OK"), bit(b, 3),
                   bt(3, "Fault", "OK"), bit(b, 2), bt(2, "Fault", "OK"));
    case 0x06:
        return fmt("A_UVLO=%d(%s), B_UVLO=%d(%s), C_UVLO=%d(%s), A_OV=%d(%s), B_OV=%d(%s), C_OV=%d(%s)", bit(b, 7),
                   bt(7, "Err", "OK"), bit(b, 5), bt(5, "Err", "OK"), bit(b, 4), bt(4, "Err", "OK"), bit(b, 3),
                   bt(3, "Err", "OK"), bit(b, 1), bt(1, "Err", "OK"), bit(b, 0), bt(0, "Err", "OK"));
    case 0x08:
        return fmt("OTP=%d(%s), A_PG=%d(%s), B_PG=%d(%s), C_PG=%d(%s), VIN_BUCK_OV=%d(%s)", bit(b, 7),
                   bt(7, "Warn", "OK"), bit(b, 5), bt(5, "Good", "NotGood"), bit(b, 3), bt(3, "Good", "NotGood"),
                   bit(b, 2), bt(2, "Good", "NotGood"), bit(b, 0), bt(0, "OV", "OK"));
    case 0x09:
        return fmt("HTW=%d(%s), LDO1.8V_PG=%d(%s), A_HCW=%d(%s), B_HCW=%d(%s), C_HCW=%d(%s)", bit(b, 7),
                   bt(7, "Warn", "OK"), bit(b, 5), bt(5, "Good", "NotGood"), bit(b, 3), bt(3, "Warn", "OK"), bit(b, 1),
                   bt(1, "Warn", "OK"), bit(b, 0), bt(0, "Warn", "OK"));
    case 0x0A:
        return fmt("A_OV=%d(%s), B_OV=%d(%s), C_OV=%d(%s), PEC_ERR=%d(%s), PARITY_ERR=%d(%s), IBI=%d", bit(b, 7),
                   bt(7, "OV", "OK"), bit(b, 5), bt(5, "OV", "OK"), bit(b, 4), bt(4, "OV", "OK"), bit(b, 3),
                   bt(3, "Err", "OK"), bit(b, 2), bt(2, "Err", "OK"), bit(b, 1));
    case 0x0B:
        return fmt("A_OC=%d(%s), B_OC=%d(%s), C_OC=%d(%s), A_UVLO=%d(%s), B_UVLO=%d(%s), C_UVLO=%d(%s)", bit(b, 7),
                   bt(7, "OC", "OK"), bit(b, 5), bt(5, "OC", "OK"), bit(b, 4), bt(4, "OC", "OK"), bit(b, 3),
                   bt(3, "UVLO", "OK"), bit(b, 1), bt(1, "UVLO", "OK"), bit(b, 0), bt(0, "UVLO", "OK"));
    case 0x0C: return fmt("%s Output Current/Power=%02Xh", "SWA", b);
    case 0x0E: return fmt("%s Output Current/Power=%02Xh", "SWB", b);
    case 0x0F: return fmt("%s Output Current/Power=%02Xh", "SWC", b);
    case 0x20:
        return fmt("A_OC=%s(%d), B_OC=%s(%d), C_OC=%s(%d)", bt(7, "High", "Low"), bit(b, 7), bt(5, "High", "Low"),
                   bit(b, 5), bt(2, "High", "Low"), bit(b, 2));
    case 0x29: return fmt("A_MODE=%s(%d), A_FSW=%d", modeText(b >> 6), (b >> 6) & 3, (b >> 3) & 7);
    case 0x2A:
        // Two rails share the byte, a mode and a frequency code each. 0x94 gives B_MODE=PSM(2),
        // B_FSW=1, C_MODE=FCCM(1), C_FSW=0.
        return fmt("B_MODE=%s(%d), B_FSW=%d, C_MODE=%s(%d), C_FSW=%d", modeText(b >> 6), (b >> 6) & 3, (b >> 4) & 3,
                   modeText(b >> 2), (b >> 2) & 3, b & 3);
    case 0x2B:
        // Only code 0 is given a voltage; the other three codes show as "Adj" with their number,
        // so 0x42 reads "LDO_1.8V=Adj(1), LDO_1.0V=Adj(1)".
        return fmt("LDO_1.8V=%s(%d), LDO_1.0V=%s(%d)", ((b >> 6) & 3) == 0 ? "1.8V" : "Adj", (b >> 6) & 3,
                   ((b >> 1) & 3) == 0 ? "1.0V" : "Adj", (b >> 1) & 3);
    case 0x2F:
        return fmt("A_EN=%s(%d), B_EN=%s(%d), C_EN=%s(%d), WR_PROTECT=%s(%d), MASK_CTRL=%d", bt(6, "En", "Dis"), bit(b, 6),
                   bt(4, "En", "Dis"), bit(b, 4), bt(3, "En", "Dis"), bit(b, 3), bt(2, "Lock", "Unlock"), bit(b, 2), b & 3);
    case 0x30:
        return fmt("ADC_EN=%s(%d), ADC_SEL=%d, ADC_FREQ=%d", bt(7, "En", "Dis"), bit(b, 7), (b >> 3) & 3, b & 3);
    case 0x31: return fmt("ADC_READ=%02Xh", b);
    case 0x32:
        return fmt("VR_EN=%s(%d), I/F=%s(%d), PG_IO_TYPE=%s(%d), PG_CTRL=%d", bt(7, "En", "Dis"), bit(b, 7),
                   bt(6, "I3C", "I2C"), bit(b, 6), bt(5, "InOut", "Out"), bit(b, 5), (b >> 3) & 3);
    case 0x33: {
        // Eight entries cover every value of the three-bit index. 0x64 has 3 in bits 7 to 5 and
        // bit 2 set, giving "TEMP=105C(3), LDO_1.0V_PG=Good(1)".
        static const char *const kTemp[8] = {"<80C", "85C", "95C", "105C", "115C", "125C", "135C", ">140C"};
        return fmt("TEMP=%s(%d), LDO_1.0V_PG=%s(%d)", kTemp[(b >> 5) & 7], (b >> 5) & 7, bt(2, "Good", "NotGood"), bit(b, 2));
    }
    case 0x34:
        return fmt("PEC=%s(%d), IBI=%s(%d), Parity=%s(%d), HID=%d", bt(7, "En", "Dis"), bit(b, 7), bt(6, "En", "Dis"),
                   bit(b, 6), bt(5, "Dis", "En"), bit(b, 5), b & 7);
    case 0x35:
        return fmt("EN=%s(%d), RAIL_SEL=%d, OV_UV_ERR_TYPE=%d, MISC_ERR_TYPE=%d", bt(7, "En", "Dis"), bit(b, 7),
                   (b >> 4) & 7, (b >> 2) & 3, b & 3);
    case 0x3A: return fmt("EN=%s(%d), START_ADDR=%d, BURST_LEN=%d", bt(6, "En", "Dis"), bit(b, 6), (b >> 3) & 7, b & 3);
    case 0x3B: return fmt("MAJREV=%d, MINREV=%d (Rev %d.%d)", (b >> 4) & 0xF, b & 0xF, (b >> 4) & 0xF, b & 0xF);
    case 0x3C: return fmt("VENDOR_ID_BYTE0=%02Xh", b);
    case 0x3D: return fmt("VENDOR_ID_BYTE1=%02Xh", b);
    case 0x40: case 0x41: case 0x42:
        return fmt("SEQ_EN=%d, A=%s(%d), B=%s(%d), C=%s(%d), IDLE_TIME=%d", (b >> 6) & 3, bt(5, "En", "Dis"), bit(b, 5),
                   bt(3, "En", "Dis"), bit(b, 3), bt(2, "En", "Dis"), bit(b, 2), b & 3);
    case 0x58: case 0x59: case 0x5A:
        // Same layout as the power-on registers, but a set bit here switches the rail off. 0x24
        // reads A=Dis(1), B=Keep(0), C=Dis(1), where the power-on form would show A=En(1),
        // B=Dis(0), C=En(1).
        return fmt("SEQ_EN=%d, A=%s(%d), B=%s(%d), C=%s(%d), IDLE_TIME=%d", (b >> 6) & 3, bt(5, "Dis", "Keep"), bit(b, 5),
                   bt(3, "Dis", "Keep"), bit(b, 3), bt(2, "Dis", "Keep"), bit(b, 2), b & 3);
    default: return "";
    }
}

// Builds the text for a pointer byte, before any data is known.
std::string Ddr5RegisterLines::RegisterNameLine(int r, int page, int cls)
{
    // PMIC registers are settled first because their numbers overlap the hub's: 0x04 is an error
    // log here but a vendor ID byte in the hub table.
    if (cls == 3) {
        const char *row = pmicRow(r);
        return row ? fmt("PMIC[%02Xh] %s", r, row) : fmt("PMIC[%02Xh]", r);
    }
    // Pointers from 128 up address the current page's 128-byte window. With page 2, pointer 0x85
    // is 133 + 256 - 128 = 261, shown as "EEPROM[105h] (Page 2)".
    if (cls == 1 && r >= 128)
        return fmt("EEPROM[%03Xh] (Page %d)", r + page * 128 - 128, page);
    const Row *row = hubRow(r);
    if (row)
        return fmt("%s (%s)", row->shortName, row->longName);
    return fmt("%sReg[%02Xh]", cls == 4 ? "RCD " : "", r);
}

// Builds the text for one data byte. For a hub, register 2 with 0x12 becomes "MR2=12h Rev 2.1".
std::string Ddr5RegisterLines::RegisterValueLine(int b, int r, int cls)
{
    // Byte chooses its path by the starting pointer, so a run that begins below 128 can count up
    // to here: pointer 0x7F reaches 0x80 with its second byte.
    if (r >= 128)
        return fmt("EEPROM[%02Xh]=%02Xh", r, b);
    if (cls == 1 || cls == 2) {
        const std::string t = FormatHubRegisterField(r, b);
        const Row *row = hubRow(r);
        if (row)
            return t.empty() ? fmt("%s=%02Xh", row->shortName, b) : fmt("%s=%02Xh %s", row->shortName, b, t.c_str());
        return t.empty() ? fmt("Reg[%02Xh]=%02Xh", r, b) : fmt("Reg[%02Xh]=%02Xh %s", r, b, t.c_str());
    }
    // PMIC lines leave out the register number and are indented instead. When a named register has
    // decoded fields, the raw byte is left out too, as Byte puts it in the hex column.
    if (cls == 3) {
        const std::string t = FormatPmicRegisterField(r, b);
        const char *row = pmicRow(r);
        if (row)
            return t.empty() ? fmt("          =%02Xh (%s)", b, row) : fmt("          %s", t.c_str());
        return t.empty() ? fmt("          =%02Xh", b) : fmt("          =%02Xh %s", b, t.c_str());
    }
    return fmt("%sReg[%02Xh]=%02Xh", cls == 4 ? "RCD " : "", r, b);
}

// u is the starting pointer and n the offset of the group's first byte.
std::string Ddr5RegisterLines::RegisterBlockLabel(int u, int n, int page)
{
    if (u < 128) {
        const Row *row = hubRow(u);
        if (row)
            return fmt("%s[%d..%d]", row->shortName, n, n + 7);
        return fmt("Reg[%02Xh..%02Xh]", u + n, u + n + 7);
    }
    // Same window arithmetic as in RegisterNameLine: pointer 0x80, offset 8 and page 1 give 136,
    // so the label is "EEPROM[088h..08Fh]".
    const int first = u + n + page * 128 - 128;
    return fmt("EEPROM[%03Xh..%03Xh]", first, first + 7);
}

// Also forgets the pointer and the page, which Address does not fully do. Without this, a new
// decode would label its first reads with values left from the one before.
void Ddr5RegisterLines::Reset()
{
    m_device = m_read = false;
    // -1 stands for no pointer known; 0 would not do, since it is a valid register number.
    m_pointer = -1;
    m_counter = 0;
    m_class = 0;
    m_page = 0;
    m_block.clear();
}

// Must run before the bytes of each transfer. It writes the device name for the address line into
// suffix, or an empty string for other addresses, so suffix needs room for at least one character.
void Ddr5RegisterLines::Address(int address, int rnw, char *suffix, size_t size)
{
    char name[16] = {};
    if (!m_analysis->GetDdr5DeviceName(address, name)) {
        m_device = false;
        suffix[0] = 0;
        return;
    }
    std::snprintf(suffix, size, " (%s)", name);
    m_device = true;
    m_counter = 0;
    m_read = rnw != 0;
    m_class = GetDdr5DeviceClass(address);
    // Only a write drops the pointer, as its first byte brings a new one. A read keeps it: after
    // writing 0x31, a read of 0x64 and 0x01 is labelled MR49 and MR50.
    if (!m_read)
        m_pointer = -1;
    m_block.clear();
}

// Returns true when it has put the byte into the report and false when it has not, leaving the
// byte to the caller.
bool Ddr5RegisterLines::Byte(int b, int64_t position, ReportOut &out)
{
    if (!m_device)
        return false;
    char t[16];
    std::snprintf(t, sizeof t, "%02X", b & 0xFF);
    if (m_pointer < 0) {
        // A read before any pointer is known shows plain data bytes, without a register label.
        if (m_read)
            return false;
        out.Column(5, RegisterNameLine(b, m_page, m_class).c_str());
        out.Column(3, t);
        out.Flush();
        // The counter is not advanced for the pointer byte, so the first data byte belongs to
        // exactly this register.
        m_pointer = b;
        return true;
    }
    if (m_class != 1 || m_pointer < 128) {
        out.Clock(position);
        const int r = m_pointer + m_counter;
        // The page is picked up from reads and writes of register 11 alike. A value of 0x02 makes
        // later EEPROM labels start at 100h.
        if (r == 11 && m_class == 1)
            m_page = b & 7;
        out.Column(5, RegisterValueLine(b, r, m_class).c_str());
        out.Column(3, t);
        out.Flush();
        ++m_counter;
        return true;
    }
    // An SPD hub's EEPROM: eight bytes a line under the block's label.
    if (m_counter % 8 == 0) {
        m_block.clear();
        out.Clock(position);
        out.Column(5, RegisterBlockLabel(m_pointer, m_counter, m_page).c_str());
    }
    // Column 3 is set again with the longer text after each byte, but the line is flushed only
    // after the eighth. Groups count from the pointer, not from a multiple of eight: a start at
    // 0x85 on page 1 is labelled 085h..08Ch.
    m_block += t;
    m_block += " ";
    out.Column(3, m_block.c_str());
    if (m_counter % 8 == 7) {
        out.Flush();
        m_block.clear();
    }
    ++m_counter;
    return true;
}

} // namespace i3c
