/*
 * Builds the CLOCK and IRQSER waveform one clock at a time. Every builder ends up in Sample, which
 * moves m_time on by a whole period, so calls must come in the order of the wave. Frame and Stop
 * take their window from the last falling edge already recorded, before they add clocks of their
 * own.
 */
#include "plugins/dec_serirq/tests/SerirqSignal.h"

int64_t SerirqSignal::Sample(bool level)
{
    // Rising edge with the new level, falling edge (the sample) half a period later.
    m_levels.Set(m_time, 0, true);
    // IRQSER is written only when its level changes, so a run of equal clocks adds edges on
    // channel 0 alone.
    if (level != m_level) {
        m_level = level;
        m_levels.Set(m_time, 1, level);
    }
    const int64_t falling = m_time + m_half;
    m_levels.Set(falling, 0, false);
    m_falling.push_back(falling);
    m_time += 2 * m_half;
    return falling;
}

void SerirqSignal::Idle(int clocks)
{
    for (int i = 0; i < clocks; ++i)
        Sample(true);
}

int64_t SerirqSignal::Start(int lows)
{
    const int64_t first = Sample(false);
    for (int i = 1; i < lows; ++i)
        Sample(false);
    Sample(true); // recovery
    Sample(true); // turnaround
    return first;
}

int64_t SerirqSignal::Frame(bool low)
{
    const int64_t window = Last();
    Sample(!low);
    Sample(true);
    Sample(true);
    return window;
}

int64_t SerirqSignal::Stop(bool continuous)
{
    const int64_t window = Last();
    for (int i = 0; i < (continuous ? 3 : 2); ++i)
        Sample(false);
    Sample(true);
    Sample(true);
    return window;
}

void SerirqSignal::Cycle(const std::vector<bool> &lows, bool continuous, int startLows)
{
    Start(startLows);
    for (bool low : lows)
        Frame(low);
    Stop(continuous);
}

Capture SerirqSignal::ToCapture(int64_t tail) const
{
    return m_levels.ToCapture(m_time + tail);
}
