#pragma once
// A channel-mask value of any width over the caller's bytes (2, 4, 8 or 16 bytes for 16, 32,
// 64 or 128 channels; other sizes allowed).

#include <cstddef>
#include <cstdint>

class WideValue
{
public:
    WideValue(void *bytes, std::size_t size)
        : m_pBytes(static_cast<uint8_t *>(bytes)), m_uSize(size) {}

    // ANDs the other mask into this one over this value's size. Bytes this value has beyond the
    // other's size are cleared: a channel the other mask does not name is not in it.
    WideValue &AndWith(const WideValue &other);

    uint8_t *Bytes() const { return m_pBytes; }
    std::size_t Size() const { return m_uSize; }

private:
    uint8_t *m_pBytes;
    std::size_t m_uSize;
};
