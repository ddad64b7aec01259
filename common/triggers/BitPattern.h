// A value whose single bits may be don't-care: a row of '0', '1' and 'X', one per bit, most
// significant first, with its text forms (10X1b binary, 3Xh hexadecimal with X as four
// don't-care bits, 13 decimal). Trigger condition editors and filter pages type and show their
// values through it; a character other than 'X' sets a mask bit, a '1' a value bit.
#pragma once

#include <cstdint>

namespace jx::triggers {

struct BitPattern
{
    static constexpr int32_t kMaxLength = 64;

    // 64 'X' characters, length 0: the user sets the length it needs.
    BitPattern();

    // Writes the text of the pattern (base 2, 10 or 16) NUL-terminated into out, which holds at
    // least length + 2 bytes. A group of four (counted from the least significant end) that
    // mixes 'X' with other characters forces the binary form; any other base writes nothing.
    // Always true.
    bool toText(char *out, int base) const;

    // Replaces the characters in use by the value of a Latin-1 text; the length stays. False
    // for an empty text (pattern untouched) or a rejected token (pattern all 'X').
    bool fromText(const char *text);

    // The short display form of the pattern in base 16, NUL-terminated into out (at least
    // length + 1 bytes): one hexadecimal digit or 'X' per group of four counted from the least
    // significant end, no suffix; when a group mixes 'X' with other characters, the pattern
    // characters themselves. Always true.
    bool toCString(char *out, int base) const;

    // Makes the pattern n characters long (n is held to 0..64). keepLowEnd: the old characters
    // stay at the least significant end, widened with 'X' in front or losing their most
    // significant characters; otherwise they stay in front, widened with 'X' behind or losing
    // their least significant characters.
    void SetLength(int32_t n, bool keepLowEnd);

    char characters[kMaxLength];
    char terminator = '\0';
    int32_t length = 0;
};

} // namespace jx::triggers
