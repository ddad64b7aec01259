/*
 * Builds a synthetic two-wire signal as a list of level changes along a running time in
 * microseconds. Device and Host append the edges of one frame, note the sample positions a test
 * will ask for, and move the time on, so calls can be chained and frames follow in call order.
 * ToCapture and ToRaw turn the list gathered so far into a capture and leave the port unchanged.
 */
#include "plugins/dec_ps2/tests/Ps2Port.h"

namespace Ps2Port {

namespace {

// True when the byte has an even number of ones, which makes the count over byte and parity bit
// odd: 0x1c has three ones and gets 0, 0x00 gets 1.
bool oddParityBit(uint8_t byte)
{
    return __builtin_popcount(byte) % 2 == 0;
}

} // namespace

Port::Port(uint64_t rate, uint64_t halfUs, bool trailing) : m_rate(rate), m_half(double(halfUs)), m_trailing(trailing) {}

int64_t Port::sample(double us) const
{
    // Each position is worked out from the absolute time and cut to a whole sample, so rounding
    // errors do not add up over a long signal.
    return int64_t(us * double(m_rate) / 1e6);
}

void Port::set(int32_t channel, bool level, double us)
{
    // A repeated level makes no change entry, so a run of equal bits gives one edge. Entries are
    // appended unsorted; the callers pass rising times.
    if (m_level[channel] == level)
        return;
    m_level[channel] = level;
    m_changes.push_back({sample(us), channel, level});
}

Port &Port::Idle(uint64_t us)
{
    m_us += double(us);
    return *this;
}

Port &Port::Device(uint8_t byte, bool parityError)
{
    std::vector<bool> bits = {false};
    for (int b = 0; b < 8; ++b)
        bits.push_back((byte >> b) & 1);
    bits.push_back(oddParityBit(byte) != parityError);
    bits.push_back(true);
    if (m_trailing)
        bits.push_back(true);
    Frame f;
    // With a half period of 40, q is 20: the data is set at t, the clock falls at t+20 and rises
    // at t+60, and the next bit begins at t+80.
    const double q = m_half / 2;
    for (size_t i = 0; i < bits.size(); ++i) {
        set(1, bits[i], m_us);
        set(0, false, m_us + q);
        // The trailing pulse is the twelfth, so it gets no edge entry and does not move the
        // frame's end.
        if (i < 11)
            f.edges.push_back(sample(m_us + q));
        if (i == 0)
            f.start = sample(m_us + q);
        set(0, true, m_us + q + m_half);
        if (i == 10)
            f.end = sample(m_us + q + m_half);
        m_us += 2 * m_half;
    }
    set(1, true, m_us);
    m_frames.push_back(f);
    return *this;
}

Port &Port::Host(uint8_t byte, bool parityError, bool ackHigh)
{
    Frame f;
    // The host's request: the clock held low 110 us, the data pulled low after 100 us.
    set(0, false, m_us);
    set(1, false, m_us + 100);
    m_us += 110;
    set(0, true, m_us);
    f.start = sample(m_us);
    f.edges.push_back(f.start);
    // No start bit is listed here, because the data line pulled low in the request already stands
    // for it. Edge 0 is the clock's release, 1 to 10 are these bits and 11 is the acknowledge.
    std::vector<bool> bits;
    for (int b = 0; b < 8; ++b)
        bits.push_back((byte >> b) & 1);
    bits.push_back(oddParityBit(byte) != parityError);
    bits.push_back(true);
    m_us += m_half / 2;
    // The device clocks; the host changes the data while the clock is low, the device reads it
    // on the rising edge.
    for (bool bit : bits) {
        set(0, false, m_us);
        set(1, bit, m_us + m_half / 4);
        set(0, true, m_us + m_half);
        f.edges.push_back(sample(m_us + m_half));
        m_us += 2 * m_half;
    }
    // The acknowledge: the device pulls the data low and clocks once more.
    set(1, ackHigh, m_us - m_half / 2);
    set(0, false, m_us);
    f.edges.push_back(sample(m_us));
    set(0, true, m_us + m_half);
    f.end = sample(m_us + m_half);
    set(1, true, m_us + m_half + m_half / 4);
    m_us += 2 * m_half;
    if (m_trailing) {
        set(0, false, m_us);
        set(0, true, m_us + m_half);
        m_us += 2 * m_half;
    }
    m_frames.push_back(f);
    return *this;
}

Capture Port::ToCapture(uint64_t tailUs) const
{
    // Bits 0 and 1 set: both lines begin high, which must agree with the initial m_level.
    const uint8_t initial[16] = {0x03};
    return Capture::FromLevels(m_changes, sample(m_us + double(tailUs)), initial);
}

QByteArray Port::ToRaw(uint64_t tailUs) const
{
    return ToCapture(tailUs).ToRaw(1);
}

} // namespace Ps2Port
