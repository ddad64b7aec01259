/*
 * Unpacks a nibble-packed stream, in which a repeating slot list says what comes next, into logic
 * changes, 12-bit analog records and a trigger time. Setup builds the slot list, the logic bit
 * table and the records, and must precede either conversion. ConvertStream decodes one ring in
 * memory; ConvertDevices spools the instruments to files, lines them up by trigger frame and reads
 * them in step, slot by slot. Both advance the analog sample index at the highest channel's slot,
 * and load the calibration before closing the records.
 */
#include "apps/mixscope/logicanalyser/capture/convert/ZuvFrameDecoder.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"
#include "apps/mixscope/logicanalyser/capture/convert/ConvertCommon.h"
#include "apps/mixscope/logicanalyser/capture/convert/DeviceSpool.h"
#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

ZuvFrameDecoder::ZuvFrameDecoder() = default;

// The records belong to whoever took them; records never taken go with the decoder.
ZuvFrameDecoder::~ZuvFrameDecoder() { delete[] m_pRecords; }

// Clearing the member keeps the destructor and the next Setup from deleting what the caller now
// owns. Without records both conversions return early, so a new Setup has to come before the next
// one.
AnalogChannelData *ZuvFrameDecoder::TakeRecords()
{
    AnalogChannelData *records = m_pRecords;
    m_pRecords = nullptr;
    return records;
}

// Both byte tables are kept as pointers and read at the end of a conversion, by LoadCalibration,
// so they must stay alive until then. Either may be null.
void ZuvFrameDecoder::Setup(uint32_t laMask, uint32_t dsoMask, int64_t laRate, int64_t dsoRate,
                            const uint8_t *calibration, const uint8_t *correction, int instruments)
{
    m_i64LaRate = laRate;
    m_i64DsoRate = dsoRate;
    m_uiLaMask = laMask;
    m_uiDsoMask = dsoMask;
    m_pCalibration = calibration;
    m_pCorrection = correction;
    const ZuvSlotLayout layout = BuildZuvSlotLayout(laMask, dsoMask, laRate, dsoRate);
    m_BitMap.reset(new uint16_t[65536]);
    // The stream packs the logic channels in use side by side; the table spreads packed bit k to
    // channel logicList[k]. With logicList {3, 5}, the packed value 0b10 becomes 0x20. Working out
    // all 65536 values once saves the loop over channels for each sample.
    for (uint32_t v = 0; v < 65536; ++v) {
        uint16_t sample = 0;
        for (size_t k = 0; k < layout.logicList.size(); ++k)
            if (v & (1u << k))
                sample = static_cast<uint16_t>(sample | (1u << layout.logicList[k]));
        m_BitMap[v] = sample;
    }
    // Deletes records that were not taken, so earlier pointers to them end here. Each instrument
    // gets 16 records.
    delete[] m_pRecords;
    m_iRecordCount = 16 * std::clamp(instruments, 1, 8);
    m_pRecords = new AnalogChannelData[static_cast<size_t>(m_iRecordCount)];
    m_iGroupDepth = layout.groupDepth;
    m_iLogicNibbles = layout.logicNibbles;
    m_iAnalogNibbles = 3 * layout.adcGroups;
    m_SlotList = layout.slotList;
    m_u64TrigTime = 0;
    m_fTrigFound = false;
}

namespace {

// The low half of a byte comes first: in 0x21, nibble 0 is 1 and nibble 1 is 2.
uint32_t Nibble(const uint8_t *data, uint64_t n) { return (n & 1) ? data[n / 2] >> 4 : data[n / 2] & 0x0F; }

// Joins three nibbles, lowest first, into 12 bits. In the bytes 0x21 0x43, position 0 gives 0x321
// and position 1 gives 0x432. The second byte read always holds the third nibble, so nothing
// beyond the value is touched.
uint32_t AnalogAt(const uint8_t *data, uint64_t n)
{
    return (n & 1) ? (data[n / 2] >> 4) + 16u * data[n / 2 + 1] : data[n / 2] + 256u * (data[n / 2 + 1] & 0x0F);
}

void PutSample(uint8_t *to, uint16_t v)
{
    to[0] = static_cast<uint8_t>(v);
    to[1] = static_cast<uint8_t>(v >> 8);
}

} // namespace

// Slot counts of one period: analog slots E, logic slots F, the highest channel entry H, the
// slots S of the first analog channel, and the nibbles of a period.
struct ZuvFrameDecoder::Counts
{
    int64_t E = 0, F = 0, S = 0;
    int32_t H = 0;
    int64_t frameNibbles = 0;
};

// A period is one run through the slot list. Empty slots count in E because they take 3 nibbles
// like other analog slots, though they carry no channel. The list 1, 2, 1, 2, 0 with 4 logic
// nibbles gives E = 4, F = 1, S = 2, H = 2 and 3 x 4 + 4 = 16 nibbles.
ZuvFrameDecoder::Counts ZuvFrameDecoder::CountSlots() const
{
    Counts c;
    int32_t first = -1;
    for (int32_t e : m_SlotList) {
        if (e == 0) {
            ++c.F;
            continue;
        }
        ++c.E;
        if (e != kZuvEmptySlot) {
            c.H = std::max(c.H, e);
            if (first < 0)
                first = e;
        }
    }
    // This is the number of samples per period of the first channel. It sizes the buffers of all
    // channels.
    for (int32_t e : m_SlotList)
        c.S += e == first ? 1 : 0;
    c.frameNibbles = 3 * c.E + m_iLogicNibbles * c.F;
    return c;
}

// At most one channel of each converter group: the one-channel scale applies.
bool ZuvFrameDecoder::SingleChannelGroups() const
{
    int32_t seen[2] = {-1, -1};
    for (int32_t e : m_SlotList) {
        if (e <= 0 || e == kZuvEmptySlot)
            continue;
        // Entries 1 to 8 belong to one group, higher ones to the other. A channel may fill several
        // slots and still counts once, hence the comparison with the entry already seen.
        const int g = (e - 1) < 8 ? 0 : 1;
        if (seen[g] >= 0 && seen[g] != e)
            return false;
        seen[g] = e;
    }
    return true;
}

// Positions count nibbles, so each byte offset passed in is doubled. The slot and the sample index
// t carry on from one ring segment to the next; a wrap does not restart the period.
void ZuvFrameDecoder::ConvertStream(const uint8_t *data, uint64_t bytes, CaptureLists &lists, uint64_t ringStart,
                                    uint64_t ringEnd, uint64_t triggerOffset, uint64_t ringSize, uint32_t inputOptions)
{
    m_fTrigFound = false;
    m_u64TrigTime = 0;
    if (m_SlotList.empty() || !m_pRecords)
        return;
    const Counts n = CountSlots();
    const int64_t frameNibbles = n.frameNibbles;
    // One period is added so that a started one fits. With S = 2, 16 nibbles per period and 800
    // bytes this is 2 x (1600 / 16 + 1) = 202 samples per channel.
    const uint64_t C = frameNibbles > 0 ? static_cast<uint64_t>(n.S) * (2 * bytes / static_cast<uint64_t>(frameNibbles) + 1) : 0;
    std::vector<bool> clipped(static_cast<size_t>(m_iRecordCount), false);
    for (int r = 0; r < m_iRecordCount; ++r) {
        const int32_t entry = r + 1;
        const bool occurs = std::find(m_SlotList.begin(), m_SlotList.end(), entry) != m_SlotList.end();
        m_pRecords[r].samples.assign(occurs ? static_cast<size_t>(C) : 0, 0);
    }
    lists.Clear();
    lists.SetChannelBits(16);
    lists.m_i64LastTimeStamp = -1;

    // The period stays a floating-point number because it need not be whole: at 300 MHz it is
    // 3333.33 ps, and adding a rounded value would make the time drift.
    const double period = 1e12 / static_cast<double>(std::max<int64_t>(1, m_i64LaRate));
    double logicTime = 0.0;
    bool anyLogic = false;
    uint8_t last[2] = {0, 0};
    uint64_t t = 0;
    size_t slot = 0;
    const uint64_t trigger = 2 * triggerOffset;
    for (const auto &[begin, end] : RingSegments(2 * ringStart, 2 * ringEnd, 2 * ringSize, 2 * bytes)) {
        uint64_t pos = begin;
        while (pos < end) {
            const int32_t e = m_SlotList[slot];
            if (e != 0) {
                // A value cut by the segment's end is not decoded. The slot does not advance, so
                // the next segment starts with the same one. The test of t against C stops before
                // the buffers overflow.
                if (end - pos < 3 || t >= C)
                    break;
                if (e != kZuvEmptySlot) {
                    const uint32_t v = AnalogAt(data, pos);
                    AnalogChannelData &rec = m_pRecords[e - 1];
                    if (t < rec.samples.size())
                        rec.samples[static_cast<size_t>(t)] = static_cast<int16_t>(v);
                    // 0 and 4095 are the ends of the 12-bit range, so such a reading marks the
                    // channel as clipped.
                    if (v == 0 || v == 4095)
                        clipped[static_cast<size_t>(e - 1)] = true;
                }
                pos += 3;
                // The highest channel's slot closes the sample for all channels, so the others of
                // the same round have to stand before it in the slot list.
                if (e == n.H)
                    ++t;
            } else {
                if (end - pos < static_cast<uint64_t>(m_iLogicNibbles))
                    break;
                uint32_t packed = 0;
                // The first nibble is the lowest: 5 followed by 1 gives 0x15.
                for (int32_t k = 0; k < m_iLogicNibbles; ++k)
                    packed |= Nibble(data, pos + static_cast<uint64_t>(k)) << (4 * k);
                pos += static_cast<uint64_t>(m_iLogicNibbles);
                uint8_t sample[2];
                PutSample(sample, MapLogic(packed));
                // Stores changes only. The comparison value moves on only when the sample was
                // accepted, so a refused change is tried again at the next logic slot if it still
                // differs.
                if ((!anyLogic || std::memcmp(sample, last, 2) != 0)
                    && AppendAfterLast(lists, static_cast<uint64_t>(logicTime), sample)) {
                    anyLogic = true;
                    std::memcpy(last, sample, 2);
                }
                logicTime += period;
            }
            slot = (slot + 1) % m_SlotList.size();
            // Tested after the slot has been consumed, so the time is that of the slot's end. The
            // test on begin keeps a segment that starts behind the trigger from matching at once.
            // Logic time is preferred, and the analog sample count serves when there are no logic
            // slots.
            if (!m_fTrigFound && pos >= trigger && begin <= trigger) {
                m_fTrigFound = true;
                m_u64TrigTime = n.F > 0 ? static_cast<uint64_t>(logicTime) : SamplesToPs(t, m_i64DsoRate);
            }
        }
    }
    AppendEndSample(lists, n.F > 0, n.E > 0, last, SamplesToPs(t, m_i64DsoRate), static_cast<uint64_t>(logicTime));
    LoadCalibration(inputOptions, SingleChannelGroups());
    for (int r = 0; r < m_iRecordCount; ++r)
        FinishRecord(m_pRecords[r], static_cast<int64_t>(t), m_fTrigFound, m_u64TrigTime, m_i64DsoRate,
                     clipped[static_cast<size_t>(r)]);
}

namespace {

// One instrument's spooled nibbles from a start to an end nibble, read in blocks.
class SpoolNibbles
{
public:
    // An end before the beginning is raised to it, so left never starts out negative. The buffer
    // is allocated with the first load, not here.
    SpoolNibbles(QFile &file, int64_t begin, int64_t end, int64_t blockBytes)
        : file_(file), pos_(begin), end_(std::max(begin, end)), block_(static_cast<size_t>(std::max<int64_t>(blockBytes, 16)))
    {
    }
    int64_t left() const { return end_ - pos_; }
    int64_t position() const { return pos_; }
    // Bytes that cannot be read count as 0. The end is not checked here, so callers have to ask
    // left first.
    uint32_t take()
    {
        const int64_t byte = pos_ / 2;
        if (byte < first_ || byte >= first_ + fill_)
            load(byte);
        const uint8_t b = byte - first_ < fill_ ? buffer_[static_cast<size_t>(byte - first_)] : 0;
        const uint32_t v = (pos_ & 1) ? b >> 4 : b & 0x0F;
        ++pos_;
        return v;
    }
    uint32_t take(int nibbles)
    {
        uint32_t v = 0;
        for (int k = 0; k < nibbles; ++k)
            v |= take() << (4 * k);
        return v;
    }

private:
    void load(int64_t byte)
    {
        if (buffer_.empty())
            buffer_.resize(block_);
        first_ = byte;
        // The window is emptied before the seek, so a failure leaves no bytes of the previous
        // block to be taken for the new one.
        fill_ = 0;
        if (file_.seek(byte))
            fill_ = std::max<qint64>(0, file_.read(reinterpret_cast<char *>(buffer_.data()), static_cast<qint64>(buffer_.size())));
    }

    QFile &file_;
    int64_t pos_;
    int64_t end_;
    size_t block_;
    std::vector<uint8_t> buffer_;
    int64_t first_ = 0;
    int64_t fill_ = 0;
};

// The whole frames from `begin` on, without the frames of zero nibbles at the end of the data.
int64_t FramesWithData(QFile &file, int64_t begin, int64_t frames, int64_t frameNibbles)
{
    constexpr int64_t kLookBytes = 65536;
    // The search runs backwards in blocks of whole frames and stops at the last frame with a
    // nonzero nibble. A frame larger than a block still counts as one, since the loop would make
    // no progress with zero frames.
    const int64_t perBlock = std::max<int64_t>(1, 2 * kLookBytes / frameNibbles);
    std::vector<uint8_t> bytes;
    while (frames > 0) {
        const int64_t f0 = std::max<int64_t>(0, frames - perBlock);
        const int64_t n0 = begin + f0 * frameNibbles, n1 = begin + frames * frameNibbles;
        // A frame may start in the middle of a byte, so the first byte is rounded down and the end
        // rounded up. With n0 = 7, reading starts at byte 3 and nibble 7 is found at index 7 - 6 =
        // 1. Bytes missing after a short read stay 0.
        bytes.assign(static_cast<size_t>((n1 + 1) / 2 - n0 / 2), 0);
        // When the data cannot be read, the frames still in question are kept.
        if (!file.seek(n0 / 2) || file.read(reinterpret_cast<char *>(bytes.data()), static_cast<qint64>(bytes.size())) <= 0)
            return frames;
        for (int64_t f = frames - 1; f >= f0; --f)
            for (int64_t n = begin + f * frameNibbles; n < begin + (f + 1) * frameNibbles; ++n)
                if (Nibble(bytes.data(), static_cast<uint64_t>(n - (n0 / 2) * 2)) != 0)
                    return f + 1;
        frames = f0;
    }
    return 0;
}

} // namespace

// All instruments are spooled before anything is decoded, because both the buffer size and the
// alignment need figures from every spool. After that the instruments share one slot position, one
// logic clock and one sample index.
void ZuvFrameDecoder::ConvertDevices(int instruments, LaConversionSource &source, CaptureLists &lists,
                                     uint32_t inputOptions, char *chunk, uint64_t chunkSize)
{
    m_fTrigFound = false;
    m_u64TrigTime = 0;
    const int n = std::clamp(instruments, 1, std::max(1, m_iRecordCount / 16));
    const int width = CombinedSampleBits(n);
    lists.Clear();
    lists.SetChannelBits(static_cast<uint16_t>(width));
    lists.m_i64LastTimeStamp = -1;
    const Counts c = CountSlots();
    if (m_SlotList.empty() || !m_pRecords || c.frameNibbles <= 0)
        return;
    const int64_t fn = c.frameNibbles;

    std::vector<std::unique_ptr<DeviceSpool>> spools;
    bool trigValid = true;
    int64_t largest = 0;
    for (int j = 0; j < n; ++j) {
        spools.push_back(std::make_unique<DeviceSpool>());
        // The chunk buffer serves one instrument after the other, with at most 32768 bytes per
        // read.
        spools.back()->Fill(source, j, chunk, std::min<uint64_t>(chunkSize, 32768));
        trigValid = trigValid && spools.back()->TriggerFound();
        largest = std::max(largest, spools.back()->SpooledBytes());
    }
    source.ReportReadDone();

    // The largest spool sizes the buffers of all instruments, since their records are filled by
    // the same index t.
    const uint64_t C = static_cast<uint64_t>(c.S) * (2 * static_cast<uint64_t>(largest) / static_cast<uint64_t>(fn) + 1);
    std::vector<bool> clipped(static_cast<size_t>(m_iRecordCount), false);
    for (int r = 0; r < m_iRecordCount; ++r) {
        const bool occurs = r / 16 < n && std::find(m_SlotList.begin(), m_SlotList.end(), r % 16 + 1) != m_SlotList.end();
        m_pRecords[r].samples.assign(occurs ? static_cast<size_t>(C) : 0, 0);
    }
    // Each value is 5000 times the number of lower channels in use among the first instrument's
    // records 0 to 7, so it needs the sample buffers assigned above. With channels 0 and 2 in use,
    // records 0 to 3 get 0, 5000, 5000 and 10000. Records 8 to 15 repeat these values.
    for (int k = 0; k < 8 && m_iRecordCount >= 16; ++k) {
        int32_t before = 0;
        for (int r = 0; r < k; ++r)
            before += m_pRecords[r].samples.empty() ? 0 : 1;
        m_pRecords[k].sourceValue = m_pRecords[k + 8].sourceValue = 5000 * before;
    }

    // Alignment in whole frames on the trigger frames, with a cascade lead of 2j + 1 frames.
    std::vector<int64_t> frame(static_cast<size_t>(n));
    int64_t Z = INT64_MAX;
    for (int j = 0; j < n; ++j) {
        frame[static_cast<size_t>(j)] = std::max<int64_t>(0, spools[static_cast<size_t>(j)]->TriggerPosition()) / fn;
        Z = std::min(Z, frame[static_cast<size_t>(j)]);
    }
    auto lead = [&](int j) { return j >= 1 ? 2 * j + 1 : 0; };
    int64_t L = 0;
    for (int j = 0; j < n; ++j) {
        // L is the shift that keeps every start at or after the spool's beginning. With trigger
        // frames 10 and 12, instrument 1 comes to 12 - 10 - 3 = -1, so L becomes 1 and the
        // instruments start at frames 1 and 0. A larger L only moves starts later, so those
        // already checked stay valid.
        const int64_t u = frame[static_cast<size_t>(j)] + L - Z - lead(j);
        if (u < 0)
            L -= u;
    }
    std::vector<std::unique_ptr<SpoolNibbles>> readers;
    for (int j = 0; j < n; ++j) {
        DeviceSpool &spool = *spools[static_cast<size_t>(j)];
        // If one instrument has no trigger there is nothing to align on, and all of them start
        // from the front of their spools.
        int64_t begin = trigValid ? fn * (frame[static_cast<size_t>(j)] + L - Z - lead(j)) : 0;
        const int64_t A = spool.StartAddress();
        if (A != 0)
            begin += fn - (A * 65504) % fn;
        const int64_t total = 2 * spool.SpooledBytes();
        // A start past the spool gives no samples and no read outside it.
        const int64_t frames = (spool.Ready() && begin < total) ? FramesWithData(spool.File(), begin, (total - begin) / fn, fn) : 0;
        // The reader gets whole frames only, so an instrument runs out at the start of a period
        // and not between two slots.
        readers.push_back(std::make_unique<SpoolNibbles>(spool.File(), begin, begin + frames * fn, (fn * 10240 + 1) / 2));
    }

    const size_t bytes = lists.m_u16SampleBytes;
    std::vector<uint8_t> sample(bytes, 0), previous(bytes, 0);
    std::vector<bool> active(static_cast<size_t>(n), true);
    std::vector<int64_t> delivered(static_cast<size_t>(n), 0);
    // An absolute nibble position in instrument 0's spool, to be compared with the reader's own
    // position.
    const int64_t trigAt = spools[0]->TriggerPosition() + L * fn;
    const double period = 1e12 / static_cast<double>(std::max<int64_t>(1, m_i64LaRate));
    double logicTime = 0.0;
    bool anyLogic = false;
    uint64_t t = 0;
    size_t slot = 0;
    // Each turn takes the same slot from every instrument still active. The loop ends when none is
    // left or the sample buffers are full.
    while (t < C) {
        const int32_t e = m_SlotList[slot];
        const int need = e == 0 ? m_iLogicNibbles : 3;
        bool anyActive = false;
        for (int j = 0; j < n; ++j) {
            SpoolNibbles &in = *readers[static_cast<size_t>(j)];
            if (active[static_cast<size_t>(j)] && in.left() < need) {
                // This instrument's data ended: it adds nothing more, the others go on.
                active[static_cast<size_t>(j)] = false;
                // The length is noted per instrument, so that a short one is not stretched to the
                // length of the longest. Its logic bits read 0 from here on.
                delivered[static_cast<size_t>(j)] = static_cast<int64_t>(t);
                PutSample(sample.data() + 2 * j, 0);
            }
            if (!active[static_cast<size_t>(j)])
                continue;
            anyActive = true;
            if (e == 0) {
                PutSample(sample.data() + 2 * j, MapLogic(in.take(m_iLogicNibbles)));
            } else {
                const uint32_t v = in.take(3);
                if (e != kZuvEmptySlot) {
                    // Entries start at 1 and each instrument has 16 records: entry 3 of instrument
                    // 1 is record 16 + 3 - 1 = 18.
                    const size_t r = static_cast<size_t>(16 * j + e - 1);
                    AnalogChannelData &rec = m_pRecords[r];
                    if (t < rec.samples.size())
                        rec.samples[static_cast<size_t>(t)] = static_cast<int16_t>(v);
                    if (v == 0 || v == 4095)
                        clipped[r] = true;
                }
            }
            // Instrument 0 alone sets the trigger time, and only when all instruments have a valid
            // trigger.
            if (j == 0 && trigValid && !m_fTrigFound && in.position() >= trigAt) {
                m_fTrigFound = true;
                m_u64TrigTime = c.F > 0 ? static_cast<uint64_t>(logicTime) : SamplesToPs(t, m_i64DsoRate);
            }
        }
        if (!anyActive)
            break;
        if (e == 0) {
            if ((!anyLogic || sample != previous) && AppendAfterLast(lists, static_cast<uint64_t>(logicTime), sample.data())) {
                previous = sample;
                anyLogic = true;
            }
            logicTime += period;
        }
        // Advanced after the inner loop, because every instrument must store this slot under the
        // same index.
        if (e == c.H)
            ++t;
        slot = (slot + 1) % m_SlotList.size();
    }
    // Instruments that lasted to the end get the final count.
    for (int j = 0; j < n; ++j)
        if (active[static_cast<size_t>(j)])
            delivered[static_cast<size_t>(j)] = static_cast<int64_t>(t);
    AppendEndSample(lists, c.F > 0, c.E > 0, previous.data(), SamplesToPs(t, m_i64DsoRate), static_cast<uint64_t>(logicTime));
    LoadCalibration(inputOptions, SingleChannelGroups());
    for (int r = 0; r < m_iRecordCount; ++r) {
        const int64_t count = r / 16 < n ? delivered[static_cast<size_t>(r / 16)] : static_cast<int64_t>(t);
        FinishRecord(m_pRecords[r], count, m_fTrigFound, m_u64TrigTime, m_i64DsoRate, clipped[static_cast<size_t>(r)]);
    }
}

namespace {

// The bytes are copied because some offsets, such as 257, are not multiples of 4 and could not be
// read through a float pointer. The value is taken in the host's byte order.
double FloatAt(const uint8_t *record, int at)
{
    float v;
    std::memcpy(&v, record + at, 4);
    return static_cast<double>(v);
}

} // namespace

// Each instrument has a 512-byte block in both tables. A block counts as calibration only if byte
// 256 is 0xAA or 0xAB; without that mark, or without a table, the fixed defaults apply.
void ZuvFrameDecoder::LoadCalibration(uint32_t inputOptions, bool fSingle)
{
    for (int i = 0; i < m_iRecordCount && m_pRecords; ++i) {
        AnalogChannelData &rec = m_pRecords[i];
        const int d = i / 16, c = i % 16;
        const bool sense = (inputOptions & (i < 8 ? 0x1000u : 0x2000u)) != 0;
        const uint8_t *cal = m_pCalibration ? m_pCalibration + 512 * d : nullptr;
        const uint8_t *corr = m_pCorrection ? m_pCorrection + 512 * d : nullptr;
        bool defaults = !cal || (cal[256] != 0xAA && cal[256] != 0xAB);
        if (!defaults) {
            // The table holds the zero level with the opposite sign. The floats for channel 2 lie
            // at byte 72, or at 200 with sense set.
            rec.zeroLevel = -FloatAt(cal, 4 * (c + (sense ? 48 : 16)));
            rec.offset = 0.0;
            // With one channel per group the scale comes from a second set behind the mark byte.
            // For channel 2 that is byte 265, or 329 with sense set, instead of 8 or 136.
            rec.scale = fSingle ? FloatAt(cal, (sense ? 321 : 257) + 4 * c) : FloatAt(cal, 4 * (c + (sense ? 32 : 0)));
            // A marked block may still hold zeros; a scale of 0 would flatten every reading, so
            // the defaults step in.
            defaults = rec.zeroLevel == 0.0 && rec.offset == 0.0 && rec.scale == 0.0;
        }
        // The correction refines a valid calibration and is never combined with the defaults. It
        // needs its own mark, 0xAA at byte 128.
        if (!defaults && corr && corr[128] == 0xAA)
            rec.offset = FloatAt(corr, 4 * (c + (sense ? 16 : 0)));
        if (defaults) {
            rec.zeroLevel = sense ? 2036.967443 : 2039.854842;
            rec.offset = 0.0;
            rec.scale = sense ? -0.006291004 : -0.012472655;
        }
        // sourceValue is not among the fields reset here, since ConvertDevices has set it before
        // this call.
        rec.reserved = 0.0;
        rec.probeFactor = 1;
        rec.channelByte = 0;
        rec.inputFlags = 0;
    }
}
