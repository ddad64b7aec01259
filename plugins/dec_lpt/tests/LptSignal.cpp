/*
 * Records timed level changes for generated port cycles and turns them into a Capture. The cycle
 * methods share one clock, m_time: set() stamps a change with the current time and tick() moves on
 * by the fixed step, so the order of calls is the waveform. Cycles follow one another until
 * ToCapture() copies the list.
 */
#include "plugins/dec_lpt/tests/LptSignal.h"

void LptSignal::putByte(uint8_t byte)
{
    for (int n = 0; n < 8; ++n)
        set(m_lines.data0 + n, (byte >> n) & 1);
}

// Six ticks make a cycle. At step 4 the strobe falls 4 samples after the start, /nWait falls at 16
// and the cycle ends at 24.
LptSignal::Cycle LptSignal::Transfer(bool address, bool write, uint8_t byte)
{
    const int32_t strobe = address ? m_lines.addressStrobe : m_lines.dataStrobe;
    Cycle c{};
    if (write) {
        set(m_lines.write, false);
        putByte(byte);
    }
    tick();
    c.strobeFalls = m_time;
    set(strobe, false);
    tick();
    set(m_lines.wait, true);
    if (!write)
        putByte(byte);
    tick();
    set(strobe, true);
    tick();
    c.waitFalls = m_time;
    set(m_lines.wait, false);
    tick();
    set(m_lines.write, true);
    tick();
    return c;
}

int64_t LptSignal::WaitPulse()
{
    tick();
    set(m_lines.wait, true);
    tick();
    const int64_t falls = m_time;
    set(m_lines.wait, false);
    tick();
    return falls;
}

LptSignal::Cycle LptSignal::BothStrobes(uint8_t byte)
{
    Cycle c{};
    set(m_lines.write, false);
    putByte(byte);
    tick();
    set(m_lines.addressStrobe, false);
    tick();
    set(m_lines.wait, true);
    tick();
    set(m_lines.addressStrobe, true);
    tick();
    c.strobeFalls = m_time;
    set(m_lines.dataStrobe, false);
    tick();
    set(m_lines.dataStrobe, true);
    tick();
    c.waitFalls = m_time;
    set(m_lines.wait, false);
    tick();
    set(m_lines.write, true);
    tick();
    return c;
}

Capture LptSignal::ToCapture() const
{
    std::vector<LevelChange> changes = {{0, m_lines.write, true}, {0, m_lines.dataStrobe, true},
                                        {0, m_lines.addressStrobe, true}};
    changes.insert(changes.end(), m_changes.begin(), m_changes.end());
    // Ten more samples keep the final levels visible after the last step.
    return Capture::FromLevels(changes, m_time + 10);
}
