// The report lines that explain one CCC data byte, field by field, at the byte's T-bit.
#include "plugins/framework/engines/i3c/I3cAnalysis.h"
#include "plugins/framework/engines/i3c/I3cCccTable.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace i3c {

namespace {

// The bit is given by number, not mask, and the result is one of the two literals passed in, so
// nothing is copied or formatted. For example, b = 0x20 with bit 5 returns the set text.
const char *flag(int b, int bit, const char *set, const char *clear) { return ((b >> bit) & 1) ? set : clear; }

// Bits 2:0 give the lane setup, and bits 7:3 are shown as a coding number for dual and quad lanes
// alone. So 0x0B gives lanes 3 and coding 1: "QUAD Lane configuration with Coding 1". The text is
// built in the caller's buffer and the same pointer is returned, so it lasts as long as that
// buffer.
const char *laneText(int b, char *t, size_t size)
{
    const int lanes = b & 7;
    const char *name = lanes == 0 ? "SINGLE Lane configuration" : lanes == 1 ? "DUAL Lane configuration"
                       : lanes == 3 ? "QUAD Lane configuration" : "Reserved";
    if (lanes == 1 || lanes == 3)
        std::snprintf(t, size, "%s with Coding %d", name, (b >> 3) & 0x1F);
    else
        std::snprintf(t, size, "%s", name);
    return t;
}

// The text for 0x23 comes from the caller, because the two MLANE layouts that use this helper word
// that mode differently. A value outside the list gives an empty string, not null, so the caller
// still writes its line.
const char *modeText(int b, const char *bt)
{
    switch (b & 0xFF) {
    case 0x00: return "SDR-ML Mode";
    case 0x20: return "HDR-DDR-ML Mode";
    case 0x21: return "HDR-TSP-ML Mode";
    case 0x23: return bt;
    default: return "";
    }
}

// The mask keeps the index within the eight entries whatever the upper bits hold, so callers pass
// the whole byte.
const char *rateText(int b)
{
    static const char *const kRates[8] = {"fSCL Max", "8 MHz", "6 MHz", "4 MHz", "2 MHz", "Reserved", "Reserved", "Reserved"};
    return kRates[b & 7];
}

} // namespace

// Explains one data byte b at zero-based position i of the CCC code, with db as the defining byte.
// Nothing is kept between calls: repeating groups are recognised from i alone, so the caller must
// count data bytes from 0 for each CCC. The code picks the layout, then db where the layout
// depends on it, then i. A byte with nothing to explain gets a bare Flush, so columns set before
// the call are still put out.
void cJxI3CAnalysis::WriteCccDataLines(int b, int i, int code, int db)
{
    // t holds the finished line and u a part or a field text. The line helper formats into t, so
    // its arguments must never point into t: snprintf with overlapping source and destination is
    // undefined.
    char t[512];
    char u[256];
    // After masking, the range tests below (such as b < 0x80) and the two-digit hex fields can
    // rely on 0 to 255. db is not masked, so a value outside a byte matches none of the db tests.
    b &= 0xFF;
    code &= 0xFF;
    // Formats into t, cutting at 511 characters, then writes the line. The first argument is a
    // printf format, so a literal percent sign in it has to be doubled.
    const auto line = [&](const char *fmt, auto... args) {
        std::snprintf(t, sizeof t, fmt, args...);
        Line(t);
    };
    const auto bits = [&](const char *range, const char *text) { BitLine(range, text); };
    // True while this byte lies inside the number of data bytes the defining byte's table row
    // allows. A negative limit means no limit; a limit of 2 lets positions 0 and 1 through and
    // stops position 2.
    const auto limited = [&]() {
        const DefiningByteRow row = DefiningByte(code, db);
        return row.limit < 0 || i < row.limit;
    };
    // A broadcast code (below 0x80) and its direct counterpart share a branch where their data
    // bytes have the same layout.
    switch (code) {
    case 0x00: case 0x80: case 0x01: case 0x81: {
        // Whole lines of the report's own texts (none needs escaping), by enable or disable,
        // field and bit: every enable or disable writes five.
        using L = std::string_view;
        // These texts bypass BitLine, so the range labels are padded by hand to the eight
        // characters that its "%-8s" would give. A new text has to keep that width to line up with
        // the other lines.
        static constexpr L kReserved74 = "[7:4]   Reserved", kReserved2 = "[2]     Reserved";
        static constexpr L kFlags[2][3][2] = {
            {{"[3]     DISHJ =0", "[3]     DISHJ =1"},
             {"[1]     DISCR =0", "[1]     DISCR =1"},
             {"[0]     DISINT =0", "[0]     DISINT =1"}},
            {{"[3]     ENHJ = 0", "[3]     ENHJ = 1"},
             {"[1]     ENCR = 0", "[1]     ENCR = 1"},
             {"[0]     ENINT = 0", "[0]     ENINT = 1"}}};
        // ColumnPlain expects a NUL after the given length. The views cover whole string literals,
        // which guarantees it; a view of part of a literal would not.
        const auto plain = [&](L text) {
            Out().ColumnPlain(5, text.data(), int(text.size()));
            Out().Flush();
        };
        // Picks the first index of kFlags: 1 for enable, 0 for disable. With code 0x00 and b =
        // 0x09, bits 3 and 0 are set and bit 1 is clear, giving ENHJ = 1, ENCR = 0 and ENINT = 1,
        // with the reserved lines in bit order between them.
        const int en = code == 0x00 || code == 0x80 ? 1 : 0;
        plain(kReserved74);
        plain(kFlags[en][0][(b >> 3) & 1]);
        plain(kReserved2);
        plain(kFlags[en][1][(b >> 1) & 1]);
        plain(kFlags[en][2][b & 1]);
        return;
    }
    case 0x08: {
        // The count must be taken out first: position 0 would otherwise satisfy i % 4 == 0 and be
        // shown as a static address.
        if (i == 0) {
            line("%s = %d", "Count", b);
            return;
        }
        // After the count come groups of four bytes: dynamic address, DCR, BCR, static address.
        // Positions 1 to 4 describe the Active Controller and later groups the targets, so
        // position 6 (6 % 4 = 2) is the first target's DCR.
        const char *role = i < 5 ? "Active Controller " : "Target ";
        switch (i % 4) {
        // The 7-bit address sits in bits 7:1, so it is shifted down before printing: 0x12 is shown
        // as 09. Bit 0 is not reported.
        case 1: std::snprintf(t, sizeof t, "%-8s%s%s(%02X)", "[7:1]", role, "Dynamic Addr.", b >> 1); Line(t); return;
        case 2: line("%s%s(%02X)", role, "DCR", b); WriteDcrLine(b); return;
        case 3: line("%s%s(%02X)", role, "BCR", b); WriteBcrLines(b); return;
        default: std::snprintf(t, sizeof t, "%-8s%s%s(%02X)", "[7:1]", role, "Static Addr.", b >> 1); Line(t); return;
        }
    }
    case 0x09: case 0x89: case 0x8B: case 0x0A: case 0x8A: case 0x8C:
        if (i == 0)
            line("MSB(%02X)", b);
        else if (i == 1)
            line("LSB(%02X)", b);
        else if (i == 2 && (code == 0x0A || code == 0x8A || code == 0x8C))
            line("IBI Payload Size = %02X", b);
        else
            Out().Flush();
        return;
    case 0x0B:
        Line(b == 0 ? "Exit Test Mode" : b == 1 ? "Vendor Test Mode" : "Reserved");
        return;
    case 0x0C:
        if (i != 0) {
            Out().Flush();
            return;
        }
        // With bits 7:6 clear, the byte is an I3C version: bits 3:0 are the second number, bit 5
        // the third, and bit 4 marks Basic. So 0x01 reads "I3C v1.1.0" and 0x31 reads "I3C Basic
        // v1.1.1". Zero is kept out of this test because it would otherwise print as v1.0.0 and
        // not as Reserved.
        if ((b & 0xC0) == 0 && b != 0)
            line("I3C%s v1.%d.%d", (b & 0x10) ? " Basic" : "", b & 0xF, (b >> 5) & 1);
        else if (b == 0x00)
            Line("Reserved");
        else if (b == 0x80)
            Line("JEDEC SideBand Bus device, compliant to JESD403 Specification v1.0 or later");
        else if (b == 0x81)
            Line("MCTP for system manageability");
        else if (b == 0x82)
            Line("ETSI for Secure Smart Platform Devices");
        else if (b == 0xC0)
            Line("For private, per-vendor use");
        else
            Out().Flush();
        return;
    case 0x12: case 0x92:
        // Only the first data byte is explained here, and only when the defining byte's row allows
        // it.
        if (!limited() || i != 0) {
            Out().Flush();
            return;
        }
        // Both defining bytes use the same bit positions and differ in wording and in the meaning
        // of bits 7:6. For db = 0x7F, b = 0x50 gives top = 1 (a pattern every 32 data words),
        // early termination request enabled, and ACK/NACK capability disabled.
        if (db == 0x7F || db == 0xF7) {
            const int top = (b >> 6) & 3;
            if (db == 0x7F) {
                static const char *const k7f[4] = {"One Early Termination Patternafter every 64 Data Words",
                                                   "One Early Termination Patternafter every 32 Data Words",
                                                   "One Early Termination Pattern after every 16 Data Words",
                                                   "No Early Termination"};
                bits("[7:6]", k7f[top]);
            } else {
                bits("[7:6]", top == 1 ? "CRC Word follows Early Termination request"
                              : top == 3 ? "No CRC Word follows Early Termination request" : "Reserved");
            }
            // Bits 5 and 4 are active low: a set bit reads as disabled, a clear one as enabled.
            std::snprintf(u, sizeof u, "%s%s", db == 0x7F ? "Early Termination Request" : "WRITE Early Termination Request",
                          (b & 0x20) ? " Disabled" : " Enabled");
            bits("[5]", u);
            std::snprintf(u, sizeof u, "%s%s", db == 0x7F ? "ACK/NACK Capability" : "ACK/NACK Capability for WRITE Command",
                          (b & 0x10) ? " Disabled" : " Enabled");
            bits("[4]", u);
            bits("[3:0]", "Reserved");
        } else if (db == 0xFC) {
            // The whole byte is one value, not a set of bit fields. Each disable value is the
            // bitwise complement of its enable value: 0x01 enables SDR and 0xFE disables it. Other
            // values write a line with empty text.
            switch (b) {
            case 0x00: Line("Enable monitoring Device's Early Termination capability on all modes"); break;
            case 0x01: Line("Enable monitoring Device's Early Termination capability on SDR mode"); break;
            case 0x02: Line("Enable monitoring Device's Early Termination capability on HDR-DDR mode"); break;
            case 0x03: Line("Enable monitoring Device's Early Termination capability on HDR-TSP and HDR-TSL modes"); break;
            case 0xFC: Line("Disable monitoring Device's Early Termination capability on HDR-TSP and HDR-TSL modes"); break;
            case 0xFD: Line("Disable monitoring Device's Early Termination capability on HDR-DDR mode"); break;
            case 0xFE: Line("Disable monitoring Device's Early Termination capability on SDR mode"); break;
            case 0xFF: Line("Disable monitoring Device's Early Termination capability on all modes"); break;
            default: Line(""); break;
            }
        } else {
            Out().Flush();
        }
        return;
    case 0x28: case 0x98:
        if (i == 0)
            line("Sub-Command(%02X), %s", b, SetxtimeSubCommand(b));
        else
            Out().Flush();
        return;
    case 0x2B:
        // One group definition: group address, descriptor, member count, then one member address
        // per byte from position 3 on. The descriptor uses the DCR coding, so the DCR writer
        // explains it.
        if (i == 0)
            WriteGroupAddressLine(b);
        else if (i == 1) {
            line("%s(%02X)", "Group Descriptor", b);
            WriteDcrLine(b);
        } else if (i == 2)
            line("%s = %d", "Count", b);
        else
            WriteDynamicAddressLine(b);
        return;
    case 0x2D: case 0x9D:
        if (!limited()) {
            Out().Flush();
            return;
        }
        switch (db) {
        // These four defining bytes are the same mode codes that modeText names. The mode is thus
        // already given by db, and the single data byte holds just the lane setup.
        case 0x00: case 0x20: case 0x21: case 0x23:
            if (i == 0)
                Line(laneText(b, u, sizeof u));
            else
                Out().Flush();
            return;
        case 0x9B:
            if (i != 0) {
                Out().Flush();
                return;
            }
            bits("[7:6]", "Reserved");
            // The group count is the four-bit field in bits 5:2. For b = 0x0D it is 3, and bits
            // 1:0 = 1 then report support for a separate Group ML configuration.
            std::snprintf(t, sizeof t, "%-8s%s%d%s", "[5:2]", "Currently assigned to ", (b >> 2) & 0xF, " Group Address(es)");
            Line(t);
            bits("[1:0]", (b & 3) == 0 ? "Target does not support separate Group ML configuration"
                          : (b & 3) == 1 ? "Target supports separate Group ML configuration" : "Reserved");
            return;
        case 0x9C:
            // A count, then groups of three: group address, mode, lane setup. Position 0 has to be
            // tested first, because 0 % 3 would select the lane setup. Position 4 (4 % 3 = 1)
            // starts the second group.
            if (i == 0)
                line("%d%s", b, " Group ML configurations");
            else if (i % 3 == 1)
                line("Group Address(%02X)", b >> 1);
            else if (i % 3 == 2)
                Line(modeText(b, "HDR-BT-ML-ML Mode"));
            else
                Line(laneText(b, u, sizeof u));
            return;
        case 0xFF:
            // Pairs with no count in front: even positions hold a mode and odd ones the lane setup
            // for that mode.
            if (i % 2)
                Line(laneText(b, u, sizeof u));
            else
                Line(modeText(b, "HDR-BT-ML Mode"));
            return;
        default:
            Out().Flush();
            return;
        }
    case 0x58: case 0xD8: {
        // The exact values 0 to 2 are tested before the ranges, which leaves 0x03 to 0x7F as
        // reserved and 0x80 upwards as implementation defined. The name and the description repeat
        // the same thresholds and must be changed together.
        const char *name = b == 0 ? "DBGRST" : b == 1 ? "STARTSET" : b == 2 ? "EXECSET" : b < 0x80 ? "Reserved" : "IMPDEF";
        const char *text = b == 0 ? "Debug Reset" : b == 1 ? "Start of Set of Actions" : b == 2 ? "Execute a Set of Actions"
                           : b < 0x80 ? "Reserved for Future Use"
                                      : "Implemetation Defined - for the debug function(s) or system";
        line("%s(%02X), %s", name, b, text);
        return;
    }
    case 0x87: case 0x88: case 0x91:
        WriteDynamicAddressLine(b);
        return;
    case 0x8D:
        // The 48-bit ID arrives most significant byte first, so the number shown runs down:
        // position 0 is byte 5 and position 5 is byte 0.
        line("Provisioned ID Byte %d(%02X)", 5 - i, b);
        return;
    case 0x8E:
        WriteBcrLines(b);
        return;
    case 0x8F:
        WriteDcrLine(b);
        return;
    case 0x90:
        // The status is two bytes, and the layout is known for two defining bytes only; anything
        // else gets the bare flush. The high byte is vendor reserved in both layouts, so db
        // matters from the second byte on.
        if (!limited() || (db != 0x00 && db != 0x91) || i > 1) {
            Out().Flush();
            return;
        }
        if (i == 0) {
            line("MSB(%02X)", b);
            bits("[7:0]", "Vendor Reserved");
        } else if (db == 0x00) {
            line("LSB(%02X)", b);
            std::snprintf(t, sizeof t, "%-8s%s%d%s", "[7:6]", "Activity Mode(", (b >> 6) & 3, ")");
            Line(t);
            bits("[5]", flag(b, 5, "The target detected a protocol error since last Status read", "No protocol error detected"));
            bits("[4]", "Reserved");
            // The number is formatted apart so that zero can read "No". The plural ending is
            // dropped for exactly one: 0 gives "No pending interrupts", 1 gives "1 pending
            // interrupt", 3 gives "3 pending interrupts".
            const int pending = b & 0xF;
            char n[16];
            std::snprintf(n, sizeof n, "%d", pending);
            std::snprintf(t, sizeof t, "%-8s%s%s%s", "[3:0]", pending == 0 ? "No" : n, " pending interrupt",
                          pending == 1 ? "" : "s");
            Line(t);
        } else {
            line("LSB(%02X)", b);
            bits("[7:2]", "Vendor Reserved");
            bits("[1]", flag(b, 1, "Device is currently processing DEFTGTS CCC (or DEFGRPA CCC)",
                             "Device is not processing Broadcast data"));
            bits("[0]", flag(b, 0, "Device has entered a \"deep sleep\" state", "Device has not entered a \"deep sleep\" state"));
        }
        return;
    case 0x93:
        // A count, then groups of three: dynamic address, ID high byte, ID low byte. Position 3 is
        // therefore the first group's low byte and position 4 the next group's address.
        if (i == 0)
            line("%s = %d", "Count", b);
        else if (i % 3 == 1) {
            std::snprintf(t, sizeof t, "%-8s%s(%02X)", "[7:1]", "Dynamic Addr.", b >> 1);
            Line(t);
        } else if (i % 3 == 2)
            line("%s(%02X)", "ID MSB", b);
        else
            line("%s(%02X)", "ID LSB", b);
        return;
    case 0x94:
        if (!limited()) {
            Out().Flush();
            return;
        }
        if (db == 0x00) {
            if (i == 0) {
                line("MaxWr(%02X)", b);
                bits("[7:4]", "Reserved");
                bits("[3]", flag(b, 3, "Support Defining Byte", "Does not support Defining Byte"));
                std::snprintf(u, sizeof u, "%s%s", "Maximum Sustained Data Rate for non-CCC Messages: ", rateText(b));
                bits("[2:0]", u);
            } else if (i == 1) {
                static const char *const kTurn[8] = {"<= 8 ns", "<= 9 ns", "<= 10 ns", "<= 11 ns", "<= 12 ns",
                                                     "Reserved", "Reserved", "> 12 ns"};
                line("MaxRd(%02X)", b);
                bits("[7]", "Reserved");
                bits("[6]", flag(b, 6, "The Target permits the Write-to-Read to be split by a STOP", "STOP would cancel the Read"));
                std::snprintf(u, sizeof u, "%s%s", "Clock to Data Turnaround Time ", kTurn[(b >> 3) & 7]);
                bits("[5:3]", u);
                std::snprintf(u, sizeof u, "%s%s", "Maximum Sustained Data Rate for non-CCC Messages: ", rateText(b));
                bits("[2:0]", u);
            } else {
                // From position 2 on, each byte of the read turnaround time is shown raw on its
                // own line; the bytes are not combined into one time value.
                line("MaxRdTurn(%02X)", b);
            }
        } else if (db == 0x91) {
            // The label counts from 1. Only the first byte has its fields explained: b = 0x06 has
            // bit 2 set and bits 1:0 = 2, so the bus should be set to Activity State 2, which is
            // also the state the device first acts by.
            line("CRHDLY%d(%02X)", i + 1, b);
            if (i == 0) {
                bits("[7:3]", "Reserved");
                std::snprintf(t, sizeof t, "%-8s%s%s", "[2]", "The Active Controller should ",
                              flag(b, 2, "set the Bus to the Activity State indicated by bits 1:0",
                                   "not set the Bus to any Activity State"));
                Line(t);
                std::snprintf(t, sizeof t, "%-8s%s%d%s", "[1:0]", "This I3C device initially acts according to Activity State ",
                              b & 3, " after becoming Active Controller on Bus");
                Line(t);
            }
        } else {
            Out().Flush();
        }
        return;
    case 0x95: {
        if (!limited()) {
            Out().Flush();
            return;
        }
        // The capability bytes are labelled from 1 while i counts from 0, so position 0 prints as
        // GETCAPS1, CRCAPS1 and so on.
        const int n = i + 1;
        switch (db) {
        case 0x00:
            line("GETCAPS%d(%02X)", n, b);
            if (i == 0) {
                // The bit number is also the HDR mode number, so the byte is simply listed from
                // bit 7 down to bit 0, one line per mode, supported or not.
                for (int bit = 7; bit >= 0; --bit) {
                    char range[8];
                    std::snprintf(range, sizeof range, "[%d]", bit);
                    std::snprintf(t, sizeof t, "%-8sHDR Mode %d = %d", range, bit, (b >> bit) & 1);
                    Line(t);
                }
            } else if (i == 1) {
                bits("[7]", flag(b, 7, "Target is capable of emitting CRC Word in HDR-DDR mode",
                                 "Target is not capable of emitting CRC Word in HDR-DDR mode"));
                bits("[6]", flag(b, 6, "Target is capable of issuing the Write Abort in HDR-DDR mode",
                                 "Target is not capable of issuing the Write Abort in HDR-DDR mode"));
                static const char *const kGroups[4] = {"Does not support Group Address function",
                                                       "Can be assigned one Group Address", "Can be assigned two Group Address",
                                                       "Can be assigned three or more Group Address"};
                bits("[5:4]", kGroups[(b >> 4) & 3]);
                // The low nibble is printed as the part after "1.", so a nibble of 1 reads as I3C
                // 1.1.
                std::snprintf(t, sizeof t, "%-8s%s%d%s", "[3:0]", "Device complies to I3C 1.", b & 0xF, " specification");
                Line(t);
            } else if (i == 2) {
                bits("[7]", "Reserved");
                bits("[6]", flag(b, 6, "Device can send IBI requests with a specific range of MDB values",
                                 "Device can not send IBI requests with a specific range of MDB values"));
                bits("[5]", flag(b, 5, "Device supports CRC-32 data integrity verification",
                                 "Device does not support CRC-32 data integrity verification"));
                bits("[4]", flag(b, 4, "Device supports an optional Defining Byte for GETSTATUS CCC",
                                 "Device does not support optional Defining Byte for GETSTATUS CCC"));
                bits("[3]", flag(b, 3, "Device supports an optional Defining Byte for GETCAPS CCC",
                                 "Device does not support optional Defining Byte for GETCAPS CCC"));
                bits("[2]", flag(b, 2, "Device initiates a D2D Transfer using IBI with MDB",
                                 "Device does not initiate a D2D Transfer using IBI with MDB"));
                bits("[1]", flag(b, 1, "Device supports D2D Transfers", "Device does not support D2D Transfers"));
                bits("[0]", flag(b, 0, "Device supports Multi-Lane (ML) Data Transfers",
                                 "Device does not support Multi-Lane (ML) Data Transfers"));
            } else {
                bits("[7:0]", "Reserved");
            }
            return;
        case 0x5A:
            line("TESTPAT%d(%02X)", n, b);
            return;
        case 0x91: {
            line("CRCAPS%d(%02X)", n, b);
            // All sentences of this layout share the opening "The device ". The range is only the
            // printed label and bit is what gets tested, so the two must be kept in agreement. The
            // tail is empty where the set and clear texts differ to the end of the sentence.
            const auto device = [&](const char *range, int bit, const char *set, const char *clear, const char *tail) {
                std::snprintf(t, sizeof t, "%-8s%s%s%s", range, "The device ", flag(b, bit, set, clear), tail);
                Line(t);
            };
            if (i == 0) {
                bits("[7:3]", "Reserved");
                device("[2]", 2, "may", "shall not", " use the MLANE CCC to change ML configuration");
                device("[1]", 1, "may", "does not", " support Group Address handoff or management capabilities");
                device("[0]", 0, "may", "does not", " support Hot-Join");
            } else {
                bits("[7:4]", "Reserved");
                device("[3]", 3, "may", "does not", " need additional time to process BROADCAST CCC data sent from Active Controller");
                device("[2]", 2, "may enter a deep sleep state", "shall remain active and continue to monitor the I3C Bus", "");
                device("[1]", 1, "shall", "shall not", " automatically pass the Controller Role back to the former Active Controller");
                device("[0]", 0, "may choose to accept an IBI request", "shall not accept any IBI request", "");
            }
            return;
        }
        case 0x93:
            line("VTCAPS%d(%02X)", n, b);
            if (i == 0) {
                // Eight entries for the three-bit field, the last one reserved, so the masked
                // index cannot leave the table.
                static const char *const kKinds[8] = {
                    "Device does not support any Virtual Target capabilities",
                    "Device is a Bridge Device and uses SETBRGTGT CCC to configure its virtualized targets",
                    "Device is a Bridge Device, but does not require the use of SETBRGTGT CCC",
                    "Device is a Routing Device and uses SETROUTE CCC to configure its Routes",
                    "Device is a mixed-function Debug Virtual Target",
                    "Device supports multiple Virtual Target Addresses with shared Peripheral logic",
                    "Device is a Hub that supports pass-through transactions to other Target Devices", "Reserved"};
                bits("[7:6]", "Reserved");
                bits("[5]", flag(b, 5, "Device uses shared Peripheral logic and support the Virtual Target Detection",
                                 "Device does not use shared Peripheral logic"));
                bits("[4]", flag(b, 4, "Configuration CCCs sent to this Virtual Target may impact other Virtual Targets",
                                 "No impact on other Virtual Targets supported by this device"));
                bits("[3]", "Reserved");
                bits("[2:0]", kKinds[b & 7]);
            } else {
                static const char *const kConfig[4] = {
                    "Device manages all downstream Device configuration automatically",
                    "Device will re-broadcast any context and event enable/disable commands to all downstream Devices",
                    "Device will cache previously broadcast context and event enable/disable commands", "Reserved"};
                static const char *const kIrq[4] = {
                    "Device may coalesce or route interrupt requests from any downstream Devices",
                    "Device must coalesce interrupt requests from downstream Devices",
                    "Device must route interrupt requests from downstream Devices using their Virtual Target Addresses",
                    "Device may do either coalesce or route when forwarding interrupts from downstream Devices"};
                bits("[7:5]", "Reserved");
                // For b = 0x0E, bits 4:3 = 1 select re-broadcasting to downstream devices, bit 2
                // reports address re-mapping, and bits 1:0 = 2 select routing interrupts by
                // Virtual Target Address.
                bits("[4:3]", kConfig[(b >> 3) & 3]);
                bits("[2]", flag(b, 2, "Device will transparently re-map address of downstream Devices to mask them from Bus",
                                 "Device pass address of downstream Devices as they are assigned"));
                bits("[1:0]", kIrq[b & 3]);
            }
            return;
        case 0xD7:
            line("DBGCAPS%d(%02X)", n, b);
            return;
        default:
            Out().Flush();
            return;
        }
    }
    case 0x96:
        // Again a count and groups of three, here address, ID and start count. The count test
        // comes first so that position 0 is not taken for a start count.
        if (i == 0)
            line("%s = %d", "Count", b);
        else if (i % 3 == 1) {
            std::snprintf(t, sizeof t, "%-8s%s(%02X)", "[7:1]", "Dynamic Addr.", b >> 1);
            Line(t);
        } else if (i % 3 == 2)
            line("%s(%02X)", "ID", b);
        else
            line("%s(%02X)", "Start Trans Count", b);
        return;
    case 0x99:
        if (i == 0) {
            line("Support Modes Byte(%02X)", b);
            bits("[7:5]", "Reserved");
            // Async mode m is held in bit m + 1, because bit 0 belongs to the sync mode. So b =
            // 0x05 reports support for Async Mode 1 (bit 2) and for Sync Mode (bit 0). The loop
            // runs downwards to keep the lines in bit order.
            for (int m = 3; m >= 0; --m) {
                char range[8];
                std::snprintf(range, sizeof range, "[%d]", m + 1);
                std::snprintf(u, sizeof u, "%s%d", ((b >> (m + 1)) & 1) ? "Support Async Mode " : "Does not support Async Mode ", m);
                bits(range, u);
            }
            bits("[0]", flag(b, 0, "Support Sync Mode", "Does not support Sync Mode"));
        } else if (i == 1) {
            line("State Byte(%02X)", b);
            bits("[7]", flag(b, 7, "Overflow occurs", "No overflow"));
            bits("[6:5]", "Reserved");
            // Bits 4:0 have the same positions as in the support byte, but here they tell which
            // modes are enabled. Bit 7 adds the overflow flag.
            for (int m = 3; m >= 0; --m) {
                char range[8];
                std::snprintf(range, sizeof range, "[%d]", m + 1);
                std::snprintf(u, sizeof u, "Async Mode %d %s", m, ((b >> (m + 1)) & 1) ? "Enabled" : "Disabled");
                bits(range, u);
            }
            bits("[0]", flag(b, 0, "Sync Mode Enabled", "Sync Mode Disabled"));
        } else if (i == 2) {
            line("Frequency Byte(%02X)", b);
            // Zero is a special code for 32 kHz, not a frequency of zero. Other values count in
            // steps of 0.5 MHz, so 0x18 (24) prints 12.0 MHz.
            if (b == 0)
                Line("Frequency: 32 kHz");
            else
                line("Target Interal Oscillator Frequency: %.1f MHz", b * 0.5);
        } else if (i == 3) {
            line("Inaccuracy Byte(%02X)", b);
            // The byte counts tenths of a percent: 0x0F (15) prints 1.5%.
            line("Maximum Frequency Variation: %.1f%%", b * 0.1);
        } else {
            Out().Flush();
        }
        return;
    case 0x9B:
        WriteGroupAddressLine(b);
        return;
    default:
        // A CCC whose data has no field layout here adds no text of its own, just the flush.
        Out().Flush();
        return;
    }
}

} // namespace i3c
