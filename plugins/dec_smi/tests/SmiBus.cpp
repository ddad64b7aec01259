/*
 * Turns transfers into timed Clk and Data level changes. Steps record their change at the shared
 * cursor m_t and then move it on, so calls must be made in line order. Write strings the attention
 * pulse, bits and end pulse together, and Finish hands the collected changes to
 * Capture::FromLevels.
 */
#include "plugins/dec_smi/tests/SmiBus.h"

namespace SmiBus {

Writer::Writer(int64_t period) : m_period(period < 4 ? 4 : period)
{
    data(true); // the line's idle level
    m_t += m_period;
}

void Writer::data(bool level)
{
    if (level != m_data)
        m_changes.push_back({m_t, 1, level});
    m_data = level;
}

void Writer::clk(bool level)
{
    m_changes.push_back({m_t, 0, level});
    m_clk = level;
}

void Writer::Idle(int periods)
{
    data(true);
    m_t += m_period * periods;
}

void Writer::Attention()
{
    data(true);
    m_t += m_period;
    data(false);
    m_t += m_period;
    data(true);
    m_t += m_period;
    data(false);
    m_t += m_period;
}

void Writer::Bit(int b)
{
    data(b != 0);
    m_t += m_period / 2;
    clk(!m_clk);
    m_clocks.push_back(m_t);
    m_t += m_period - m_period / 2;
}

void Writer::EndPulse()
{
    // The list holds one pulse. After a final 1 Data must fall first, giving three events; after a
    // 0 a rise and a fall are enough, giving two.
    m_end.clear();
    if (m_data) {
        data(false);
        m_end.push_back(m_t);
        m_t += m_period;
    }
    data(true);
    m_end.push_back(m_t);
    m_t += m_period;
    data(false);
    m_end.push_back(m_t);
    m_t += m_period;
}

int64_t Writer::Write(const Transfer &t)
{
    // Attention keeps Data high for one period first, so its first fall lies at m_t + m_period.
    const int64_t start = m_t + (t.attention ? m_period : 0);
    if (t.attention)
        Attention();
    Bit(t.deselect ? 1 : 0);
    Bit(t.write ? 1 : 0);
    for (int i = 7; i >= 0; --i)
        Bit((t.address >> i) & 1);
    if (!t.write)
        Bit(0); // the turnaround
    for (uint8_t byte : t.data)
        for (int i = 7; i >= 0; --i)
            Bit((byte >> i) & 1);
    for (int i = t.tailBits - 1; i >= 0; --i)
        Bit((t.tail >> i) & 1);
    if (t.endPulse)
        EndPulse();
    return start;
}

void Writer::ClockBurst(int transitions)
{
    for (int i = 0; i < transitions; ++i) {
        m_t += m_period / 2;
        clk(!m_clk);
        m_t += m_period - m_period / 2;
    }
}

Capture Writer::Finish(int idlePeriods)
{
    m_t += m_period * idlePeriods;
    return Capture::FromLevels(m_changes, m_t);
}

} // namespace SmiBus
