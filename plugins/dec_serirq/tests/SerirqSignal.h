#pragma once
// Writes CLOCK (channel 0) and IRQSER (channel 1) of the serialized IRQ protocol, clock by clock:
// IRQSER changes after CLOCK's rising edge and is sampled at the falling edge half a period
// later. A cycle is a start frame (the host drives 4 to 8 clocks low, then a recovery clock high
// and a turnaround clock), IRQ/data frames of three clocks each (sample: low when the device
// asserts it, recovery high, turnaround), and a stop frame (2 clocks low: quiet mode, 3:
// continuous mode, then recovery and turnaround). The line idles high.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class SerirqSignal
{
public:
    explicit SerirqSignal(int halfPeriod = 4) : m_half(halfPeriod)
    {
        // The clock starts low and SERIRQ idles high.
        m_levels.Set(0, 0, false);
        m_levels.Set(0, 1, true);
    }

    // One clock with IRQSER at `level`; returns the falling edge's sample.
    int64_t Sample(bool level);
    void Idle(int clocks);
    // A start frame of `lows` clocks; returns the first low sample.
    int64_t Start(int lows = 4);
    // An IRQ/data frame; returns where the decoder's three-sample window of it begins (the
    // turnaround clock before its sample clock).
    int64_t Frame(bool low);
    // The stop frame; returns where its window begins (the turnaround before it).
    int64_t Stop(bool continuous);
    // A whole cycle: start, one frame per entry (true: driven low), stop.
    void Cycle(const std::vector<bool> &lows, bool continuous, int startLows = 4);

    int64_t Last() const { return m_falling.empty() ? 0 : m_falling.back(); }
    int64_t Now() const { return m_time; }
    // The capture, ending `tail` samples after the last clock.
    Capture ToCapture(int64_t tail = 16) const;

private:
    int m_half;
    int64_t m_time = 8;
    bool m_level = true;
    OrderedLevels m_levels; // every change comes at or after the last one
    std::vector<int64_t> m_falling;
};
