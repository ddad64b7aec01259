/*
 * Converts a row of '0', '1' and 'X' characters to and from the text a user types or reads. Both
 * output routines first examine the pattern in groups of four from the least significant end,
 * because a group that is only partly 'X' has no single hexadecimal digit. The parser builds the
 * row from the same end: each binary or hexadecimal group goes in at the low end after the earlier
 * groups have moved up. The length must be set beforehand, and every routine that uses it holds it
 * to 0..64 before indexing.
 */
#include "common/triggers/BitPattern.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace jx::triggers {

namespace {

// 'B' needs no test of its own, because the binary suffix already lies within A-F. Lowercase
// letters fail here, so the text must be in capitals first.
bool IsTokenChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == 'H' || c == 'X';
}

bool IsSeparator(char c) { return c == ' ' || c == ','; }

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

} // namespace

BitPattern::BitPattern() { std::memset(characters, 'X', sizeof characters); }

void BitPattern::SetLength(int32_t n, bool keepLowEnd)
{
    n = n < 0 ? 0 : (n > kMaxLength ? kMaxLength : n);
    const int32_t old = length < 0 ? 0 : (length > kMaxLength ? kMaxLength : length);
    if (n > old) {
        // Widening 10X1 to six characters gives XX10X1 here and 10X1XX in the other branch. The
        // move comes before the fill, which would otherwise overwrite the old leading characters.
        if (keepLowEnd) {
            std::memmove(characters + (n - old), characters, size_t(old));
            std::memset(characters, 'X', size_t(n - old));
        } else {
            std::memset(characters + old, 'X', size_t(n - old));
        }
    } else if (keepLowEnd) {
        // Drops the first old - n characters, so 10X1 cut to two becomes X1. Without keepLowEnd
        // nothing has to move: the shorter length alone leaves 10.
        std::memmove(characters, characters + (old - n), size_t(n));
    }
    length = n;
}

bool BitPattern::toText(char *out, int base) const
{
    const int n = length < 0 ? 0 : (length > kMaxLength ? kMaxLength : length);

    // Groups of four from the least significant end; the first holds n mod 4 when that is not 0.
    bool mixed = false;
    for (int end = n; end > 0; end -= 4) {
        const int begin = end >= 4 ? end - 4 : 0;
        int xs = 0;
        for (int i = begin; i < end; ++i)
            xs += characters[i] == 'X';
        // In XX1010 the groups are 1010 and XX, so it is not mixed; 10X1 is, with one 'X' in four.
        if (xs != 0 && xs != end - begin)
            mixed = true;
    }

    if (base == 2 || mixed) {
        std::memcpy(out, characters, size_t(n));
        out[n] = 'b';
        out[n + 1] = '\0';
    } else if (base == 10) {
        // Only the last 32 characters count, printed as a signed 32-bit number.
        uint32_t word = 0;
        // An 'X' counts as 0, so a pattern of only 'X' prints as 0, and 1101 prints as 13. The
        // result can be negative only from 32 characters on.
        for (int i = 0; i < n; ++i)
            word = (word << 1) | uint32_t(characters[i] == '1');
        std::snprintf(out, size_t(n) + 2, "%d", int32_t(word));
    } else if (base == 16) {
        static const char kDigits[] = "0123456789ABCDEF";
        int o = 0;
        // The leading group may be short: XX1010 starts with a group of two and prints as XAh.
        const int first = n % 4 == 0 ? 4 : n % 4;
        for (int begin = 0, width = first; begin < n; begin += width, width = 4) {
            int value = 0;
            bool allX = true;
            for (int i = begin; i < begin + width; ++i) {
                allX = allX && characters[i] == 'X';
                value = (value << 1) | (characters[i] == '1');
            }
            out[o++] = allX ? 'X' : kDigits[value];
        }
        out[o++] = 'h';
        out[o] = '\0';
    }
    return true;
}

bool BitPattern::fromText(const char *text)
{
    if (text == nullptr || *text == '\0')
        return false;

    const int n = length < 0 ? 0 : (length > kMaxLength ? kMaxLength : length);
    while (IsSeparator(*text))
        ++text;
    // The whole text is read: a 64-bit value in binary groups is longer than any fixed copy.
    std::string s(text);
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');

    // Positions that no group reaches stay '0', so 1b in a pattern of four gives 0001.
    std::memset(characters, '0', sizeof characters);
    int placed = 0;
    auto reject = [&] {
        std::memset(characters, 'X', size_t(n));
        return false;
    };
    // Moves the characters placed so far `shift` positions to the left.
    auto shiftPlaced = [&](int shift) {
        if (shift > 0 && placed > 0)
            std::memmove(characters + n - placed - shift, characters + n - placed, size_t(placed));
    };

    size_t pos = 0;
    for (;;) {
        const size_t begin = pos;
        while (pos < s.size() && IsTokenChar(s[pos]))
            ++pos;
        const std::string token = s.substr(begin, pos - begin);
        // A final B is the binary suffix even where it could be a digit: 3B is rejected as binary,
        // while 3Bh is a hexadecimal value.
        const char suffix = token.empty() ? '\0' : token.back();

        if (suffix == 'B') {
            const std::string bits = token.substr(0, token.size() - 1);
            for (char c : bits)
                if (c != '0' && c != '1' && c != 'X')
                    return reject();
            // Limited to the free positions, so neither the shift nor the copy can run past the
            // front of the pattern. With eight characters, 10b 11b places 10, moves it two to the
            // left and adds 11, giving 00001011.
            const int k = std::min<int>(int(bits.size()), n - placed);
            shiftPlaced(k);
            std::memcpy(characters + n - k, bits.data(), size_t(k));
            placed += k;
        } else if (suffix == 'H') {
            const std::string digits = token.substr(0, token.size() - 1);
            for (char c : digits)
                if (!(c == 'X' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
                    return reject();
            const int bits = std::min<int>(int(digits.size()) * 4, n - placed);
            shiftPlaced(bits);
            int at = n - bits;
            // When the bit count is not a multiple of four, the first digit gives only its low
            // bits: 3Fh in a pattern of six takes two bits of the 3 and four of the F.
            int w = bits % 4 == 0 ? 4 : bits % 4;
            for (int d = 0; d < (bits + 3) / 4; ++d, w = 4) {
                const char c = digits[size_t(d)];
                for (int b = w - 1; b >= 0; --b)
                    characters[at++] = c == 'X' ? 'X' : (((HexValue(c) >> b) & 1) ? '1' : '0');
            }
            placed += bits;
        } else {
            // Decimal: the whole token is the number, read as a signed 32-bit long would be.
            int64_t value = 0;
            for (char c : token) {
                if (c < '0' || c > '9')
                    return reject();
                value = value * 10 + (c - '0');
                // Clamping after each digit keeps a long number from overflowing the 64-bit value.
                if (value > INT32_MAX)
                    value = INT32_MAX;
            }
            // Every position is rewritten, so a decimal token replaces groups placed before it and
            // ends the reading. With eight characters, 13 becomes 00001101. A text of blanks only
            // arrives here as an empty token with value 0.
            for (int i = 0; i < n; ++i) {
                const int bit = n - 1 - i;
                characters[i] = bit < 32 && ((uint64_t(value) >> bit) & 1) ? '1' : '0';
            }
            return true;
        }

        if (pos >= s.size())
            return true;
        ++pos;   // the one character after the token
        while (pos < s.size() && IsSeparator(s[pos]))
            ++pos;
        // Trailing blanks or commas end the value; read as a further (empty, decimal 0) token
        // they would wipe what was typed.
        if (pos >= s.size())
            return true;
    }
}

bool BitPattern::toCString(char *out, int) const
{
    if (!out)
        return true;
    const int n = length < 0 ? 0 : (length > kMaxLength ? kMaxLength : length);
    const int groups = (n + 3) / 4;
    // The most significant group takes what is left over the groups of four.
    const auto groupRange = [n, groups](int g, int *begin, int *end) {
        *end = n - 4 * (groups - 1 - g);
        *begin = *end - 4 < 0 ? 0 : *end - 4;
    };
    bool mixed = false;
    for (int g = 0; g < groups && !mixed; ++g) {
        int b = 0, e = 0;
        groupRange(g, &b, &e);
        int x = 0;
        for (int i = b; i < e; ++i)
            x += characters[i] == 'X' ? 1 : 0;
        mixed = x != 0 && x != e - b;
    }
    if (mixed) {
        std::memcpy(out, characters, size_t(n));
        out[n] = '\0';
        return true;
    }
    int k = 0;
    for (int g = 0; g < groups; ++g) {
        int b = 0, e = 0;
        groupRange(g, &b, &e);
        // One character decides for the whole group, since mixed groups have already been ruled
        // out.
        if (characters[b] == 'X') {
            out[k++] = 'X';
            continue;
        }
        unsigned v = 0;
        for (int i = b; i < e; ++i)
            v = v << 1 | (characters[i] == '1' ? 1u : 0u);
        out[k++] = "0123456789ABCDEF"[v & 0xF];
    }
    out[k] = '\0';
    return true;
}

} // namespace jx::triggers
