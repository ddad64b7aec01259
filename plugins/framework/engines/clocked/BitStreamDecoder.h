#pragma once
// Turns clocked serial lines into words: lanes side by side, each with a clock (sampled on rising
// and/or falling edges), an optional chip select and one or more data channels sampled together.
// The caller drives it one sample change at a time with Step and takes each word (with the
// sample position of every sampling edge that formed it) at the step where it becomes ready.
// Each lane also measures its clock: high and low times, period and frequency.
//
// Every user switches lane mode on before configuring lanes; until then the configuration and
// query operations answer false. SetDataChannels clears the bit order, so it comes first.
//
// Step takes the changes in batches (SampleCursor::NextChanges): the cursor runs up to a batch
// ahead of Position(), so between Start and the end of the walk the cursor is the engine's alone.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <vector>

// The clock of one lane as measured since its frame began (picoseconds and hertz from the
// block's sample rate; 0 until measured).
struct LaneTiming {
    uint64_t frequency = 0, frequencyAverage = 0;         // Hz
    uint64_t periodPs = 0, periodPsAverage = 0;           // picoseconds
    uint64_t periodSamples = 0, periodSamplesAverage = 0; // samples
    uint64_t highPs = 0, lowPs = 0;                       // picoseconds
    uint64_t highSamples = 0, lowSamples = 0;             // samples
    uint64_t periods = 0;                                 // periods measured
    uint64_t lastRise = 0, lastFall = 0;                  // positions of the last edges
    bool seenRise = false, seenFall = false;              // an edge of that kind since the other
    bool lastEdgeRising = false;
    int32_t edges = 0;                                    // edge counter of the period being measured
};

class BitStreamDecoder
{
public:
    explicit BitStreamDecoder(_PLUGINCFG *cfg) : m_cfg(cfg) {}

    void SetLaneMode(bool on) { m_laneMode = on; }
    // Replaces the lanes by n zeroed lanes and timings.
    bool SetLaneCount(int n);
    bool SetWordBits(int lane, int bits);
    // startOnRising: a frame's first sampling edge may be a rising edge (else it is a falling one).
    bool SetClock(int lane, int32_t channel, bool onRising, bool onFalling, bool startOnRising);
    bool SetChipSelect(int lane, int32_t channel, bool activeHigh, bool use);
    // Replaces the data channels; clears the word and the MSB-first flag.
    bool SetDataChannels(int lane, const int32_t *channels, int count);
    bool SetMsbFirst(int lane, bool msbFirst);
    // Whether the lanes' clock times in picoseconds and hertz, and the averages, are kept (they
    // are by default). A decoder that reads only ClockPeriod leaves them out: its walk then does
    // no floating-point division at the clock's edges.
    void SetTimesWanted(bool wanted) { m_timesWanted = wanted; }

    // Binds the cursor to [first, last] and takes the levels at first. A lane whose chip select
    // is already active there becomes active only at its next activation.
    bool Start(SampleCursor *cursor, int64_t first, int64_t last);
    // Advances to the next sample change; false at the end of the range.
    bool Step();
    // The position of the change the last Step reached.
    int64_t Position() const { return m_position; }
    // The levels of the change the last Step reached (valid until the next Step): a decoder that
    // only needs a channel's level reads it here instead of running a lane for it.
    const CursorChange &Change() const { return m_batch[m_next > 0 ? m_next - 1 : 0]; }

    // Inline: a decoder asks them at every change.
    bool WordReady(int n) const
    {
        const BitLane *l = lane(n);
        return l && l->ready;
    }
    bool LaneActive(int n) const
    {
        const BitLane *l = lane(n);
        return l && l->active;
    }
    // The word (0 and nothing copied when the lane is missing, or the word is not ready unless
    // takeUnfinished); positions gets one sample position per sampling edge, oldest first.
    // Inline, as ResetWord: a decoder may take or drop a lane's bits at every change.
    uint64_t TakeWord(int n, std::vector<int64_t> *positions, bool takeUnfinished, bool reset)
    {
        BitLane *l = lane(n);
        if (!l || (!takeUnfinished && !l->ready))
            return 0;
        if (positions)
            *positions = l->positions;
        const uint64_t value = l->word;
        if (reset)
            resetWord(*l);
        return value;
    }
    void ResetWord(int n)
    {
        if (BitLane *l = lane(n))
            resetWord(*l);
    }
    // The sample position of the last sampling edge of the current word (0 when it has none),
    // for a decoder that takes bits one at a time without copying their positions.
    int64_t LastSample(int n) const
    {
        const BitLane *l = lane(n);
        return l && !l->positions.empty() ? l->positions.back() : 0;
    }
    // Where chip select last became inactive (0 when none since the last clear).
    int64_t TakeFrameEnd(int lane, bool clear);
    // Where chip select last became active (0 when none).
    int64_t FrameStart(int lane) const;
    const LaneTiming *Timing(int lane) const;
    // The last measured clock period in samples (0 before one was measured).
    int64_t ClockPeriod(int lane) const;
    // Bits shifted into the current word.
    int BitCount(int n) const
    {
        const BitLane *l = lane(n);
        return l ? l->bitCount : 0;
    }

private:
    struct BitLane {
        int32_t clock = 0;              // clock channel
        int32_t chipSelect = 0;         // chip-select channel
        std::vector<ChangeBit> data;    // data channels, sampled in this order
        ChangeBit clockBit, csBit;      // the clock and chip-select channels' bits
        int wordBits = 0;               // bits per word
        uint64_t mask = 0;              // wordBits low one bits
        int bitCount = 0;               // bits shifted into the current word
        uint64_t word = 0;
        bool ready = false;             // wordBits reached
        bool onRising = false, onFalling = false; // sampling edges
        bool startOnRising = false;     // a frame may start at a rising edge (else a falling one)
        bool useCs = false, csActiveHigh = false;
        bool msbFirst = false;
        std::vector<int64_t> positions; // one per sampling edge of the current word
        bool clock0 = false, clockPrev = false;
        bool cs0 = false, csPrev = false;
        bool active = false;            // chip select active (always without chip select)
        bool started = false;           // the frame has had its first sampling edge
        bool frameStartFlag = false, frameEndFlag = false;
        int64_t frameStart = 0, frameEnd = 0;
    };

    BitLane *lane(int n) { return m_laneMode && n >= 0 && n < int(m_lanes.size()) ? &m_lanes[size_t(n)] : nullptr; }
    const BitLane *lane(int n) const
    {
        return m_laneMode && n >= 0 && n < int(m_lanes.size()) ? &m_lanes[size_t(n)] : nullptr;
    }
    void sample(BitLane &l, const CursorChange &change);
    static void resetWord(BitLane &l)
    {
        l.bitCount = 0;
        l.word = 0;
        l.ready = false;
        l.positions.clear();
    }
    void measure(LaneTiming &t)
    {
        ++t.edges;
        if (!t.seenRise || !t.seenFall)
            return;
        if (t.lastEdgeRising)
            t.lowSamples = t.lastRise - t.lastFall;
        else
            t.highSamples = t.lastFall - t.lastRise;
        if (m_timesWanted) {
            measureTimes(t);
            return;
        }
        if (t.edges != 3)
            return;
        t.periodSamples = t.highSamples + t.lowSamples;
        ++t.periods;
        t.edges = 1;
    }
    // measure's times in picoseconds and hertz, and the averages.
    void measureTimes(LaneTiming &t);
    void stepLane(BitLane &l, LaneTiming &t, const CursorChange &word);
    void activate(BitLane &l, LaneTiming &t);

    _PLUGINCFG *m_cfg;
    SampleCursor *m_cursor = nullptr;
    std::vector<BitLane> m_lanes;
    std::vector<LaneTiming> m_timings;
    int64_t m_position = 0;
    bool m_laneMode = false;
    bool m_timesWanted = true;
    static constexpr int kBatch = 64;
    int m_next = 0, m_count = 0; // the batch's next change, and its changes
    CursorChange m_batch[kBatch];
};
