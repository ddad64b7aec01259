#pragma once
// The capture data of a section and of the swap data, written the one way: the element count,
// the sample width, the time stamps in 1 MiB chunks, then the samples in 1 MiB chunks, from the
// capture lists or from the software glitch filter's block files.

#include "apps/mixscope/records/view/ViewSection.h"

#include <atomic>
#include <cstdint>
#include <functional>

class CaptureLists;
class SWFilterBlockFiles;
class jXDataStream;

struct CaptureDataWrite
{
    CaptureLists &lists;
    uint64_t first = 0;          // first element written
    uint64_t count = 0;          // elements written
    std::atomic<int> *progress = nullptr;     // rises by 1500 over the time stamps and 1500 over the samples
    bool *stop = nullptr;        // polled after each full chunk
    uint64_t firstTime = ~0ull;  // written in place of the first time stamp (all-ones: none)
    uint64_t lastTime = ~0ull;   // written in place of the last time stamp (all-ones: none)
    // Samples 0 .. filterSize - 1 from the unfiltered block files (the section's samples).
    const SWFilterBlockFiles *unfiltered = nullptr;
    int64_t filterSize = 0;
    // All samples from the filtered block files (the swap data); a missing file ends the write.
    const SWFilterBlockFiles *filtered = nullptr;
};

// False when the stop flag ended the data, a filtered block file was missing or the stream
// refused the bytes.
bool WriteCaptureData(jXDataStream &s, const CaptureDataWrite &w);

// Data read from a section or swap data into the lists: the width and storage chosen (prepare)
// before the first byte, the lists growing with what arrives.
class CaptureListsSink final : public jx::section::ViewSectionSink
{
public:
    CaptureListsSink(CaptureLists &lists, std::function<void(int32_t, int64_t)> prepare);
    bool BeginData(int64_t n, int32_t bytes) override;
    void TimeStamps(const uint64_t *ts, int64_t n) override;
    void Samples(const uint8_t *samples, int64_t bytes) override;
    int64_t Records(jXDataStream &s, int64_t n, std::atomic<int> *progress) override;
    bool Begun() const { return m_fBegun; }

private:
    CaptureLists &m_lists;
    std::function<void(int32_t, int64_t)> m_prepare;
    bool m_fBegun = false;
};
