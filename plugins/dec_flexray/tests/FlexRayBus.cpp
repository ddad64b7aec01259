/*
 * Builds a test signal in steps: frame fields become bytes with their CRCs, bytes become bit
 * cells, and cells become level changes on a data and an enable channel. The calls that drive the
 * data line share one running position and level, so their order is the order of the signal. Send
 * also notes where fields begin, which lets a test work out the expected records.
 */
#include "plugins/dec_flexray/tests/FlexRayBus.h"

#include <algorithm>

namespace FlexRayBus {

namespace {

// Shifts the bits in first to last; poly leaves out its top term, and an empty list returns init.
// With width 11, poly 0x385 and init 0x1A, a first bit of 1 shifts to 0x34 and gives 0x3B1.
uint32_t crcBits(const std::vector<int> &bits, int width, uint32_t poly, uint32_t init)
{
    uint32_t crc = init;
    const uint32_t top = 1u << (width - 1), mask = (top << 1) - 1;
    for (int b : bits) {
        const bool high = (crc & top) != 0;
        crc = (crc << 1) & mask;
        if (high != (b != 0))
            crc ^= poly;
    }
    return crc;
}

} // namespace

uint32_t HeaderCrc(bool sync, bool startup, int id, int payloadWords)
{
    std::vector<int> bits{sync, startup};
    for (int i = 10; i >= 0; --i)
        bits.push_back((id >> i) & 1);
    for (int i = 6; i >= 0; --i)
        bits.push_back((payloadWords >> i) & 1);
    return crcBits(bits, 11, 0x385, 0x1A);
}

uint32_t FrameCrc(const std::vector<uint8_t> &bytes, bool channelB)
{
    std::vector<int> bits;
    for (uint8_t b : bytes)
        for (int i = 7; i >= 0; --i)
            bits.push_back((b >> i) & 1);
    return crcBits(bits, 24, 0x5D6DCB, channelB ? 0xABCDEF : 0xFEDCBA);
}

std::vector<uint8_t> Covered(const Frame &f)
{
    const int words = int(f.payload.size() / 2);
    // The flipped bit goes into the bytes that Send later runs FrameCrc over, so only the header
    // check fails.
    const uint32_t hcrc = HeaderCrc(f.sync, f.startup, f.id, words) ^ (f.badHeaderCrc ? 1u : 0u);
    // The 11 CRC bits straddle three bytes: 0x5A3 puts 1 in the third, 0x68 in the fourth and 0xC0
    // in the fifth.
    std::vector<uint8_t> out = {
        uint8_t(0x20 | (f.sync ? 0x10 : 0) | (f.startup ? 0x08 : 0) | ((f.id >> 8) & 7)), uint8_t(f.id & 0xFF),
        uint8_t(words << 1 | ((hcrc >> 10) & 1)), uint8_t((hcrc >> 2) & 0xFF), uint8_t((hcrc & 3) << 6 | (f.cycle & 0x3F))};
    out.reserve(5 + f.payload.size());
    for (uint8_t b : f.payload)
        out.push_back(b);
    return out;
}

Writer &Writer::Bits(int level, int count)
{
    if (count <= 0)
        return *this;
    // Equal neighbours merge into one run, so no change is stored for them.
    if (level != m_level) {
        m_changes.push_back({m_at, 0, level != 0});
        m_level = level;
    }
    m_at += int64_t(count) * m_spb;
    return *this;
}

Writer &Writer::Samples(int level, int64_t samples)
{
    if (samples <= 0)
        return *this;
    if (level != m_level) {
        m_changes.push_back({m_at, 0, level != 0});
        m_level = level;
    }
    m_at += samples;
    return *this;
}

void Writer::byte(uint8_t b, Sent &sent)
{
    Bits(1, 1).Bits(0, 1);
    // Taken after the BSS, so it marks the first data bit.
    sent.byteStarts.push_back(m_at);
    for (int i = 7; i >= 0; --i)
        Bits((b >> i) & 1, 1);
}

Writer &Writer::Send(const Frame &f)
{
    Sent sent;
    sent.frame = f;
    sent.tss = m_at;
    m_changes.push_back({m_at, 1, false}); // enable low
    Bits(0, f.tssBits).Bits(1, 1);
    std::vector<uint8_t> bytes = Covered(f);
    const uint32_t crc = FrameCrc(bytes, f.channelB);
    bytes.push_back(uint8_t(crc >> 16));
    bytes.push_back(uint8_t(crc >> 8));
    bytes.push_back(uint8_t(crc));
    for (uint8_t b : bytes)
        byte(b, sent);
    sent.fes = m_at;
    Bits(0, 1).Bits(1, 1);
    m_changes.push_back({m_at, 1, true}); // enable high
    m_sent.push_back(sent);
    return *this;
}

Capture Writer::ToCapture(int64_t tailBits) const
{
    std::vector<LevelChange> changes = m_changes;
    uint8_t initial[16] = {3}; // data and enable high
    return Capture::FromLevels(changes, m_at + tailBits * m_spb, initial);
}

QByteArray Writer::ToRaw(int64_t tailBits) const
{
    return ToCapture(tailBits).ToRaw(1);
}

} // namespace FlexRayBus
