/*
 * Shifts bits out of a stream of sample changes into one word per lane and times each lane's clock
 * on the way. The setters fill a lane's configuration, Start takes the opening levels and clears
 * the run state, and Step then hands each change to every lane in turn. Within a lane, chip select
 * is settled before the clock edge, which may shift bits in and feed the timing. A word stays in
 * its lane until the caller takes or resets it, so a caller has to look after each Step.
 */
#include "plugins/framework/engines/clocked/BitStreamDecoder.h"

#include "plugins/framework/samples/SampleCursor.h"

bool BitStreamDecoder::SetLaneCount(int n)
{
    if (!m_laneMode)
        return false;
    // Old configuration goes with the old lanes, so every setter has to be called again. The
    // timings keep the same length as the lanes: Step walks both together, and Timing checks only
    // the lane index.
    m_lanes.assign(size_t(n > 0 ? n : 0), BitLane());
    m_timings.assign(m_lanes.size(), LaneTiming());
    return true;
}

bool BitStreamDecoder::SetWordBits(int n, int bits)
{
    BitLane *l = lane(n);
    if (!l)
        return false;
    l->wordBits = bits;
    // A shift by 64 would be undefined, hence the separate case for full words; 8 bits give 0xFF,
    // and zero or fewer give an empty mask.
    l->mask = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << (bits > 0 ? bits : 0)) - 1;
    return true;
}

bool BitStreamDecoder::SetClock(int n, int32_t channel, bool onRising, bool onFalling, bool startOnRising)
{
    BitLane *l = lane(n);
    if (!l)
        return false;
    l->clock = channel;
    l->clockBit = ChangeBit(channel);
    l->onRising = onRising;
    l->onFalling = onFalling;
    l->startOnRising = startOnRising;
    l->clock0 = l->clockPrev = false;
    return true;
}

bool BitStreamDecoder::SetChipSelect(int n, int32_t channel, bool activeHigh, bool use)
{
    BitLane *l = lane(n);
    if (!l)
        return false;
    l->chipSelect = channel;
    l->csBit = ChangeBit(channel);
    l->csActiveHigh = activeHigh;
    l->useCs = use;
    l->cs0 = l->csPrev = false;
    l->frameStartFlag = l->frameEndFlag = false;
    l->frameStart = l->frameEnd = 0;
    return true;
}

bool BitStreamDecoder::SetDataChannels(int n, const int32_t *channels, int count)
{
    BitLane *l = lane(n);
    if (!l)
        return false;
    l->data.clear();
    for (int i = 0; channels && i < count; ++i)
        l->data.push_back(ChangeBit(channels[i]));
    l->msbFirst = false;
    ResetWord(n);
    return true;
}

bool BitStreamDecoder::SetMsbFirst(int n, bool msbFirst)
{
    BitLane *l = lane(n);
    if (!l)
        return false;
    l->msbFirst = msbFirst;
    return true;
}

bool BitStreamDecoder::Start(SampleCursor *cursor, int64_t first, int64_t last)
{
    m_cursor = cursor;
    if (!cursor)
        return false;
    cursor->Init(m_cfg, first, last);
    m_next = m_count = 0;
    uint8_t word[16] = {};
    const bool ok = cursor->Seek(first, word);
    m_position = cursor->RangeStart();
    for (size_t i = 0; i < m_lanes.size(); ++i) {
        BitLane &l = m_lanes[i];
        // Current and previous levels start equal, so a clock already high at first is not taken
        // as a rising edge.
        l.clock0 = l.clockPrev = SampleCursor::Bit(word, l.clock);
        l.cs0 = l.csPrev = SampleCursor::Bit(word, l.chipSelect);
        l.active = !l.useCs;
        l.started = false;
        l.bitCount = 0;
        l.word = 0;
        l.ready = false;
        l.positions.clear();
        m_timings[i] = LaneTiming();
    }
    return ok;
}

// One edge adds one position but a bit per data channel: two channels reading 1 then 0 add binary
// 10 MSB first, or 01 LSB first. If a ready word is left untaken, further bits still shift in: MSB
// first the mask then keeps the latest wordBits bits, LSB first the earliest.
void BitStreamDecoder::sample(BitLane &l, const CursorChange &change)
{
    l.positions.push_back(m_position);
    for (const ChangeBit &channel : l.data) {
        const uint64_t bit = channel.In(change) ? 1 : 0;
        if (l.msbFirst)
            l.word = l.word * 2 + bit;
        else if (l.bitCount < 64)
            l.word |= bit << l.bitCount;
        ++l.bitCount;
        if (l.bitCount >= l.wordBits) {
            l.ready = true;
            l.word &= l.mask;
        }
    }
}

// The fresh timing keeps the gap between frames out of the period. Bits left from an unfinished
// word are not dropped here; that is up to the caller.
void BitStreamDecoder::activate(BitLane &l, LaneTiming &t)
{
    l.active = true;
    l.frameStartFlag = true;
    l.frameStart = m_position;
    l.started = false;
    t = LaneTiming();
}

void BitStreamDecoder::measureTimes(LaneTiming &t)
{
    const double rate = double(m_cfg->u64SampleRate);
    auto ps = [&](uint64_t samples) { return rate > 0 ? uint64_t(double(samples) * 1e12 / rate) : 0; };
    if (t.lastEdgeRising)
        t.lowPs = ps(t.lowSamples);
    else
        t.highPs = ps(t.highSamples);
    // Three edges span one full period. The third also opens the next one, so the count goes back
    // to 1, not 0.
    if (t.edges != 3)
        return;
    t.periodSamples = t.highSamples + t.lowSamples;
    t.periodPs = ps(t.periodSamples);
    t.frequency = t.periodPs ? uint64_t(1e12 / double(t.periodPs)) : 0;
    // Running mean over k earlier periods, cut to whole numbers each time: k = 1, average 8 and a
    // new value of 10 give 9.
    const double k = double(t.periods);
    auto average = [&](uint64_t avg, uint64_t value) { return uint64_t((k * double(avg) + double(value)) / (k + 1)); };
    t.frequencyAverage = average(t.frequencyAverage, t.frequency);
    t.periodPsAverage = average(t.periodPsAverage, t.periodPs);
    t.periodSamplesAverage = average(t.periodSamplesAverage, t.periodSamples);
    ++t.periods;
    t.edges = 1;
}

[[gnu::always_inline]] inline void BitStreamDecoder::stepLane(BitLane &l, LaneTiming &t, const CursorChange &word)
{
    l.clock0 = l.clockBit.In(word);
    const bool csNow = l.useCs ? l.csBit.In(word) : l.cs0;
    // Most changes of a lane move neither its clock nor its chip select (its data lines change
    // between the clock's edges): only the levels settle.
    if (l.clock0 == l.clockPrev && csNow == l.csPrev) {
        if (!l.useCs)
            l.active = true;
        return;
    }
    const bool rising = l.clock0 && !l.clockPrev;
    const bool falling = !l.clock0 && l.clockPrev;
    if (l.useCs) {
        l.cs0 = csNow;
        const bool csRise = l.cs0 && !l.csPrev, csFall = !l.cs0 && l.csPrev;
        if (csRise || csFall) {
            // Handled before the clock, so an edge in the same change as the activation belongs to
            // the new frame, and one in the same change as the deactivation is ignored.
            if (csRise == l.csActiveHigh) {
                activate(l, t);
            } else {
                l.active = false;
                l.frameEndFlag = true;
                l.frameEnd = m_position;
            }
        }
    } else {
        l.active = true;
    }
    if (l.active) {
        // Until the frame has started, only the edge chosen by startOnRising may sample, so that
        // edge must also be enabled or the lane never starts.
        if (rising && l.onRising && (l.started || l.startOnRising)) {
            l.started = true;
            sample(l, word);
        } else if (falling && l.onFalling && (l.started || !l.startOnRising)) {
            l.started = true;
            sample(l, word);
        }
        if (l.started && (rising || falling)) {
            t.lastEdgeRising = rising;
            if (rising) {
                t.seenRise = true;
                t.lastRise = uint64_t(m_position);
            } else {
                t.seenFall = true;
                t.lastFall = uint64_t(m_position);
            }
            // Needs both seen flags; clearing the opposite one afterwards makes the next edge pair
            // with this one. Rise at 100, fall at 104, rise at 108: high 4, low 4, period 8
            // samples, which at 200 MHz is 40000 ps or 25 MHz.
            measure(t);
            (rising ? t.seenFall : t.seenRise) = false;
        }
    }
    l.clockPrev = l.clock0;
    l.csPrev = l.cs0;
}

bool BitStreamDecoder::Step()
{
    if (!m_cursor)
        return false;
    if (m_next == m_count) {
        // No channel is masked out: each change is the whole word, as NextChange gives it.
        m_next = 0;
        m_count = m_cursor->NextChanges(m_batch, kBatch);
        if (m_count == 0)
            return false;
    }
    const CursorChange &word = m_batch[m_next++];
    m_position = word.position;
    BitLane *l = m_lanes.data();
    LaneTiming *t = m_timings.data();
    for (BitLane *const end = l + m_lanes.size(); l != end; ++l, ++t)
        stepLane(*l, *t, word);
    return true;
}

int64_t BitStreamDecoder::TakeFrameEnd(int n, bool clear)
{
    BitLane *l = lane(n);
    if (!l)
        return 0;
    const int64_t position = l->frameEnd;
    if (clear) {
        l->frameEnd = 0;
        l->frameEndFlag = false;
    }
    return position;
}

int64_t BitStreamDecoder::FrameStart(int n) const
{
    const BitLane *l = lane(n);
    return l ? l->frameStart : 0;
}

const LaneTiming *BitStreamDecoder::Timing(int n) const
{
    return lane(n) ? &m_timings[size_t(n)] : nullptr;
}

int64_t BitStreamDecoder::ClockPeriod(int n) const
{
    const LaneTiming *t = Timing(n);
    return t ? int64_t(t->periodSamples) : 0;
}
