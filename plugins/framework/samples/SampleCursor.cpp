#include "plugins/framework/samples/SampleCursor.h"

#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool SampleCursor::Init(_PLUGINCFG *cfg, int64_t first, int64_t last, uint8_t decoderByte, int32_t decoderValue)
{
    m_cfg = cfg;
    // The host's last sample, 0 for the capture end; a negative one names no sample either.
    const int64_t rangeLast = cfg->i64Last <= 0 ? CaptureEnd(cfg) : cfg->i64Last;
    // The walk starts inside the capture, whatever the caller's or the host's range says.
    m_first = std::clamp(std::max(first, cfg->i64First), int64_t(0), CaptureEnd(cfg));
    m_last = std::min(last, rangeLast);
    m_pos = 0;
    m_mark = 0;
    m_decoderByte = decoderByte;
    m_decoderValue = decoderValue;
    m_csBit = ChannelBit(decoderValue);
    m_array.clear();
    m_arrayMode = false;
    std::memset(m_mask, 0xFF, sizeof m_mask);
    std::memset(m_lastHalf, 0, sizeof m_lastHalf);
    m_masking = false;
    m_ended = false;
    m_aheadAt = kNothingAhead;
    m_glitch = false;
    m_slow = false;
    m_csState = kCsUnknown;
    m_saved.clear();
    m_csActivation = -1;
    m_csLastLevel = false;
    m_csGap = 1;
    return true;
}

bool SampleCursor::ReadChipSelect(const uint8_t *word)
{
    m_csLastLevel = word && Bit(word, m_decoderValue);
    return m_csLastLevel;
}

bool SampleCursor::chipSelectStaysInactive(int64_t pos, bool level) const
{
    // Looks ahead through the raw sample source, so the cursor's own walk is left as it is.
    if (m_arrayMode || !m_cfg || !m_cfg->pfnSample)
        return true;
    uint8_t word[16];
    int64_t index = m_pos == -1 ? m_last : m_pos;
    bool first = true;
    while (index != -1 && index <= m_last) {
        if (index - pos >= m_csGap)
            return true;
        const int64_t next = first ? fetchAhead(index, word) : fetch(index, word);
        first = false;
        if (Bit(word, m_decoderValue) != level)
            return index - pos >= m_csGap;
        index = next;
    }
    return true; // inactive up to the end of the range
}

int32_t SampleCursor::chipSelectChanged(const uint8_t *word, int64_t pos)
{
    const bool bit = word && Bit(word, m_decoderValue);
    const bool active = bit == (m_decoderByte != 0);
    if (active) {
        if (pos - m_csActivation < m_csGap)
            return m_csState;
        m_csActivation = pos;
        m_csLastLevel = bit;
        m_csState = kCsBecameActive;
        return m_csState;
    }
    if (!chipSelectStaysInactive(pos, bit)) {
        // A glitch of the line: the selection goes on, settled.
        if (m_csState == kCsBecameActive)
            m_csState = kCsActive;
        else if (m_csState == kCsBecameInactive)
            m_csState = kCsInactive;
        return m_csState;
    }
    m_csActivation = pos;
    m_csLastLevel = bit;
    m_csState = m_csState == kCsUnknown ? kCsInactive : kCsBecameInactive;
    return m_csState;
}

void SampleCursor::ClearChannels()
{
    std::memset(m_mask, 0, sizeof m_mask);
}

bool SampleCursor::AddChannel(int32_t channel)
{
    if (channel >= 0 && channel < 128)
        m_mask[channel / 64] |= uint64_t(1) << (channel % 64);
    m_masking = m_mask[0] != ~uint64_t(0) || m_mask[1] != ~uint64_t(0);
    return m_masking;
}

void SampleCursor::SetGlitchFilter(bool on, int32_t channel)
{
    if (m_cfg && m_cfg->u64SampleRate > 199999999ull) {
        m_glitch = on;
        m_slow = m_glitch || m_arrayMode;
        m_glitchChannel = channel;
    }
}

void SampleCursor::SetByteArray(const uint8_t *bytes, int32_t count, int64_t base)
{
    m_array.assign(bytes, bytes + std::max(count, 0));
    m_arrayMode = true;
    m_slow = true;
    m_arrayBase = base;
    m_arrayEnd = int64_t(m_array.size());
    m_pos = 0;
}

int64_t SampleCursor::fetchAhead(int64_t index, uint8_t *word) const
{
    const int64_t next = fetch(index, word);
    m_aheadAt = index;
    m_aheadNext = next;
    m_aheadHalf[0] = half(word, 0);
    m_aheadHalf[1] = half(word, 1);
    return next;
}

int64_t SampleCursor::ChangeAhead(int32_t channel, bool level, int64_t before)
{
    if (m_arrayMode || m_ended || m_pos == -1 || !m_cfg)
        return -1;
    uint8_t word[16];
    int64_t index = m_pos;
    bool first = true;
    while (index < before) {
        const int64_t next = first ? fetchAhead(index, word) : fetch(index, word);
        first = false;
        if (next == -1 || Bit(word, channel) != level)
            return index;
        index = next;
    }
    return -1;
}

bool SampleCursor::Seek(int64_t index, uint8_t *word)
{
    if (!word)
        return false;
    if (m_arrayMode) {
        if (m_array.empty())
            return false;
        int64_t start = std::max(index, m_arrayBase) - m_arrayBase;
        start = std::min<int64_t>(start, int64_t(m_array.size()) - 1);
        const uint8_t b = m_array[size_t(start)];
        int64_t p = start;
        while (p + 1 < m_arrayEnd && m_array[size_t(p + 1)] == b)
            ++p;
        m_pos = p + 1;
        std::memset(word, 0, 16);
        word[0] = b;
        return true;
    }
    if (index > m_last) {
        // Nothing of the range lies there: the walk ends (it would otherwise go on from wherever
        // it stood, sample 0 before a first Seek).
        m_pos = -1;
        return false;
    }
    index = std::max(index, m_first);
    m_pos = fetch(index, word);
    m_mark = m_pos;
    m_ended = false;
    if (m_masking) {
        keepLastWord(word);
    } else {
        // No channel added since Init: the word as it is.
        m_lastHalf[0] = half(word, 0);
        m_lastHalf[1] = half(word, 1);
    }
    return m_pos != -1;
}

bool SampleCursor::Peek(int64_t index, uint8_t *word)
{
    if (index > m_last || !word)
        return false;
    index = std::max(index, m_first);
    if (m_arrayMode) {
        if (m_array.empty())
            return false;
        m_pos = std::max(index, m_arrayBase) - m_arrayBase;
        std::memset(word, 0, 16);
        if (m_pos < int64_t(m_array.size()))
            word[0] = m_array[size_t(m_pos)];
        return true;
    }
    fetch(index, word);
    if (m_masking) {
        const uint64_t w0 = half(word, 0) & m_mask[0], w1 = half(word, 1) & m_mask[1];
        std::memcpy(word, &w0, 8);
        std::memcpy(word + 8, &w1, 8);
    }
    return true;
}

// The ends of the walk, the byte array and the glitch filter; NextChange (inline) does the rest.
bool SampleCursor::nextChangeSlow(int64_t *position, uint8_t *word)
{
    if (!word || m_pos >= m_last || m_pos == -1) {
        if (position)
            *position = m_pos;
        return false;
    }
    if (m_arrayMode) {
        if (m_pos >= m_arrayEnd) {
            if (position)
                *position = m_last + m_arrayBase;
            m_pos = -1;
            return true;
        }
        if (position)
            *position = m_pos + m_arrayBase;
        const uint8_t b = m_array[size_t(m_pos)];
        while (m_pos + 1 < m_arrayEnd && m_pos + 1 < m_last && m_array[size_t(m_pos + 1)] == b)
            ++m_pos;
        ++m_pos;
        std::memset(word, 0, 16);
        word[0] = b;
        return true;
    }

    // The glitch filter: byte by byte, as the filter has always compared.
    const uint8_t *mask = reinterpret_cast<const uint8_t *>(m_mask);
    m_mark = m_pos;
    m_pos = fetch(m_pos, word);
    const bool firstFetchEnded = m_pos == -1;
    if (!firstFetchEnded) {
        for (;;) {
            int differ = -1;
            for (int i = 0; i < 16; ++i) {
                word[i] &= mask[i];
                if (word[i] != lastWord()[i]) {
                    differ = i;
                    break;
                }
            }
            if (differ < 0) {
                m_mark = m_pos;
                m_pos = fetch(m_pos, word);
                if (m_pos == -1)
                    break;
                continue;
            }
            for (int i = differ + 1; i < 16; ++i)
                word[i] &= mask[i];
            if (m_pos - m_mark > 1)
                break;
            uint8_t scratch[16];
            fetchAhead(m_pos, scratch);
            for (int i = 0; i < 16; ++i)
                scratch[i] &= mask[i];
            if (Bit(scratch, m_glitchChannel) == Bit(word, m_glitchChannel))
                break;
            // A one-sample state of the glitch channel: swallow it.
            m_mark = m_pos;
            keepLastWord(word);
            m_pos = fetch(m_pos, word);
            if (m_pos == -1)
                break;
        }
        keepLastWord(word);
    }
    m_ended = m_pos == -1;
    if (m_pos == -1)
        m_pos = m_last;
    if (position)
        *position = m_mark;
    return true;
}

int64_t SampleCursor::Rewind()
{
    m_pos = m_first;
    return m_first;
}

bool SampleCursor::PushState()
{
    m_saved.push_back({m_pos, m_mark, m_bitPos, {m_lastHalf[0], m_lastHalf[1]}, m_ended});
    return true;
}

bool SampleCursor::PopState()
{
    if (m_saved.empty())
        return false;
    const SavedState &s = m_saved.back();
    m_pos = s.pos;
    m_mark = s.mark;
    m_bitPos = s.bitPos;
    m_lastHalf[0] = s.lastHalf[0];
    m_lastHalf[1] = s.lastHalf[1];
    m_ended = s.ended;
    m_saved.pop_back();
    return true;
}

void SampleCursor::Destroy()
{
    m_saved.clear();
    m_array.clear();
    m_array.shrink_to_fit();
    m_arrayMode = false;
    m_slow = m_glitch;
}

double SampleCursor::EstimateBitPeriod(int32_t channel, int64_t divisor)
{
    if (!m_cfg || divisor <= 0)
        return 0.0;
    // A host's rate beyond the signed range is the largest one (no width reaches it).
    const int64_t rate = int64_t(std::min<uint64_t>(m_cfg->u64SampleRate, uint64_t(INT64_MAX)));
    const int64_t minWidth = rate / divisor;
    const int64_t tolerance = minWidth;
    int32_t budget = int32_t(std::clamp<int64_t>(rate / 8192, 0x3000, INT32_MAX));

    struct Cluster { int64_t first; int64_t count; int64_t sum; };
    std::vector<Cluster> clusters;
    clusters.reserve(1024);
    int accepted = 0;

    uint8_t word[16];
    Seek(m_first, word);
    bool level = Bit(word, channel);
    int64_t previous = m_first;
    // In batches: on a capture where other watched lines change often (a clock beside the line)
    // most changes are not the channel's. The channel is one the cursor watches; the callers seek
    // again afterwards, so the batch read ahead of the last change looked at does not matter.
    const ChangeBit bit(channel);
    CursorChange batch[256];
    for (int n; budget >= 0 && (n = NextChanges(batch, 256)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const bool now = bit.In(batch[i]);
            if (now == level)
                continue;
            if (--budget < 0)
                break;
            const int64_t position = batch[i].position;
            const int64_t width = position - previous;
            if (width >= minWidth && width > 0) {
                auto it = std::find_if(clusters.begin(), clusters.end(), [&](const Cluster &c) {
                    // Both widths are positive: their difference cannot overflow.
                    return std::abs(width - c.first) <= tolerance;
                });
                if (it != clusters.end()) {
                    ++it->count;
                    it->sum += width;
                } else {
                    clusters.push_back({width, 1, width});
                }
                ++accepted;
            }
            previous = position;
            level = now;
        }
    }
    if (accepted < 2)
        return 0.0;
    int64_t total = 0;
    for (size_t i = 1; i < clusters.size(); ++i)
        total += clusters[i].count;
    double result = double(clusters[0].sum) / double(clusters[0].count);
    bool found = false;
    for (const Cluster &c : clusters) {
        const double mean = double(c.sum) / double(c.count);
        if (mean > 3.0 && double(c.count) > double(total) * 0.01) {
            if (!found || mean < result)
                result = mean;
            found = true;
        }
    }
    m_pos = m_first;
    return result;
}

void SampleCursor::SetBitReader(int32_t dutyPercent, int32_t bitPeriod, int32_t dataChannel, uint8_t idleLevel,
                                uint8_t invert)
{
    m_duty = dutyPercent;
    m_bitPeriod = bitPeriod;
    m_dataChannel = dataChannel;
    m_idle = idleLevel ? 1 : 0;
    m_invert = invert ? 1 : 0;
    m_bitPos = 0;
}

int32_t SampleCursor::SetupBitTiming(int32_t channel, int32_t thresholdPercent, uint8_t idleLevel, uint8_t polarity)
{
    const int32_t threshold = thresholdPercent >= 1 && thresholdPercent <= 99 ? thresholdPercent : 50;
    SetBitReader(threshold, 0, channel, idleLevel, polarity ? 0 : 1);
    if (!m_cfg)
        return 0;
    uint8_t word[16];
    if (!Seek(m_first, word))
        return 0;
    // The reader's edge walk follows the data channel from the level the seek left.
    int64_t edge = 0;
    if (Bit(word, m_dataChannel) != bool(m_idle) && !nextDataEdge(&edge))
        return 0;
    constexpr int kDistances = 501;
    std::vector<int64_t> distances;
    distances.reserve(kDistances);
    // Every change against the one two before it: falling against falling and rising against
    // rising, so that a bit cell's duty does not move the distances the cells' starts give.
    int64_t before2 = 0, before1 = 0;
    if (!nextDataEdge(&before2) || !nextDataEdge(&before1))
        return 0;
    for (int64_t e = 0; int(distances.size()) < kDistances && nextDataEdge(&e);) {
        distances.push_back(e - before2);
        before2 = before1;
        before1 = e;
    }
    if (distances.empty())
        return 0;
    // The most frequent distance (the shortest of equals), then the mean of its neighbourhood.
    std::vector<int64_t> sorted = distances;
    std::sort(sorted.begin(), sorted.end());
    int64_t mode = sorted[0];
    size_t best = 0;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j < sorted.size() && sorted[j] == sorted[i])
            ++j;
        if (j - i > best) {
            best = j - i;
            mode = sorted[i];
        }
        i = j;
    }
    __int128 sum = 0;
    int64_t count = 0;
    for (int64_t d : distances)
        if (double(d) >= 0.7 * double(mode) && double(d) <= 1.3 * double(mode)) {
            sum += d;
            ++count;
        }
    const int64_t period = count ? int64_t((sum + count / 2) / count) : mode;
    m_bitPeriod = period > INT32_MAX ? INT32_MAX : int32_t(period);
    return m_bitPeriod;
}

int32_t SampleCursor::SetupPulseBits(int32_t channel, int32_t dutyPercent, uint8_t startLevel, uint8_t polarity)
{
    const int32_t duty = dutyPercent >= 1 && dutyPercent <= 99 ? dutyPercent : 50;
    SetBitReader(duty, 0, channel, startLevel, polarity ? 0 : 1);
    if (!m_cfg)
        return 0;
    uint8_t word[16];
    if (!Seek(m_first, word))
        return 0;
    // Past a start-level line's first change, the next change is the edge every bit begins with.
    int64_t edge = 0;
    if (Bit(word, m_dataChannel) == bool(m_idle) && !nextDataEdge(&edge))
        return 0;
    constexpr int kIntervals = 501;
    std::vector<std::pair<int64_t, int64_t>> histogram; // length, count, in the order first seen
    int64_t previous = m_first;
    for (int n = 0; n < kIntervals;) {
        int64_t e = 0;
        if (!nextDataEdge(&e))
            break;
        if (Bit(lastWord(), m_dataChannel) != bool(m_idle))
            continue; // the edge inside a bit
        const int64_t length = e - previous;
        previous = e;
        ++n;
        auto it = std::find_if(histogram.begin(), histogram.end(), [&](const auto &h) { return h.first == length; });
        if (it == histogram.end())
            histogram.emplace_back(length, 1);
        else
            ++it->second;
    }
    if (histogram.empty())
        return 0;
    int64_t mode = histogram[0].first, best = histogram[0].second;
    for (const auto &h : histogram)
        if (h.second > best) {
            best = h.second;
            mode = h.first;
        }
    int64_t upper = int64_t(double(mode) * 1.3);
    if (upper == mode)
        ++upper;
    const int64_t lower = int64_t(double(mode) * 0.7);
    __int128 sum = 0;
    int64_t count = 0;
    for (const auto &h : histogram)
        if (h.first > lower && h.first < upper) {
            sum += __int128(h.first) * h.second;
            count += h.second;
        }
    const int64_t period = count ? int64_t(sum / count) : 0;
    m_bitPeriod = period > INT32_MAX ? INT32_MAX : int32_t(period);
    return m_bitPeriod;
}

bool SampleCursor::plausible(int64_t length) const
{
    return double(length) >= 0.6 * m_bitPeriod && double(length) <= 1.4 * m_bitPeriod;
}

int32_t SampleCursor::bitResult(int64_t firstPhase, int64_t length) const
{
    const int32_t bit = firstPhase * 100 < int64_t(m_duty) * length ? 2 : 3;
    return bit ^ m_invert;
}

bool SampleCursor::nextDataEdge(int64_t *position)
{
    uint8_t word[16];
    const bool before = Bit(lastWord(), m_dataChannel);
    while (NextChange(position, word)) {
        if (Bit(word, m_dataChannel) != before || AtEnd())
            return Bit(word, m_dataChannel) != before;
    }
    return false;
}

int32_t SampleCursor::FirstBit(int64_t start, int64_t *bitStart)
{
    if (start >= m_last)
        return 0;
    start = std::max(start, m_first);
    if (bitStart)
        *bitStart = 0;
    uint8_t word[16];
    Seek(start, word);
    int64_t e0 = 0;
    if (Bit(word, m_dataChannel) == bool(m_idle) && !nextDataEdge(&e0))
        return 0;
    if (!nextDataEdge(&e0))
        return 0;
    for (;;) {
        int64_t e1 = 0, e2 = 0;
        if (!nextDataEdge(&e1) || !nextDataEdge(&e2))
            return 0;
        const int64_t length = e2 - e0;
        if (plausible(length)) {
            if (bitStart)
                *bitStart = e0;
            m_bitPos = e2;
            return bitResult(e1 - e0, length);
        }
        e0 = e2;
    }
}

int32_t SampleCursor::NextBit(int64_t *bitStart)
{
    int64_t a = m_bitPos;
    int64_t e1 = 0, e2 = 0;
    if (!nextDataEdge(&e1))
        e1 = 0;
    if (!e1 || !nextDataEdge(&e2))
        e2 = 0;
    const int64_t length = e2 - a;
    const int64_t firstPhase = e1 - a;
    if (bitStart)
        *bitStart = a;
    if (e2 && plausible(length)) {
        m_bitPos = e2;
        return bitResult(firstPhase, length);
    }
    if (firstPhase * 100 < int64_t(m_duty) * m_bitPeriod) {
        m_bitPos = e2;
        return (2 ^ m_invert) + 8;
    }
    if (firstPhase < m_bitPeriod) {
        m_bitPos = e2;
        return (3 ^ m_invert) + 8;
    }
    a = e2;
    int64_t f1 = 0, f2 = 0;
    if (a && nextDataEdge(&f1) && nextDataEdge(&f2)) {
        uint8_t word[16];
        Seek(a, word);
        m_bitPos = a;
        return 4;
    }
    return 0;
}

bool UpdateProgress(_PLUGINCFG *cfg, int64_t first, int64_t last, int64_t pos, int32_t phase)
{
    if (PluginStopRequested(cfg) || first == last)
        return false;
    // In 128 bits: the range may span any int64 positions.
    const __int128 p = __int128(phase) * 500 + (__int128(pos) - first) * 500 / (__int128(last) - first);
    if (p > PluginLoadProgress(cfg) && p <= 1000)
        PluginStoreProgress(cfg, int32_t(p));
    return true;
}

int32_t ProgressDivisor(int64_t records)
{
    const int64_t d = 4 * (records / 1000);
    return d == 0 ? 1 : int32_t(d);
}

int SampleCursor::NextChanges(CursorChange *out, int max)
{
    int n = 0;
    while (n < max) {
        if (!(m_slow || m_pos >= m_last || m_pos == -1)) {
            n += nextChangesFast(out + n, max - n);
            continue;
        }
        uint8_t word[16];
        int64_t position = 0;
        if (!nextChangeSlow(&position, word))
            break;
        out[n++] = {position, half(word, 0), half(word, 1)};
    }
    return n;
}

int SampleCursor::nextChangesFast(CursorChange *out, int max)
{
    // A high half that is watched, or that an unmasked Seek left behind, is compared too.
    if (m_mask[1] != 0 || m_lastHalf[1] != 0)
        return nextChangesFastAs<true>(out, max);
    return nextChangesFastAs<false>(out, max);
}

namespace {

// The batch walk's state for its usual case: each run the host reports is a change and the walk
// goes on below `bound` (neither the range end nor the look-ahead's change).
struct UsualWalk {
    PluginSampleAccessFn sample;
    uint64_t bound;
    uint64_t mask[2];
    uint64_t last[2];            // masked word of the last change put out
    int64_t index;               // the stored change to fetch first
    int64_t next;                // what the host answered last
    bool fetched;                // the walk stopped on a run it fetched but did not put out
    alignas(8) uint8_t word[16]; // and the word the host wrote for it
};

// A half of the host's word, loaded on its own (as SampleCursor::half, for the same reason).
inline uint64_t hostHalf(const uint8_t *word, int h)
{
    uint64_t v;
    std::memcpy(&v, word + 8 * h, 8);
    __asm__("" : "+r"(v));
    return v;
}

// Puts out usual changes from walk.index on until `end` or the first run that is not one. Its
// own small frame: the word at a fixed offset, and no more values live across the host's call
// than the call keeps safe (the position goes out before the call instead of waiting for it).
template <bool kHigh>
[[gnu::noinline]] CursorChange *usualChanges(UsualWalk &walk, CursorChange *o, CursorChange *const end)
{
    const PluginSampleAccessFn sample = walk.sample;
    const uint64_t bound = walk.bound, mask0 = walk.mask[0], mask1 = walk.mask[1];
    uint64_t last0 = walk.last[0], last1 = kHigh ? walk.last[1] : 0;
    int64_t index = walk.index, next;
    uint8_t word[16];
    for (;;) {
        o->position = index;
        next = sample(index, word);
        const uint64_t k0 = hostHalf(word, 0) & mask0, k1 = kHigh ? hostHalf(word, 1) & mask1 : 0;
        if (__builtin_expect(!((k0 ^ last0) | (k1 ^ last1)) || uint64_t(next) >= bound, 0)) {
            // Not the usual change: the caller goes on from what the host answered.
            std::memcpy(walk.word, word, 16);
            walk.fetched = true;
            break;
        }
        o->low = k0;
        o->high = k1;
        ++o;
        last0 = k0;
        last1 = k1;
        index = next;
        if (o == end) {
            walk.fetched = false;
            break;
        }
    }
    walk.next = next;
    walk.last[0] = last0;
    walk.last[1] = last1;
    return o;
}

} // namespace

template <bool kHigh>
int SampleCursor::nextChangesFastAs(CursorChange *out, int max)
{
    // nextChange<true> with the walk's state in locals: the host's callback is opaque, so members
    // would be stored and loaded again around every call. Without a watched high half it is
    // neither read nor compared (it stays 0, as its mask leaves it).
    const PluginSampleAccessFn sample = m_cfg->pfnSample;
    const int64_t aheadAt = m_aheadAt;
    const int64_t last = m_last;
    const uint64_t mask0 = m_mask[0], mask1 = m_mask[1];
    uint64_t last0 = m_lastHalf[0], last1 = kHigh ? m_lastHalf[1] : 0;
    CursorChange *o = out;
    CursorChange *const end = out + max;
    int64_t index = m_pos, next = 0;
    UsualWalk walk{sample, 0, {mask0, mask1}, {}, 0, 0, false, {}};
    uint8_t *const word = walk.word;
    // Stored changes below the bound are neither the range end nor the look-ahead's, so one
    // unsigned test rules out both (and the capture end, -1). The walk only goes forward: a
    // look-ahead behind it is never met, and once it is passed the bound is the range end.
    walk.bound = uint64_t(aheadAt >= index && aheadAt < last ? aheadAt : last);
    auto fetchAt = [&](int64_t at) {
        if (__builtin_expect(at == aheadAt, 0)) {
            putHalves(word, m_aheadHalf[0], m_aheadHalf[1]);
            return m_aheadNext;
        }
        return sample(at, word);
    };
    auto high = [&] { return kHigh ? half(word, 1) & mask1 : uint64_t(0); };
    do {
        bool fetched = false;
        if (uint64_t(index) < walk.bound) {
            walk.index = index;
            walk.last[0] = last0;
            walk.last[1] = last1;
            o = usualChanges<kHigh>(walk, o, end);
            next = walk.next;
            last0 = walk.last[0];
            last1 = walk.last[1];
            if (!walk.fetched)
                break;
            fetched = true;
        }
        // A run the usual loop fetched is at the position it put out.
        int64_t mark = fetched ? o->position : index;
        if (!fetched)
            next = fetchAt(mark);
        uint64_t k0 = half(word, 0) & mask0, k1 = high();
        // The last run of the capture reports its start as a change, as it is.
        if (next != -1) {
            while (!((k0 ^ last0) | (k1 ^ last1))) {
                mark = next;
                next = fetchAt(next);
                k0 = half(word, 0) & mask0;
                k1 = high();
                if (next == -1)
                    break;
            }
            last0 = k0;
            last1 = k1;
        }
        *o++ = {mark, k0, k1};
        index = next;
        if (index > aheadAt)
            walk.bound = uint64_t(last);
    } while (o != end && next != -1 && next < last);
    m_lastHalf[0] = last0;
    m_lastHalf[1] = last1;
    m_mark = o[-1].position;
    m_ended = next == -1;
    m_pos = m_ended ? last : next;
    return int(o - out);
}
