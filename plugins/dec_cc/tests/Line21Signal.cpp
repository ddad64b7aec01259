/*
 * Builds a waveform as a list of level changes along a running time in seconds. Quiet and Line
 * both go through Level, which records a change if there is one and then advances the time;
 * ToCapture turns the list into samples.
 */
#include "plugins/dec_cc/tests/Line21Signal.h"

namespace Line21 {

void Signal::set(bool high)
{
    // Equal neighbouring levels add no change, so consecutive one bits merge into a single long
    // pulse.
    if (high != m_level) {
        m_changes.push_back({SampleAt(m_now), m_channel, high});
        m_level = high;
    }
}

Signal &Signal::Quiet(double seconds) { return Level(false, seconds); }

Signal &Signal::Level(bool high, double seconds)
{
    set(high);
    // Time stays in seconds and is rounded per change, so bits of 198.6 samples do not drift.
    m_now += seconds;
    return *this;
}

Signal &Signal::Line(uint8_t first, uint8_t second, int parity1, int parity2)
{
    m_bits.clear();
    m_runIn = SampleAt(m_now);
    for (int cycle = 0; cycle < 7; ++cycle) {
        Level(true, kBitSeconds / 2);
        Level(false, kBitSeconds / 2);
    }
    const int p1 = parity1 < 0 ? OddParity(first) : parity1, p2 = parity2 < 0 ? OddParity(second) : parity2;
    std::vector<int> bits = {0, 0, 1};
    for (int i = 0; i < 7; ++i)
        bits.push_back((first >> i) & 1);
    bits.push_back(p1);
    for (int i = 0; i < 7; ++i)
        bits.push_back((second >> i) & 1);
    bits.push_back(p2);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i >= 2)
            m_bits.push_back(SampleAt(m_now));
        Level(bits[i] != 0, kBitSeconds);
    }
    set(false);
    return *this;
}

Capture Signal::ToCapture(double tailSeconds) const
{
    return Capture::FromLevels(m_changes, SampleAt(m_now + tailSeconds));
}

} // namespace Line21
