#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstring>

namespace {
int32_t sizeWord(const uint8_t *block)
{
    int32_t n;
    std::memcpy(&n, block, 4);
    return n;
}
} // namespace

cProtocolFilter::cProtocolFilter(PAProtocolSession *session, uint8_t *block) : m_pBlock(block), m_pSession(session) {}

cProtocolFilter::~cProtocolFilter() = default;

int cProtocolFilter::BlockSize() const { return m_pBlock ? sizeWord(m_pBlock) : 0; }

bool cProtocolFilter::LoadFilter(const uint8_t *block)
{
    if (!m_pBlock || !block)
        return false;
    const int32_t size = BlockSize();
    if (sizeWord(block) != size || size < kOnOffset + 1)
        return false;
    std::memcpy(m_pBlock, block, size_t(size));
    return true;
}

int cProtocolFilter::SaveBlock(uint8_t *buffer, int n) const
{
    const int size = BlockSize();
    if (!m_pBlock || !buffer || size <= 0 || n < size)
        return 0;
    std::memcpy(buffer, m_pBlock, size_t(size));
    return size;
}

void cProtocolFilter::ResetBlock(int size)
{
    if (!m_pBlock || size < 4)
        return;
    std::memset(m_pBlock, 0, size_t(size));
    const int32_t n = size;
    std::memcpy(m_pBlock, &n, 4);
}

bool cProtocolFilter::IsEnabled() const { return m_pBlock && BlockSize() > kOnOffset && m_pBlock[kOnOffset] != 0; }
