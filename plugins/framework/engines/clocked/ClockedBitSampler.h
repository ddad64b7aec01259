#pragma once
// Samples clocked serial lines gated by chip select: each line has a clock (sampled on rising
// and/or falling edges), an optional chip select, one or more data channels and a word width.
// The caller drives it one sample change at a time with Step and takes the accumulated bits
// (with the sample position of each sampled edge) when its protocol wants them.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <vector>

class SampleCursor;

class ClockedBitSampler
{
public:
    explicit ClockedBitSampler(_PLUGINCFG *cfg) : m_cfg(cfg) {}

    // Replaces the lines by n cleared lines.
    bool SetLineCount(int n);
    bool SetWordWidth(int line, int bits);
    bool SetClock(int line, int32_t clock, bool onRising, bool onFalling, bool armOnRising);
    bool SetChipSelect(int line, int32_t channel, bool activeHigh, bool enabled);
    bool SetDataChannels(int line, const int32_t *channels, int count);
    bool SetMsbFirst(int line, bool msbFirst);

    // Binds the cursor to [first, last] and reads the levels at first. A line whose chip select
    // is already active there stays unselected until it is released and activated again.
    bool Start(SampleCursor *cursor, int64_t first, int64_t last);
    // Advances to the next sample change; false at the end of the range.
    bool Step();
    // The position of the change the last Step reached.
    int64_t Position() const { return m_position; }

    // The accumulated bits (0 and nothing copied when the word is not complete, unless
    // evenIncomplete); positions gets one sample position per bit edge, oldest first.
    uint64_t TakeBits(int line, std::vector<int64_t> *positions, bool evenIncomplete, bool clear);
    bool IsSelected(int line) const;
    bool IsWordComplete(int line) const;
    // Where chip select was last released (0 when none since the last clear).
    int64_t TakeReleasePosition(int line, bool clear);
    // The last measured clock period in samples (0 before one was measured).
    int64_t ClockPeriod(int line) const;
    // Bits accumulated on a line.
    int BitCount(int line) const;

private:
    struct Line {
        int32_t clock = -1;             // clock channel
        bool onRising = false;          // sample on rising clock edges
        bool onFalling = false;         // sample on falling clock edges
        bool armOnRising = false;       // the edge that arms the line
        int32_t chipSelect = -1;        // chip-select channel
        bool csActiveHigh = false;      // chip select active level
        bool csEnabled = false;         // the line is gated by chip select
        std::vector<int32_t> data;      // data channels
        int width = 0;                  // word width in bits
        uint64_t mask = 0;              // width low one bits
        bool msbFirst = false;          // bit order of the accumulator
        bool clockLevel = false, prevClock = false;
        bool csLevel = false, prevCs = false;
        bool selected = false;
        bool armed = false;
        uint64_t accumulator = 0;
        int bitCount = 0;
        bool complete = false;
        std::vector<int64_t> positions; // one per sampled edge
        int64_t activated = 0;          // where chip select last became active
        int64_t released = 0;           // where chip select last became inactive
        int64_t lastRise = -1, lastFall = -1;
        int64_t high = 0, low = 0, period = 0; // clock statistics in samples
        int edges = 0;
    };

    Line *line(int n) { return n >= 0 && n < int(m_lines.size()) ? &m_lines[size_t(n)] : nullptr; }
    const Line *line(int n) const { return n >= 0 && n < int(m_lines.size()) ? &m_lines[size_t(n)] : nullptr; }
    static void clearStatistics(Line &l);
    void takeEdge(Line &l, const uint8_t *word);

    _PLUGINCFG *m_cfg;
    SampleCursor *m_cursor = nullptr;
    std::vector<Line> m_lines;
    int64_t m_position = 0;
};
