#include "plugins/dec_sdio/SdioDescribe.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace sdio {

namespace {

std::string format(const char *f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *f, ...)
{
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
    const uint32_t radix = (cfg->dwRadix & 7) == 0 ? 0u : 3u;
    char t[128] = "";
    FormatValueDefault(cfg->dwFlags, value, radix, bits, t, sizeof t);
    return std::string(t) + (radix == 0 ? "h" : "b");
}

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

void registerAddress(const uint8_t b[4], const DetailLine &line)
{
    const uint32_t address = uint32_t(b[0] & 3) << 15 | uint32_t(b[1]) << 7 | uint32_t(b[2] >> 1);
    line(format("%s %05x", "[25:9] Register Address:", address));
}

} // namespace

void DescribeArgument(const _PLUGINCFG *cfg, const uint8_t b[4], int index, bool app, const DetailLine &line)
{
    const uint32_t a = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    if (app) {
        switch (index) {
        case 6: {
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
        for (int g = 6; g >= 1; --g) {
            const int v = int((a >> (4 * (g - 1))) & 0xF);
            line(format("%s %X, %s", kLabels[6 - g], unsigned(v), groupName(g, v)));
        }
        break;
    }
    case 7: case 9: case 10: case 13: case 15: case 55:
        line(format("%s %s", "RCA:", detail(cfg, a >> 16, 16).c_str()));
        break;
    case 8: {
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
    case 17: case 18: case 24: case 25: case 28: case 29: case 32: case 33:
        line(format("%s %Xh", "[31:0] Data address:", a));
        break;
    case 20: {
        static const char *const kScc[4] = {"[31:28] SCC: Start Recording", "[31:28] SCC: Create DIR",
                                            "[31:28] SCC: End Recording without Move",
                                            "[31:28] SCC: End Recording with Move"};
        const uint32_t v = a >> 28;
        line(v < 4 ? kScc[v] : "[31:28] SCC: Reserved");
        break;
    }
    case 23: line(format("%s %u", "[31:0] Block count:", a)); break;
    case 30: line(format("%s %Xh", "[31:0] Write protect Data address:", a)); break;
    case 52: {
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
    std::vector<std::string> r1, rest;
    static const char *const kR1[8][2] = {
        {"[0] in idle state:", "true"}, {"[1] erase reset:", "received"}, {"[2] illegal command:", "detected"},
        {"[3] com crc error:", "error"}, {"[4] erase sequence error:", "error"}, {"[5] address error:", "error"},
        {"[6] parameter error:", "error"}, {"[7] Start bit:", "?"}};
    for (int bit = 7; bit >= 0; --bit)
        if ((q[0] >> bit) & 1)
            r1.push_back(format("%s %s (1b)", kR1[bit][0], kR1[bit][1]));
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
        const uint32_t v = uint32_t(q[1]) << 24 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 8 | q[4];
        if (type == 0x03) {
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
        if (pass < r1.size())
            line(r1[pass]);
        if (pass < rest.size())
            line(rest[pass]);
    }
}

} // namespace sdio
