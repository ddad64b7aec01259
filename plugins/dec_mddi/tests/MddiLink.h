#pragma once
// An MDDI forward link as a host drives it, written from the link's definition: data-strobe
// encoding (D0 carries the bit, STB toggles when D0 does not), the wake-up (ones, then zeros),
// packets of a 16-bit length, a 16-bit type and their fields, least significant bit first, with
// the link's CRC-16 (0x8005, reflected) closing each CRC-covered run of bytes.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace MddiLink {

// The link's CRC, in its reflected form (polynomial 0xA001, register 0x8000): the value a packet
// carries little-endian.
uint16_t Crc(const std::vector<uint8_t> &bytes);

// Packet bytes: the length, the type and the fields, with CRCs where the packet has them.
class Packet
{
public:
    explicit Packet(uint16_t type) { Put16(type); }
    Packet &Put8(uint8_t v);
    Packet &Put16(uint16_t v);
    Packet &Put32(uint32_t v);
    Packet &Bytes(const std::vector<uint8_t> &bytes);
    // The CRC of everything since the previous CRC (the length included for the first), as a
    // corrupt one when `good` is false.
    Packet &PutCrc(bool good = true);
    // The packet's bytes from its length on.
    std::vector<uint8_t> Whole() const;

private:
    std::vector<uint8_t> m_body;   // type and fields
    std::vector<size_t> m_crcAt;   // where each CRC sits in m_body
    std::vector<bool> m_crcGood;
};

Packet SubFrameHeader(uint32_t subFrameLength = 100000, uint16_t count = 1, uint32_t mediaFrame = 0);
// A filler of `length` bytes after its length field (4: type and CRC only).
Packet Filler(int length = 4);
Packet VideoStream(const std::vector<uint8_t> &pixels, uint16_t x = 0, uint16_t y = 0);
Packet ClientIdentification(const std::vector<uint8_t> &serial);
Packet LinkShutdown(int zeros = 8);

class Link
{
public:
    // samplesPerBit >= 2; STB and D0 on the capture channels given; `invertD0` probes the - wire.
    explicit Link(int samplesPerBit = 4, int stb = 0, int d0 = 1, bool invertD0 = false);
    Link &Quiet(int bits);        // both lines held
    Link &Bit(int bit);
    Link &Bits(const std::vector<int> &bits);
    Link &Byte(uint8_t byte);
    Link &WakeUp(int ones = 150, int zeros = 64);
    Link &Send(const Packet &packet);
    Link &Send(const std::vector<uint8_t> &bytes);
    int64_t Now() const { return m_now; }
    // The sample of each bit sent so far (its change).
    const std::vector<int64_t> &BitStarts() const { return m_starts; }
    Capture ToCapture(int64_t tail = 64) const;

private:
    int m_spb, m_stb, m_d0;
    bool m_invert;
    bool m_stbLevel = false, m_d0Level = false;
    int64_t m_now = 16;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
};

} // namespace MddiLink
