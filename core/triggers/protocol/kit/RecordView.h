#pragma once
// A trigger record seen as the little-endian fields the protocol families keep in it. Every
// write of a bit field reads the byte (or word) first and changes only its own bits, so bits a
// family leaves alone keep whatever the record held.

#include "common/triggers/ClauseTrigRecord.h"

#include <cstdint>
#include <cstring>

namespace jx::triggers::kit {

class RecordView
{
public:
    explicit RecordView(ClauseTrigRecord &record) : m_bytes(RecordBytes(record)) {}

    uint8_t *Bytes() const { return m_bytes; }
    uint8_t U8(int offset) const { return m_bytes[offset]; }
    uint16_t U16(int offset) const { return Read<uint16_t>(offset); }
    uint32_t U32(int offset) const { return Read<uint32_t>(offset); }
    uint64_t U64(int offset) const { return Read<uint64_t>(offset); }
    int32_t I32(int offset) const { return Read<int32_t>(offset); }

    void SetU8(int offset, uint8_t value) { m_bytes[offset] = value; }
    void SetU16(int offset, uint16_t value) { Write(offset, value); }
    void SetU32(int offset, uint32_t value) { Write(offset, value); }
    void SetU64(int offset, uint64_t value) { Write(offset, value); }
    void SetI32(int offset, int32_t value) { Write(offset, value); }

    bool Bit(int offset, int bit) const { return (m_bytes[offset] >> bit) & 1u; }
    void SetBit(int offset, int bit, bool on)
    {
        m_bytes[offset] = on ? uint8_t(m_bytes[offset] | (1u << bit)) : uint8_t(m_bytes[offset] & ~(1u << bit));
    }
    // width bits of the byte from bit `shift` up.
    uint8_t Bits(int offset, int shift, int width) const
    {
        return uint8_t((m_bytes[offset] >> shift) & ((1u << width) - 1u));
    }
    void SetBits(int offset, int shift, int width, uint32_t value)
    {
        const uint32_t mask = ((1u << width) - 1u) << shift;
        m_bytes[offset] = uint8_t((m_bytes[offset] & ~mask) | ((value << shift) & mask));
    }
    // The same for a 16-bit word.
    uint16_t Bits16(int offset, int shift, int width) const
    {
        return uint16_t((U16(offset) >> shift) & ((1u << width) - 1u));
    }
    void SetBits16(int offset, int shift, int width, uint32_t value)
    {
        const uint32_t mask = ((1u << width) - 1u) << shift;
        SetU16(offset, uint16_t((U16(offset) & ~mask) | ((value << shift) & mask)));
    }

private:
    template <typename T>
    T Read(int offset) const
    {
        T value;
        std::memcpy(&value, m_bytes + offset, sizeof value);
        return value;
    }
    template <typename T>
    void Write(int offset, T value)
    {
        std::memcpy(m_bytes + offset, &value, sizeof value);
    }

    uint8_t *m_bytes;
};

} // namespace jx::triggers::kit
