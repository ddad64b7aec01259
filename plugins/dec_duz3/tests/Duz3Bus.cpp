/*
 * Builds test signals for a three-line bus. The free functions assemble bit lists from fields, and
 * Writer clocks such lists out as level changes on channels 0 (SVC), 1 (SVD) and 2 (SVT). Its
 * methods share the running sample position m_t, so the order of calls is the order in time, and
 * Finish makes a Capture of the collected changes.
 */
#include "plugins/dec_duz3/tests/Duz3Bus.h"

namespace Duz3Bus {

Bits Crc3(const Bits &bits)
{
    // Long division over GF(2): the message followed by three zeros, divided by 1011.
    Bits work = bits;
    work.insert(work.end(), {0, 0, 0});
    // Stopping three short of the end leaves the remainder in the last three places: the message 1
    // becomes 1000 and leaves 011.
    for (size_t i = 0; i + 3 < work.size(); ++i)
        if (work[i]) {
            work[i] ^= 1;
            work[i + 2] ^= 1;
            work[i + 3] ^= 1;
        }
    return Bits(work.end() - 3, work.end());
}

Bits Field(uint32_t value, int n)
{
    Bits b;
    // Highest bit first: Field(5, 4) gives 0101.
    for (int i = n - 1; i >= 0; --i)
        b.push_back(int((value >> i) & 1));
    return b;
}

Bits Join(std::initializer_list<Bits> parts)
{
    Bits out;
    for (const Bits &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bits SvdFrame(const Bits &payload, bool crc)
{
    // The CRC covers the payload without the 01 and 10 around it. A VidFrame with CRC has 2 + 16 +
    // 3 + 2 = 23 bits.
    return Join({{0, 1}, payload, crc ? Crc3(payload) : Bits{}, {1, 0}});
}

Bits VidFrame(uint32_t address, uint32_t vid, bool crc)
{
    return SvdFrame(Join({{1}, Field(address, 6), Field(vid, 9)}), crc);
}
Bits AddressFrame(uint32_t address, bool crc)
{
    return SvdFrame(Join({{0, 1}, Field(address, 6)}), crc);
}
Bits PowerStateFrame(uint32_t psi, bool crc)
{
    return SvdFrame(Join({{0, 0}, Field(1, 3), Field(psi, 3)}), crc);
}
Bits RegisterWrite(uint32_t offset, uint32_t data, bool crc)
{
    return SvdFrame(Join({{0, 0}, Field(2, 3), {0}, {0, 0}, Field(offset, 8), Field(data, 8)}), crc);
}
Bits RegisterRead(uint32_t offset, bool crc)
{
    return SvdFrame(Join({{0, 0}, Field(3, 3), {0}, {0, 0}, Field(offset, 8)}), crc);
}
Bits RegisterReset(uint32_t type, bool crc)
{
    return SvdFrame(Join({{0, 0}, Field(4, 3), Field(type, 3)}), crc);
}
Bits GlobalCommand(uint32_t value, bool crc)
{
    return SvdFrame(Join({{0, 0}, Field(7, 3), Field(value, 3)}), crc);
}

Bits AckPacket(uint32_t ack)
{
    return Join({{0, 0}, Field(ack, 2)});
}
Bits Header(uint32_t address)
{
    return Join({Field(3, 2), Field(address, 6)});
}
Bits Telemetry(uint32_t index, uint32_t data)
{
    return Join({Field(2, 2), {0}, Field(index, 3), Field(data, 10)});
}
Bits ReadBack(uint32_t offset, uint32_t data)
{
    // The third bit tells this from Telemetry, which has 0 there after the same leading 10.
    return Join({Field(2, 2), {1}, Field(3, 2), {0}, {1, 1}, Field(offset, 8), Field(data, 8)});
}

Writer::Writer(uint64_t rate, int64_t period, int64_t high) : m_rate(rate), m_period(period), m_high(high) {}

void Writer::set(int channel, bool level)
{
    if (m_level[channel] != level) {
        m_level[channel] = level;
        m_changes.push_back({m_t, channel, level});
    }
}

void Writer::Cycle(int svd, int svt)
{
    // SVC low: data change at its falling edge (now), rising edge after the low phase.
    set(1, svd != 0);
    set(2, svt != 0);
    // With a period of 10 and a high time of 4, data changes at 0, the clock rises at 6 and falls
    // at 10.
    m_t += m_period - m_high;
    set(0, true);
    m_rises.push_back(m_t);
    m_t += m_high;
    set(0, false);
}

void Writer::Bits2(const Bits &svd, const Bits &svt)
{
    const size_t n = std::max(svd.size(), svt.size());
    for (size_t i = 0; i < n; ++i)
        Cycle(i < svd.size() ? svd[i] : 1, i < svt.size() ? svt[i] : 1);
}

void Writer::Pause(int64_t samples, int svd, int svt)
{
    set(1, svd != 0);
    set(2, svt != 0);
    m_t += samples;
}

void Writer::HighPause(int64_t samples)
{
    // The low phase comes first as in Cycle, but this rise is not entered in m_rises.
    m_t += m_period - m_high;
    set(0, true);
    m_t += samples;
    set(0, false);
}

Capture Writer::Finish(int64_t tail)
{
    uint8_t initial[16] = {};
    // Writer::set drops unchanged levels, so these bits must match the levels m_level starts with.
    initial[0] = 0x06; // SVD and SVT idle high, SVC low
    return Capture::FromLevels(m_changes, m_t + tail, initial);
}

} // namespace Duz3Bus
