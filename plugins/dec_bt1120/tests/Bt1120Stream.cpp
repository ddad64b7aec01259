#include "plugins/dec_bt1120/tests/Bt1120Stream.h"

namespace Bt1120Stream {

// In 10 bits: LN0 = !L6 L6 L5..L0 0 0, LN1 = 1 0 0 0 L10..L7 0 0; the 8-bit words drop the two
// least significant bits.
uint8_t Ln0(uint32_t line)
{
    const uint32_t l6 = (line >> 6) & 1;
    return uint8_t((l6 ^ 1) << 7 | l6 << 6 | (line & 0x3F));
}

uint8_t Ln1(uint32_t line) { return uint8_t(0x80 | ((line >> 7) & 0xF)); }

uint32_t Crc18(const std::vector<uint32_t> &words10)
{
    uint32_t crc = 0;
    for (uint32_t w : words10)
        for (int b = 0; b < 10; ++b) { // least significant bit first
            const uint32_t in = ((w >> b) & 1) ^ (crc & 1);
            crc >>= 1;
            if (in)
                crc ^= (1u << 17) | (1u << 4) | (1u << 3); // x^18 + x^5 + x^4 + 1, reflected
        }
    return crc & 0x3FFFF;
}

Stream &Stream::Word(uint8_t w)
{
    for (int i = 0; i < 8; ++i) {
        const bool now = (w >> i) & 1, before = (m_last >> i) & 1;
        if (now != before)
            m_changes.push_back({m_now, 1 + i, now});
    }
    m_last = w;
    const int64_t rise = m_now + m_period / 2;
    m_changes.push_back({rise, 0, true});
    m_changes.push_back({m_now + m_period, 0, false});
    m_edges.push_back(rise);
    m_sent.push_back(w);
    m_crcWords.push_back(uint32_t(w) << 2);
    m_now += m_period;
    return *this;
}

Stream &Stream::Words(const std::vector<uint8_t> &words)
{
    for (uint8_t w : words)
        Word(w);
    return *this;
}

Stream &Stream::Reference(uint8_t xy)
{
    Word(0xFF).Word(0).Word(0).Word(xy);
    if (!(xy & 0x10)) // after an SAV the CRC starts again with the line's first active word
        m_crcWords.clear();
    return *this;
}

Stream &Stream::Eav(uint32_t line, bool v)
{
    Reference(v ? 0xB6 : 0x9D);
    Word(Ln0(line)).Word(Ln1(line));
    const uint32_t crc = Crc18(m_crcWords);
    // CR0 = !C8 C8..C0, CR1 = !C17 C17..C9 in 10 bits.
    const uint32_t cr0 = ((((crc >> 8) & 1) ^ 1) << 9) | (crc & 0x1FF);
    const uint32_t cr1 = ((((crc >> 17) & 1) ^ 1) << 9) | ((crc >> 9) & 0x1FF);
    Word(uint8_t(cr0 >> 2)).Word(uint8_t(cr1 >> 2));
    return *this;
}

Stream &Stream::Active(int words, std::vector<uint8_t> *out, uint32_t seed)
{
    uint32_t v = seed;
    for (int i = 0; i < words; ++i) {
        v = (v * 73 + 19) % 253;
        const uint8_t w = uint8_t(v + 1); // 01 .. FD: never a reference word
        Word(w);
        if (out)
            out->push_back(w);
    }
    return *this;
}

Stream &Stream::Blanking(int words)
{
    for (int i = 0; i < words; ++i)
        Word(0x10);
    return *this;
}

Stream &Stream::Idle(int samples)
{
    m_now += samples;
    return *this;
}

Capture Stream::ToCapture(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_now + tail);
}

} // namespace Bt1120Stream
