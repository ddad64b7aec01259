/*
 * Builds a synthetic CXPI line as a list of level changes. The calls append at a running position
 * kept in bit periods and return the object, so they chain in the order the line is to be sent.
 * Every edge goes through level(), which also applies the inversion. ToCapture works on a copy of
 * the list, so a signal can be captured and then extended.
 */
#include "plugins/dec_cxpi/tests/CxpiSignal.h"

#include <cmath>

CxpiSignal::CxpiSignal(const CxpiLine &line, double leadBits) : m_line(line)
{
    level(true, leadBits);
}

// Rounds the whole position rather than each bit's length, so rounding errors don't add up along
// the line. At 10 MHz and 20000 bit/s a bit is 500 samples and a PWM quarter 125.
int64_t CxpiSignal::sample(double bits) const
{
    return int64_t(std::llround(bits * double(m_line.sampleRate) / m_line.bitRate));
}

// A change is stored only when the level differs, or for the first phase, so neighbouring phases
// of one level merge into one.
void CxpiSignal::level(bool high, double bits)
{
    if (high != m_level || m_changes.empty()) {
        m_changes.push_back({sample(m_bits), 0, high != m_line.idleLow});
        m_level = high;
    }
    m_bits += bits;
}

CxpiSignal &CxpiSignal::Idle(double bits)
{
    level(true, bits);
    return *this;
}

CxpiSignal &CxpiSignal::Byte(uint8_t value, bool stop)
{
    m_starts.push_back(sample(m_bits));
    std::vector<int> bits = {0};
    for (int i = 0; i < 8; ++i)
        bits.push_back((value >> i) & 1);
    bits.push_back(stop ? 1 : 0);
    for (int b : bits) {
        if (m_line.pwm) {
            level(false, b ? 0.25 : 0.75);
            level(true, b ? 0.75 : 0.25);
        } else {
            level(b != 0, 1);
        }
    }
    return *this;
}

CxpiSignal &CxpiSignal::Bytes(const std::vector<uint8_t> &values, double spaceBits)
{
    for (size_t i = 0; i < values.size(); ++i) {
        if (i && spaceBits > 0)
            Idle(spaceBits);
        Byte(values[i]);
    }
    return *this;
}

CxpiSignal &CxpiSignal::WakeUp(double bits)
{
    level(false, bits);
    // A zero-length high phase records the rising edge that ends the pulse. Without it, a byte
    // sent next would merge its low start into the pulse.
    level(true, 0);
    return *this;
}

Capture CxpiSignal::ToCapture(int32_t channel, double tailBits) const
{
    std::vector<LevelChange> changes = m_changes;
    for (LevelChange &c : changes)
        c.channel = channel;
    // The levels in force before the first change: one bit a channel, so channel 11 idling high
    // sets word[1] to 0x08. The channel must lie in 0 to 127.
    uint8_t word[16] = {};
    word[channel / 8] = uint8_t(m_line.idleLow ? 0 : 1u << (channel % 8));
    return Capture::FromLevels(changes, sample(m_bits + tailBits), word);
}

QByteArray CxpiSignal::ToRaw(double tailBits) const
{
    return ToCapture(0, tailBits).ToRaw(1);
}

uint8_t CxpiIdByte(uint8_t id)
{
    int ones = 0;
    for (int i = 0; i < 7; ++i)
        ones += (id >> i) & 1;
    return uint8_t((id & 0x7F) | ((ones & 1) ? 0 : 0x80));
}
