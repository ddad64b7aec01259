#pragma once
// The value of one hexadecimal digit, either case; -1 for any other character. Takes a char,
// a QChar's unicode() or any other code unit.

#include <cstdint>

constexpr int HexDigitValue(uint32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}
