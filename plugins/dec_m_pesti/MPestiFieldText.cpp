/*
 * Turns one byte of an M-PESTI packet into readable lines, one per bit field, in the form "bits
 * name = value". Each public function chooses the layout by the byte's index or by the device
 * class, joins the lines and hands them to finish(), which enforces the size limit.
 * MPestiPacketContext carries what later bytes depend on: Header stores the device class, which
 * EndPoint, VwInput and VwOutput read, and EndPoint stores the lane width for its own byte 4. The
 * bytes of a packet therefore have to be passed in order with the same context.
 */
#include "plugins/dec_m_pesti/MPestiFieldText.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Works like printf, with a result cut at 1023 characters. Arguments pass through the C variadic
// list, so a std::string must be given as c_str().
std::string format(const char *pattern, ...)
{
    char text[1024];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// One field's line: its bit range, its name and its value text.
std::string field(const char *bits, const char *name, const std::string &value)
{
    // The bit range is padded to eight columns so that the names line up. The value is appended
    // outside format(), so its length is not limited by the buffer there.
    return format("%-8s %s = ", bits, name) + value + "\n";
}

// At most 1023 characters pass, which leaves room for a terminating zero in a 1024-byte buffer.
// Longer text is dropped whole instead of being cut. Empty input succeeds, so an index without a
// layout gives true and an empty text.
bool finish(const std::string &lines, std::string *text)
{
    if (lines.size() >= 1024) {
        text->clear();
        return false;
    }
    *text = lines;
    return true;
}

const char *pick(bool set, const char *yes, const char *no) { return set ? yes : no; }

// "D1A" .. "D4B": the number from two bits, the letter from the bit below them.
std::string connector(uint32_t bits, uint32_t letterBit)
{
    // The two bits count from 0 and the names from 1: bits 2 with the letter bit set give "3B".
    // The callers supply any leading "D".
    return format("%u%s", unsigned(bits + 1), letterBit ? "B" : "A");
}

} // namespace

namespace MPestiFieldText {

bool Header(int index, uint32_t x, MPestiPacketContext &context, std::string *text)
{
    std::string s;
    switch (index) {
    case 0: s = field("[7:0]", "PAYLOAD_VERSION", format("%02Xh", x)); break;
    case 1:
        // Must be stored even if the caller has no use for this line's text, since the meaning of
        // later bytes depends on it.
        context.deviceClass = x;
        s = field("[7:0]", "DEVICE_CLASS", format("%02Xh(%s)", x, x == 0 ? "CEM Riser/Interposer" : "Reserved"));
        break;
    // The size is given in units of 8 bytes: 05h reads as 40 bytes.
    case 2: s = field("[7:0]", "STATIC_PAYLOAD_SIZE", format("%02Xh (%d bytes)", x, int(x * 8))); break;
    case 3:
        // One byte holds both counts. 21h means 2 output bytes and 1 input byte.
        s = field("[7:4]", "NUM_VIRTUAL_WIRE_OUTPUT BYTES", format("%01Xh (%d bytes)", x >> 4, int(x >> 4))) +
            field("[3:0]", "NUM_VIRTUAL_WIRE_INPUT BYTES", format("%01Xh (%d bytes)", x & 0xF, int(x & 0xF)));
        break;
    case 4: s = field("[15:8]", "DEVICE_ID", format("%02Xh", x)); break;
    case 5: s = field("[7:0]", "DEVICE_ID", format("%02Xh", x)); break;
    case 6: s = field("[7:0]", "VENDOR_ID[15:8]", format("%02Xh", x)); break;
    case 7: s = field("[7:0]", "VENDOR_ID[7:0]", format("%02Xh", x)); break;
    case 8: s = field("[7:0]", "DEVICE_VERSION", format("%02Xh", x)); break;
    case 9:
        // With 4Ah the upper four bits give 4 signals, bit 3 is 1 and the low three bits give 2.
        s = field("[7:4]", "NUM_DST_WIRES", format("%01Xh (%d CBL_PRES Signals)", x >> 4, int(x >> 4))) +
            field("[3]", "AFU", format("%db", int((x >> 3) & 1))) +
            field("[2:0]", "NUM_PICPWR_DST_WIRES", format("%01Xh", x & 7));
        break;
    case 10:
        s = field("[7:5]", "AFU", format("%01Xh", x >> 5)) +
            field("[4:0]", "NUM_EP_DESCRIPTORS", format("%02Xh (%d slots)", x & 0x1F, int(x & 0x1F)));
        break;
    case 11: s = field("[7:0]", "AFU", format("%02Xh", x)); break;
    default: break;
    }
    return finish(s, text);
}

bool EndPoint(int index, uint32_t x, MPestiPacketContext &context, std::string *text)
{
    static const char *const kTypes[3] = {"PCIe CEM Slot", "Embeded (Device Down) End Point",
                                          "Upstream port of a PCIe Switch"};
    static const char *const kWidths[5] = {"x1", "x2", "x4", "x8", "x16"};
    static const char *const kOrders[15] = {"First",      "Second",     "Third",      "Fourth",     "Fifth",
                                            "Sixth",      "Seventh",    "Eighth",     "Nineth",     "Tenth",
                                            "Eleventh",   "Twelfth",    "Thirteenth", "Fourteenth", "Fifteenth"};
    std::string s;
    switch (index) {
    case 0: {
        const uint32_t mux = (x >> 2) & 7;
        // For AFh the top three bits are 5, which gives connector D3B, the mux channel is 3, and
        // both presence bits are set. The strings behind the nested c_str() calls live until the
        // end of the whole statement, so the pointers stay valid while format() reads them.
        s = field("[7:5]", "SMB_UP_CH", format("%01Xh (D%s Connector)", x >> 5, connector((x >> 6) & 3, (x >> 5) & 1).c_str())) +
            field("[4:2]", "SMB_MUX_DCH",
                  format("%01Xh (%s)", mux, mux ? format("%s %d", "downstream channel", int(mux)).c_str() : "NA, No Mux")) +
            field("[1]", "SMB_MUX_PRES", format("%01Xh (%s)", (x >> 1) & 1, pick(x & 2, "MUX exist", "No Mux"))) +
            field("[0]", "EP_PRES", format("%01Xh (%s)", x & 1, pick(x & 1, "Present", "Absent")));
        break;
    }
    case 1: {
        const uint32_t type = x >> 5, power = (x >> 2) & 7;
        // The type names apply to device class 0 only. The test type < 3 also keeps the index
        // inside the table, as three bits can hold up to 7.
        const char *typeText = context.deviceClass == 0 && type < 3 ? kTypes[type] : "AFU";
        s = field("[7:5]", "EP_TYPE", format("%01Xh (%s)", type, typeText)) +
            field("[4:2]", "PICPWR_DST_INDEX",
                  format("%01Xh (%s)", power, power ? format("P_D%d power", int(power)).c_str() : "No Discoverable Power")) +
            field("[1]", "AFU", format("%01Xh", (x >> 1) & 1)) +
            field("[0]", "HOT_PLUG", format("%01Xh (%s)", x & 1, pick(x & 1, "HP Available", "Not HP")));
        break;
    }
    case 2: {
        const uint32_t width = x >> 5, order = (x >> 1) & 0xF;
        // Kept for byte 4, whose lane offset has a meaning only at width code 4.
        context.laneWidth = width;
        // Fifteen ordinals are named; the sixteenth position reads as its number.
        const std::string orderText = !(x & 1) ? std::string("NA, Direct")
                                      : order < 15 ? std::string(kOrders[order])
                                                   : format("%uth", unsigned(order + 1));
        // Codes 0 to 4 index the width table and 5 to 7 are reserved. 85h, for example, gives code
        // 4 (x16), order 2 (Third) and a set INDIRECT bit; with that bit clear the order would
        // read "NA, Direct".
        s = field("[7:5]", "EP_LANE_WIDTH", format("%01Xh (%s EP)", width, width < 5 ? kWidths[width] : "Reserved")) +
            field("[4:1]", "INDIRECT_DISC_ORDER", format("%01Xh (%s)", order, orderText.c_str())) +
            field("[0]", "INDIRECT", format("%01Xh (%s)", x & 1, pick(x & 1, "Downstream of a PCIe switch", "Direct")));
        break;
    }
    case 3:
    case 4: {
        // Bytes 3 and 4 share one layout and differ in the A or B of their names. 58h gives
        // destination 3B and lane offset 8 in either.
        const bool a = index == 3;
        const uint32_t offset = x & 0xF;
        // Byte 3 always shows its lane. Byte 4 does so only for an x16 end point and otherwise
        // reads "Reserved", though the raw offset is still printed.
        const std::string laneText = a || context.laneWidth == 4 ? format("Lane %d Dest. to EP Lane 0", int(offset))
                                                                   : std::string("Reserved");
        s = field("[7]", "AFU", format("%01Xh", x >> 7)) +
            field("[6:4]", a ? "DST_INDEX_A" : "DST_INDEX_B",
                  format("%01Xh (Destination %s)", (x >> 4) & 7, connector((x >> 5) & 3, (x >> 4) & 1).c_str())) +
            field("[3:0]", a ? "EP_LANE_OFFSET_A" : "EP_LANE_OFFSET_B", format("%01Xh (%s)", offset, laneText.c_str()));
        break;
    }
    default: break;
    }
    return finish(s, text);
}

bool DstWire(int index, uint32_t x, std::string *text)
{
    std::string s;
    if (index == 0) {
        // Bits 7 down to 4 stand for P_D4 down to P_D1, hence bit - 3.
        for (int bit = 7; bit >= 4; --bit)
            s += format("[%d]%-5s P_D%d = %01Xh (%s)\n", bit, "", bit - 3, (x >> bit) & 1,
                        pick((x >> bit) & 1, "Valid", "NA"));
        s += field("[3]", "COMM_SRC_TYPE", format("%01Xh (%s)", (x >> 3) & 1, pick(x & 8, "Power", "High Speed I/O")));
        s += field("[2:0]", "COMM_SRC_INDEX", format("%01Xh (D%s Connector)", x & 7, connector((x >> 1) & 3, x & 1).c_str()));
    } else if (index == 1) {
        // Two bits belong to each connector, the odd one being B. Bit 5 gives 5 / 2 + 1 = 3 and so
        // M_D3B.
        for (int bit = 7; bit >= 0; --bit)
            s += format("[%d]%-5s M_D%d%s = %01Xh (%s)\n", bit, "", bit / 2 + 1, bit & 1 ? "B" : "A", (x >> bit) & 1,
                        pick((x >> bit) & 1, "Valid", "NA"));
    }
    return finish(s, text);
}

bool VwInput(uint32_t x, const MPestiPacketContext &context, std::string *text)
{
    // The named bits below are defined for device class 0 only; for another class the byte is
    // shown raw.
    if (context.deviceClass != 0)
        return finish(field("[7:0]", "VWOut_0", format("%02Xh", x)), text);
    // 02h, for example, reads as running at S0 with PWR_BRK de-asserted.
    return finish(field("[7:2]", "AFU", format("%02Xh", x >> 2)) +
                      field("[1]", "S0_RUN", format("%01Xh (%s)", (x >> 1) & 1, pick(x & 2, "Running at S0", "NA"))) +
                      field("[0]", "PWR_BRK", format("%01Xh (%s)", x & 1, pick(x & 1, "Assert", "De-assert"))),
                  text);
}

bool VwOutput(uint32_t x, const MPestiPacketContext &context, std::string *text)
{
    if (context.deviceClass != 0)
        return finish(field("[7:0]", "VWIN_0", format("%02Xh", x)), text);
    // Only bit 0 has a name here, so the other seven are printed together, shifted down by one:
    // 03h shows AFU as 01h and WAKE as asserted.
    return finish(field("[7:1]", "AFU", format("%02Xh", x >> 1)) +
                      field("[0]", "WAKE", format("%01Xh (%s)", x & 1, pick(x & 1, "Assert", "De-assert"))),
                  text);
}

} // namespace MPestiFieldText
