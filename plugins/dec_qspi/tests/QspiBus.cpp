/*
 * Builds a capture of QSPI signals by moving a sample time, m_t, forward and noting level changes
 * at its current value. Calls must come in bus order, since each starts where the last one
 * stopped, and Finish turns the list into a capture. The clock level carries over between calls,
 * so an odd number of edges leaves it inverted.
 */
#include "plugins/dec_qspi/tests/QspiBus.h"

QspiBus::QspiBus(Lines lines, int64_t halfPeriod, bool csHigh) : m_lines(lines), m_half(halfPeriod), m_csHigh(csHigh)
{
    // Chip select starts inactive, from the capture's first sample.
    if (m_lines.cs >= 0 && m_lines.cs < 128 && !m_csHigh)
        m_initial[m_lines.cs / 8] = uint8_t(1u << (m_lines.cs % 8));
}

void QspiBus::set(int32_t channel, bool level)
{
    // With no chip select the channel is -1, and Select then only passes time.
    if (channel >= 0)
        m_changes.push_back({m_t, channel, level});
}

void QspiBus::Select()
{
    m_t += 2 * m_half;
    set(m_lines.cs, m_csHigh);
    m_t += 2 * m_half;
}

void QspiBus::Release()
{
    m_t += 2 * m_half;
    // Data lines back to 0 with chip select, so the next transaction starts from a known state.
    for (int32_t d : m_lines.d)
        set(d, false);
    set(m_lines.cs, !m_csHigh);
    m_t += 2 * m_half;
}

void QspiBus::Transfer(uint32_t bits, int width)
{
    m_starts.push_back(m_t);
    for (int k = 0; k < width && k < 8; ++k)
        set(m_lines.d[k], (bits >> k) & 1);
    m_t += m_half;
    m_clock = !m_clock;
    set(m_lines.clk, m_clock);
    m_t += m_half;
    if (!m_ddr) {
        m_clock = !m_clock;
        set(m_lines.clk, m_clock);
        m_t += m_half;
    }
}

void QspiBus::Serial(uint8_t byte, bool lsbFirst)
{
    for (int i = 0; i < 8; ++i)
        Transfer((byte >> (lsbFirst ? i : 7 - i)) & 1, 1);
}

void QspiBus::Group(uint8_t byte, int width, bool d0Highest)
{
    // The width must divide 8, or the last shift count goes negative. 0x5A on four lines sends
    // group 5 first, which D0 highest mirrors to 0xA.
    for (int b = 0; b < 8; b += width) {
        const uint32_t group = (byte >> (8 - b - width)) & ((1u << width) - 1);
        uint32_t bits = 0;
        for (int k = 0; k < width; ++k)
            if (d0Highest ? (group >> (width - 1 - k)) & 1 : (group >> k) & 1)
                bits |= 1u << k;
        Transfer(bits, width);
    }
}

void QspiBus::FreeClock(int edges)
{
    for (int i = 0; i < edges; ++i) {
        m_t += m_half;
        m_clock = !m_clock;
        set(m_lines.clk, m_clock);
    }
    m_t += m_half;
}

Capture QspiBus::Finish(int64_t tail)
{
    return Capture::FromLevels(m_changes, m_t + tail, m_initial);
}
