#pragma once
// Generated ST7669 serial-interface traffic, as a microcontroller drives it: /CS falls, each bit
// is set on MPU SI while SCL is low and taken at SCL's rising edge, most significant bit first;
// A0 (8-bit interface) or a leading D/C bit (9-bit) tells command from data; the controller
// answers a read command on LCD SI after eight dummy clocks. Channels: /CS 0, SCL 1, MPU SI 2, and
// channel 3 / 4 as the interface type places A0 and LCD SI.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class St7669Bus
{
public:
    St7669Bus(int a0Channel = 3, int lcdSiChannel = -1) : m_a0(a0Channel), m_lcd(lcdSiChannel)
    {
        set(0, true);
        set(1, false);
        m_now = 10;
    }
    void Select() { set(0, false), m_now += 2; }
    void Deselect() { set(0, true), m_now += 4; }
    void Pause(int64_t samples) { m_now += samples; }
    // One 8-bit byte with A0 at `data`, or a 9-bit word (its D/C bit first) when nineBit.
    void Byte(uint8_t byte, bool data, bool nineBit = false)
    {
        if (m_a0 >= 0 && !nineBit)
            set(m_a0, data);
        if (nineBit)
            clock(data, -1);
        for (int i = 7; i >= 0; --i)
            clock((byte >> i) & 1, -1);
    }
    // `bits` bits of a byte only (cut short by /CS afterwards).
    void Bits(uint8_t byte, int bits)
    {
        for (int i = 7; i > 7 - bits; --i)
            clock((byte >> i) & 1, -1);
    }
    // The controller's answer: eight dummy clocks, then the bytes on LCD SI.
    void Answer(const std::vector<uint8_t> &bytes)
    {
        for (int i = 0; i < 8; ++i)
            clock(false, 0);
        for (uint8_t b : bytes)
            for (int i = 7; i >= 0; --i)
                clock(false, (b >> i) & 1);
    }
    Capture ToCapture(int64_t tail = 10) const { return m_levels.ToCapture(m_now + tail); }

private:
    void set(int channel, bool level) { m_levels.Set(m_now, channel, level); }
    void clock(bool si, int lcd)
    {
        set(2, si);
        if (m_lcd >= 0 && lcd >= 0)
            set(m_lcd, lcd != 0);
        m_now += 2;
        set(1, true);
        m_now += 2;
        set(1, false);
    }

    int m_a0, m_lcd;
    int64_t m_now = 0;
    OrderedLevels m_levels; // every change comes at or after the last one
};
