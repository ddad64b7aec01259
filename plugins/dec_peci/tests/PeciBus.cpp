/*
 * Builds a test line as level changes on channel 0, with m_t as the running sample time: Bit
 * writes one bit, Byte and Write build on it, and Finish turns the changes into a Capture.
 */
#include "plugins/dec_peci/tests/PeciBus.h"

namespace PeciBus {

// Most significant bit first from a start value of 0, so an empty list gives 0.
uint8_t Crc8(const std::vector<uint8_t> &bytes)
{
    uint8_t crc = 0;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = uint8_t((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

Writer::Writer(uint64_t rate, uint64_t bitsPerSecond) : m_bit(int64_t(rate / bitsPerSecond)) {}

void Writer::Idle(int bits)
{
    m_t += m_bit * bits;
}

void Writer::Bit(int b)
{
    m_starts.push_back(m_t);
    m_changes.push_back({m_t, 0, true});
    // With 100 samples per bit, a 1 falls after 75 samples and a 0 after 25.
    m_changes.push_back({m_t + (b ? 3 * m_bit / 4 : m_bit / 4), 0, false});
    m_t += m_bit;
}

void Writer::Byte(uint8_t v)
{
    for (int i = 7; i >= 0; --i)
        Bit((v >> i) & 1);
}

void Writer::Write(const Frame &f)
{
    m_starts.clear();
    const uint8_t wl = uint8_t(f.writeLength >= 0 ? f.writeLength : int(f.write.size()));
    const uint8_t rl = uint8_t(f.readLength >= 0 ? f.readLength : int(f.read.size()));
    std::vector<uint8_t> head = {f.address, wl, rl};
    head.insert(head.end(), f.write.begin(), f.write.end());
    // Made from the unflipped address, so a flipped bit on the wire fails the check.
    const uint8_t fcs = Crc8(head);
    Bit(0);
    Bit(0);
    const uint8_t address = f.flipAddressBit >= 0 ? uint8_t(f.address ^ (0x80 >> f.flipAddressBit)) : f.address;
    Byte(address);
    Bit(0);
    Byte(wl);
    Byte(rl);
    for (uint8_t b : f.write)
        Byte(b);
    Byte(f.badWriteFcs ? uint8_t(fcs ^ 0x01) : fcs);
    // Ping has no read phase, hence no second FCS.
    if (f.silentClient || (wl == 0 && rl == 0))
        return;
    for (uint8_t b : f.read)
        Byte(b);
    Byte(uint8_t(Crc8(f.read) ^ (f.badReadFcs ? 0x01 : 0)));
}

Capture Writer::Finish(int idleBits)
{
    m_t += m_bit * idleBits;
    return Capture::FromLevels(m_changes, m_t);
}

} // namespace PeciBus
