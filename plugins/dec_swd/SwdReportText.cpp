#include "plugins/dec_swd/SwdReportText.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace Swd {

namespace {

std::string padded(const char *name, size_t width)
{
    std::string s = name;
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

std::string hex(const char *format, uint32_t a)
{
    char t[32];
    std::snprintf(t, sizeof t, format, a);
    return t;
}

} // namespace

std::string DataText(uint32_t flags, uint32_t radix, uint32_t word)
{
    std::string out;
    for (int b = 3; b >= 0; --b) {
        char t[64];
        FormatValueDefault(flags, (word >> (8 * b)) & 0xFF, radix, 8, t, sizeof t);
        if (!out.empty())
            out += ' ';
        out += t;
    }
    return out;
}

std::string AckText(uint32_t ack)
{
    switch (ack) {
    case 4: return "OK";
    case 2: return "Wait";
    case 1: return "Fault";
    default: return "ACK Error";
    }
}

std::string AddressText(int kind, int32_t first, uint32_t second)
{
    const uint32_t address = second & 0xF;
    if (first >= 0)
        return padded(kDpRows[DpRowIndex(first, second)].name, 25) + hex(" (%X)", address);
    if (first == -1)
        return hex("%X", address);
    const int row = ApRowIndex(kind, second);
    if (ApRowReserved(kind, row)) {
        char t[80];
        std::snprintf(t, sizeof t, "Bank %X  Register %d        (%X)", (second >> 4) & 0xF, int((second >> 2) & 3),
                      address);
        return t;
    }
    int count = 0;
    return padded(ApTable(kind, &count)[row].name, 25) + hex(" (%X)", address);
}

std::string AddressLabel(int kind, int32_t first, uint32_t second)
{
    const uint32_t address = second & 0xF;
    if (first >= 0)
        return std::string(" : ") + kDpRows[DpRowIndex(first, second)].name;
    if (first == -1)
        return hex(" : %X", address);
    if (second == 0xFC)
        return "";
    const int row = ApRowIndex(kind, second);
    if (ApRowReserved(kind, row)) {
        char t[80];
        std::snprintf(t, sizeof t, " : Bank %X Register %d (%X)", (second >> 4) & 0xF, int((second >> 2) & 3),
                      address);
        return t;
    }
    int count = 0;
    return std::string(" : ") + ApTable(kind, &count)[row].name;
}

std::string Hex8Text(const char *prefix, uint32_t value) { return prefix + hex("%08X", value); }

std::string FieldLine(const BitField &field, uint32_t word)
{
    int digits = 0;
    for (uint32_t m = field.mask; m; m >>= 4)
        ++digits;
    char value[16];
    std::snprintf(value, sizeof value, "%0*X", digits, (word >> field.shift) & field.mask);
    return padded((std::string(field.name) + " ").c_str(), 32) + value;
}

std::vector<std::string> LaneLines(uint32_t word, uint32_t a, int bits, bool bigEndian)
{
    std::vector<std::string> lines{bigEndian ? "Big-Endian" : "Little-Endian"};
    char t[48];
    if (bits == 8) {
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t b = (word >> (bigEndian ? 24 - 8 * i : 8 * i)) & 0xFF;
            std::snprintf(t, sizeof t, "%02X  Access to %08X", b, a + i);
            lines.push_back(t);
        }
    } else {
        // 16- and 32-bit transfers are shown as two half-words.
        for (uint32_t i = 0; i < 2; ++i) {
            const uint32_t h = (word >> (bigEndian ? 16 - 16 * i : 16 * i)) & 0xFFFF;
            std::snprintf(t, sizeof t, "%04X  Access to %08X", h, a + 2 * i);
            lines.push_back(t);
        }
    }
    return lines;
}

} // namespace Swd
