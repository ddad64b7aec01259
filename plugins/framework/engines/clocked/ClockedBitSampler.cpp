/*
 * Walks a capture from one sample change to the next and gathers data bits for any number of
 * independent lines. Start reads the levels at the beginning of the range and clears each line's
 * running state. Each Step then compares the new levels with the previous ones, settles chip
 * select first, then arms or samples on the clock edge, and last updates the clock statistics.
 * Bits pile up in the line's accumulator until the caller takes them, so the caller decides where
 * words and frames end. Line numbers out of range are refused by the setters and answered with
 * false or 0 by the queries.
 */
#include "plugins/framework/engines/clocked/ClockedBitSampler.h"

#include "plugins/framework/samples/SampleCursor.h"

bool ClockedBitSampler::SetLineCount(int n)
{
    // Every line is rebuilt from its defaults, so this has to come before the other setters. A
    // negative count gives no lines.
    m_lines.assign(size_t(n > 0 ? n : 0), Line());
    return true;
}

bool ClockedBitSampler::SetWordWidth(int n, int bits)
{
    Line *l = line(n);
    if (!l)
        return false;
    l->width = bits;
    // Shifting a 64-bit value by 64 is undefined, so widths from 64 up take all ones directly. A
    // width of 8 gives 0xFF, and zero or less gives an empty mask.
    l->mask = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << (bits > 0 ? bits : 0)) - 1;
    return true;
}

bool ClockedBitSampler::SetClock(int n, int32_t clock, bool onRising, bool onFalling, bool armOnRising)
{
    Line *l = line(n);
    if (!l)
        return false;
    l->clock = clock;
    l->onRising = onRising;
    l->onFalling = onFalling;
    l->armOnRising = armOnRising;
    return true;
}

bool ClockedBitSampler::SetChipSelect(int n, int32_t channel, bool activeHigh, bool enabled)
{
    Line *l = line(n);
    if (!l)
        return false;
    l->chipSelect = channel;
    l->csActiveHigh = activeHigh;
    l->csEnabled = enabled;
    l->activated = 0;
    l->released = 0;
    l->prevCs = l->csLevel;
    return true;
}

bool ClockedBitSampler::SetDataChannels(int n, const int32_t *channels, int count)
{
    Line *l = line(n);
    if (!l)
        return false;
    // A null pointer or a count below one yields an empty range, which leaves the line without
    // data channels. The unfinished word is dropped because its bits came from the former
    // channels.
    l->data.assign(channels, channels + (channels && count > 0 ? count : 0));
    l->accumulator = 0;
    l->bitCount = 0;
    l->complete = false;
    l->positions.clear();
    return true;
}

bool ClockedBitSampler::SetMsbFirst(int n, bool msbFirst)
{
    Line *l = line(n);
    if (!l)
        return false;
    l->msbFirst = msbFirst;
    return true;
}

void ClockedBitSampler::clearStatistics(Line &l)
{
    // Position 0 is a valid sample, so -1 stands for an edge not seen yet; Step tests for >= 0
    // before it measures.
    l.lastRise = l.lastFall = -1;
    l.high = l.low = l.period = 0;
    l.edges = 0;
}

bool ClockedBitSampler::Start(SampleCursor *cursor, int64_t first, int64_t last)
{
    m_cursor = cursor;
    if (!cursor)
        return false;
    cursor->Init(m_cfg, first, last);
    uint8_t word[16] = {};
    const bool ok = cursor->Seek(first, word);
    m_position = cursor->RangeStart();
    for (Line &l : m_lines) {
        // The lines are reset even when Seek fails. Taking both clock levels from the first word
        // keeps the first Step from seeing an edge against a level left by an earlier run.
        l.clockLevel = l.prevClock = SampleCursor::Bit(word, l.clock);
        l.csLevel = l.prevCs = SampleCursor::Bit(word, l.chipSelect);
        l.selected = false;
        l.armed = false;
        l.accumulator = 0;
        l.bitCount = 0;
        l.complete = false;
        l.positions.clear();
        clearStatistics(l);
    }
    return ok;
}

// Adds one bit per data channel but a single position per edge, so with two channels a word of 8
// bits has 4 positions.
void ClockedBitSampler::takeEdge(Line &l, const uint8_t *word)
{
    l.positions.push_back(m_position);
    for (int32_t channel : l.data) {
        const uint64_t bit = SampleCursor::Bit(word, channel) ? 1 : 0;
        // Bits 1, 1, 0 become 6 when the first is most significant and 3 when it is least
        // significant. In the second order a bit past the 64th is dropped, since the shift would
        // be undefined, though it is still counted.
        if (l.msbFirst)
            l.accumulator = l.accumulator * 2 + bit;
        else if (l.bitCount < 64)
            l.accumulator |= bit << l.bitCount;
        ++l.bitCount;
        // Equality makes this fire once, at the bit that fills the word. A word left untaken goes
        // on receiving bits past its width, so take it before the next sampling edge.
        if (l.bitCount == l.width) {
            l.complete = true;
            l.accumulator &= l.mask;
        }
    }
}

bool ClockedBitSampler::Step()
{
    if (!m_cursor)
        return false;
    uint8_t word[16] = {};
    int64_t position = 0;
    if (!m_cursor->NextChange(&position, word))
        return false;
    m_position = position;
    for (Line &l : m_lines) {
        l.prevClock = l.clockLevel;
        l.prevCs = l.csLevel;
        l.clockLevel = SampleCursor::Bit(word, l.clock);
        l.csLevel = SampleCursor::Bit(word, l.chipSelect);
        // Chip select is settled before the clock is looked at, so an edge in the same sample as
        // an activation counts, and one in the same sample as a release does not.
        if (l.csEnabled) {
            const bool active = l.csLevel == l.csActiveHigh;
            const bool wasActive = l.prevCs == l.csActiveHigh;
            // Activation restarts arming and statistics but leaves the accumulator alone: bits
            // left from the previous selection stay in front of the new ones unless the caller has
            // cleared them.
            if (active && !wasActive) {
                l.selected = true;
                l.armed = false;
                l.activated = m_position;
                clearStatistics(l);
            } else if (!active && wasActive) {
                l.selected = false;
                l.released = m_position;
            }
        } else {
            l.selected = true;
        }
        if (!l.selected || l.clockLevel == l.prevClock)
            continue;
        const bool rising = l.clockLevel;
        // The first sampling edge after activation arms the line, and it yields bits only if its
        // direction matches armOnRising. Sampling on both edges with armOnRising set, a first
        // falling edge is passed over and the rising edge after it gives the first bit.
        if ((rising && l.onRising) || (!rising && l.onFalling)) {
            if (l.armed) {
                takeEdge(l, word);
            } else {
                l.armed = true;
                if (rising == l.armOnRising)
                    takeEdge(l, word);
            }
        }
        if (l.armed) {
            if (rising) {
                if (l.lastFall >= 0)
                    l.low = m_position - l.lastFall;
                l.lastRise = m_position;
            } else {
                if (l.lastRise >= 0)
                    l.high = m_position - l.lastRise;
                l.lastFall = m_position;
            }
            ++l.edges;
            // The edges alternate, so from the third on each odd edge closes a full period. Edges
            // at 105, 110 and 115 give two intervals of 5 and a period of 10.
            if (l.edges >= 3 && l.edges % 2 == 1)
                l.period = l.high + l.low;
        }
    }
    return true;
}

uint64_t ClockedBitSampler::TakeBits(int n, std::vector<int64_t> *positions, bool evenIncomplete, bool clear)
{
    Line *l = line(n);
    // A refused take returns before the clearing below, so the bits gathered so far survive. The 0
    // it returns looks like a word of zeros; IsWordComplete tells them apart.
    if (!l || (!evenIncomplete && !l->complete))
        return 0;
    if (positions)
        *positions = l->positions;
    const uint64_t value = l->accumulator;
    if (clear) {
        l->accumulator = 0;
        l->positions.clear();
        l->bitCount = 0;
        l->complete = false;
    }
    return value;
}

bool ClockedBitSampler::IsSelected(int n) const
{
    const Line *l = line(n);
    // Start leaves selected false even on a line without chip select, so such a line is reported
    // as selected through csEnabled.
    return l && (l->selected || !l->csEnabled);
}

bool ClockedBitSampler::IsWordComplete(int n) const
{
    const Line *l = line(n);
    return l && l->complete;
}

int64_t ClockedBitSampler::TakeReleasePosition(int n, bool clear)
{
    Line *l = line(n);
    if (!l)
        return 0;
    const int64_t position = l->released;
    if (clear)
        l->released = 0;
    return position;
}

int64_t ClockedBitSampler::ClockPeriod(int n) const
{
    const Line *l = line(n);
    return l ? l->period : 0;
}

int ClockedBitSampler::BitCount(int n) const
{
    const Line *l = line(n);
    return l ? l->bitCount : 0;
}
