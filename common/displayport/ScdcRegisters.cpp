/*
 * Turns the offset of an SCDC register and its value byte into text: a fixed name, and an
 * explanation whose lines each end in "\n". The two public functions take a switch on the offset
 * for single registers first and range checks for blocks of offsets after it. The value text asks
 * the name function in the end, so the names also decide which offsets are explained as reserved.
 * Small file-local helpers format the lines and pick out the bits. No state is kept between calls,
 * so they may come in any order.
 */
#include "common/displayport/ScdcRegisters.h"

#include <cstdarg>
#include <cstdio>

namespace jx::edid {

namespace {

// The attribute makes the compiler check the arguments against the format: argument 1 is the
// format, and the variable ones start at 2. It sits on a separate declaration because GCC does not
// accept it in this place on a definition.
std::string line(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string line(const char *format, ...)
{
    // vsnprintf cuts a line at 255 characters plus its NUL, so a longer text would lose its end
    // and with it the "\n" that callers split on.
    char out[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, sizeof out, format, args);
    va_end(args);
    return out;
}

// The result is exactly 0 or 1, so it serves both as a condition and as a %d argument: bit(0x84,
// 7) is 1 and bit(0x84, 6) is 0.
int bit(uint8_t v, int b) { return (v >> b) & 1; }

// The high byte holds a flag and a count: bit 7 tells whether the count is valid, and the other
// seven bits are bits 14 to 8 of the count. For channel 0 and 83h the first line shows the whole
// byte (83h), the second "Valid" and the third 03h.
std::string errorHigh(int channel, uint8_t v)
{
    std::string t = line("[7:0]: Channel %d Error Count bits 15->8 (%02Xh)\n", channel, v);
    // "%-4s" with an empty string gives four spaces, the indent of the lines below a register's
    // heading.
    t += line("%-4s[7] Ch%d_Valid (%d) - %s\n", "", channel, bit(v, 7), bit(v, 7) ? "Valid" : "Invalid");
    // The channel 1 line prints its count without a leading zero, as the register map's text does.
    t += channel == 1 ? line("%-4s[6:0] Channel 1 Error Count bits 14->8 (%Xh)\n", "", v & 0x7F)
                      : line("%-4s[6:0] Channel %d Error Count bits 14->8 (%02Xh)\n", "", channel, v & 0x7F);
    return t;
}

} // namespace

// The result points to a string literal, so it stays valid and must not be freed.
const char *ScdcRegisterName(uint32_t offset)
{
    switch (offset) {
    case 0x01: return "Sink Version";
    case 0x02: return "Source Version";
    case 0x10: return "Update_0";
    case 0x11: return "Update_1";
    case 0x20: return "TMDS_Config";
    case 0x21: return "Scrambler_Status";
    case 0x30: return "Config_0";
    case 0x40: return "Status_Flags_0";
    case 0x41: return "Status_Flags_1";
    case 0x50: return "Err_Det_0_L";
    case 0x51: return "Err_Det_0_H";
    case 0x52: return "Err_Det_1_L";
    case 0x53: return "Err_Det_1_H";
    case 0x54: return "Err_Det_2_L";
    case 0x55: return "Err_Det_2_H";
    case 0x56: return "Err_Det_Checksum";
    case 0xC0: return "Test_Config_0";
    case 0xD0: return "Manufacturer_OUI_1";
    case 0xD1: return "Manufacturer_OUI_2";
    case 0xD2: return "Manufacturer_OUI_3";
    case 0xDB: return "Device_ID_Hardware_Rev";
    case 0xDC: return "Device_ID_Software_Major_Rev";
    case 0xDD: return "Device_ID_Software_Minor_Rev";
    default: break;
    }
    // The ranges leave out the offsets the switch has already answered, so their order does not
    // matter. What falls through them all, such as 00h, 57h or anything above FFh, is plain
    // "Reserved".
    if (offset >= 0x12 && offset <= 0x1F)
        return "Reserved for Update Related Uses";
    if (offset >= 0x31 && offset <= 0x3F)
        return "Reserved for Configuration";
    if (offset >= 0x42 && offset <= 0x4F)
        return "Reserved for Status Related Uses";
    if (offset >= 0xC1 && offset <= 0xCF)
        return "Reserved for test features";
    if (offset >= 0xD3 && offset <= 0xDA)
        return "Device_ID_String";
    if (offset >= 0xDE && offset <= 0xFF)
        return "Manufacturer_Specific";
    return "Reserved";
}

// Has to be kept in step with ScdcRegisterName: a register that gets a name of its own there needs
// a case or a range here too, or it is explained as unknown data.
std::string ScdcValueText(uint32_t offset, uint8_t v)
{
    std::string t;
    switch (offset) {
    case 0x01: return line("[7:0]: Sink Version (%02Xh)\n", v);
    case 0x02: return line("[7:0]: Source Version (%02Xh)\n", v);
    case 0x10:
        t = line("[7:0]: Update 0 (%02Xh)\n", v);
        // Bits 7 to 3 get a line each, highest first, so that the named bits 2 to 0 continue the
        // order.
        for (int b = 7; b >= 3; --b)
            t += line("%-4s[%d] Rsvd (%d)\n", "", b, bit(v, b));
        t += line("%-4s[2] RR_Test (%d) - %s\n", "", bit(v, 2), bit(v, 2) ? "clear" : "reset");
        t += line("%-4s[1] CED_Update (%d) - %s\n", "", bit(v, 1), bit(v, 1) ? "clear" : "reset");
        t += line("%-4s[0] Status_Update (%d) - %s\n", "", bit(v, 0), bit(v, 0) ? "clear" : "reset");
        return t;
    case 0x11:
        t = line("[7:0]: Update 1 (%02Xh)\n", v);
        for (int b = 7; b >= 0; --b)
            t += line("%-4s[%d] Rsvd (%d)\n", "", b, bit(v, b));
        return t;
    case 0x20:
        t = line("[7:0]: TMDS Config (%02Xh)\n", v);
        t += line("%-4s[1] TMDS_Bit_Clock_Ratio (%d) - ratio: %s\n", "", bit(v, 1), bit(v, 1) ? "1/10" : "1/40");
        t += line("%-4s[0] Scrambling_Enable (%d) - %s\n", "", bit(v, 0), bit(v, 0) ? "enable" : "disable");
        return t;
    case 0x21:
        t = line("[7:0]: Scrambler Status (%02Xh)\n", v);
        t += line("%-4s[0] Scrambling_Status (%d) - %s\n", "", bit(v, 0), bit(v, 0) ? "detected" : "no detected");
        return t;
    case 0x30:
        t = line("[7:0]: Config 0 (%02Xh)\n", v);
        t += line("%-4s[0] RR_Enable (%d)\n", "", bit(v, 0));
        return t;
    case 0x40:
        t = line("[7:0]: Status Flags 0 (%02Xh)\n", v);
        // Bit 0 belongs to the clock, so channel ch sits at bit ch + 1. For 0Bh (1011b) channels 2
        // and 0 are locked, channel 1 is not, and the clock is detected.
        for (int ch = 2; ch >= 0; --ch)
            t += line("%-4s[%d] Ch%d_Locked (%d) - Ch%d %s decode\n", "", ch + 1, ch, bit(v, ch + 1), ch,
                      bit(v, ch + 1) ? "Successfully" : "Unsuccessfully");
        t += line("%-4s[0] Clock_Detected (%d) - %s\n", "", bit(v, 0), bit(v, 0) ? "detected" : "no detected");
        return t;
    case 0x41: return line("[7:0]: Status Flags 1 (%02Xh)\n", v);
    case 0x50: return line("[7:0] Channel 0 Error Count bits 7->0 (%02Xh)\n", v);
    case 0x51: return errorHigh(0, v);
    case 0x52: return line("[7:0] Channel 1 Error Count bits 7->0 (%02Xh)\n", v);
    case 0x53: return errorHigh(1, v);
    case 0x54: return line("[7:0] Channel 2 Error Count bits 7->0 (%02Xh)\n", v);
    case 0x55: return errorHigh(2, v);
    case 0x56: return line("[7:0] Checksum of Character Error Detection (%02Xh)\n", v);
    case 0xC0:
        t = line("[7:0]: %02Xh\n", v);
        t += line("%-4s[7] Test Read Request (%d) - %s\n", "", bit(v, 7), bit(v, 7) ? "request" : "no request");
        // The mask takes the request flag off the delay, which leaves 0 to 127: 8Ah reads as a
        // request with a wait of 10 ms.
        t += line("%-4s[6:0] Test Read Request Delay - wait %dms\n", "", v & 0x7F);
        return t;
    case 0xD0: return line("[7:0] Manufacturer_OUI_1, Third Octet - %02Xh\n", v);
    case 0xD1: return line("[7:0] Manufacturer_OUI_2, Second Octet - %02Xh\n", v);
    case 0xD2: return line("[7:0] Manufacturer_OUI_3, First Octet - %02Xh\n", v);
    case 0xDB:
        // Two revisions share the byte, one digit each: 21h gives major 2 and minor 1.
        t = line("%-4s[7:4] Device ID: Hardware_Major_Rev: %01Xh\n", "", v >> 4);
        t += line("%-4s[3:0] Device ID: Hardware_Minor_Rev: %01Xh\n", "", v & 0xF);
        return t;
    case 0xDC: return line("[7:0] Software_Major_Rev: %02Xh\n", v);
    case 0xDD: return line("[7:0] Software_Minor_Rev: %02Xh\n", v);
    default: break;
    }
    // Each byte of the device ID string is explained alone, as hex; the bytes are not joined into
    // a string here.
    if (offset >= 0xD3 && offset <= 0xDA)
        return line("[7:0]: Device ID (%02Xh)\n", v);
    if (offset >= 0xDE && offset <= 0xFF)
        return line("[7:0]: Manufacturer Specific (%02Xh)\n", v);
    // rfind with position 0 tests only the start of the name, so this one check covers "Reserved"
    // as well as the longer names such as "Reserved for Configuration".
    if (std::string(ScdcRegisterName(offset)).rfind("Reserved", 0) == 0)
        return "Reserved\n";
    return "Unknown Data\n";
}

} // namespace jx::edid
