/*
 * Turns raw SMBus bytes into display text for two kinds of device: smart battery commands and the
 * SPD bytes of memory modules. The public functions look up a table row by command code or byte
 * offset, and the row's format selects the case that builds the text. Battery values are decoded
 * on their own, but SPD bytes depend on each other through SpdDecoderState, which carries the
 * timebase, the upper nibbles and the manufacturer bank. The caller therefore has to keep one
 * state for a whole SPD read and decode the bytes that set these values before those that use
 * them.
 */
#include "apps/mixscope/protocol/modules/smbus/SMBusDevices.h"

#include "apps/mixscope/tables/protocol/PaTableAccess.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

using jx::pa::SmbusOp;

namespace {

// Both nibbles must be decimal digits for the BCD reading: 0x12 gives 12. 0x1A has a low nibble of
// 10, so it is returned unchanged as 26.
int SpdDateValue(int v)
{
    return (v >> 4) <= 9 && (v & 15) <= 9 ? (v >> 4) * 10 + (v & 15) : v;
}

// printf-style text as a std::string, cut to 511 characters by the buffer. Arguments pass through
// varargs unchecked, so they must match the pattern, and a std::string needs c_str().
std::string format(const char *pattern, ...)
{
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Low byte first: 0x34 followed by 0x12 reads as 0x1234. Two bytes are fetched without looking at
// the count.
int wordOf(const SMBusValueBytes &v, int start) { return v.At(start) + 256 * v.At(start + 1); }
// The last of count bytes beginning at start, or 0 when there are none.
int valueOf(const SMBusValueBytes &v, int count, int start) { return count < 1 ? 0 : v.At(start + count - 1); }

// Bounds-checked table lookup: an index below 0 or beyond the table yields the fallback text, so
// reserved codes need no table entries.
const char *pick(const char *const *texts, int n, int index, const char *otherwise = "Reserved")
{
    return index >= 0 && index < n ? texts[index] : otherwise;
}

// Takes the length from the array type, so a table can grow without a separate count to maintain.
template <int N>
const char *pick(const char *const (&texts)[N], int index, const char *otherwise = "Reserved")
{
    return pick(texts, N, index, otherwise);
}

// bit is a mask to AND with the word, not a bit number. The names end in a space that separates
// them when they are strung together.
struct Flag
{
    int bit;
    const char *name;
};

// Appends the names of the set bits in table order and then the unit, which must not be null. Bits
// without a table entry are skipped: 0x0005 prints just the 0x0001 name.
std::string batteryMode(int word, const char *unit)
{
    static const Flag flags[] = {{0x0001, "Int_Chg_Ctrller_Supt "}, {0x0002, "Pri_Or_Sec_Batt_Supt "},
                                 {0x0008, "Cond_Cyc_Request "},     {0x0100, "Int_Chg_Ctrl_Enabled "},
                                 {0x0200, "Pri_role "},             {0x2000, "Disable_AlarmWarning "},
                                 {0x4000, "Disable_ChargingVoltage/ChargingCurrent "},
                                 {0x8000, "Report_in_10mW/10mWh "}};
    std::string out;
    for (const Flag &f : flags)
        if (word & f.bit)
            out += f.name;
    return out + unit;
}

// A group of status bits: "<title>{" before its first set bit, "}" after its last.
void flagGroup(std::string &out, int word, const Flag *flags, int n, const char *title)
{
    // The last set entry is found first so that the loop below knows where to put the closing
    // brace. It is the last in table order, and with no bit set nothing is written at all, not
    // even the title.
    int last = -1;
    for (int i = 0; i < n; ++i)
        if (word & flags[i].bit)
            last = i;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (!(word & flags[i].bit))
            continue;
        if (first)
            out += title;
        first = false;
        out += flags[i].name;
        if (i == last)
            out += "}";
    }
}

// The high byte holds alarms, bits 7 to 4 the status and the low nibble an error code. 0x0080
// becomes "Status{INITIALIZED }Error{None}": the empty alarm group vanishes, the error part is
// always there.
std::string batteryStatus(int word, const char *unit)
{
    static const Flag alarms[] = {{0x8000, "OVER_CHARGED_ALARM "},       {0x4000, "TERMINATE_CHARGE_ALARM "},
                                  {0x2000, "Reserved "},                 {0x1000, "OVER_TEMP_ALARM "},
                                  {0x0800, "TERMINATE_DISCHARGE_ALARM "}, {0x0400, "Reserved "},
                                  {0x0200, "REMAINING_CAPACITY_ALARM "}, {0x0100, "REMAINING_TIME_ALARM "}};
    static const Flag status[] = {{0x0080, "INITIALIZED "}, {0x0040, "DISCHARGING "}, {0x0020, "FULLY_CHARGED "},
                                  {0x0010, "FULLY_DISCHARGED "}};
    static const char *const errors[] = {"None",   "Busy",    "ReservedCommand", "UnsupportedCommand",
                                         "AccessDenied", "Overflow/Underflow", "BadSize", "UnknownError"};
    std::string out;
    // flagGroup receives a bare pointer, so the counts 8 and 4 must be kept equal to the table
    // lengths.
    flagGroup(out, word, alarms, 8, "Alarms{");
    flagGroup(out, word, status, 4, "Status{");
    // The nibble can reach 15 but the table ends at 7; codes 8 to 15 print "--".
    out += format("Error{%s}", pick(errors, word & 0xF, "--"));
    return out + unit;
}

// Four nibbles from the bottom up: revision, version, voltage scale and current scale. 0x0031 is
// revision 1, version 3, which selects the PEC text with both scales 0.
std::string specInfo(int word, const char *unit)
{
    const int revision = word & 0xF;
    const int version = (word >> 4) & 0xF;
    const char *text = "Reserved ";
    if (revision == 1 && version == 1)
        text = "Version 1.0 ";
    else if (revision == 1 && version == 2)
        text = "Version 1.1 ";
    else if (revision == 1 && version == 3)
        text = "Version 1.1 with optional PEC support ";
    return format("%s Vscale=%d IPScale=%d %s", text, (word >> 8) & 0xF, (word >> 12) & 0xF, unit);
}

bool sbsFormat(const jx::pa::SbsCommand &row, const SMBusValueBytes &v, int count, int start, std::string &out)
{
    int word = wordOf(v, start);
    switch (row.format) {
    case SmbusOp::SbsFormatWord:
        if (row.kind == 0) {
            out = format("%04Xh %s", word, row.unit);
        } else if (row.kind == 3) {
            out = format("%s %s", word ? "TRUE" : "FALSE", row.unit);
        } else {
            // These two commands carry signed values, so the upper half of the range is folded to
            // negative: 0xFFFE is 65534 - 65536 = -2. Other codes stay unsigned.
            if ((row.code == 10 || row.code == 11) && word > 0x7FFF)
                word -= 0x10000;
            out = format("%d %s", word, row.unit);
        }
        return true;
    case SmbusOp::SbsFormatBatteryMode: out = batteryMode(word, row.unit); return true;
    case SmbusOp::SbsFormatBatteryStatus: out = batteryStatus(word, row.unit); return true;
    case SmbusOp::SbsFormatSpecInfo: out = specInfo(word, row.unit); return true;
    // Day in bits 0 to 4, month in bits 5 to 8, year in bits 9 to 15. 0x406F gives 15, 3 and 32,
    // printed as 15/3/2012.
    case SmbusOp::SbsFormatDate:
        // The year field counts from 1980.
        out = format("%d/%d/%d %s", word & 0x1F, (word >> 5) & 0xF, 1980 + ((word >> 9) & 0x7F), row.unit);
        return true;
    // Uses count bytes instead of the word. Bytes outside printable ASCII become dots, so control
    // characters never reach the display, and no unit is appended.
    case SmbusOp::SbsFormatText:
        out.clear();
        for (int i = 0; i < count; ++i) {
            const int c = v.At(start + i);
            out += c >= 0x20 && c <= 0x7E ? char(c) : '.';
        }
        return true;
    // Returns true with an empty text: the value counts as handled although there is nothing to
    // show.
    case SmbusOp::WriteNoText: out.clear(); return true;
    default: out = "---"; return true;
    }
}

// Lists one entry per set bit of the byte. high selects the second table, whose bit 0 stands for
// latency 12 instead of 4.
std::string casLatencies(int v, bool high)
{
    static const char *const low[] = {"4, ", "5, ", "6, ", "7, ", "8, ", "9, ", "10, ", "11, "};
    static const char *const upper[] = {"12, ", "13, ", "14, ", "15, ", "16, ", "17, ", "18 ", "Reserved"};
    const char *const *list = high ? upper : low;
    std::string entries;
    int last = -1;
    for (int bit = 0; bit < 8; ++bit)
        if (v & (1 << bit)) {
            entries += list[bit];
            last = bit;
        }
    std::string out = "Actual CAS Latencies supported= ";
    if (last < 0)
        return out + "-";
    // Removes the separator after the final entry by measuring that entry's own tail, because the
    // entries do not all end alike. For 0x05 the list "4, 6, " ends in "6, ", whose tail is two
    // characters, leaving "4, 6".
    const std::string end = list[last];
    const size_t sep = end.find_last_not_of(", ");
    entries.resize(entries.size() - (end.size() - (sep == std::string::npos ? 0 : sep + 1)));
    return out + entries;
}

// Cycle time in timebase units to a clock rate: 12 units of 0.125 ns are 1.5 ns, and 1000 / 1.5 is
// cut to 666 MHz.
std::string clockText(int v, double timebase)
{
    const double mhz = 1000.0 / (v * timebase);
    // A zero cycle time or timebase divides to infinity. The range check matters as well, since
    // converting a double that does not fit into int is undefined.
    if (!std::isfinite(mhz) || std::fabs(mhz) > 2147483647.0)
        return "DDR3 inf MHz Clock";
    return format("DDR3 %d MHz Clock", int(mhz));
}

// Formats one SPD byte v. previous is used by the divisor case alone; s is both read and written,
// so a call can change how later bytes are shown.
std::string spdFormat(SmbusOp op, int offset, int v, int count, int previous, SpdDecoderState &s)
{
    static const char *const dram[] = {"Reserved",  "Standard FPM DRAM", "EDO",          "Pipelined Nibble",
                                       "SDRAM",     "ROM",               "DDR SGRAM",    "DDR SDRAM",
                                       "DDR2 SDRAM", "DDR2 SDRAM FB-DIMM", "DDR2 SDRAM FB-DIMM PROBE", "DDR3 SDRAM"};
    static const char *const modules[] = {
        "Undefined", "RDIMM (width = 133.35 mm nom)", "UDIMM (width = 133.35 mm nom)",
        "SO-DIMM (width = 67.6 mm nom)", "Micro-DIMM (width = TBD mm nom)", "Mini-RDIMM (width = 82.0 mm nom)",
        "Mini-UDIMM (width = 82.0 mm nom)", "Mini-CDIMM (width = 67.6 mm nom)", "72b-SO-UDIMM (width = 67.6 mm nom)",
        "72b-SO-RDIMM (width = 67.6 mm nom)", "72b-SO-CDIMM (width = 67.6 mm nom)", "LRDIMM (width = 133.35 mm nom)",
        "16b-SO-DIMM (width = 67.6 mm nom)", "32b-SO-DIMM (width = 67.6 mm nom)"};
    switch (op) {
    // Three fields in one byte: 0x92 has low nibble 2, middle bits 1 and the top bit set, giving
    // "176/256/0~116".
    case SmbusOp::SpdFormatBytesUsed: {
        static const char *const used[] = {"Undefined", "128", "176", "256"};
        static const char *const total[] = {"Undefined", "256"};
        return format("%s/%s/%s", pick(used, v & 0xF), pick(total, (v >> 4) & 7), (v & 0x80) ? "0~116" : "0~125");
    }
    case SmbusOp::SpdFormatRevision:
        return v == 0xFF ? format("Revision %s", "Undefined") : format("Revsion %d.%d", v >> 4, v & 0xF);
    case SmbusOp::SpdFormatDramType: return count < 1 ? "Reserved" : pick(dram, v);
    case SmbusOp::SpdFormatModuleType: return count < 1 ? "Undefined" : pick(modules, v);
    case SmbusOp::SpdFormatDensityBanks: {
        static const char *const density[] = {"256Mb", "512Mb", "1Gb", "2Gb", "4Gb", "8Gb", "16Gb"};
        static const char *const banks[] = {"3(8 banks)", "4(16 banks)", "5(32 banks)", "6(64 banks)"};
        return format("Density= %s Bank Addr= %s", pick(density, v & 0xF), pick(banks, (v >> 4) & 7));
    }
    // Columns in bits 0 to 2, rows in bits 3 to 5: 0x19 splits into 1 and 3, so 10 and 15 bits.
    case SmbusOp::SpdFormatAddressing: {
        static const char *const cols[] = {"9 Bits", "10 Bits", "11 Bits", "12 Bits"};
        static const char *const rows[] = {"12 Bits", "13 Bits", "14 Bits", "15 Bits", "16 Bits"};
        return format("Col= %s Row= %s", pick(cols, v & 7), pick(rows, (v >> 3) & 7));
    }
    case SmbusOp::SpdFormatVoltage: {
        static const char *const volts[] = {"1.5V",  "",      "1.5V 1.35V",       "1.35V",
                                            "1.5V 1.25V", "1.25V", "1.5V 1.35V 1.25V", "1.35V 1.25V"};
        // The mask leaves 0 to 7 and the table has eight entries, so it is indexed directly
        // without pick.
        return format("%s operable", volts[v & 7]);
    }
    case SmbusOp::SpdFormatOrganization: {
        static const char *const width[] = {"4 bits", "8 bits", "16 bits", "32 bits"};
        static const char *const ranks[] = {"1 Rank", "2 Ranks", "3 Ranks", "4 Ranks"};
        return format("Width= %s Rank= %s", pick(width, v & 7), pick(ranks, (v >> 3) & 7));
    }
    case SmbusOp::SpdFormatBusWidth: {
        static const char *const primary[] = {"8 bits", "16 bits", "32 bits", "64 bits"};
        static const char *const ext[] = {"0 bits(no extension)", "8 bits"};
        return format("Primary= %s Extension= %s", pick(primary, v & 7), pick(ext, (v >> 3) & 3));
    }
    // Upper nibble over lower nibble, divided as doubles: 0x52 is 5 / 2 = 2.50 ps. A zero divisor
    // prints as a non-finite number instead of trapping.
    case SmbusOp::SpdFormatFineTimebase: return format("Timebase: %.2f ps", double(v >> 4) / double(v & 0xF));
    case SmbusOp::SpdFormatMtbDividend: return format("Dividend: %d", v);
    case SmbusOp::SpdFormatMtbDivisor:
        // previous has to be the dividend byte. With dividend 1 and divisor 8 the timebase is
        // 0.125 ns, and it stays in the state for the timing bytes that follow.
        s.timebaseNs = double(previous) / double(v);
        return format("Divisor: %d Timebase: %.3f ns", v & 0xFF, s.timebaseNs);
    case SmbusOp::SpdFormatMinCycleTime: return clockText(v, s.timebaseNs);
    case SmbusOp::SpdFormatMtbTime: return format("%.3f ns", v * s.timebaseNs);
    // Shown as plain hex here, but kept because it holds the top four bits of two 12-bit times:
    // the low nibble for tRAS, the high nibble for tRC.
    case SmbusOp::SpdFormatUpperNibbles: s.upperNibbles = v; return format("%Xh", v);
    // With upper nibbles 0x11 and v 0x20 the count is 0x120 = 288, which at 0.125 ns makes 36.000
    // ns.
    case SmbusOp::SpdFormatTrasMin: return format("%.3f ns", (((s.upperNibbles & 0x0F) << 8) | v) * s.timebaseNs);
    // The high nibble is already four bits up, so a shift by 4 is enough: 0x10 becomes 0x100, and
    // with v 0x89 the count is 393, or 49.125 ns.
    case SmbusOp::SpdFormatTrcMin: return format("%.3f ns", (((s.upperNibbles & 0xF0) << 4) | v) * s.timebaseNs);
    // Offset 15 is the second latency byte and uses the table that starts at 12.
    case SmbusOp::SpdFormatCasLatencies: return casLatencies(v, offset == 15);
    case SmbusOp::SpdFormatOptionalFeatures:
        if (v & 1)
            return "RZQ/6 Supported";
        if (v & 2)
            return "RZQ/7 Supported";
        return (v & 0x80) ? "DLL-Off Mode Supported" : "Reserved";
    case SmbusOp::SpdFormatThermalRefresh: {
        std::string out = (v & 1) ? "0-95 degree C Supported!" : "0-85 degree C Supported!";
        out += (v & 2) ? "1X refresh rate from 85-95 degree C!" : "2X refresh rate from 85-95 degree C!";
        if (v & 4)
            out += "ASR is supported!";
        if (v & 8)
            out += "ODTS is supported!";
        if (v & 0x80)
            out += "PASR is supported!";
        return out;
    }
    case SmbusOp::SpdFormatThermalSensor:
        return std::string((v & 1) ? "Defined Thermal Sensor Accuracy!" : "Undefined Thermal Sensor Accuracy!") +
               ((v & 0x80) ? "Thermal sensor incorporated!" : "Thermal sensor isn't incorporated!");
    case SmbusOp::SpdFormatDeviceType: {
        static const char *const loading[] = {"Not specified", "Multi load stack", "Single load stack", "Reserved"};
        static const char *const dies[] = {"Not specified", "Single die", "2 die", "4 die", "8die"};
        return format("Signal Loading= %s DieCount= %s SDRAM Device Type= %s", loading[v & 3], pick(dies, (v >> 4) & 7),
                      (v & 0x80) ? "Non-Standard Device" : "Standard Monolithic DRAM Device");
    }
    case SmbusOp::SpdFormatManufacturerId: {
        // The same code names different makers in different banks, so s.bank must be set before
        // this byte. A code without a name falls back to hex.
        const char *name = SpdManufacturerName(s.bank, v);
        return name ? std::string(name) : format("%Xh", v);
    }
    // The date bytes are two BCD digits each (0x12 is 2012); a byte that holds no digit pair was
    // written in binary by its maker and reads as such.
    case SmbusOp::SpdFormatYear: return format("Year: %d", SpdDateValue(v) + 2000);
    case SmbusOp::SpdFormatWeek: return format("Weeks: %d", SpdDateValue(v));
    case SmbusOp::SpdFormatHex:
        // The continuation count of the module maker's code selects the bank of offset 118.
        if (offset == 117)
            s.bank = (v & 0x7F) + 1;
        return format("%Xh", v);
    default: return std::string();
    }
}

} // namespace

// A negative code returns false and leaves out alone. An unlisted code also returns false but sets
// out to "Unknown", so the text can be shown while the caller still learns that nothing was found.
bool SbsCommandName(int code, std::string &out)
{
    if (code < 0)
        return false;
    const jx::pa::SbsCommand *row = jx::pa::FindSbsCommand(code);
    if (!row) {
        out = "Unknown";
        return false;
    }
    out = row->name;
    return true;
}

// False means that the command has no row, and out is then untouched. A row without a format still
// succeeds, with "---" as its text.
bool SbsFormatValue(int command, const SMBusValueBytes &v, int count, int start, std::string &out)
{
    const jx::pa::SbsCommand *row = jx::pa::FindSbsCommand(command);
    if (!row)
        return false;
    if (row->format == SmbusOp::None) {
        out = "---";
        return true;
    }
    return sbsFormat(*row, v, count, start, out);
}

bool SpdFieldName(int offset, std::string &out)
{
    if (offset < 0)
        return false;
    // Ranges are searched before single bytes, so an offset inside a range takes the range's name.
    if (const jx::pa::SpdByteRange *range = jx::pa::FindSpdByteRange(uint32_t(offset))) {
        out = range->name;
        return true;
    }
    if (const jx::pa::SpdByte *entry = jx::pa::FindSpdByte(uint32_t(offset))) {
        out = entry->name;
        return true;
    }
    return false;
}

bool SpdFormatValue(int offset, const SMBusValueBytes &v, int count, int start, std::string &out, int previous,
                    SpdDecoderState &state)
{
    // The sign is tested before the cast, which would turn a negative offset into a huge one.
    // Offsets inside a range have a name but no value of their own, so they end here too.
    if (offset < 0 || jx::pa::FindSpdByteRange(uint32_t(offset)))
        return false;
    const jx::pa::SpdByte *entry = jx::pa::FindSpdByte(uint32_t(offset));
    if (!entry)
        return false;
    // The last of the count bytes is the one formatted. The result is true even when the format
    // yields an empty text.
    out = spdFormat(entry->format, offset, valueOf(v, count, start), count, previous, state);
    return true;
}
