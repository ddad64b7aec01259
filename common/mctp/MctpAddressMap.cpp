/*
 * Converts between bit maps of the 128 addresses and a text file with one address and type name
 * per line. Writing picks a name for each address from two 16-byte maps and falls back on fixed
 * address ranges. Reading fills two arrays of one byte per address and keeps only whether an
 * address is listed and whether it is an MCTP endpoint; the particular type name is not kept.
 */
#include "common/mctp/MctpAddressMap.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace mctp {

namespace {

const char *const kMctpNames[8] = {"Control", "PLDM", "NCSI", "ETHERNET", "NVME", "SPDM", "VENDOR_PCI",
                                   "VENDOR_IANA"};

// Byte a / 8, bit a % 8, lowest bit first: address 0x2C is bit 4 of byte 5.
bool mapBit(const uint8_t *map, int a) { return (map[a >> 3] >> (a & 7) & 1) != 0; }

std::string trimmed(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

void takeLine(const std::string &raw, uint8_t *listed, uint8_t *mctp)
{
    const std::string line = trimmed(raw);
    const size_t comma = line.find(',');
    if (comma == std::string::npos)
        return;
    std::string left = trimmed(line.substr(0, comma));
    if (left.size() >= 2 && left[0] == '0' && (left[1] == 'x' || left[1] == 'X'))
        left = left.substr(2);
    // Eight hexadecimal digits are the most a 32-bit value can hold, so the sum below cannot wrap
    // round to a small address.
    if (left.empty() || left.size() > 8)
        return;
    unsigned value = 0;
    for (char c : left) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return;
        value = value * 16 + unsigned(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
    }
    if (value > 127)
        return;
    const std::string right = trimmed(line.substr(comma + 1));
    // An endpoint is marked in both arrays, a static I2C device in listed only; "Reserved" or an
    // unknown name marks nothing. Marks are only ever set, so a later line for the same address
    // does not take an earlier one back.
    if (IsMctpTypeName(right)) {
        listed[value] = 1;
        mctp[value] = 1;
    } else if (right == "StaticI2C") {
        listed[value] = 1;
    }
}

} // namespace

const char *DefaultAddressTypeName(int a)
{
    if (a >= 0x2C && a <= 0x2F) return "Control";
    if (a >= 0x30 && a <= 0x37) return "PLDM";
    if (a >= 0x38 && a <= 0x3B) return "NCSI";
    if (a >= 0x3C && a <= 0x3F) return "ETHERNET";
    if (a >= 0x40 && a <= 0x47) return "NVME";
    if (a >= 0x48 && a <= 0x4B) return "SPDM";
    if (a >= 0x7C && a <= 0x7D) return "VENDOR_PCI";
    if (a >= 0x7E && a <= 0x7F) return "VENDOR_IANA";
    return nullptr;
}

bool IsMctpTypeName(const std::string &text)
{
    for (const char *n : kMctpNames)
        if (text == n)
            return true;
    return false;
}

const char *AddressMapLineName(int a, const uint8_t *staticMap, const uint8_t *mctpMap)
{
    // Whether any endpoint is marked decides what an unmarked address means: with at least one,
    // the map counts as filled and the address is Reserved; with none, the built-in range names
    // it.
    bool anyMctp = false;
    for (int i = 0; i < 16; ++i)
        anyMctp |= mctpMap[i] != 0;
    const char *byAddress = DefaultAddressTypeName(a);
    // The map has no room for a type, so the name comes from the address range. A marked address
    // outside the ranges, such as 0x10, is written as "Control". The endpoint map goes before the
    // static one when both have the bit.
    if (mapBit(mctpMap, a))
        return byAddress ? byAddress : "Control";
    if (mapBit(staticMap, a))
        return "StaticI2C";
    if (anyMctp)
        return "Reserved";
    return byAddress ? byAddress : "Reserved";
}

bool WriteAddressMapFile(const std::string &path, const uint8_t *staticMap, const uint8_t *mctpMap)
{
    const std::string temporary = path + ".part";
    std::FILE *f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    bool ok = true;
    for (int a = 0; a < 128; ++a)
        ok &= std::fprintf(f, "0x%02X,%s\n", a, AddressMapLineName(a, staticMap, mctpMap)) > 0;
    ok &= std::fflush(f) == 0;
    ok &= std::fclose(f) == 0;
    // The rename comes only after every line, the flush and the close succeeded, so a failed write
    // removes the partial file and leaves path untouched.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadAddressMapFile(const std::string &path, uint8_t *listed, uint8_t *mctp)
{
    // The caller must supply 256 bytes for listed and 128 for mctp. Both are cleared before the
    // file is opened, so a failed open returns empty arrays and not old contents.
    std::memset(listed, 0, 256);
    std::memset(mctp, 0, 128);
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string line;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\n') {
            takeLine(line, listed, mctp);
            line.clear();
            continue;
        }
        // A line longer than any the file has is cut, not grown without bound.
        if (line.size() < 4096)
            line.push_back(char(c));
    }
    // Takes a last line that has no newline at its end.
    if (!line.empty())
        takeLine(line, listed, mctp);
    std::fclose(f);
    return true;
}

} // namespace mctp
