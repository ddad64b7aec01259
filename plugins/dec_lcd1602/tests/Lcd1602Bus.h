#pragma once
// Generated HD44780-style transfers as a controller's host drives them: RS and RW settle, the data
// lines settle, E goes high for the enable pulse and falls (the controller latches there), the
// lines hold a sample past it. Channels follow the plug-in's default slots: RS 0, RW 1, E 2 and
// DB0 .. DB7 on 3 .. 10, DB0 carrying the most significant bit (of the byte, or of each nibble on
// DB0 .. DB3 in the 4-line interface).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class Lcd1602Bus
{
public:
    explicit Lcd1602Bus(bool fourLines = false) : m_four(fourLines) {}

    // One transfer of `byte` (two strobes in the 4-line interface). `disturb`: a data line
    // changes while E is high on the (first) strobe.
    void Transfer(bool rs, bool rw, uint8_t byte, bool disturb = false)
    {
        if (m_four) {
            strobe(rs, rw, byte >> 4, 4, disturb);
            strobe(rs, rw, byte & 0xF, 4, false);
        } else {
            strobe(rs, rw, byte, 8, disturb);
        }
    }
    // One strobe carrying a nibble in the 4-line interface.
    void Nibble(bool rs, bool rw, uint8_t nibble) { strobe(rs, rw, nibble, 4, false); }
    // The rising edge of every strobe so far.
    const std::vector<int64_t> &Rises() const { return m_rises; }
    void Pause(int64_t samples) { m_now += samples; }
    Capture ToCapture(int64_t tail = 20) const { return m_levels.ToCapture(m_now + tail); }

private:
    void set(int channel, bool level) { m_levels.Set(m_now, channel, level); }
    void strobe(bool rs, bool rw, uint32_t value, int lines, bool disturb)
    {
        set(0, rs);
        set(1, rw);
        for (int i = 0; i < 8; ++i)
            set(3 + i, i < lines && ((value >> (lines - 1 - i)) & 1));
        m_now += 2;
        m_rises.push_back(m_now);
        set(2, true);
        m_now += 3;
        if (disturb) {
            // DB0 flips and returns while E stays high.
            set(3, !((value >> (lines - 1)) & 1));
            m_now += 1;
            set(3, (value >> (lines - 1)) & 1);
            m_now += 1;
        }
        set(2, false);
        m_now += 3;
    }

    bool m_four;
    int64_t m_now = 10;
    OrderedLevels m_levels;
    std::vector<int64_t> m_rises;
};
