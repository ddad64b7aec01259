/*
 * Builds the strings shared by the on-screen labels and the report. Addresses are first classified
 * by addressName, and AddressText and AddressLabel then phrase the same result for a column or a
 * label. The functions keep no state, so each result depends on the arguments and the constant
 * register tables.
 */
#include "plugins/dec_swd/SwdReportText.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace Swd {

namespace {

// A name longer than the width is kept whole.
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
    // Each byte is formatted as its own 8-bit value, from bits 31:24 down: 0x12345678 is taken as
    // 0x12, 0x34, 0x56, 0x78.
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
    // The values read the three bits in order of arrival as a binary number: 1, 0, 0 is 4.
    // Anything else, such as 0 or 7, is an error.
    switch (ack) {
    case 4: return "OK";
    case 2: return "Wait";
    case 1: return "Fault";
    default: return "ACK Error";
    }
}

namespace {

// What an ADDR record names: a DP row, an AP address without a known bank, a bank and register
// number (the other AP kind and reserved rows), or an AP row.
struct AddressName {
    enum Form { kDp, kUnknownBank, kBankRegister, kApRow } form;
    // Null for the unknown-bank and bank-register forms, whose texts use the numbers instead.
    const char *name;
    uint32_t bank, reg, address;
};

AddressName addressName(int kind, int32_t first, uint32_t second)
{
    const uint32_t address = second & 0xF, bank = (second >> 4) & 0xF, reg = (second >> 2) & 3;
    if (first >= 0)
        return {AddressName::kDp, kDpRows[DpRowIndex(first, second)].name, bank, reg, address};
    if (first == -1)
        return {AddressName::kUnknownBank, nullptr, bank, reg, address};
    const int row = ApRowIndex(kind, second);
    // Must come before the table lookup below, which would otherwise use a null table and row -1
    // for the other AP kind.
    if (ApRowReserved(kind, row))
        return {AddressName::kBankRegister, nullptr, bank, reg, address};
    int count = 0;
    return {AddressName::kApRow, ApTable(kind, &count)[row].name, bank, reg, address};
}

} // namespace

// For a MEM-AP with a known bank, 0xF8 gives the BASE name padded to 25 characters and "(8)"; 0x08
// is reserved and gives bank 0, register 2.
std::string AddressText(int kind, int32_t first, uint32_t second)
{
    const AddressName n = addressName(kind, first, second);
    char t[80];
    switch (n.form) {
    case AddressName::kUnknownBank: return hex("%X", n.address);
    case AddressName::kBankRegister:
        std::snprintf(t, sizeof t, "Bank %X  Register %u        (%X)", n.bank, n.reg, n.address);
        return t;
    default: return padded(n.name, 25) + hex(" (%X)", n.address);
    }
}

std::string AddressLabel(int kind, int32_t first, uint32_t second)
{
    // An AP access to bank 15 register 3 (the identification register) has no label text.
    if (first < -1 && second == 0xFC)
        return "";
    const AddressName n = addressName(kind, first, second);
    char t[80];
    switch (n.form) {
    case AddressName::kUnknownBank: return hex(" : %X", n.address);
    case AddressName::kBankRegister:
        std::snprintf(t, sizeof t, " : Bank %X Register %u (%X)", n.bank, n.reg, n.address);
        return t;
    default: return std::string(" : ") + n.name;
    }
}

std::string Hex8Text(const char *prefix, uint32_t value) { return prefix + hex("%08X", value); }

std::string FieldLine(const BitField &field, uint32_t word)
{
    int digits = 0;
    // One digit per four mask bits, rounded up: 0x7FF takes three digits and 0x1 takes one.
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
            // For 0x11223344, big-endian puts 11 at address a and 44 at a + 3; little-endian puts
            // 44 at a.
            const uint32_t b = (word >> (bigEndian ? 24 - 8 * i : 8 * i)) & 0xFF;
            std::snprintf(t, sizeof t, "%02X  Access to %08X", b, a + i);
            lines.push_back(t);
        }
    } else {
        // 16- and 32-bit transfers are shown as two half-words.
        for (uint32_t i = 0; i < 2; ++i) {
            // The same word gives 1122 at a and 3344 at a + 2 in big-endian, and the reverse in
            // little-endian.
            const uint32_t h = (word >> (bigEndian ? 16 - 16 * i : 16 * i)) & 0xFFFF;
            std::snprintf(t, sizeof t, "%04X  Access to %08X", h, a + 2 * i);
            lines.push_back(t);
        }
    }
    return lines;
}

} // namespace Swd
