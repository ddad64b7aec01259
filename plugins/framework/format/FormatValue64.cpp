#include "plugins/framework/format/FormatValue64.h"

#include "common/plugin/PluginContract.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

uint64_t lowBits(uint64_t v, int bits) { return bits >= 64 ? v : v & ((uint64_t(1) << bits) - 1); }

// The `count` lowest digits of v in base 2^shift (upper case), most significant first: v has no
// more digits than that (it is masked to the bit count the digit count comes from).
size_t fixedDigits(char *out, uint64_t v, int shift, size_t count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const uint64_t mask = (uint64_t(1) << shift) - 1;
    for (size_t i = count; i-- > 0; v >>= shift)
        out[i] = kDigits[v & mask];
    return count;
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
    if (!text || size == 0)
        return 0;
    v = lowBits(v, rules.valueBits);
    bits = std::clamp(bits, 1, rules.valueBits);
    if (flags & kCfgGray)
        v ^= v >> 1;
    else if (flags & kCfgGrayToBinary)
        v = GrayCodeToBinary(v, rules.grayBits);
    const uint64_t m = lowBits(v, bits);
    const uint64_t whole = rules.decimalAndNameUnmasked ? v : m;
    // Digits that fit the caller's text go straight there (the common case); what does not fit
    // is formatted aside and cut, as CopyText cuts.
    const auto digits = [&](int shift, size_t count) -> int {
        if (count >= size)
            return -1;
        fixedDigits(text, m, shift, count);
        text[count] = 0;
        return int(count);
    };
    char s[72]; // 64 binary digits, or a name of at most 8 bytes
    size_t n = 0;
    int direct = -1;
    switch (radix) {
    case kRadixHex:
        if ((direct = digits(4, size_t((bits + 3) / 4))) >= 0)
            return direct;
        n = fixedDigits(s, m, 4, size_t((bits + 3) / 4));
        break;
    case kRadixDec: {
        const std::to_chars_result r = std::to_chars(text, text + size - 1, whole);
        if (r.ec == std::errc()) {
            *r.ptr = 0;
            return int(r.ptr - text);
        }
        n = size_t(std::to_chars(s, s + sizeof s, whole).ptr - s);
        break;
    }
    case kRadixOct:
        if ((direct = digits(3, size_t((bits + 2) / 3))) >= 0)
            return direct;
        n = fixedDigits(s, m, 3, size_t((bits + 2) / 3));
        break;
    case kRadixBin:
        if ((direct = digits(1, size_t(bits))) >= 0)
            return direct;
        n = fixedDigits(s, m, 1, size_t(bits));
        break;
    case kRadixAscii: {
        const uint32_t b = uint32_t(whole & 0xFF);
        if (b < 0x80) {
            // An entry may fill all 8 bytes with no NUL; it never runs into the next one.
            const char *name = (names ? names : DefaultCharNames())[b];
            const void *end = std::memchr(name, 0, kCharNameSize);
            n = end ? size_t(static_cast<const char *>(end) - name) : kCharNameSize;
            std::memcpy(s, name, n);
        } else {
            s[0] = '<';
            n = 1 + fixedDigits(s + 1, b, 4, 2);
            std::memcpy(s + n, "h>", 2);
            n += 2;
        }
        break;
    }
    default:
        break;
    }
    // As CopyText: what fits, NUL-terminated.
    n = std::min(n, size - 1);
    std::memcpy(text, s, n);
    text[n] = 0;
    return int(n);
}

int FormatValue64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                  size_t size, CharNameTable names)
{
    return FormatValueWith(kValueRules64, flags, uint64_t(low) | uint64_t(high) << 32, radix, bits, text, size,
                           names);
}

int FormatValueDefault64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                         size_t size)
{
    return FormatValueWith(kValueRulesShared64, flags, uint64_t(low) | uint64_t(high) << 32, radix, bits, text,
                           size, ReportCharNames());
}

int FormatValueLabel64(uint32_t flags, uint32_t low, uint32_t high, uint32_t radix, int bits, char *text,
                       size_t size)
{
    return FormatValueWith(kValueRulesShared64, flags, uint64_t(low) | uint64_t(high) << 32, radix, bits, text,
                           size, DefaultCharNames());
}

void FormatBinary64(char *text, int maxDigits, uint64_t value)
{
    if (maxDigits >= 0)
        FormatBinary(text, size_t(maxDigits) + 1, value);
}
