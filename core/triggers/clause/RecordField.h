#pragma once
// A field of a clause-trigger record at a byte offset, read and written little-endian as the
// record keeps it: the protocol families address their own areas by offset.

#include "common/triggers/ClauseTrigRecord.h"

#include <cstdint>
#include <cstring>

namespace jx::triggers {

template <typename T>
T ReadAt(const ClauseTrigRecord &record, int offset)
{
    T value;
    std::memcpy(&value, RecordBytes(record) + offset, sizeof value);
    return value;
}

template <typename T>
void WriteAt(ClauseTrigRecord &record, int offset, T value)
{
    std::memcpy(RecordBytes(record) + offset, &value, sizeof value);
}

// The byte with the bit set or cleared.
inline uint8_t WithBit(uint8_t byte, uint8_t bit, bool on)
{
    return on ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

} // namespace jx::triggers
