/*
 * Builds a line signal from level runs and logs where each character or pulse should be recorded.
 * The public calls all end in level, which merges neighbouring runs of equal level and passes a
 * run to the train only when the level changes. The last run therefore stays held until Flush,
 * which has to come before the train is read.
 */
#include "plugins/dec_cbus/tests/CbusLine.h"

namespace CbusLine {

Writer &Writer::level(bool high, uint64_t ns)
{
    // A zero length changes nothing, not even the level, so toggle(0) makes no edge.
    if (ns == 0)
        return *this;
    if (high != m_heldLevel && m_held) {
        if (m_heldLevel)
            m_train.Space(m_held);
        else
            m_train.Mark(m_held);
        m_held = 0;
    }
    m_heldLevel = high;
    m_held += ns;
    m_level = high;
    m_now += ns;
    return *this;
}

void Writer::Flush()
{
    if (!m_held)
        return;
    if (m_heldLevel)
        m_train.Space(m_held);
    else
        m_train.Mark(m_held);
    m_held = 0;
}

Writer &Writer::Put(const Character &c, int gapHalves)
{
    Logged log{Logged::kCharacter, c, 0, m_now, 0, 0};
    Low(3 * m_half).High(m_half);
    std::vector<int> bits = {(c.header >> 1) & 1, c.header & 1, c.control ? 1 : 0};
    for (int b = 7; b >= 0; --b)
        bits.push_back((c.data >> b) & 1);
    int ones = 0;
    for (int b : bits)
        ones += b;
    // Even parity: data 0x03 under header 0 has two ones and gets a 0, or a 1 with badParity.
    bits.push_back(((ones & 1) != 0) != c.badParity ? 1 : 0);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i == bits.size() - 1)
            log.parity = m_now;
        if (bits[i]) {
            toggle(m_half);
            toggle(m_half);
        } else {
            toggle(2 * m_half);
        }
    }
    if (c.ack) {
        toggle(2 * m_half);
        toggle(gapHalves * m_half);
        // The parity bit and the first acknowledge run take two half bits each, so this is the
        // second acknowledge edge.
        log.end = log.parity + 4 * m_half;
    } else {
        // Nobody answers: the line stays; a wrong parity left it low, and it rises after the
        // acknowledge bit's time.
        level(m_level, 4 * m_half);
        log.end = log.parity + 6 * m_half;
        High(gapHalves * m_half);
    }
    m_log.push_back(log);
    return *this;
}

Writer &Writer::arbitration(int halves, uint32_t kind)
{
    // Logged before the line moves, so the end is computed ahead from m_now.
    m_log.push_back({Logged::kPulse, {}, kind, m_now, 0, m_now + halves * m_half});
    Low(halves * m_half).High(4 * m_half);
    return *this;
}

Writer &Writer::Wake(uint64_t t)
{
    Low(150000000);
    const uint64_t start = m_now;
    High(t).Low(t).High(t).Low(3 * t).High(t).Low(t).High(t);
    m_log.push_back({Logged::kPulse, {}, 0x00040000u, start, 0, m_now});
    return *this;
}

Writer &Writer::Discovery(int pulses)
{
    Low(150000000);
    const uint64_t start = m_now;
    for (int i = 0; i < pulses; ++i)
        High(100000).Low(100000);
    m_log.push_back({Logged::kPulse, {}, 0x00020000u, start, 0, m_now});
    High(200000);
    return *this;
}

} // namespace CbusLine
