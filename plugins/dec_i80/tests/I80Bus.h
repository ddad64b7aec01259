#pragma once
// Generated i8080 bus cycles, as an 8080-style controller drives them: CS falls, D/C and the data
// lines settle, the WR (or RD) strobe goes low for the active time and rises, the data holds a
// sample past the rising edge, CS rises. Channels follow the plug-in's default slots: WR 0, RD 1,
// CS 2, D0 .. D(w-1) from 3 on, and D/C on 3 + w.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class I80Bus
{
public:
    explicit I80Bus(int width = 8, int64_t start = 10);

    int Width() const { return m_width; }
    int DcChannel() const { return 3 + m_width; }
    int64_t Now() const { return m_now; }
    // The sample of every strobe's rising edge so far, in order.
    const std::vector<int64_t> &Edges() const { return m_edges; }

    void Select();   // CS low
    void Deselect(); // CS high
    // One write (or read) cycle of `word` (bit i on D(i)), with D/C at `dc`; CS stays as it is.
    void Write(uint32_t word, bool dc = true, int low = 3, int high = 3) { cycle(0, word, dc, low, high); }
    void Read(uint32_t word, bool dc = true, int low = 3, int high = 3) { cycle(1, word, dc, low, high); }
    // Both strobes low together and rising in the same sample.
    void WriteAndRead(uint32_t word, bool dc = true);
    // A write whose rising WR edge falls in the sample where CS rises.
    void WriteEndingWithDeselect(uint32_t word, bool dc = true);
    void Level(int channel, bool level) { m_levels.Set(m_now, channel, level); }
    void Pause(int64_t samples) { m_now += samples; }

    Capture ToCapture(int64_t tail = 10) const &;
    // The same, handing over the capture made so far (a long one is not copied).
    Capture ToCapture(int64_t tail = 10) &&;

private:
    void setData(uint32_t word, bool dc);
    void cycle(int strobe, uint32_t word, bool dc, int low, int high);

    int m_width;
    int64_t m_now;
    OrderedLevels m_levels;
    std::vector<int64_t> m_edges;
};
