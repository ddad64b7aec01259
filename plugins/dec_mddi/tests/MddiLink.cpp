/*
 * Builds the samples of a link from the bytes up. A Packet collects its type and fields and
 * reserves room for its CRCs; Whole() then puts the length in front and fills those CRCs in. Link
 * turns the bytes into bits, least significant first, and records for each bit one level change on
 * either D0 or STB while its clock moves on. ToCapture() hands the recorded changes over, so the
 * order of the calls on a Link is the order in time.
 */
#include "plugins/dec_mddi/tests/MddiLink.h"

namespace MddiLink {

// Bits enter lowest first. No bytes at all give the start value 0x8000, and a single zero byte
// merely shifts it eight places, to 0x0080.
uint16_t Crc(const std::vector<uint8_t> &bytes)
{
    uint16_t crc = 0x8000;
    for (uint8_t b : bytes)
        for (int j = 0; j < 8; ++j) {
            const unsigned feedback = (crc ^ (b >> j)) & 1u;
            crc = uint16_t(crc >> 1);
            if (feedback)
                crc ^= 0xA001;
        }
    return crc;
}

Packet &Packet::Put8(uint8_t v)
{
    m_body.push_back(v);
    return *this;
}
Packet &Packet::Put16(uint16_t v) { return Put8(uint8_t(v)).Put8(uint8_t(v >> 8)); }
Packet &Packet::Put32(uint32_t v) { return Put16(uint16_t(v)).Put16(uint16_t(v >> 16)); }
Packet &Packet::Bytes(const std::vector<uint8_t> &bytes)
{
    m_body.insert(m_body.end(), bytes.begin(), bytes.end());
    return *this;
}
// Only two zero bytes are placed here, since the first CRC also covers the length, which is not
// known until the packet is complete.
Packet &Packet::PutCrc(bool good)
{
    m_crcAt.push_back(m_body.size());
    m_crcGood.push_back(good);
    return Put16(0);
}

// The length counts everything after itself, CRCs included: a Filler of 4 has a body of type and
// CRC and comes out as six bytes starting 04 00.
std::vector<uint8_t> Packet::Whole() const
{
    std::vector<uint8_t> out;
    const size_t length = m_body.size();
    out.push_back(uint8_t(length));
    out.push_back(uint8_t(length >> 8));
    out.insert(out.end(), m_body.begin(), m_body.end());
    size_t from = 0;
    for (size_t k = 0; k < m_crcAt.size(); ++k) {
        // Offsets were noted in m_body, which lies two bytes further on in `out`, behind the
        // length.
        const size_t at = m_crcAt[k] + 2;
        uint16_t crc = Crc(std::vector<uint8_t>(out.begin() + long(from), out.begin() + long(at)));
        // Flips one bit in each of the two CRC bytes, so both differ from the right value.
        if (!m_crcGood[k])
            crc ^= 0x0101;
        out[at] = uint8_t(crc);
        out[at + 1] = uint8_t(crc >> 8);
        from = at + 2;
    }
    return out;
}

Packet SubFrameHeader(uint32_t subFrameLength, uint16_t count, uint32_t mediaFrame)
{
    Packet p(0x3BFF);
    p.Put16(0x005A).Put16(0).Put32(subFrameLength).Put16(0).Put16(count).Put32(mediaFrame).PutCrc();
    return p;
}

Packet Filler(int length)
{
    Packet p(0);
    p.Bytes(std::vector<uint8_t>(size_t(length > 4 ? length - 4 : 0), 0)).PutCrc();
    return p;
}

// Describes a single row, one byte to a pixel: three pixels at x = 5 end at x = 7. The header and
// the pixels each have their own CRC.
Packet VideoStream(const std::vector<uint8_t> &pixels, uint16_t x, uint16_t y)
{
    Packet p(0x10);
    const uint16_t count = uint16_t(pixels.size());
    p.Put16(0).Put16(0x5565).Put16(0x00C0).Put16(x).Put16(y).Put16(uint16_t(x + count - 1)).Put16(y);
    p.Put16(x).Put16(y).Put16(count).PutCrc().Bytes(pixels).PutCrc();
    return p;
}

Packet ClientIdentification(const std::vector<uint8_t> &serial)
{
    Packet p(0x90);
    p.Put16(0).Put8(12).Put8(25).Put16(0).Put16(0).Put16(uint16_t(serial.size())).Bytes(serial).PutCrc();
    return p;
}

// The zeros and the last four bytes follow the CRC and are not covered by it, yet they count in
// the length.
Packet LinkShutdown(int zeros)
{
    Packet p(0x45);
    p.PutCrc().Bytes(std::vector<uint8_t>(size_t(zeros > 0 ? zeros : 0), 0)).Put32(0);
    return p;
}

Link::Link(int samplesPerBit, int stb, int d0, bool invertD0)
    : m_spb(samplesPerBit < 2 ? 2 : samplesPerBit), m_stb(stb), m_d0(d0), m_invert(invertD0)
{
    // The inverted line idles high, so its level is set from sample 0, before the first bit.
    if (m_invert)
        m_changes.push_back({0, m_d0, true});
}

Link &Link::Quiet(int bits)
{
    m_now += int64_t(bits) * m_spb;
    return *this;
}

// Exactly one line changes for each bit. From the start, the bits 1, 1, 0 raise D0, toggle STB and
// lower D0; at 4 samples a bit that is at samples 16, 20 and 24. m_d0Level keeps the logical bit,
// and inversion touches only the recorded level.
Link &Link::Bit(int bit)
{
    const bool b = bit != 0;
    if (b != m_d0Level) {
        m_d0Level = b;
        m_changes.push_back({m_now, m_d0, b != m_invert});
    } else {
        m_stbLevel = !m_stbLevel;
        m_changes.push_back({m_now, m_stb, m_stbLevel});
    }
    m_starts.push_back(m_now);
    m_now += m_spb;
    return *this;
}

Link &Link::Bits(const std::vector<int> &bits)
{
    for (int b : bits)
        Bit(b);
    return *this;
}

Link &Link::Byte(uint8_t byte)
{
    for (int j = 0; j < 8; ++j)
        Bit((byte >> j) & 1);
    return *this;
}

Link &Link::WakeUp(int ones, int zeros)
{
    for (int i = 0; i < ones; ++i)
        Bit(1);
    for (int i = 0; i < zeros; ++i)
        Bit(0);
    return *this;
}

Link &Link::Send(const Packet &packet) { return Send(packet.Whole()); }

Link &Link::Send(const std::vector<uint8_t> &bytes)
{
    for (uint8_t b : bytes)
        Byte(b);
    return *this;
}

Capture Link::ToCapture(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_now + tail);
}

} // namespace MddiLink
