#pragma once
// A growable array of u32 values that a plug-in owns and hands out by pointer: the result arrays
// of the oscilloscope-side exports. The pointer stays valid until the next size change.

#include <cstdint>
#include <vector>

class VoUIntArray
{
public:
    VoUIntArray() = default;
    VoUIntArray(const VoUIntArray &) = delete;
    VoUIntArray &operator=(const VoUIntArray &) = delete;

    // Grows (or shrinks) to hold `count` elements; new ones are 0.
    void SetSize(int64_t count) { m_data.resize(count > 0 ? size_t(count) : 0); }
    int64_t Size() const { return int64_t(m_data.size()); }
    uint32_t *Data() { return m_data.data(); }
    uint32_t &operator[](int64_t i) { return m_data[size_t(i)]; }
    // The array's own word, kept for its owner.
    uint32_t &Extra() { return m_extra; }

private:
    std::vector<uint32_t> m_data;
    uint32_t m_extra = 0;
};
