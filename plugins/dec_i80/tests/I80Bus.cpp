/*
 * Builds a waveform by setting levels at a running sample clock and then moving that clock on, so
 * the order of calls is the order on the bus.
 */
#include "plugins/dec_i80/tests/I80Bus.h"

#include <utility>

I80Bus::I80Bus(int width, int64_t start) : m_width(width), m_now(0)
{
    // Idle bus: CS, WR and RD high.
    Level(0, true);
    Level(1, true);
    Level(2, true);
    // The idle levels above are set at sample 0, before the clock jumps to the start, so they hold
    // from the first sample.
    m_now = start;
}

void I80Bus::Select()
{
    Level(2, false);
    m_now += 2;
}

void I80Bus::Deselect()
{
    Level(2, true);
    m_now += 2;
}

void I80Bus::setData(uint32_t word, bool dc)
{
    for (int i = 0; i < m_width; ++i)
        Level(3 + i, (word >> i) & 1);
    Level(DcChannel(), dc);
}

void I80Bus::cycle(int strobe, uint32_t word, bool dc, int low, int high)
{
    setData(word, dc);
    m_now += 1;
    Level(strobe, false);
    m_now += low;
    Level(strobe, true);
    // Stored before the high time is added, so the edge is the sample where the strobe rises.
    m_edges.push_back(m_now);
    m_now += high;
}

void I80Bus::WriteAndRead(uint32_t word, bool dc)
{
    setData(word, dc);
    m_now += 1;
    Level(0, false);
    Level(1, false);
    m_now += 3;
    Level(0, true);
    Level(1, true);
    m_edges.push_back(m_now);
    m_now += 3;
}

void I80Bus::WriteEndingWithDeselect(uint32_t word, bool dc)
{
    setData(word, dc);
    m_now += 1;
    Level(0, false);
    m_now += 3;
    Level(0, true);
    Level(2, true);
    m_edges.push_back(m_now);
    m_now += 3;
}

Capture I80Bus::ToCapture(int64_t tail) const &
{
    return m_levels.ToCapture(m_now + tail);
}

Capture I80Bus::ToCapture(int64_t tail) &&
{
    return std::move(m_levels).ToCapture(m_now + tail);
}
