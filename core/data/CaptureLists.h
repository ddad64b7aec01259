#pragma once
// The capture of one waveform view, transition-compressed: a list of time stamps (ps) and a
// list of sample bytes, one entry for the first sample and one for every change of value.
// Entry i holds its value from ts[i] up to ts[i + 1].

#include "core/data/HugePageAllocator.h"
#include "core/data/jXListBase.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class jXDataStream;

class CaptureLists
{
public:
    CaptureLists();
    ~CaptureLists();
    CaptureLists(const CaptureLists &) = delete;
    CaptureLists &operator=(const CaptureLists &) = delete;

    void UseRamLists();
    void UseMappedLists();
    bool IsMapped() const { return m_fMapped; }
    void Clear();

    // Makes both lists readable, trying divisors 1, 2 and 4: a mapping that only succeeds
    // with 2 or 4 shows the first half or quarter of the capture. False when none works.
    bool PrepareForRead();

    // Channel bits: a power of two from 8 that divides 32,768; the byte count follows.
    void SetChannelBits(uint16_t bits);

    // Appends an entry when its time stamp is past the last one; false otherwise.
    bool AppendEntry(uint64_t ts, const uint8_t *sample);
    // AppendEntry over n entries (ts[k] with sample bytes from samples + k * m_u16SampleBytes),
    // the accepted ones stored in runs: the same list bytes for a fraction of the calls.
    // Returns the entries appended.
    uint64_t AppendEntries(const uint64_t *ts, const uint8_t *samples, uint64_t n);
    // The rule every writer follows: an entry is stored when its time stamp is past the last
    // one stored (last, -1 when none).
    static bool Follows(int64_t last, uint64_t ts) { return last < 0 || ts > uint64_t(last); }

    // Reads n records of a 64-bit time stamp and 2 sample bytes (the 16-channel form of older
    // files). progress rises by 3,000 in proportion. Returns the records appended.
    uint64_t LoadRecords(int64_t n, jXDataStream &stream, std::atomic<int> *progress);

    // Entries readable (the time-stamp count, as the lists report it).
    uint64_t EntryCount() const { return m_pTimeStamps->GetCount(); }
    uint64_t TimeStamp(uint64_t i) const { return *m_pTimeStamps->GetAt(i); }
    const uint8_t *Sample(uint64_t i) const { return m_pSamples->GetAt(i * m_u16SampleBytes); }
    // Level of channel c in entry i; 0 for channels beyond the sample width.
    int Level(uint64_t i, uint32_t c) const;
    // Copies the m_u16SampleBytes bytes of sample record `index` into dest. An index below 0 or
    // past the records the sample list holds gives zeros; a record that crosses a storage chunk
    // is copied piece by piece, in its byte order.
    void ReadFixedRecord(int32_t index, uint8_t *dest) const;
    // True when an append was lost (allocation or temporary file failed).
    bool HasFailed() const { return m_pTimeStamps->HasFailed() || m_pSamples->HasFailed(); }

    // Entries between two stamps of the sparse index: 64, eight cache lines of time stamps.
    static constexpr int kSparseShift = 6;

    std::unique_ptr<jXListBase<uint64_t>> m_pTimeStamps; // time stamps in ps
    std::unique_ptr<jXListBase<uint8_t>> m_pSamples;     // m_u16SampleBytes per entry
    uint16_t m_u16ChannelBits = 16;
    uint16_t m_u16SampleBytes = 2;
    int64_t m_i64LastTimeStamp = -1; // time stamp of the last entry appended; -1 when none

    // The time stamp of every 64th entry, taken as the entries are appended through the lists'
    // own operations (1/64 of the time-stamp list): the time search looks there first and then
    // reads a few cache lines of the capture. Only a hint: the search checks what it finds, so
    // entries appended to the lists directly cost speed, never a wrong answer.
    template <typename T>
    using HintVector = std::vector<T, jx::data::HugePageAllocator<T>>; // read at random: huge pages
    HintVector<uint64_t> m_vSparseStamps;
    // Buckets of equal time over the sparse stamps, laid out when the lists are made readable:
    // bucket b holds the index of the first sparse stamp at or after m_u64BucketStart +
    // b * m_u64BucketWidth, so one read tells the search which sparse stamps to look at.
    // Empty until then; a hint like the stamps themselves.
    HintVector<uint32_t> m_vTimeBuckets;
    uint64_t m_u64BucketStart = 0; // ps of bucket 0
    uint64_t m_u64BucketWidth = 1; // ps per bucket

private:
    // Notes the sparse stamps among n entries that are about to be appended from index `first`.
    void NoteSparseStamps(uint64_t first, const uint64_t *ts, uint64_t n);
    void LayOutTimeBuckets();
    void DropHints();

    bool m_fMapped = false;
};
