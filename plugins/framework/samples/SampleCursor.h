#pragma once
// Walks the host's capture from one change of the watched channels to the next, through the
// sample-access callback of _PLUGINCFG (one callback per stored change, never per sample). Can
// also walk a byte array in memory, one byte per sample.
//
// NextChange is the decoders' per-change path and is inline: the masked words are compared as
// two 64-bit halves, and a stored change that a look-ahead (the glitch tests, the chip-select
// check) has fetched is not asked of the host a second time.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/samples/SampleStore.h"

#include <cstdint>
#include <cstring>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "sample words are compared as little-endian halves");

// A channel's bit in a sample word, located once: the per-change reads of a decoder are a load
// and a test. A channel outside 0..127 reads as 0, as SampleCursor::Bit has it.
struct ChannelBit {
    ChannelBit() = default;
    explicit ChannelBit(int32_t channel)
        : byte(channel >= 0 && channel < 128 ? channel >> 3 : 0),
          mask(channel >= 0 && channel < 128 ? uint8_t(1u << (channel & 7)) : 0)
    {
    }
    bool In(const uint8_t *word) const { return (word[byte] & mask) != 0; }

    int32_t byte = 0;
    uint8_t mask = 0;
};

// A change of the watched channels: its position and the masked sample word as two
// little-endian halves (channels 0-63 in low, 64-127 in high).
struct CursorChange {
    int64_t position;
    uint64_t low;
    uint64_t high;
};

// A channel's bit in a batched change (CursorChange), located once as a mask of each half: the
// per-change read is two ands and a test. A channel outside 0..127 reads as 0.
struct ChangeBit {
    ChangeBit() = default;
    explicit ChangeBit(int32_t channel)
        : low(channel >= 0 && channel < 64 ? uint64_t(1) << channel : 0),
          high(channel >= 64 && channel < 128 ? uint64_t(1) << (channel - 64) : 0)
    {
    }
    bool In(const CursorChange &c) const { return ((c.low & low) | (c.high & high)) != 0; }

    uint64_t low = 0;
    uint64_t high = 0;
};

class SampleCursor
{
public:
    SampleCursor() = default;
    ~SampleCursor() { Destroy(); }
    SampleCursor(const SampleCursor &) = delete;
    SampleCursor &operator=(const SampleCursor &) = delete;

    bool Init(_PLUGINCFG *cfg, int64_t first, int64_t last, uint8_t decoderByte = 0, int32_t decoderValue = 0);
    void ClearChannels();
    bool AddChannel(int32_t channel);
    void SetGlitchFilter(bool on, int32_t channel);
    // Walks `count` bytes (one per sample) whose byte 0 is sample `base`, instead of the capture.
    void SetByteArray(const uint8_t *bytes, int32_t count, int64_t base);

    bool Seek(int64_t index, uint8_t *word);
    bool Peek(int64_t index, uint8_t *word);
    [[gnu::always_inline]] bool NextChange(int64_t *position, uint8_t *word)
    {
        return nextChange<false>(position, word);
    }
    // NextChange for a decoder that reads only the watched channels: the word comes back with
    // nothing else (NextChange leaves other channels as the byte-wise comparison always did).
    [[gnu::always_inline]] bool NextChangeMasked(int64_t *position, uint8_t *word)
    {
        return nextChange<true>(position, word);
    }
    // Up to `max` changes, exactly as that many NextChangeMasked calls would report them, the
    // cursor left where the last of them leaves it; fewer when the walk ends, 0 where
    // NextChangeMasked returns false. A decoder's per-change loop then runs over a local array
    // with its state in registers: no opaque host call and no byte store between two changes.
    int NextChanges(CursorChange *out, int max);
    // The stored change where the next NextChange starts (the range end once the capture ended).
    int64_t NextStored() const { return m_pos; }
    // Looks ahead of the walk without moving it: the first stored change from NextStored() on and
    // before `before` where the channel is not at `level`, or the capture's last stored change
    // when that comes first; -1 when there is none. The first look-up is kept for the walk.
    int64_t ChangeAhead(int32_t channel, bool level, int64_t before);
    // The bit length of a watched channel from its pulse widths; the walk leaves the cursor anywhere
    // past where it started (seek before walking on).
    double EstimateBitPeriod(int32_t channel, int64_t divisor);
    int64_t Rewind();
    uint32_t LabelColorIndex() const { return m_cfg ? m_cfg->dwLabelColor : 0; }
    void Destroy();

    // Chip-select tracker, over the level (decoderByte) and channel (decoderValue) given to Init.
    // ReadChipSelect stores the chip-select bit of a word as the last seen level and returns it.
    bool ReadChipSelect(const uint8_t *word);
    // 0 active, 1 inactive, 2 became active, 3 became inactive, 4 not yet seen.
    int32_t ChipSelectState(const uint8_t *word, int64_t pos)
    {
        // The level did not change: the state settles (inline, as most changes are not of it).
        if ((word && m_csBit.In(word)) == m_csLastLevel) {
            if (m_csState == kCsBecameActive)
                m_csState = kCsActive;
            else if (m_csState == kCsBecameInactive)
                m_csState = kCsInactive;
            return m_csState;
        }
        return chipSelectChanged(word, pos);
    }
    // The shortest chip-select state that counts, in samples (1 after Init): a deselection or a
    // new selection closer than this to the last accepted change is a glitch of the line.
    void SetChipSelectGap(int64_t samples) { m_csGap = samples < 1 ? 1 : samples; }
    enum ChipSelect : int32_t { kCsActive = 0, kCsInactive = 1, kCsBecameActive = 2, kCsBecameInactive = 3, kCsUnknown = 4 };

    // Pulse-width bit reader of the single-wire decoders.
    void SetBitReader(int32_t dutyPercent, int32_t bitPeriod, int32_t dataChannel, uint8_t idleLevel, uint8_t invert);
    int32_t FirstBit(int64_t start, int64_t *bitStart);
    int32_t NextBit(int64_t *bitStart);
    // The bit reader set up from the capture itself: the threshold percentage (1-99, else 50), the
    // channel, its idle level and the polarity (a bit whose first phase is long reads as class 2
    // when polarity is 0). The nominal period is the most frequent distance between like edges
    // among the first 501 from the range start, averaged over the distances within 0.7-1.3 times
    // it; returned in samples, 0 when the channel has no such distance. The walk is left anywhere
    // past the range start (seek before walking on).
    int32_t SetupBitTiming(int32_t channel, int32_t thresholdPercent, uint8_t idleLevel, uint8_t polarity);
    // The same reader for lines whose every bit begins with an edge to the start level (PECI:
    // start level 1, a rising edge): the period is the most frequent distance between such edges among
    // the first 501 (the first counted from the range start; the first length found wins a
    // tie), averaged, rounded down, over the distances strictly between 0.7 and 1.3 times it
    // (both truncated). FirstBit and NextBit then read the bits. 0 when no distance was measured.
    int32_t SetupPulseBits(int32_t channel, int32_t dutyPercent, uint8_t startLevel, uint8_t polarity);

    // Saves the walk (current and next stored change, the last word, the bit reader's position)
    // before a look-ahead; PopState goes back to the last one saved and forgets it, false when
    // none is saved. SaveState and RestoreState are the same pair.
    bool PushState();
    bool PopState();
    bool SaveState() { return PushState(); }
    bool RestoreState() { return PopState(); }

    int64_t RangeStart() const { return m_first; }
    int64_t RangeEnd() const { return m_last; }
    // True once the next NextChange would report nothing more.
    bool AtEnd() const { return m_pos == -1 || m_pos >= m_last; }
    // True once the walk has reported the capture's last stored change.
    bool Ended() const { return m_ended; }
    int64_t Position() const { return m_pos; }
    uint8_t DecoderByte() const { return m_decoderByte; }
    int32_t DecoderValue() const { return m_decoderValue; }

    static bool Bit(const uint8_t *word, int32_t channel)
    {
        return channel >= 0 && channel < 128 && ((word[channel >> 3] >> (channel & 7)) & 1);
    }

private:
    static constexpr int64_t kNothingAhead = INT64_MIN;

    // A half of a word, loaded on its own into a general register. The host writes the word just
    // before with stores of its own width (two 8-byte stores, as often as not); a 16-byte load over
    // them, which the compiler would make of two adjacent halves, cannot be forwarded from them
    // and waits a dozen cycles or more for them to retire, at every change.
    static uint64_t half(const uint8_t *word, int h)
    {
        uint64_t v;
        std::memcpy(&v, word + 8 * h, 8);
        __asm__("" : "+r"(v));
        return v;
    }
    static void putHalves(uint8_t *word, uint64_t low, uint64_t high)
    {
        std::memcpy(word, &low, 8);
        std::memcpy(word + 8, &high, 8);
    }
    // The host's word at index, from the look-ahead when it fetched that change.
    int64_t fetch(int64_t index, uint8_t *word) const
    {
        if (index == m_aheadAt) {
            putHalves(word, m_aheadHalf[0], m_aheadHalf[1]);
            return m_aheadNext;
        }
        return m_cfg->pfnSample(index, word);
    }
    // A look-ahead fetch, kept for the walk.
    int64_t fetchAhead(int64_t index, uint8_t *word) const;
    template <bool kMasked>
    [[gnu::always_inline]] bool nextChange(int64_t *position, uint8_t *word);
    bool nextChangeSlow(int64_t *position, uint8_t *word);
    // NextChanges while the inline path applies; stops where it no longer does.
    int nextChangesFast(CursorChange *out, int max);
    template <bool kHigh>
    int nextChangesFastAs(CursorChange *out, int max);
    // The last word as bytes (the halves are little-endian).
    const uint8_t *lastWord() const { return reinterpret_cast<const uint8_t *>(m_lastHalf); }
    void keepLastWord(const uint8_t *word);
    int32_t bitResult(int64_t firstPhase, int64_t length) const;
    bool plausible(int64_t length) const;
    bool nextDataEdge(int64_t *position);
    bool chipSelectStaysInactive(int64_t pos, bool level) const;
    int32_t chipSelectChanged(const uint8_t *word, int64_t pos);

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int64_t m_pos = 0;
    int64_t m_mark = 0;
    std::vector<uint8_t> m_array;
    bool m_arrayMode = false;
    int64_t m_arrayEnd = 0;
    int64_t m_arrayBase = 0;
    uint8_t m_decoderByte = 0;
    int32_t m_decoderValue = 0;
    ChannelBit m_csBit;               // the chip-select channel's bit (decoderValue)
    bool m_masking = false;
    bool m_glitch = false;
    bool m_slow = false;              // byte array or glitch filter: NextChange takes the slow path
    int32_t m_glitchChannel = 0;
    bool m_ended = false;             // the walk reached the capture's last stored change
    uint64_t m_mask[2] = {};          // watched channels, as two little-endian halves
    uint64_t m_lastHalf[2] = {};      // masked word of the last change reported
    mutable int64_t m_aheadAt = kNothingAhead; // stored change the look-ahead fetched
    mutable int64_t m_aheadNext = -1;          // what the host answered for it
    mutable uint64_t m_aheadHalf[2] = {};      // and the word it wrote
    int32_t m_duty = 50, m_bitPeriod = 0, m_dataChannel = 0;
    uint8_t m_idle = 1, m_invert = 0;
    int64_t m_bitPos = 0;
    int32_t m_csState = kCsUnknown;
    int64_t m_csActivation = -1; // position of the last accepted chip-select change
    int64_t m_csGap = 1;         // shortest chip-select state that counts, in samples
    bool m_csLastLevel = false;
    struct SavedState {
        int64_t pos, mark, bitPos;
        uint64_t lastHalf[2];
        bool ended;
    };
    std::vector<SavedState> m_saved;
};

inline void SampleCursor::keepLastWord(const uint8_t *word)
{
    m_lastHalf[0] = half(word, 0) & m_mask[0];
    m_lastHalf[1] = half(word, 1) & m_mask[1];
}

template <bool kMasked>
[[gnu::always_inline]] inline bool SampleCursor::nextChange(int64_t *position, uint8_t *word)
{
    if (m_slow || !word || m_pos >= m_last || m_pos == -1)
        return nextChangeSlow(position, word);
    int64_t mark = m_pos;
    int64_t next = fetch(mark, word);
    // The last run of the capture reports its start as a change, as it is.
    if (next != -1) {
        for (;;) {
            const uint64_t w0 = half(word, 0), w1 = half(word, 1);
            const uint64_t k0 = w0 & m_mask[0], k1 = w1 & m_mask[1];
            const uint64_t d0 = k0 ^ m_lastHalf[0], d1 = k1 ^ m_lastHalf[1];
            if (d0 | d1) {
                m_lastHalf[0] = k0;
                m_lastHalf[1] = k1;
                if (kMasked) {
                    std::memcpy(word, &k0, 8);
                    std::memcpy(word + 8, &k1, 8);
                    break;
                }
                // The word comes back masked up to the first byte that differs and as the host
                // wrote it after that, as the byte-wise comparison left it.
                uint64_t m0 = m_mask[0], m1 = ~uint64_t(0);
                const int bits = d0 ? __builtin_ctzll(d0) : __builtin_ctzll(d1);
                const uint64_t upTo = (bits >> 3) == 7 ? ~uint64_t(0) : (uint64_t(1) << (((bits >> 3) + 1) * 8)) - 1;
                if (d0)
                    m0 |= ~upTo;
                else
                    m1 = m_mask[1] | ~upTo;
                const uint64_t out0 = w0 & m0, out1 = w1 & m1;
                std::memcpy(word, &out0, 8);
                std::memcpy(word + 8, &out1, 8);
                break;
            }
            mark = next;
            next = fetch(next, word);
            if (next == -1) {
                keepLastWord(word);
                if (kMasked) {
                    std::memcpy(word, &m_lastHalf[0], 8);
                    std::memcpy(word + 8, &m_lastHalf[1], 8);
                }
                break;
            }
        }
    } else if (kMasked) {
        const uint64_t k0 = half(word, 0) & m_mask[0], k1 = half(word, 1) & m_mask[1];
        std::memcpy(word, &k0, 8);
        std::memcpy(word + 8, &k1, 8);
    }
    m_mark = mark;
    m_ended = next == -1;
    m_pos = m_ended ? m_last : next;
    if (position)
        *position = mark;
    return true;
}

// Progress of a decode pass (phase 0) or its report pass (phase 1) into _PLUGINCFG offset 1848;
// false when the host asked to stop or the range is empty.
bool UpdateProgress(_PLUGINCFG *cfg, int64_t first, int64_t last, int64_t pos, int32_t phase);
int32_t ProgressDivisor(int64_t records);
