#include "plugins/framework/format/FormatValue64.h"

#include "common/plugin/PluginContract.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

uint64_t lowBits(uint64_t v, int bits) { return bits >= 64 ? v : v & ((uint64_t(1) << bits) - 1); }

// Digits of v in base 2, 8, 10 or 16 (upper case), zero-padded to minDigits; returns the count.
// out holds at least 65 bytes.
size_t digitsOf(char *out, uint64_t v, int base, size_t minDigits)
{
    char buf[64];
    const size_t n = size_t(std::to_chars(buf, buf + sizeof buf, v, base).ptr - buf);
    const size_t pad = minDigits > n ? minDigits - n : 0;
    std::memset(out, '0', pad);
    for (size_t i = 0; i < n; ++i)
        out[pad + i] = buf[i] >= 'a' ? char(buf[i] - 'a' + 'A') : buf[i];
    return pad + n;
}

} // namespace

uint64_t GrayCodeToBinary(uint64_t gray, int bits)
{
    uint64_t v = lowBits(gray, std::clamp(bits, 1, 64));
    for (int shift = 1; shift < 64; shift <<= 1)
        v ^= v >> shift;
    return v;
}

int FormatValueWith(const ValueFormatRules &rules, uint32_t flags, uint64_t v, uint32_t radix, int bits,
                    char *text, size_t size, CharNameTable names)
{
    v = lowBits(v, rules.valueBits);
    bits = std::clamp(bits, 1, rules.valueBits);
    if (flags & kCfgGray)
        v ^= v >> 1;
    else if (flags & kCfgGrayToBinary)
        v = GrayCodeToBinary(v, rules.grayBits);
    const uint64_t m = lowBits(v, bits);
    const uint64_t whole = rules.decimalAndNameUnmasked ? v : m;
    char s[72] = {}; // 64 binary digits, or a name of at most 8 bytes
    switch (radix) {
    case kRadixHex:
        digitsOf(s, m, 16, size_t((bits + 3) / 4));
        break;
    case kRadixDec:
        digitsOf(s, whole, 10, 0);
        break;
    case kRadixOct:
        digitsOf(s, m, 8, size_t((bits + 2) / 3));
        break;
    case kRadixBin:
        digitsOf(s, m, 2, size_t(bits));
        break;
    case kRadixAscii: {
        const uint32_t b = uint32_t(whole & 0xFF);
        if (b < 0x80) {
            // An entry may fill all 8 bytes with no NUL; it never runs into the next one.
            const char *name = (names ? names : DefaultCharNames())[b];
            const void *end = std::memchr(name, 0, kCharNameSize);
            std::memcpy(s, name, end ? size_t(static_cast<const char *>(end) - name) : kCharNameSize);
        } else {
            s[0] = '<';
            const size_t n = 1 + digitsOf(s + 1, b, 16, 2);
            std::memcpy(s + n, "h>", 2);
        }
        break;
    }
    default:
        break;
    }
    return int(CopyText(text, size, s));
}

int FormatValue64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                  size_t size, CharNameTable names)
{
    return FormatValueWith(kValueRules64, flags, uint64_t(low) | uint64_t(high) << 32, radix, bits, text, size,
                           names);
}
