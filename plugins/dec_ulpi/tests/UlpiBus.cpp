/*
 * Builds synthetic captures by stepping a sample position through bus cycles. Each transaction is
 * a sequence of Put calls, and Put alone drives the clock and notes the cycle and its edge.
 * Between calls CLK is low and m_now stands at its falling edge, so transactions can be chained in
 * any order while changes stay in time order.
 */
#include "plugins/dec_ulpi/tests/UlpiBus.h"

namespace UlpiBus {

Writer::Writer(int samplesPerHalf, int64_t leadSamples) : m_half(samplesPerHalf), m_now(leadSamples) {}

// Only real changes are stored. The early return guarantees that the level differs, so toggling
// the bit is enough.
void Writer::set(int channel, bool level)
{
    if (((m_lines >> channel) & 1) == (level ? 1 : 0))
        return;
    m_lines = uint16_t(m_lines ^ (1u << channel));
    m_levels.Set(m_now, channel, level);
}

// With the default 2 samples per half and a lead of 8, the first cycle sets its lines at 8, rises
// at 10 and falls at 12.
Writer &Writer::Put(const Cycle &c)
{
    // The lines change at the falling edge before the cycle's rising edge.
    set(1, c.dir);
    set(2, c.stp);
    set(3, c.nxt);
    for (int b = 0; b < 8; ++b)
        set(4 + b, ((c.data >> b) & 1) != 0);
    m_now += m_half;
    set(0, true);
    m_edges.push_back(m_now);
    m_cycles.push_back(c);
    m_now += m_half;
    set(0, false);
    return *this;
}

Writer &Writer::Idle(int cycles)
{
    for (int i = 0; i < cycles; ++i)
        Put(false, false, false, 0x00);
    return *this;
}

// Stretches the low phase. At 240 MS/s with 2 samples per half, 47998 samples put the next rise
// 48000 after the last fall, just enough for the decoder's clock gap.
Writer &Writer::StopClock(int64_t samples)
{
    m_now += samples;
    return *this;
}

Writer &Writer::Transmit(uint8_t command, const std::vector<uint8_t> &bytes, int waits, int syncCycles)
{
    for (int i = 0; i < waits; ++i)
        Put(false, false, false, command);
    Put(false, false, true, command);
    // The first data byte waits on the bus with NXT low, so the decoder places its record at the
    // first of these cycles.
    for (int i = 0; i < syncCycles; ++i)
        Put(false, false, false, bytes.empty() ? uint8_t(0) : bytes[0]);
    for (uint8_t b : bytes)
        Put(false, false, true, b);
    Put(false, true, false, 0x00);
    return *this;
}

Writer &Writer::RegisterWrite(uint8_t command, uint8_t value, int waits)
{
    for (int i = 0; i < waits; ++i)
        Put(false, false, false, command);
    Put(false, false, true, command);
    Put(false, false, false, value);
    Put(false, true, false, 0x00);
    return *this;
}

Writer &Writer::RegisterRead(uint8_t command, uint8_t value)
{
    Put(false, false, false, command);
    Put(false, false, true, command);
    Put(true, false, false, 0x00); // turnaround
    Put(true, false, false, value);
    Put(false, false, false, 0x00); // turnaround back
    return *this;
}

Writer &Writer::RxCmd(uint8_t value)
{
    Put(true, false, false, 0x00);
    Put(true, false, false, value);
    Put(false, false, false, 0x00);
    return *this;
}

Writer &Writer::Receive(const std::vector<uint8_t> &bytes, uint8_t rxCmd)
{
    Put(true, false, true, 0x00); // turnaround, NXT up: a packet follows
    for (uint8_t b : bytes)
        Put(true, false, true, b);
    // DIR stays high while NXT drops, which marks this byte as an RX CMD and not packet data.
    Put(true, false, false, rxCmd);
    Put(false, false, false, 0x00);
    return *this;
}

Capture Writer::ToCapture(int64_t tail) const
{
    return m_levels.ToCapture(m_now + tail);
}

QByteArray Writer::ToRaw(int64_t tail) const
{
    return ToCapture(tail).ToRaw(2);
}

} // namespace UlpiBus
