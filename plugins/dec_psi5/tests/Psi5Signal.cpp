/*
 * Turns frames of bits into timed levels on a PulseTrain. Frame puts the bits in line order and
 * notes the frame's edge, Bits splits every bit into two half periods, and level hands whole
 * nanoseconds to the train, which inverts them for an idle-high line.
 */
#include "plugins/dec_psi5/tests/Psi5Signal.h"

#include <cmath>

Psi5Signal::Psi5Signal(const Psi5Line &line) : m_line(line), m_train(line.rate, false)
{
    m_train.Invert(line.idleHigh);
}

void Psi5Signal::level(bool high, double ns)
{
    m_ns += ns;
    // The running total is rounded, not the single span. At 189 kbit/s a half bit is 2645.503 ns,
    // so from zero the first two spans are 2646 and 2645 and the error never builds up.
    const uint64_t upTo = uint64_t(std::llround(m_ns));
    const uint64_t span = upTo - m_sent;
    m_sent = upTo;
    if (span == 0)
        return;
    if (high)
        m_train.Mark(span);
    else
        m_train.Space(span);
}

Psi5Signal &Psi5Signal::Idle(double ns)
{
    level(false, ns);
    return *this;
}

Psi5Signal &Psi5Signal::Bits(const std::vector<int> &bits)
{
    const double half = m_line.bitNs / 2.0;
    for (int b : bits) {
        const bool firstHigh = b != 0; // away from the idle level first

        level(firstHigh, half);
        level(!firstHigh, half);
    }
    return *this;
}

Psi5Signal &Psi5Signal::Frame(uint32_t data, int l, const std::vector<int> &check, uint32_t startBits)
{
    std::vector<int> bits = {int((startBits >> 1) & 1), int(startBits & 1)};
    for (int i = 0; i < l; ++i)
        bits.push_back(int((data >> i) & 1));
    bits.insert(bits.end(), check.begin(), check.end());
    m_edges.push_back(m_train.SampleAt(uint64_t(std::llround(m_ns + m_line.bitNs / 2.0))));
    return Bits(bits);
}

std::vector<int> ParityBits(uint32_t data, int l, bool odd)
{
    int p = 0;
    for (int i = 0; i < l; ++i)
        p ^= int((data >> i) & 1);
    return {odd ? p ^ 1 : p};
}

std::vector<int> Crc3Bits(uint32_t crc)
{
    return {int((crc >> 2) & 1), int((crc >> 1) & 1), int(crc & 1)};
}
