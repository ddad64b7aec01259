/*
 * Synthesises a clocked parallel video bus as a list of level changes and turns it into a Capture.
 * The calls that send data all end in Word(), which moves m_now on by one period and remembers the
 * word in m_last, so that only data lines that differ from the previous word produce a change.
 * Idle() moves time alone, leaving the levels as they are. Calls chain, and their order is the
 * order on the bus.
 */
#include "plugins/dec_itu656/tests/Itu656Stream.h"

namespace Itu656Stream {

// With only H set the result is 0x80 + 0x10 + 0x08 + 0x04 + 0x01 = 0x9D, or 0x274 in ten bits.
uint32_t Xy(bool f, bool v, bool h, int bits)
{
    const uint32_t F = f, V = v, H = h;
    const uint32_t xy = 0x80 | F << 6 | V << 5 | H << 4 | (V ^ H) << 3 | (F ^ H) << 2 | (F ^ V) << 1 | (F ^ V ^ H);
    return bits == 10 ? xy << 2 : xy;
}

Stream::Stream(int bits, int period, int firstChannel)
    : m_bits(bits), m_period(period < 2 ? 2 : period), m_first(firstChannel)
{
}

Stream &Stream::Word(uint32_t w)
{
    // Data settles while the clock is low; the rising edge half a period later takes it.
    for (int i = 0; i < m_bits; ++i) {
        const bool now = (w >> i) & 1, before = (m_last >> i) & 1;
        if (now != before)
            m_changes.push_back({m_now, m_first + 1 + i, now});
    }
    m_last = w;
    const int64_t rise = m_now + m_period / 2;
    m_changes.push_back({rise, m_first, true});
    m_changes.push_back({m_now + m_period, m_first, false});
    m_edges.push_back(rise);
    m_now += m_period;
    return *this;
}

Stream &Stream::Words(const std::vector<uint32_t> &words)
{
    for (uint32_t w : words)
        Word(w);
    return *this;
}

Stream &Stream::Reference(uint32_t xy)
{
    return Word((1u << m_bits) - 1).Word(0).Word(0).Word(xy);
}

Stream &Stream::Active(int words, std::vector<uint32_t> *out, uint32_t seed)
{
    // Values kept off the reserved codes (all ones and zero) as the standard keeps video.
    const uint32_t top = (1u << m_bits) - 2;
    uint32_t v = seed;
    for (int i = 0; i < words; ++i) {
        // With eight bits and seed 0x21, 33 * 73 + 19 = 2428, and 2428 % 254 = 142, the first
        // word. The remainder is at most 253, and a 0 is sent as 1.
        v = (v * 73 + 19) % top;
        const uint32_t w = v < 1 ? 1 : v;
        Word(w);
        if (out)
            out->push_back(w);
    }
    return *this;
}

Stream &Stream::Blanking(int words)
{
    const uint32_t chroma = 1u << (m_bits - 1), luma = chroma / 8;
    for (int i = 0; i < words; ++i)
        Word(i % 2 == 0 ? chroma : luma);
    return *this;
}

Stream &Stream::Idle(int samples)
{
    m_now += samples;
    return *this;
}

Capture Stream::ToCapture(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_now + tail);
}

std::vector<uint32_t> Interleave(const std::vector<std::vector<uint32_t>> &lanes)
{
    std::vector<uint32_t> out;
    size_t longest = 0;
    for (const auto &l : lanes)
        longest = l.size() > longest ? l.size() : longest;
    // Lanes that run out are filled with 0x80: {1, 2} and {3} give 1, 3, 2, 0x80.
    for (size_t i = 0; i < longest; ++i)
        for (const auto &l : lanes)
            out.push_back(i < l.size() ? l[i] : 0x80);
    return out;
}

} // namespace Itu656Stream
