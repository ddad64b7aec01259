#pragma once
// Coarse digest of a capture: per block of 10,000 entries its first time stamp and the OR and
// AND of its sample bytes, so that drawing and run searches can decide a whole block per
// channel from two bits. Always in memory.

#include "core/data/jXListBase.h"

#include <cstdint>
#include <memory>

class CaptureLists;

class CaptureSummary
{
public:
    static constexpr uint64_t kBlockEntries = 10000;

    CaptureSummary();
    ~CaptureSummary();
    CaptureSummary(const CaptureSummary &) = delete;
    CaptureSummary &operator=(const CaptureSummary &) = delete;

    void Clear();
    // Rebuilds the digest from readable capture lists. false when stopped (*pfStop set).
    bool Build(const CaptureLists &lists, const bool *pfStop = nullptr);

    uint64_t BlockCount() const { return m_pTimeStamps->GetCount(); }
    bool IsEmpty() const { return m_pTimeStamps->IsEmpty(); }
    // Channel c constant at level over block k (both its OR and AND bits equal the level).
    // False for blocks past the end of the digest and channels beyond the sample width.
    bool BlockConstantAt(uint64_t k, uint32_t c, int level) const;

    std::unique_ptr<jXListBase<uint64_t>> m_pTimeStamps; // first time stamp of each block
    std::unique_ptr<jXListBase<uint8_t>> m_pOrBytes;     // OR of the block's sample bytes
    std::unique_ptr<jXListBase<uint8_t>> m_pAndBytes;    // AND of the block's sample bytes
    uint16_t m_u16ChannelBits = 16;
    uint16_t m_u16SampleBytes = 2;
};
