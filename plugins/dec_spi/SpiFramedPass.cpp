// The decode pass of the common buses, framed by chip select or by a gap on the clock, with the
// data taken on the clock edge itself: one data line outside the write/latency/read cycle, or
// two. It walks the changes in batches with the frame, chip-select and bit state in locals, so
// that between two changes nothing is called and only a bit's position is stored; the records
// of a finished word or frame and the chip select's level changes leave the loop. Records as
// the per-change pass makes them.
#include "plugins/dec_spi/SpiDecoder.h"

#include "plugins/dec_spi/SpiSettings.h"
#include "plugins/framework/samples/ProgressGate.h"

#include "common/plugin/PluginExports.h"

#include <cstring>

namespace {

// A channel's bit in the two halves of a change's word; a channel outside 0..127 reads as 0.
// kHigh: some channel of the pass lies in 64..127, so the high half is read too.
template <bool kHigh>
struct HalfBit {
    explicit HalfBit(int32_t channel)
        : low(channel >= 0 && channel < 64 ? uint64_t(1) << channel : 0),
          high(channel >= 64 && channel < 128 ? uint64_t(1) << (channel - 64) : 0)
    {
    }
    // The channel's bit where it lies, 0 when low.
    uint64_t Of(const CursorChange &c) const { return kHigh ? (c.low & low) | (c.high & high) : c.low & low; }
    bool In(const CursorChange &c) const { return Of(c) != 0; }
    // What Of gives for a level.
    uint64_t At(bool level) const { return level ? low | high : 0; }

    uint64_t low, high;
};

// The low `bits` bits of a value in reverse order: the pass shifts every word in first bit
// highest and turns a word sent least significant bit first round once it is whole.
uint64_t reversedBits(uint64_t v, int32_t bits)
{
    v = ((v >> 1) & 0x5555555555555555ull) | ((v & 0x5555555555555555ull) << 1);
    v = ((v >> 2) & 0x3333333333333333ull) | ((v & 0x3333333333333333ull) << 2);
    v = ((v >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((v & 0x0F0F0F0F0F0F0F0Full) << 4);
    return __builtin_bswap64(v) >> (64 - bits);
}

constexpr int kBatch = 128;

} // namespace

[[gnu::noinline]] void SpiDecoder::appendWords(const uint32_t *codes, const int64_t *positions, int count)
{
    // The records of a batch's words go to each store as one run, in the order that one
    // addWordRecords call a word gives them.
    Codes().AppendEach(codes, count);
    Positions().AppendEach(positions, count);
}

[[gnu::noinline]] void SpiDecoder::closeFrameRecords(int64_t partialStart, int64_t idleAt)
{
    if (partialStart >= 0)
        AddRecord(kPartial, partialStart);
    AddRecord(kIdle, idleAt);
}

[[gnu::noinline]] int32_t SpiDecoder::chipSelectAt(SampleCursor *cursor, const CursorChange &c, bool lastLevel,
                                                   int32_t state, int32_t cursorState)
{
    // The cursor's tracker settles on a word at the level it last accepted; the pass settled
    // only its own copy, so the cursor is brought to the same state first.
    if (cursorState != state) {
        const HalfBit<true> cs(cursor->DecoderValue());
        const uint64_t settled[2] = {lastLevel ? cs.low : 0, lastLevel ? cs.high : 0};
        cursor->ChipSelectState(reinterpret_cast<const uint8_t *>(settled), c.position);
    }
    const uint64_t word[2] = {c.low, c.high};
    return cursor->ChipSelectState(reinterpret_cast<const uint8_t *>(word), c.position);
}

int32_t SpiDecoder::framedPass(SampleCursor *cursor, ProgressGate &gate, int64_t end, bool twoLines, bool chipSelect)
{
    const int32_t channels[4] = {m_clockChannel, chipSelect ? cursor->DecoderValue() : -1, channelOf(m_dataInput),
                                 twoLines ? channelOf(m_sdoInput) : -1};
    bool high = false;
    for (int32_t ch : channels)
        high |= ch >= 64 && ch < 128;
    const uint16_t options = Spi::Options(m_cfg);
    const bool sameEdge = !(options & Spi::kOptDataFalling) == !(options & Spi::kOptSdoFalling);
    const int lines = !twoLines ? kOneLine : sameEdge ? kBothOnOneEdge : kBothOnTheirEdges;
    return chipSelect ? framedPassOf<true>(cursor, gate, end, lines, high)
                      : framedPassOf<false>(cursor, gate, end, lines, high);
}

template <bool kChipSelect>
int32_t SpiDecoder::framedPassOf(SampleCursor *cursor, ProgressGate &gate, int64_t end, int lines, bool high)
{
    switch (lines) {
    case kOneLine:
        return high ? framedPass<kChipSelect, kOneLine, true>(cursor, gate, end)
                    : framedPass<kChipSelect, kOneLine, false>(cursor, gate, end);
    case kBothOnOneEdge:
        return high ? framedPass<kChipSelect, kBothOnOneEdge, true>(cursor, gate, end)
                    : framedPass<kChipSelect, kBothOnOneEdge, false>(cursor, gate, end);
    default:
        return high ? framedPass<kChipSelect, kBothOnTheirEdges, true>(cursor, gate, end)
                    : framedPass<kChipSelect, kBothOnTheirEdges, false>(cursor, gate, end);
    }
}

template <bool kChipSelect, int kLines, bool kHigh>
int32_t SpiDecoder::framedPass(SampleCursor *cursor, ProgressGate &gate, int64_t end)
{
    const uint16_t options = Spi::Options(m_cfg);
    const HalfBit<kHigh> clk(m_clockChannel), cs(kChipSelect ? cursor->DecoderValue() : -1);
    const uint64_t clkHigh = clk.At(true);
    constexpr bool kTwoLines = kLines != kOneLine;
    const HalfBit<kHigh> sdi(channelOf(m_dataInput)), sdo(kTwoLines ? channelOf(m_sdoInput) : -1);
    // The clock's bit at each line's sampling edge.
    const uint64_t sdiEdge = clk.At(!(options & Spi::kOptDataFalling)), sdoEdge = clk.At(!(options & Spi::kOptSdoFalling));
    const int64_t bits = m_savedWordSize;
    const bool msbFirst = options & Spi::kOptMsbFirst;
    // Every bit goes in at the bottom; a word's value is in its own bit order once it is whole.
    auto shiftIn = [](uint64_t &reg, bool bit) { reg = reg + reg + bit; };
    auto valueOf = [&](uint64_t reg) { return msbFirst ? reg : reversedBits(reg, int32_t(bits)); };

    CursorChange first{0, 0, 0};
    std::memcpy(&first.low, m_word, 8);
    std::memcpy(&first.high, m_word + 8, 8);
    // The collector is fresh; its clock level is that of the first word, as run() set it.
    uint64_t lastClk = clk.Of(first);
    uint64_t sdiRegister = 0, sdoRegister = 0;
    // Bits of the word in progress; where both lines take theirs on one edge, SDI's count is
    // both lines' and SDO's stays 0 (as with one line).
    int64_t sdiCount = 0, sdoCount = 0;
    // The position of the word's first bit. Where both lines count alike, each bit's position
    // is kept at its index (one store a bit, no test) and the first one is the word's.
    int64_t wordStart = 0;
    int64_t bitAt[64] = {};
    auto firstBit = [&] { return kLines == kBothOnTheirEdges ? wordStart : bitAt[0]; };
    bool inFrame = false, frameOpen = false;
    int64_t lastWordPos = -1;
    // The chip-select tracker as the cursor has it after Init and ReadChipSelect. csExpect is
    // the chip select's bit of a change that leaves an active frame active; any other change
    // takes the tracker's road (~0 never matches: the state is not active).
    bool csLevel = cs.In(first);
    int32_t csState = SampleCursor::kCsUnknown, cursorCsState = SampleCursor::kCsUnknown;
    uint64_t csExpect = ~uint64_t(0);
    // Framing by a gap on the clock (guard 0: none, one frame): the frame state and the clock
    // level and position of its last change, as run() set them up.
    const int64_t guard = m_guardSamples;
    const bool gapMarks = !kChipSelect && guard != 0;
    int32_t state = kBecameInactive;
    uint64_t previousClk = lastClk;
    int64_t lastClockChange = m_rangeStart;

    // The words of a batch wait here, so that no call is made between two changes.
    // Their records, as addWordRecords makes them: the status, then each value's low (and,
    // beyond 32 bits, high) half, all at the word's first bit.
    const bool wide = bits > 32;
    uint32_t codes[kBatch * 5];
    int64_t positions[kBatch * 5];
    int recordCount = 0;
    auto flushWords = [&] {
        if (recordCount) {
            appendWords(codes, positions, recordCount);
            recordCount = 0;
        }
    };
    auto closeFrame = [&](int64_t here) {
        const bool open = frameOpen;
        frameOpen = false;
        const bool pending = (sdiCount | sdoCount) != 0;
        if (!inFrame && !(open && pending))
            return;
        flushWords();
        if (pending) {
            // With a guard time the unfinished word's start closes the frame.
            if (gapMarks)
                closeFrameRecords(-1, firstBit());
            else
                closeFrameRecords(firstBit(), here);
            sdiRegister = sdoRegister = 0;
            sdiCount = sdoCount = 0;
        } else {
            closeFrameRecords(-1, lastWordPos >= 0 ? lastWordPos : here);
        }
        inFrame = false;
    };

    // A clock edge of an active frame: the lines whose sampling edge it is (sdiNow, sdoNow) take
    // their bits, and a whole word's records wait in codes[] and positions[].
    auto takeEdge = [&](const CursorChange &c, int64_t pos, bool sdiNow, bool sdoNow) __attribute__((always_inline)) {
        bool done = false;
        uint64_t firstValue = 0, secondValue = 0;
        auto complete = [&] {
            firstValue = valueOf(sdiRegister);
            secondValue = kTwoLines ? valueOf(sdoRegister) : 0;
            sdiRegister = sdoRegister = 0;
            sdiCount = sdoCount = 0;
            done = true;
        };
        if (kLines == kBothOnOneEdge) {
            // The lines keep the same count: the per-line rules come to this.
            if (sdiNow) {
                bitAt[sdiCount] = pos;
                shiftIn(sdiRegister, sdi.In(c));
                shiftIn(sdoRegister, sdo.In(c));
                ++sdiCount;
                if (sdiCount == bits)
                    complete();
            }
        } else if (kTwoLines) {
            // A line that has its word waits for the other (the lines may use different edges).
            auto take = [&](uint64_t &reg, int64_t &count, bool value) {
                if ((sdiCount | sdoCount) == 0)
                    wordStart = pos;
                shiftIn(reg, value);
                ++count;
                if (sdiCount == bits && sdoCount == bits)
                    complete();
            };
            if (sdiNow && sdiCount < bits)
                take(sdiRegister, sdiCount, sdi.In(c));
            if (sdoNow && sdoCount < bits)
                take(sdoRegister, sdoCount, sdo.In(c));
        } else if (sdiNow) {
            bitAt[sdiCount] = pos;
            shiftIn(sdiRegister, sdi.In(c));
            if (++sdiCount == bits)
                complete();
        }
        if (done) {
            uint32_t *code = codes + recordCount;
            int64_t *position = positions + recordCount;
            const int64_t at = firstBit();
            code[0] = kWord;
            code[1] = uint32_t(firstValue);
            if (wide) {
                code[2] = uint32_t(firstValue >> 32);
                code[3] = uint32_t(secondValue);
                code[4] = uint32_t(secondValue >> 32);
                position[3] = position[4] = at;
                recordCount += 2;
            } else {
                code[2] = uint32_t(secondValue);
            }
            position[0] = position[1] = position[2] = at;
            recordCount += 3;
            inFrame = true;
            lastWordPos = pos;
        }
    };
    // One change by the full rules: the chip select's tracker or the gap framing, then the clock.
    auto change = [&](const CursorChange &c) __attribute__((always_inline)) {
        const int64_t pos = c.position;
        const uint64_t clock = clk.Of(c);
        if constexpr (kChipSelect) {
            if (__builtin_expect(cs.Of(c) != csExpect, 0)) {
                const bool level = cs.In(c);
                int32_t s;
                if (level == csLevel) {
                    if (csState == SampleCursor::kCsBecameActive)
                        csState = SampleCursor::kCsActive;
                    else if (csState == SampleCursor::kCsBecameInactive)
                        csState = SampleCursor::kCsInactive;
                    s = csState;
                } else {
                    s = chipSelectAt(cursor, c, csLevel, csState, cursorCsState);
                    // A refused change leaves the state as it was; an accepted one always moves it.
                    if (s != csState)
                        csLevel = level;
                    csState = cursorCsState = s;
                }
                csExpect = s == kActive ? cs.At(csLevel) : ~uint64_t(0);
                if (s == kUndetermined)
                    return;
                if (s == kInactive || s == kBecameInactive) {
                    if (s == kInactive)
                        inFrame = false;
                    lastClk = clock;
                    closeFrame(pos);
                    return;
                }
                if (s == kBecameActive) {
                    // A frame starts: the clock level now is where its edges are counted from.
                    sdiRegister = sdoRegister = 0;
                    sdiCount = sdoCount = 0;
                    lastClk = clock;
                    inFrame = false;
                    frameOpen = true;
                    return;
                }
            }
        } else {
            if (guard > 0) {
                if (pos - lastClockChange < guard || state == kBecameInactive)
                    state = state == kBecameInactive ? kBecameActive : kActive;
                else
                    state = kBecameInactive;
                if (previousClk != clock)
                    lastClockChange = pos;
                previousClk = clock;
            } else {
                state = state == kBecameInactive ? kBecameActive : kActive;
            }
            if (__builtin_expect(state != kActive, 0)) {
                if (state == kBecameInactive) {
                    closeFrame(pos);
                    // The clock edge after the gap starts the next frame.
                    if (guard == 0 || pos != lastClockChange)
                        return;
                    state = kActive;
                }
                // A frame starts on this change's edge: the level before it is the other one.
                sdiRegister = sdoRegister = 0;
                sdiCount = sdoCount = 0;
                lastClk = clock ^ clkHigh;
                inFrame = false;
                frameOpen = true;
            }
        }
        if (clock == lastClk)
            return;
        lastClk = clock;
        takeEdge(c, pos, clock == sdiEdge, clock == sdoEdge);
    };
    // Framing by chip select on low channels: while a frame is active the clock and the chip
    // select read as one key (their bits together) with two expected values, the one of the
    // last change (restKey) and the one with the clock turned (flipKey); the key of each
    // line's sampling edge. ~0 never matches: every change then takes the full rules.
    constexpr bool kKeyed = kChipSelect && !kHigh;
    const uint64_t watch = (clk.low & cs.low) == 0 ? clk.low | cs.low : 0;
    uint64_t restKey = ~uint64_t(0), flipKey = ~uint64_t(0), sdiKey = 0, sdoKey = 0;
    auto rekey = [&] {
        if (watch != 0 && csExpect != ~uint64_t(0)) {
            restKey = csExpect | lastClk;
            flipKey = restKey ^ clk.low;
            sdiKey = csExpect | sdiEdge;
            sdoKey = csExpect | sdoEdge;
        } else {
            restKey = flipKey = ~uint64_t(0);
        }
    };
    CursorChange batch[kBatch];
    bool changed = false;
    for (;;) {
        const int n = cursor->NextChanges(batch, kBatch);
        if (n == 0 || batch[0].position > end)
            break;
        if (PluginStopRequested(m_cfg))
            return 0;
        gate.At(batch[0].position);
        // The changes up to the range end; a later one ends the pass.
        int count = n;
        while (batch[count - 1].position > end)
            --count;
        changed = true;
        for (int i = 0; i < count; ++i) {
            const CursorChange &c = batch[i];
            if constexpr (kKeyed) {
                // The clock and chip-select bits together: unchanged, or the clock alone turned
                // while the frame stays active; anything else takes the full rules.
                const uint64_t key = c.low & watch;
                if (key == restKey)
                    continue;
                if (__builtin_expect(key == flipKey, 1)) {
                    // The clock turns back next.
                    flipKey = restKey;
                    restKey = key;
                    takeEdge(c, c.position, key == sdiKey, key == sdoKey);
                    continue;
                }
                if (restKey != ~uint64_t(0))
                    lastClk = restKey & clk.low;
                change(c);
                rekey();
            } else {
                change(c);
            }
        }
        flushWords();
        if (count < n)
            break;
    }
    m_position = changed ? end : -1;
    closeFrame(m_position);
    m_frameOpen = false;
    if (sdiCount | sdoCount)
        AddRecord(kPartial, firstBit());
    else if (m_position >= 0)
        AddRecord(kIdle, m_position);
    return 1;
}
