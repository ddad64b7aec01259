/*
 * Builds a capture by appending level changes at a running time in nanoseconds, which each segment
 * call moves on, so the order of the calls is the order on the lines. Samples are computed from
 * that absolute time, so rounding does not add up over a long frame.
 */
#include "plugins/dec_wiegand/tests/WiegandLines.h"

namespace WiegandLines {

int64_t Lines::sampleAt(uint64_t ns) const
{
    // At 2 GS/s the product would pass 64 bits after about 9.2 seconds, hence the 128-bit step.
    return int64_t((unsigned __int128)ns * m_rate / 1000000000u);
}

Lines &Lines::Idle(uint64_t ns)
{
    m_ns += ns;
    return *this;
}

Lines &Lines::Bit(int bit, uint64_t pulseNs, uint64_t gapNs)
{
    const int32_t channel = bit ? 1 : 0;
    const int64_t start = sampleAt(m_ns), end = sampleAt(m_ns + pulseNs);
    m_changes.push_back({start, channel, false});
    m_changes.push_back({end, channel, true});
    m_pulses.emplace_back(start, end);
    m_ns += pulseNs + gapNs;
    return *this;
}

Lines &Lines::Frame(const QString &bits, uint64_t pulseNs, uint64_t gapNs)
{
    for (int k = 0; k < bits.size(); ++k)
        Bit(bits[k] == '1', pulseNs, k + 1 < bits.size() ? gapNs : 0);
    return *this;
}

Lines &Lines::BothLow(uint64_t ns)
{
    // Adds no entry to the pulse list, so PulseStart and PulseEnd keep counting bits alone.
    const int64_t start = sampleAt(m_ns), end = sampleAt(m_ns + ns);
    for (int32_t c : {0, 1}) {
        m_changes.push_back({start, c, false});
        m_changes.push_back({end, c, true});
    }
    m_ns += ns;
    return *this;
}

Capture Lines::ToCapture(uint64_t tailNs) const
{
    const uint8_t initial[16] = {0x03};
    return Capture::FromLevels(m_changes, sampleAt(m_ns + tailNs), initial);
}

QByteArray Lines::ToRaw(uint64_t tailNs) const
{
    return ToCapture(tailNs).ToRaw(1);
}

QString Lines::WithParity(const QString &data)
{
    // With 24 data bits h is 13 and each half gets 12 of them; an odd count puts the extra bit in
    // the second half. Facility 1, card 1 has a single one in each half, so the leading bit is 1
    // and the trailing bit 0.
    const int n = data.size() + 2, h = n / 2;
    const QString half1 = data.left(h - 1), half2 = data.mid(h - 1);
    const int ones1 = half1.count('1'), ones2 = half2.count('1');
    return QString(ones1 % 2 ? "1" : "0") + data + QString(ones2 % 2 ? "0" : "1");
}

QString Lines::Frame26(uint8_t facility, uint16_t card)
{
    return WithParity(QString("%1%2").arg(facility, 8, 2, QChar('0')).arg(card, 16, 2, QChar('0')));
}

} // namespace WiegandLines
