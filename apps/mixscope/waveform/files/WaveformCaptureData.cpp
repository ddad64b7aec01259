/*
 * Writes a capture's elements to a stream in one fixed layout and puts elements read from such a
 * stream back into the capture lists. WriteCaptureData stores count and width, then the time
 * stamps, then hands over to one of three sample writers, chosen by which block files the request
 * names. Bytes already written stay in the stream when a writer gives up, so a false result means
 * the output is incomplete. In the other direction CaptureListsSink needs BeginData first, since
 * that empties the lists and sets their width before anything is appended.
 */
#include "apps/mixscope/waveform/files/WaveformCaptureData.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/records/capture/SWFilterBlockFiles.h"
#include "apps/mixscope/records/view/ViewSection.h"
#include "common/stream/jXDataStream.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint64_t kChunk = uint64_t(jx::section::kChunkBytes);

// Turns work done into a progress value counted from what the word held at construction. Set
// stores an absolute value: half-way through part 1 it is base + 1500 + 750. Anything another
// writer adds to the word meanwhile is overwritten by the next Set.
class Progress
{
public:
    Progress(std::atomic<int> *word, uint64_t total) : m_word(word), m_base(word ? word->load() : 0), m_total(total) {}
    void Set(int part, uint64_t done) const
    {
        // The long double keeps 1500 x done from overflowing and keeps the fraction until the
        // final cut to a whole number. A total of 0 is skipped, as it would divide by zero.
        if (m_word && m_total > 0)
            *m_word = int(m_base + int64_t(part) * 1500 + int64_t(1500 * (long double)done / m_total));
    }

private:
    std::atomic<int> *m_word;
    int64_t m_base;
    uint64_t m_total;
};

bool Stopped(const CaptureDataWrite &w)
{
    return w.stop && *w.stop;
}

// Samples first .. first + n - 1 of the lists, W bytes each, into out.
void CopyListSamples(const CaptureLists &lists, uint64_t first, uint64_t n, uint8_t *out)
{
    const uint16_t W = lists.m_u16SampleBytes;
    for (uint64_t i = 0; i < n; ++i)
        std::memcpy(out + i * W, lists.Sample(first + i), W);
}

// Writes the half-open range from .. to - 1; an empty or reversed range writes nothing and
// succeeds.
bool WriteListSamples(jXDataStream &s, const CaptureDataWrite &w, uint64_t from, uint64_t to, const Progress &p)
{
    const uint16_t W = w.lists.m_u16SampleBytes;
    // Whole samples per chunk, so no sample is split between two writes. W must not be 0 here.
    const uint64_t per = kChunk / W;
    // No larger than the range: most saved captures are short, some empty.
    std::vector<uint8_t> chunk(size_t(std::min(per, to > from ? to - from : 0)) * W);
    for (uint64_t i = from; i < to;) {
        const uint64_t n = std::min(per, to - i);
        CopyListSamples(w.lists, i, n, chunk.data());
        s.writeRawData(reinterpret_cast<const char *>(chunk.data()), int(n * W));
        i += n;
        // Counted from w.first, not from `from`, so progress carries on when this writes only the
        // tail after the block files.
        p.Set(1, i - w.first);
        if (n == per && Stopped(w))
            return false;
    }
    return true;
}

// The section's samples, from the unfiltered block files where they cover the range; a block
// file that cannot be read gives the lists' samples of its part, so the stored count holds.
bool WriteUnfilteredSamples(jXDataStream &s, const CaptureDataWrite &w, const Progress &p)
{
    const uint16_t W = w.lists.m_u16SampleBytes;
    // Needs a count of at least 1, which WriteCaptureData checks; with 0 the last index would
    // wrap.
    const uint64_t B = swfilter::BlockSamples(W), last = w.first + w.count - 1;
    const uint64_t covered = std::min<uint64_t>(uint64_t(w.filterSize), w.lists.EntryCount());
    std::vector<uint8_t> chunk(size_t(B) * W);
    for (uint64_t k = 0; B > 0 && k * B < covered; ++k) {
        const uint64_t begin = k * B, len = swfilter::BlockLength(k, covered, W);
        // The part of this block that was asked for. With blocks of 100, 300 covered elements and
        // 150 .. 349 requested, block 1 gives 150 .. 199, block 2 gives 200 .. 299 and the lists
        // give 300 .. 349.
        const uint64_t lo = std::max(w.first, begin), hi = std::min(last, begin + len - 1);
        if (lo > hi)
            continue;
        const uint64_t n = hi - lo + 1;
        if (!w.unfiltered->ReadUnfilteredRange(k, lo - begin, n, W, chunk.data()))
            CopyListSamples(w.lists, lo, n, chunk.data());
        s.writeRawData(reinterpret_cast<const char *>(chunk.data()), int(n * W));
        p.Set(1, hi + 1 - w.first);
    }
    // Elements past what the filter produced come from the lists.
    return WriteListSamples(s, w, std::max(w.first, covered), last + 1, p);
}

bool WriteFilteredSamples(jXDataStream &s, const CaptureDataWrite &w, const Progress &p)
{
    const uint16_t W = w.lists.m_u16SampleBytes;
    const uint64_t n = w.count, blocks = swfilter::BlockCount(n, W);
    std::vector<uint64_t> stamps(size_t(swfilter::BlockSamples(W)));
    std::vector<uint8_t> samples(stamps.size() * W);
    for (uint64_t k = 0; k < blocks; ++k) {
        const uint64_t len = swfilter::BlockLength(k, n, W);
        // ReadFiltered fills time stamps too; they are dropped here because WriteCaptureData has
        // already written the stamps from the lists.
        if (!w.filtered->IsFilteredWhole(k, len, W) || !w.filtered->ReadFiltered(k, len, W, stamps.data(), samples.data()))
            return false;
        s.writeRawData(reinterpret_cast<const char *>(samples.data()), int(len * W));
        p.Set(1, k * swfilter::BlockSamples(W) + len);
    }
    return true;
}

} // namespace

// The count is stored in 32 bits, so the caller has to refuse larger ranges beforehand, as
// onSaveLAW does.
bool WriteCaptureData(jXDataStream &s, const CaptureDataWrite &w)
{
    const uint16_t W = w.lists.m_u16SampleBytes;
    s << qint32(w.count) << qint32(W);
    const Progress p(w.progress, w.count);
    // With a count of 0 and first 0 this wraps to the largest value, so the loop and the sample
    // step both test the count first.
    const uint64_t per = kChunk / 8, last = w.first + w.count - 1;
    std::vector<uint64_t> chunk(static_cast<size_t>(std::min(per, w.count)));
    for (uint64_t i = w.first; w.count > 0 && i <= last;) {
        const uint64_t n = std::min(per, last + 1 - i);
        for (uint64_t k = 0; k < n; ++k)
            chunk[k] = w.lists.TimeStamp(i + k);
        // The stored range is clipped to the requested times: an end element is shortened to
        // them, never stretched, and the order of the time stamps holds.
        if (i == w.first && w.firstTime != ~0ull && w.firstTime > chunk[0] &&
            (w.count == 1 || w.firstTime < w.lists.TimeStamp(w.first + 1)))
            chunk[0] = w.firstTime;
        // Stamps 100, 200, 300 with requested times 150 and 250 are stored as 150, 200, 250. A
        // lastTime of 180 would fall before 200 and is ignored.
        if (i + n - 1 == last && w.count > 1 && w.lastTime != ~0ull) {
            // When the last element opens a new chunk, its predecessor has already been written
            // out and must be fetched from the lists again.
            const uint64_t before = n > 1 ? chunk[n - 2] : w.lists.TimeStamp(last - 1);
            if (w.lastTime > before && w.lastTime < chunk[n - 1])
                chunk[n - 1] = w.lastTime;
        }
        // Converted in place, and only after the clipping, which compares numbers in the machine's
        // own byte order.
        qToLittleEndian<quint64>(chunk.data(), qsizetype(n), chunk.data());
        s.writeRawData(reinterpret_cast<const char *>(chunk.data()), int(n * 8));
        i += n;
        p.Set(0, i - w.first);
        if (n == per && Stopped(w))
            return false;
    }
    bool ok = true;
    if (w.count > 0) {
        if (w.filtered)
            ok = WriteFilteredSamples(s, w, p);
        else if (w.unfiltered && w.filterSize > 0)
            ok = WriteUnfilteredSamples(s, w, p);
        else
            ok = WriteListSamples(s, w, w.first, last + 1, p);
    }
    return ok && s.status() == jXDataStream::Ok;
}

CaptureListsSink::CaptureListsSink(CaptureLists &lists, std::function<void(int32_t, int64_t)> prepare)
    : m_lists(lists), m_prepare(std::move(prepare))
{
}

// The flag is set before the lists are emptied, so after a failed read Begun() tells whether the
// old capture is already gone. The result is false when prepare did not give the lists the width
// the data have.
bool CaptureListsSink::BeginData(int64_t n, int32_t bytes)
{
    m_fBegun = true;
    m_lists.Clear();
    m_prepare(bytes, n);
    return m_lists.m_u16SampleBytes == bytes;
}

// Keeps the last time stamp in step with what has been appended; an empty block must return early,
// as ts[n - 1] would lie before the array.
void CaptureListsSink::TimeStamps(const uint64_t *ts, int64_t n)
{
    if (n <= 0)
        return;
    m_lists.m_pTimeStamps->AppendArray(ts, int32_t(n));
    m_lists.m_i64LastTimeStamp = int64_t(ts[n - 1]);
}

// The size is in bytes, not elements.
void CaptureListsSink::Samples(const uint8_t *samples, int64_t bytes)
{
    m_lists.m_pSamples->AppendArray(samples, int32_t(bytes));
}

int64_t CaptureListsSink::Records(jXDataStream &s, int64_t n, std::atomic<int> *progress)
{
    return int64_t(m_lists.LoadRecords(n, s, progress));
}
