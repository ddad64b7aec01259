#pragma once
// A writer's buffer in front of CaptureLists::AppendEntries. A converter that finds one change
// at a time stores it here without a call into the lists, and the entries reach the lists in
// runs, so a mapped capture is written near the speed of the file itself. While an appender is
// open, its lists are written through it alone.

#include "core/data/CaptureLists.h"

#include <cstdint>
#include <cstring>
#include <memory>

class CaptureAppender
{
public:
    // Takes the lists' sample width and last time stamp: set the channel bits first.
    explicit CaptureAppender(CaptureLists &lists);
    ~CaptureAppender() { Flush(); }
    CaptureAppender(const CaptureAppender &) = delete;
    CaptureAppender &operator=(const CaptureAppender &) = delete;

    // CaptureLists::AppendEntry's rule and answer; the entry reaches the lists by the next Flush.
    bool Append(uint64_t ts, const uint8_t *sample)
    {
        if (!CaptureLists::Follows(m_i64LastTimeStamp, ts))
            return false;
        m_pTimeStamps[m_uCount] = ts;
        uint8_t *to = m_pSamples.get() + m_uCount * m_uSampleBytes;
        if (m_uSampleBytes == 2) // the usual 16 channels copy inline
            std::memcpy(to, sample, 2);
        else
            StoreSample(to, sample);
        m_i64LastTimeStamp = int64_t(ts);
        if (++m_uCount == m_uCapacity)
            Flush();
        return true;
    }

    // Hands the buffered entries to the lists; do this before they are prepared for reading.
    void Flush();

private:
    void StoreSample(uint8_t *to, const uint8_t *sample) const;

    CaptureLists &m_lists;
    uint64_t m_uSampleBytes;                 // bytes per entry, from the lists
    uint64_t m_uCapacity;                    // entries buffered before a flush
    uint64_t m_uCount = 0;                   // entries waiting
    int64_t m_i64LastTimeStamp;              // last time stamp accepted; -1 when none
    std::unique_ptr<uint64_t[]> m_pTimeStamps; // m_uCapacity time stamps (ps)
    std::unique_ptr<uint8_t[]> m_pSamples;     // m_uCapacity samples
};
