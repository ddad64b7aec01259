/*
 * Decodes packed trace words into time-stamped value lists along several paths, all using the
 * layout, masks and period that setup computes. convert pulls chunks from the capture and hands
 * them to convertWords, while a Walk carries time and last value across chunk borders. nextRecord
 * steps through the buffer given to setInput and adds points to the lists named in setup as it
 * goes; finish then closes them from the same running total. convertBlock decodes one block with a
 * local clock, and mergeDevices works on the stacked devices' readers instead of raw words.
 * convert and mergeDevices leave the trigger that triggerTime reports.
 */
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"

#include "apps/mixscope/data/CaptureAppender.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr uint32_t kGap = 0x80000000u;
constexpr uint32_t kMark = 0x40000000u;   // trigger mark; on a gap word after data: end of data
constexpr uint32_t kStrobe = 0x20000000u; // strobe; in record iteration: event word
constexpr uint64_t kPicoseconds = 1000000000000ull;
// Growth of the value list beyond which a mode-2 capture is cut (bytes).
constexpr int64_t kValueListLimit = 0xF0000000ll;

// Copies bytes instead of casting the pointer, so a word may start at any address. The result
// takes the host's byte order and matches the little-endian words only on a little-endian host.
inline uint32_t load32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Shifting a 64-bit value by 64 is undefined in C++, hence the separate full-width case; 6 gives
// 0x3F and 0 gives 0.
inline uint64_t lowBits(uint32_t n)
{
    return n >= 64 ? ~0ull : (1ull << n) - 1;
}

// Hands over exactly four bytes, which fits lists prepared for 32 channel bits as in convert.
// mergeDevices, whose samples can be wider, calls Append itself.
inline void storePoint(CaptureAppender &out, uint64_t time, uint32_t value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.Append(time, bytes);
}

void prepareLists(CaptureLists &lists, uint16_t channelBits)
{
    lists.Clear();
    lists.SetChannelBits(channelBits);
}

} // namespace

// Where a conversion stands between chunks.
struct KX7QTrWaveConverter::Walk
{
    uint64_t t = 0;          // sample periods
    uint64_t previous = 0;   // value of the last sample
    bool first = true;       // the next counting data word is the first
    bool converted = false;  // a data word has been converted
    bool wrote = false;      // a point has been appended
    bool ended = false;      // the data ended with a gap word's end mark
};

KX7QTrWaveConverter::KX7QTrWaveConverter() = default;
KX7QTrWaveConverter::~KX7QTrWaveConverter() = default;

bool KX7QTrWaveConverter::setup(int samplesPerWord, int channelOffset, CaptureLists *lists, uint64_t baseRate,
                                int timeFieldWidth, bool wide)
{
    m_fWide = wide;
    m_uSamplesPerWord = uint32_t(std::max(samplesPerWord, 1));
    m_uChannelOffset = uint32_t(std::clamp(channelOffset, 0, 31));
    m_pLists = lists;
    m_u64BaseRate = baseRate;
    // Rounded down to whole picoseconds: 250 MHz gives 4000. A zero rate gives period 0 instead of
    // a division by zero, and every point then lands at time 0.
    m_u64Period = baseRate ? kPicoseconds / baseRate : 0;
    if (lists) {
        prepareLists(*lists, 32);
    }
    const uint32_t c = m_uChannelOffset;
    // A time-field width counts only without a channel offset: with c = 4 the width is ignored and
    // narrow mode gets layout A with 20 data bits.
    m_fTimeFieldGiven = timeFieldWidth != -1 && c == 0;
    if (m_fTimeFieldGiven) {
        const uint32_t t = uint32_t(std::clamp(timeFieldWidth, 0, 29));
        m_fLayoutB = true;
        m_uDataWidth = wide ? 61 : 29;
        // The time field fills the top t of the 29 payload bits: t = 5 gives shift 24 and mask
        // 0x1F, which picks bits 24-28.
        m_uBTimeShift = 29 - t;
        m_uBTimeMask = uint32_t(lowBits(t));
        m_uBDataMask = 0;
    } else if (c > 24) {
        // Layout B for record iteration only; whole conversions read the 24-bit field.
        m_fLayoutB = true;
        m_uDataWidth = wide ? 56 : 24;
        m_uBTimeShift = 32 - c;
        m_uBTimeMask = uint32_t(lowBits(29 - std::min(c, 29u)));
        m_uBDataMask = uint32_t(lowBits(c));
    } else {
        m_fLayoutB = false;
        m_uDataWidth = (wide ? 56 : 24) - c;
        m_uBTimeShift = m_uBTimeMask = m_uBDataMask = 0;
    }
    m_uDataMask = m_uDataWidth >= 32 ? 0xFFFFFFFFu : uint32_t(lowBits(m_uDataWidth));
    // Resets what nextRecord accumulates. setInput rewinds only the read position, so without
    // another setup a new buffer continues from the old total and last value.
    m_u64LastValue = ~0ull;
    m_u64RunningTotal = 0;
    return true;
}

// Decodes count whole words and advances walk, so the next chunk resumes where this one stopped.
// Returns false only when an end mark stops the data.
template <bool Wide, bool LayoutB>
bool KX7QTrWaveConverter::convertWords(const uint8_t *words, size_t count, Walk &walk, CaptureAppender &out,
                                       bool strobe)
{
    constexpr size_t step = Wide ? 8 : 4;
    const uint32_t k = m_uSamplesPerWord;
    const uint32_t w = m_uDataWidth / k;
    const uint64_t sampleMask = lowBits(w);
    const uint64_t period = m_u64Period;
    // Rounded once per sample period, so the error stays inside a word: at 250 MHz and k = 3 the
    // samples lie 0, 1333 and 2666 ps after the word's time, and the next period still starts at
    // 4000.
    const uint64_t subPeriod = m_u64BaseRate ? kPicoseconds / (m_u64BaseRate * k) : 0;
    const bool pointPerStrobe = strobe && !Wide && !LayoutB;
    // With strobe counting, the first data word is taken even unstrobed, which gives the waveform
    // its starting value. Later unstrobed words are skipped along with their periods: increments
    // 0, 3 (strobed), 2 and 1 (strobed) put points at periods 0, 3 and 4.
    const bool strobeCounts = strobe && !LayoutB;
    for (size_t i = 0; i < count; ++i, words += step) {
        const uint32_t head = load32(words);
        if (head & kGap) {
            // Returns before the gap's periods are added, so the ending word does not lengthen the
            // waveform. Before any data the same word is an ordinary gap: 0xC0000007 just adds 7
            // periods.
            if ((head & kMark) && walk.converted) {
                walk.ended = true;
                return false;
            }
            walk.t += LayoutB ? (head & 0x1FFFFFFFu) : (head & 0xFFFFFFu);
        } else if (!strobeCounts || (head & kStrobe) || walk.first) {
            uint64_t payload;
            if constexpr (LayoutB) {
                walk.t += ((head & 0x1FFFFFFFu) >> m_uBTimeShift) & m_uBTimeMask;
                payload = head & 0x1FFFFFFFu;
            } else {
                walk.t += (head >> 24) & 0x1Fu;
                payload = head & 0xFFFFFFu;
            }
            if constexpr (Wide)
                payload = payload << 32 | load32(words + 4);
            const uint64_t base = walk.t * period;
            for (uint32_t j = 0; j < k; ++j) {
                // Cuts samples from the top down: 0x123456 with k = 4 and 6-bit samples is shifted
                // by 18, 12, 6 and 0, giving 0x04, 0x23, 0x11 and 0x16.
                const uint64_t v = (payload >> ((k - 1 - j) * w)) & sampleMask;
                // walk.first stays set through all k samples, so the first word stores each of
                // them even when they are equal.
                if (v != walk.previous || walk.first || pointPerStrobe) {
                    storePoint(out, base + j * subPeriod, uint32_t(v));
                    walk.wrote = true;
                }
                walk.previous = v;
            }
            walk.first = false;
            walk.converted = true;
        }
        // Must follow the increment, because the mark belongs to the word's own time. The first
        // mark wins until convert resets the flag, and gap words or skipped unstrobed words can
        // carry it too.
        if ((head & kMark) && !m_fTriggerFound) {
            m_fTriggerFound = true;
            m_u64TriggerTime = walk.t * period;
        }
    }
    return true;
}

// Repeats read, decode and carry until the source delivers nothing, an end mark appears or the
// growth limit is passed. All three return true, so a cut capture shows only through
// SetDataCut(1). An unusable buffer returns false after the lists have been cleared.
bool KX7QTrWaveConverter::convert(uint8_t *buffer, uint64_t bufferSize, LaCaptureSource &capture, CaptureLists &lists,
                                  bool strobe)
{
    m_fTriggerFound = false;
    m_u64TriggerTime = 0;
    prepareLists(lists, 32);
    const bool layoutB = m_fLayoutB && m_fTimeFieldGiven;
    const size_t wordBytes = m_fWide ? 8 : 4;
    // Never ask for more than the caller's buffer holds, in whole words.
    const uint64_t ask = std::min(kReadChunk, bufferSize) / wordBytes * wordBytes;
    if (!buffer || ask == 0)
        return false;
    const bool narrowA = !layoutB && !m_fWide;
    if (narrowA)
        capture.SetDataCut(0);

    Walk walk;
    CaptureAppender out(lists);
    uint64_t carried = 0;   // bytes of a word cut by the previous read
    int64_t before = 0;     // value-list bytes after the previous chunk
    for (;;) {
        // Leaves room for the bytes carried over. With a 1023-byte buffer and 4-byte words ask is
        // 1020; a read of 777 bytes yields 194 words and carries 1 byte, so the next request is
        // 1019.
        uint64_t length = ask - carried;
        capture.ReadCaptureData(buffer + carried, length);
        if (length == 0)
            break;
        // Keeps the word count inside the buffer should the source report more than it was asked
        // for.
        length = std::min(length, ask - carried);
        const uint64_t total = carried + length;
        const size_t count = size_t(total / wordBytes);
        bool more;
        if (layoutB)
            more = m_fWide ? convertWords<true, true>(buffer, count, walk, out, strobe)
                           : convertWords<false, true>(buffer, count, walk, out, strobe);
        else
            more = m_fWide ? convertWords<true, false>(buffer, count, walk, out, strobe)
                           : convertWords<false, false>(buffer, count, walk, out, strobe);
        if (!more)
            break;
        carried = total - count * wordBytes;
        // memmove, since with no complete word source and destination are the same bytes.
        std::memmove(buffer, buffer + count * wordBytes, size_t(carried));
        if (narrowA && capture.LAWorkMode() == 2) {
            // Flushed first so that the count below includes the points just converted.
            out.Flush();
            const int64_t now = lists.m_pSamples->m_i64Count;
            // Equals the current size plus twice the last chunk's growth. Going from 1,000,000,000
            // to 2,000,000,000 bytes gives 4,000,000,000 and continues; reaching 2,010,000,000
            // gives 4,030,000,000, above the limit of 4,026,531,840, and cuts.
            if (3 * now - 2 * before > kValueListLimit) {
                capture.SetDataCut(1);
                break;
            }
            before = now;
        }
    }
    // Repeats the last value at the final time, so trailing gap words extend the waveform: a
    // change at period 2 followed by a gap of 1000 closes at period 1002.
    if (walk.wrote)
        storePoint(out, walk.t * m_u64Period, uint32_t(walk.previous));
    out.Flush();
    return true;
}

// Replays the devices' records in time order: each step takes the earliest pending time, updates
// every device that changes then, and stores the combined value if it differs. It stops once one
// device has no further record. The first check refuses before touching the lists; later failures
// leave them cleared.
bool KX7QTrWaveConverter::mergeDevices(int deviceCount, uint8_t *buffer, uint64_t bufferSize,
                                       LaCaptureSource &capture, CaptureLists &lists)
{
    constexpr int kMaxDevices = 64;
    if (m_fLayoutB || m_uSamplesPerWord != 1 || deviceCount < 2 || deviceCount > kMaxDevices)
        return false;
    const size_t n = size_t(deviceCount);
    uint32_t bits = 16 * uint32_t(n);
    // Rounds the width up to a power of two: three devices need 48 bits and get 64, so each sample
    // has two padding bytes.
    uint32_t sampleBits = 8;
    while (sampleBits < bits)
        sampleBits *= 2;
    prepareLists(lists, uint16_t(sampleBits));
    const size_t sampleBytes = lists.m_u16SampleBytes;

    struct Device
    {
        std::unique_ptr<StackRecordReader> reader;
        int64_t offset = 0;
        int64_t curTime = 0, nextTime = 0;
        uint32_t curValue = 0, nextValue = 0;
        bool hasNext = false;
    };
    std::vector<Device> devices(n);
    const uint64_t slice = buffer ? bufferSize / n : 0;
    bool allSynchronised = true;
    for (size_t i = 0; i < n; ++i) {
        devices[i].reader = capture.NewStackRecordReader();
        if (!devices[i].reader || !devices[i].reader->Open(capture, int(i), buffer ? buffer + i * slice : nullptr, slice))
            return false;
        allSynchronised = allSynchronised && devices[i].reader->Synchronised();
    }
    // Offsets in signed arithmetic: close reference times give negative offsets, which shift
    // that device the other way.
    int64_t minReference = std::numeric_limits<int64_t>::max();
    for (const Device &d : devices)
        minReference = std::min(minReference, int64_t(d.reader->ReferenceTime()));
    for (size_t i = 0; i < n; ++i) {
        // Offsets are subtracted from record times, so a negative one moves a device later. With
        // equal reference times devices 0, 1 and 2 get 0, -9 and -17; if any device is
        // unsynchronised, all stay at 0.
        devices[i].offset = 0;
        if (allSynchronised)
            devices[i].offset = int64_t(devices[i].reader->ReferenceTime()) - minReference
                                - (i ? int64_t(8 * i + 1) : 0);
    }

    auto readNext = [](Device &d) {
        uint64_t time;
        uint32_t value;
        d.hasNext = d.reader->Next(time, value);
        if (d.hasNext) {
            d.nextTime = int64_t(time);
            d.nextValue = value;
        }
        return d.hasNext;
    };
    for (Device &d : devices) {
        uint64_t time;
        uint32_t value;
        if (!d.reader->Fill(kMergePortion) || !d.reader->Next(time, value))
            return false;
        d.curTime = int64_t(time);
        d.curValue = value;
        // Skips to the record in force at the offset. With offset 50 and records at 10, 40 and 70,
        // the value from 40 becomes current, its time is raised to 50, and 70 stays pending.
        while (readNext(d) && d.nextTime < d.offset) {
            d.curTime = d.nextTime;
            d.curValue = d.nextValue;
        }
        d.curTime = std::max(d.curTime, d.offset);
    }

    // The merged value: device i's data at bit 16 i, in 2n bytes (room for the last device's
    // upper half, which falls outside), padded with zero bytes to the sample width.
    std::vector<uint8_t> merged(2 * n + 2), sample(sampleBytes), previous;
    auto build = [&] {
        std::fill(merged.begin(), merged.end(), 0);
        for (size_t i = 0; i < n; ++i)
            for (int b = 0; b < 4; ++b)
                merged[2 * i + size_t(b)] |= uint8_t(devices[i].curValue >> (8 * b));
        std::fill(sample.begin(), sample.end(), 0);
        std::copy(merged.begin(), merged.begin() + std::ptrdiff_t(2 * n), sample.begin());
    };
    CaptureAppender out(lists);
    auto append = [&](int64_t periods) {
        if (periods >= 0)
            out.Append(uint64_t(periods) * m_u64Period, sample.data());
    };

    // The earliest shifted start becomes time 0 of the merged waveform.
    int64_t m0 = std::numeric_limits<int64_t>::max();
    for (const Device &d : devices)
        m0 = std::min(m0, d.curTime - d.offset);
    build();
    if (lists.EntryCount() == 0)
        append(0);
    previous = sample;

    bool running = true;
    for (const Device &d : devices)
        running = running && d.hasNext;
    bool looped = false;
    int64_t lastU = 0;
    while (running) {
        // With first records at 100 and offsets 0, -9 and -17, m0 is 100. Next records at 150, 160
        // and 170 count as 150, 169 and 187, so device 0 changes first, 50 periods in.
        int64_t u = std::numeric_limits<int64_t>::max();
        for (const Device &d : devices)
            u = std::min(u, d.nextTime - d.offset);
        // Visits all devices even after one runs out, so simultaneous changes make one point and
        // the last change is still stored.
        for (Device &d : devices) {
            if (d.nextTime - d.offset == u) {
                d.curTime = d.nextTime;
                d.curValue = d.nextValue;
                if (!readNext(d))
                    running = false;
            }
        }
        build();
        if (sample != previous) {
            append(u - m0);
            previous = sample;
        }
        looped = true;
        lastU = u;
    }
    if (looped)
        append(lastU - m0);
    out.Flush();

    m_fTriggerFound = allSynchronised;
    // When all devices are synchronised this equals the smallest reference time.
    m_u64TriggerTime = uint64_t(int64_t(devices[0].reader->ReferenceTime()) - devices[0].offset);
    return true;
}

bool KX7QTrWaveConverter::triggerTime(uint64_t &time) const
{
    if (!m_fTriggerFound)
        return false;
    time = m_u64TriggerTime;
    return true;
}

void KX7QTrWaveConverter::setInput(const uint8_t *buffer, uint64_t size)
{
    m_pInput = buffer;
    m_u64InputSize = buffer ? size : 0;
    m_u64ReadPos = 0;
}

// Zero-pads the value to the lists' sample width, because AppendEntry gets a bare pointer without
// a length.
void KX7QTrWaveConverter::appendPoint(CaptureLists &lists, uint64_t time, uint32_t value)
{
    uint8_t sample[4];
    std::memcpy(sample, &value, 4);
    std::vector<uint8_t> padded(lists.m_u16SampleBytes, 0);
    std::memcpy(padded.data(), sample, std::min<size_t>(4, padded.size()));
    lists.AppendEntry(time, padded.data());
}

bool KX7QTrWaveConverter::nextRecord(uint32_t &increment, uint64_t &data)
{
    const uint64_t wordBytes = m_fWide ? 8 : 4;
    // The subtraction is unsigned and would wrap for a position past the end; the second test
    // covers that case.
    if (!m_pInput || m_u64InputSize - m_u64ReadPos < wordBytes || m_u64ReadPos > m_u64InputSize)
        return false;
    const uint8_t *p = m_pInput + m_u64ReadPos;
    m_u64ReadPos += wordBytes;
    const uint32_t head = load32(p);
    const uint32_t second = m_fWide ? load32(p + 4) : 0;
    m_fLastGap = (head & kGap) != 0;
    if (head & kGap) {
        // An all-ones word adds no time, although its period bits are all set.
        const bool allOnes = head == 0xFFFFFFFFu && (!m_fWide || second == 0xFFFFFFFFu);
        data = 0;
        increment = allOnes ? 0 : (m_fLayoutB && m_fTimeFieldGiven ? head & 0x1FFFFFFFu : head & 0xFFFFFFu);
        m_u64RunningTotal += increment;
        return true;
    }
    uint32_t field;
    if (m_fLayoutB) {
        increment = ((head & 0x1FFFFFFFu) >> m_uBTimeShift) & m_uBTimeMask;
        field = head & m_uBDataMask & 0x1FFFFFFFu;
    } else {
        increment = (head >> 24) & 0x1Fu;
        field = m_fWide ? second : head & 0xFFFFFFu;
    }
    data = field;
    // Added before the flags go into increment, otherwise they would count as sample periods.
    m_u64RunningTotal += increment;
    if (head & kMark)
        increment += 0x10000000u;
    if (head & kStrobe) {
        // A field of 0x5ABC returns 5 in bits 24-27 and 0xABC as data. Returning here lets event
        // words advance the time without touching the waveform.
        increment += ((field >> 12) & 0xFu) << 24;
        data = field & 0xFFFu;
        return true;
    }
    if (!m_fLayoutB && m_pLists) {
        const uint64_t value = m_fWide ? ((uint64_t(head & 0xFFFFFFu) << 32 | second) >> m_uChannelOffset) & lowBits(m_uDataWidth)
                                       : (field >> m_uChannelOffset) & m_uDataMask;
        // Layout A values have at most 56 bits, so none can equal the all-ones "none" marker. The
        // first value restarts the total, which makes it time 0.
        if (m_u64LastValue == ~0ull) {
            appendPoint(*m_pLists, 0, uint32_t(value));
            m_u64RunningTotal = 0;
        } else if (value != m_u64LastValue) {
            appendPoint(*m_pLists, m_u64RunningTotal * m_u64Period, uint32_t(value));
        }
        m_u64LastValue = value;
    }
    return true;
}

bool KX7QTrWaveConverter::finish(CaptureLists &lists)
{
    if (lists.EntryCount() != 0)
        appendPoint(lists, m_u64RunningTotal * m_u64Period, uint32_t(m_u64LastValue));
    return true;
}

// Keeps its own clock and previous value, leaving nextRecord's state untouched. Gap and strobe
// words add time but no value, and trailing bytes short of a word are ignored.
bool KX7QTrWaveConverter::convertBlock(const uint8_t *buffer, uint64_t bytes, CaptureLists &lists)
{
    if (!buffer || bytes < 4)
        return false;
    uint64_t t = 0, lastPoint = 0;
    uint32_t previous = 0;
    bool seen = false;
    for (uint64_t i = 0; i + 4 <= bytes; i += 4) {
        const uint32_t word = load32(buffer + i);
        if (word & kGap) {
            t += word & 0xFFFFFFu;
            continue;
        }
        t += (word >> 24) & 0x1Fu;
        if (word & kStrobe)
            continue;
        const uint32_t v = ((word & 0xFFFFFFu) >> m_uChannelOffset) & m_uDataMask;
        if (!seen) {
            // Lists that already hold points get no new one at 0, but the clock still restarts at
            // this value.
            if (lists.EntryCount() == 0)
                appendPoint(lists, 0, v);
            t = 0;
            lastPoint = 0;
            seen = true;
        } else if (v != previous && t != lastPoint) {
            appendPoint(lists, t * m_u64Period, v);
            lastPoint = t;
        }
        previous = v;
    }
    return true;
}
