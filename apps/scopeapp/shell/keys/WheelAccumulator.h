#pragma once
// Turns the mouse-wheel events over the panel buttons into value steps. A classic wheel notch
// (a multiple of 120 after a quiet spell) is one step at once; touch-pad scrolling sends small
// deltas in quick succession, which are summed until they make up about one notch, so that a
// flick does not race a value through its whole range.

#include <QtGlobal>

class WheelAccumulator
{
public:
    // Quiet time after which the sum starts afresh and a notch counts at once.
    static constexpr qint64 QuietMs = 100;

    // The step that the event at nowMs (milliseconds) with vertical delta gives: the delta of a
    // notch, +120 or -120 once the sum has passed 89 either way, or 0 when the event is used up.
    int step(int delta, qint64 nowMs);

    int remainder() const { return m_remainder; }

private:
    int m_remainder = 0;
    qint64 m_lastTime = 0;
};
