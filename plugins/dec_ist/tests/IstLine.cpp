/*
 * Builds a test line as a list of level changes over a running sample position. Bits turns each
 * bit into two cells, Cells and Idle move the position on, and both set the level through one
 * helper that records real changes only. ToCapture turns the list into a capture.
 */
#include "plugins/dec_ist/tests/IstLine.h"

namespace IstLine {

std::vector<int> FrameBits(bool read, uint32_t address, uint32_t data, uint32_t crc)
{
    std::vector<int> bits{1, 1, read ? 1 : 0};
    for (int i = 6; i >= 0; --i)
        bits.push_back(int((address >> i) & 1));
    if (read) {
        bits.push_back(0);
        bits.push_back(1);
    }
    for (int i = 7; i >= 0; --i)
        bits.push_back(int((data >> i) & 1));
    for (int i = 2; i >= 0; --i)
        bits.push_back(int((crc >> i) & 1));
    return bits;
}

void Line::level(int l)
{
    // Equal neighbours merge into one interval: bits 1, 0 give high, a low of two halves, high.
    if (l != m_level) {
        m_changes.push_back({m_now, 0, l != 0});
        m_level = l;
    }
}

Line &Line::Idle(int64_t samples)
{
    level(m_idle);
    m_now += samples;
    return *this;
}

Line &Line::Cells(const std::vector<int> &levels, int64_t half)
{
    for (int l : levels) {
        level(l);
        m_now += half;
    }
    return *this;
}

Line &Line::Bits(const std::vector<int> &bits, int64_t half)
{
    for (int b : bits) {
        m_bits.push_back(m_now);
        Cells({b, 1 - b}, half);
    }
    // Takes no time itself: the position stays at the end of the last bit.
    level(m_idle);
    return *this;
}

int64_t Line::FirstEdgeFrom(int64_t from) const
{
    for (const LevelChange &c : m_changes)
        if (c.index >= from)
            return c.index;
    return -1;
}

Capture Line::ToCapture(int64_t tail) const
{
    uint8_t word[16] = {uint8_t(m_idle)};
    std::vector<LevelChange> changes = m_changes;
    return Capture::FromLevels(std::move(changes), m_now + tail, word);
}

} // namespace IstLine
