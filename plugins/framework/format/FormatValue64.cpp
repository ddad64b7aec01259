#include "plugins/framework/format/FormatValue64.h"

#include <charconv>
#include <string>

namespace {

uint64_t binaryToGray64(uint64_t v) { return v ^ (v >> 1); }

uint64_t grayToBinary64(uint64_t v)
{
    for (int shift = 1; shift < 64; shift <<= 1)
        v ^= v >> shift;
    return v;
}

std::string digitsOf(uint64_t v, int base, size_t minDigits)
{
    char buf[72];
    auto r = std::to_chars(buf, buf + sizeof buf, v, base);
    std::string s(buf, r.ptr);
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    if (s.size() < minDigits)
        s.insert(0, minDigits - s.size(), '0');
    return s;
}

} // namespace

int FormatValue64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                  size_t size, CharNameTable names)
{
    uint64_t v = uint64_t(low) | uint64_t(high) << 32;
    if (flags & 0x1)
        v = binaryToGray64(v);
    else if (flags & 0x8)
        v = grayToBinary64(v);
    if (bits < 1)
        bits = 1;
    if (bits > 64)
        bits = 64;
    if (bits < 64)
        v &= (uint64_t(1) << bits) - 1;
    std::string s;
    switch (radix) {
    case 0:
        s = digitsOf(v, 16, size_t((bits + 3) / 4));
        break;
    case 1:
        s = digitsOf(v, 10, 0);
        break;
    case 2:
        s = digitsOf(v, 8, size_t((bits + 2) / 3));
        break;
    case 3:
        s = digitsOf(v, 2, size_t(bits));
        break;
    case 4: {
        const uint32_t b = uint32_t(v & 0xFF);
        if (b < 0x80)
            s = (names ? names : DefaultCharNames())[b];
        else
            s = "<" + digitsOf(b, 16, 2) + "h>";
        break;
    }
    default:
        break;
    }
    return int(CopyText(text, size, s.c_str()));
}
