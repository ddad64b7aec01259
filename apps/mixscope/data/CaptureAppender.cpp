#include "apps/mixscope/data/CaptureAppender.h"

#include <algorithm>

namespace {
// 8,192 entries of the usual widths (80 KiB) stay in cache between flushes; wide samples
// keep the buffer near 256 KiB.
constexpr uint64_t kEntries = 8192;
constexpr uint64_t kSampleBufferBytes = 262144;
} // namespace

CaptureAppender::CaptureAppender(CaptureLists &lists)
    : m_lists(lists), m_uSampleBytes(lists.m_u16SampleBytes),
      m_uCapacity(std::max<uint64_t>(1, std::min(kEntries, kSampleBufferBytes / std::max<uint64_t>(1, m_uSampleBytes)))),
      m_i64LastTimeStamp(lists.m_i64LastTimeStamp), m_pTimeStamps(new uint64_t[m_uCapacity]),
      m_pSamples(new uint8_t[m_uCapacity * m_uSampleBytes])
{
}

void CaptureAppender::StoreSample(uint8_t *to, const uint8_t *sample) const
{
    std::memcpy(to, sample, m_uSampleBytes);
}

void CaptureAppender::Flush()
{
    if (m_uCount > 0)
        m_lists.AppendEntries(m_pTimeStamps.get(), m_pSamples.get(), m_uCount);
    m_uCount = 0;
}
