/*
 * ANDs one channel mask into another in place, with a single word operation for the four usual
 * sizes and a byte loop with zero fill for the rest.
 */
#include "apps/mixscope/widgets/WideValue.h"

#include <algorithm>
#include <cstring>

namespace {

template <typename Word>
void andWords(uint8_t *into, const uint8_t *from)
{
    // Copying through memcpy allows for caller's bytes that are not aligned for Word.
    Word a, b;
    std::memcpy(&a, into, sizeof a);
    std::memcpy(&b, from, sizeof b);
    a &= b;
    std::memcpy(into, &a, sizeof a);
}

} // namespace

WideValue &WideValue::AndWith(const WideValue &other)
{
    if (other.m_uSize >= m_uSize) {
        switch (m_uSize) {
        case 2: andWords<uint16_t>(m_pBytes, other.m_pBytes); return *this;
        case 4: andWords<uint32_t>(m_pBytes, other.m_pBytes); return *this;
        case 8: andWords<uint64_t>(m_pBytes, other.m_pBytes); return *this;
        case 16: andWords<unsigned __int128>(m_pBytes, other.m_pBytes); return *this;
        default: break;
        }
    }
    // Also reached when the other mask is shorter: 8 bytes against 4 ANDs bytes 0-3 and clears
    // bytes 4-7.
    const std::size_t common = std::min(m_uSize, other.m_uSize);
    for (std::size_t i = 0; i < common; ++i)
        m_pBytes[i] &= other.m_pBytes[i];
    if (common < m_uSize)
        std::memset(m_pBytes + common, 0, m_uSize - common);
    return *this;
}
