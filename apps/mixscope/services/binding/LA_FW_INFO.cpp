/*
 * Decodes the block's words, tests the tag and replaces a damaged first half.
 */
#include "apps/mixscope/services/binding/LA_FW_INFO.h"

#include <cstring>

uint32_t LA_FW_INFO::word(int i) const
{
    // Least significant byte first: 17 62 94 96 hex gives 0x96946217.
    const uint8_t *p = bytes + 4 * i;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool LA_FW_INFO::firstHalfValid() const
{
    for (int i = 0; i < 8; ++i)
        if (word(i) != kTag)
            return false;
    return true;
}

void LA_FW_INFO::preferSecondHalfWhenFirstDamaged()
{
    if (word(0) != kTag)
        std::memcpy(bytes, bytes + kHalfBytes, kHalfBytes);
}
