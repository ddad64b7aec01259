#include "plugins/dec_qei/tests/QeiSignal.h"

namespace QeiGen {

Encoder::Encoder(uint32_t pulses, Lines lines, bool activeLow, int64_t indexAt)
    : m_p(pulses), m_lines(lines), m_activeLow(activeLow), m_indexAt(indexAt)
{
    if (m_activeLow)
        set(m_lines.index, true, 0);
}

void Encoder::Turn(int64_t counts, const std::function<int64_t(int64_t)> &gap)
{
    const int64_t perRotation = 4 * int64_t(m_p);
    for (int64_t k = 0; k < counts; ++k) {
        const int64_t g = gap(k);
        const int64_t at = m_t + g;
        // The next quadrature state: A toggles from 00 and 11, B from 10 and 01.
        m_state = (m_state + 1) & 3;
        if (m_state == 1 || m_state == 3)
            set(m_lines.a, m_state == 1, at);
        else
            set(m_lines.b, m_state == 2, at);
        m_counts.push_back(at);
        m_position = (m_position + 1) % perRotation;
        // The pulse around the count that reaches indexAt: from half a gap before it to half
        // the next gap after it (the next gap taken as this one).
        if (m_index && perRotation > 0 && m_position == m_indexAt) {
            const int64_t start = at - g / 2, end = at + g / 2;
            set(m_lines.index, !m_activeLow, start);
            set(m_lines.index, m_activeLow, end);
            m_pulses.push_back({start, end});
        }
        m_t = at;
    }
}

Capture Encoder::ToCapture(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_t + tail);
}

} // namespace QeiGen
