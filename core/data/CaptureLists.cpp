/*
 * Keeps a transition-compressed capture in two parallel lists, in memory or in mapped files.
 * Stamps and sample bytes are appended together, and every 64th stamp is copied into a sparse
 * index on the way. PrepareForRead then makes both lists readable and lays equal-time buckets over
 * that index. The sample width has to be set before the first append, because entry i is found at
 * byte i times the width.
 */
#include "core/data/CaptureLists.h"

#include "core/data/jXListMapFile.h"
#include "core/data/jXListRAM.h"
#include "common/stream/jXDataStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

CaptureLists::CaptureLists()
{
    UseRamLists();
}

CaptureLists::~CaptureLists() = default;

void CaptureLists::UseRamLists()
{
    m_pTimeStamps.reset();
    m_pSamples.reset();
    m_pTimeStamps.reset(new jXListRAM<uint64_t>());
    m_pSamples.reset(new jXListRAM<uint8_t>());
    m_fMapped = false;
    m_i64LastTimeStamp = -1;
    DropHints();
}

void CaptureLists::UseMappedLists()
{
    m_pTimeStamps.reset();
    m_pSamples.reset();
    m_pTimeStamps.reset(new jXListMapFile<uint64_t>());
    m_pSamples.reset(new jXListMapFile<uint8_t>());
    m_fMapped = true;
    m_i64LastTimeStamp = -1;
    DropHints();
}

void CaptureLists::Clear()
{
    m_pTimeStamps->Clear();
    m_pSamples->Clear();
    m_i64LastTimeStamp = -1;
    DropHints();
}

bool CaptureLists::PrepareForRead()
{
    // Both lists have to accept the same divisor: if the stamps map whole but the samples do not,
    // both are tried again at half.
    for (int32_t divisor : {1, 2, 4}) {
        if (m_pTimeStamps->PrepareRead(divisor) && m_pSamples->PrepareRead(divisor)) {
            LayOutTimeBuckets();
            return true;
        }
    }
    return false;
}

void CaptureLists::DropHints()
{
    m_vSparseStamps.clear();
    m_vTimeBuckets.clear();
}

void CaptureLists::LayOutTimeBuckets()
{
    m_vTimeBuckets.clear();
    m_vSparseStamps.shrink_to_fit(); // writing is over: no room kept for growth
    // As many buckets as sparse stamps among the readable entries: about one stamp a bucket.
    const uint64_t s = std::min<uint64_t>(m_vSparseStamps.size(), (EntryCount() + (uint64_t(1) << kSparseShift) - 1) >> kSparseShift);
    // Without two rising stamps there is no span to divide, and a bucket holds only a 32-bit
    // index; the table then stays empty.
    if (s < 2 || s > UINT32_MAX || m_vSparseStamps[s - 1] <= m_vSparseStamps[0])
        return;
    const uint64_t first = m_vSparseStamps[0];
    m_u64BucketStart = first;
    // Rounding the width up puts the last bucket start past the last stamp. Stamps 0, 100 and 250
    // give 250 / 3 + 1 = 84, starts 0, 84, 168 and 252, and buckets 0, 1, 2 and 3.
    m_u64BucketWidth = (m_vSparseStamps[s - 1] - first) / s + 1;
    m_vTimeBuckets.resize(size_t(s) + 1);
    uint64_t j = 0;
    for (uint64_t b = 0; b <= s; ++b) {
        const uint64_t room = UINT64_MAX - first;
        // The division tests for overflow before multiplying; a start that would pass 2^64 is held
        // at the maximum, so the starts never step back.
        const uint64_t t = b != 0 && m_u64BucketWidth > room / b ? UINT64_MAX : first + b * m_u64BucketWidth;
        while (j < s && m_vSparseStamps[j] < t)
            ++j;
        m_vTimeBuckets[size_t(b)] = uint32_t(j);
    }
}

void CaptureLists::SetChannelBits(uint16_t bits)
{
    // Rounds up to a power of two: 20 becomes 32 bits, 4 bytes. Stopping at 32,768 keeps the
    // doubling from wrapping to 0 and looping forever.
    uint16_t b = 8;
    while (b < bits && b < 32768)
        b = uint16_t(b * 2);
    m_u16ChannelBits = b;
    m_u16SampleBytes = uint16_t(b / 8);
}

bool CaptureLists::AppendEntry(uint64_t ts, const uint8_t *sample)
{
    if (!Follows(m_i64LastTimeStamp, ts))
        return false;
    // Runs before the append, while the count is still the index this entry will get.
    NoteSparseStamps(m_pTimeStamps->m_i64Count, &ts, 1);
    m_pTimeStamps->Append(&ts);
    m_pSamples->AppendArray(sample, m_u16SampleBytes);
    m_i64LastTimeStamp = int64_t(ts);
    return true;
}

void CaptureLists::NoteSparseStamps(uint64_t first, const uint64_t *ts, uint64_t n)
{
    constexpr uint64_t step = uint64_t(1) << kSparseShift;
    if (!m_vTimeBuckets.empty())
        m_vTimeBuckets.clear(); // laid out again when the lists are next made readable
    // Entries appended past the lists' operations leave the index short: it stays as it is.
    if (m_vSparseStamps.size() != (first + step - 1) >> kSparseShift)
        return;
    // k starts at the first entry whose index is a multiple of 64: with first = 100 it is 28,
    // entry 128. The outer mask turns 64 into 0 when first is itself a multiple.
    for (uint64_t k = (step - (first & (step - 1))) & (step - 1); k < n; k += step)
        m_vSparseStamps.push_back(ts[k]);
}

uint64_t CaptureLists::AppendEntries(const uint64_t *ts, const uint8_t *samples, uint64_t n)
{
    const uint64_t w = m_u16SampleBytes;
    // Pieces of at most 1 MiB of samples keep the lists' 32-bit counts far from overflow.
    const uint64_t piece = std::max<uint64_t>(1, std::min<uint64_t>(131072, 1048576 / std::max<uint64_t>(1, w)));
    int64_t last = m_i64LastTimeStamp;
    uint64_t appended = 0, k = 0;
    while (k < n) {
        // Stamps 5, 7, 7, 9 on an empty list store 5, 7 as one run, skip the repeat and store 9 as
        // a second; the result is 3.
        while (k < n && !Follows(last, ts[k]))
            ++k;
        const uint64_t start = k;
        while (k < n && k - start < piece && Follows(last, ts[k]))
            last = int64_t(ts[k++]);
        if (k == start)
            break;
        NoteSparseStamps(m_pTimeStamps->m_i64Count, ts + start, k - start);
        m_pTimeStamps->AppendArray(ts + start, int32_t(k - start));
        m_pSamples->AppendArray(samples + start * w, int32_t((k - start) * w));
        m_i64LastTimeStamp = last;
        appended += k - start;
    }
    return appended;
}

int CaptureLists::Level(uint64_t i, uint32_t c) const
{
    if (c >= uint32_t(m_u16SampleBytes) * 8)
        return 0;
    // Channel 10 is bit 2 of byte 1.
    return (Sample(i)[c >> 3] >> (c & 7)) & 1;
}

void CaptureLists::ReadFixedRecord(int32_t index, uint8_t *dest) const
{
    const uint64_t size = m_u16SampleBytes;
    // Widened before the multiplication: every 32-bit index addresses the list.
    const uint64_t offset = uint64_t(int64_t(index)) * size;
    if (index < 0 || offset + size > m_pSamples->GetCount()) {
        std::memset(dest, 0, size);
        return;
    }
    // Runs that end at the in-memory list's chunk borders; a mapped list is contiguous anyway.
    constexpr uint64_t kChunk = jXListRAM<uint8_t>::kChunkElements;
    for (uint64_t done = 0; done < size;) {
        const uint64_t at = offset + done;
        // The run ends at the chunk border at the latest, so the next one starts a new chunk.
        const uint64_t run = std::min(size - done, kChunk - at % kChunk);
        std::memcpy(dest + done, m_pSamples->GetAt(at), run);
        done += run;
    }
}

uint64_t CaptureLists::LoadRecords(int64_t n, jXDataStream &stream, std::atomic<int> *progress)
{
    constexpr int kBatch = 8192;
    constexpr int kRecord = 10;
    if (n <= 0)
        return 0;
    std::vector<char> buffer(size_t(kBatch) * kRecord);
    std::vector<uint64_t> stamps(kBatch);
    std::vector<uint8_t> samples(size_t(kBatch) * 2);
    const double step = 3000.0 * kBatch / double(n);
    double done = progress ? progress->load() : 0;
    uint64_t loaded = 0;
    int carried = 0; // bytes of a record cut by the end of a compressed block
    while (int64_t(loaded) < n) {
        // Carried bytes count towards the batch, so no read goes past record n.
        const int want = int(std::min<int64_t>(kBatch, n - int64_t(loaded))) * kRecord - carried;
        const int got = stream.readRawData(buffer.data() + carried, want);
        const int bytes = carried + (got > 0 ? got : 0);
        const int records = bytes / kRecord;
        // Fewer than 10 bytes are ever carried, so a read that returns nothing leaves no whole
        // record and ends the loop; a cut last record is dropped.
        if (records == 0 && got <= 0)
            break;
        // The batch goes to the lists in two runs rather than two calls per record.
        for (int r = 0; r < records; ++r) {
            const unsigned char *rec = reinterpret_cast<const unsigned char *>(buffer.data()) + r * kRecord;
            uint64_t ts = 0;
            for (int b = 7; b >= 0; --b)
                ts = (ts << 8) | rec[b]; // fixed records are little-endian memory images
            stamps[size_t(r)] = ts;
            samples[size_t(r) * 2] = rec[8];
            samples[size_t(r) * 2 + 1] = rec[9];
        }
        if (records > 0) {
            // Stamps go in as read, without the Follows test, and with 2 sample bytes each, so the
            // width has to be 2 for Sample to find them.
            NoteSparseStamps(m_pTimeStamps->m_i64Count, stamps.data(), uint64_t(records));
            m_pTimeStamps->AppendArray(stamps.data(), records);
            m_pSamples->AppendArray(samples.data(), records * 2);
            m_i64LastTimeStamp = int64_t(stamps[size_t(records) - 1]);
        }
        // 25 bytes give 2 records and carry 5, which move to the front for the next read to
        // complete.
        carried = bytes - records * kRecord;
        if (carried > 0)
            std::memmove(buffer.data(), buffer.data() + records * kRecord, size_t(carried));
        loaded += uint64_t(records);
        done += step;
        if (progress)
            *progress = int(done);
    }
    return loaded;
}
