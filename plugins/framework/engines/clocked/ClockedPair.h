#pragma once
// Two sampled data lines under one clock and one chip select (Microwire's DI and DO, a TC6 SPI's
// SDI and SDO): the words (with the position of every sampling edge), the activity and the
// releases that the clocked bit-stream engine (BitStreamDecoder) gives for two lanes sharing
// clock and chip select, stepped for both lines at once and inline.
//
// A decoder that takes each word, bit and release at the change that brings it has nothing to do
// at a change of the data lines alone: Step gives only the changes of clock or chip select.
//
// Each line samples on one edge of the clock (rising or falling); the lines are active from a
// change of chip select to its active level on (not when it is already active at the range start)
// until a change to the inactive level. The clock period in samples is measured per line from its
// first sampling edge after the activation. The changes come in batches (SampleCursor::NextChanges)
// of every channel, as the engine takes them: the cursor is the pair's alone while it walks.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>
#include <vector>

class ClockedPair
{
public:
    ClockedPair(int32_t chipSelect, bool csActiveHigh, int32_t clock)
        : m_csBit(chipSelect), m_clockBit(clock), m_chipSelect(chipSelect), m_clock(clock), m_csActiveHigh(csActiveHigh)
    {
    }

    // Line n's data channel, the clock edge it samples on and its word width in bits.
    void SetLine(int n, int32_t data, bool onRising, int wordBits)
    {
        Line &l = m_lines[n];
        l.data = ChangeBit(data);
        l.onRising = onRising;
        l.wordBits = wordBits;
        l.mask = wordBits >= 64 ? ~uint64_t(0) : (uint64_t(1) << (wordBits > 0 ? wordBits : 0)) - 1;
    }

    // Binds the cursor to [first, last] and takes the levels at first.
    bool Start(_PLUGINCFG *cfg, SampleCursor *cursor, int64_t first, int64_t last)
    {
        m_cursor = cursor;
        cursor->Init(cfg, first, last);
        m_next = m_count = 0;
        uint8_t word[16] = {};
        const bool ok = cursor->Seek(first, word);
        m_position = cursor->RangeStart();
        m_clockPrev = SampleCursor::Bit(word, m_clock);
        m_csPrev = SampleCursor::Bit(word, m_chipSelect);
        m_active = false;
        for (Line &l : m_lines) {
            l.started = false;
            resetWord(l);
            l.timing = Timing();
        }
        return ok;
    }

    // Advances to the next change of the clock or chip select; false at the end of the range. A
    // change of the data lines alone moves nothing the decoder reads, so it is passed over.
    [[gnu::always_inline]] bool Step()
    {
        for (;;) {
            if (m_next == m_count) {
                m_next = 0;
                m_count = m_cursor->NextChanges(m_batch, kBatch);
                if (m_count == 0)
                    return false;
            }
            const CursorChange &c = m_batch[m_next++];
            const bool clock = m_clockBit.In(c), cs = m_csBit.In(c);
            if (clock == m_clockPrev && cs == m_csPrev)
                continue;
            m_position = c.position;
            edge(c, clock, cs);
            return true;
        }
    }

    int64_t Position() const { return m_position; }
    bool WordReady(int n) const { return m_lines[n].ready; }
    bool LaneActive(int) const { return m_active; }
    int BitCount(int n) const { return m_lines[n].bitCount; }
    // The sample position of the current word's last sampling edge (0 when it has none).
    int64_t LastSample(int n) const
    {
        const Line &l = m_lines[n];
        return l.positions.empty() ? 0 : l.positions.back();
    }
    // The word (0 and nothing copied when it is not ready unless takeUnfinished); positions gets
    // one sample position per sampling edge, oldest first.
    uint64_t TakeWord(int n, std::vector<int64_t> *positions, bool takeUnfinished, bool reset)
    {
        Line &l = m_lines[n];
        if (!takeUnfinished && !l.ready)
            return 0;
        if (positions)
            *positions = l.positions;
        const uint64_t value = l.word;
        if (reset)
            resetWord(l);
        return value;
    }
    // Where chip select last became inactive (0 when none since the last clear).
    int64_t TakeFrameEnd(int n, bool clear)
    {
        Line &l = m_lines[n];
        const int64_t position = l.frameEnd;
        if (clear)
            l.frameEnd = 0;
        return position;
    }
    // The last measured clock period in samples (0 before one was measured).
    int64_t ClockPeriod(int n) const
    {
        const Timing &t = m_lines[n].timing;
        return t.edges >= 3 ? t.lastOdd - t.prevOdd : 0;
    }

private:
    static constexpr int kBatch = 256;

    // The clock as one line measured it since its first sampling edge after the activation: the
    // edges alternate, and a period is measured at every odd edge from the third on, from the odd
    // edge before it.
    struct Timing {
        int64_t edges = 0;   // edges counted
        int64_t lastOdd = 0; // the last odd-numbered edge
        int64_t prevOdd = 0; // the one before it
    };
    struct Line {
        ChangeBit data;
        bool onRising = false;          // samples on the rising edge, else on the falling one
        int wordBits = 0;
        uint64_t mask = 0;              // wordBits low one bits
        int bitCount = 0;               // bits shifted into the current word
        uint64_t word = 0;              // most significant first
        bool ready = false;             // wordBits reached
        bool started = false;           // a sampling edge came since the activation
        int64_t frameEnd = 0;           // the last release, until taken
        std::vector<int64_t> positions; // one per sampling edge of the current word
        Timing timing;
    };

    static void resetWord(Line &l)
    {
        l.bitCount = 0;
        l.word = 0;
        l.ready = false;
        l.positions.clear();
    }

    // A change of the clock or chip select.
    void edge(const CursorChange &c, bool clock, bool cs)
    {
        const bool rising = clock && !m_clockPrev;
        const bool falling = !clock && m_clockPrev;
        if (cs != m_csPrev) {
            if (cs == m_csActiveHigh) {
                m_active = true;
                for (Line &l : m_lines) {
                    l.started = false;
                    l.timing = Timing();
                }
            } else {
                m_active = false;
                for (Line &l : m_lines)
                    l.frameEnd = m_position;
            }
        }
        if (m_active && (rising || falling)) {
            for (Line &l : m_lines) {
                if (rising == l.onRising) {
                    l.started = true;
                    sample(l, c);
                }
                if (l.started)
                    measure(l.timing);
            }
        }
        m_clockPrev = clock;
        m_csPrev = cs;
    }

    void sample(Line &l, const CursorChange &c)
    {
        l.positions.push_back(m_position);
        l.word = l.word * 2 + (l.data.In(c) ? 1 : 0);
        if (++l.bitCount >= l.wordBits) {
            l.ready = true;
            l.word &= l.mask;
        }
    }

    void measure(Timing &t)
    {
        if (++t.edges & 1) {
            t.prevOdd = t.lastOdd;
            t.lastOdd = m_position;
        }
    }

    SampleCursor *m_cursor = nullptr;
    ChangeBit m_csBit, m_clockBit;
    int32_t m_chipSelect, m_clock;
    bool m_csActiveHigh;
    bool m_clockPrev = false, m_csPrev = false;
    bool m_active = false; // chip select active since an activation
    int64_t m_position = 0;
    Line m_lines[2];
    int m_next = 0, m_count = 0; // the batch's next change, and its changes
    CursorChange m_batch[kBatch];
};
