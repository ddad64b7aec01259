/*
 * Writes an AVSBus clock and its two data lines as a list of level changes, and packs frame fields
 * into bit lists. The static builders append fields most significant bit first through Put and
 * take the CRC-3 over what the list already holds. Frames clocks two such lists out side by side
 * through Bit, which moves the time cursor on and notes the falling edge. Calls must therefore
 * come in bus order before Build makes a capture of the changes so far.
 */
#include "plugins/dec_avs/tests/AvsBusGenerator.h"

AvsBusGenerator::AvsBusGenerator(int64_t half, int64_t lead) : m_half(half), m_now(lead)
{
    // The lines idle high; the clock idles low between bits.
    set(1, true, 0);
    set(2, true, 0);
}

void AvsBusGenerator::set(int32_t channel, bool level, int64_t at)
{
    m_changes.push_back({at, channel, level});
}

void AvsBusGenerator::Bit(bool mdata, bool sdata)
{
    set(0, true, m_now);
    // A data line is written only when its level changes; the remembered levels start true,
    // matching the constructor. With half 5 and lead 100 the clock rises at 100, falls at 105 and
    // rises again at 110.
    if (mdata != m_m)
        set(1, mdata, m_now);
    if (sdata != m_s)
        set(2, sdata, m_now);
    m_m = mdata;
    m_s = sdata;
    m_now += m_half;
    set(0, false, m_now);
    m_falls.push_back(m_now);
    m_now += m_half;
}

void AvsBusGenerator::Frames(const AvsBits &mdata, const AvsBits &sdata)
{
    const size_t n = std::max(mdata.size(), sdata.size());
    for (size_t i = 0; i < n; ++i)
        Bit(i < mdata.size() ? mdata[i] : 1, i < sdata.size() ? sdata[i] : 1);
}

Capture AvsBusGenerator::Build(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_now + tail);
}

uint32_t AvsBusGenerator::Crc3(const AvsBits &bits)
{
    // Long division of the bits and three zeros by x^3 + x + 1, written out as the polynomial
    // remainder rather than the register form the decoder uses.
    std::vector<uint8_t> r(bits.begin(), bits.end());
    r.insert(r.end(), 3, 0);
    for (size_t i = 0; i + 3 < r.size(); ++i)
        if (r[i]) {
            // XORs the divisor 1011 in at i, i + 2 and i + 3. For the single bit 1, r is 1000 and
            // becomes 0011, so the result is 3.
            r[i] ^= 1;
            r[i + 2] ^= 1;
            r[i + 3] ^= 1;
        }
    const size_t n = r.size();
    return uint32_t(r[n - 3] << 2 | r[n - 2] << 1 | r[n - 1]);
}

void AvsBusGenerator::Put(AvsBits &bits, uint32_t value, int width)
{
    for (int i = width - 1; i >= 0; --i)
        bits.push_back(uint8_t((value >> i) & 1));
}

AvsBits AvsBusGenerator::Master32(uint32_t start, uint32_t command, uint32_t group, uint32_t type, uint32_t select,
                                  uint32_t data, uint32_t crcFlip)
{
    AvsBits b;
    Put(b, start, 2);
    Put(b, command, 2);
    Put(b, group, 1);
    Put(b, type, 4);
    Put(b, select, 4);
    Put(b, data, 16);
    // The CRC is worked out before Put appends, so it covers the 29 bits in front of it.
    Put(b, Crc3(b) ^ crcFlip, 3);
    return b;
}

AvsBits AvsBusGenerator::SlaveRead32(uint32_t ack, uint32_t status, uint32_t data, uint32_t r5, uint32_t crcFlip)
{
    AvsBits b;
    Put(b, ack, 2);
    Put(b, 0, 1);
    Put(b, status, 5);
    Put(b, data, 16);
    Put(b, r5, 5);
    Put(b, Crc3(b) ^ crcFlip, 3);
    return b;
}

AvsBits AvsBusGenerator::SlaveOther32(uint32_t ack, uint32_t status, uint32_t r21, uint32_t crcFlip)
{
    AvsBits b;
    Put(b, ack, 2);
    Put(b, 0, 1);
    Put(b, status, 5);
    Put(b, r21, 21);
    Put(b, Crc3(b) ^ crcFlip, 3);
    return b;
}

AvsBits AvsBusGenerator::Master48(uint32_t target, uint32_t command, uint32_t group, uint32_t type, uint32_t select,
                                  uint32_t data, uint32_t markers, uint32_t r1, uint32_t crcFlip)
{
    // Marker 0 is the top one of the five bits. The markers land on bits 15, 23, 31, 39 and 47,
    // which splits select and data into pieces.
    auto marker = [markers](int k) { return (markers >> (4 - k)) & 1; };
    AvsBits b;
    Put(b, 0, 8);
    Put(b, r1, 1);
    Put(b, target, 4);
    Put(b, command, 2);
    Put(b, marker(0), 1);
    Put(b, group, 1);
    Put(b, type, 4);
    Put(b, select >> 2, 2);
    Put(b, marker(1), 1);
    Put(b, select & 3, 2);
    // Data 0x1234 goes out as 2, 0x23 and 4.
    Put(b, data >> 11, 5);
    Put(b, marker(2), 1);
    Put(b, (data >> 4) & 0x7F, 7);
    Put(b, marker(3), 1);
    Put(b, data & 0xF, 4);
    // Covers bits 0-43, markers included; the last marker follows the check bits and is outside
    // the CRC.
    Put(b, Crc3(b) ^ crcFlip, 3);
    Put(b, marker(4), 1);
    return b;
}

AvsBits AvsBusGenerator::Slave48(uint32_t ack, uint32_t r5, uint32_t status, bool read, uint32_t data,
                                 uint32_t markers, uint32_t reserved, uint32_t crcFlip)
{
    auto marker = [markers](int k) { return (markers >> (4 - k)) & 1; };
    AvsBits b;
    Put(b, ack, 2);
    Put(b, r5, 5);
    Put(b, 0, 1);
    Put(b, status, 5);
    // Bits 13-43 around the markers: the read answer's data [15:0] and R11, or R27.
    const uint64_t payload = read ? (uint64_t(data & 0xFFFF) << 11 | (reserved & 0x7FF)) : (reserved & 0x7FFFFFF);
    // The 27 payload bits go out as 2, 7, 7, 7 and 4; in the read layout the first three pieces
    // are exactly the 16 data bits.
    Put(b, uint32_t(payload >> 25) & 3, 2);
    Put(b, marker(0), 1);
    Put(b, uint32_t(payload >> 18) & 0x7F, 7);
    Put(b, marker(1), 1);
    Put(b, uint32_t(payload >> 11) & 0x7F, 7);
    Put(b, marker(2), 1);
    Put(b, uint32_t(payload >> 4) & 0x7F, 7);
    Put(b, marker(3), 1);
    Put(b, uint32_t(payload) & 0xF, 4);
    Put(b, Crc3(b) ^ crcFlip, 3);
    Put(b, marker(4), 1);
    return b;
}
