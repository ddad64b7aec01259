#include "plugins/dec_qi/tests/QiSignal.h"

namespace QiSignal {

int MessageLength(uint8_t h)
{
    if (h < 0x20)
        return 1;
    if (h < 0x80)
        return 2 + (h - 0x20) / 16;
    if (h < 0xE0)
        return 8 + (h - 0x80) / 8;
    return 20 + (h - 0xE0) / 4;
}

uint64_t Writer::jittered(uint64_t ns)
{
    if (m_jitter <= 0)
        return ns;
    // A small linear congruential sequence: the same capture on every run.
    m_seed = m_seed * 1103515245u + 12345u;
    const double u = double((m_seed >> 8) & 0xFFFF) / 65535.0 * 2.0 - 1.0;
    return uint64_t(double(ns) * (1.0 + m_jitter * u));
}

Writer &Writer::Interval(uint64_t ns)
{
    if (m_mark)
        m_train.Mark(ns);
    else
        m_train.Space(ns);
    m_mark = !m_mark;
    return *this;
}

Writer &Writer::Idle(uint64_t ns) { return Interval(ns); }

Writer &Writer::Bit(bool one)
{
    if (one)
        return Interval(jittered(kHalfNs)).Interval(jittered(kHalfNs));
    return Interval(jittered(kBitNs));
}

Writer &Writer::Ones(int count)
{
    for (int i = 0; i < count; ++i)
        Bit(true);
    return *this;
}

Writer &Writer::Byte(uint8_t byte, bool evenParity, bool startBit, bool stopBit)
{
    Bit(startBit);
    m_dataNs = Now();
    int ones = 0;
    for (int b = 0; b < 8; ++b) {
        const bool one = ((byte >> b) & 1) != 0;
        ones += one;
        Bit(one);
    }
    const bool odd = (ones & 1) == 0; // the parity bit that makes the count odd
    Bit(evenParity ? !odd : odd);
    return Bit(stopBit);
}

Writer &Writer::Send(uint8_t header, const std::vector<uint8_t> &message, int preamble, bool badChecksum,
                     int badParity, uint64_t gapNs)
{
    Packet p;
    p.bytes.push_back(header);
    uint8_t sum = header;
    for (uint8_t m : message) {
        p.bytes.push_back(m);
        sum ^= m;
    }
    p.bytes.push_back(badChecksum ? uint8_t(sum ^ 0x5A) : sum);
    p.checksumOk = !badChecksum;
    p.badParity = badParity;
    Ones(preamble);
    p.startNs = Now();
    for (size_t i = 0; i < p.bytes.size(); ++i) {
        Byte(p.bytes[i], int(i) == badParity);
        if (i == 0)
            p.headerNs = m_dataNs;
    }
    p.endNs = Now();
    m_packets.push_back(p);
    return Idle(gapNs);
}

} // namespace QiSignal
