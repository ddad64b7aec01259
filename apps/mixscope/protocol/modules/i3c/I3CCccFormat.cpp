/*
 * Turns the bytes that follow an I3C common command code into readable text with bold HTML tags,
 * one byte per call. I3CCccFormatterFor() picks the formatter for a code, and the caller passes it
 * each byte with its type, segment and index. Formatters append to out and add nothing for a
 * position they do not handle. Some keep the defining byte of segment 0 in the CccFormatState and
 * choose the layout of later segments by it, so bytes must arrive in bus order with the same state
 * object. The provisioned ID, BCR, DCR and dynamic address functions need no state.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CCccFormat.h"

#include <cstdarg>
#include <cstdio>

namespace {

const QString kNL = QStringLiteral("\n");

QString cccBold(const QString &l) { return QStringLiteral("<b>") + l + QStringLiteral("</b>"); }

// Text beyond 255 characters is cut off by vsnprintf() rather than overrunning the buffer. The
// arguments are not checked against the format, so each call must match its placeholders by hand.
QString cccPrintf(const char *format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return QString::fromLatin1(buffer);
}

// The mask keeps the result at two digits whatever the caller passes, including shifted values
// such as b >> 1.
QString cccXX(uint32_t v) { return cccPrintf("%02X", v & 0xFF); }

// Broadcast in segment 0, or direct in a later segment.
bool cccSetOrGet(int type, int segment) { return (type == 5 && segment == 0) || (type == 6 && segment > 0); }

// The template must contain %1 for the value and %2 for the meaning, since arg() fills the lowest
// numbered marker first. The padding around the markers is what keeps the table columns aligned.
QString cccRow(const char *templ, int value, const char *meaning)
{
    return QString::fromLatin1(templ).arg(value).arg(QString::fromLatin1(meaning));
}

// The defining-byte line of segment 0: NL, bold(name), "(XX)", NL.
void cccDefiningByte(const char *name, uint8_t b, QString &out)
{
    out += kNL + cccBold(QString::fromLatin1(name)) + '(' + cccXX(b) + ')' + kNL;
}

// Returns nullptr for a value without a name. FormatI3CDcr() relies on that to go on to the
// reserved check.
const char *cccDcrName(uint8_t v)
{
    switch (v) {
    case 0x00: return "Generic (for v1.0 Devices)";
    case 0x01: return "Do Not Use";
    case 0x02: return "Heart Rate Sensor";
    case 0x03: return "ECG sensor";
    case 0x04: return "EKG sensor";
    case 0x05: return "GSR (Galvanic Skin Response)";
    case 0x06: return "Breathalyzer";
    case 0x07: return "Glucose (Blood Glucose)";
    case 0x08: return "Oxymeter (Blood Oxygenation)";
    case 0x21: return "Touch";
    case 0x22: return "Gesture (Touchless)";
    case 0x23: return "Grip";
    case 0x24: return "Fingerprint";
    case 0x25: return "Haptic";
    case 0x26: return "Gesture (Acoustic Ultrasonic)";
    case 0x27: return "Audio Alarm";
    case 0x41: return "Accelerometer";
    case 0x42: return "Gyroscope";
    case 0x43: return "Magnetometer";
    case 0x44: return "Accel/Gyro Combo";
    case 0x45: return "Accel/Mag Combo";
    case 0x46: return "Accel/Gyro/Mag Combo";
    case 0x61: return "Ambient Light";
    case 0x62: return "Pressure";
    case 0x63: return "Temperature";
    case 0x64: return "Humidit";
    case 0x65: return "UV sensor";
    case 0x66: return "Air Quality";
    case 0x67: return "IR sensor";
    case 0x81: return "Proximity";
    case 0x82: return "RGB";
    case 0x83: return "Accelerometer (Mechanical Shock)";
    case 0x84: return "Oxygen sensor";
    case 0x85: return "Mass flow sensor";
    case 0x86: return "Switch or Solenoid Valve Control";
    case 0x87: return "Goniometer";
    case 0x88: return "Position sensor";
    case 0x89: return "Throttle Control";
    case 0x8A: return "Force/Stress sensor";
    case 0xA1: return "NFC (Near Field Communication)";
    case 0xA2: return "IR data link";
    case 0xA3: return "RF data link";
    case 0xC1: return "Bridge";
    case 0xC2: return "Hub";
    case 0xC3: return "Bus Monitor";
    case 0xC4: return "Secondary Master";
    case 0xC5: return "Memory";
    case 0xC6: return "Microcontroller";
    case 0xC7: return "PMIC";
    case 0xC8: return "IO Expander";
    case 0xC9: return "Debug Target System (TS)";
    case 0xCA: return "Debug and Test System (DTS)";
    case 0xCB: return "Dual Role Debug System (TS and DTS)";
    case 0xCC: return "MCTP";
    case 0xE1: return "FPGA/PLD Configuration";
    case 0xE2: return "Camera Photometer";
    case 0xE3: return "Camera Shutter Control";
    case 0xE4: return "Camera Focus Control";
    default: return nullptr;
    }
}

// Covers the gaps between the named groups. Values from 0xE5 upwards are neither named nor counted
// here, so FormatI3CDcr() prints only its heading for them.
bool cccDcrReserved(uint8_t v)
{
    return (v >= 0x09 && v <= 0x20) || (v >= 0x28 && v <= 0x40) || (v >= 0x47 && v <= 0x60) ||
           (v >= 0x68 && v <= 0x80) || (v >= 0x8B && v <= 0xA0) || (v >= 0xA4 && v <= 0xC0) ||
           (v >= 0xCD && v <= 0xE0);
}

// Shared by ENEC and DISEC, which use the same bit positions with opposite meaning. Only bits 3, 1
// and 0 are shown; the others are left out of the table.
void cccEnecLike(bool enable, uint8_t b, QString &out)
{
    if (enable) {
        // toUpper() applies to the bracketed part alone, so the heading keeps its case while 0x0B
        // appears as (0BH).
        out += kNL + cccBold(QStringLiteral("Enable Target Events Command Byte")) +
               QStringLiteral(" (%1h)\n").arg(cccXX(b)).toUpper();
        out += QStringLiteral("  Bits  Field   Value  Meaning\n");
        out += QStringLiteral("  ----  ------  -----  -----------------------------------\n");
        // The value column and the meaning test the same bit. A byte of 0x09 gives 1 for ENHJ, 0
        // for ENCR and 1 for ENINT.
        out += cccRow("  [3]   ENHJ    %1      %2\n", (b >> 3) & 1, (b & 8) ? "Enable Hot-Join event" : "Hot-Join unchanged");
        out += cccRow("  [1]   ENCR    %1      %2\n", (b >> 1) & 1,
                      (b & 2) ? "Enable Controller-Role Request" : "CR Request unchanged");
        out += cccRow("  [0]   ENINT   %1      %2\n", b & 1, (b & 1) ? "Enable Interrupt (IBI)" : "Interrupts unchanged");
    } else {
        out += kNL + cccBold(QStringLiteral("Disable Target Events Command Byte")) +
               QStringLiteral(" (%1h)\n").arg(cccXX(b)).toUpper();
        out += QStringLiteral("  Bits  Field    Value  Meaning\n");
        out += QStringLiteral("  ----  -------  -----  -----------------------------------\n");
        out += cccRow("  [3]   DISHJ    %1      %2\n", (b >> 3) & 1,
                      (b & 8) ? "Disable Hot-Join event" : "Hot-Join unchanged");
        out += cccRow("  [1]   DISCR    %1      %2\n", (b >> 1) & 1,
                      (b & 2) ? "Disable Controller-Role Request" : "CR Request unchanged");
        out += cccRow("  [0]   DISINT   %1      %2\n", b & 1,
                      (b & 1) ? "Disable Interrupt (IBI)" : "Interrupts unchanged");
    }
}

// The caller's count must match its label array. Bytes past the last label are dropped silently,
// so a longer transfer does no harm.
void cccLabelled(const char *const *labels, int count, int index, uint8_t b, QString &out)
{
    if (index < 0 || index >= count)
        return;
    out += kNL + cccBold(QString::fromLatin1(labels[index])) + QStringLiteral(": ") + cccXX(b) + kNL;
}

// Formats a count byte followed by repeating groups of three bytes. The count is only printed, not
// compared with the groups that follow. The index must not be negative, which both callers check.
void cccTriples(const char *const labels[3], int index, uint8_t b, QString &out)
{
    if (index == 0) {
        out += kNL + cccBold(QStringLiteral("Count")) + QStringLiteral(": ") + cccXX(b) + kNL;
        return;
    }
    // Removing the count byte makes the groups start at 0. Index 5 gives e = 4, so n = 1 and e % 3
    // = 1: the second label of the second group, printed with suffix _1.
    const int e = index - 1, n = e / 3;
    switch (e % 3) {
    case 0:
        // The first byte of a group carries a 7-bit address in its upper bits, so the low bit is
        // shifted out. The leading newline separates the groups.
        out += kNL + cccBold(QString::fromLatin1(labels[0])) + cccPrintf("_%d: %02X", n, b >> 1) + kNL;
        break;
    case 1:
        out += cccBold(QString::fromLatin1(labels[1])) + cccPrintf("_%d: %02X", n, b) + kNL;
        break;
    default:
        out += cccBold(QString::fromLatin1(labels[2])) + cccPrintf("_%d: %02X", n, b) + kNL;
        break;
    }
}

} // namespace

// Needs all six bytes at once, most significant first, so bit 47 is the top bit of b[0].
// FormatCccGetpid() shows the same fields when bytes arrive singly.
void FormatI3CProvisionedId(const uint8_t b[6], QString &out)
{
    out += cccBold(kNL + QStringLiteral("Provisioned ID"));
    out += cccPrintf("(%02X%02X%02X%02X%02X%02X)", b[0], b[1], b[2], b[3], b[4], b[5]) + kNL;
    // The 15-bit manufacturer ID spans two bytes, and the low bit of b[1] is the type selector.
    // Bytes 0x01 and 0x03 give 128 + 1 = 0x0081, with selector 1, "Random Value".
    const int m = b[0] << 7 | b[1] >> 1;
    out += cccPrintf(" [47:33]MIPI Manufacturer ID: 0x%04X (%d)\n", m, m);
    out += cccPrintf(" [32]ID Type Selector: %d (%s)\n", b[1] & 1, (b[1] & 1) ? "Random Value" : "Vendor Fixed Value");
    const int part = b[2] << 8 | b[3];
    out += cccPrintf(" [31:16]Part ID: 0x%04X (%d)\n", part, part);
    out += cccPrintf(" [15:12]Instance ID: 0x%X (%d)\n", b[4] >> 4, b[4] >> 4);
    // The upper half of b[4] is the instance ID and the lower half tops the extra info. Bytes 0x21
    // and 0x05 give instance 2 and extra info 0x105, or 261.
    const int extra = (b[4] & 0x0F) << 8 | b[5];
    out += cccPrintf(" [11:0]Extra Info: 0x%03X (%d)\n", extra, extra);
}

void FormatI3CBcr(uint8_t v, QString &out)
{
    static const char *const kRoles[4] = {"I3C Target", "I3C Controller-capable", "Reserved", "Reserved"};
    out += kNL + cccBold(QStringLiteral("BCR")) + QStringLiteral(" (%1h)\n").arg(cccXX(v)).toUpper();
    out += QStringLiteral("  Bits   Field                          Value  Meaning\n");
    out += QStringLiteral("  -----  -----------------------------  -----  ----------------------------\n");
    // A byte shifted right by six is 0 to 3, which keeps the lookup inside the four roles. For
    // 0x46 this row shows role 1, and the rows below report the IBI payload and IBI request bits
    // as set.
    out += cccRow("  [7:6]  Device Role                    %1      %2\n", v >> 6, kRoles[v >> 6]);
    out += cccRow("  [5]    Advanced Capabilities          %1      %2\n", (v >> 5) & 1,
                  (v & 0x20) ? "Supports v1.1 advanced CCCs" : "Basic CCC set only");
    out += cccRow("  [4]    Virtual Target Support         %1      %2\n", (v >> 4) & 1,
                  (v & 0x10) ? "Virtual targets present" : "Single target");
    out += cccRow("  [3]    Offline Capable                %1      %2\n", (v >> 3) & 1,
                  (v & 0x08) ? "May go offline (retains state)" : "Always online");
    out += cccRow("  [2]    IBI Payload                    %1      %2\n", (v >> 2) & 1,
                  (v & 0x04) ? "IBI carries MDB + data" : "MDB only / no IBI payload");
    out += cccRow("  [1]    IBI Request Capable            %1      %2\n", (v >> 1) & 1,
                  (v & 0x02) ? "Target can request IBI" : "No IBI request capability");
    out += cccRow("  [0]    Max Data Speed Limitation      %1      %2\n", v & 1,
                  (v & 0x01) ? "SDR speed limited (see GETMXDS)" : "Full SDR speed");
}

void FormatI3CDcr(uint8_t v, QString &out)
{
    out += kNL + cccBold(QStringLiteral("DCR")) + QStringLiteral("(%1)\n").arg(cccXX(v));
    // A known name wins, then the reserved ranges are tried. 0x44 prints "Accel/Gyro Combo", 0x09
    // prints "Do Not Use", and 0xF0 prints no line after the heading.
    if (const char *name = cccDcrName(v))
        out += cccPrintf(" [7:0]:%s(%02X)\n", name, v);
    else if (cccDcrReserved(v))
        out += cccPrintf(" [7:0]:Do Not Use(%02X)\n", v);
}

// The address sits in bits 7 to 1 and the parity in bit 0, so 0x13 shows address 09 and parity 1.
// The parity is displayed, not verified.
void FormatI3CDynamicAddressByte(uint8_t v, QString &out)
{
    out += kNL + cccBold(QStringLiteral("Dynamic Address:")) + cccXX(v >> 1) + ' ' + cccBold(QStringLiteral(",Parity:")) +
           QString::number(v & 1) + kNL;
}

// One function serves the broadcast and the direct code, since cccSetOrGet() accepts either form.
// Only the first byte of a segment carries event bits, so later ones are ignored.
void FormatCccEnec(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (cccSetOrGet(type, segment) && index == 0)
        cccEnecLike(true, b, out);
}

void FormatCccDisec(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (cccSetOrGet(type, segment) && index == 0)
        cccEnecLike(false, b, out);
}

// Handles the broadcast set, the direct set and the direct get alike, because all three carry the
// length as high byte then low byte.
void FormatCccMwl(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    static const char *const kLabels[2] = {"MWL MSB", "MWL LSB"};
    if (cccSetOrGet(type, segment))
        cccLabelled(kLabels, 2, index, b, out);
}

// The third byte is optional on the bus. A two-byte transfer never reaches index 2, so its label
// simply does not appear.
void FormatCccMrl(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    static const char *const kLabels[3] = {"MRL MSB", "MRL LSB", "IBI Payload Size"};
    if (cccSetOrGet(type, segment))
        cccLabelled(kLabels, 3, index, b, out);
}

// Byte 0 is the count, bytes 1 to 4 describe the active controller, and each further group of four
// describes one target or group. Address bytes are printed whole, without shifting out the low
// bit.
void FormatCccDeftgts(int type, int segment, int i, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 5 || segment != 0 || i < 0)
        return;
    if (i == 0) {
        out += kNL + cccBold(QStringLiteral("Count")) + QStringLiteral(": ") + cccXX(b) + kNL + kNL;
        return;
    }
    static const char *const kAc[4] = {"Dynamic Address of AC", "DCR Type of AC", "BCR Type of AC", "Static Address"};
    if (i <= 4) {
        out += cccBold(QString::fromLatin1(kAc[i - 1])) + QStringLiteral(": ") + cccXX(b) + kNL;
        return;
    }
    static const char *const kTarget[4] = {"Target or Group Address", "DCR Type of Target or Group",
                                           "BCR Type of Target or Group", "Static Address"};
    // Dividing by 4 and subtracting 1 skips the controller's group. Index 5 gives d = 4 and n = 0,
    // index 9 gives d = 8 and n = 1, so the latter is labelled "Target or Group Address_1".
    const int d = i - 1, n = d / 4 - 1;
    // True at 5, 9, 13 and so on, which puts a blank line before each target's group.
    if (i % 4 == 1)
        out += kNL;
    out += cccBold(QString::fromLatin1(kTarget[d % 4]) + '_' + QString::number(n)) + QStringLiteral(": ") + cccXX(b) +
           kNL;
}

void FormatCccEnttm(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 5 || segment != 0 || index != 0)
        return;
    out += kNL + cccBold(QStringLiteral("Test Mode Byte"));
    // Each of the three possible format strings has exactly one %02X, as the single argument
    // requires. A new text must keep that.
    out += cccPrintf(b == 0 ? "Exit Test Mode(%02X)" : b == 1 ? "Vendor Test Mode(%02X)" : "MIPI Reserved(%02X)", b);
    out += kNL;
}

// The segment is ignored, so only type and index decide. Index 0 is the context byte and
// everything after it is shown as optional data.
void FormatCccSetbuscon(int type, int, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 5 || index < 0)
        return;
    out += kNL + cccBold(QStringLiteral("Context"));
    if (index >= 1) {
        out += cccPrintf("Optional(%02X)", b) + kNL;
        return;
    }
    // The tests run upwards, so each upper bound is enough to delimit its range. In the I3C range
    // the byte is split into fields: 0x15 gives editorial revision 0, family 1 and minor version
    // 5.
    if (b == 0)
        out += cccPrintf("Reserved(%02X)", b);
    else if (b <= 0x3F)
        out += cccPrintf("[5]I3C Specification Editorial Revision(%01X)", (b >> 5) & 1) + kNL +
               cccPrintf("[4]I3C Specification Family(%01X)", (b >> 4) & 1) + kNL +
               cccPrintf("[3:0]I3C Specification Minor Version(%01X)", b & 0x0F);
    else if (b <= 0x7F)
        out += cccPrintf("Other MIPI Working Groups(%02X)", b);
    else if (b <= 0xBF)
        out += cccPrintf("Other Standards Organizations(%02X)", b);
    else
        out += cccPrintf("Vendor Custom(%02X)", b);
    out += kNL;
}

// Accepts both the broadcast and the direct form, and prints every byte but the defining one as
// plain data, whatever was stored in st.
void FormatCccEndxfer(int type, int segment, int index, uint8_t b, CccFormatState &st, QString &out)
{
    if (type != 5 && type != 6)
        return;
    // The defining byte is recognised by position alone: the first byte of the first segment. A
    // caller that starts counting elsewhere would have it printed as data.
    if (segment == 0 && index == 0) {
        st = b;
        const char *name = (b == 0x55 || b == 0xAA)   ? "Confirm Set-up and Initiate Data Transfer"
                           : (b == 0x7F || b == 0xF7) ? "SET/GET Data Transfer Early Termination Parameters"
                           : b == 0xFC                ? "Monitoring Device Early Termination Capability"
                                                      : "Reserved";
        cccDefiningByte(name, b, out);
        return;
    }
    out += kNL + cccBold(QStringLiteral("Data")) + QStringLiteral(": ") + cccXX(b) + kNL;
}

void FormatCccSetxtimeBroadcast(int type, int, int index, uint8_t b, CccFormatState &st, QString &out)
{
    if (type != 5 || index < 0)
        return;
    if (index == 0) {
        st = b;
        // The exact codes all lie above 0x1E, so they cannot collide with the range test. 0x10 is
        // reported as a sync tick, while 0x20 falls through to the reserved text.
        const char *name = b == 0x7F   ? "XTIME Async Mode 3"
                           : b == 0x9F ? "XTIME Async Mode 2"
                           : b == 0xBF ? "XTIME Async Mode 1"
                           : b == 0xDF ? "Enter XTIME Async Mode 0"
                           : b == 0xFF ? "Disable XTIME"
                           : b <= 0x1E ? "XTIME Sync Tick"
                                       : "XTIME Reserved Sub-Command";
        cccDefiningByte(name, b, out);
        return;
    }
    // Numbering starts after the sub-command byte, so index 1 is printed as "Data byte 0".
    out += cccBold(QStringLiteral("Data byte ") + QString::number(index - 1)) + QStringLiteral(": ") + cccXX(b) + kNL;
}

// Follows the same pattern as FormatCccEndxfer(): the defining byte is named and stored, and bytes
// elsewhere are listed as returned data.
void FormatCccRstact(int type, int segment, int index, uint8_t b, CccFormatState &st, QString &out)
{
    if (type != 5 && type != 6)
        return;
    if (segment == 0 && index == 0) {
        st = b;
        const char *name;
        // Each branch including the default assigns name, which has no initial value. A new case
        // has to do the same.
        switch (b) {
        case 0x00: name = "No Reset on Target Reset Pattern"; break;
        case 0x01: name = "Reset the I3C Peripheral Only"; break;
        case 0x02: name = "Reset the Whole Target"; break;
        case 0x03: name = "Debug Network Adaptor Reset"; break;
        case 0x04: name = "Virtual Target Detect"; break;
        case 0x81: name = "Return Time to Reset Peripheral"; break;
        case 0x82: name = "Return Time to Reset Whole Target"; break;
        case 0x83: name = "Return Time for Debug Network Adaptor Reset"; break;
        case 0x84: name = "Return Virtual Target Indication"; break;
        default: name = "Reserved"; break;
        }
        cccDefiningByte(name, b, out);
        return;
    }
    out += kNL + cccBold(QStringLiteral("Returned Data")) + QStringLiteral(": ") + cccXX(b) + kNL;
}

void FormatCccDefgrpa(int type, int, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 5 || index < 0)
        return;
    static const char *const kLabels[3] = {"Group Addr", "Group Descriptor", "Count"};
    // The first three bytes have fixed labels and the rest are numbered addresses, so index 5
    // becomes "Dynamic Addr_2". The bound check also keeps the lookup inside kLabels.
    const QString label = index < 3 ? QString::fromLatin1(kLabels[index])
                                    : QStringLiteral("Dynamic Addr_") + QString::number(index - 3);
    out += cccBold(label + QStringLiteral(": ")) + cccXX(b) + kNL;
}

// Reads st but does not set it, so the defining byte must already be in the state when the direct
// segment arrives. The byte holds a 7-bit address with one extra bit at the bottom.
void FormatCccSetdasa(int type, int segment, int index, uint8_t b, CccFormatState &st, QString &out)
{
    if (type != 6 || segment <= 0 || index != 0)
        return;
    // The value 0x02 switches both label and suffix. With it, 0x03 prints "7'h01(Static)/1'b1:
    // 01"; without it, 0x12 prints "Target Addr(Static)/W: 09".
    const bool one = st == 0x02;
    const QString label = one ? QStringLiteral("7'h01(Static)") : QStringLiteral("Target Addr(Static)");
    const QString suffix = one ? ((b & 1) ? QStringLiteral("/1'b1") : QStringLiteral("/1'b0"))
                               : ((b & 1) ? QStringLiteral("/R") : QStringLiteral("/W"));
    out += kNL + cccBold(label) + cccBold(suffix) + QStringLiteral(": ") + cccXX(b >> 1) + kNL;
}

void FormatCccSetnewda(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 6 || segment <= 0 || index != 0)
        return;
    // The new address is in the upper seven bits and the low bit goes into the label, so 0x13
    // prints suffix /1'b1 and address 09.
    out += kNL + cccBold(QStringLiteral("New 7-bit Dynamic Address")) +
           cccBold((b & 1) ? QStringLiteral("/1'b1") : QStringLiteral("/1'b0")) + QStringLiteral(": ") + cccXX(b >> 1) +
           kNL;
}

// Each call sees a single byte, so fields that cross a byte boundary are printed in parts with
// their bit ranges. FormatI3CProvisionedId() prints them joined.
void FormatCccGetpid(int type, int segment, int i, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 6 || segment <= 0 || i < 0 || i > 5)
        return;
    // The ID is sent most significant byte first, so index 0 is labelled Byte 5 and index 5 is
    // Byte 0.
    out += kNL + cccBold(QStringLiteral("Byte ")) + cccBold(QString::number(5 - i)) + QStringLiteral(": ") + cccXX(b) +
           kNL;
    // The guard above limits i to 0 to 5, so the default branch stands for index 5 alone.
    switch (i) {
    case 0: out += cccPrintf(" [47:40]MIPI Manufacturer ID[14:7]: 0x%02X\n", b); break;
    case 1:
        out += cccPrintf(" [39:33]MIPI Manufacturer ID[6:0]: 0x%02X\n", b >> 1);
        out += cccPrintf(" [32]ID Type Selector: %d (%s)\n", b & 1, (b & 1) ? "Random Value" : "Vendor Fixed Value");
        break;
    case 2: out += cccPrintf(" [31:24]Part ID[15:8]: 0x%02X\n", b); break;
    case 3: out += cccPrintf(" [23:16]Part ID[7:0]: 0x%02X\n", b); break;
    case 4:
        out += cccPrintf(" [15:12]Instance ID: 0x%X (%d)\n", b >> 4, b >> 4);
        out += cccPrintf(" [11:8]Extra Info[11:8]: 0x%X\n", b & 0x0F);
        break;
    default: out += cccPrintf(" [7:0]Extra Info[7:0]: 0x%02X\n", b); break;
    }
}

// Segment 0 supplies the defining byte and later segments the answer, at most two bytes. The
// stored byte picks the layout, so the answer is misread if the state was not carried over.
void FormatCccGetstatus(int type, int segment, int index, uint8_t b, CccFormatState &st, QString &out)
{
    if (type != 6)
        return;
    if (segment == 0) {
        if (index != 0)
            return;
        st = b;
        cccDefiningByte(b == 0x00 ? "TGTSTAT" : b == 0x91 ? "PRECR" : b == 0xD7 ? "NASTAT" : b == 0xD8 ? "SCMSTAT" : "Reserved",
                        b, out);
        return;
    }
    if (index < 0 || index > 1)
        return;
    // Covers the defining byte 0x00 as well as anything lower the caller may have started with,
    // and selects the standard two-byte status, high byte first.
    if (st < 1) {
        if (index == 0) {
            out += kNL + cccBold(QStringLiteral("MSB")) + cccPrintf("\n[15:8]Vendor Reserved: %02X", b) + kNL;
            return;
        }
        static const char *const kModes[4] = {"Normal", "Activity State 1", "Activity State 2", "Activity State 3"};
        out += kNL + cccBold(QStringLiteral("LSB")) + kNL;
        out += QStringLiteral("  Bits   Field              Value  Meaning\n");
        out += QStringLiteral("  -----  -----------------  -----  --------------------\n");
        // The two top bits give 0 to 3 and so stay inside kModes. A byte of 0x61 shows Activity
        // State 1, a protocol error, and a pending interrupt of 1.
        out += cccRow("  [7:6]  Activity Mode      %1      %2\n", b >> 6, kModes[b >> 6]);
        out += cccRow("  [5]    Protocol Error     %1      %2\n", (b >> 5) & 1,
                      (b & 0x20) ? "Yes (target detected an error)" : "No");
        // cccRow() only takes an int and would print decimal, so this row fills its template
        // itself. The nibble comes out as lowercase hex, 15 as "fh".
        out += QStringLiteral("  [3:0]  Pending Interrupt  %1h     %2\n")
                   .arg(QString::number(b & 0x0F, 16))
                   .arg((b & 0x0F) ? QStringLiteral("Interrupt pending") : QStringLiteral("No pending"));
        return;
    }
    // The name is written once, ahead of the first byte, so the second byte continues under the
    // same heading.
    if (index == 0) {
        const char *name = st == 0x91 ? "PRECR" : st == 0xD7 ? "NASTAT" : st == 0xD8 ? "SCMSTAT" : "Reserved";
        out += kNL + cccBold(QString::fromLatin1(name)) + kNL;
    }
    // PRECR uses both bytes, the first reserved and the second with the flags: 0x03 sets both the
    // NACK and the deep sleep bit. NASTAT and SCMSTAT use only the first, and a second byte adds
    // nothing.
    if (st == 0x91) {
        if (index == 0)
            out += cccPrintf("[15:8]Vendor Reserved: %02X", b) + kNL;
        else
            out += cccPrintf("[7:2]Reserved: %02X", b >> 2) + kNL + cccPrintf("[1]Handoff Delay NACK: %01X", (b >> 1) & 1) +
                   kNL + cccPrintf("[0]Deep Sleep Detected: %01X", b & 1) + kNL;
    } else if (st == 0xD7) {
        if (index == 0)
            out += cccPrintf("[7:0]Current Status: %02X", b) + kNL;
    } else if (st == 0xD8) {
        if (index == 0)
            out += cccPrintf("[7:0]Status: %02X", b) + kNL;
    } else {
        out += cccPrintf("Reserved: %02X", b) + kNL;
    }
}

void FormatCccGetacccr(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 6 || segment <= 0 || index != 0)
        return;
    // The address is in the upper seven bits and the parity in the low bit, so 0x13 prints
    // 09/PAR(1). The parity is not checked.
    out += kNL + cccPrintf("7-Bit Dynamic Address: %02X/PAR(%d)", b >> 1, b & 1) + kNL;
}

void FormatCccSetbrgtgt(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    static const char *const kLabels[3] = {"Dynamic Address", "ID MSB", "ID LSB"};
    // The index test belongs here because cccTriples() does not reject negative values: -1 would
    // be printed as the third label of a group.
    if (type == 6 && segment > 0 && index >= 0)
        cccTriples(kLabels, index, b, out);
}

// Works in two steps like FormatCccGetstatus(): the defining byte is stored from segment 0, then
// decides how the answer is laid out.
void FormatCccGetmxds(int type, int segment, int index, uint8_t b, CccFormatState &st, QString &out)
{
    if (type != 6 || index < 0)
        return;
    if (segment == 0) {
        if (index != 0)
            return;
        st = b;
        cccDefiningByte(b == 0x00 ? "WRRDTURN" : b == 0x91 ? "CRHDLY" : "Reserved", b, out);
        return;
    }
    // Without a nonzero defining byte the answer is maxWr, maxRd and, if sent, a three-byte
    // turnaround time with the lowest byte first. The time is shown bytewise and not added up;
    // bytes after the fifth are ignored.
    if (st < 1) {
        switch (index) {
        case 0:
            out += kNL + cccBold(QStringLiteral("maxWr")) +
                   cccPrintf("\n[7:4]Maximum Supported Read and Write Frequency: %01X", b >> 4) + kNL +
                   cccPrintf("[3]Defining Byte Support: %01X", (b >> 3) & 1) + kNL +
                   cccPrintf("[2:0]Maximum Sustained Data Rate: %01X", b & 7) + kNL;
            break;
        case 1:
            // For 0x4B this prints 1 for the stop permission, 1 for the turnaround field and 3 for
            // the data rate.
            out += kNL + cccBold(QStringLiteral("maxRd")) +
                   cccPrintf("\n[6]Write-to-Read Permits Stop Between: %01X", (b >> 6) & 1) + kNL +
                   cccPrintf("[5:3]Clock to Data Turnaround Time: %01X", (b >> 3) & 7) + kNL +
                   cccPrintf("[2:0]Maximum Sustained Data Rate: %01X", b & 7) + kNL;
            break;
        case 2: out += cccPrintf("Least Significant Byte: %02X", b) + kNL; break;
        case 3: out += cccPrintf("Middle Byte: %02X", b) + kNL; break;
        case 4: out += cccPrintf("Most Significant Byte: %02X", b) + kNL; break;
        default: break;
        }
        return;
    }
    if (index == 0)
        out += kNL + cccBold(st == 0x91 ? QStringLiteral("CRHDLY") : QStringLiteral("Reserved")) + kNL;
    if (st == 0x91) {
        // Only the first byte has a meaning for CRHDLY. 0x06 prints 1 for the bus activity state
        // and 2 for the handoff state; later bytes add nothing.
        if (index == 0)
            out += cccPrintf("[2]Set Bus Activity State: %01X", (b >> 2) & 1) + kNL +
                   cccPrintf("[1:0]Controller Handoff Activity State: %01X", b & 3) + kNL;
    } else {
        out += cccPrintf("Reserved: %02X", b) + kNL;
    }
}

// Stores the defining byte from segment 0 and uses it to choose between the GETCAP1 to GETCAP4
// tables and the numbered list at the end.
void FormatCccGetcaps(int type, int segment, int index, uint8_t b, CccFormatState &st, QString &out)
{
    if (type != 6 || index < 0)
        return;
    if (segment == 0) {
        if (index != 0)
            return;
        st = b;
        cccDefiningByte(b == 0x00   ? "TGTCAPS"
                        : b == 0x5A ? "TESTPAT"
                        : b == 0x91 ? "CRCAPS"
                        : b == 0x93 ? "VTCAPS"
                        : b == 0xD7 ? "DBGCAPS"
                                    : "Reserved",
                        b, out);
        return;
    }
    if (st <= 4) {
        switch (index) {
        case 0:
            out += kNL + cccBold(QStringLiteral("GETCAP1")) + kNL;
            // The bit number doubles as the HDR mode number, printed from 7 down to 0. For 0x03
            // only the last two lines, modes 1 and 0, show a 1.
            for (int bit = 7; bit >= 0; --bit)
                out += cccPrintf("[%d]HDR Mode %d: %01X", bit, bit, (b >> bit) & 1) + kNL;
            break;
        case 1:
            out += kNL + cccBold(QStringLiteral("GETCAP2")) + kNL;
            out += cccPrintf("[7]HDR-DDR Abort CRC: %01X", (b >> 7) & 1) + kNL;
            out += cccPrintf("[6]HDR-DDR Write Abort: %01X", (b >> 6) & 1) + kNL;
            // The byte is split into two single bits, a two-bit field and a nibble: 0x12 gives
            // group address capabilities 1 and version 2.
            out += cccPrintf("[5:4]Group Address Capabilities: %01X", (b >> 4) & 3) + kNL;
            out += cccPrintf("[3:0]I3C 1.x Specification Version: %01X", b & 0x0F) + kNL;
            break;
        case 2:
            out += kNL + cccBold(QStringLiteral("GETCAP3")) + kNL;
            out += cccPrintf("[6]IBI MDB Support for Pending Read Notification: %01X", (b >> 6) & 1) + kNL;
            out += cccPrintf("[5]HDR-BT CRC-32 Support: %01X", (b >> 5) & 1) + kNL;
            out += cccPrintf("[4]Defining Byte Support in GETSTATUS: %01X", (b >> 4) & 1) + kNL;
            out += cccPrintf("[3]Defining Byte Support in GETCAPS: %01X", (b >> 3) & 1) + kNL;
            out += cccPrintf("[2]Device to Device Transfer(D2DXFER) IBI Capable: %01X", (b >> 2) & 1) + kNL;
            out += cccPrintf("[1]Device to Device Transfer(D2DXFER) Support: %01X", (b >> 1) & 1) + kNL;
            out += cccPrintf("[0]Multi-Lane (ML) Data Transfer Support0: %01X", b & 1) + kNL;
            break;
        case 3:
            out += kNL + cccBold(QStringLiteral("GETCAP4")) + kNL + cccPrintf("[7:0]Reserved: %02X", b) + kNL;
            break;
        default: break;
        }
        return;
    }
    const char *name = st == 0x5A ? "TESTPAT" : st == 0x91 ? "CRCAPS" : st == 0x93 ? "VTCAPS" : st == 0xD7 ? "DBGCAPS" : "Reserved";
    if (index == 0)
        out += kNL + cccBold(QString::fromLatin1(name)) + kNL;
    // The named templates take a number and then the byte, in that order. The reserved text has no
    // number, so nullptr marks that case and the last line picks a call with the matching
    // arguments.
    const char *line = st == 0x5A   ? "TESTPAT%d: %02X"
                       : st == 0x91 ? "CRCAP%d: %02X"
                       : st == 0x93 ? "VTCAP%d: %02X"
                       : st == 0xD7 ? "DBGCAP%d: %02X"
                                    : nullptr;
    // Numbering starts at 1, so index 0 of a CRCAPS answer prints CRCAP1.
    out += (line ? cccPrintf(line, index + 1, b) : cccPrintf("Reserved: %02X", b)) + kNL;
}

void FormatCccSetroute(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    static const char *const kLabels[3] = {"Dynamic Address", "ID", "Start Trans Count"};
    // Uses the same count-plus-triples layout as FormatCccSetbrgtgt() with other labels, and
    // likewise has to keep negative indexes out.
    if (type == 6 && segment > 0 && index >= 0)
        cccTriples(kLabels, index, b, out);
}

void FormatCccD2dxfer(int type, int segment, int index, uint8_t b, CccFormatState &, QString &out)
{
    // Segments past the data segment have no label of their own and show nothing.
    static const char *const kLabels[3] = {"Receiver(s) Address", "Data Identifier", "Data"};
    // The segment is used directly as an index into the three labels, so both ends of its range
    // have to be checked first.
    if (type != 6 || segment < 0 || segment > 2 || index < 0)
        return;
    // The segment picks the label and the index numbers it: the third byte of segment 1 appears as
    // "Data Identifier_2".
    out += kNL + cccBold(QString::fromLatin1(kLabels[segment]) + '_' + QString::number(index) + QStringLiteral(": ")) +
           cccXX(b) + kNL;
}

void FormatCccSetxtimeDirect(int type, int, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 6 || index < 0)
        return;
    static const char *const kLabels[4] = {"State", "Frequency", "Inaccuracy", "Reserved"};
    // The first four bytes have fixed names and the rest are counted from 0 again, so index 5
    // becomes "Extra byte 1".
    const QString label = index < 4 ? QString::fromLatin1(kLabels[index])
                                    : QStringLiteral("Extra byte ") + QString::number(index - 4);
    out += cccBold(label) + QStringLiteral(": ") + cccXX(b) + kNL;
}

void FormatCccSetgrpa(int type, int, int index, uint8_t b, CccFormatState &, QString &out)
{
    if (type != 6 || index != 0)
        return;
    // The low bit is shifted out and not shown, so 0x13 prints 09.
    out += kNL + cccBold(QStringLiteral("7-bit Group Address:")) + cccXX(b >> 1) + ' ' + kNL;
}

// Returns nullptr for a code without a formatter, so the caller must test the result before
// calling it. Where the broadcast and direct codes share an entry, the formatter itself separates
// them by type. SETXTIME has one function per form because the two are laid out differently. All
// entries must keep the common signature, even where they do not use the segment or the state.
I3CCccFormatter I3CCccFormatterFor(int code)
{
    switch (code) {
    case 0x00: case 0x80: return &FormatCccEnec;
    case 0x01: case 0x81: return &FormatCccDisec;
    case 0x09: case 0x89: case 0x8B: return &FormatCccMwl;
    case 0x0A: case 0x8A: case 0x8C: return &FormatCccMrl;
    case 0x08: return &FormatCccDeftgts;
    case 0x0B: return &FormatCccEnttm;
    case 0x87: return &FormatCccSetdasa;
    case 0x88: return &FormatCccSetnewda;
    case 0x8D: return &FormatCccGetpid;
    case 0x0C: return &FormatCccSetbuscon;
    case 0x2B: return &FormatCccDefgrpa;
    case 0x90: return &FormatCccGetstatus;
    case 0x91: return &FormatCccGetacccr;
    case 0x12: case 0x92: return &FormatCccEndxfer;
    case 0x93: return &FormatCccSetbrgtgt;
    case 0x94: return &FormatCccGetmxds;
    case 0x95: return &FormatCccGetcaps;
    case 0x96: return &FormatCccSetroute;
    case 0x97: return &FormatCccD2dxfer;
    case 0x2A: case 0x9A: return &FormatCccRstact;
    case 0x28: return &FormatCccSetxtimeBroadcast;
    case 0x98: return &FormatCccSetxtimeDirect;
    case 0x9B: return &FormatCccSetgrpa;
    default: return nullptr;
    }
}
