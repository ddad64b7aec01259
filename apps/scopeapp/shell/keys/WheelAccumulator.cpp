#include "apps/scopeapp/shell/keys/WheelAccumulator.h"

int WheelAccumulator::step(int delta, qint64 nowMs)
{
    // A clock that went back (another clock from now on) tells nothing of the last event: a quiet
    // spell, as after a pause.
    const qint64 dt = nowMs < m_lastTime ? QuietMs + 1 : nowMs - m_lastTime;
    if (dt > QuietMs)
        m_remainder = 0;
    // A notch keeps the last time as it was, so that notches never start a touch-pad sum.
    if (delta != 0 && delta % 120 == 0 && dt > QuietMs)
        return delta;
    m_lastTime = nowMs;
    if (m_remainder >= -89 && m_remainder <= 89) {
        m_remainder += delta;
        return 0;
    }
    const int notch = m_remainder > 0 ? 120 : -120;
    m_remainder = 0;
    return notch;
}
