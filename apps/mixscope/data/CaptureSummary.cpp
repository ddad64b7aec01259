/*
 * Build reads the capture once and folds each sample into running OR and AND bytes, which go to
 * the lists when their block closes. BlockConstantAt then answers from one bit of each: a channel
 * held one level exactly when the two bits agree. Build clears the old digest first, so it can be
 * called again.
 */
#include "apps/mixscope/data/CaptureSummary.h"

#include "core/data/CaptureLists.h"
#include "core/data/jXListRAM.h"

#include <vector>

CaptureSummary::CaptureSummary()
    : m_pTimeStamps(new jXListRAM<uint64_t>()),
      m_pOrBytes(new jXListRAM<uint8_t>()),
      m_pAndBytes(new jXListRAM<uint8_t>())
{
}

CaptureSummary::~CaptureSummary() = default;

void CaptureSummary::Clear()
{
    m_pTimeStamps->Clear();
    m_pOrBytes->Clear();
    m_pAndBytes->Clear();
}

bool CaptureSummary::Build(const CaptureLists &lists, const bool *pfStop)
{
    Clear();
    m_u16ChannelBits = lists.m_u16ChannelBits;
    m_u16SampleBytes = uint16_t(m_u16ChannelBits / 8);
    const uint64_t n = lists.EntryCount();
    const uint16_t w = m_u16SampleBytes;
    std::vector<uint8_t> orBytes(w, 0), andBytes(w, 0xFF);
    for (uint64_t i = 0; i < n; ++i) {
        if (i % kBlockEntries == 0) {
            if (i > 0) {
                m_pOrBytes->AppendArray(orBytes.data(), w);
                m_pAndBytes->AppendArray(andBytes.data(), w);
                // Stopping here, before the next block's time stamp goes in, leaves all three
                // lists holding the same finished blocks.
                if (pfStop && *pfStop)
                    return false;
            }
            const uint64_t ts = lists.TimeStamp(i);
            m_pTimeStamps->Append(&ts);
            std::fill(orBytes.begin(), orBytes.end(), 0);
            std::fill(andBytes.begin(), andBytes.end(), 0xFF);
        }
        const uint8_t *s = lists.Sample(i);
        for (uint16_t b = 0; b < w; ++b) {
            orBytes[b] |= s[b];
            andBytes[b] &= s[b];
        }
    }
    // The loop closes a block only on meeting the next one, so the last is closed here: of 20,000
    // entries, block 0 closes at i = 10,000 and block 1 here.
    if (n > 0) {
        m_pOrBytes->AppendArray(orBytes.data(), w);
        m_pAndBytes->AppendArray(andBytes.data(), w);
    }
    return true;
}

bool CaptureSummary::BlockConstantAt(uint64_t k, uint32_t c, int level) const
{
    if (k >= BlockCount() || c >= uint32_t(m_u16SampleBytes) * 8)
        return false;
    // Channel 11 of block 3 with 2-byte samples: byte 3 * 2 + 1 = 7, bit 3.
    const uint64_t at = k * m_u16SampleBytes + (c >> 3);
    const int orBit = (*m_pOrBytes->GetAt(at) >> (c & 7)) & 1;
    const int andBit = (*m_pAndBytes->GetAt(at) >> (c & 7)) & 1;
    return orBit == level && andBit == level;
}
