/*
 * Draws an SPI waveform as level changes along a running sample position, m_now. The constructor
 * sets the idle levels, then Select, Word or Bits, and Deselect each write their changes from
 * m_now on and move it forward, so calls must come in bus order. Each bit also records where its
 * sampling edge falls, which gives tests the exact positions to expect. Build and Raw add a tail
 * after m_now and leave the state as it was.
 */
#include "plugins/dec_spi/tests/SpiBusGenerator.h"

#include <algorithm>

SpiBusGenerator::SpiBusGenerator(Lines lines, int cpol, int cpha, int64_t half, bool csActiveLow, int64_t lead)
    : m_lines(lines), m_cpol(cpol), m_cpha(cpha), m_half(half), m_csActiveLow(csActiveLow), m_now(lead)
{
    // Idle levels from sample 0 on.
    set(m_lines.clk, cpol != 0, 0);
    set(m_lines.cs, csActiveLow, 0);
}

void SpiBusGenerator::set(int32_t channel, bool level, int64_t at)
{
    if (channel >= 0)
        m_levels.Set(at, channel, level);
}

void SpiBusGenerator::Select()
{
    set(m_lines.cs, !m_csActiveLow, m_now);
    m_lastCs = m_now;
    m_now += m_half;
}

void SpiBusGenerator::Deselect()
{
    m_now += m_half;
    set(m_lines.cs, m_csActiveLow, m_now);
    m_lastCs = m_now;
    m_now += m_half;
}

void SpiBusGenerator::bit(bool mosi, bool miso)
{
    // At least one sample keeps a data change off the clock edge that opens the bit. With m_half
    // 5, q is 2 and the phase 0 steps are 2 + 5 + 3, so a bit lasts 10 samples in either phase.
    const int64_t q = std::max<int64_t>(m_half / 2, 1);
    const bool idle = m_cpol != 0;
    if (m_cpha == 0) {
        // Data before the leading edge, sampled on it.
        set(m_lines.mosi, mosi, m_now);
        set(m_lines.miso, miso, m_now);
        m_now += q;
        set(m_lines.clk, !idle, m_now);
        m_edges.push_back(m_now);
        m_now += m_half;
        set(m_lines.clk, idle, m_now);
        m_now += m_half - q;
    } else {
        // Data changes after the leading edge, sampled on the trailing one.
        set(m_lines.clk, !idle, m_now);
        set(m_lines.mosi, mosi, m_now + q);
        set(m_lines.miso, miso, m_now + q);
        m_now += m_half;
        set(m_lines.clk, idle, m_now);
        m_edges.push_back(m_now);
        m_now += m_half;
    }
}

void SpiBusGenerator::Bits(uint64_t mosi, uint64_t miso, int bits, int count, bool msbFirst)
{
    for (int i = 0; i < count && i < bits; ++i) {
        const int b = msbFirst ? bits - 1 - i : i;
        bit((mosi >> b) & 1, (miso >> b) & 1);
    }
}

void SpiBusGenerator::Word(uint64_t mosi, uint64_t miso, int bits, bool msbFirst)
{
    Bits(mosi, miso, bits, bits, msbFirst);
}

Capture SpiBusGenerator::Build(int64_t tail) const
{
    return m_levels.ToCapture(m_now + tail);
}

QByteArray SpiBusGenerator::Raw(int64_t tail) const
{
    // Samples 0 .. end - 1 (the capture's last sample is end).
    return Build(tail).ToRaw(1).left(int(End(tail)));
}
