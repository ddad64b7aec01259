/*
 * Appends samples to a waveform view's time and sample lists in rising time order, bringing each
 * value to the lists' fixed width.
 */
#include "apps/mixscope/protocol/capture/PAWaveSink.h"

#include "core/data/CaptureLists.h"

#include <algorithm>
#include <cstring>
#include <vector>

uint64_t PAListWaveSink::Advance(uint64_t position, const void *value, int width)
{
    if (!m_pLists)
        return position;
    const int64_t last = m_pLists->m_i64LastTimeStamp;
    if (!CaptureLists::Follows(last, position))
        return uint64_t(last);
    const size_t bytes = m_pLists->m_u16SampleBytes;
    uint8_t small[8] = {};
    std::vector<uint8_t> large;
    uint8_t *sample = small;
    // Samples of up to 8 bytes use the stack buffer; both buffers start zeroed, so a short or null
    // value is padded with zeros.
    if (bytes > sizeof small) {
        large.assign(bytes, 0);
        sample = large.data();
    }
    if (value && width > 0)
        std::memcpy(sample, value, std::min(bytes, size_t(width)));
    if (!m_pLists->AppendEntry(position, sample))
        return last < 0 ? position : uint64_t(last);
    return position;
}

void PAListWaveSink::Reset()
{
    if (m_pLists)
        m_pLists->Clear();
}
