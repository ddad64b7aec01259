/*
 * Turns the raw argument and response bytes of SD, SDIO and SPI-mode commands into readable text,
 * one decoded field at a time. The argument and response functions pick a layout from the command
 * number or response type, and in SD mode also from the application-command flag, then hand
 * finished strings to the caller's DetailLine in display order. Card registers, card status and
 * SDIO flags have helpers of their own. No state is kept between calls, and the configuration
 * matters only for fields that go through detail(). An SD-mode command or response type without a
 * layout adds no lines.
 */
#include "plugins/dec_sdio/SdioDescribe.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace sdio {

namespace {

// The attribute lets the compiler check the arguments against the format string. It sits on a
// separate declaration because GCC does not accept it in this position on a function definition.
std::string format(const char *f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *f, ...)
{
    // Text beyond 159 characters is cut off, since vsnprintf stays within the given size and ends
    // the string. The result is rebuilt from a C string, so a zero byte printed with %c would end
    // the text early.
    char t[160];
    va_list a;
    va_start(a, f);
    std::vsnprintf(t, sizeof t, f, a);
    va_end(a);
    return t;
}

// A field in the detail radix: hexadecimal when the display radix is hexadecimal, else binary;
// with its suffix.
std::string detail(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    // Only the low three bits of dwRadix count here; other bits set in that word do not change the
    // choice.
    const uint32_t radix = (cfg->dwRadix & 7) == 0 ? 0u : 3u;
    char t[128] = "";
    FormatValueDefault(cfg->dwFlags, value, radix, bits, t, sizeof t);
    return std::string(t) + (radix == 0 ? "h" : "b");
}

// Names one four-bit function value of the switch command. Callers pass v as 0 to 15, and groups
// 1, 3 and 4 check it against their table's length before indexing. Groups 5 and 6 have no table:
// 0 is the default function and any other value is reserved.
const char *groupName(int group, int v)
{
    static const char *const kAccess[5] = {"SDR12", "SDR25", "SDR50", "SDR104", "DDR50"};
    static const char *const kStrength[4] = {"Type_B", "Type_A", "Type_C", "Type_D"};
    static const char *const kCurrent[4] = {"200mA", "400mA", "600mA", "800mA"};
    switch (group) {
    case 1: return v < 5 ? kAccess[v] : "Reserved";
    case 2:
        switch (v) {
        case 0: return "Default";
        case 1: return "For eC";
        case 3: return "OTP";
        case 4: return "ASSD";
        case 13: return "(eSD)";
        case 14: return "Vendor specific(DDR200)";
        default: return "Reserved";
        }
    case 3: return v < 4 ? kStrength[v] : "Reserved";
    case 4: return v < 4 ? kCurrent[v] : "Reserved";
    default: return v == 0 ? "Default" : "Reserved";
    }
}

// Joins the 17-bit SDIO register address, which straddles three argument bytes: two bits from
// b[0], all of b[1] and the upper seven bits of b[2]. Bytes 10 02 0E give 0x100 from b[1] plus 7
// from b[2], printed as 00107. Used for both CMD52 and CMD53, which keep the address in the same
// place.
void registerAddress(const uint8_t b[4], const DetailLine &line)
{
    const uint32_t address = uint32_t(b[0] & 3) << 15 | uint32_t(b[1]) << 7 | uint32_t(b[2] >> 1);
    line(format("%s %05x", "[25:9] Register Address:", address));
}

} // namespace

// Explains the 32-bit argument of an SD-mode command. The bit numbers in the labels are positions
// in the assembled word, so a label and the shift or mask beside it have to be changed together.
void DescribeArgument(const _PLUGINCFG *cfg, const uint8_t b[4], int index, bool app, const DetailLine &line)
{
    // The first byte is the most significant one. Each byte is widened to uint32_t before its
    // shift, so a set top bit in b[0] does not land in the sign bit of an int.
    const uint32_t a = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    // Application commands are looked up first because they reuse ordinary numbers: 6 sets the bus
    // width here but switches functions below. The return after this switch keeps an unlisted
    // application command from being explained as the ordinary command of the same number.
    if (app) {
        switch (index) {
        case 6: {
            // The whole low half is compared, not just the two bits named in the label, so a stray
            // bit such as 0x0102 reads as an error and not as 4 bits.
            const uint32_t v = uint32_t(b[2]) << 8 | b[3];
            line(v == 0 ? "[1:0] bus width: 1bit" : v == 2 ? "[1:0] bus width: 4bits" : "[1:0] bus width: error");
            break;
        }
        case 23: line(format("%s %d", "[22:0] Number of block:", int(a & 0x7FFFFF))); break;
        case 41: {
            line(format("%s %s", "[30] HCS:", (a >> 30) & 1 ? "SDHC or SDXC supported" : "SDSC only"));
            line((a >> 28) & 1 ? "[28] XPC: 150mA" : "[28] XPC: 100mA");
            line(format("%s %d", "[24] S18R: ", int((a >> 24) & 1)));
            static const char *const kRanges[9] = {"[23] 3.5-3.6: ", "[22] 3.4-3.5: ", "[21] 3.3-3.4: ",
                                                   "[20] 3.2-3.3: ", "[19] 3.1-3.2: ", "[18] 3.0-3.1: ",
                                                   "[17] 2.9-3.0: ", "[16] 2.8-2.9: ", "[15] 2.7-2.8: "};
            // Entry k of the table belongs to bit 23 - k, so k = 0 tests bit 23 (3.5-3.6) and k =
            // 8 tests bit 15 (2.7-2.8).
            for (int k = 0; k < 9; ++k)
                line(format("%s %d", kRanges[k], int((a >> (23 - k)) & 1)));
            line(format("%s %d", "[7] Low volt range: ", int((a >> 7) & 1)));
            break;
        }
        case 42: line(a & 1 ? "[0] Set_cd: Connect the resistor" : "[0] Set_cd: Disconnect the resistor"); break;
        default: break;
        }
        return;
    }
    switch (index) {
    case 4: line(format("%s%sh", "[31:16] DSR=", detail(cfg, a >> 16, 16).c_str())); break;
    case 5: {
        line(format("%s %d", "[24] S18A:", int((a >> 24) & 1)));
        line(format("%s %02X %02X %02X", "[23:0] I/O OCR:", b[1], b[2], b[3]));
        // Each bit stands for a window of 0.1 V, worked out in tenths of a volt to stay in
        // integers. Both ends are split into volts and tenths separately so that the carry comes
        // out right: bit 17 gives 29, printed as 2.9 - 3.0V.
        for (int bit = 23; bit >= 8; --bit) {
            const int tenths = 20 + (bit - 8); // bit 8: 2.0 - 2.1V
            line(format("%d.%d - %d.%dV %s", tenths / 10, tenths % 10, (tenths + 1) / 10, (tenths + 1) % 10,
                        (a >> bit) & 1 ? "support" : "not support"));
        }
        break;
    }
    case 6: {
        line((a >> 31) & 1 ? "[31] Mode: Switch function" : "[31] Mode: Check function");
        static const char *const kLabels[6] = {"[23:20] group 6:", "[19:16] group 5:", "[15:12] group 4 Current Limit:",
                                               "[11:8] group 3 Driver Strength:", "[7:4] group 2 Command system:",
                                               "[3:0] group 1 Access mode:"};
        // Group g occupies the nibble at bit 4 * (g - 1), while the labels are stored from group 6
        // down, hence the index 6 - g. For argument 80FFFFF1h the last line is group 1 with value
        // 1, SDR25.
        for (int g = 6; g >= 1; --g) {
            const int v = int((a >> (4 * (g - 1))) & 0xF);
            line(format("%s %X, %s", kLabels[6 - g], unsigned(v), groupName(g, v)));
        }
        break;
    }
    // These commands carry the relative card address in the upper 16 bits. The lower half is not
    // shown.
    case 7: case 9: case 10: case 13: case 15: case 55:
        line(format("%s %s", "RCA:", detail(cfg, a >> 16, 16).c_str()));
        break;
    case 8: {
        // Four bits announce the host's supply voltage, one bit per range. Argument 000001AAh
        // gives 1, so 2.7-3.6V, with AAh as the check pattern.
        switch ((a >> 8) & 0xF) {
        case 1: line("[11:8] VHS:2.7-3.6V"); break;
        case 2: line("[11:8] VHS:Reserved for Low Voltage Range"); break;
        case 4: case 8: line("[11:8] VHS:Reserved"); break;
        default: line("[11:8] VHS:Not Defined"); break;
        }
        line(format("%s %Xh", "[7:0] Check pattern:", unsigned(b[3])));
        break;
    }
    case 16: line(format("%s %u", "[31:0] Block length:", a)); break;
    // The address is shown as sent, without scaling. By the SD standard it counts bytes on
    // standard-capacity cards and 512-byte blocks on high-capacity ones, and the card type is not
    // known to this function.
    case 17: case 18: case 24: case 25: case 28: case 29: case 32: case 33:
        line(format("%s %Xh", "[31:0] Data address:", a));
        break;
    case 20: {
        static const char *const kScc[4] = {"[31:28] SCC: Start Recording", "[31:28] SCC: Create DIR",
                                            "[31:28] SCC: End Recording without Move",
                                            "[31:28] SCC: End Recording with Move"};
        // The top nibble can reach 15 but only 0 to 3 have names, so the bound is tested before
        // the table is indexed.
        const uint32_t v = a >> 28;
        line(v < 4 ? kScc[v] : "[31:28] SCC: Reserved");
        break;
    }
    case 23: line(format("%s %u", "[31:0] Block count:", a)); break;
    case 30: line(format("%s %Xh", "[31:0] Write protect Data address:", a)); break;
    case 52: {
        // The direction flag also decides how the low byte is read further down: it holds data
        // only for a write, and for a read it is shown as stuff bits whatever its value.
        const bool write = (a >> 31) & 1;
        line(format("%s %s", "[31] R/W flag:", write ? "Write data" : "Read data"));
        line(format("%s %d", "[30:28] Function Number:", int((a >> 28) & 7)));
        line(format("%s %d", "[27] RAW flag:", int((a >> 27) & 1)));
        registerAddress(b, line);
        if (write)
            line(format("%s %02X", "[7:0] Write Data:", b[3]));
        else
            line(format("%s Stuff Bits", "[7:0] Write Data:"));
        break;
    }
    case 53: {
        const char *direction = (a >> 31) & 1 ? "Write data " : "Read data ";
        line(format("%s %s", "[31] R/W flag:", direction));
        line(format("%s %d", "[30:28] Function Number:", int((a >> 28) & 7)));
        const bool block = (a >> 27) & 1;
        line(format("%s %s", "[27] Block Mode:", block ? "Block basis" : "Byte basis"));
        line(format("%s %s", "[26] OP Code:",
                    (a >> 26) & 1 ? "Multi byte R/W to incrementing address" : "Multi byte R/W to fixed address"));
        registerAddress(b, line);
        // The nine-bit count has a special zero whose meaning depends on the block mode flag. In
        // byte mode 0 stands for 512 bytes, as 512 itself does not fit in nine bits; in block mode
        // it means a transfer without a fixed end. A count of 8 is printed as 8 bytes or 8 block.
        const int n = int(a & 0x1FF);
        if (!block)
            line(format("%s %s %d bytes", "[8:0] Byte/Block Count:", direction, n ? n : 512));
        else if (n > 0)
            line(format("%s %s %d block", "[8:0] Byte/Block Count:", direction, n));
        else
            line(format("%s %s infinite block", "[8:0] Byte/Block Count:", direction));
        break;
    }
    case 56: line(a & 1 ? "[0] RD/WR: reading data" : "[0] RD/WR: writing data"); break;
    default: break;
    }
}

namespace {

// All 16 values of the four-bit state field have an entry, so a masked value can index the table
// without a range check.
const char *const kCardState[16] = {"idle", "ready", "ident", "stby", "tran", "data", "rcv", "prg", "dis",
                                    "reserved", "reserved", "reserved", "reserved", "reserved", "reserved", "reserved"};

// Selects which card status bits are worth showing after a given command; cardStatus() skips the
// others. Application commands have their own table because their numbers overlap with ordinary
// ones. An unlisted command yields 0, which leaves the status without any lines. In the mask for
// CMD13, CFF9DF00h, bit 13 is clear, so ERASE_RESET is not shown there.
uint32_t statusMask(int command, bool app)
{
    if (app) {
        switch (command) {
        case 6: return 0x8FF9FE20u;
        case 13: case 22: case 23: case 42: case 51: return 0x0FF9FE20u;
        default: return 0;
        }
    }
    switch (command) {
    case 6: return 0x82F81E00u;
    case 7: return 0x0FF9FF00u;
    case 11: return 0x02C81E00u;
    case 12: return 0xC6F85E00u;
    case 13: return 0xCFF9DF00u;
    case 16: return 0x2FF9FE00u;
    case 17: case 18: case 19: return 0xCFF9FE00u;
    case 20: case 24: case 25: return 0xEFF9FF00u;
    case 23: return 0xEFF9FE00u;
    case 26: case 27: case 42: return 0x0FF9FE00u;
    case 28: case 29: case 30: return 0x8FF9FE00u;
    case 32: case 33: return 0x9FF9FE00u;
    case 38: return 0x1FF9FE00u;
    case 55: return 0x0FF9FE20u;
    case 56: return 0x0FF9FF20u;
    default: return 0;
    }
}

// Prints the status fields picked by the mask, from the highest bit down. A mask bit without an
// entry in kBits has no effect, so a new field needs both a table entry and its bit in
// statusMask().
void cardStatus(uint32_t status, uint32_t mask, const DetailLine &line)
{
    struct Bit {
        int bit;
        const char *label, *zero, *one;
    };
    static const Bit kBits[] = {
        {31, "[31] OUT_OF_RANGE:", "no error", "error"}, {30, "[30] ADDRESS_ERROR:", "no error", "error"},
        {29, "[29] BLOCK_LEN_ERROR:", "no error", "error"}, {28, "[28] ERASE_SEQ_ERROR:", "no error", "error"},
        {27, "[27] ERASE_PARAM:", "no error", "error"}, {26, "[26] WP_VIOLATION:", "no protected", "protected"},
        {25, "[25] CARD_IS_LOCKED:", "card unlocked", "card locked"},
        {24, "[24] LOCK_UNLOCK_FAILED:", "no error", "error"}, {23, "[23] COM_CRC_ERROR:", "no error", "error"},
        {22, "[22] ILLEGAL_COMMAND:", "no error", "error"}, {21, "[21] CARD_ECC_FAILED:", "success", "failure"},
        {20, "[20] CC_ERROR:", "no error", "error"}, {19, "[19] ERROR:", "no error", "error"},
        {16, "[16] CSD_OVERWRITE:", "no error", "error"}, {15, "[15] WP_ERASE_SKIP:", "no protected", "protected"},
        {14, "[14] CARD_ECC_DISABLED:", "enable", "disable"}, {13, "[13] ERASE_RESET:", "cleared", "set"},
        {12, "[12:9] CURRENT_STATE:", nullptr, nullptr}, {8, "[8] READ_FOR_DATA:", "not ready", "ready"},
        {5, "[5] APP_CMD:", "disable", "enable"}, {3, "[3] AKE_SEQ_ERROR:", "no error", "error"},
    };
    for (const Bit &b : kBits) {
        // The mask decides visibility and the status decides the text, so a visible bit that is
        // clear still gets a line, such as "no error".
        if (!((mask >> b.bit) & 1))
            continue;
        // Null texts mark the one multi-bit field, the current state. It is shown when mask bit 12
        // is set, but its value is taken from bits 12 to 9: status 00000900h gives 4, "tran".
        if (!b.zero)
            line(format("%s %s", b.label, kCardState[(status >> 9) & 0xF]));
        else
            line(format("%s %s", b.label, (status >> b.bit) & 1 ? b.one : b.zero));
    }
}

// Mantissas shared by the TAAC and TRAN_SPEED fields of the CSD, indexed by a four-bit code. Entry
// 0 is the reserved code, and its 0.0 is what the callers test for.
const double kTimeValue[16] = {0.0, 1.0, 1.2, 1.3, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 7.0, 8.0};

// Prints the CSD register. The caller guarantees 16 bytes with the most significant first, so
// register bit n lies in r[15 - n / 8]; bit 127 is the top of r[0] and bit 0 the bottom of r[15].
// Structure codes 2 and 3 are left without any lines, because the field positions are only laid
// out here for versions 1.0 and 2.0.
void csd(const _PLUGINCFG *cfg, const uint8_t *r, const DetailLine &line)
{
    const int structure = r[0] >> 6;
    if (structure > 1)
        return;
    const bool v2 = structure == 1;
    line(v2 ? "[127:126] CSD v2.0 " : "[127:126] CSD v1.0");
    {
        static const int kMul[8] = {1, 10, 100, 1, 10, 100, 1, 10};
        // The low three bits select the unit and the next four the mantissa. Byte 0Eh has unit 6
        // and code 1, so 1.0 times 1 in milliseconds, printed as 1.0ms. The multiplier restarts at
        // 1 whenever the unit name changes, at 3 and at 6.
        const int u = r[1] & 7;
        const double product = kTimeValue[(r[1] >> 3) & 0xF] * kMul[u];
        // An exact comparison with zero is enough: no multiplier is zero, so the product is zero
        // just when the mantissa is the reserved entry 0.0.
        if (product == 0)
            line(format("%s reserved", "[119:112] TAAC:"));
        else
            line(format("%s %.1f%s", "[119:112] TAAC:", product, u < 3 ? "ns" : u < 6 ? "us" : "ms"));
    }
    // Version 1.0 stores this in units of 100 clocks, so a field of 5 prints as 500; for version
    // 2.0 the raw byte is printed.
    line(format("%s %d clock cycles", "[111:104] NSAC:", v2 ? int(r[2]) : int(r[2]) * 100));
    {
        static const int kMul[8] = {100, 1, 10, 100, 1, 1, 1, 1};
        // Same byte layout as TAAC with other units. Byte 32h has unit 2 and code 6, so 2.5 times
        // 10, printed as 25.0Mbits/s. Unit 0 is the only one in kbit/s.
        const int u = r[3] & 7;
        const double product = kTimeValue[(r[3] >> 3) & 0xF] * kMul[u];
        if (product == 0)
            line(format("%s reserved", "[103:96] TRAN_SPEED:"));
        else
            line(format("%s %.1f%s", "[103:96] TRAN_SPEED:", product, u == 0 ? "kbit/s" : "Mbits/s"));
    }
    line("[95:84] CCC:");
    static const char *const kClasses[12] = {"class0: basic", "class1: reserved", "class2: block read",
                                             "class3: reserved", "class4: block write", "class5: erase",
                                             "class6: write protection", "class7: lock card",
                                             "class8: application spec", "class9: I/O mode", "class10: switch",
                                             "class11: reserved"};
    for (int i = 0; i < 12; ++i) {
        // The 12 class bits cross a byte border: classes 0 to 3 are the upper nibble of r[5],
        // classes 4 to 11 are all of r[4]. With r[4] = 5Bh and an upper nibble of 5 in r[5],
        // classes 0, 2, 4, 5, 7, 8 and 10 are listed.
        const bool set = i < 4 ? (r[5] >> (i + 4)) & 1 : (r[4] >> (i - 4)) & 1;
        if (set)
            line(kClasses[i]);
    }
    // Block lengths are stored as a power of two. Only exponents 9 to 11 are accepted, giving 512,
    // 1024 or 2048 bytes; the read and write fields share this rule.
    auto blockLength = [&](const char *label, int n) {
        if (n >= 9 && n <= 11)
            line(format("%s %d Bytes", label, 1 << n));
        else
            line(format("%s reserved", label));
    };
    blockLength("[83:80] READ_BL_LEN:", r[5] & 0xF);
    line(format("%s %d", "[79:79] READ_BL_PARTIAL:", (r[6] >> 7) & 1));
    line(format("%s %d", "[78:78] WRITE_BLK_MISALIGN:", (r[6] >> 6) & 1));
    line(format("%s %d", "[77:77] READ_BLK_MISALIGN:", (r[6] >> 5) & 1));
    line(format((r[6] >> 4) & 1 ? "%s DSR implemented" : "%s no DSR implemented", "[76:76] DSR_IMP:"));
    // The two versions differ from here to bit 47. Version 2.0 has one 22-bit size, while version
    // 1.0 has a 12-bit size followed by four current limits and a multiplier. Reading one layout
    // as the other would give plausible but wrong numbers.
    if (v2) {
        line(format("%s %d", "[69:48] C_SIZE:", int((r[7] & 0x3F) << 16 | r[8] << 8 | r[9])));
    } else {
        line(format("%s %d", "[73:62] C_SIZE:", int((r[6] & 3) << 10 | r[7] << 2 | r[8] >> 6)));
        static const char *const kMin[8] = {"0.5mA", "1mA", "5mA", "10mA", "25mA", "35mA", "60mA", "100mA"};
        static const char *const kMax[8] = {"1mA", "5mA", "10mA", "25mA", "35mA", "45mA", "80mA", "200mA"};
        line(format("%s %s", "[61:59] VDD_R_CURR_MIN:", kMin[(r[8] >> 3) & 7]));
        line(format("%s %s", "[58:56] VDD_R_CURR_MAX:", kMax[r[8] & 7]));
        line(format("%s %s", "[55:53] VDD_W_CURR_MIN:", kMin[(r[9] >> 5) & 7]));
        line(format("%s %s", "[52:50] VDD_W_CURR_MAX:", kMax[(r[9] >> 2) & 7]));
        // Prints the multiplier itself, not the stored code: the three bits, split over r[9] and
        // r[10], become 2 to the power of code + 2. Code 0 prints 4 and code 7 prints 512.
        line(format("%s %d", "[49:47] C_SIZE_MULT:", 1 << (((r[9] & 3) << 1 | r[10] >> 7) + 2)));
    }
    line(format("%s %d", "[46:46] ERASE_BLK_EN:", (r[10] >> 6) & 1));
    // Version 2.0 keeps the field as version 1.0 prints it: the sectors of an erase, field + 1.
    line(format("%s %d", "[45:39] SECTOR_SIZE:", ((r[10] & 0x3F) << 1 | r[11] >> 7) + 1));
    // For version 1.0 the group size is the field plus one, so 0 prints as 1; for version 2.0 the
    // raw field is shown instead.
    if (v2)
        line(format("%s %s", "[38:32] WP_GRP_SIZE:", detail(cfg, r[11] & 0x7F, 8).c_str()));
    else
        line(format("%s %d", "[38:32] WP_GRP_SIZE:", (r[11] & 0x7F) + 1));
    line(format("%s %s", "[31:31] WP_GRP_ENABLE:", (r[12] >> 7) & 1 ? "enable" : "no group write protection possible"));
    const int r2w = (r[12] >> 2) & 7;
    if (r2w <= 5)
        line(format("%s %d", "[28:26] R2W_FACTOR:", r2w));
    else
        line(format("%s reserved", "[28:26] R2W_FACTOR:"));
    // The exponent is split over two bytes: the low two bits of r[12] are its upper half. With
    // those bits at 2 and r[13] = 40h it is 8 + 1 = 9, so 512 bytes.
    blockLength("[25:22] WRITE_BL_LEN:", (r[12] & 3) << 2 | r[13] >> 6);
    line(format("%s %s", "[21:21] WRITE_BL_PARTIAL:",
                (r[13] >> 5) & 1 ? "the min block size is one bytes" : "the unit of the block size is 512"));
    const bool group = (r[14] >> 7) & 1;
    line(format("%s %s", "[15:15] FILE_FORMAT_GRP:", detail(cfg, group ? 1 : 0, 8).c_str()));
    line(format("%s %s", "[14:14] COPY:", (r[14] >> 6) & 1 ? "the contents has been copied" : "the contents is original"));
    line(format("%s %s", "[13:13] PERM_WRITE_PROTECT:", (r[14] >> 5) & 1 ? "enable" : "disable"));
    line(format("%s %s", "[12:12] TMP_WRITE_PROTECT:", (r[14] >> 4) & 1 ? "enable" : "disable"));
    static const char *const kFormats[4] = {"Hard disk-like file system with partition table.",
                                            "DOS FAT with boot sector only.", "Universal File Format",
                                            "Others/Unknown"};
    // The group bit qualifies the two format bits: once it is set, their four names do not apply.
    if (group)
        line(format("%s reserved", "[11:10] FILE_FORMAT:"));
    else
        line(format("%s %s", "[11:10] FILE_FORMAT:", kFormats[(r[14] >> 2) & 3]));
    line(format("%s %s", "[7:1] CRC:", detail(cfg, r[15] >> 1, 8).c_str()));
    line(format("%s %s", "[0:0] End:", r[15] & 1 ? "1" : "0 (error)"));
}

// Prints the CID register from the same 16-byte, most-significant-first form that csd() takes. The
// manufacturer id goes through detail(), while the other fields have a fixed form whatever the
// display radix.
void cid(const _PLUGINCFG *cfg, const uint8_t *r, const DetailLine &line)
{
    // Replaces bytes outside printable ASCII by a dot. Besides keeping the line readable, this
    // matters for zero bytes, which would otherwise cut off the rest of the text in format().
    auto printable = [](uint8_t c) { return c >= 0x20 && c < 0x7F ? char(c) : '.'; };
    line(format("%s %s", "[127:120] MID:", detail(cfg, r[0], 8).c_str()));
    line(format("%s %c%c", "[119:104] OID:", printable(r[1]), printable(r[2])));
    line(format("%s %02X %02X %02X %02X %02X [%c%c%c%c%c]", "[103:64] PNM:", r[3], r[4], r[5], r[6], r[7],
                printable(r[3]), printable(r[4]), printable(r[5]), printable(r[6]), printable(r[7])));
    line(format("%s %d.%d", "[63:56] PRV:", r[8] >> 4, r[8] & 0xF));
    // The serial number is always written as 32 binary digits, the top bit of r[9] first, and is
    // built directly as a string instead of through detail().
    std::string serial = "[55:24] PSN: ";
    for (int i = 9; i <= 12; ++i)
        for (int bit = 7; bit >= 0; --bit)
            serial += ((r[i] >> bit) & 1) ? '1' : '0';
    line(serial);
    static const char *const kMonths[16] = {" ", "January", "February", "March", "April", "May", "June", "July",
                                            "August", "September", "October", "November", "December", " ", " ", " "};
    // The year is an eight-bit offset from 2000, split over two bytes, and the month is the low
    // nibble. With r[13] = 01h and r[14] = 45h the offset is 20 and the month 5, printed as 2020
    // May. Month codes 0 and 13 to 15 have blank names, so the table covers every nibble.
    line(format("%s %d %s ", "[19:8] MDT:", 2000 + ((r[13] & 0xF) << 4 | r[14] >> 4), kMonths[r[14] & 0xF]));
}

// Prints the flag byte of an SDIO R5 response in one of two styles. The numbered style puts the
// bit position in the whole response before the name and the raw value after the text; the plain
// style has neither. Both walk the same table, so the order of fields is identical.
void sdioFlags(const uint8_t f, bool numbered, const DetailLine &line)
{
    static const char *const kState[4] = {"DIS", "CMD", "TRN", "RFU"};
    struct Flag {
        int bit;
        const char *plain, *numberedLabel;
    };
    // The bit is counted within the flag byte, while the numbered label is eight higher, because
    // that byte is bits 15 to 8 of the response. The entry with bit -1 marks the two-bit state
    // field.
    static const Flag kFlags[] = {{7, "COM_CRC_ERROR:", "[15] COM_CRC_ERROR:"}, {6, "ILLEGAL_COMMAND:", "[14] ILLEGAL_COMMAND:"},
                                  {-1, "IO_CURRENT_STATE:", "[13:12] IO_CURRENT_STATE:"}, {3, "ERROR:", "[11] ERROR:"},
                                  {2, "RFU:", "[10] RFU:"}, {1, "FUNCTION_NUMBER:", "[9] FUNCTION_NUMBER:"},
                                  {0, "OUT_OF_RANGE:", "[8] OUT_OF_RANGE:"}};
    for (const Flag &k : kFlags) {
        const char *label = numbered ? k.numberedLabel : k.plain;
        if (k.bit < 0) {
            // Two bits, so the state index stays within the four names. A flag byte of 10h gives
            // 1, printed as CMD, or as CMD (1) in the numbered style.
            const int s = (f >> 4) & 3;
            line(numbered ? format("%s %s (%X)", label, kState[s], unsigned(s)) : format("%s %s", label, kState[s]));
        } else {
            const int v = (f >> k.bit) & 1;
            line(numbered ? format("%s %s (%X)", label, v ? "error" : "no error", unsigned(v))
                          : format("%s %s", label, v ? "error" : "no error"));
        }
    }
}

} // namespace

// Explains the payload of an SD-mode response. The type chooses the layout; the command and the
// application flag only refine it, by telling CSD from CID and by selecting the card status mask.
// p holds count bytes, the most significant first.
void DescribeResponse(const _PLUGINCFG *cfg, const uint8_t *p, int count, uint32_t type, int command, bool app,
                      const DetailLine &line)
{
    // The long response is handled before the four-byte word is built. Its type does not say which
    // register it carries, so the command does: 9 brings the CSD, 2 and 10 the CID. Fewer than 16
    // bytes give no lines, since the register helpers read up to p[15] without checking.
    if (type == 0x02) {
        if (count < 16)
            return;
        if (command == 9)
            csd(cfg, p, line);
        else if (command == 2 || command == 10)
            cid(cfg, p, line);
        return;
    }
    // The remaining layouts read p[0] to p[3], so a shorter capture is dropped here once for all
    // of them.
    if (count < 4)
        return;
    const uint32_t v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    switch (type) {
    // Both types carry the same 32-bit card status, so they share one decoder.
    case 0x01:
    case 0x1B: cardStatus(v, statusMask(command, app), line); break;
    case 0x03: {
        line(format("%s %s", "[31] Card power up:", (v >> 31) & 1 ? "OK" : "busy"));
        line(format("%s %s", "[30] Card capacity:", (v >> 30) & 1 ? "high capacity" : "standard capacity"));
        line(format("%s %s", "[24] Switch to 1.8V (S18A):", (v >> 24) & 1 ? "1" : "0"));
        static const char *const kRanges[9] = {
            "[23] Voltage Range 3.5-3.6:", "[22] Voltage Range 3.4-3.5:", "[21] Voltage Range 3.3-3.4:",
            "[20] Voltage Range 3.2-3.1:", "[19] Voltage Range 3.1-3.0:", "[18] Voltage Range 3.0-3.1:",
            "[17] Voltage Range 2.9-3.0:", "[16] Voltage Range 2.8-2.9:", "[15] Voltage Range 2.7-2.8:"};
        for (int k = 0; k < 9; ++k)
            line(format("%s %s", kRanges[k], (v >> (23 - k)) & 1 ? "support" : "not support"));
        line(format("%s %s", "[7] Low Voltage range:", (v >> 7) & 1 ? "1" : "0"));
        break;
    }
    case 0x04: {
        line(format("%s %s", "[31] C:", (v >> 31) & 1 ? "ready to operate after init." : "Not ready to operate after init."));
        line(format("%s %d", "[30:28] Number of I/O functions:", int((v >> 28) & 7)));
        line(format("%s %s", "[27] Memory Present:", (v >> 27) & 1 ? "also contains SD memory" : "I/O only"));
        line(format("%s %d", "[24] S18A:", int((v >> 24) & 1)));
        line(format("%s %02X %02X %02X", "[23:0] I/O OCR:", p[1], p[2], p[3]));
        // Same 0.1 V windows as in the CMD5 argument, this time telling what the card supports:
        // bit 20 gives 32 tenths, printed as 3.2 - 3.3V.
        for (int bit = 23; bit >= 8; --bit) {
            const int tenths = 20 + (bit - 8);
            line(format("%d.%d - %d.%dV %s", tenths / 10, tenths % 10, (tenths + 1) / 10, (tenths + 1) % 10,
                        (v >> bit) & 1 ? "support" : "not support"));
        }
        break;
    }
    case 0x05:
        line(format("%s %02X", "[15:8] Response Flags:", p[2]));
        sdioFlags(p[2], false, line);
        line(format("%s %02X", "[7:0] Read or Write Data:", p[3]));
        break;
    // Same bytes as type 0x05, but with numbered flag labels, the upper half shown too, and the
    // values in the detail radix instead of fixed hexadecimal.
    case 0x25:
        line(format("%s %s", "[31:16] Stuff:", detail(cfg, uint32_t(p[0]) << 8 | p[1], 16).c_str()));
        sdioFlags(p[2], true, line);
        line(format("%s %s", "[7:0] Data:", detail(cfg, p[3], 8).c_str()));
        break;
    // Only the upper 16 bits, the address, are shown.
    case 0x06: line(format("%s %s", "RCA:", detail(cfg, v >> 16, 16).c_str())); break;
    case 0x07: {
        // The card answers with a single range bit, so only 1, 2, 4 and 8 have a meaning of their
        // own; 0 and any combination such as 3 are not defined.
        const int accepted = p[2] & 0xF;
        const char *text = accepted == 1 ? "2.7-3.6V" : accepted == 2 ? "Reserved for low volt."
                           : (accepted == 4 || accepted == 8) ? "Reserved" : "Not Defined";
        line(format("%s %s", "[11:8] Volt. accepted:", text));
        line(format("%s %s", "[7:0] Echo-back of chk:", detail(cfg, p[3], 8).c_str()));
        break;
    }
    default: break;
    }
}

// Prints the five control bits of the first lock/unlock data byte, from bit 4 down to bit 0. n
// shifts only the printed positions, not the bits that are read: with n = 7 the labels run from
// [4:4] to [0:0] and match the bits in the byte, while a larger n moves them up for a longer
// block.
void DescribeLockUnlockBits(uint8_t first, int n, const DetailLine &line)
{
    static const char *const kNames[5] = {"COP:", "ERASE:", "LOCK_UNLOCK:", "CLR_PWD:", "SET_PWD:"};
    for (int i = 0; i < 5; ++i)
        line(format("[%d:%d] %s %d", n - 3 - i, n - 3 - i, kNames[i], (first >> (4 - i)) & 1));
}

// Explains one SPI-mode command or its response, as the response flag says. For a command only the
// argument a is used, selected by index; for a response only q, qCount and type count. Unlike the
// SD-mode functions it takes no configuration, so its number formats are fixed.
void DescribeSpiLine(const uint8_t a[4], const uint8_t *q, int qCount, int index, uint32_t type, bool response,
                     const DetailLine &line)
{
    const uint32_t arg = uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3];
    if (!response) {
        switch (index) {
        case 1: line(format("[30] HCS: %X", a[0] ? 1u : 0u)); break;
        case 6:
            line((arg >> 31) & 1 ? "[31] Mode: Switch function (1b)" : "[31] Mode: Check function (0b)");
            line(format("[7:4] function group 2 for command system: %02X (h)", (arg >> 4) & 0xF));
            line(format("[3:0] function group 1 for access mode: %02X (h)", arg & 0xF));
            break;
        case 8: {
            // Bits 31 to 12 should be zero in this argument, so each one that is set gets an error
            // line of its own, and a clean argument adds none.
            for (int bit = 31; bit >= 12; --bit)
                if ((arg >> bit) & 1)
                    line(format("[%d] Reserved bits %s", bit, "error"));
            const uint32_t v = (arg >> 8) & 0xF;
            std::string text;
            switch (v) {
            case 0: text = "Not Defined (0000b)"; break;
            case 1: text = "2.7-3.6V (0001b)"; break;
            case 2: text = "Reserved for Low Voltage Range (0010b)"; break;
            case 4: text = "Reserved (0100b)"; break;
            case 8: text = "Reserved (1000b)"; break;
            // The remaining patterns have several bits set. They are spelled out in binary to
            // match the fixed texts above: 9 becomes "Not Defined (1001b)".
            default:
                text = "Not Defined (";
                for (int k = 3; k >= 0; --k)
                    text += ((v >> k) & 1) ? '1' : '0';
                text += "b)";
                break;
            }
            line(format("%s %s", "[11:8] supply voltage(VHS):", text.c_str()));
            line(format("%s %X (h)", "[7:0] check pattern:", arg & 0xFF));
            break;
        }
        case 16: line(format("[31:0] block length: %i bytes", int(arg))); break;
        case 17: case 18: case 24: case 25: case 28: case 29: case 32: case 33:
            line(format("[31:0] Data address: %02X %02X %02X %02X (h)", a[0], a[1], a[2], a[3]));
            break;
        case 30: line(format("[31:0] write protect data address: %02X %02X %02X %02X (h)", a[0], a[1], a[2], a[3])); break;
        case 23: line(format("[31:0] Number of blocks: %i", int(arg))); break;
        case 41: line(format("[30] HCS: %x", a[0] ? 1u : 0u)); break;
        case 42: line(format("[0] set_cd: %x", a[3] ? 1u : 0u)); break;
        case 56: line(arg & 1 ? "[0] RD/WR: RD (1b)" : "[0] RD/WR: WR (0b)"); break;
        case 59: line(format("[0] CRC option: %s", arg & 1 ? "ON (1b)" : "OFF (0b)")); break;
        default: break;
        }
        return;
    }
    if (qCount < 1)
        return;
    // The R1 byte and the bytes after it are collected separately because the two lists are
    // interleaved at the end, which can only be done once both are complete.
    std::vector<std::string> r1, rest;
    static const char *const kR1[8][2] = {
        {"[0] in idle state:", "true"}, {"[1] erase reset:", "received"}, {"[2] illegal command:", "detected"},
        {"[3] com crc error:", "error"}, {"[4] erase sequence error:", "error"}, {"[5] address error:", "error"},
        {"[6] parameter error:", "error"}, {"[7] Start bit:", "?"}};
    // Only set bits are reported, so an R1 byte of 00h adds nothing. 05h adds the illegal command
    // text first and then the idle state, as the loop runs from bit 7 down.
    for (int bit = 7; bit >= 0; --bit)
        if ((q[0] >> bit) & 1)
            r1.push_back(format("%s %s (1b)", kR1[bit][0], kR1[bit][1]));
    // Here type 0x02 means one status byte after R1, not the 16-byte register it stands for in
    // DescribeResponse(). If the bytes a type needs were not captured, its branch is skipped and
    // the R1 texts still appear.
    if (type == 0x02 && qCount >= 2) {
        static const char *const kR2[8][2] = {
            {"[0] Card is locked:", "true"}, {"[1] wp erase skip | lock/unlock cmd failed:", "true"},
            {"[2] error:", "error"}, {"[3] CC error:", "error"}, {"[4] card ccc failed:", "failed"},
            {"[5] wp violation:", "true"}, {"[6] erase param:", "invalid"},
            {"[7] out of range | csd overwrite:", "true"}};
        for (int bit = 7; bit >= 0; --bit)
            if ((q[1] >> bit) & 1)
                rest.push_back(format("%s %s (1b)", kR2[bit][0], kR2[bit][1]));
    } else if ((type == 0x03 || type == 0x07) && qCount >= 5) {
        // The word starts at q[1], because q[0] is the R1 byte. That is why five bytes are
        // required for a four-byte value.
        const uint32_t v = uint32_t(q[1]) << 24 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 8 | q[4];
        if (type == 0x03) {
            // In contrast to the R1 and R2 flags, these fields are listed whether set or clear,
            // each with its bit value in brackets, so type 0x03 always adds 13 entries.
            auto bitText = [&](int bit, const char *label, const char *zero, const char *one) {
                const int set = int((v >> bit) & 1);
                rest.push_back(format("%s %s (%ib)", label, set ? one : zero, set));
            };
            bitText(31, "[31] Card power up status bit (busy):", "busy", "card power up procedure has been finished");
            bitText(30, "[30] Card Capacity Status (CCS):", "Standard Capacity SD Memory Card",
                    "High Capacity SD Memory Card");
            bitText(24, "[24] Switching to 1.8V Accepted (S18A):", "false", "true");
            static const char *const kRanges[9] = {"[23] 3.5-3.6:", "[22] 3.4-3.5:", "[21] 3.3-3.4:",
                                                   "[20] 3.2-3.3:", "[19] 3.1-3.2:", "[18] 3.0-3.1:",
                                                   "[17] 2.9-3.0:", "[16] 2.8-2.9:", "[15] 2.7-2.8:"};
            for (int k = 0; k < 9; ++k)
                bitText(23 - k, kRanges[k], "0", "1");
            bitText(7, "[7] Low Voltage Range:", "not supported", "supported");
        } else {
            rest.push_back(format("%s %02X (h)", "[31:28] command version:", v >> 28));
            rest.push_back(format("%s %02X (h)", "[11:8] Voltage accepted:", (v >> 8) & 0xF));
            rest.push_back(format("%s %02X (h)", "[7:0] Echo-back of check pattem:", v & 0xFF));
        }
    }
    // One pass: the R1 text on a line of its own, the rest of the response on the next.
    for (size_t pass = 0; pass < std::max(r1.size(), rest.size()); ++pass) {
        // The lists may differ in length, so each is checked on its own. With R1 = 05h and a type
        // 0x07 reply there are two and three texts, and the order is R1, rest, R1, rest, rest.
        if (pass < r1.size())
            line(r1[pass]);
        if (pass < rest.size())
            line(rest[pass]);
    }
}

} // namespace sdio
