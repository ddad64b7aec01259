/*
 * Copies from a borrowed buffer at a moving position; after one read too long it stays failed
 * until Init starts it over.
 */
#include "apps/mixscope/services/protocol/ByteReader.h"

#include <cstring>

ByteReader &ByteReader::Init(const void *bytes, int32_t n)
{
    data = static_cast<const uint8_t *>(bytes);
    length = n < 0 ? 0 : n;
    position = 0;
    littleEndian = false;
    failed = false;
    return *this;
}

void ByteReader::Read(void *dest, uint32_t n)
{
    if (n == 0)
        return;
    // The 64-bit sum cannot wrap for a large n.
    if (failed || !data || position < 0 || uint64_t(position) + n > uint64_t(length)) {
        std::memset(dest, 0, n);
        failed = true;
        return;
    }
    std::memcpy(dest, data + position, n);
    position += int32_t(n);
}
