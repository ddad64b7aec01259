/*
 * Turns bits and whole SWD transactions into a list of timed level changes. Everything that drives
 * bits goes through cycle(), which appends the clock and data edges and moves m_time on by one
 * period; ToCapture() then converts the list. The line level is remembered between calls, so only
 * real changes are recorded.
 */
#include "plugins/dec_swd/tests/SwdSignal.h"

void SwdSignal::cycle(int hostBit, int targetBit)
{
    const int64_t falling = m_time;
    // The target changes the line after the previous rising edge, to hold at this falling edge.
    if (targetBit >= 0 && bool(targetBit) != m_level) {
        m_level = targetBit;
        // With a half period of 4 and a falling edge at 24, the target's change lands at 21, one
        // sample after the rising edge at 20.
        m_changes.push_back({falling - m_half + 1, 1, m_level});
    }
    m_changes.push_back({falling, 0, false});
    m_falling.push_back(falling);
    if (hostBit >= 0 && bool(hostBit) != m_level) {
        m_level = hostBit;
        m_changes.push_back({falling + 1, 1, m_level});
    }
    m_changes.push_back({falling + m_half, 0, true});
    m_time = falling + 2 * m_half;
}

void SwdSignal::Host(const std::string &bits)
{
    for (char c : bits)
        cycle(c == '1', -1);
}

void SwdSignal::Target(const std::string &bits)
{
    for (char c : bits)
        cycle(-1, c == '1');
}

void SwdSignal::Turnaround() { cycle(-1, -1); }

void SwdSignal::Sequence(uint16_t value)
{
    std::string bits;
    for (int i = 0; i < 16; ++i)
        bits += ((value >> i) & 1) ? '1' : '0';
    Host(bits);
}

std::string SwdSignal::WordBits(uint32_t value, bool badParity)
{
    std::string bits;
    for (int i = 0; i < 32; ++i)
        bits += ((value >> i) & 1) ? '1' : '0';
    // Even parity: the value 1 gets a 1, or a 0 when badParity flips it.
    const bool parity = (__builtin_popcount(value) & 1) != int(badParity);
    return bits + (parity ? '1' : '0');
}

void SwdSignal::Request(const SwdTransaction &t)
{
    const int ap = t.ap, rnw = t.read, a2 = (t.address >> 2) & 1, a3 = (t.address >> 3) & 1;
    const int parity = (ap ^ rnw ^ a2 ^ a3) ^ int(t.badRequestParity);
    std::string bits = "1";
    for (int b : {ap, rnw, a2, a3, parity})
        bits += b ? '1' : '0';
    // Stop 0 and park 1 close the request; a DP read of address 0 becomes 10100101.
    Host(bits + "01");
}

void SwdSignal::Transaction(const SwdTransaction &t)
{
    Request(t);
    Turnaround();
    std::string ack;
    // Bit 2 goes first, so 4 is sent as 1 0 0.
    for (int b = 2; b >= 0; --b)
        ack += ((t.ack >> b) & 1) ? '1' : '0';
    Target(ack);
    if (t.ack == 4 && t.read) {
        Target(WordBits(t.data, t.badParity));
        Turnaround();
    } else if (t.ack == 4) {
        Turnaround();
        Host(WordBits(t.data, t.badParity));
    } else {
        Turnaround();
    }
    Idle(2);
}

Capture SwdSignal::ToCapture() const
{
    const uint8_t initial[16] = {0x01}; // the clock idles high
    return Capture::FromLevels(m_changes, m_time + 4 * m_half, initial);
}
